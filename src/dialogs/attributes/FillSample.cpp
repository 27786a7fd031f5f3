/*
 * Paints a preview of a fill. It shows the button face colour when empty, a solid colour when the
 * density is outside the pattern range, and otherwise an 8×8 tile from FillPattern repeated over
 * the widget. Show stores the values and schedules a repaint.
 */
#include "dialogs/attributes/FillSample.h"

#include "dialogs/attributes/core/FillPattern.h"
#include "platform/qt/QtColors.h"

#include <QImage>
#include <QPainter>

namespace tembra {

CFillSample::CFillSample(QWidget* parent) : QWidget(parent) {}

void CFillSample::Show(bool empty, int density, COLORREF color) {
    m_empty = empty;
    m_density = density;
    m_color = color;
    update();
}

void CFillSample::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_empty) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    const QColor color = ToQColor(m_color);
    // A negative density, or one at or above kFillSolidPosition, paints solid.
    if (m_density < 0 || m_density >= kFillSolidPosition) {
        painter.fillRect(rect(), color);
        return;
    }
    const FillPatternBits bits = FillPattern(m_density);
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Each row byte is read most significant bit first: 0x80 is x = 0 and 0x01 is x = 7.
            // Set bits take the colour and clear bits take white.
            const bool set = (bits[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
            tile.setPixelColor(x, y, set ? color : QColor(Qt::white));
        }
    }
    // A brush built from an image repeats the tile across the whole rectangle.
    painter.fillRect(rect(), QBrush(tile));
}

} // namespace tembra
