// The object list is the drawing order of the processes and events and the order a save writes:
// selecting everything, moving it and taking the move back (or doing it again) leaves that order
// as it was, whether the objects are deselected before the undo, after it, or by the move's own
// relation-line check. The shapes and the progress lines keep their own lists untouched.
#include "DocTestSupport.h"
#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/ChartShapes.h"
#include "document/TembraDoc.h"
#include "document/commands/EditMenu.h"
#include "document/parts/ChartProgressLines.h"
#include "document/state/EditTransaction.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiEngine.h"
#include "model/Event.h"
#include "model/KouteiDrag.h"
#include "model/OperationState.h"
#include "model/RecordCast.h"
#include "model/Shincyoku.h"
#include "shapes/ZukeiBox.h"
#include "support/ArchiveBytes.h"
#include "support/PropertySeeds.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <random>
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
                std::unique_ptr<CKoutei> process =
                    doc.GetState().CreateKoutei(&pos, AssignNumber::Yes);
                (kind == 'R' ? relation : processes.emplace_back()) = process.get();
                doc.GetState().AddObj(process.release(), FALSE);
                break;
            }
            case 'E': {
                auto* event = new CEvent;
                event->SetStartDate(start);
                event->SetStartRow(static_cast<WORD>(row));
                event->SetText("E" + std::to_string(row));
                doc.GetState().AddObj(event, FALSE);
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
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            CDataHeader* object = doc.GetState().GetNextObj(pos);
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
        for (const auto* list :
             {&doc.GetState().GetZukeiList(), &doc.GetState().GetShincyokuList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                records.push_back(list->GetNext(pos));
            }
        }
        return records;
    }

    // 全選択／解除 as the menu runs it: selects everything of the mode, or deselects.
    void ToggleSelectAll() { OnEditSelectAll(doc); }
    void Deselect() {
        if (doc.GetState().GetSelCount() > 0) {
            ToggleSelectAll();
        }
        ASSERT_EQ(doc.GetState().GetSelCount(), 0);
    }
    // The selection moved three days on and a row down as its gesture moves it: processes by the
    // drag's end (with the relation-line check in the same step), events by their move.
    void MoveSelection() {
        ASSERT_GT(doc.GetState().GetSelCount(), 0);
        if (GetParam().mode == COperationState::kModeEvent) {
            doc.GetEvents().OffsetSelectedEvents(CTimeSpan(3, 0, 0, 0), 1, 0);
            return;
        }
        const CKoutei* held =
            AsKoutei(doc.GetState().GetSelAt(doc.GetState().GetHeadSelPosition()));
        ASSERT_NE(held, nullptr);
        const CKouteiDrag drag = CKouteiDrag::Of(*held);
        const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Objects);
        doc.GetProcessEngine().DragKoutei(CTimeSpan(3, 0, 0, 0), 1, COperationState::kOpMove, drag);
        doc.GetProcessEngine().GetKouteiChains().PropagateKankei();
    }

    ScopedAppState app;
    ScopedUi ui;
    RecordingView view;
    CTembraDoc doc;
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
};

TEST_P(DrawingOrderTest, SelectAllThenDeselectKeepsTheOrder) {
    const OrderCase& c = GetParam();
    Build(c.chart);
    doc.GetState().GetOperation().SetMode(c.mode);
    const Snapshot original = Objects();
    const std::vector<const void*> others = OtherLists();

    ToggleSelectAll();
    ASSERT_GT(doc.GetState().GetSelCount(), 0);
    ToggleSelectAll();
    EXPECT_EQ(Objects(), original);
    EXPECT_EQ(OtherLists(), others);
}

TEST_P(DrawingOrderTest, UndoOfASelectAllMoveGivesTheOrderBack) {
    const OrderCase& c = GetParam();
    Build(c.chart);
    doc.GetState().GetOperation().SetMode(c.mode);
    const Snapshot original = Objects();
    const std::vector<const void*> others = OtherLists();
    CUndoHistory& history = doc.GetState().GetUndoHistory();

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

// ---- Sequences of selections --------------------------------------------------------------------
//
// Each object keeps its place in the drawing order whatever is selected, deselected, selected all
// over, deleted and brought back in between (the rows of DocSelectionTest.cpp show single
// sequences): the object list stays in the order the objects were made in.

class DrawingOrderSequenceTest : public testing::Test {
protected:
    DrawingOrderSequenceTest() {
        doc.GetChartLayers().CreateLayers();
        doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
        doc.AddView(&view);
    }

    // P0, P1, ... on their own rows, or events where kinds says 'E'.
    void Build(const std::string& kinds) {
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            const CTime start = Day(2027, 4, 5) + CTimeSpan(row, 0, 0, 0);
            CDataHeader* made = nullptr;
            if (kinds[i] == 'E') {
                auto* event = new CEvent;
                event->SetStartDate(start);
                event->SetStartRow(static_cast<WORD>(row));
                event->SetText("E" + std::to_string(i));
                made = event;
            } else {
                const CChartPos pos = Pos(start, start + CTimeSpan(3, 0, 0, 0), row, row);
                made = doc.GetState().CreateKoutei(&pos, AssignNumber::Yes).release();
            }
            doc.GetState().AddObj(made, FALSE);
            objects.push_back(made);
            names[made] = (kinds[i] == 'E' ? "E" : "P") + std::to_string(i);
        }
    }
    std::string Name(const CDataHeader* object) const {
        const auto it = names.find(object);
        return it != names.end() ? it->second : "?";
    }
    // The object list by names.
    std::vector<std::string> Order() const {
        std::vector<std::string> order;
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            order.push_back(Name(doc.GetState().GetNextObj(pos)));
        }
        return order;
    }
    // Whether the object list keeps the order the objects were made in.
    ::testing::AssertionResult InMadeOrder() const {
        std::size_t next = 0;
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            const CDataHeader* object = doc.GetState().GetNextObj(pos);
            while (next < objects.size() && objects[next] != object) {
                ++next;
            }
            if (next == objects.size()) {
                std::string shown;
                for (const std::string& name : Order()) {
                    shown += name + " ";
                }
                return ::testing::AssertionFailure() << "out of order: " << shown;
            }
            ++next;
        }
        return ::testing::AssertionSuccess();
    }

    void Select(CDataHeader* object) {
        if (CKoutei* process = AsKoutei(object)) {
            process->Select();
        } else {
            object->Select();
        }
        doc.GetState().SelectAt(doc.GetState().FindObj(object));
    }
    void Deselect(CDataHeader* object) {
        doc.GetState().UnselectAt(doc.GetState().FindSel(object));
    }
    // The selection deleted, as one edit.
    void DeleteSelection() {
        const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Objects);
        doc.DeleteSelection();
    }

    ScopedAppState app;
    ScopedUi ui;
    RecordingView view;
    CTembraDoc doc;
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
    // In the order they were made.
    std::vector<CDataHeader*> objects;
    std::map<const CDataHeader*, std::string> names;
};

// Random charts of processes and events, and random sequences of clicks, select-alls,
// deselections, deletions, undos and redos: at every step, and at the end with nothing
// selected, the object list keeps the order the objects were made in.
TEST_F(DrawingOrderSequenceTest, AnySequenceKeepsTheDrawingOrder) {
    const test::SeedRange seeds = test::PropertySeeds(500);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " (TEMBRA_PROPERTY_FIRST_SEED)");
        std::mt19937 random(seed);
        const auto below = [&random](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        doc.GetState().GetUndoHistory().Forget();
        doc.GetState().UnselectAll(FALSE);
        test::InEditStep(doc, [&] { doc.DeleteAllObjects(); });
        doc.GetState().GetUndoHistory().Forget();
        objects.clear();
        names.clear();
        std::string kinds;
        // Now and then more objects than a deselection of everything puts back one by one.
        for (std::size_t n = below(4) == 0 ? 30 + below(30) : 3 + below(8); kinds.size() < n;) {
            kinds += below(4) == 0 ? 'E' : 'P';
        }
        Build(kinds);
        const LONG mode =
            below(2) == 0 ? COperationState::kModeKoutei : COperationState::kModeEvent;
        std::string done;
        for (std::size_t steps = 1 + below(25); steps > 0 && !HasFailure(); --steps) {
            const std::size_t what = below(10);
            std::vector<CDataHeader*> listed;
            std::vector<CDataHeader*> selected;
            for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
                listed.push_back(doc.GetState().GetNextObj(pos));
            }
            for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
                selected.push_back(doc.GetState().GetNextSel(pos));
            }
            if (what < 4 && !listed.empty()) {
                CDataHeader* object = listed[below(listed.size())];
                done += " s" + Name(object);
                Select(object);
            } else if (what < 6 && !selected.empty()) {
                CDataHeader* object = selected[below(selected.size())];
                done += " d" + Name(object);
                Deselect(object);
            } else if (what == 6) {
                done += " a";
                doc.SelectAll(mode);
            } else if (what == 7) {
                done += below(2) == 0 ? " n" : " c";
                if (done.back() == 'n') {
                    doc.GetState().UnselectAll(FALSE);
                } else {
                    doc.GetState().CancelLastSel();
                }
            } else if (what == 8 && !selected.empty()) {
                done += " x";
                DeleteSelection();
            } else if (what == 9) {
                done += below(2) == 0 ? " u" : " r";
                if (done.back() == 'u') {
                    doc.GetState().GetUndoHistory().Undo();
                } else {
                    doc.GetState().GetUndoHistory().Redo();
                }
            }
            EXPECT_TRUE(InMadeOrder()) << kinds << ":" << done;
        }
        doc.GetState().UnselectAll(FALSE);
        EXPECT_TRUE(InMadeOrder()) << kinds << ":" << done;
        if (HasFailure()) {
            break;
        }
    }
}

} // namespace
} // namespace tembra
