// Text drawn on an image so that the same text drawn whole pixels of the image further on shows
// the same pixels there, moved: a window that keeps its picture and moves it along with a scroll
// must show what a drawing afresh at the new place shows.
//
// Qt keeps letters up to 64 image pixels tall ready-made and puts them down alike wherever they
// go by whole pixels. A larger letter (a zoomed chart on a screen of ratio 2) it fills from its
// outline anew at every place, and the rounding of its curves there depends on how far from the
// image's corner it lies: a few pixels of its edge come out otherwise a scroll away. Such letters
// are filled here from their outlines flattened at their place's fraction of a pixel and then
// moved by whole pixels. Smaller letters, and every letter on a printer, a PDF or a picture, are
// drawn by Qt as it draws them (a PDF keeps its text).
#pragma once

class QGlyphRun;
class QPainter;
class QPointF;
class QString;

namespace tembra {

// The glyph run at the origin, as QPainter::drawGlyphRun draws it (its lines under, over and
// through included), in the painter's pen colour.
void DrawGlyphRunAt(QPainter& p, const QPointF& origin, const QGlyphRun& run);
// The text in the painter's font with its base line starting at the origin, as
// QPainter::drawText(QPointF, QString) draws it.
void DrawTextAt(QPainter& p, const QPointF& origin, const QString& text);

} // namespace tembra
