// Charts in their MDI windows: new and opened charts, the closing of untouched empty ones after
// an open with the windows tiled full width, the question before a changed chart closes (by its
// close button or by Ctrl+F4), the recent files and the chart window's title.
#include "ShellFixture.h"

#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "platform/SaveRequests.h"
#include "platform/Sjis.h"
#include "shell/ChartWindowFactory.h"
#include "shell/YogoBar.h"
#include "shell/core/MenuTable.h"
#include "view/TembraViewWnd.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

namespace tembra {
namespace {

class ChartWindowsTest : public test::ShellFixture {
protected:
    std::vector<QMdiSubWindow*> Windows() {
        const QList<QMdiSubWindow*> list = Frame().MdiArea()->subWindowList();
        return {list.begin(), list.end()};
    }
    test::TempDir files;
};

TEST_F(ChartWindowsTest, AnOpenClosesOnlyUntouchedEmptyCharts) {
    ASSERT_FALSE(Start());
    CTembraDoc* empty = app->NewDocument();
    CTembraDoc* modified = app->NewDocument();
    modified->SetModifiedFlag(TRUE);
    CTembraDoc* holding = app->NewDocument();
    holding->GetChartLayers().CreateLayers();
    holding->GetState().AddObj(holding->GetEvents().CreateEvent().release(), FALSE);
    ASSERT_EQ(app->Documents().size(), 3u);

    CTembraDoc* opened = app->OpenDocumentFile(test::CopyOfSample(files, "A.tbr").string());
    ASSERT_NE(opened, nullptr);
    const std::vector<CTembraDoc*> documents = app->Documents();
    EXPECT_EQ(documents, (std::vector<CTembraDoc*>{modified, holding, opened}));
    EXPECT_EQ(std::count(documents.begin(), documents.end(), empty), 0);

    // The windows are tiled: full width, stacked.
    const QRect area = Frame().MdiArea()->viewport()->rect();
    const std::vector<QMdiSubWindow*> windows = Windows();
    ASSERT_EQ(windows.size(), 3u);
    std::vector<int> tops;
    for (QMdiSubWindow* w : windows) {
        EXPECT_EQ(w->width(), area.width());
        tops.push_back(w->y());
    }
    std::sort(tops.begin(), tops.end());
    EXPECT_EQ(tops.front(), 0);
    EXPECT_GE(tops[1], windows[0]->height() - 1);

    // The same file again: its window comes forward, nothing else happens.
    EXPECT_EQ(app->OpenDocumentFile(opened->GetPathName()), opened);
    EXPECT_EQ(app->Documents().size(), 3u);
    modified->SetModifiedFlag(FALSE);
}

// A window that no tiling places (a new chart beside an open one, a second window) comes up as
// the system's default window does: the next cascade step, reaching to the area's bottom right
// less the cascade's steps, not at the small size its contents ask for.
TEST_F(ChartWindowsTest, NewWindowsTakeTheDefaultPlaceOfACascade) {
    ASSERT_FALSE(Start());
    Frame().resize(1200, 900);
    app->NewDocument();
    app->Router().Execute(57648);
    const QRect area = Frame().MdiArea()->viewport()->rect();
    const std::vector<QMdiSubWindow*> windows = Windows();
    ASSERT_EQ(windows.size(), 2u);
    const int step = windows[1]->y() - windows[0]->y();
    EXPECT_GT(step, 0);
    EXPECT_EQ(windows[1]->x() - windows[0]->x(), step);
    for (const QMdiSubWindow* w : windows) {
        EXPECT_EQ(w->width(), windows[0]->width());
        EXPECT_EQ(w->height(), windows[0]->height());
    }
    EXPECT_GT(windows[0]->width(), area.width() / 2);
    EXPECT_GT(windows[0]->height(), area.height() / 2);
    EXPECT_EQ(area.width() - windows[0]->width(), area.height() - windows[0]->height());
    EXPECT_LE(windows[1]->geometry().right(), area.right());
    EXPECT_LE(windows[1]->geometry().bottom(), area.bottom());
}

TEST_F(ChartWindowsTest, AChangedChartAsksBeforeItCloses) {
    ASSERT_FALSE(Start());
    CTembraDoc* document = app->NewDocument();
    document->SetModifiedFlag(TRUE);
    std::vector<int> answers = {IDCANCEL, IDNO};
    ui.OnDialog("SaveChanges", [&](DialogRequest& r) {
        static_cast<SaveChangesRequest&>(r).answer = answers.front();
        answers.erase(answers.begin());
        return IDOK;
    });
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_FALSE(Windows()[0]->close()) << "Cancel keeps it";
    EXPECT_EQ(app->Documents().size(), 1u);
    EXPECT_TRUE(Windows()[0]->close());
    EXPECT_TRUE(app->Documents().empty());
}

// Ctrl+F4, the key of programs of several document windows, closes the active chart window as
// its close button does, wherever the focus lies in the main window (the chart, the term bar's
// field): a changed chart asks first, and Cancel keeps it; an unchanged one closes at once.
TEST_F(ChartWindowsTest, CtrlF4ClosesTheActiveChartWindowAsItsCloseDoes) {
    ASSERT_FALSE(Start());
    CTembraDoc* unchanged = app->OpenDocumentFile(test::CopyOfSample(files, "A.tbr").string());
    ASSERT_NE(unchanged, nullptr);
    QComboBox* terms = Frame().YogoBar()->YogoCombo();
    if (!terms->isVisible()) {
        app->Router().Execute(32955); // the term bar shown
    }
    ASSERT_TRUE(terms->isVisible());
    std::vector<int> answers;
    int asked = 0;
    ui.OnDialog("SaveChanges", [&](DialogRequest& r) {
        ++asked;
        static_cast<SaveChangesRequest&>(r).answer = answers.front();
        answers.erase(answers.begin());
        return IDOK;
    });
    // The keys go where the user's keys go: to the widget with the focus in the active window.
    const auto pressCtrlF4 = [] {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
        QApplication::processEvents();
    };
    struct Case {
        const char* focus;
        std::function<QWidget*()> place;
    };
    const Case cases[] = {
        {"the chart",
         [this] {
             return static_cast<QWidget*>(
                 Frame().MdiArea()->activeSubWindow()->findChild<CTembraViewWnd*>());
         }},
        {"the term bar's field", [terms] { return static_cast<QWidget*>(terms); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        const std::string name = std::string(c.focus) + ".tbr";
        CTembraDoc* changed = app->OpenDocumentFile(test::CopyOfSample(files, name).string());
        ASSERT_NE(changed, nullptr);
        changed->SetModifiedFlag(TRUE);
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        ASSERT_EQ(app->ActiveDocument(), changed);
        QWidget* place = c.place();
        ASSERT_NE(place, nullptr);
        place->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(place->hasFocus() || place->isAncestorOf(QApplication::focusWidget()));
        answers = {IDCANCEL, IDNO};
        asked = 0;
        pressCtrlF4();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(app->Documents().size(), 2u) << "Cancel keeps it";
        pressCtrlF4();
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(app->Documents(), std::vector<CTembraDoc*>{unchanged});
    }
    ASSERT_EQ(app->ActiveDocument(), unchanged);
    asked = 0;
    pressCtrlF4();
    EXPECT_EQ(asked, 0) << "an unchanged chart closes without a question";
    EXPECT_TRUE(app->Documents().empty());
    EXPECT_TRUE(Windows().empty());
}

TEST_F(ChartWindowsTest, ASecondWindowOnAChart) {
    ASSERT_FALSE(Start());
    CTembraDoc* document = app->NewDocument();
    app->Router().Execute(57648);
    ASSERT_EQ(Windows().size(), 2u);
    // The window menu lists both, the active one checked.
    QMenu* windowMenu = nullptr;
    for (QAction* top : Frame().menuBar()->actions()) {
        if (top->text() == QString::fromUtf8("ｳｨﾝﾄﾞｳ(&W)")) {
            windowMenu = top->menu();
        }
    }
    ASSERT_NE(windowMenu, nullptr);
    emit windowMenu->aboutToShow();
    QStringList listed;
    for (QAction* a : windowMenu->actions()) {
        if (a->property("chartWindow").toBool() && !a->isSeparator()) {
            listed << a->text() + (a->isChecked() ? "*" : "");
        }
    }
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[1].endsWith("*")) << listed.join(" | ").toStdString();
    // The titles as the windows' frames show them: the place of the modified mark holds the
    // mark or nothing, never "[*]".
    const auto titles = [&] {
        emit windowMenu->aboutToShow();
        QStringList texts;
        for (QAction* a : windowMenu->actions()) {
            if (a->property("chartWindow").toBool() && !a->isSeparator()) {
                texts << a->text();
            }
        }
        return texts;
    };
    const QString title = QString::fromStdString(Sjis::ToUtf8(document->GetTitle()));
    EXPECT_EQ(titles(),
              (QStringList{QStringLiteral("&1 ") + title, QStringLiteral("&2 ") + title}));
    document->SetModifiedFlag(TRUE);
    app->OnIdle();
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("&1 ") + title + QStringLiteral("*"),
                                     QStringLiteral("&2 ") + title + QStringLiteral("*")}));
    document->SetModifiedFlag(FALSE);
    EXPECT_TRUE(Windows()[1]->close());
    EXPECT_EQ(app->Documents(), (std::vector<CTembraDoc*>{document}));
    EXPECT_EQ(Windows().size(), 1u);
}

TEST_F(ChartWindowsTest, TheChartWindowShowsTheTitleAndTheRecentFilesFollow) {
    ASSERT_FALSE(Start());
    const std::string path = test::CopyOfSample(files, "工程表.tbr").string();
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    IChartWindow* chart = app->ActiveChart();
    ASSERT_NE(chart, nullptr);
    const QString title = QString::fromStdString(Sjis::ToUtf8(chart->Document().GetTitle()));
    EXPECT_TRUE(title.contains(QString::fromUtf8("工程表"))) << title.toStdString();
    EXPECT_EQ(Windows()[0]->windowTitle(), title + "[*]");
    EXPECT_EQ(app->RecentFiles().Paths().front(), path);
    EXPECT_EQ(app->LastFolder(), files.Path().string() + "/") << "where the next dialog starts";
    EXPECT_TRUE(Frame().Action(ID_FILE_MRU_FILE1)->text().contains(QString::fromStdString(path)));
    EXPECT_EQ(app->OpenDocumentFile(files.File("missing.tbr").string()), nullptr);
}

// Charts in folders whose names CP932 lacks a character of, or holds it only as another ("〜"
// as a Japanese input method types it), come back in the File menu after a restart and open from
// there; an entry whose folder is gone says that the file is missing, not that its lock could
// not be made, and leaves the list.
TEST_F(ChartWindowsTest, ChartsOfEveryPathOpenFromTheRecentFilesAfterARestart) {
    ASSERT_FALSE(Start());
    std::vector<std::string> charts;
    for (const char* folder : {"Büro Pläne", "𠮷野家", "現場〜第2期", "行方"}) {
        std::filesystem::create_directories(files.File(folder));
        charts.push_back(test::CopyOfSample(files, std::string(folder) + "/工程.tbr").string());
        ASSERT_NE(app->OpenDocumentFile(charts.back()), nullptr) << charts.back();
    }
    Choose(ID_APP_EXIT);
    app->ExitInstance();
    EndApp();
    std::filesystem::rename(files.File("行方"), files.File("移動済"));

    ASSERT_FALSE(Start());
    // Newest first: each entry, as the menu shows it, opens its chart.
    for (std::size_t i = 0; i + 1 < charts.size(); ++i) {
        const std::string& path = charts[charts.size() - 2 - i];
        SCOPED_TRACE(path);
        const UINT entry = ID_FILE_MRU_FILE1 + 1 + static_cast<UINT>(i);
        EXPECT_TRUE(Frame().Action(entry)->text().endsWith(QString::fromStdString(path)))
            << Frame().Action(entry)->text().toStdString();
        Choose(entry);
        ASSERT_NE(app->ActiveChart(), nullptr);
        EXPECT_EQ(app->ActiveChart()->Document().GetPathName(), path);
    }
    EXPECT_TRUE(ui.MessageTexts().empty()) << ::testing::PrintToString(ui.MessageTexts());
    EXPECT_EQ(app->Documents().size(), 3u);

    // The chart of the moved folder: now the last entry.
    const std::string gone = charts.back();
    const UINT last = ID_FILE_MRU_FILE1 + 3;
    ASSERT_TRUE(Frame().Action(last)->text().endsWith(QString::fromStdString(gone)));
    Choose(last);
    ASSERT_EQ(ui.MessageTexts().size(), 1u) << ::testing::PrintToString(ui.MessageTexts());
    EXPECT_EQ(ui.MessageTexts()[0],
              "ファイルを開けませんでした。\n" + gone + "\nファイルが見つかりません。");
    EXPECT_EQ(app->RecentFiles().Paths().size(), 3u);
    EXPECT_FALSE(Frame().Action(last)->isVisible());
}

TEST_F(ChartWindowsTest, FilesDroppedOnTheWindowAreOpened) {
    ASSERT_FALSE(Start());
    const std::string path = test::CopyOfSample(files, "dropped.tbr").string();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // A drop goes to the window that accepted the drag entering it.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &drop);
    ASSERT_EQ(app->Documents().size(), 1u);
    EXPECT_EQ(app->Documents()[0]->GetPathName(), path);
}

} // namespace
} // namespace tembra
