#include "platform/qt/QtWholePixelText.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>

#include <cmath>

namespace tembra {

namespace {

// The tallest letter Qt keeps ready-made, in image pixels (its QT_MAX_CACHED_GLYPH_SIZE); a
// larger limit set for the process leaves letters between the two to this file, which draws
// them alike as well.
constexpr qreal kKeptLetter = 64.0;

// Whether the painter draws on an image's pixels and a letter of the size comes out of Qt's
// outline filling there.
bool FillsLetters(const QPainter& p, qreal pixelSize) {
    const QPaintEngine* engine = p.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) {
        return false;
    }
    const QTransform device = p.deviceTransform();
    if (device.type() >= QTransform::TxProject) {
        return false;
    }
    return pixelSize * pixelSize * std::abs(device.determinant()) > kKeptLetter * kKeptLetter;
}

// On the rasteriser's own grid of 1/64 pixel, where a whole pixel added changes nothing else.
qreal OnGrid(qreal v) {
    return std::round(v * 64.0) / 64.0;
}

// Image pixels from a place: its whole pixel and its fraction on the grid; an outline laid out
// around the fraction and moved by the whole pixel fills the same pixels wherever the place lies.
struct PixelPlace {
    QPointF whole;
    QTransform local;
    void Add(QPainterPath& outline, const QPainterPath& shape) const {
        for (const QPolygonF& contour : shape.toSubpathPolygons(local)) {
            QPolygonF moved;
            moved.reserve(contour.size());
            for (const QPointF& point : contour) {
                moved << QPointF(OnGrid(point.x()) + whole.x(), OnGrid(point.y()) + whole.y());
            }
            outline.addPolygon(moved);
            outline.closeSubpath();
        }
    }
};

PixelPlace PlaceAt(const QTransform& device, const QPointF& at) {
    const QPointF image = device.map(at);
    const QPointF whole(std::floor(image.x()), std::floor(image.y()));
    const QTransform linear(device.m11(), device.m12(), device.m21(), device.m22(), 0.0, 0.0);
    return {whole, linear * QTransform::fromTranslate(OnGrid(image.x() - whole.x()),
                                                      OnGrid(image.y() - whole.y()))};
}

// The lines under, over and through the run, as QPainter draws them: from its first letter to
// the end of its last, below, above or across its base line.
QPainterPath Decorations(const QGlyphRun& run, const QList<QPointF>& positions,
                         const QList<quint32>& glyphs) {
    QPainterPath lines;
    if (!(run.underline() || run.overline() || run.strikeOut()) || glyphs.isEmpty()) {
        return lines;
    }
    const QRawFont font = run.rawFont();
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    const qreal left = positions.front().x();
    const qreal right = positions.back().x() + (advances.isEmpty() ? 0.0 : advances.back().x());
    const qreal thickness = std::max<qreal>(1.0, font.lineThickness());
    const qreal base = positions.front().y();
    const auto line = [&](qreal below) {
        lines.addRect(QRectF(left, base + below, right - left, thickness));
    };
    if (run.underline()) {
        line(font.underlinePosition());
    }
    if (run.overline()) {
        line(-font.ascent());
    }
    if (run.strikeOut()) {
        line(-font.ascent() / 3.0);
    }
    return lines;
}

void FillRun(QPainter& p, const QPointF& origin, const QGlyphRun& run) {
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QTransform device = p.deviceTransform();
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        PlaceAt(device, origin + positions[i]).Add(outline, font.pathForGlyph(glyphs[i]));
    }
    PlaceAt(device, origin).Add(outline, Decorations(run, positions, glyphs));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, p.testRenderHint(QPainter::TextAntialiasing));
    // The image's own pixels: what maps the painter's coordinates onto them, taken back.
    const QTransform base = p.worldTransform().inverted() * device;
    p.setWorldTransform(base.inverted());
    p.fillPath(outline, p.pen().brush());
    p.restore();
}

} // namespace

void DrawGlyphRunAt(QPainter& p, const QPointF& origin, const QGlyphRun& run) {
    if (!FillsLetters(p, run.rawFont().pixelSize())) {
        p.drawGlyphRun(origin, run);
        return;
    }
    FillRun(p, origin, run);
}

void DrawTextAt(QPainter& p, const QPointF& origin, const QString& text) {
    if (!FillsLetters(p, QFontInfo(p.font()).pixelSize())) {
        p.drawText(origin, text);
        return;
    }
    QTextLayout layout(text, p.font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) {
        return;
    }
    // The layout counts from the top of its line; the text's base line lies at the origin.
    const QPointF top = origin - QPointF(0.0, line.ascent());
    for (const QGlyphRun& run : layout.glyphRuns()) {
        FillRun(p, top, run);
    }
}

} // namespace tembra
