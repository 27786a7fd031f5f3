// The user's own program serving clients on the bus, its chart windows offscreen: the user works
// in a chart a client made while the client's call waits on a question; the client vanishes,
// another's call waits its turn, and the chart stays the user's, changed. A program started for
// clients ends once it has held no chart for its quiet time.
#include "BusClient.h"
#include "SenderTable.h"

#include "../shell/ShellFixture.h"

#include "automation/dbus/AutomationBus.h"
#include "chart/Chart.h"
#include "document/menus/CommandIds.h"
#include "model/Event.h"
#include "model/RecordCast.h"
#include "model/Shigen.h"
#include "platform/SaveRequests.h"
#include "shell/ChartViewWindow.h"
#include "shell/MainFrame.h"
#include "shell/YogoBar.h"
#include "support/ChartFileVersion.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDBusPendingCallWatcher>
#include <QDialog>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tembra::test {
namespace {

class AutomationBusWindowTest : public ShellFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(AwaitNoProgram()); }
    // The user's program, serving the bus (or started for clients: "/Automation").
    void StartServing(const std::vector<std::string>& args = {"-dde"}) {
        ended.reset();
        MakeApp([this](CTembraApp::Options& options) {
            options.serveSessionBus = true;
            options.busWitness = TEMBRA_BUS_WITNESS;
            options.automationQuietMs = quietMs;
            options.automationWaitLimitMs = waitLimitMs;
            options.quit = [this](int status) { ended = status; };
        });
        ASSERT_FALSE(app->InitInstance(args));
        ASSERT_NE(app->AutomationBus(), nullptr);
        ASSERT_TRUE(ServiceRunning());
    }
    // The user places an event with a click in the chart's window, which the click makes the
    // user's.
    void UserPlacesAnEvent(CTembraDoc& doc) {
        CTembraFrame* window = nullptr;
        for (QMdiSubWindow* sub : Frame().MdiArea()->subWindowList()) {
            if (auto* shown = qobject_cast<CTembraFrame*>(sub->widget());
                shown != nullptr && &shown->Document() == &doc) {
                window = shown;
            }
        }
        ASSERT_NE(window, nullptr);
        CTembraViewWnd& pane = *window->ActivePane();
        app->MainFrame()->resize(1100, 800);
        QApplication::processEvents();
        const CPageLayout& layout = pane.View().GetPageLayout();
        std::unique_ptr<CDC> dc = pane.GetClientDC();
        pane.View().OnPrepareDC(dc.get());
        CPoint p = layout.DateRowToPoint(layout.GetStartDate() + CTimeSpan(3, 0, 0, 0),
                                         layout.GetFirstRow() + 1);
        dc->LPtoDP(&p);
        doc.GetState().GetOperation().SetMode(COperationState::kModeEvent);
        doc.GetState().GetOperation().SetOperation(COperationState::kOpDraw);
        app->MainFrame()->YogoBar()->YogoCombo()->setEditText(QStringLiteral("足場"));
        QApplication::processEvents();
        QTest::mouseMove(pane.viewport(), QPoint(p.x, p.y));
        QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y));
        QApplication::processEvents();
        EXPECT_EQ(app->ActiveDocument(), &doc) << "the user's click chose the chart";
    }
    CTembraDoc* OnlyChart() {
        return app->Documents().size() == 1 ? app->Documents().front() : nullptr;
    }
    // The sample chart with a resource-loading graph its file holds as an earlier program laid
    // it out, saved in version: resources on its first processes, the graph over its last rows
    // built on its settings, then the resources changed by a program that kept the graph as it
    // read it. A graph built anew on the chart shows other values.
    std::filesystem::path ChartWithAStoredGraph(const std::string& name, int version) {
        const std::filesystem::path laidOut = CopyOfSample(files, "laid-out-" + name);
        {
            CTembraDoc chart;
            EXPECT_TRUE(chart.OnOpenDocument(laidOut.string()));
            chart.GetState().GetShigenNames().push_back(
                std::make_unique<CShigenName>(WORD{1}, WORD{1}, std::string("WORK")));
            int given = 0;
            for (POSITION pos = chart.GetState().GetHeadObjPosition(); pos != nullptr;) {
                CKoutei* process = AsKoutei(chart.GetState().GetNextObj(pos));
                if (process != nullptr && process->IsRelationLine() == 0) {
                    process->GetShigen()->AddShigenData(
                        std::make_unique<CShigenData>(WORD{1}, static_cast<WORD>(1 + given++ % 4)));
                }
            }
            auto graph = std::make_unique<CChart>();
            graph->SetPurpose(CChart::kPurposeLoading);
            const int last = chart.GetState().GetSyokiSet().GetLastRow();
            graph->SetTopRow(static_cast<short>(std::max(0, last - 5)));
            graph->SetBottomRow(static_cast<short>(last));
            graph->SetSeriesCount(1);
            graph->SetSeriesShown(0, 1);
            chart.GetState().GetChartList().AddTail(graph.release());
            chart.BuildChartsOnSettings();
            EXPECT_TRUE(chart.OnSaveDocument(laidOut.string()));
            chart.OnCloseDocument();
        }
        CTembraDoc older;
        EXPECT_TRUE(older.OnOpenDocument(laidOut.string()));
        for (POSITION pos = older.GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (CKoutei* process = AsKoutei(older.GetState().GetNextObj(pos))) {
                for (const auto& entry : process->GetShigen()->GetEntries()) {
                    entry->SetQuantity(static_cast<WORD>(entry->GetQuantity() + 2));
                }
            }
        }
        older.GetState().SetSaveVersion(version);
        const std::filesystem::path file = files.File(name);
        EXPECT_TRUE(older.OnSaveDocument(file.string()));
        older.OnCloseDocument();
        return file;
    }

    int quietMs = CAutomationBus::kQuietMs;
    int waitLimitMs = CAutomationBus::kWaitLimitMs;
    TempDir files;
    // The status the program ended with.
    std::optional<int> ended;
};

TEST_F(AutomationBusWindowTest, AClientVanishingWhileItsQuestionIsOpenLeavesTheUsersChangedChart) {
    StartServing();
    auto vanishing = std::make_unique<Client>(QStringLiteral("vanishing"));
    const QString vanishingName = vanishing->UniqueName();
    const QString chart = vanishing->NewDocument();
    CTembraDoc* doc = OnlyChart();
    ASSERT_NE(doc, nullptr);
    UserPlacesAnEvent(*doc);
    ASSERT_EQ(doc->GetState().GetObjCount() + doc->GetState().GetSelCount(), 1);
    ASSERT_TRUE(doc->IsModified());

    Client other(QStringLiteral("other"));
    std::unique_ptr<QDBusPendingCallWatcher> waiting;
    bool answeredInside = true;
    ui.OnDialog("SaveChanges", [&](DialogRequest& request) {
        // While the user thinks: the asking client vanishes, another client calls.
        vanishing.reset();
        const QDBusMessage count =
            QDBusMessage::createMethodCall(kService, chart, kDoc, QStringLiteral("GetEventCount"));
        waiting = std::make_unique<QDBusPendingCallWatcher>(other.Bus().asyncCall(count));
        WaitUntil(
            [&] {
                return app->AutomationBus()->WaitingCalls() == 1 &&
                       !QDBusConnection::sessionBus()
                            .interface()
                            ->isServiceRegistered(vanishingName)
                            .value();
            },
            30000);
        EXPECT_EQ(app->AutomationBus()->WaitingCalls(), 1u) << "the other call waits its turn";
        answeredInside = waiting->isFinished();
        // The user keeps the chart.
        static_cast<SaveChangesRequest&>(request).answer = IDCANCEL;
        return IDOK;
    });
    QDBusMessage close =
        QDBusMessage::createMethodCall(kService, chart, kDoc, QStringLiteral("DocClose"));
    close.setArguments({V("2")});
    vanishing->Bus().asyncCall(close);
    WaitUntil([&] { return waiting != nullptr && waiting->isFinished(); }, 30000);
    ASSERT_NE(waiting, nullptr) << "the question was asked";
    EXPECT_FALSE(answeredInside) << "no call is served inside the question";
    ASSERT_TRUE(waiting->isFinished());
    EXPECT_FALSE(waiting->isError()) << waiting->error().message().toStdString();
    EXPECT_EQ(waiting->reply().arguments().value(0), QVariant(1));

    ASSERT_EQ(OnlyChart(), doc) << "the chart stays open";
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetState().GetObjCount() + doc->GetState().GetSelCount(), 1);
    // It stays the clients' too: any of them may go on with it.
    EXPECT_EQ(other.Answer(chart, "GetEventCount"), QVariant(1));
    // Closing the program's last client chart does not end the user's program while the user
    // changed it: the chart stays, the user's.
    EXPECT_EQ(other.Answer(chart, "AppClose"), I2(-1));
    EXPECT_EQ(OnlyChart(), doc);
    EXPECT_FALSE(app->AutomationBus()->IsClientChart(doc));
    EndApp();
    EXPECT_FALSE(ServiceRunning());
}

// A chart whose file holds a resource-loading graph as an earlier program laid it out, opened and
// saved in its own version with nothing changed, gives its file back byte for byte: by a client
// over the bus (whose chart's window lays itself out for the file), as by the user in a window.
// Nothing that draws the graph changed, so it is written as the file held it.
TEST_F(AutomationBusWindowTest, ASaveWithNothingChangedGivesTheStoredResourceChartBack) {
    StartServing();
    struct Case {
        const char* version;
        int fileVersion;
    };
    const Case cases[] = {{"410", 41000}, {"new", kCurrentFileVersion}};
    const auto firstDifference = [](const std::string& a, const std::string& b) {
        const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
               ", first difference at " + std::to_string(at.first - a.begin());
    };
    Client client(QStringLiteral("saving"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::filesystem::path file =
            ChartWithAStoredGraph(std::string("graph") + c.version + ".tbr", c.fileVersion);
        ASSERT_EQ(ChartFileVersion(file), c.fileVersion);
        const std::string bytes = TempDir::Read(file);

        const QString chart = client.NewDocument();
        client.Call(chart, "AppInit");
        ASSERT_EQ(client.Answer(chart, "FileOpen", {V(file.string())}), I2(-1));
        const QDBusMessage saved =
            client.Call(chart, "FileSaveAs", {V(file.string()), V(c.version), V("1")});
        EXPECT_EQ(saved.arguments(), (QVariantList{I2(-1), QString()}))
            << saved.errorMessage().toStdString();
        const std::string overTheBus = TempDir::Read(file);
        EXPECT_TRUE(overTheBus == bytes) << "over the bus: " << firstDifference(overTheBus, bytes);
        EXPECT_EQ(client.Answer(chart, "DocClose", {V("0")}), I2(-1));

        // The same file saved by the user in a window.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        CTembraDoc* mine = app->OpenDocumentFile(file.string());
        ASSERT_NE(mine, nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(mine->DoFileSave());
        const std::string inAWindow = TempDir::Read(file);
        EXPECT_TRUE(inAWindow == bytes) << "in a window: " << firstDifference(inAWindow, bytes);
        app->CloseDocument(mine);
    }
    EndApp();
}

// While a box of the program is up, calls wait. A call whose caller gave up meanwhile is never
// run: one that timed out and left the bus (as a gdbus process does) is dropped, and one that
// waited past the program's limit is answered NotRun at once, while the box is still up. When the
// box closes, nothing of them happens: no chart is made, no field is set.
TEST_F(AutomationBusWindowTest, ACallWhoseCallerGaveUpWhileABoxWasUpIsNeverRun) {
    waitLimitMs = 1500;
    StartServing();
    Client client(QStringLiteral("owner"));
    const QString chart = client.NewDocument();
    ASSERT_EQ(client.Answer(chart, "HeaderItemSet", {V("工事名称"), V("early")}), I2(-1));
    CTembraDoc* doc = OnlyChart();
    ASSERT_NE(doc, nullptr);

    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);

    // A caller that times out and leaves.
    auto gone = std::make_unique<Client>(QStringLiteral("gone"));
    QDBusMessage setLate =
        QDBusMessage::createMethodCall(kService, chart, kDoc, QStringLiteral("HeaderItemSet"));
    setLate.setArguments({V("工事名称"), V("late")});
    const std::vector<QDBusPendingCall> given = {
        gone->Bus().asyncCall(
            QDBusMessage::createMethodCall(kService, kRoot, kApp, QStringLiteral("NewDocument")),
            1000),
        gone->Bus().asyncCall(setLate, 1000)};
    WaitUntil([&] { return given[0].isFinished() && given[1].isFinished(); }, 30000);
    for (const QDBusPendingCall& call : given) {
        ASSERT_TRUE(call.isFinished());
        EXPECT_TRUE(call.isError()) << "it timed out";
    }
    gone.reset();
    // A caller that stays and waits longer than the program's limit.
    Client patient(QStringLiteral("patient"));
    const QDBusPendingCall waited = patient.Bus().asyncCall(
        QDBusMessage::createMethodCall(kService, kRoot, kApp, QStringLiteral("NewDocument")),
        60000);
    WaitUntil([&] { return waited.isFinished(); }, 60000);
    ASSERT_TRUE(waited.isFinished());
    EXPECT_EQ(waited.error().name(), QString::fromLatin1(CAutomationBus::kNotRunError))
        << waited.error().message().toStdString();
    EXPECT_TRUE(box.isVisible()) << "told while the box is still up";
    WaitUntil([&] { return app->AutomationBus()->WaitingCalls() == 0; }, 30000);
    EXPECT_EQ(app->AutomationBus()->WaitingCalls(), 0u) << "the calls of the caller that left go";

    box.close();
    // The next call is served after whatever was still to be served.
    EXPECT_EQ(client.Answer(chart, "HeaderItemGet", {V("工事名称")}),
              QVariant(QStringLiteral("early")));
    EXPECT_EQ(app->Documents(), std::vector<CTembraDoc*>{doc}) << "no chart made for nobody";
    EndApp();
}

// The neighbours of the calls a box's wait gives up on: a call that asks for no answer
// (busctl --expect-reply=no) and one whose sender left at once (dbus-send) wait past the
// program's limit while the box is up, are never answered NotRun, and run when it closes.
TEST_F(AutomationBusWindowTest, CallsNobodyWaitsForOutwaitTheLimitAndRunWhenTheBoxCloses) {
    waitLimitMs = 1500;
    StartServing();
    Client client(QStringLiteral("owner"));
    const QString chart = client.NewDocument();
    ASSERT_EQ(client.Answer(chart, "HeaderItemSet", {V("工事名称"), V("early")}), I2(-1));

    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    ASSERT_TRUE(SendByBusctl(chart, {{QStringLiteral("HeaderItemSet"),
                                      {QStringLiteral("工事名称"), QStringLiteral("unasked")}}}));
    ASSERT_TRUE(SendByDbusSend(chart, {{QStringLiteral("HeaderItemSet"),
                                        {QStringLiteral("会社名"), QStringLiteral("left")}}}));
    // A caller that stays is answered NotRun once the limit has passed: by then the two waited
    // past it too.
    Client patient(QStringLiteral("patient"));
    const QDBusPendingCall waited = patient.Bus().asyncCall(
        QDBusMessage::createMethodCall(kService, kRoot, kApp, QStringLiteral("NewDocument")),
        60000);
    WaitUntil([&] { return waited.isFinished(); }, 60000);
    ASSERT_TRUE(waited.isFinished());
    EXPECT_EQ(waited.error().name(), QString::fromLatin1(CAutomationBus::kNotRunError));
    EXPECT_EQ(app->AutomationBus()->WaitingCalls(), 2u) << "the two still wait for the box";

    box.close();
    EXPECT_EQ(client.Answer(chart, "HeaderItemGet", {V("工事名称")}),
              QVariant(QStringLiteral("unasked")));
    EXPECT_EQ(client.Answer(chart, "HeaderItemGet", {V("会社名")}),
              QVariant(QStringLiteral("left")));
    EndApp();
}

// A caller that timed out and left while a box was up is never run, also when the box closes
// long before its call could reach the program's wait limit: it stayed a second after its call
// before it left, waiting for the answer.
TEST_F(AutomationBusWindowTest, ACallWhoseCallerLeftIsNeverRunWhenTheBoxClosesInTime) {
    StartServing();
    ASSERT_GE(waitLimitMs, 20000) << "the box closes long before the limit";
    Client client(QStringLiteral("owner"));
    const QString chart = client.NewDocument();
    ASSERT_EQ(client.Answer(chart, "HeaderItemSet", {V("工事名称"), V("early")}), I2(-1));
    CTembraDoc* doc = OnlyChart();
    ASSERT_NE(doc, nullptr);

    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    auto gone = std::make_unique<Client>(QStringLiteral("gone"));
    const QString goneName = gone->UniqueName();
    QDBusMessage setLate =
        QDBusMessage::createMethodCall(kService, chart, kDoc, QStringLiteral("HeaderItemSet"));
    setLate.setArguments({V("工事名称"), V("late")});
    const QDBusPendingCall late = gone->Bus().asyncCall(setLate, 1000);
    WaitUntil([&] { return late.isFinished(); }, 30000);
    ASSERT_TRUE(late.isFinished() && late.isError()) << "it timed out";
    gone.reset();
    WaitUntil(
        [&] {
            return !QDBusConnection::sessionBus()
                        .interface()
                        ->isServiceRegistered(goneName)
                        .value();
        },
        30000);
    box.close();

    EXPECT_EQ(client.Answer(chart, "HeaderItemGet", {V("工事名称")}),
              QVariant(QStringLiteral("early")));
    EXPECT_EQ(app->Documents(), std::vector<CTembraDoc*>{doc});
    EndApp();
}

// The senders of the table (SenderTable.h) while a dialog of the user's is open, at least 2 s and
// until the gdbus that gives up has left: the calls of every sender that left at once run in
// order once the dialog closes, and its DocClose "1" saves them all; the gdbus that waits is
// answered, the call of the one that gave up never runs.
TEST_F(AutomationBusWindowTest,
       WhileADialogIsOpenTheCallsOfSendersThatLeftAtOnceRunButNotAGivenUpOne) {
    StartServing();
    Client client(QStringLiteral("owner"));
    SenderTable table(client, files);
    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    QElapsedTimer open;
    open.start();
    table.Send(true);
    WaitUntil([&] { return table.GaveUp() && open.elapsed() >= 2000; }, 60000);
    ASSERT_TRUE(table.GaveUp());
    EXPECT_TRUE(box.isVisible()) << "the senders sent while the dialog was open";
    box.close();
    table.Check();
    EndApp();
}

// Clients' new charts open behind the window the user is typing in: the user's chart stays the
// active one and keeps the keyboard focus, so the user's next keys, saves and closes go to it
// and never to a client's chart. A chart window the user had no part in is not activated also
// when the user has none.
TEST_F(AutomationBusWindowTest, AClientsNewChartLeavesTheUsersChartActiveAndFocused) {
    StartServing();
    Frame().resize(1100, 800);
    Frame().show();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    Client client(QStringLiteral("storm"));
    const QString first = client.NewDocument();
    ASSERT_NE(OnlyChart(), nullptr);
    EXPECT_EQ(app->ActiveDocument(), nullptr) << "the only chart is the client's";
    EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), nullptr);

    CTembraDoc* mine = app->NewDocument();
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(app->ActiveDocument(), mine);
    auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
    ASSERT_NE(window, nullptr);
    window->Frame()->ActivePane()->viewport()->setFocus(Qt::OtherFocusReason);
    QWidget* typing = QApplication::focusWidget();
    QMdiSubWindow* user = Frame().MdiArea()->activeSubWindow();
    ASSERT_NE(user, nullptr);
    ASSERT_NE(typing, nullptr);
    ASSERT_TRUE(user->isAncestorOf(typing));

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString chart = client.NewDocument();
        QApplication::processEvents();
        EXPECT_EQ(app->ActiveDocument(), mine);
        EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), user);
        EXPECT_EQ(QApplication::focusWidget(), typing) << "the user's keys go on going there";
        EXPECT_EQ(client.Answer(chart, "GetEventCount"), QVariant(0));
    }
    EXPECT_EQ(app->Documents().size(), 5u);
    EXPECT_EQ(client.Answer(first, "GetEventCount"), QVariant(0));
    EndApp();
}

// A client's new title of the chart (HeaderItemSet 工事名称) shows where the user's own change of
// it shows: in the title of the chart's window, in the window menu's list and in a window opened
// on the chart afterwards.
TEST_F(AutomationBusWindowTest, AClientsTitleShowsInTheWindowsAndTheWindowMenu) {
    StartServing();
    Client client(QStringLiteral("titling"));
    const QString chart = client.NewDocument();
    CTembraDoc* doc = OnlyChart();
    ASSERT_NE(doc, nullptr);
    const QString title = QString::fromUtf8("新館工事");
    EXPECT_EQ(client.Answer(chart, "HeaderItemSet", {V("工事名称"), V("新館工事")}), I2(-1));
    const auto titled = [&title](const QStringList& texts) {
        return !texts.isEmpty() &&
               std::all_of(texts.begin(), texts.end(),
                           [&title](const QString& text) { return text.contains(title); });
    };
    // The window titles as the program's idle time leaves them.
    const auto windowTitles = [this] {
        app->OnIdle();
        QStringList texts;
        for (QMdiSubWindow* sub : Frame().MdiArea()->subWindowList()) {
            texts << sub->windowTitle();
        }
        return texts;
    };
    QMenu* windowMenu = nullptr;
    for (QAction* top : Frame().menuBar()->actions()) {
        if (top->text() == QString::fromUtf8("ｳｨﾝﾄﾞｳ(&W)")) {
            windowMenu = top->menu();
        }
    }
    ASSERT_NE(windowMenu, nullptr);
    const auto listed = [windowMenu] {
        emit windowMenu->aboutToShow();
        QStringList texts;
        for (QAction* a : windowMenu->actions()) {
            if (a->property("chartWindow").toBool() && !a->isSeparator()) {
                texts << a->text();
            }
        }
        return texts;
    };
    WaitUntil([&] { return titled(windowTitles()); }, 30000);
    EXPECT_TRUE(titled(windowTitles())) << windowTitles().join(" | ").toStdString();
    EXPECT_TRUE(titled(listed())) << listed().join(" | ").toStdString();

    // The user opens a second window on the chart.
    Frame().MdiArea()->setActiveSubWindow(Frame().MdiArea()->subWindowList().front());
    QApplication::processEvents();
    app->Router().Execute(ID_WINDOW_NEW);
    QApplication::processEvents();
    ASSERT_EQ(Frame().MdiArea()->subWindowList().size(), 2);
    WaitUntil([&] { return titled(windowTitles()); }, 30000);
    EXPECT_TRUE(titled(windowTitles())) << windowTitles().join(" | ").toStdString();
    EXPECT_EQ(listed().size(), 2);
    EXPECT_TRUE(titled(listed())) << listed().join(" | ").toStdString();
    EXPECT_EQ(client.Answer(chart, "DocClose", {V("0")}), I2(-1));
    EndApp();
}

// While the program's window is not the active one (the user in another program's window for a
// moment), clients' new charts still open behind the user's: when the user comes back, the keys
// go on into the user's chart. Fifty clients make and close charts meanwhile, over several runs.
TEST_F(AutomationBusWindowTest, ManyClientsMakingChartsNeverTakeTheUsersKeys) {
    StartServing();
    Frame().resize(1100, 800);
    Frame().show();
    // Another program's window the user looks at now and then.
    QWidget elsewhere;
    elsewhere.resize(200, 100);
    elsewhere.show();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    CTembraDoc* mine = app->NewDocument();
    ASSERT_NE(mine, nullptr);
    auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
    ASSERT_NE(window, nullptr);
    window->Frame()->ActivePane()->viewport()->setFocus(Qt::OtherFocusReason);
    QMdiSubWindow* user = Frame().MdiArea()->activeSubWindow();
    ASSERT_NE(user, nullptr);

    // Where each key the user types lands first.
    struct FirstReceiver : QObject {
        QWidget* receiver = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override {
            // The window hands the key on to its focus widget.
            if (event->type() == QEvent::KeyPress && receiver == nullptr &&
                watched->isWidgetType()) {
                receiver = static_cast<QWidget*>(watched);
            }
            return false;
        }
    } landing;
    qApp->installEventFilter(&landing);

    constexpr int kClients = 50;
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<Client>(QStringLiteral("storm%1").arg(i)));
    }
    // Five clients at a time make a chart, while the charts of the five before are being
    // closed; every other wave comes while the user is in the other window. The user's key after
    // each wave, with those charts open, goes into the user's chart.
    constexpr int kWave = 5;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        std::vector<QDBusPendingCall> closes;
        std::vector<std::string> lost;
        int keys = 0;
        for (int first = 0; first < kClients; first += kWave) {
            const bool away = (first / kWave) % 2 == 1;
            if (away) {
                elsewhere.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere, 30000));
            }
            std::vector<QDBusPendingCall> made;
            for (int i = first; i < first + kWave; ++i) {
                made.push_back(clients[i]->Bus().asyncCall(
                    QDBusMessage::createMethodCall(kService, kRoot, kApp,
                                                   QStringLiteral("NewDocument")),
                    120000));
            }
            WaitUntil(
                [&] {
                    return std::all_of(made.begin(), made.end(),
                                       [](const QDBusPendingCall& c) { return c.isFinished(); });
                },
                120000);
            if (away) {
                Frame().activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame(), 30000));
            }
            landing.receiver = nullptr;
            QTest::keyClick(static_cast<QWidget*>(nullptr),
                            keys % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
            ++keys;
            if (landing.receiver == nullptr || !user->isAncestorOf(landing.receiver)) {
                lost.push_back(landing.receiver != nullptr
                                   ? landing.receiver->metaObject()->className()
                                   : "nowhere");
            }
            for (int i = 0; i < kWave; ++i) {
                ASSERT_TRUE(made[i].isFinished() && !made[i].isError())
                    << made[i].error().message().toStdString();
                QDBusMessage close = QDBusMessage::createMethodCall(
                    kService, made[i].reply().arguments().value(0).value<QDBusObjectPath>().path(),
                    kDoc, QStringLiteral("DocClose"));
                close.setArguments({V("0")});
                closes.push_back(clients[first + i]->Bus().asyncCall(close, 120000));
            }
        }
        WaitUntil(
            [&] {
                return std::all_of(closes.begin(), closes.end(),
                                   [](const QDBusPendingCall& c) { return c.isFinished(); });
            },
            120000);
        for (const QDBusPendingCall& close : closes) {
            ASSERT_TRUE(close.isFinished());
            EXPECT_FALSE(close.isError()) << close.error().message().toStdString();
        }
        EXPECT_TRUE(lost.empty()) << lost.size() << " of " << keys
                                  << " keys went elsewhere: " << ::testing::PrintToString(lost);
        EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), user);
        EXPECT_EQ(app->Documents(), std::vector<CTembraDoc*>{mine});
    }
    qApp->removeEventFilter(&landing);
    EndApp();
}

// A client's choice of an older form for its chart never decides how the user's chart is saved:
// the user's Ctrl+S writes the user's file in its own form and asks only whether to write over it.
TEST_F(AutomationBusWindowTest, AClientsOlderFormNeverDecidesHowTheUsersChartIsSaved) {
    StartServing();
    const std::filesystem::path mine = CopyOfSample(files, "mine.tbr");
    const long version = ChartFileVersion(mine);
    CTembraDoc* user = app->OpenDocumentFile(mine.string());
    ASSERT_NE(user, nullptr);

    Client client(QStringLiteral("older"));
    const QString chart = client.NewDocument();
    client.Call(chart, "AppInit");
    ASSERT_EQ(client.Answer(chart, "FileOpen", {V(CopyOfSample(files, "theirs.tbr").string())}),
              I2(-1));
    const QDBusMessage saved = client.Call(
        chart, "FileSaveAs", {V(files.File("theirs400.tbr").string()), V("400"), V("1")});
    ASSERT_EQ(saved.arguments().value(0), I2(-1)) << saved.errorMessage().toStdString();
    // It lasts after the client's chart has gone.
    EXPECT_EQ(client.Answer(chart, "DocClose", {V("0")}), I2(-1));

    user->GetState().GetPrHeader().SetTitleText("mine");
    user->SetModifiedFlag(TRUE);
    ui.ClearRecords();
    ui.QueueAnswer(IDYES);
    user->OnFileSave();
    EXPECT_EQ(Messages(ui), std::vector<UINT>{5120}) << ::testing::PrintToString(ui.MessageTexts());
    EXPECT_EQ(ChartFileVersion(mine), version);
    EXPECT_FALSE(user->IsModified());
    EndApp();
}

TEST_F(AutomationBusWindowTest, TheUsersOpenLeavesTheEmptyChartOfAClient) {
    StartServing();
    Client client(QStringLiteral("empty"));
    const QString chart = client.NewDocument();
    CTembraDoc* empty = OnlyChart();
    ASSERT_NE(empty, nullptr);
    // The user's own untouched chart goes as ever; the client's stays.
    app->NewDocument();
    ASSERT_EQ(app->Documents().size(), 2u);
    CTembraDoc* opened = app->OpenDocumentFile(CopyOfSample(files, "site.tbr").string());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(app->Documents(), (std::vector<CTembraDoc*>{empty, opened}));
    EXPECT_EQ(client.Answer(chart, "GetEventCount"), QVariant(0));
    EndApp();
}

// The user's own program: a chart set up and saved, nothing in it yet, is the user's however
// empty, and so is a second one; only a new chart nobody touched makes way for a client's open.
// The clients' closes end their own charts and never the program the user started.
TEST_F(AutomationBusWindowTest, AClientsOpenAndClosesLeaveTheUsersSavedChartsAndTheProgram) {
    StartServing();
    std::vector<CTembraDoc*> saved;
    for (const char* name : {"site.tbr", "office.tbr"}) {
        CTembraDoc* doc = app->NewDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->DoSave(files.File(name).string(), TRUE)) << name;
        saved.push_back(doc);
    }
    ASSERT_NE(app->NewDocument(), nullptr);
    ASSERT_EQ(app->Documents().size(), 3u);

    Client client(QStringLiteral("script"));
    const QString chart = client.NewDocument();
    client.Call(chart, "AppInit");
    EXPECT_EQ(client.Answer(chart, "FileOpen", {V(files.File("site.tbr").string())}), I2(-1));
    ASSERT_EQ(app->Documents().size(), 3u) << "the untouched new chart made way, nothing else";
    const std::vector<CTembraDoc*> open = app->Documents();
    EXPECT_EQ(std::vector<CTembraDoc*>(open.begin(), open.begin() + 2), saved);
    EXPECT_EQ(client.Answer(chart, "DocClose", {V("0")}), I2(-1));
    EXPECT_EQ(app->Documents(), saved);
    EXPECT_FALSE(ended.has_value()) << "the program the user started runs on";

    const QString other = client.NewDocument();
    EXPECT_EQ(client.Answer(other, "AppClose"), I2(-1));
    EXPECT_EQ(app->Documents(), saved);
    EXPECT_FALSE(ended.has_value());
    EXPECT_TRUE(ServiceRunning());
    EndApp();
}

// A chart file whose title (工事名称) holds 20,000,000 characters, as another program may write
// one: it opens as the user opens a file, kept whole; its window's title shows what a title
// holds, its header is drawn on screen, and a client's call is answered meanwhile.
TEST_F(AutomationBusWindowTest, AChartWithATwentyMillionCharacterTitleOpensAndTheProgramAnswers) {
    StartServing();
    const std::string path = files.File("huge.tbr").string();
    const std::string huge(20000000, 'x');
    {
        CTembraDoc* made = app->NewDocument();
        ASSERT_NE(made, nullptr);
        made->GetState().GetPrHeader().SetTitleText(huge);
        ASSERT_TRUE(made->OnSaveDocument(path));
        ASSERT_TRUE(app->CloseDocument(made));
    }
    CTembraDoc* opened = app->OpenDocumentFile(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetState().GetPrHeader().GetTitleText(), huge)
        << "the file's title is kept whole";
    app->MainFrame()->resize(1100, 800);
    // 表示 > ヘッダ: the print header on screen, title and all.
    app->UpdateCommandStates();
    QAction* header = app->MainFrame()->Action(ID_VIEW_HEADER);
    ASSERT_NE(header, nullptr);
    header->trigger();

    // A client calls while the window paints: the call is answered within its ceiling, which
    // a paint that lays the whole title out never lets it be.
    Client client(QStringLiteral("huge"));
    const QDBusPendingCall pending = client.Bus().asyncCall(
        QDBusMessage::createMethodCall(kService, kRoot, kApp, QStringLiteral("NewDocument")),
        30000);
    app->MainFrame()->grab();
    WaitUntil([&pending] { return pending.isFinished(); }, 60000);
    ASSERT_TRUE(pending.isFinished());
    EXPECT_FALSE(pending.isError()) << pending.error().message().toStdString();
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_LT(window->windowTitle().size(), 400)
            << window->windowTitle().left(80).toStdString();
    }
    for (const QMdiSubWindow* sub : app->MainFrame()->MdiArea()->subWindowList()) {
        EXPECT_LT(sub->windowTitle().size(), 400) << sub->windowTitle().left(80).toStdString();
    }
    EndApp();
}

TEST_F(AutomationBusWindowTest, AProgramStartedForClientsEndsAfterTheQuietTimeWithoutAChart) {
    quietMs = 300;
    StartServing({"/Automation"});
    WaitUntil([this] { return ended.has_value(); }, 30000);
    EXPECT_EQ(ended, 0) << "nobody called: the program ends";
    EndApp();

    // Long enough that a busy machine's first call still comes within it.
    quietMs = 5000;
    StartServing({"/Automation"});
    Client client(QStringLiteral("quiet"));
    ASSERT_FALSE(client.NewDocument().isEmpty());
    CTembraDoc* doc = OnlyChart();
    ASSERT_NE(doc, nullptr);
    // Holding a chart, it stays past the quiet time. What is checked is that nothing happens,
    // which no condition can show: the wait is the time in which it must not.
    QTest::qWait(2 * quietMs);
    EXPECT_FALSE(ended.has_value());
    // The user closes the chart: the quiet time runs out.
    EXPECT_TRUE(app->CloseDocument(doc));
    WaitUntil([this] { return ended.has_value(); }, 30000);
    EXPECT_EQ(ended, 0);
    EndApp();
}

} // namespace
} // namespace tembra::test
