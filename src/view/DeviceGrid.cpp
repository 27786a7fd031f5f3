/*
 * Maps between window pixels and image pixels at a fractional ratio, always widening to every
 * pixel touched, and takes products within kWhole of a whole number as whole. The constructor
 * finds the period, the shortest multiple of 8 window pixels that is a whole number of image
 * pixels. PlaceOf and ChartCover split an origin into its phase and the image pixel its tiles
 * count from.
 */
#include "view/DeviceGrid.h"

#include <cmath>

namespace tembra {

namespace {

// A product of a whole number and the ratio that is a whole number but for the rounding of its
// last bits counts as that whole number.
constexpr double kWhole = 1e-6;

long long FloorOf(double v) {
    const double nearest = std::nearbyint(v);
    // A product such as 11.0000000001 counts as 11 for both FloorOf and CeilOf, rather than
    // ceiling to 12.
    return static_cast<long long>(std::abs(v - nearest) < kWhole ? nearest : std::floor(v));
}

long long CeilOf(double v) {
    const double nearest = std::nearbyint(v);
    return static_cast<long long>(std::abs(v - nearest) < kWhole ? nearest : std::ceil(v));
}

// The patterns' side, and the longest period looked for: beyond it a scroll seldom comes back to
// the same phase anyway.
constexpr int kPatternSide = 8;
constexpr int kMaxPatterns = 128;

} // namespace

CDeviceGrid::CDeviceGrid(double ratio) : m_ratio(ratio > 0 ? ratio : 1.0) {
    for (int patterns = 1; patterns <= kMaxPatterns; ++patterns) {
        const double pixels = patterns * kPatternSide * m_ratio;
        // At ratio 1.25, 8 × 1.25 = 10 gives period 8; at ratio 1.1 the first whole product is 40
        // × 1.1 = 44, so the period is 40. When none is whole, m_period stays 0.
        if (std::abs(pixels - std::nearbyint(pixels)) < kWhole) {
            m_period = patterns * kPatternSide;
            m_periodPixels = static_cast<long long>(std::nearbyint(pixels));
            break;
        }
    }
}

int CDeviceGrid::Floor(long long window) const {
    return static_cast<int>(FloorOf(static_cast<double>(window) * m_ratio));
}

int CDeviceGrid::Ceil(long long window) const {
    return static_cast<int>(CeilOf(static_cast<double>(window) * m_ratio));
}

QRect CDeviceGrid::Cover(const QRect& window) const {
    if (window.isEmpty()) {
        return {};
    }
    // Right and bottom are exclusive and summed in long long; at ratio 1.5, window x 1 width 1
    // spans 1.5 to 3, giving image pixels 1 and 2.
    const long long right = static_cast<long long>(window.x()) + window.width();
    const long long bottom = static_cast<long long>(window.y()) + window.height();
    const int left = Floor(window.x());
    const int top = Floor(window.y());
    return QRect(left, top, Ceil(right) - left, Ceil(bottom) - top);
}

QRegion CDeviceGrid::Cover(const QRegion& window) const {
    QRegion image;
    for (const QRect& r : window) {
        image += Cover(r);
    }
    return image;
}

QRect CDeviceGrid::WindowCover(const QRect& image) const {
    if (image.isEmpty()) {
        return {};
    }
    const auto down = [this](long long pixel) {
        return static_cast<int>(FloorOf(static_cast<double>(pixel) / m_ratio));
    };
    const auto up = [this](long long pixel) {
        return static_cast<int>(CeilOf(static_cast<double>(pixel) / m_ratio));
    };
    const int left = down(image.x());
    const int top = down(image.y());
    return QRect(left, top, up(static_cast<long long>(image.x()) + image.width()) - left,
                 up(static_cast<long long>(image.y()) + image.height()) - top);
}

QRegion CDeviceGrid::WindowCover(const QRegion& image) const {
    QRegion window;
    for (const QRect& r : image) {
        window += WindowCover(r);
    }
    return window;
}

bool CDeviceGrid::IsPictureStep(const QPoint& by) const {
    if (m_period == 0) {
        return by.isNull();
    }
    return by.x() % m_period == 0 && by.y() % m_period == 0;
}

CDeviceGrid::Place CDeviceGrid::PlaceOf(int origin) const {
    if (m_period == 0) {
        return {origin, FloorOf(origin * m_ratio)};
    }
    // Rounded down also left of and above the window's corner.
    const int periods = origin >= 0 ? origin / m_period : -((-origin - 1) / m_period) - 1;
    const int phase = origin - periods * m_period;
    return {phase, periods * m_periodPixels + FloorOf(phase * m_ratio)};
}

QRect CDeviceGrid::ChartCover(const QRect& chart, const QPoint& phase) const {
    // Shifting by the phase places the rectangle as drawn at an origin of that phase; subtracting
    // that phase's floored image pixel counts it from where PlaceOf says that phase's tiles start.
    return Cover(chart.translated(phase))
        .translated(-static_cast<int>(FloorOf(phase.x() * m_ratio)),
                    -static_cast<int>(FloorOf(phase.y() * m_ratio)));
}

} // namespace tembra
