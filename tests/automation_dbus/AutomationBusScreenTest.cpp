// The user's own program serving clients on the bus, on a desktop with a window manager: the
// user draws processes with real clicks of the mouse while fifty clients make, set up and close
// charts of their own. A client's chart opens behind the user's and never takes the activation,
// not even for a moment: every press of the user lands in the user's chart, every process is
// drawn there, and the user's chart is still the active one once the clients have gone.
#include "BusClient.h"
#include "WindowManagedScreen.h"

#include "../shell/ChartGestureFixture.h"

#include "automation/dbus/AutomationBus.h"
#include "platform/Profile.h"
#include "shell/ChartViewWindow.h"
#include "shell/MainFrame.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"

#include <QApplication>
#include <QDBusPendingCallWatcher>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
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

// Clients that each make a chart, set it up and close it, all at once: a storm of charts made
// and closed while the user works.
class ChartStorm {
public:
    explicit ChartStorm(int clients) {
        for (int i = 0; i < clients; ++i) {
            m_clients.push_back(std::make_unique<Client>(QStringLiteral("storm%1").arg(i)));
        }
    }
    void Start() {
        for (std::size_t i = 0; i < m_clients.size(); ++i) {
            Make(i);
        }
    }
    // Every client's chart is closed.
    void WaitForEnd() {
        WaitUntil([this] { return m_busy == 0; }, 120000);
    }
    int Busy() const { return m_busy; }
    int Closed() const { return m_closed; }
    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    void Make(std::size_t i) {
        ++m_busy;
        Client& client = *m_clients[i];
        Then(client.Bus().asyncCall(QDBusMessage::createMethodCall(kService, kRoot, kApp,
                                                                   QStringLiteral("NewDocument")),
                                    120000),
             [this, &client](const QDBusMessage& made) {
                 const QString chart = made.arguments().value(0).value<QDBusObjectPath>().path();
                 Then(client.Bus().asyncCall(Call(chart, "AppInit", {}), 120000),
                      [this, &client, chart](const QDBusMessage&) {
                          Then(client.Bus().asyncCall(Call(chart, "DocClose", {V("0")}), 120000),
                               [this](const QDBusMessage&) {
                                   --m_busy;
                                   ++m_closed;
                               });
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
    int m_busy = 0;
    int m_closed = 0;
    std::vector<std::string> m_errors;
};

// Where the user's presses land first, and how many of the user's releases came: only what the
// window system brought counts, never an event the program sends itself.
class Presses : public QObject {
public:
    Presses() { qApp->installEventFilter(this); }
    ~Presses() override { qApp->removeEventFilter(this); }
    Presses(const Presses&) = delete;
    Presses& operator=(const Presses&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!event->spontaneous() || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        // A press goes to its widget first, and on to the parents that leave it; the window
        // (a QWindow, no widget) has it before any.
        if (event->type() == QEvent::MouseButtonPress && !m_pressed) {
            landed.push_back(widget);
            m_pressed = true;
        } else if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
            ++released;
            m_pressed = false;
        }
        return false;
    }

    std::vector<QPointer<QWidget>> landed;
    int released = 0;

private:
    bool m_pressed = false;
};

class AutomationBusScreenTest : public ChartGestureFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(QApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_NO_FATAL_FAILURE(AwaitNoProgram());
    }
    // The user's program on a chart of calendar days from 1 April 2027, serving the bus, its
    // window the active one on the desktop.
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
    // Where a press of the user landed, for the report of one that went astray.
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
    // A process drawn by the user's two clicks on the row, from the start day to the end day:
    // the chart scrolled there first, as the user scrolls before drawing. Empty when it was
    // drawn; else where the presses went.
    std::string DrawByClicks(Presses& presses, int row, const CTime& start, const CTime& end) {
        ScrollTo(start, row);
        const int before = Objects();
        const std::size_t firstPress = presses.landed.size();
        for (const QPoint& at : {At(start, row, false), At(end, row, false)}) {
            const int released = presses.released;
            if (!WindowManagedScreen::Click(Port()->mapToGlobal(at))) {
                return "xdotool did not click";
            }
            WaitUntil([&] { return presses.released > released; }, 60000);
            if (presses.released == released) {
                return "the click never reached the program";
            }
        }
        if (Objects() == before + 1) {
            return {};
        }
        std::string where = "presses in";
        for (std::size_t i = firstPress; i < presses.landed.size(); ++i) {
            where += " [" + Where(presses.landed[i]) + "]";
        }
        // The stroke the user gave up: the next one starts afresh.
        View().EndGesture();
        return where;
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

// Fifty clients make, set up and close charts while the user draws processes by clicks, over
// several runs; now and then the user is in another window for a moment and comes back with the
// next click. Each process is drawn where the user clicked, in the user's chart, and no client's
// chart window is ever activated or given the focus meanwhile.
TEST_F(AutomationBusScreenTest, EveryProcessTheUserClicksIsDrawnWhileClientsMakeAndCloseCharts) {
    StartServing();
    // Another program's window beside the program's.
    QWidget elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("elsewhere"));
    elsewhere.setGeometry(1460, 60, 120, 120);
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere, 60000));
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame(), 60000));

    // Every chart window other than the user's that was activated or took the focus.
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

    Presses presses;
    ChartStorm storm(50);
    constexpr int kRuns = 3;
    int row = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        storm.Start();
        // The storm is under way: clients' charts stand open behind the user's.
        WaitUntil([this] { return app->Documents().size() > 1; }, 60000);
        ASSERT_GT(app->Documents().size(), 1u);
        std::vector<std::string> lost;
        int strokes = 0;
        while (strokes < 2 || storm.Busy() > 0) {
            ++row;
            if (strokes == 1) {
                // A look at the other window; the next click comes back into the chart.
                const int released = presses.released;
                ASSERT_TRUE(WindowManagedScreen::Click(elsewhere.mapToGlobal(QPoint(60, 60))));
                WaitUntil([&] { return presses.released > released && elsewhere.isActiveWindow(); },
                          60000);
                ASSERT_TRUE(elsewhere.isActiveWindow());
            }
            const CTime start = Day(4, 5 + (row % 20));
            const std::string missing =
                DrawByClicks(presses, row, start, start + CTimeSpan(7, 0, 0, 0));
            ++strokes;
            ScreenShot("storm-" + std::to_string(run) + "-" + std::to_string(strokes));
            if (!missing.empty()) {
                lost.push_back("row " + std::to_string(row) + ": " + missing);
            }
        }
        storm.WaitForEnd();
        EXPECT_EQ(storm.Busy(), 0);
        EXPECT_TRUE(storm.Errors().empty()) << ::testing::PrintToString(storm.Errors());
        EXPECT_TRUE(lost.empty()) << lost.size() << " of " << strokes
                                  << " processes were not drawn: "
                                  << ::testing::PrintToString(lost);
        EXPECT_EQ(Objects(), row);
        EXPECT_TRUE(taken.empty())
            << taken.size() << " times a client's chart window took the activation or the focus, "
            << "first: "
            << ::testing::PrintToString(std::vector<std::string>(
                   taken.begin(), taken.begin() + std::min<std::size_t>(taken.size(), 4)));
        taken.clear();
        EXPECT_EQ(app->Documents(), std::vector<CTembraDoc*>{doc});
        EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), user) << "the user's chart stays active";
    }
    EXPECT_EQ(storm.Closed(), kRuns * 50);
    EndApp();
}

} // namespace
} // namespace tembra::test
