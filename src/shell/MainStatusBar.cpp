/*
 * Builds the nine status-bar panes: pane 0 stretches and takes messages, while the others get
 * fixed widths measured from their widest text in the bar's font; the setters write only changed
 * text, and SetIndicator expects a pane from 1 to 4.
 */
#include "shell/MainStatusBar.h"

#include "platform/Sjis.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSizePolicy>

namespace tembra {

namespace {

// Index 0 is empty so indices match pane numbers; pane 0 is no indicator.
const char* const kIndicatorTexts[] = {"", "CAP", "CTRL", "SHIFT", "ALT"};

} // namespace

CMainStatusBar::CMainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QString::number(kId));
    setSizeGripEnabled(true);
    const QFontMetrics metrics(font());
    for (int i = 0; i < kPaneCount; ++i) {
        auto* pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("pane%1").arg(i));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panes[static_cast<std::size_t>(i)] = pane;
        // Both sides' frame and margin, plus 6 pixels of slack.
        const int margins = 2 * (pane->frameWidth() + pane->margin()) + 6;
        if (i == 0) {
            // The guide text is cut at the pane's edge: a long text never widens the window
            // beyond the screen.
            pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            addWidget(pane, 1);
            continue;
        }
        QString widest;
        if (i <= 4) {
            widest = QString::fromLatin1(kIndicatorTexts[i]);
        } else {
            // Odd panes (5, 7) are sized for the date text and even ones (6, 8) for four digits;
            // for example, i = 6 gives "9999".
            widest = i % 2 == 1 ? QStringLiteral("99/99 99:99") : QStringLiteral("9999");
        }
        pane->setFixedWidth(metrics.horizontalAdvance(widest) + margins);
        pane->setAlignment(Qt::AlignCenter);
        addPermanentWidget(pane);
    }
}

CMainStatusBar::~CMainStatusBar() = default;

void CMainStatusBar::SetIndicator(int pane, bool enabled) {
    QLabel* label = Pane(pane);
    // A disabled indicator shows no text at all.
    const QString text = enabled ? QString::fromLatin1(kIndicatorTexts[pane]) : QString();
    if (label->text() != text) {
        label->setText(text);
    }
    label->setEnabled(enabled);
}

void CMainStatusBar::SetPaneText(int pane, const std::string& text) {
    if (pane < 0 || pane >= kPaneCount) {
        return;
    }
    // Incoming text is Shift JIS, converted to UTF-8 for Qt.
    const QString utf = QString::fromStdString(Sjis::ToUtf8(text));
    if (Pane(pane)->text() != utf) {
        Pane(pane)->setText(utf);
    }
}

void CMainStatusBar::SetPaneStyle(int pane, PaneStyle style) {
    if (pane < 0 || pane >= kPaneCount) {
        return;
    }
    QLabel* label = Pane(pane);
    // Only kPopOut raises the frame; every other style, disabled too, stays sunken.
    label->setFrameStyle(QFrame::Panel | (style == kPopOut ? QFrame::Raised : QFrame::Sunken));
    label->setEnabled(style != kDisabled);
}

void CMainStatusBar::UpdateNow() {
    // repaint paints at once rather than waiting for the event loop.
    repaint();
}

} // namespace tembra
