// Small figures that a raster image takes again and again at one size and in one look (the node
// marks and arrow heads of a chart at one zoom, and the round ends of its wide lines), each drawn
// once into an image of its own and then copied to every place it goes: filling and stroking a
// curve costs the painter many times what copying its pixels does.
//
// Only what copies to the very pixels the painter would set is taken: an aliased figure in solid
// opaque colours, copied over (no raster operation), on an image with no transform, whose corner
// lies on a whole pixel. A figure is known by all its pixels follow from: its outline relative to
// that pixel, the fill rule, and the pen's and brush's colour, width, kind, caps and joins; what
// the zoom or the look changes is part of that, so a figure is never taken for another. The
// images kept are bounded in bytes; past the bound they are all let go and drawn again.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>

#include <cstddef>
#include <functional>
#include <string>

class QBrush;
class QImage;
class QPainter;
class QPainterPath;
class QRectF;
class QPen;

namespace tembra {

class QtFigureSprites {
public:
    // The figures' side at most in pixels, and the bytes the kept images take at most.
    static constexpr int kMaxSide = 64;
    static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;

    // Draws the path (device pixels) with the pen and brush the painter would use, from a kept
    // image where the figure can be copied; false, with nothing drawn, where it cannot (the
    // caller draws it as before).
    static bool Draw(QPainter& p, const QPainterPath& path, const QPen& pen, const QBrush& brush);
    // The same for the ellipse in the box, known by its box without making its outline.
    static bool DrawEllipse(QPainter& p, const QRectF& outline, const QPen& pen,
                            const QBrush& brush);

    // The same for a level or upright line between two pixels drawn with a pen wider than a
    // pixel with round caps: the picture of a short line of the pen gives the ends, and the
    // run between them, which sets the same pixels across at every step along, is filled.
    static bool DrawLine(QPainter& p, const QPoint& from, const QPoint& to, const QPen& pen);

    // Whether figures are copied from kept images on this thread (on unless turned off); off,
    // the painter draws every figure, for a comparison.
    static void SetUsed(bool on);
    static bool IsUsed();
    // How many figures were drawn into images on this thread so far.
    static std::size_t DrawnCount();

private:
    // Where a figure's picture goes: its corner pixel, the room about it and the picture's size.
    struct Place {
        bool fits = false;
        QPoint corner;
        int margin = 0;
        QPointF shift; // from the window's pixels to the picture's
        QSize size;
    };
    static bool Takes(const QPainter& p, const QPen& pen, const QBrush& brush);
    static Place PlaceOf(const QRectF& box, const QPen& pen);
    // The key of the figure is written after StartKey, the look last; Copy draws the picture
    // of that key, made from the outline (in the picture's pixels) the first time.
    static std::string& StartKey();
    static void PutLook(std::string& key, const QPen& pen, const QBrush& brush);
    // The kept picture of the key (written after StartKey), drawn the first time with the pen
    // and brush into an image of the size.
    static const QImage& Picture(const QSize& size, const QPen& pen, const QBrush& brush,
                                 const std::function<void(QPainter&)>& draw);
    static void Copy(QPainter& p, const Place& place, const QPen& pen, const QBrush& brush,
                     const std::function<QPainterPath()>& outline);
};

} // namespace tembra
