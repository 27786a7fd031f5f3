/*
 * Tests how a CTembraDoc moves records between its object list, its selection list and its shape
 * list as selections change. Each test builds records through fixture helpers such as AddProcess,
 * Select and SelectWhole, and checks membership with IsInSel and IsInObj. The areas covered are
 * random selection churn, the order restored on deselection, select-all by mode, filter rules,
 * relation lines on paste, copy and cut to the application clipboard, link records, holiday
 * classes, and undoing a deletion. The application state has to exist before the document and
 * outlive it, which the fixture's base order arranges.
 */
#include "document/ChartClipboard.h"
#include "document/ChartLayers.h"
#include "document/TembraDoc.h"
#include "document/state/EditTransaction.h"
#include "engine/KouteiEngine.h"
#include "model/Event.h"
#include "model/HolidayUse.h"

#include "DocTestSupport.h"
#include "document_state/SelectionFixture.h"
#include "support/PropertySeeds.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Below;
using test::Day;
using test::ProbeRecord;
using test::ScopedAppState;

// The application state the document holds, made before the fixture's document.
struct FreshAppState {
    // Held in a base class so that it is built before the fixture's members.
    ScopedAppState app;
};

// C++ builds bases in declaration order and destroys them in reverse, so the app state is built
// before the fixture's document and torn down after it.
class SelectionTest : protected FreshAppState, public test::SelectionFixture<CTembraDoc> {};

// ---- The list invariant
// ---------------------------------------------------------------------------

TEST_F(SelectionTest, EveryObjectStaysInExactlyOneListWhateverTheSelectionDoes) {
    // Every non-shape record the test adds. Each must stay in exactly one of the object list or
    // the selection list.
    std::vector<CDataHeader*> objects;
    // Shapes are tracked apart because they live in the shape list and may also sit in the
    // selection list.
    std::vector<ProbeRecord*> shapes;
    const CTime base = Day(2005, 6, 1);
    for (int i = 0; i < 12; ++i) {
        // Starts spread over five days, lengths over zero to two days, and rows cycle. For
        // example, i = 7 starts two days after base, lasts one day, and runs from row 3 to row 0.
        const CTime start = base + CTimeSpan(i % 5, 0, 0, 0);
        objects.push_back(AddProcess(start, start + CTimeSpan(i % 3, 0, 0, 0), i % 4, (i + 1) % 4));
    }
    for (int i = 0; i < 4; ++i) {
        objects.push_back(AddEvent("event"));
        objects.push_back(AddDatedEvent(base + CTimeSpan(i, 0, 0, 0), i));
        shapes.push_back(AddShape("shape"));
    }

    // Counts each tracked record across the object list and the non-shape part of the selection
    // list. The selected flag must agree with selection membership, and shapes must never enter
    // the object list.
    const auto check = [&](int step) {
        std::multiset<const CDataHeader*> seen;
        for (POSITION p = doc.GetState().GetHeadObjPosition(); p != nullptr;) {
            seen.insert(doc.GetState().GetNextObj(p));
        }
        for (POSITION p = doc.GetState().GetHeadSelPosition(); p != nullptr;) {
            const CDataHeader* object = doc.GetState().GetNextSel(p);
            // Shapes appear in the selection list but are checked against the shape list below, so
            // they are not counted here.
            if (object->GetType() != kTypeZukei) {
                seen.insert(object);
            }
        }
        for (const CDataHeader* object : objects) {
            ASSERT_EQ(seen.count(object), 1u) << "step " << step;
            ASSERT_EQ(object->IsSelected() == 1, IsInSel(object)) << "step " << step;
            ASSERT_FALSE(IsInObj(object) && IsInSel(object)) << "step " << step;
        }
        // Equal sizes rule out entries the test never added and entries listed twice.
        ASSERT_EQ(seen.size(), objects.size()) << "step " << step;
        for (const ProbeRecord* shape : shapes) {
            ASSERT_NE(doc.GetState().GetZukeiList().Find(shape), nullptr) << "step " << step;
            ASSERT_FALSE(IsInObj(shape)) << "step " << step;
            ASSERT_EQ(shape->IsSelected() == 1, IsInSel(shape)) << "step " << step;
        }
    };

    // A fixed seed makes the 3000 steps repeat exactly, so the step number in a failure message
    // finds the same state again.
    std::mt19937 random(20240611);
    for (int step = 0; step < 3000; ++step) {
        // Each draw from Below is used as an index into a container of that size, so it stays
        // under its bound. Here it picks one of eight operations.
        switch (Below(random, 8)) {
        case 0:
            if (doc.GetState().GetObjCount() > 0) {
                doc.GetState().SelectAt(doc.GetState().GetObjList().FindIndex(
                    Below(random, doc.GetState().GetObjCount())));
            }
            break;
        case 1:
            if (doc.GetState().GetSelCount() > 0) {
                doc.GetState().UnselectAt(doc.GetState().GetSelList().FindIndex(
                    Below(random, doc.GetState().GetSelCount())));
            }
            break;
        case 2: {
            // The first day falls between two days before base and five days after it. For
            // example, draws of 0 and 3 give first = base − 2 days and last = base + 1 day.
            const std::int64_t first = base.GetTime() + (Below(random, 8) - 2) * 86400LL;
            const std::int64_t last = first + Below(random, 6) * 86400LL;
            // Each end gets -1 instead of a time on a third of draws, and the row arguments range
            // from -1 upwards. Half the calls use AreaNodes::Both and half use AreaNodes::Either.
            doc.GetState().SelectInArea(Below(random, 3) == 0 ? -1 : first, Below(random, 4) - 1,
                                        Below(random, 3) == 0 ? -1 : last, Below(random, 5) - 1,
                                        Below(random, 2) != 0 ? AreaNodes::Both
                                                              : AreaNodes::Either);
            break;
        }
        case 3:
            doc.GetState().CancelLastSel();
            break;
        case 4: {
            // A shape is only selected when it is not already selected, so SelectShape never sees
            // a selected shape.
            ProbeRecord* shape = shapes[static_cast<std::size_t>(Below(random, 4))];
            if (!shape->IsSelected()) {
                SelectShape(shape);
            }
            break;
        }
        case 5:
            // The mode is one of the five values that the select-all test also uses.
            doc.SelectAll(
                std::vector<LONG>{-1, 1, 2, 6, 7}[static_cast<std::size_t>(Below(random, 5))]);
            break;
        case 6:
            // The rule runs from -1 to 3, the same range the filter test covers.
            doc.FilterSelectedKoutei(Below(random, 5) - 1);
            break;
        default:
            if (Below(random, 4) == 0) {
                // A quarter of these steps drops the whole selection with a flag of 0 or 1. The
                // rest move a random selected entry to the tail, which changes the order later
                // deselections see.
                doc.GetState().UnselectAll(Below(random, 2));
            } else if (doc.GetState().GetSelCount() > 0) {
                doc.GetState().MoveSelToTail(doc.GetState().GetSelList().FindIndex(
                    Below(random, doc.GetState().GetSelCount())));
            }
            break;
        }
        check(step);
        // An ASSERT inside the lambda only leaves the lambda, so the loop stops here after the
        // first failing step.
        if (HasFatalFailure()) {
            return;
        }
    }
}

// ---- The order of the object list ---------------------------------------------------------------

class SelectionOrderTest : protected FreshAppState,
                           public test::SelectionOrderFixture<CTembraDoc> {};

// The order fixture holds eight records named A to H, and Order() gives the names left in the
// object list in list order.
TEST_F(SelectionOrderTest, DeselectingPutsEachObjectBackInItsPlace) {
    struct Case {
        const char* name;
        const char* picks; // selected in this order; '*' selects all processes
        bool movedToTail;  // then each moved to the end of the selection in turn, as a move does
        bool oneByOne;     // deselected by 1つｷｬﾝｾﾙ, else all at once
    };
    const Case cases[] = {
        {"all processes", "*", false, false},
        {"all processes, moved", "*", true, false},
        {"scattered picks", "FBGA", false, false},
        {"neighbours from the back", "DCB", false, false},
        {"neighbours from the back, moved", "DCB", true, true},
        {"everything", "ABCDEFGH", true, true},
        {"all processes after an event", "D*", false, true},
    };
    // All cases share one document, so each case must end with everything back in ABCDEFGH order
    // for the next case to start from the same list.
    for (const Case& c : cases) {
        for (const char* pick = c.picks; *pick != '\0'; ++pick) {
            // '*' selects all processes through mode 1. Any other character selects the record
            // with that name.
            if (*pick == '*') {
                doc.SelectAll(1);
            } else {
                Select(byName.at(std::string(1, *pick)));
            }
        }
        // Every record is in exactly one of the two lists, so the counts always add up to eight.
        ASSERT_EQ(Order().size() + static_cast<std::size_t>(doc.GetState().GetSelCount()), 8u)
            << c.name;
        if (c.movedToTail) {
            // Moving every entry to the tail in turn reorders the selection list, so the restored
            // order cannot depend on the selection order.
            doc.GetState().ForEachSelected(
                [this](POSITION pos, CDataHeader*) { doc.GetState().MoveSelToTail(pos); });
        }
        if (c.oneByOne) {
            // CancelLastSel is called until it reports that nothing was cancelled, which deselects
            // one record at a time from the back.
            while (doc.GetState().CancelLastSel()) {
            }
        } else {
            doc.GetState().UnselectAll(TRUE);
        }
        EXPECT_EQ(Order(), "ABCDEFGH") << c.name;
    }
}

// Clicks in any order between select-alls, and a deletion taken back: every object goes back
// to its own place, not in front of whatever followed it when it was selected.
struct SequenceCase {
    const char* name;
    // "sX" selects X, "dX" deselects it, "a" selects everything (all processes, then all
    // events), "n" deselects everything, "x" deletes the selection and takes the deletion back.
    const char* steps;
};

// Lets gtest print a case by its name instead of by the bytes of the struct.
void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class SelectionSequenceTest : public SelectionOrderTest,
                              public testing::WithParamInterface<SequenceCase> {};

TEST_P(SelectionSequenceTest, EachObjectGoesBackToItsPlaceWhateverCameBetween) {
    // Steps are separated by whitespace, and each one is a letter optionally followed by a record
    // name.
    std::istringstream steps(GetParam().steps);
    for (std::string step; steps >> step;) {
        // The lookup is deferred because "a", "n" and "x" have no name; byName.at with an empty
        // suffix would throw.
        const auto object = [&] { return byName.at(step.substr(1)); };
        switch (step[0]) {
        case 's':
            Select(object());
            break;
        case 'd':
            // FindSel gives the record's position in the selection list, which UnselectAt takes.
            doc.GetState().UnselectAt(doc.GetState().FindSel(object()));
            break;
        case 'a':
            // All processes are selected first, then all events.
            doc.SelectAll(COperationState::kModeKoutei);
            doc.SelectAll(COperationState::kModeEvent);
            break;
        case 'n':
            doc.GetState().UnselectAll(TRUE);
            break;
        case 'x': {
            {
                // The inner block ends the transaction before Undo is called, so the deletion is a
                // finished undo step. Undo returns 1 when it takes one back.
                const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Objects);
                doc.DeleteSelection();
            }
            ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
            break;
        }
        default:
            FAIL() << step;
        }
    }
    // Everything is deselected at the end so that all records are back in the object list before
    // the order is compared. For example, "a dE a dF" leaves everything but F selected, and this
    // call returns the rest.
    doc.GetState().UnselectAll(TRUE);
    EXPECT_EQ(Order(), "ABCDEFGH");
}

// The last argument names each instance after its case, which is why the names use underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, SelectionSequenceTest,
    testing::Values(SequenceCase{"selected_backwards_deselected_in_the_same_order", "sD sC dD dC"},
                    SequenceCase{"deselected_between_two_select_alls", "a dE a dF"},
                    SequenceCase{"a_deleted_selection_taken_back", "sC sF x dC dF"},
                    SequenceCase{"selected_over_and_over", "sF sB dF sF a dB dF n sB"}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

// ---- Select all ---------------------------------------------------------------------------------

TEST_F(SelectionTest, SelectAllTakesTheObjectsOfTheMode) {
    // Both processes span the same days. The second one is moved to layer 3, and that layer is set
    // to kNotDrawn below.
    CKoutei* shown = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 1, 1);
    CKoutei* hidden = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 2, 2);
    hidden->SetLayer(3);
    doc.GetState().GetLayers()[3]->SetState(CLayerSet::kNotDrawn);
    // The term is attached to the visible process, so a term-selecting mode has something to mark.
    auto term = std::make_unique<CYogo>();
    shown->AddYogo(term, TRUE);
    ProbeRecord* event = AddEvent("event");

    struct Case {
        LONG mode;
        std::vector<CDataHeader*> selected;
        bool lineAndNodes;
        bool terms;
        bool resources;
    };
    // In every case the hidden process stays unselected. Mode 6 takes only the event and mode 4
    // takes nothing. Modes 1, 2 and 7 each mark a different part of the visible process.
    const std::vector<Case> cases = {
        {-1, {shown}, true, false, false}, // the current mode: processes
        {1, {shown}, true, false, false},
        // What a hidden layer holds is left in every mode.
        {2, {shown}, false, true, false},
        {7, {shown}, false, false, true},
        {6, {event}, false, false, false},
        {4, {}, false, false, false},
    };
    for (const Case& c : cases) {
        // Clearing the selection first makes each case's count and set reflect that mode alone.
        doc.GetState().UnselectAll(FALSE);
        EXPECT_EQ(doc.SelectAll(c.mode), static_cast<int>(c.selected.size()))
            << static_cast<int>(c.mode);
        std::set<CDataHeader*> selected;
        for (POSITION p = doc.GetState().GetHeadSelPosition(); p != nullptr;) {
            selected.insert(doc.GetState().GetNextSel(p));
        }
        EXPECT_EQ(selected, std::set<CDataHeader*>(c.selected.begin(), c.selected.end()))
            << static_cast<int>(c.mode);
        // The part flags of the visible process are checked only for the modes that select it.
        if (c.mode == 1 || c.mode == 2 || c.mode == 7) {
            EXPECT_EQ(shown->IsLinesSelected() == 1 && shown->IsStartLandSelected() == 1 &&
                          shown->IsEndLandSelected() == 1,
                      c.lineAndNodes)
                << static_cast<int>(c.mode);
            // Index 0 is the single term added above.
            EXPECT_EQ(shown->IsYogoSelected(0) == 1, c.terms) << static_cast<int>(c.mode);
            EXPECT_EQ(shown->GetShigen()->IsSelected() == 1, c.resources)
                << static_cast<int>(c.mode);
        }
    }
}

// ---- Filter -------------------------------------------------------------------------------------

TEST_F(SelectionTest, FilterDeselectsProcessesByRule) {
    struct Parts {
        bool line, start, end;
    };
    // Six combinations of selected line, start node and end node, one process each.
    const std::vector<Parts> parts = {{true, true, true},  {true, true, false},
                                      {true, false, true}, {true, false, false},
                                      {false, true, true}, {false, false, false}};
    // Whether each of the processes above stays selected, by rule.
    struct Case {
        int rule;
        std::vector<bool> stays;
    };
    // Rule -1 drops all six processes. Rule 0 keeps those with the line and at least one node.
    // Rule 1 keeps those with the start node, rule 2 those with the end node, and rule 3 only
    // those with all three parts.
    const std::vector<Case> cases = {
        {-1, {false, false, false, false, false, false}},
        {0, {true, true, true, false, false, false}},
        {1, {true, true, false, false, true, false}},
        {2, {true, false, true, false, true, false}},
        {3, {true, false, false, false, false, false}},
    };
    // Each case adds six fresh processes, and processes from earlier cases stay in the document
    // but are deselected.
    for (const Case& c : cases) {
        doc.GetState().UnselectAll(FALSE);
        std::vector<CKoutei*> processes;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            CKoutei* process = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), static_cast<int>(i),
                                          static_cast<int>(i));
            if (parts[i].line) {
                process->SelectLines();
            }
            if (parts[i].start) {
                process->SelectStartLand();
            }
            if (parts[i].end) {
                process->SelectEndLand();
            }
            Select(process);
            processes.push_back(process);
        }
        // The pivot of a duration change is never filtered.
        CKoutei* marked = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 9, 9);
        Select(marked);
        marked->SetAdjustMark(1);
        // A selected event shows that filtering leaves records that are not processes in the
        // selection.
        ProbeRecord* event = AddEvent("event");
        Select(event);

        doc.FilterSelectedKoutei(c.rule);
        for (std::size_t i = 0; i < processes.size(); ++i) {
            EXPECT_EQ(IsInSel(processes[i]), c.stays[i]) << "rule " << c.rule << " process " << i;
        }
        EXPECT_TRUE(IsInSel(marked)) << c.rule;
        EXPECT_TRUE(IsInSel(event)) << c.rule;
        // The mark is cleared so that only the current case's pivot carries one.
        marked->SetAdjustMark(0);
    }
}

TEST_F(SelectionTest, AGateLinePickedAloneSurvivesRuleZero) {
    // The process has only its line selected and no node, a case that rule 0 drops in the table
    // above. It is kept here only while it is the sole selection.
    CKoutei* gate = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 1, 1);
    gate->GetLines()->GetAttr().m_style = 6;
    gate->SelectLines();
    Select(gate);
    doc.FilterSelectedKoutei(0);
    EXPECT_TRUE(IsInSel(gate));

    // With a second object selected it is filtered like any other.
    ProbeRecord* event = AddEvent("event");
    Select(event);
    doc.FilterSelectedKoutei(0);
    EXPECT_FALSE(IsInSel(gate));
}

TEST_F(SelectionTest, FilterActsOnlyInTheProcessMode) {
    CKoutei* process = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 1, 1);
    Select(process);
    // The process was selected first, then the mode was switched, so the filter runs outside the
    // process mode.
    doc.GetState().GetOperation().SetMode(COperationState::kModeEvent);
    doc.FilterSelectedKoutei(-1);
    EXPECT_TRUE(IsInSel(process));
}

// ---- Relation lines -----------------------------------------------------------------------------

// The kind codes are read from the file: a node whose header says "process" is still a node, and
// no selection ever uses it as a process.
TEST_F(SelectionTest, ARecordWithAProcesssKindCodesIsNoProcess) {
    // A node record is given a process type and kind code and placed straight into the object
    // list.
    auto* impostor = new CLand();
    impostor->SetType(kTypeKoutei);
    impostor->SetKind(kKindKoutei);
    doc.GetState().GetObjList().AddTail(impostor);
    for (LONG mode : {1, 2, 7}) {
        EXPECT_EQ(doc.SelectAll(mode), 0) << mode;
    }
    // A call with -1 for every bound still selects nothing, so area selection skips the node just
    // as select-all does.
    EXPECT_EQ(doc.GetState().SelectInArea(-1, -1, -1, -1, AreaNodes::Either), 0);
    EXPECT_EQ(impostor->IsSelected(), 0);
    EXPECT_NE(doc.GetState().FindObj(impostor), nullptr);
}

TEST_F(SelectionTest, PastedRelationLinesWithoutTheirEndsAreMarked) {
    CKoutei* a = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 1, 1);
    CKoutei* b = AddProcess(Day(2005, 6, 8), Day(2005, 6, 12), 2, 2);
    CKoutei* half = AddProcess(Day(2005, 6, 13), Day(2005, 6, 15), 3, 3);
    // a and b are selected as whole processes, while half has only its start node selected.
    a->Select();
    b->Select();
    half->SelectStartLand(); // pasted without its end node
    // Builds a process from one process's end to the next one's start, flags it as a relation
    // line, and stores the sequence numbers of both ends as its node numbers.
    const auto relationLine = [&](CKoutei* from, CKoutei* to) {
        CKoutei* line = AddProcess(from->GetEndTime(), to->GetStartTime(), 1, 2);
        line->SetRelationLine(1);
        line->SetStartLandNo(from->GetSeqNumber().GetHigh(), from->GetSeqNumber().GetLow());
        line->SetEndLandNo(to->GetSeqNumber().GetHigh(), to->GetSeqNumber().GetLow());
        return line;
    };
    CKoutei* whole = relationLine(a, b);
    CKoutei* toHalf = relationLine(a, half);
    // The outsider is owned here and never added to the document or to the pasted list.
    auto outsider = doc.GetState().CreateKoutei(nullptr, AssignNumber::Yes); // never pasted
    CKoutei* toOutside = relationLine(b, outsider.get());
    ProbeRecord* event = AddEvent("event");

    ObList<CDataHeader> pasted;
    for (CDataHeader* object :
         std::vector<CDataHeader*>{a, b, half, whole, toHalf, toOutside, event}) {
        pasted.AddTail(object);
    }
    // Only whole has both ends among fully pasted processes, so the count is 1. The other two
    // relation lines are marked 0xFFFF.
    EXPECT_EQ(doc.GetChartClipboard().MarkPastedRelationLines(pasted), 1);
    EXPECT_EQ(whole->IsRelationLine(), 1);
    EXPECT_EQ(toHalf->IsRelationLine(), 0xFFFF);
    EXPECT_EQ(toOutside->IsRelationLine(), 0xFFFF);
    std::vector<CDataHeader*> left;
    for (POSITION p = pasted.GetHeadPosition(); p != nullptr;) {
        left.push_back(pasted.GetNext(p));
    }
    // Plain processes are removed from the list, while relation lines and the event stay in their
    // order.
    EXPECT_EQ(left, (std::vector<CDataHeader*>{whole, toHalf, toOutside, event}));

    ObList<CDataHeader> plainOnly;
    plainOnly.AddTail(a);
    // A list holding only a plain process yields 0 and is left empty.
    EXPECT_EQ(doc.GetChartClipboard().MarkPastedRelationLines(plainOnly), 0);
    EXPECT_TRUE(plainOnly.IsEmpty());
}

TEST_F(SelectionTest, SelectedRelationLinesFollowAReplacedProcess) {
    CKoutei* old = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 1, 1);
    auto replacement = doc.GetState().CreateKoutei(nullptr, AssignNumber::Yes);
    CKoutei* selectedLine = AddProcess(Day(2005, 6, 5), Day(2005, 6, 8), 1, 2);
    CKoutei* otherLine = AddProcess(Day(2005, 6, 5), Day(2005, 6, 8), 1, 2);
    for (CKoutei* line : {selectedLine, otherLine}) {
        line->SetRelationLine(1);
        line->SetStartLandNo(old->GetSeqNumber().GetHigh(), old->GetSeqNumber().GetLow());
        line->SetEndLandNo(old->GetSeqNumber().GetHigh(), old->GetSeqNumber().GetLow());
    }
    // Only this line is selected, so only it may follow a replacement.
    SelectWhole(selectedLine);

    auto relationReplacement = doc.GetState().CreateKoutei(nullptr, AssignNumber::Yes);
    relationReplacement->SetRelationLine(1);
    // The replacement is itself a relation line, so no selected line is reattached to it.
    doc.GetChartClipboard().ReattachPastedRelationLines(old, relationReplacement.get());
    EXPECT_EQ(selectedLine->GetStartLandNo(), old->GetSeqNumber()) << "a relation line names none";

    // Both node numbers of the selected line move to the replacement, while the unselected line
    // keeps the old ones.
    doc.GetChartClipboard().ReattachPastedRelationLines(old, replacement.get());
    EXPECT_EQ(selectedLine->GetStartLandNo(), replacement->GetSeqNumber());
    EXPECT_EQ(selectedLine->GetEndLandNo(), replacement->GetSeqNumber());
    EXPECT_EQ(otherLine->GetStartLandNo(), old->GetSeqNumber()) << "not selected";
}

// ---- Copy, cut, links ---------------------------------------------------------------------------

TEST_F(SelectionTest, CopyTakesFullySelectedProcessesWithTheirNumbers) {
    CKoutei* whole = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 1, 1);
    CKoutei* part = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 2, 2);
    // A resource name is registered so the copy can carry it to the application clipboard.
    doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 2, "crane"));
    // The clipboard already holds an entry, and afterwards it holds only the copy, so copying
    // replaces the earlier content.
    app->GetObjectClipboard().AddTail(new ProbeRecord(kTypeEvent, "old clipboard"));
    SelectWhole(whole);
    // part has only its start node selected, which rule 3 filters out before copying.
    part->SelectStartLand();
    Select(part);

    // Returns 1, one process copied.
    EXPECT_EQ(doc.GetChartClipboard().CopySelectedObjects(), 1);
    EXPECT_FALSE(IsInSel(part)) << "rule 3 filtered it";
    const OwnedObList<CDataHeader>& clipboard = app->GetObjectClipboard();
    ASSERT_EQ(clipboard.GetCount(), 1);
    // The copy is a separate object that keeps the sequence number and all four selected flags.
    auto* copy = static_cast<CKoutei*>(clipboard.GetHead());
    EXPECT_NE(copy, whole);
    EXPECT_EQ(copy->GetSeqNumber(), whole->GetSeqNumber());
    EXPECT_EQ(copy->IsSelected() + copy->IsLinesSelected() + copy->IsStartLandSelected() +
                  copy->IsEndLandSelected(),
              4);
    ASSERT_EQ(app->GetShigenNameClipboard().size(), 1u);
    EXPECT_EQ(app->GetShigenNameClipboard()[0]->GetName(), "crane");
    EXPECT_TRUE(IsInSel(whole)) << "a copy leaves the selection as it is";
}

TEST_F(SelectionTest, CutDeletesTheSelectionInOneUndoStep) {
    CKoutei* whole = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 1, 1);
    CKoutei* stays = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 2, 2);
    SelectWhole(whole);
    SelectWhole(stays);
    // In the term mode no filter runs, so both processes reach the clipboard.
    doc.GetState().GetOperation().SetMode(
        COperationState::kModeYogo); // no filter outside the process mode
    // With its line deselected, stays is only partly selected. The cut copies it but leaves it in
    // the document.
    stays->DeselectLines();

    EXPECT_EQ(doc.GetChartClipboard().CutSelectedObjects(), 0);
    EXPECT_EQ(app->GetObjectClipboard().GetCount(), 2);
    EXPECT_FALSE(IsInSel(whole));
    EXPECT_FALSE(IsInObj(whole));
    EXPECT_TRUE(IsInObj(stays)) << "only some of its parts were selected";
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
    // One wait was begun and every wait was ended.
    EXPECT_EQ(ui->WaitDepth(), 0);
    EXPECT_EQ(ui->WaitBegins(), 1);

    // The deleted process comes back into the list of its selected flag.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_TRUE(IsInSel(whole));
    EXPECT_EQ(whole->IsSelected(), 1);
}

TEST_F(SelectionTest, LinkRecordsTurnCalendarDurationsIntoWorkingTime) {
    // The calendar is cleared and then given two holidays, June 4 and 5, inside the June 1–11 span
    // of every process below.
    CCalendar calendar;
    calendar.Clear();
    calendar.AddDayFlag(2005, 6, 4, CCalendar::kRuleHoliday);
    calendar.AddDayFlag(2005, 6, 5, CCalendar::kRuleHoliday);
    const CTimeSpan tenDays(10, 0, 0, 0);

    struct Case {
        const char* what;
        WORD holidayAttr;
        WORD relation;
        CTimeSpan duration;
        int endRow;
        bool linked;
        CTimeSpan expected;
    };
    // Calendar-day processes lose the two holidays, so ten days becomes eight. Working-day
    // processes are not linked, unless they are relation lines. A one-day process across two rows
    // ends at zero, while on one row it keeps its day.
    const std::vector<Case> cases = {
        {"calendar days", 0, 0, tenDays, 1, true, CTimeSpan(8, 0, 0, 0)},
        {"working days", 1, 0, tenDays, 1, false, tenDays},
        {"relation line", 1, 1, tenDays, 1, true, CTimeSpan(8, 0, 0, 0)},
        {"shorter than its holidays, across rows", 0, 0, CTimeSpan(1, 0, 0, 0), 2, true,
         CTimeSpan()},
        {"shorter than its holidays, one row", 0, 0, CTimeSpan(1, 0, 0, 0), 1, true,
         CTimeSpan(1, 0, 0, 0)},
    };
    std::vector<CKoutei*> processes;
    for (const Case& c : cases) {
        auto process = doc.GetState().CreateKoutei(nullptr, AssignNumber::Yes);
        process->SetStartDate(Day(2005, 6, 1));
        process->SetEndDate(Day(2005, 6, 11));
        process->SetStartRow(1);
        process->SetEndRow(static_cast<WORD>(c.endRow));
        process->GetLines()->GetAttr().m_holiday = c.holidayAttr;
        process->SetRelationLine(c.relation);
        process->SetDuration(c.duration);
        processes.push_back(process.get());
        // The clipboard takes ownership through release. The raw pointer kept in processes is used
        // only for the checks below.
        app->GetObjectClipboard().AddTail(process.release());
    }
    // An event on the clipboard gets no link record.
    app->GetObjectClipboard().AddTail(new ProbeRecord(kTypeEvent, "event"));

    doc.GetChartClipboard().BuildKouteiLinks(calendar);
    std::vector<const CKoutei*> linked;
    // Collects the process behind each link record so that each one's count can be checked.
    for (const auto& link : app->GetProcessInfoList()) {
        linked.push_back(link->GetKoutei());
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(std::count(linked.begin(), linked.end(), processes[i]) == 1, c.linked) << c.what;
        EXPECT_EQ(processes[i]->GetDuration(), c.expected) << c.what;
    }

    // A new build starts from no records.
    app->GetObjectClipboard().DeleteAll();
    app->ClearProcessInfoList();
    doc.GetChartClipboard().BuildKouteiLinks(calendar);
    EXPECT_TRUE(app->GetProcessInfoList().empty());
}

// ---- Holiday classes ----------------------------------------------------------------------------

TEST_F(SelectionTest, HolidayClassesOfTheSelectedProcesses) {
    const auto add = [&](int endDay, WORD holiday) {
        CKoutei* process = AddProcess(Day(2005, 6, 1), Day(2005, 6, endDay), 1, 1);
        process->GetLines()->GetAttr().m_holiday = holiday;
        return process;
    };
    // Three calendar-day processes of different lengths and one working-day process.
    CKoutei* calendar20 = add(20, 0);
    CKoutei* working = add(15, 1);
    CKoutei* calendar10 = add(10, 0);
    CKoutei* calendar10b = add(10, 0);

    // With nothing selected the result is CalendarDays.
    EXPECT_EQ(doc.GetProcessEngine().ClassifyHolidayUse(nullptr), HolidayUse::CalendarDays)
        << "nothing selected";
    SelectWhole(working);
    EXPECT_EQ(doc.GetProcessEngine().ClassifyHolidayUse(nullptr), HolidayUse::WorkingDays);
    for (CKoutei* process : {calendar20, calendar10, calendar10b}) {
        SelectWhole(process);
    }
    CTembraDoc::KouteiList out;
    // A selection that mixes both classes yields Mixed. The calendar-day processes come out
    // shortest first, with calendar10 ahead of calendar10b.
    EXPECT_EQ(doc.GetProcessEngine().ClassifyHolidayUse(&out), HolidayUse::Mixed);
    EXPECT_EQ(out, (CTembraDoc::KouteiList{calendar10, calendar10b, calendar20}));

    ObList<CDataHeader> list;
    list.AddTail(calendar20);
    list.AddTail(AddEvent("event"));
    // The static form reads only the list it is given, and the event in it does not change the
    // class.
    EXPECT_EQ(CKouteiEngine::ClassifyHolidayUseInList(list, nullptr), HolidayUse::CalendarDays);
}

// ---- Deletion and undo
// ------------------------------------------------------------------------------

TEST_F(SelectionTest, UndoingADeletionPutsEachKindBack) {
    ProbeRecord* shape = AddShape("shape");
    SelectShape(shape);
    ProbeRecord* event = AddEvent("event");
    Select(event);
    CKoutei* process = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 1, 1);
    SelectWhole(process);

    // The history is emptied so that only the deletion's entries are counted.
    doc.GetState().GetUndoHistory().Forget();
    // The deletion runs inside one edit step and removes the shape, the event and the process.
    test::InEditStep(doc, [&] { doc.DeleteSelection(); });
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
    EXPECT_EQ(doc.GetState().GetZukeiList().Find(shape), nullptr);
    // The deletion leaves three entries, one for each kind of record deleted.
    EXPECT_EQ(doc.GetState().GetUndoHistory().GetUndoList().size(), 3u);

    // One undo puts all three kinds back, each into the selection.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_NE(doc.GetState().GetZukeiList().Find(shape), nullptr);
    EXPECT_TRUE(IsInSel(shape));
    EXPECT_TRUE(IsInSel(event));
    EXPECT_TRUE(IsInSel(process));
    // Redo deletes them again, taking the shape out of the shape list and the process out of the
    // selection.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
    EXPECT_EQ(doc.GetState().GetZukeiList().Find(shape), nullptr);
    EXPECT_FALSE(IsInSel(process));
}

} // namespace
} // namespace tembra
