// Only an edit marks a chart changed, through the main window as a user works in it: after a save,
// clicks that select and deselect processes, a band, select all, the modes and operations chosen,
// a scroll and a zoom leave the chart as its file holds it (no modified mark in the window's
// title, no auto-save copy due, nothing for the close to ask); a drag, a name typed into an item
// cell and an undo after the save mark it.
#include "ChartGestureFixture.h"

#include "chart/Chart.h"
#include "document/KoumokuCells.h"
#include "document/menus/CommandIds.h"
#include "model/KoumokuData.h"
#include "model/Shigen.h"
#include "platform/Sjis.h"
#include "shell/YogoBar.h"
#include "support/qt/WaitUntil.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <string>

namespace tembra {
namespace {

using test::Day;
using test::kDrawOperation;
using test::kEditOperation;
using test::kEventMode;
using test::kProcessMode;
using test::kZoomIn;

class ChartChangedMarkTest : public test::ChartGestureFixture {
protected:
    // The chart saved under its name: as its file holds it.
    void Save() {
        ASSERT_TRUE(doc->DoSave(files.File("marks.tbr").string(), TRUE));
        app->UpdateCommandStates();
        ASSERT_FALSE(Marked());
    }
    // Marked changed: the modified flag, the flag that has the auto-save write a copy, and the
    // mark in the window's title.
    bool Marked() {
        app->UpdateCommandStates();
        const bool shown = Frame().MdiArea()->subWindowList().front()->isWindowModified();
        const bool modified = doc->IsModified() != FALSE;
        const bool changed = doc->GetState().GetChangedFlag() != FALSE;
        EXPECT_EQ(shown, modified);
        EXPECT_EQ(changed, modified);
        return modified || changed;
    }
    void Activate() {
        Frame().activateWindow();
        test::WaitUntil([this] { return Frame().isActiveWindow(); });
        ASSERT_TRUE(Frame().isActiveWindow());
    }
    // A click in the middle of the process's line, in the process mode's edit operation.
    void Pick(const std::string& name) {
        Command(kProcessMode);
        Command(kEditOperation);
        Click(LineMiddle(*Find(name)));
    }
    // A name typed into the item cell of a row in the item bar, as a click on the cell in the
    // draw operation starts it.
    void TypeItem(int row, const char* name) {
        Activate();
        Command(kDrawOperation);
        const CPageLayout& layout = View().GetPageLayout();
        const CRect items = layout.GetKoumokuRect();
        View().KeepPointAt(CPoint(items.left + 10, layout.RowToY(row, 0)), CPoint(40, 300));
        QApplication::processEvents();
        Click(Device(CPoint((items.left + items.right) / 2, layout.RowToY(row, 0))));
        QLineEdit* field = Frame().YogoBar()->YogoCombo()->lineEdit();
        test::WaitUntil([field] {
            QWidget* focus = QApplication::focusWidget();
            return focus == field || focus == field->parentWidget();
        });
        field->selectAll();
        QInputMethodEvent typed;
        typed.setCommitString(QString::fromUtf8(name));
        QApplication::sendEvent(field, &typed);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Resources on every process and a resource-loading graph over the rows below them, its
    // shapes built on the chart's settings, as a save leaves them.
    void AddLoadingGraph() {
        doc->GetState().GetShigenNames().push_back(
            std::make_unique<CShigenName>(WORD{1}, WORD{1}, std::string("WORK")));
        for (const auto* list : {&doc->GetState().GetObjList(), &doc->GetState().GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                if (CKoutei* process = AsKoutei(list->GetNext(pos))) {
                    process->GetShigen()->AddShigenData(
                        std::make_unique<CShigenData>(WORD{1}, WORD{3}));
                }
            }
        }
        auto graph = std::make_unique<CChart>();
        graph->SetPurpose(CChart::kPurposeLoading);
        graph->SetTopRow(10);
        graph->SetBottomRow(15);
        graph->SetSeriesCount(1);
        graph->SetSeriesShown(0, 1);
        doc->GetState().GetChartList().AddTail(graph.release());
        doc->BuildChartsOnSettings();
        doc->GetState().GetNotifier().Tell(ChartChange::Whole);
        QApplication::processEvents();
    }

    test::TempDir files;
};

TEST_F(ChartChangedMarkTest, OnlyAnEditMarksTheChart) {
    Open();
    Draw("A", 3, Day(4, 5), Day(4, 26));
    Draw("B", 6, Day(4, 12), Day(5, 20));
    AddLoadingGraph();
    struct Case {
        const char* what;
        std::function<void()> act;
        bool marks;
        int selected = -1; // the objects selected after it; -1: not looked at
    };
    const Case cases[] = {
        {"a click that selects a process", [&] { Pick("A"); }, false, 1},
        {"a click on another process",
         [&] {
             Pick("A");
             Click(LineMiddle(*Find("B")));
         },
         false, 1},
        {"a click beside every process, which deselects",
         [&] {
             Pick("A");
             Click(At(Day(6, 20), 9, false));
         },
         false, 0},
        {"a band round a process",
         [&] {
             Pick("B");
             ScrollTo(Day(4, 1), 2);
             const QPoint from = At(Day(4, 2), 2, false);
             const QPoint to = At(Day(4, 28), 4, false);
             Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
             Move((from + to) / 2, Qt::LeftButton);
             Move(to, Qt::LeftButton);
             Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
         },
         false, 1},
        {"select all", [&] { Command(test::kSelectAll); }, false, 2},
        {"the event mode chosen with a process selected",
         [&] {
             Pick("A");
             Command(kEventMode);
         },
         false, 0},
        {"the draw operation chosen with a process selected",
         [&] {
             Pick("A");
             Command(kDrawOperation);
         },
         false},
        {"a scroll and a zoom",
         [&] {
             Pick("A");
             QScrollBar* bar = pane->horizontalScrollBar();
             bar->setValue(bar->value() + bar->pageStep());
             QApplication::processEvents();
             Command(kZoomIn);
         },
         false, 1},
        {"a zoom of the chart with its resource-loading graph",
         [&] {
             Command(kZoomIn);
             Command(kZoomIn);
         },
         false},
        {"a second window opened on the chart and closed",
         [&] {
             app->Router().Execute(ID_WINDOW_NEW);
             QApplication::processEvents();
             ASSERT_EQ(Frame().MdiArea()->subWindowList().size(), 2);
             Frame().MdiArea()->subWindowList().back()->close();
             Frame().MdiArea()->setActiveSubWindow(Frame().MdiArea()->subWindowList().front());
             QApplication::processEvents();
         },
         false},
        {"a drag of a process", [&] { Drag("A", LineMiddle(*Find("A")), 2, 0); }, true},
        {"a name typed into an item cell", [&] { TypeItem(2, "基礎工事"); }, true},
        {"an undo after the save",
         [&] {
             Drag("B", LineMiddle(*Find("B")), 1, 0);
             Save();
             Command(test::kUndo);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Command(kProcessMode);
        Save();
        c.act();
        EXPECT_EQ(Marked(), c.marks);
        if (c.selected >= 0) {
            EXPECT_EQ(doc->GetState().GetSelCount(), c.selected);
        }
    }
    const CKoumokuData* cell = doc->GetKoumokuCells().GetKoumokuCell(2, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Sjis::ToUtf8(cell->GetText()), "基礎工事");
}

} // namespace
} // namespace tembra
