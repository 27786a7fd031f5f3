#include "platform/qt/FittedMessageBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace tembra {

namespace {

// The label and the grid the message box lays its text out in.
constexpr char kTextLabelName[] = "qt_msgbox_label";
// Room kept for a window manager's title bar and frame, in lines of the box's font.
constexpr int kFrameLines = 3;

} // namespace

void FitMessageBoxToScreen(QMessageBox& box) {
    const QWidget* parent = box.parentWidget();
    const QScreen* screen = parent != nullptr ? parent->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        FitMessageBoxToScreen(box, *screen);
    }
}

void FitMessageBoxToScreen(QMessageBox& box, const QScreen& screen) {
    auto* label = box.findChild<QLabel*>(kTextLabelName, Qt::FindDirectChildrenOnly);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (label == nullptr || grid == nullptr || grid->indexOf(label) < 0) {
        return;
    }
    const QRect available = screen.availableGeometry();
    // The box wraps a long text at about half the screen's width (at most 500 pixels); measured
    // there, the text is as tall as the box can make it.
    const int width = std::min(available.width() / 2, 500);
    label->setWordWrap(true);
    // A word longer than the width is broken anywhere by the box, as it is measured here.
    const QRect anywhere =
        label->fontMetrics().boundingRect(QRect(0, 0, width, std::numeric_limits<int>::max() / 2),
                                          Qt::TextWordWrap | Qt::TextWrapAnywhere, label->text());
    const int textHeight = std::max(label->heightForWidth(width), anywhere.height());
    int reserve = grid->contentsMargins().top() + grid->contentsMargins().bottom() +
                  2 * std::max(grid->verticalSpacing(), 0) +
                  kFrameLines * box.fontMetrics().height();
    if (const auto* buttons = box.findChild<QDialogButtonBox*>()) {
        reserve += buttons->sizeHint().height();
    }
    const int room = std::max(available.height() - reserve, box.fontMetrics().height());
    if (textHeight <= room) {
        return;
    }
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    auto* area = new QScrollArea(&box);
    area->setObjectName(kFittedTextAreaName);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setWidgetResizable(true);
    area->setWidget(label);
    const int scrollBar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    area->setFixedSize(width + scrollBar, room);
    grid->addWidget(area, row, column, rowSpan, columnSpan);
}

} // namespace tembra
