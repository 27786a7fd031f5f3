// A message box with a text taller than the screen stays within the screen, its buttons on it:
// the text scrolls in an area as tall as the screen leaves. A text that fits is shown as the box
// shows any. Run on the test screen and, by its own test entry, on a screen 1,000 pixels tall
// (TEMBRA_TEST_SCREEN_HEIGHT names the height that entry gives the screen).
#include "platform/qt/FittedMessageBox.h"

#include "support/qt/WaitUntil.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tembra {
namespace {

// The global rectangle of the widget.
QRect OnScreen(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

TEST(FittedMessageBox, TheBoxAndItsButtonsStayOnTheScreen) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    if (const char* height = std::getenv("TEMBRA_TEST_SCREEN_HEIGHT")) {
        ASSERT_EQ(screen->geometry().height(), std::atoi(height)) << "the screen of the entry";
    }
    const QRect available = screen->availableGeometry();
    struct Case {
        const char* what;
        QString text;
        bool scrolls;
        // The rest of the text is a scroll down away (a word that cannot be broken is cut).
        bool scrollsDown;
    };
    QString lines;
    for (int i = 0; i < 300; ++i) {
        lines += QString::fromUtf8("・印刷ヘッダー 「会社名%1」 「北村建設」→「」\n").arg(i);
    }
    const Case cases[] = {
        {"a few lines", QString::fromUtf8("保存を続けますか？\n・塗り潰し 1件\n"), false, false},
        {"hundreds of lines", lines, true, true},
        {"one paragraph of many screens", QString(20000, QChar(0x9577)), true, true},
        {"one word of many screens", QString(40000, QChar('x')), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMessageBox box(QMessageBox::Question, "T", c.text, QMessageBox::Yes | QMessageBox::No);
        FitMessageBoxToScreen(box, *screen);
        box.show();
        test::WaitUntil([&] { return box.isVisible() && box.windowHandle()->isExposed(); });
        ASSERT_TRUE(box.isVisible());
        EXPECT_LE(box.frameGeometry().height(), available.height());
        EXPECT_LE(box.frameGeometry().width(), available.width());
        for (const QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No}) {
            ASSERT_NE(box.button(button), nullptr);
            EXPECT_TRUE(box.button(button)->isVisible());
            EXPECT_TRUE(available.contains(OnScreen(*box.button(button))))
                << OnScreen(*box.button(button)).y() << " in " << available.height();
        }
        EXPECT_EQ(box.text(), c.text) << "the text is whole";
        const auto* area = box.findChild<QScrollArea*>(kFittedTextAreaName);
        EXPECT_EQ(area != nullptr, c.scrolls);
        if (area != nullptr && c.scrollsDown) {
            EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
        }
        if (area != nullptr) {
            EXPECT_EQ(area->widget(), box.findChild<QLabel*>("qt_msgbox_label"));
        }
        box.hide();
    }
}

} // namespace
} // namespace tembra
