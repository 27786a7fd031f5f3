/*
 * Maps GDI binary and ternary raster operations onto Qt painting. On a raster device (m_raster)
 * they become Qt raster-op composition modes. On other devices only source-over drawing is used,
 * so DrawColor and Blit leave out what an operation would not change. FillOnly finds the pixels a
 * path's fill sets outside its pen's stroke by rasterizing two one-bit masks. It keeps the
 * resulting regions per thread, keyed by path, transform, pen and background mode.
 */
#include "platform/qt/QtRasterOps.h"

#include <QBitmap>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRegion>

#include <cmath>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tembra {

namespace {

// Codes not listed, R2_COPYPEN and R2_NOP among them, get SourceOver.
QPainter::CompositionMode RopMode(int rop) {
    switch (rop) {
    case R2_BLACK:
        return QPainter::RasterOp_ClearDestination;
    case R2_NOTMERGEPEN:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN:
        return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN:
        return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT:
        return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    case R2_XORPEN:
        return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN:
        return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN:
        return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGENOTPEN:
        return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT:
        return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN:
        return QPainter::RasterOp_SourceOrDestination;
    case R2_WHITE:
        return QPainter::RasterOp_SetDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// SRCCOPY and other unlisted codes get Source, which replaces the destination pixels outright,
// alpha included.
QPainter::CompositionMode BltMode(DWORD rop) {
    switch (rop) {
    case SRCPAINT:
        return QPainter::RasterOp_SourceOrDestination;
    case SRCAND:
        return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT:
        return QPainter::RasterOp_SourceXorDestination;
    case SRCERASE:
        return QPainter::RasterOp_SourceAndNotDestination;
    case NOTSRCCOPY:
        return QPainter::RasterOp_NotSource;
    case NOTSRCERASE:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case MERGEPAINT:
        return QPainter::RasterOp_NotSourceOrDestination;
    default:
        return QPainter::CompositionMode_Source;
    }
}

} // namespace

// Only the low 24 bits of colour are kept. On a raster device the colour passes unchanged, since
// the composition mode set by Apply does the combining. Otherwise an operation that leaves the
// destination as it was gives nullopt: XOR, OR or AND-NOT with black, and XNOR, AND or OR-NOT with
// white. R2_NOTCOPYPEN of 0x0000FF gives 0xFFFF00.
std::optional<COLORREF> QtRasterOps::DrawColor(COLORREF c, int rop2) const {
    c &= 0xFFFFFF;
    if (m_raster) {
        return c;
    }
    const COLORREF white = 0xFFFFFF;
    switch (rop2) {
    case R2_NOP:
        return std::nullopt;
    case R2_BLACK:
        return 0;
    case R2_WHITE:
        return white;
    case R2_NOTCOPYPEN:
        return ~c & white;
    case R2_XORPEN:
    case R2_MERGEPEN:
    case R2_MASKNOTPEN:
        return c == 0 ? std::nullopt : std::optional<COLORREF>(c);
    case R2_NOTXORPEN:
    case R2_MASKPEN:
    case R2_MERGENOTPEN:
        return c == white ? std::nullopt : std::optional<COLORREF>(c);
    default:
        return c;
    }
}

void QtRasterOps::Apply(QPainter& p, int rop2) const {
    p.setCompositionMode(m_raster ? RopMode(rop2) : QPainter::CompositionMode_SourceOver);
}

// NotDestination ignores the source, so the fill colour does not matter. On other devices nothing
// is drawn.
void QtRasterOps::Invert(QPainter& p, const QRect& r) const {
    if (m_raster) {
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.fillRect(r, Qt::black);
    }
}

void QtRasterOps::Blit(QPainter& p, const QPoint& to, const QImage& image, const QRect& from,
                       DWORD rop3) const {
    if (m_raster) {
        // The composition mode stays set on the painter after this call.
        p.setCompositionMode(BltMode(rop3));
        p.drawImage(to, image, from);
        return;
    }
    // A vector device copies; pixels the operation would leave alone are not drawn.
    QImage part = image.copy(from).convertToFormat(QImage::Format_ARGB32);
    // Black leaves the destination unchanged under XOR and OR, and white under AND. Those pixels
    // become transparent; other rop3 values are drawn as a plain copy.
    std::optional<QRgb> identity;
    if (rop3 == SRCINVERT || rop3 == SRCPAINT) {
        identity = qRgb(0, 0, 0);
    } else if (rop3 == SRCAND) {
        identity = qRgb(255, 255, 255);
    }
    if (identity) {
        for (int y = 0; y < part.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x) {
                // Alpha is forced on both sides, so only the RGB values are compared.
                if ((line[x] | 0xFF000000u) == (*identity | 0xFF000000u)) {
                    line[x] = 0;
                }
            }
        }
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(to, part);
}

bool QtRasterOps::CombinesTwice(int rop2) {
    switch (rop2) {
    case R2_NOT:
    case R2_XORPEN:
    case R2_NOTXORPEN:
    case R2_NOTMERGEPEN:
    case R2_MASKPENNOT:
    case R2_NOTMASKPEN:
    case R2_MERGEPENNOT:
        return true;
    default:
        return false;
    }
}

namespace {

// What FillOnly's masks are drawn from: the path's elements, the painter's transform, the pen and
// the background. Equal keys rasterize the same masks, so their region can be used again.
struct FillOnlyKey {
    // The fill rule follows the elements as one last entry.
    std::vector<qreal> path; // each element's type, x and y
    QTransform world;
    QPen pen;
    Qt::BGMode background = Qt::TransparentMode;

    // Exact floating-point equality: a path moved by any fraction of a pixel is another key.
    bool operator==(const FillOnlyKey& other) const {
        return path == other.path && world == other.world && pen == other.pen &&
               background == other.background;
    }
};

struct FillOnlyKeyHash {
    // Only the path values are hashed. Keys that differ only in transform, pen or background share
    // a hash and are told apart by operator==.
    std::size_t operator()(const FillOnlyKey& key) const {
        std::size_t h = std::hash<std::size_t>()(key.path.size());
        for (const qreal v : key.path) {
            h = h * 1099511628211u ^ std::hash<qreal>()(v);
        }
        return h;
    }
};

// The regions of the last fills drawn under a combining raster operation. A feedback is erased by
// drawing it again where it was drawn: the erase then finds the regions of its draw here instead
// of rasterizing every curve once more. Bounded: past the limit it starts again empty.
class FillOnlyCache {
public:
    static constexpr std::size_t kLimit = 4096;

    const QRegion* Find(const FillOnlyKey& key) const {
        const auto it = m_regions.find(key);
        return it != m_regions.end() ? &it->second : nullptr;
    }
    void Add(FillOnlyKey key, const QRegion& region) {
        // At the limit the whole map is cleared before the new entry goes in.
        if (m_regions.size() >= kLimit) {
            m_regions.clear();
        }
        m_regions.emplace(std::move(key), region);
    }

private:
    std::unordered_map<FillOnlyKey, QRegion, FillOnlyKeyHash> m_regions;
};

FillOnlyKey KeyOf(const QPainter& p, const QPainterPath& path, const QPen& pen) {
    FillOnlyKey key;
    key.path.reserve(static_cast<std::size_t>(path.elementCount()) * 3);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        key.path.push_back(static_cast<qreal>(e.type));
        key.path.push_back(e.x);
        key.path.push_back(e.y);
    }
    key.path.push_back(static_cast<qreal>(path.fillRule()));
    key.world = p.worldTransform();
    key.pen = pen;
    key.background = p.backgroundMode();
    return key;
}

QRegion RasterizeFillOnly(const QPainter& p, const QPainterPath& path, const QPen& pen);

} // namespace

QRegion QtRasterOps::FillOnly(const QPainter& p, const QPainterPath& path, const QPen& pen) {
    // One cache per thread, so its regions are only shared between calls on that thread.
    thread_local FillOnlyCache cache;
    FillOnlyKey key = KeyOf(p, path, pen);
    if (const QRegion* kept = cache.Find(key)) {
        return *kept;
    }
    QRegion region = RasterizeFillOnly(p, path, pen);
    cache.Add(std::move(key), region);
    return region;
}

namespace {

QRegion RasterizeFillOnly(const QPainter& p, const QPainterPath& path, const QPen& pen) {
    const QTransform& world = p.worldTransform();
    // Room for the pen's width plus two pixels on every side of the transformed path's box. An
    // empty box gives an empty region.
    const int margin = static_cast<int>(std::ceil(pen.widthF())) + 2;
    const QRect bounds =
        world.map(path).boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    if (bounds.isEmpty()) {
        return {};
    }
    // Applies the world transform first, then shifts the box's corner to the mask's (0, 0).
    const QTransform toMask = world * QTransform::fromTranslate(-bounds.x(), -bounds.y());
    // color1 marks a pixel in the aliased mask. The outline mask strokes with the pen and copies
    // the painter's background mode, so in opaque mode the gaps between dashes are marked too. The
    // other mask fills the path with no pen.
    auto mask = [&](bool outline) {
        QBitmap bits(bounds.size());
        bits.fill(Qt::color0);
        QPainter mp(&bits);
        mp.setRenderHint(QPainter::Antialiasing, false);
        mp.setTransform(toMask);
        if (outline) {
            QPen mono = pen;
            mono.setColor(Qt::color1);
            mp.setPen(mono);
            mp.setBrush(Qt::NoBrush);
            mp.setBackgroundMode(p.backgroundMode());
            mp.setBackground(Qt::color1);
        } else {
            mp.setPen(Qt::NoPen);
            mp.setBrush(Qt::color1);
        }
        mp.drawPath(path);
        mp.end();
        return QRegion(bits);
    };
    // Pixels the fill sets minus those the stroke touches, moved back to device coordinates.
    return (mask(false) - mask(true)).translated(bounds.topLeft());
}

} // namespace

} // namespace tembra
