/*
 * Draws a push button as a colour swatch with an optional centred caption. It repaints whenever
 * the colour, the selection or the caption changes. A selected button is drawn sunken, like a
 * pressed one.
 */
#include "dialogs/attributes/ColorButton.h"

#include "dialogs/attributes/core/FillPattern.h"
#include "platform/qt/QtColors.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tembra {

namespace {} // namespace

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent) {
    // Not auto-default, so giving the swatch focus does not make it the dialog's default button.
    setAutoDefault(false);
}

void CColorButton::SetColor(COLORREF color) {
    m_color = color;
    update();
}

void CColorButton::SetSelected(bool selected) {
    m_selected = selected;
    update();
}

void CColorButton::SetCaption(const QString& caption) {
    m_caption = caption;
    update();
}

QSize CColorButton::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextSingleLine, m_caption);
    // At least 40 px wide with 8 px beside each side of the caption, and a fixed height of 28.
    return {std::max(40, text.width() + 16), 28};
}

void CColorButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect r = rect();
    painter.fillRect(r, palette().color(QPalette::Button));
    if (isDown() || m_selected) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = r;
        frame.lineWidth = 2;
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        painter.setPen(QPen(palette().color(QPalette::Dark), 2));
        painter.drawRect(r.adjusted(1, 1, -1, -1));
    }
    // Insets are a 3 px margin, then a 1 px shadow outline, then the colour fill; for example, a
    // 40×28 button fills a 32×20 area.
    r.adjust(3, 3, -3, -3);
    painter.setPen(QPen(palette().color(QPalette::Shadow), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
    painter.fillRect(r, ToQColor(m_color));
    if (!m_caption.isEmpty()) {
        // The text colour follows the fill so the caption stays legible on dark and light colours.
        painter.setPen(CaptionInWhite(m_color) ? Qt::white : Qt::black);
        painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    }
}

} // namespace tembra
