#include "platform/qt/QtFigureSprites.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QRectF>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace tembra {

namespace {

struct Kept {
    std::unordered_map<std::string, QImage> images;
    std::size_t bytes = 0;
    std::size_t drawn = 0;
    bool used = true;
    std::string key;
};

// Painters live on one thread each; so do the images kept for them.
Kept& KeptHere() {
    thread_local Kept kept;
    return kept;
}

template <class T> void Put(std::string& key, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const char*>(&value);
    key.append(bytes, sizeof value);
}

// A coordinate relative to the figure's corner pixel, to a 4096th of a pixel. The same figure
// placed elsewhere has the same outline but for the last bits of its coordinates (a curve's points
// are worked out from where it lies); far finer than the painter's grid of a 64th of a pixel, those
// bits do not change which pixels it sets.
std::int64_t Fixed(qreal v) {
    return static_cast<std::int64_t>(std::floor(v * 4096.0 + 0.5));
}

// What an ellipse's or a line's key begins with, where a path's begins with its fill rule.
constexpr int kEllipseKey = -1;
constexpr int kLineKey = -2;

bool Opaque(const QColor& color) {
    return color.alpha() == 255;
}

} // namespace

bool QtFigureSprites::Takes(const QPainter& p, const QPen& pen, const QBrush& brush) {
    if (!KeptHere().used) {
        return false;
    }
    const QPaintEngine* engine = p.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || p.device() == nullptr ||
        p.device()->devType() != QInternal::Image || p.device()->devicePixelRatio() != 1.0) {
        return false;
    }
    if (p.testRenderHint(QPainter::Antialiasing) || !p.worldTransform().isIdentity() ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0) {
        return false;
    }
    const bool pens = pen.style() != Qt::NoPen;
    if (pens && (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern ||
                 !Opaque(pen.color()))) {
        return false;
    }
    const bool fills = brush.style() != Qt::NoBrush;
    if (fills && (brush.style() != Qt::SolidPattern || !Opaque(brush.color()))) {
        return false;
    }
    return pens || fills;
}

QtFigureSprites::Place QtFigureSprites::PlaceOf(const QRectF& box, const QPen& pen) {
    Place place;
    place.fits = box.width() <= kMaxSide && box.height() <= kMaxSide && std::isfinite(box.left()) &&
                 std::isfinite(box.top());
    if (!place.fits) {
        return place;
    }
    // Room for the pen on every side; the figure's corner pixel goes to (margin, margin). Whole
    // pixels taken off each coordinate leave its fraction, and so the pixels set, as they were.
    const qreal penWidth = pen.style() == Qt::NoPen ? 0.0 : std::max<qreal>(pen.widthF(), 1.0);
    place.margin = static_cast<int>(std::ceil(penWidth)) + 2;
    place.corner =
        QPoint(static_cast<int>(std::floor(box.left())), static_cast<int>(std::floor(box.top())));
    place.shift = QPointF(place.margin - place.corner.x(), place.margin - place.corner.y());
    place.size =
        QSize(static_cast<int>(std::ceil(box.right())) - place.corner.x() + 2 * place.margin + 1,
              static_cast<int>(std::ceil(box.bottom())) - place.corner.y() + 2 * place.margin + 1);
    return place;
}

std::string& QtFigureSprites::StartKey() {
    // The key is written into one buffer kept for the thread: most figures are found, and a
    // lookup then allocates nothing.
    std::string& key = KeptHere().key;
    key.clear();
    return key;
}

void QtFigureSprites::PutLook(std::string& key, const QPen& pen, const QBrush& brush) {
    Put(key, static_cast<int>(pen.style()));
    if (pen.style() != Qt::NoPen) {
        Put(key, pen.color().rgba());
        Put(key, pen.widthF());
        Put(key, pen.isCosmetic());
        Put(key, static_cast<int>(pen.capStyle()));
        Put(key, static_cast<int>(pen.joinStyle()));
        Put(key, pen.miterLimit());
    }
    Put(key, static_cast<int>(brush.style()));
    if (brush.style() != Qt::NoBrush) {
        Put(key, brush.color().rgba());
    }
}

const QImage& QtFigureSprites::Picture(const QSize& size, const QPen& pen, const QBrush& brush,
                                       const std::function<void(QPainter&)>& draw) {
    Kept& kept = KeptHere();
    auto found = kept.images.find(kept.key);
    if (found == kept.images.end()) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter sprite(&image);
            sprite.setRenderHint(QPainter::Antialiasing, false);
            sprite.setPen(pen);
            sprite.setBrush(brush);
            draw(sprite);
        }
        const auto bytes = static_cast<std::size_t>(image.sizeInBytes()) + kept.key.size();
        if (kept.bytes + bytes > kMaxBytes) {
            kept.images.clear();
            kept.bytes = 0;
        }
        kept.bytes += bytes;
        ++kept.drawn;
        found = kept.images.emplace(kept.key, std::move(image)).first;
    }
    return found->second;
}

void QtFigureSprites::Copy(QPainter& p, const Place& place, const QPen& pen, const QBrush& brush,
                           const std::function<QPainterPath()>& outline) {
    p.drawImage(
        place.corner - QPoint(place.margin, place.margin),
        Picture(place.size, pen, brush, [&](QPainter& sprite) { sprite.drawPath(outline()); }));
}

bool QtFigureSprites::DrawLine(QPainter& p, const QPoint& from, const QPoint& to, const QPen& pen) {
    const bool level = from.y() == to.y() && from.x() != to.x();
    const bool upright = from.x() == to.x() && from.y() != to.y();
    // Round caps only: the painter draws a line of square caps by another way, whose pixels
    // along the line need not repeat.
    if ((!level && !upright) || pen.style() == Qt::NoPen || pen.capStyle() != Qt::RoundCap ||
        pen.widthF() <= 1.0 || pen.widthF() > kMaxSide || !Takes(p, pen, QBrush())) {
        return false;
    }
    // Along the line: its first pixel (the smaller end) and its length; the picture's line runs
    // the same way as the line drawn.
    const int length = level ? std::abs(to.x() - from.x()) : std::abs(to.y() - from.y());
    const QPoint first(std::min(from.x(), to.x()), std::min(from.y(), to.y()));
    const bool forward = level ? to.x() > from.x() : to.y() > from.y();
    // The pen reaches less than this many pixels about an end, on every side: the caps shape
    // no pixel farther along from their end, and the picture has this room about its line.
    const int reach = static_cast<int>(std::ceil(pen.widthF())) + 2;
    // A line longer than the picture's: its pixels farther than reach from both ends are those
    // a pen's width across the line, the same at every step along.
    const int pictured = std::min(length, 2 * reach + 1);
    std::string& key = StartKey();
    Put(key, kLineKey);
    Put(key, level);
    Put(key, forward);
    Put(key, pictured);
    PutLook(key, pen, QBrush());
    // The picture's line, along x for a level line and along y for an upright one.
    const auto along = [&](int a, int across) {
        return level ? QPoint(a, across) : QPoint(across, a);
    };
    const QSize size = level ? QSize(pictured + 2 * reach + 1, 2 * reach + 1)
                             : QSize(2 * reach + 1, pictured + 2 * reach + 1);
    const QImage& picture = Picture(size, pen, QBrush(), [&](QPainter& sprite) {
        const QPoint start = along(reach, reach);
        const QPoint end = along(reach + pictured, reach);
        sprite.drawLine(forward ? start : end, forward ? end : start);
    });
    const QPoint corner = first - along(reach, reach);
    if (pictured == length) {
        p.drawImage(corner, picture);
        return true;
    }
    // The first end up to reach past it, the last end from reach before it, and between them
    // the run across the picture's middle (reach from both its ends but one) sets.
    const int headLength = 2 * reach;
    const int tailStart = reach + pictured - reach;
    const QRect head =
        level ? QRect(0, 0, headLength, size.height()) : QRect(0, 0, size.width(), headLength);
    const QRect tail = level ? QRect(tailStart, 0, size.width() - tailStart, size.height())
                             : QRect(0, tailStart, size.width(), size.height() - tailStart);
    p.drawImage(corner, picture, head);
    p.drawImage(corner + along(length - pictured + tailStart, 0), picture, tail);
    int low = -1;
    int high = -1;
    for (int across = 0; across < 2 * reach + 1; ++across) {
        const QPoint at = along(2 * reach, across);
        if (qAlpha(picture.pixel(at)) != 0) {
            low = low < 0 ? across : low;
            high = across;
        }
    }
    if (low >= 0) {
        const int run = length - 2 * reach;
        p.fillRect(level ? QRect(corner.x() + 2 * reach, corner.y() + low, run, high - low + 1)
                         : QRect(corner.x() + low, corner.y() + 2 * reach, high - low + 1, run),
                   pen.color());
    }
    return true;
}

bool QtFigureSprites::Draw(QPainter& p, const QPainterPath& path, const QPen& pen,
                           const QBrush& brush) {
    if (!Takes(p, pen, brush)) {
        return false;
    }
    const Place place = PlaceOf(path.controlPointRect(), pen);
    if (!place.fits) {
        return false;
    }
    std::string& key = StartKey();
    Put(key, static_cast<int>(path.fillRule()));
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        Put(key, static_cast<int>(e.type));
        Put(key, Fixed(e.x + place.shift.x()));
        Put(key, Fixed(e.y + place.shift.y()));
    }
    PutLook(key, pen, brush);
    Copy(p, place, pen, brush, [&] { return path.translated(place.shift); });
    return true;
}

bool QtFigureSprites::DrawEllipse(QPainter& p, const QRectF& outline, const QPen& pen,
                                  const QBrush& brush) {
    if (!Takes(p, pen, brush)) {
        return false;
    }
    const Place place = PlaceOf(outline, pen);
    if (!place.fits) {
        return false;
    }
    // Known by its box: the ellipse's outline follows from it alone.
    std::string& key = StartKey();
    Put(key, kEllipseKey);
    Put(key, Fixed(outline.left() + place.shift.x()));
    Put(key, Fixed(outline.top() + place.shift.y()));
    Put(key, Fixed(outline.width()));
    Put(key, Fixed(outline.height()));
    PutLook(key, pen, brush);
    Copy(p, place, pen, brush, [&] {
        QPainterPath path;
        path.addEllipse(outline.translated(place.shift));
        return path;
    });
    return true;
}

void QtFigureSprites::SetUsed(bool on) {
    KeptHere().used = on;
}

bool QtFigureSprites::IsUsed() {
    return KeptHere().used;
}

std::size_t QtFigureSprites::DrawnCount() {
    return KeptHere().drawn;
}

} // namespace tembra
