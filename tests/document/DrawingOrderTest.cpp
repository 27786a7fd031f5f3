// The object list is the drawing order of the processes and events and the order a save writes:
// selecting everything, moving it and taking the move back (or doing it again) leaves that order
// as it was, whether the objects are deselected before the undo, after it, or by the move's own
// relation-line check. The shapes and the progress lines keep their own lists untouched.
#include "DocTestSupport.h"
#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/ChartProgressLines.h"
#include "document/ChartShapes.h"
#include "document/EditTransaction.h"
#include "document/KouteiChains.h"
#include "document/RecordCast.h"
#include "document/TembraDoc.h"
#include "document/commands/EditMenu.h"
#include "model/Event.h"
#include "model/KouteiDrag.h"
#include "model/OperationState.h"
#include "model/Shincyoku.h"
#include "shapes/ZukeiBox.h"
#include "support/ArchiveBytes.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tembra {
namespace {

using test::Bytes;
using test::Day;
using test::Pos;
using test::RecordingView;
using test::ScopedAppState;
using test::ScopedUi;

// Every object of the object list in its order: a name (a process by its number, an event by its
// text) and its stored bytes.
using Snapshot = std::vector<std::pair<std::string, Bytes>>;

std::vector<std::string> Names(const Snapshot& snapshot) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : snapshot) {
        names.push_back(name);
    }
    return names;
}

struct OrderCase {
    const char* name;
    // P a process, R a relation line from the first process to the second, E an event, S a shape,
    // L a progress line; in the order they are made.
    const char* chart;
    LONG mode; // the object mode select-all works in
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawingOrderTest : public testing::TestWithParam<OrderCase> {
protected:
    DrawingOrderTest() {
        doc.GetChartLayers().CreateLayers();
        doc.AddView(&view);
    }

    void Build(const std::string& chart) {
        std::vector<CKoutei*> processes;
        CKoutei* relation = nullptr;
        int row = 1;
        for (const char kind : chart) {
            const CTime start = Day(2027, 4, 5) + CTimeSpan(2 * row, 0, 0, 0);
            switch (kind) {
            case 'P':
            case 'R': {
                const CChartPos pos = Pos(start, start + CTimeSpan(4, 0, 0, 0), row, row);
                std::unique_ptr<CKoutei> process = doc.CreateKoutei(&pos, AssignNumber::Yes);
                (kind == 'R' ? relation : processes.emplace_back()) = process.get();
                doc.AddObj(process.release(), FALSE);
                break;
            }
            case 'E': {
                auto* event = new CEvent;
                event->SetStartDate(start);
                event->SetStartRow(static_cast<WORD>(row));
                event->SetText("E" + std::to_string(row));
                doc.AddObj(event, FALSE);
                break;
            }
            case 'S': {
                auto* shape = new CZukeiBox;
                doc.GetShapes().AddZukei(shape, FALSE);
                break;
            }
            case 'L':
                doc.GetProgressLines().AddShincyoku(new CShincyoku, Redraw::No);
                break;
            default:
                FAIL() << kind;
            }
            ++row;
        }
        if (relation != nullptr) {
            ASSERT_GE(processes.size(), 2u);
            // From the first one's end to the second one's start, as the relation check puts it.
            const CObSeqNumber& from = processes[0]->GetSeqNumber();
            const CObSeqNumber& to = processes[1]->GetSeqNumber();
            relation->SetRelationLine(1);
            relation->SetLineShape(kLineShapeRelation);
            relation->SetStartLandNo(from.GetHigh(), from.GetLow());
            relation->SetEndLandNo(to.GetHigh(), to.GetLow());
            relation->SetStartDate(processes[0]->GetEndTime());
            relation->SetStartRow(processes[0]->GetEndRow());
            relation->SetEndDate(processes[1]->GetStartTime());
            relation->SetEndRow(processes[1]->GetStartRow());
        }
    }

    Snapshot Objects() {
        Snapshot objects;
        for (POSITION pos = doc.GetHeadObjPosition(); pos != nullptr;) {
            CDataHeader* object = doc.GetNextObj(pos);
            std::string name = "?";
            if (const CKoutei* process = AsKoutei(object)) {
                name = "P" + std::to_string(process->GetSeqNumber().GetLow());
            } else if (const CEvent* event = AsEvent(object)) {
                name = event->GetText();
            }
            objects.emplace_back(name, test::Store(*object, doc));
        }
        return objects;
    }
    // The shapes and progress lines, which no step here touches.
    std::vector<const void*> OtherLists() {
        std::vector<const void*> records;
        for (const auto* list : {&doc.GetZukeiList(), &doc.GetShincyokuList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                records.push_back(list->GetNext(pos));
            }
        }
        return records;
    }

    // 全選択／解除 as the menu runs it: selects everything of the mode, or deselects.
    void ToggleSelectAll() { OnEditSelectAll(doc); }
    void Deselect() {
        if (doc.GetSelCount() > 0) {
            ToggleSelectAll();
        }
        ASSERT_EQ(doc.GetSelCount(), 0);
    }
    // The selection moved three days on and a row down as its gesture moves it: processes by the
    // drag's end (with the relation-line check in the same step), events by their move.
    void MoveSelection() {
        ASSERT_GT(doc.GetSelCount(), 0);
        if (GetParam().mode == COperationState::kModeEvent) {
            doc.GetEvents().OffsetSelectedEvents(CTimeSpan(3, 0, 0, 0), 1, 0);
            return;
        }
        const CKoutei* held = AsKoutei(doc.GetSelAt(doc.GetHeadSelPosition()));
        ASSERT_NE(held, nullptr);
        const CKouteiDrag drag = CKouteiDrag::Of(*held);
        const CEditTransaction edit(doc.GetUndoHistory(), ChartChange::Objects);
        doc.DragKoutei(CTimeSpan(3, 0, 0, 0), 1, COperationState::kOpMove, drag);
        doc.GetKouteiChains().PropagateKankei();
    }

    ScopedAppState app;
    ScopedUi ui;
    RecordingView view;
    CTembraDoc doc;
};

TEST_P(DrawingOrderTest, SelectAllThenDeselectKeepsTheOrder) {
    const OrderCase& c = GetParam();
    Build(c.chart);
    doc.GetOperation().SetMode(c.mode);
    const Snapshot original = Objects();
    const std::vector<const void*> others = OtherLists();

    ToggleSelectAll();
    ASSERT_GT(doc.GetSelCount(), 0);
    ToggleSelectAll();
    EXPECT_EQ(Objects(), original);
    EXPECT_EQ(OtherLists(), others);
}

TEST_P(DrawingOrderTest, UndoOfASelectAllMoveGivesTheOrderBack) {
    const OrderCase& c = GetParam();
    Build(c.chart);
    doc.GetOperation().SetMode(c.mode);
    const Snapshot original = Objects();
    const std::vector<const void*> others = OtherLists();
    CUndoHistory& history = doc.GetUndoHistory();

    // Moved, deselected, then taken back and done again.
    ToggleSelectAll();
    MoveSelection();
    Deselect();
    const Snapshot moved = Objects();
    EXPECT_EQ(Names(moved), Names(original));
    EXPECT_NE(moved, original) << "the move moved something";
    ASSERT_EQ(history.Undo(), 1);
    Deselect();
    EXPECT_EQ(Objects(), original) << "undone after the deselection";
    ASSERT_EQ(history.Redo(), 1);
    Deselect();
    EXPECT_EQ(Objects(), moved) << "redone";

    // Moved again from the start, taken back while still selected, then deselected.
    ASSERT_EQ(history.Undo(), 1);
    Deselect();
    ASSERT_EQ(Objects(), original);
    ToggleSelectAll();
    MoveSelection();
    ASSERT_EQ(history.Undo(), 1);
    Deselect();
    EXPECT_EQ(Objects(), original) << "undone before the deselection";
    ASSERT_EQ(history.Redo(), 1);
    Deselect();
    EXPECT_EQ(Objects(), moved) << "redone before the deselection";
    EXPECT_EQ(OtherLists(), others);
}

INSTANTIATE_TEST_SUITE_P(
    Charts, DrawingOrderTest,
    testing::Values(
        OrderCase{"processes_between_events", "EPEPPE", COperationState::kModeKoutei},
        OrderCase{"events_between_processes", "PEPEEP", COperationState::kModeEvent},
        OrderCase{"with_shapes_and_progress_lines", "SPELPSEP", COperationState::kModeKoutei},
        OrderCase{"events_with_shapes_and_progress_lines", "LESPEPS", COperationState::kModeEvent},
        // The relation line's check deselects everything inside the move.
        OrderCase{"relation_line", "PEPRE", COperationState::kModeKoutei}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

} // namespace
} // namespace tembra
