// The main window and the dialogs on the screens users have at their scale, down to 1280 x 720
// logical pixels (1920 x 1080 at 150 %, 2560 x 1440 at 200 %) less a panel and a title bar: the
// main window narrows whatever its status bar shows, and every dialog fits with all its buttons
// inside it.
#include "ShellFixture.h"

#include "document/menus/CommandIds.h"
#include "shell/MainStatusBar.h"
#include "support/qt/DialogControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <string>
#include <vector>

namespace tembra {
namespace {

// The room a window has on a 1280 x 720 screen below a panel of 48 pixels and its own title bar.
constexpr QSize kRoom(1280, 720 - 48 - 32);

class ScreenFitTest : public test::ShellFixture {};

TEST_F(ScreenFitTest, TheMainWindowAndEveryDialogFitASmallScreen) {
    ASSERT_FALSE(Start());
    ASSERT_NE(app->NewDocument(), nullptr);
    CMainFrame& frame = Frame();
    // A guide text as long as the longest the program shows, and longer.
    const std::string guide(400, 'x');
    for (const char* what : {"at the start", "with a long guide text"}) {
        SCOPED_TRACE(what);
        frame.resize(960, 600);
        QApplication::processEvents();
        EXPECT_EQ(frame.width(), 960);
        EXPECT_LT(frame.minimumSizeHint().width(), 1000);
        EXPECT_LE(frame.minimumSizeHint().height(), kRoom.height());
        frame.StatusBar()->SetPaneText(0, guide);
        QApplication::processEvents();
    }
    EXPECT_EQ(frame.StatusBar()->Pane(0)->text().size(), 400) << "the text is kept, cut on show";

    // Every dialog, as its command opens it.
    struct Case {
        const char* dialog; // the request's name
        UINT command;       // the command that opens it
    };
    const Case cases[] = {
        {"SyokiSetRekiDlg", ID_SET_INITIAL},
        {"CalendarSet", ID_SET_CALENDAR},
        {"NafudaDlg", ID_SET_PRINT_HEADER},
        {"DocDrawEditConditions", ID_SET_DRAW_CONDITIONS},
        {"LayerSetDlg", ID_SET_LAYERS},
        {"PrintSheet", ID_FILE_PRINT},
        {"InitialState", ID_OPTION_INITIAL_STATE},
        {"SystemSettings", ID_OPTION_SYSTEM},
        {"DrawEditConditions", ID_OPTION_DRAW_CONDITIONS},
        {"ColorSettings", ID_OPTION_COLORS},
        {"FontSettings", ID_OPTION_FONTS},
        {"KouteiAttributes", ID_OPTION_KOUTEI_ATTR},
        {"KoumokuAttributes", ID_OPTION_KOUMOKU_ATTR},
        {"YogoAttributes", ID_OPTION_YOGO_ATTR},
        {"EventAttributes", ID_OPTION_EVENT_ATTR},
        {"ShincyokuAttributes", ID_OPTION_SHINCYOKU_ATTR},
        {"ZukeiAttributes", ID_OPTION_ZUKEI_ATTR},
        {"AutoSave", ID_AUTO_SAVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        RealDialog(c.dialog);
        bool seen = false;
        test::WhenShown<QDialog>([&](QDialog& dialog) {
            seen = true;
            const QSize size = dialog.frameGeometry().size();
            EXPECT_LE(size.width(), kRoom.width()) << dialog.windowTitle().toStdString();
            EXPECT_LE(size.height(), kRoom.height()) << dialog.windowTitle().toStdString();
            for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
                if (!button->isVisibleTo(&dialog)) {
                    continue;
                }
                const QRect at(button->mapTo(&dialog, QPoint(0, 0)), button->size());
                EXPECT_TRUE(dialog.rect().contains(at)) << button->text().toStdString();
            }
            dialog.reject();
        });
        Choose(c.command);
        EXPECT_TRUE(seen);
    }
}

} // namespace
} // namespace tembra
