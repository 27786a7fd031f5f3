// The user's own program serving clients on the bus, on a desktop with a window manager: the
// user, in a maximised chart, draws processes with real clicks of the mouse and types item names
// with real keys, and now and then works in another program's window, while fifty clients make,
// set up and close a hundred and fifty charts of their own. A client's chart opens behind the
// user's and never takes the activation, not even for a moment: every press and key of the user
// lands in the user's chart, which stays maximised and active, and no client's chart holds any of
// it.
#include "BusClient.h"
#include "WindowManagedScreen.h"

#include "../shell/ChartGestureFixture.h"

#include "automation/dbus/AutomationBus.h"
#include "document/KoumokuCells.h"
#include "model/KoumokuData.h"
#include "platform/Profile.h"
#include "platform/Sjis.h"
#include "shell/ChartViewWindow.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/YogoBar.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"

#include <QApplication>
#include <QComboBox>
#include <QDBusPendingCallWatcher>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tembra::test {
namespace {

const testing::Environment* const g_screen =
    testing::AddGlobalTestEnvironment(new WindowManagedScreen("automation_screen_tests"));

// Clients that each make charts one after another, all clients at once: each chart is set up,
// asked how many processes it holds (none: nothing of the user's reached it) and closed unsaved.
// A storm of charts made and closed while the user works.
class ChartStorm {
public:
    ChartStorm(int clients, int chartsEach) {
        for (int i = 0; i < clients; ++i) {
            m_clients.push_back(std::make_unique<Client>(QStringLiteral("storm%1").arg(i)));
            m_left.push_back(chartsEach);
        }
    }
    void Start() {
        m_busy = static_cast<int>(m_clients.size());
        for (std::size_t i = 0; i < m_clients.size(); ++i) {
            Make(i);
        }
    }
    // Every client's last chart is closed.
    void WaitForEnd() {
        WaitUntil([this] { return m_busy == 0; }, 180000);
    }
    // The clients that have charts still to make or close.
    int Busy() const { return m_busy; }
    int Closed() const { return m_closed; }
    const std::vector<std::string>& Errors() const { return m_errors; }
    // The clients' charts that held processes when their clients asked.
    const std::vector<std::string>& Touched() const { return m_touched; }

private:
    void Make(std::size_t i) {
        Client& client = *m_clients[i];
        Then(client.Bus().asyncCall(QDBusMessage::createMethodCall(kService, kRoot, kApp,
                                                                   QStringLiteral("NewDocument")),
                                    120000),
             [this, i, &client](const QDBusMessage& made) {
                 const QString chart = made.arguments().value(0).value<QDBusObjectPath>().path();
                 Then(client.Bus().asyncCall(Call(chart, "AppInit", {}), 120000),
                      [this, i, &client, chart](const QDBusMessage&) { Count(i, client, chart); });
             });
    }
    void Count(std::size_t i, Client& client, const QString& chart) {
        Then(client.Bus().asyncCall(Call(chart, "GetKouteiCount", {}), 120000),
             [this, i, &client, chart](const QDBusMessage& count) {
                 if (const int processes = count.arguments().value(0).toInt(); processes != 0) {
                     m_touched.push_back(chart.toStdString() + " held " +
                                         std::to_string(processes) + " processes");
                 }
                 Then(client.Bus().asyncCall(Call(chart, "DocClose", {V("0")}), 120000),
                      [this, i](const QDBusMessage&) {
                          ++m_closed;
                          if (--m_left[i] > 0) {
                              Make(i);
                          } else {
                              --m_busy;
                          }
                      });
             });
    }
    static QDBusMessage Call(const QString& chart, const char* member, const QVariantList& args) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, chart, kDoc, QString::fromLatin1(member));
        call.setArguments(args);
        return call;
    }
    // The next step once the answer came; an error ends the client's round.
    void Then(const QDBusPendingCall& call, std::function<void(const QDBusMessage&)> next) {
        auto* watcher = new QDBusPendingCallWatcher(call);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [this, watcher, next = std::move(next)] {
                             watcher->deleteLater();
                             const QDBusMessage reply = watcher->reply();
                             if (reply.type() != QDBusMessage::ReplyMessage) {
                                 m_errors.push_back(reply.errorMessage().toStdString());
                                 --m_busy;
                                 return;
                             }
                             next(reply);
                         });
    }

    std::vector<std::unique_ptr<Client>> m_clients;
    std::vector<int> m_left;
    int m_busy = 0;
    int m_closed = 0;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_touched;
};

// Where the user's presses and keys land first, and how many of the user's releases came: only
// what the window system brought counts, never an event the program sends itself.
class UserInput : public QObject {
public:
    UserInput() { qApp->installEventFilter(this); }
    ~UserInput() override { qApp->removeEventFilter(this); }
    UserInput(const UserInput&) = delete;
    UserInput& operator=(const UserInput&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!event->spontaneous() || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        // A press goes to its widget first, and on to the parents that leave it; the window
        // (a QWindow, no widget) has it before any. A key goes to the focus widget first.
        if (event->type() == QEvent::MouseButtonPress && !m_pressed) {
            landed.push_back(widget);
            m_pressed = true;
        } else if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
            ++released;
            m_pressed = false;
        } else if (event->type() == QEvent::KeyPress && event != m_lastKey) {
            keys.push_back(widget);
            m_lastKey = event;
        }
        return false;
    }

    std::vector<QPointer<QWidget>> landed;
    int released = 0;
    std::vector<QPointer<QWidget>> keys;

private:
    bool m_pressed = false;
    const QEvent* m_lastKey = nullptr;
};

class AutomationBusScreenTest : public ChartGestureFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(QApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_NO_FATAL_FAILURE(AwaitNoProgram());
    }
    // The user's program on a chart of calendar days from 1 April 2027, serving the bus, its
    // window the active one on the desktop; the user's chart maximised in it.
    void StartServing() {
        clock.Set(CTime(2027, 4, 1, 9, 0, 0));
        WriteProfileInt("BaseConfig", "Kikan", 183);
        MakeApp([](CTembraApp::Options& options) {
            options.serveSessionBus = true;
            options.busWitness = TEMBRA_BUS_WITNESS;
        });
        ASSERT_FALSE(app->InitInstance({"-dde"}));
        ASSERT_NE(app->AutomationBus(), nullptr);
        Frame().setGeometry(40, 40, 1400, 900);
        Frame().show();
        Frame().raise();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame(), 60000)) << "the window manager";
        doc = app->NewDocument();
        ASSERT_NE(doc, nullptr);
        auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
        ASSERT_NE(window, nullptr);
        pane = window->Frame()->ActivePane();
        ASSERT_NE(pane, nullptr);
        user = Frame().MdiArea()->activeSubWindow();
        ASSERT_NE(user, nullptr);
        user->showMaximized();
        Command(kProcessMode);
        Command(kDrawOperation);
    }
    int Objects() const { return doc->GetState().GetObjCount() + doc->GetState().GetSelCount(); }
    // Where a press or key of the user landed, for the report of one that went astray.
    std::string Where(const QWidget* widget) {
        if (widget == nullptr) {
            return "a window gone since";
        }
        for (const QMdiSubWindow* sub : Frame().MdiArea()->subWindowList()) {
            if (sub == widget || sub->isAncestorOf(widget)) {
                return sub->windowTitle().toStdString();
            }
        }
        return widget->metaObject()->className();
    }
    std::string WhereAll(const std::vector<QPointer<QWidget>>& widgets, std::size_t from) {
        std::string where;
        for (std::size_t i = from; i < widgets.size(); ++i) {
            where += " [" + Where(widgets[i]) + "]";
        }
        return where;
    }
    // A click of the user at a point of the chart window; false when it never reached the
    // program.
    bool ClickAt(UserInput& input, const QPoint& at) {
        const int released = input.released;
        if (!WindowManagedScreen::Click(Port()->mapToGlobal(at))) {
            return false;
        }
        WaitUntil([&] { return input.released > released; }, 60000);
        return input.released > released;
    }
    // A process drawn by the user's two clicks on the row, from the start day to the end day:
    // the chart scrolled there first, as the user scrolls before drawing. Empty when it was
    // drawn; else where the presses went.
    std::string DrawByClicks(UserInput& input, int row, const CTime& start, const CTime& end) {
        Command(kProcessMode);
        Command(kDrawOperation);
        ScrollTo(start, row);
        const int before = Objects();
        const std::size_t firstPress = input.landed.size();
        for (const QPoint& at : {At(start, row, false), At(end, row, false)}) {
            if (!ClickAt(input, at)) {
                return "the click never reached the program";
            }
        }
        if (Objects() == before + 1) {
            return {};
        }
        // The stroke the user gave up: the next one starts afresh.
        View().EndGesture();
        return "presses in" + WhereAll(input.landed, firstPress);
    }
    QComboBox* Combo() { return Frame().YogoBar()->YogoCombo(); }
    bool ComboFocused() {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && (focus == Combo() || focus == Combo()->lineEdit());
    }
    std::string CellText(int row) {
        const CKoumokuData* cell = doc->GetKoumokuCells().GetKoumokuCell(row, 0);
        return cell != nullptr ? Sjis::ToUtf8(cell->GetText()) : std::string();
    }
    // An item name typed by the user: a click on the row's item cell starts its name in the item
    // bar, the keys type the text and Return stores it. Empty when the cell holds it; else where
    // the press and the keys went.
    std::string TypeIntoCell(UserInput& input, int row, const std::string& text) {
        Command(kDrawOperation);
        const CPageLayout& layout = View().GetPageLayout();
        const CRect items = layout.GetKoumokuRect();
        View().KeepPointAt(CPoint(items.left + 10, layout.RowToY(row, 0)), CPoint(40, 300));
        QApplication::processEvents();
        const std::size_t firstPress = input.landed.size();
        const std::size_t firstKey = input.keys.size();
        if (!ClickAt(input,
                     Device(CPoint((items.left + items.right) / 2, layout.RowToY(row, 0))))) {
            return "the click never reached the program";
        }
        WaitUntil([this] { return ComboFocused(); }, 60000);
        if (!ComboFocused()) {
            return "the item bar never took the keys: presses in" +
                   WhereAll(input.landed, firstPress);
        }
        if (!WindowManagedScreen::Type(QString::fromStdString(text)) ||
            !WindowManagedScreen::Key(QStringLiteral("Return"))) {
            return "xdotool did not type";
        }
        WaitUntil([&] { return CellText(row) == text; }, 60000);
        if (CellText(row) == text) {
            return {};
        }
        return "the cell holds \"" + CellText(row) + "\"; keys in" + WhereAll(input.keys, firstKey);
    }

    // A picture of the whole screen, the window manager's frames and all, when
    // TEMBRA_SCREENSHOTS names a folder.
    void ScreenShot(const std::string& name) {
        if (const char* folder = std::getenv("TEMBRA_SCREENSHOTS")) {
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
        }
    }

    QMdiSubWindow* user = nullptr;
};

// Fifty clients make, set up and close three charts each while the user, in a maximised chart,
// draws processes by clicks and types item names; after every second name the user is in another
// program's window for a moment and comes back by a click on the program's status bar. Each process
// is drawn where the user clicked and each name stored in the cell the user chose, in the user's
// chart; no client's chart window is ever activated or given the focus, the user's stays maximised,
// and no client's chart holds a process.
TEST_F(AutomationBusScreenTest,
       EveryStrokeAndKeyOfTheUserReachesTheUsersChartWhileClientsMakeAndCloseCharts) {
    StartServing();
    // Another program's window beside the program's.
    QProcess elsewhere;
    elsewhere.start(WindowManagedScreen::OtherProgram(), {QStringLiteral("elsewhere")});
    ASSERT_TRUE(elsewhere.waitForStarted(60000));
    const auto endElsewhere = [&elsewhere] {
        elsewhere.terminate();
        if (!elsewhere.waitForFinished(60000)) {
            elsewhere.kill();
            elsewhere.waitForFinished();
        }
    };

    // Every chart window other than the user's that was activated or took the focus, and every
    // time the user's chart was taken out of its maximised state.
    std::vector<std::string> taken;
    QObject watch;
    QObject::connect(Frame().MdiArea(), &QMdiArea::subWindowActivated, &watch,
                     [&](QMdiSubWindow* sub) {
                         if (sub != nullptr && sub != user) {
                             taken.push_back("activated: " + Where(sub));
                         }
                     });
    QObject::connect(qApp, &QApplication::focusChanged, &watch, [&](QWidget*, QWidget* now) {
        if (now != nullptr && now != user && !user->isAncestorOf(now) &&
            Frame().MdiArea()->isAncestorOf(now)) {
            taken.push_back("focus: " + Where(now));
        }
    });
    QObject::connect(user, &QMdiSubWindow::windowStateChanged, &watch,
                     [&](Qt::WindowStates, Qt::WindowStates now) {
                         if (!(now & Qt::WindowMaximized)) {
                             taken.push_back("the user's chart restored from maximised");
                         }
                     });

    UserInput input;
    constexpr int kClients = 50;
    constexpr int kChartsEach = 3;
    ChartStorm storm(kClients, kChartsEach);
    storm.Start();
    // The storm is under way: clients' charts stand open behind the user's.
    WaitUntil([this] { return app->Documents().size() > 1; }, 60000);
    ASSERT_GT(app->Documents().size(), 1u);

    std::vector<std::string> lost;
    int strokes = 0;
    std::vector<std::pair<int, std::string>> cells;
    int row = 0;
    int looks = 0;
    for (int act = 1; act <= 8 || storm.Busy() > 0; ++act) {
        ++row;
        if (act % 4 == 3) {
            // A look at the other program's window while clients' charts open, and back by a
            // click on the program's status bar: the user's chart is the active one again before
            // the user clicks into any chart, and the keys go where they went before the look
            // (the item bar's field the user just typed in).
            ASSERT_TRUE(WindowManagedScreen::ClickWindow(QStringLiteral("elsewhere"), {60, 60}));
            WaitUntil([] { return QApplication::activeWindow() == nullptr; }, 60000);
            ASSERT_EQ(QApplication::activeWindow(), nullptr) << "the other program took the keys";
            // Where the keys go when the program's window comes back.
            const QPointer<QWidget> keys = Frame().focusWidget();
            ASSERT_NE(keys, nullptr);
            // Back while a client's chart made meanwhile is open: the window the area itself
            // would activate.
            const std::vector<CTembraDoc*> before = app->Documents();
            const auto madeMeanwhile = [&] {
                const std::vector<CTembraDoc*> open = app->Documents();
                return std::any_of(open.begin(), open.end(), [&](const CTembraDoc* chart) {
                    return std::find(before.begin(), before.end(), chart) == before.end();
                });
            };
            WaitUntil([&] { return madeMeanwhile() || storm.Busy() == 0; }, 60000);
            ASSERT_TRUE(
                WindowManagedScreen::Click(Frame().StatusBar()->mapToGlobal(QPoint(20, 10))));
            WaitUntil([this] { return Frame().isActiveWindow(); }, 60000);
            ASSERT_TRUE(Frame().isActiveWindow());
            EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), user) << "back at act " << act;
            EXPECT_EQ(app->ActiveDocument(), doc) << "back at act " << act;
            EXPECT_EQ(QApplication::focusWidget(), keys)
                << "back at act " << act << ": the keys go to "
                << Where(QApplication::focusWidget()) << ", before to " << Where(keys);
            ++looks;
        }
        std::string missing;
        if (act % 2 == 1) {
            const CTime start = Day(4, 5 + (row % 20));
            missing = DrawByClicks(input, row, start, start + CTimeSpan(7, 0, 0, 0));
            ++strokes;
        } else {
            const std::string text = "cell" + std::to_string(row);
            missing = TypeIntoCell(input, row, text);
            cells.emplace_back(row, text);
        }
        ScreenShot("storm-" + std::to_string(act));
        if (!missing.empty()) {
            lost.push_back("act " + std::to_string(act) + ", row " + std::to_string(row) + ": " +
                           missing);
        }
        EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), user) << "act " << act;
    }
    storm.WaitForEnd();
    endElsewhere();

    EXPECT_EQ(storm.Busy(), 0);
    EXPECT_TRUE(storm.Errors().empty()) << ::testing::PrintToString(storm.Errors());
    EXPECT_EQ(storm.Closed(), kClients * kChartsEach);
    EXPECT_GT(looks, 0);
    EXPECT_TRUE(lost.empty()) << lost.size() << " of " << strokes << " strokes and " << cells.size()
                              << " typed names went astray: " << ::testing::PrintToString(lost);
    EXPECT_EQ(Objects(), strokes);
    for (const auto& [at, text] : cells) {
        EXPECT_EQ(CellText(at), text) << "row " << at;
    }
    EXPECT_TRUE(storm.Touched().empty()) << ::testing::PrintToString(storm.Touched());
    EXPECT_TRUE(taken.empty())
        << taken.size() << " times a client's chart window took the activation or the focus, or "
        << "the user's chart its maximised state; first: "
        << ::testing::PrintToString(std::vector<std::string>(
               taken.begin(), taken.begin() + std::min<std::size_t>(taken.size(), 4)));
    EXPECT_EQ(app->Documents(), std::vector<CTembraDoc*>{doc});
    EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), user) << "the user's chart stays active";
    EXPECT_TRUE(user->isMaximized());
    EndApp();
}

} // namespace
} // namespace tembra::test
