// The main frame: its bars and status bar from an empty profile, the positions it stores when it
// closes and restores at the next start, and the bars that follow the active chart's object mode.
#include "ShellFixture.h"

#include "platform/Sjis.h"
#include "shell/FrameToolBar.h"
#include "shell/LayerBar.h"
#include "shell/MainStatusBar.h"
#include "shell/ModeBar.h"
#include "shell/ProcessColorBar.h"
#include "shell/SizingToolBar.h"
#include "shell/YogoBar.h"
#include "shell/ZukeiToolBar.h"
#include "shell/core/FramePositions.h"
#include "support/qt/MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tembra {
namespace {

class MainFrameTest : public test::ShellFixture {};

TEST_F(MainFrameTest, AnEmptyProfileGivesTheDefaultBars) {
    ASSERT_FALSE(Start());
    CMainFrame& frame = Frame();
    std::set<QString> ids;
    for (QWidget* bar : frame.findChildren<QWidget*>()) {
        if (qobject_cast<QToolBar*>(bar) != nullptr || qobject_cast<QDockWidget*>(bar) != nullptr) {
            ids.insert(bar->objectName());
        }
    }
    EXPECT_EQ(ids,
              (std::set<QString>{"59392", "59632", "59633", "59634", "59636", "59640", "160"}));
    EXPECT_TRUE(frame.LayerBar()->isVisible());
    EXPECT_TRUE(frame.YogoBar()->isVisible());
    EXPECT_TRUE(frame.KouteiBar()->isVisible());
    EXPECT_TRUE(frame.ZukeiBar()->isHidden());
    EXPECT_TRUE(frame.ChartBar()->isHidden());
    EXPECT_TRUE(frame.FunctionBar()->isHidden()) << "the function bar starts hidden";

    // The palette floats at (10, 10), 185 pixels wide, with its buttons in rows.
    CFrameToolBar* palette = frame.Palette();
    EXPECT_TRUE(palette->isFloating());
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->pos(), QPoint(10, 10));
    EXPECT_EQ(palette->width(), 185);
    EXPECT_LT(palette->height(), 185);

    // The layer combo in its place (on a window wide enough for the whole bar), entry 0
    // "ﾚｲﾔｰ 0" in its bytes.
    frame.resize(2400, 800);
    QComboBox* layers = frame.LayerBar()->LayerCombo();
    ASSERT_NE(layers, nullptr);
    test::WaitUntil([layers] { return layers->isVisible(); });
    test::FlushPosted();
    EXPECT_EQ(layers->objectName(), "1665");
    EXPECT_TRUE(layers->isVisible());
    EXPECT_EQ(layers->width(), 76);
    ASSERT_EQ(layers->count(), 16);
    EXPECT_EQ(Sjis::FromUtf8(layers->itemText(0).toStdString()), "\xDA\xB2\xD4\xB0\x20\x30");
    EXPECT_EQ(layers->itemText(15), QString::fromUtf8("ﾚｲﾔｰ F"));
    EXPECT_EQ(frame.KouteiBar()->ColorCombo()->width(), 80);
    EXPECT_EQ(frame.YogoBar()->YogoCombo()->width(), 282);
    EXPECT_EQ(frame.YogoBar()->ColorCombo()->width(), 80);
}

TEST_F(MainFrameTest, TheStatusBarHasNinePanes) {
    ASSERT_FALSE(Start());
    CMainStatusBar* bar = Frame().StatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), "59393");
    const QFontMetrics metrics(bar->Pane(5)->font());
    EXPECT_GE(bar->Pane(5)->width(), metrics.horizontalAdvance("99/99 99:99"));
    EXPECT_EQ(bar->Pane(5)->width(), bar->Pane(7)->width());
    EXPECT_GE(bar->Pane(6)->width(), metrics.horizontalAdvance("9999"));
    EXPECT_EQ(bar->Pane(6)->width(), bar->Pane(8)->width());
    EXPECT_LT(bar->Pane(6)->width(), bar->Pane(5)->width());
    EXPECT_GT(bar->Pane(0)->width(), bar->Pane(5)->width()) << "pane 0 stretches";

    // The helpers reach it; the indicators show while their key is down.
    EXPECT_EQ(SetStatusText("%s", "message"), 1);
    EXPECT_EQ(bar->Pane(0)->text(), "message");
    app->UpdateCommandStates();
    EXPECT_EQ(bar->Pane(1)->text(), "") << "CAP stays off";
    EXPECT_EQ(bar->Pane(2)->text(), "");
}

// Every menu of the menu bar and the entries the program's menus name with a letter open from the
// keyboard: Alt and the menu's letter, then the entry's letter.
TEST_F(MainFrameTest, EveryMenuOpensByItsLetter) {
    ASSERT_FALSE(Start());
    ASSERT_NE(app->NewDocument(), nullptr) << "the chart's commands are enabled";
    struct Case {
        const char* keys;
        const char* menu; // the menu that opens, or nullptr for a command
        UINT command;     // the command that runs
    };
    const Case cases[] = {
        {"F", "ﾌｧｲﾙ(&F)", 0},
        {"E", "編集(&E)", 0},
        {"V", "表示(&V)", 0},
        {"M", "ﾓｰﾄﾞ(&M)", 0},
        {"A", "属性(&A)", 0},
        {"S", "設定(&S)", 0},
        {"O", "ｵﾌﾟｼｮﾝ(&O)", 0},
        {"W", "ｳｨﾝﾄﾞｳ(&W)", 0},
        {"H", "ﾍﾙﾌﾟ(&H)", 0},
        {"EL", "レイヤー(&L)", 0},
        {"AK", "工程線(&K)", 0},
        {"AE", "行事(&E)", 0},
        {"AM", "項目(&M)", 0},
        {"AG", "線画(&G)", 0},
        {"AL", "レイヤー(&L)", 0},
        {"OS", "環境設定(&S)", 0},
        {"OA", "属性(&A)", 0},
        {"SS", nullptr, ID_SET_INITIAL},
        {"SC", nullptr, ID_SET_CALENDAR},
        {"MK", nullptr, ID_MODE_KOUTEI},
        {"ME", nullptr, ID_MODE_EDIT},
        {"VZ", nullptr, ID_ZOOM_IN},
        {"OSR", nullptr, ID_OPTION_COLORS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        app->UpdateCommandStates();
        std::unique_ptr<QSignalSpy> ran;
        if (c.command != 0) {
            ran = std::make_unique<QSignalSpy>(Frame().Action(c.command), &QAction::triggered);
        }
        QMenu* open = test::OpenMenuByKeys(Frame(), QString::fromLatin1(c.keys));
        if (c.menu != nullptr) {
            ASSERT_NE(open, nullptr) << "a menu opened";
            EXPECT_EQ(open->title(), QString::fromUtf8(c.menu));
        } else {
            EXPECT_EQ(ran->count(), 1) << "the command ran";
        }
        test::CloseMenus();
    }
}

TEST_F(MainFrameTest, ClosingStoresThePositionsAndTheNextStartRestoresThem) {
    ASSERT_FALSE(Start());
    Frame().setGeometry(20, 40, 770, 540);
    app->Router().Execute(32952); // the function bar on
    app->Router().Execute(32785); // the palette off
    ASSERT_TRUE(Frame().close());

    const std::optional<WindowPlacement> placement =
        FramePositions::ParseWindowPos(GetProfileString("Settings", "WindowPos"));
    ASSERT_TRUE(placement) << "ten numbers";
    EXPECT_EQ(placement->normalPosition, CRect(20, 40, 790, 580));
    EXPECT_EQ(FramePositions::ParsePaletteShown(GetProfileString("Settings", "ToolPalettePos")), 0);
    EXPECT_EQ(GetProfileInt("Settings", "FunctionBar", 0), 1u);
    // The floating overview, never shown, keeps the default place it was given.
    const FloatWndPosition floatWnd =
        FramePositions::ParseFloatWndPos(GetProfileString("Settings", "FloatWndPos"));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(floatWnd.rect,
              FramePositions::PlaceFloatWnd(CRect(), screen.width(), screen.height()));
    EXPECT_EQ(floatWnd.shown, 0);
    EXPECT_FALSE(GetProfileString(CMainFrame::kBarStateSection, "State").empty());
    EXPECT_EQ(GetProfileInt(CMainFrame::kBarSummarySection, "Bars", 0), 7u);

    ASSERT_FALSE(Start());
    EXPECT_EQ(Frame().geometry(), QRect(20, 40, 770, 540));
    EXPECT_TRUE(Frame().FunctionBar()->isVisible());
    EXPECT_TRUE(Frame().Palette()->isHidden());
}

TEST_F(MainFrameTest, ABadOrLostPlacementGivesAPlaceOnTheScreen) {
    ASSERT_FALSE(Start());
    const QRect defaultPlace = Frame().geometry();

    WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,30,40,630,440"); // fine
    ASSERT_FALSE(Start());
    EXPECT_EQ(Frame().geometry(), QRect(30, 40, 600, 400));

    WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,30,40,630"); // nine numbers
    ASSERT_FALSE(Start());
    EXPECT_EQ(Frame().geometry(), defaultPlace);

    // A rectangle on no screen that is there now moves onto the primary one.
    WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,9000,9000,9600,9400");
    ASSERT_FALSE(Start());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(Frame().frameGeometry().topLeft()));
    EXPECT_LE(Frame().frameGeometry().left() - screen.left(), 8);
    EXPECT_EQ(Frame().geometry().size(), QSize(600, 400));
}

// A place stored where the screens no longer hold the window (a monitor unplugged, the scale
// raised, so that the screen has fewer logical pixels): the window comes back with its frame, the
// title bar included, on the screen. A window that fits where it was stays there.
TEST_F(MainFrameTest, AStoredPlaceComesBackWithTheWholeWindowOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto stored = [](const QRect& inside) {
        return "0,1,-1,-1,-1,-1," + std::to_string(inside.left()) + "," +
               std::to_string(inside.top()) + "," + std::to_string(inside.right() + 1) + "," +
               std::to_string(inside.bottom() + 1);
    };
    struct Case {
        const char* what;
        QRect inside;
        bool kept;
    };
    const Case cases[] = {
        {"as large as the screen, kept at a smaller scale", screen, false},
        {"larger than the screen", QRect(screen.topLeft(), screen.size() * 3 / 2), false},
        {"on a monitor to the right, unplugged",
         QRect(screen.right() + 1 + 200, screen.top() + 50, screen.width(), screen.height()),
         false},
        {"at the screen's corner, its title bar above it", QRect(screen.topLeft(), QSize(600, 400)),
         false},
        {"inside the screen", QRect(screen.topLeft() + QPoint(30, 40), QSize(600, 400)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteProfileString("Settings", "WindowPos", stored(c.inside).c_str());
        ASSERT_FALSE(Start());
        const QRect frame = Frame().frameGeometry();
        EXPECT_TRUE(screen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << " on " << screen.width() << "x" << screen.height();
        if (c.kept) {
            EXPECT_EQ(Frame().geometry(), c.inside);
        }
    }
}

// Notes each showing of a window of the application, in order.
class ShowOrder : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Show && widget != nullptr && widget->isWindow()) {
            shown.push_back(widget);
        }
        return false;
    }
    // Where the widget was shown first and last; -1 for never.
    std::ptrdiff_t First(const QWidget* widget) const {
        const auto at = std::find(shown.begin(), shown.end(), widget);
        return at == shown.end() ? -1 : at - shown.begin();
    }
    std::ptrdiff_t Last(const QWidget* widget) const {
        const auto at = std::find(shown.rbegin(), shown.rend(), widget);
        return at == shown.rend() ? -1 : shown.rend() - at - 1;
    }
    std::vector<const QWidget*> shown;
};

// The floating palette, ticked, is shown at the start (for the last time) only once the main
// window is: on Wayland a tool window shown before its owner may lie beneath it, out of sight. At
// the first start and at one from the state the last run kept, which floats it.
TEST_F(MainFrameTest, TheFloatingPaletteIsShownOnlyAfterTheMainWindow) {
    for (const char* start : {"the first start", "a start from the kept state"}) {
        SCOPED_TRACE(start);
        ShowOrder order;
        QApplication::instance()->installEventFilter(&order);
        ASSERT_FALSE(Start());
        QApplication::instance()->removeEventFilter(&order);
        CMainFrame& frame = Frame();
        ASSERT_TRUE(frame.Palette()->isFloating());
        EXPECT_TRUE(frame.Palette()->isVisible());
        ASSERT_GE(order.First(&frame), 0);
        EXPECT_GT(order.Last(frame.Palette()), order.First(&frame));
        ASSERT_TRUE(frame.close());
    }
    ASSERT_NE(GetProfileInt(CMainFrame::kBarSummarySection, "Bars", 0), 0u) << "a state was kept";
}

TEST_F(MainFrameTest, CtrlAtTheStartSkipsTheBarState) {
    ASSERT_FALSE(Start());
    Frame().Palette()->setFloating(false);
    Frame().addDockWidget(Qt::RightDockWidgetArea, Frame().Palette());
    ASSERT_TRUE(Frame().close());

    ASSERT_FALSE(Start());
    EXPECT_FALSE(Frame().Palette()->isFloating()) << "the saved state docks it";
    Frame().close();

    ctrlDown = true;
    ASSERT_FALSE(Start());
    EXPECT_FALSE(Frame().Palette()->isFloating())
        << "with a saved state the palette keeps its docked default";
    EXPECT_EQ(Frame().dockWidgetArea(Frame().Palette()), Qt::LeftDockWidgetArea);
}

TEST_F(MainFrameTest, TheBarsFollowTheObjectMode) {
    ASSERT_FALSE(Start());
    EXPECT_EQ(Frame().OnModeChanged(), -1) << "no chart window";
    CTembraDoc* document = app->NewDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(app->ActiveDocument(), document);
    struct Case {
        LONG mode;
        int kind;
        bool zukei;
        bool chart;
        bool relaid;
    };
    const std::vector<Case> cases = {
        {6, 0, false, false, true},  {6, 0, false, false, false}, {0, 2, false, false, true},
        {2, 1, false, false, true},  {4, 1, true, false, false},  {8, 1, false, true, false},
        {1, 1, false, false, false},
    };
    for (const Case& c : cases) {
        const int layouts = Frame().YogoBarLayouts();
        document->GetState().GetOperation().SetMode(c.mode); // tells the frame
        EXPECT_EQ(Frame().YogoBarKind(), c.kind) << c.mode;
        EXPECT_EQ(Frame().YogoBarLayouts() - layouts, c.relaid ? 1 : 0) << c.mode;
        EXPECT_EQ(!Frame().ZukeiBar()->isHidden(), c.zukei) << c.mode;
        EXPECT_EQ(Frame().IsZukeiBarShown() != FALSE, c.zukei) << c.mode;
        EXPECT_EQ(!Frame().ChartBar()->isHidden(), c.chart) << c.mode;
    }
    // The event bar carries the event set's buttons.
    document->GetState().GetOperation().SetMode(6);
    EXPECT_TRUE(Frame().YogoBar()->actions().contains(Frame().Action(40063)));
    EXPECT_FALSE(Frame().YogoBar()->actions().contains(Frame().Action(32985)));
}

TEST_F(MainFrameTest, TheAutoSaveTickRunsWhenDue) {
    ASSERT_FALSE(Start());
    EXPECT_EQ(Frame().AutoSaveTimer()->interval(), 5000);
    int saves = 0;
    app->Hooks().autoSave = [&] { ++saves; };
    app->Config().SetAutoSaveTime(10);
    const CTime start(2000, 5, 1, 10, 0, 0);
    app->SetLastAutoSave(start);
    clock.Set(start + CTimeSpan(600));
    app->OnAutoSaveTimer();
    EXPECT_EQ(saves, 0);
    clock.Set(start + CTimeSpan(601));
    app->OnAutoSaveTimer();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(app->GetLastAutoSave(), start + CTimeSpan(601));

    clock.Set(start + CTimeSpan(2000));
    Frame().LayerBar()->grabMouse();
    app->OnAutoSaveTimer();
    Frame().LayerBar()->releaseMouse();
    EXPECT_EQ(saves, 1) << "not while a window holds the mouse";

    for (LONG off : {0, -1}) {
        app->Config().SetAutoSaveTime(off);
        app->OnAutoSaveTimer();
        EXPECT_EQ(saves, 1) << off;
    }
}

TEST_F(MainFrameTest, TermTextFromTheListsGoesToTheBarAndTheChart) {
    ASSERT_FALSE(Start());
    CTembraDoc* document = app->NewDocument();
    document->GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    QComboBox* combo = Frame().YogoBar()->YogoCombo();
    Frame().OnYogoInput(0, Sjis::FromUtf8("基礎"));
    EXPECT_EQ(combo->currentText(), QString::fromUtf8("基礎"));
    EXPECT_EQ(document->GetState().GetOperation().GetMode(), COperationState::kModeYogo);
    Frame().OnYogoInput(1, Sjis::FromUtf8("工事"));
    EXPECT_EQ(combo->currentText(), QString::fromUtf8("基礎工事"));
    Frame().OnYogoInput(5, "x");
    EXPECT_EQ(combo->currentText(), "");
}

} // namespace
} // namespace tembra
