// Which chart window is the user's, in the user's own program serving clients on the bus (its
// windows offscreen): only the user's own acts make one the user's (a click into it, the user's
// new or open, the window list), never a client's chart being made, shown or closed, and never
// the area's own choice of a window when the user's chart closes or when the chart windows come
// back from a print preview. A client's chart stays the client's to call all the while.
#include "BusClient.h"

#include "../shell/ShellFixture.h"

#include "document/menus/CommandIds.h"
#include "shell/MdiClientWnd.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <string>
#include <vector>

namespace tembra::test {
namespace {

class AutomationBusUserChartTest : public ShellFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(AwaitNoProgram()); }
    // The user's program serving the bus, its window the active one; every chart window
    // activated from now on is noted.
    void StartServing() {
        MakeApp([](CTembraApp::Options& options) { options.serveSessionBus = true; });
        ASSERT_FALSE(app->InitInstance({"-dde"}));
        ASSERT_NE(app->AutomationBus(), nullptr);
        Frame().resize(1100, 800);
        Frame().show();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        QObject::connect(Frame().MdiArea(), &QMdiArea::subWindowActivated, &m_watch,
                         [this](QMdiSubWindow* window) {
                             if (window != nullptr) {
                                 activated.push_back(window);
                             }
                         });
    }
    // A chart a client makes, and the chart the user makes or opens: the newest chart.
    CTembraDoc* Newest() { return app->Documents().back(); }
    QMdiSubWindow* WindowOf(const CTembraDoc* doc) {
        for (QMdiSubWindow* sub : Frame().MdiArea()->subWindowList()) {
            if (auto* shown = qobject_cast<CTembraFrame*>(sub->widget());
                shown != nullptr && &shown->Document() == doc) {
                return sub;
            }
        }
        return nullptr;
    }
    // The user's chart is the one given (none: null): active, the one commands reach, and the
    // only one activated since the last look.
    void ExpectUsersChart(const CTembraDoc* doc, const std::string& after) {
        QApplication::processEvents();
        QMdiSubWindow* window = doc != nullptr ? WindowOf(doc) : nullptr;
        EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), window) << after;
        EXPECT_EQ(app->ActiveDocument(), doc) << after;
        for (const QMdiSubWindow* other : activated) {
            EXPECT_EQ(other, window) << after << ": another chart window was activated";
        }
        activated.clear();
    }

    std::vector<QMdiSubWindow*> activated;
    TempDir files;

private:
    QObject m_watch;
};

// The user's acts choose the chart, one after another, while a client makes charts: its first
// chart, the only one, is nobody's until the user clicks into it; the user's new chart, a
// client's chart picked from the window list, the user's open and the window the user's Ctrl+Tab
// goes to each become the user's (and stay so as the client makes more); when the user closes the
// chart picked from the list, the chart chosen before it is the user's again, not the client's
// newer one. The client's calls reach its charts whichever is the user's.
TEST_F(AutomationBusUserChartTest, OnlyTheUsersOwnActsMakeAChartWindowTheUsers) {
    StartServing();
    Client client(QStringLiteral("chooser"));
    const QString firstPath = client.NewDocument();
    CTembraDoc* first = Newest();
    ExpectUsersChart(nullptr, "a client's chart, the only one");

    CTembraFrame* shown = qobject_cast<CTembraFrame*>(WindowOf(first)->widget());
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown->ActivePane()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(5, 5));
    ExpectUsersChart(first, "the user's click into the client's chart");

    Choose(ID_FILE_NEW);
    CTembraDoc* made = Newest();
    ASSERT_NE(made, first);
    ExpectUsersChart(made, "the user's new chart");

    const QString secondPath = client.NewDocument();
    CTembraDoc* second = Newest();
    ExpectUsersChart(made, "a client's second chart");
    PickWindow(WindowOf(second));
    ExpectUsersChart(second, "the client's chart picked from the window list");

    const QString thirdPath = client.NewDocument();
    ExpectUsersChart(second, "a client's third chart");
    ASSERT_TRUE(WindowOf(second)->close());
    ExpectUsersChart(made, "the user's chart closed by the user");

    CTembraDoc* opened = app->OpenDocumentFile(CopyOfSample(files, "site.tbr").string());
    ASSERT_NE(opened, nullptr);
    ExpectUsersChart(opened, "the user's open");

    // Ctrl+Tab goes to another window, whichever the area takes: it is the user's now.
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    QTest::keyPress(keys, Qt::Key_Control);
    QTest::keyClick(keys, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(keys, Qt::Key_Control);
    QApplication::processEvents();
    QMdiSubWindow* switched = Frame().MdiArea()->activeSubWindow();
    ASSERT_NE(switched, nullptr);
    ASSERT_NE(switched, WindowOf(opened)) << "Ctrl+Tab switched";
    const CTembraDoc* switchedTo = &qobject_cast<CTembraFrame*>(switched->widget())->Document();
    ExpectUsersChart(switchedTo, "the user's Ctrl+Tab");
    const QString fourthPath = client.NewDocument();
    ExpectUsersChart(switchedTo, "a client's fourth chart");

    // An activation that is none of the user's acts (a call of the program's own) chooses
    // nothing: the user's chart stays the one the user's Ctrl+Tab went to.
    QMdiSubWindow* fourthWindow = WindowOf(Newest());
    ASSERT_NE(fourthWindow, nullptr);
    Frame().MdiArea()->setActiveSubWindow(fourthWindow);
    QApplication::processEvents();
    EXPECT_EQ(Frame().MdiArea()->UserChart(), WindowOf(switchedTo))
        << "an activation by the program's own call";
    Frame().MdiArea()->setActiveSubWindow(WindowOf(switchedTo));
    activated.clear();
    ExpectUsersChart(switchedTo, "back on the user's chart");

    for (const QString& path : {firstPath, thirdPath, fourthPath}) {
        EXPECT_EQ(client.Answer(path, "GetKouteiCount"), QVariant(0)) << path.toStdString();
    }
    EXPECT_EQ(client.Call(secondPath, "GetKouteiCount").type(), QDBusMessage::ErrorMessage)
        << "the user closed it";
    EndApp();
}

// The user's chart, maximised, with a client's chart made behind it last, and the chart windows
// coming back from a print preview while another window is the active one: the area on its own
// would activate the window it was given last. The user's chart is the active one, still
// maximised, when the user comes back, and no other chart window was activated meanwhile.
TEST_F(AutomationBusUserChartTest, TheChartWindowsBackFromAPreviewGiveTheUserTheUsersChart) {
    StartServing();
    Choose(ID_FILE_NEW);
    CTembraDoc* user = Newest();
    QMdiSubWindow* userWindow = WindowOf(user);
    ASSERT_NE(userWindow, nullptr);
    userWindow->showMaximized();
    Client client(QStringLiteral("behind"));
    const QString path = client.NewDocument();
    ExpectUsersChart(user, "a client's chart made");

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    QWidget preview;
    Frame().ShowPreview(&preview);
    QApplication::processEvents();
    Frame().EndPreview(&preview);
    QApplication::processEvents();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ExpectUsersChart(user, "the preview ended and the user back");
    EXPECT_TRUE(userWindow->isMaximized());
    EXPECT_EQ(client.Answer(path, "DocClose", {V("0")}), I2(-1));
    EndApp();
}

} // namespace
} // namespace tembra::test
