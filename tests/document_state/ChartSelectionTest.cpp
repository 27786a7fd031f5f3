// The selection of the chart's state: the moves between the object list and the selection
// (deselecting, cancelling, the order an object goes back in, selecting an area), the relation
// lines, and the replacements recorded for undo.
#include "document/state/ChartSelection.h"

#include "document/FailingAllocator.h"
#include "document/state/DocumentState.h"
#include "document_state/SelectionFixture.h"
#include "document_state/StateDocument.h"
#include "document_state/StateTestSupport.h"
#include "model/Calendar.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/Yogo.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Day;
using test::DeletionLog;
using test::FailingAllocation;
using test::Pos;
using test::ProbeRecord;

// The shared selection helpers (AddProcess, AddEvent, Select, SelectWhole, IsInObj, IsInSel, the
// recording view) run against a plain state document, and every test reaches the lists through
// doc.GetState().
class SelectionTest : public test::SelectionFixture<test::StateDocument> {};
// The order fixture holds objects named A to H in the object list, reachable through byName, and
// Order() spells the object list as a string of those names.
class SelectionOrderTest : public test::SelectionOrderFixture<test::StateDocument> {};

// Adding an object to the lists without selecting it already sets both the document's modified
// flag and the state's own changed flag.
TEST_F(SelectionTest, AddingToTheListsMarksTheDocumentChanged) {
    AddEvent("event");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetState().GetChangedFlag());
}

// ---- Deselecting ------------------------------------------------------------------------------

TEST_F(SelectionTest, DeselectingAProcessClearsItsPartsAndPlainNodeNumbers) {
    CKoutei* plain = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 1, 1);
    CKoutei* relation = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 2, 2);
    // Only this process is a relation line: its node numbers must survive the deselection below,
    // while the plain one's are cleared.
    relation->SetRelationLine(1);
    // Each process gets every selectable part marked (a term, the resource label, the adjust mark)
    // before it is moved whole into the selection, so the deselection has something of each kind
    // to clear.
    for (CKoutei* process : {plain, relation}) {
        process->SetStartLandNo(0, 11);
        process->SetEndLandNo(0, 12);
        auto term = std::make_unique<CYogo>();
        ASSERT_TRUE(process->AddYogo(term, TRUE));
        process->SelectYogo(-1);
        process->GetShigen()->Select();
        process->SetAdjustMark(1);
        SelectWhole(process);
    }
    // Both processes go back to the object list with every part's flag and the adjust mark
    // cleared, and the view counts below show each one was redrawn at least once.
    doc.GetState().UnselectAll(TRUE);
    for (CKoutei* process : {plain, relation}) {
        EXPECT_TRUE(IsInObj(process));
        EXPECT_EQ(process->IsSelected(), 0);
        EXPECT_EQ(process->IsLinesSelected() + process->IsStartLandSelected() +
                      process->IsEndLandSelected(),
                  0);
        EXPECT_EQ(process->IsYogoSelected(0), 0);
        EXPECT_EQ(process->GetShigen()->IsSelected(), 0);
        // The adjust mark set above is read back through the state's static accessor.
        EXPECT_EQ(CDocumentState::GetMark(process), 0);
        EXPECT_GE(view.CountFor(process), 1);
    }
    // Node numbers are cleared only for the plain process; the relation line keeps 11 and 12.
    EXPECT_TRUE(plain->GetStartLandNo().IsNull());
    EXPECT_TRUE(plain->GetEndLandNo().IsNull());
    EXPECT_EQ(relation->GetStartLandNo().GetLow(), 11u);
    EXPECT_EQ(relation->GetEndLandNo().GetLow(), 12u);
}

TEST_F(SelectionTest, CancellingTheLastSelectionOfAShapeOnlyRedrawsIt) {
    CKoutei* process = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 1, 1);
    SelectWhole(process);
    ProbeRecord* shape = AddShape("shape");
    SelectShape(shape);
    // The count is taken here so the check below sees exactly the one redraw the cancel adds.
    const int before = view.CountFor(shape);

    // The most recent selection is undone first: the shape chosen after the process.
    ASSERT_TRUE(doc.GetState().CancelLastSel());
    EXPECT_EQ(shape->IsSelected(), 0);
    EXPECT_FALSE(IsInSel(shape));
    EXPECT_FALSE(IsInObj(shape));
    // A shape lives in its own list, so cancelling its selection leaves it there and never puts it
    // into the object list.
    EXPECT_NE(doc.GetState().GetZukeiList().Find(shape), nullptr);
    EXPECT_EQ(view.CountFor(shape), before + 1);
    EXPECT_TRUE(IsInSel(process));

    // The second cancel returns the process to the object list, and a third finds an empty
    // selection and returns false.
    ASSERT_TRUE(doc.GetState().CancelLastSel());
    EXPECT_TRUE(IsInObj(process));
    EXPECT_FALSE(doc.GetState().CancelLastSel()) << "nothing left to cancel";
}

TEST_F(SelectionTest, MoveSelToTailKeepsTheObjectSelected) {
    ProbeRecord* a = AddEvent("a");
    ProbeRecord* b = AddEvent("b");
    Select(a);
    Select(b);
    // a was selected first, so it stands at the head until moved; the move changes neither its
    // selected flag nor the count.
    doc.GetState().MoveSelToTail(doc.GetState().FindSel(a));
    EXPECT_EQ(doc.GetState().GetSelList().GetTail(), a);
    EXPECT_EQ(doc.GetState().GetSelList().GetHead(), b);
    EXPECT_EQ(a->IsSelected(), 1);
    EXPECT_EQ(doc.GetState().GetSelCount(), 2);
}

TEST_F(SelectionTest, RelationLinesMoveOutOfAndIntoTheSelection) {
    CKoutei* plain = AddProcess(Day(2005, 6, 1), Day(2005, 6, 5), 1, 1);
    CKoutei* relation = AddProcess(Day(2005, 6, 5), Day(2005, 6, 8), 1, 2);
    relation->SetRelationLine(1);
    // Only relation lines are taken into the selection, and with their lines flag set.
    doc.GetState().SelectRelationLines();
    EXPECT_TRUE(IsInSel(relation));
    EXPECT_EQ(relation->IsLinesSelected(), 1);
    EXPECT_FALSE(IsInSel(plain));
    // A plain process chosen by hand must stay selected through DeselectRelationLines, which takes
    // out only the relation lines.
    SelectWhole(plain);
    doc.GetState().DeselectRelationLines();
    EXPECT_FALSE(IsInSel(relation));
    EXPECT_TRUE(IsInSel(plain));
}

// ---- The order of the object list ---------------------------------------------------------------

TEST_F(SelectionOrderTest, AnObjectWhosePlaceWasDeletedGoesInFrontOfTheNextOne) {
    Select(byName.at("C"));
    Select(byName.at("D"));
    // D is deleted through the selection inside an edit step, which returns 1, so D's old place in
    // the object list no longer exists when C goes back.
    ASSERT_EQ(
        test::InEditStep(
            doc,
            [&] { return doc.GetState().DeleteSelAt(doc.GetState().FindSel(byName.at("D"))); }),
        1);
    byName.erase("D");
    Select(byName.at("H"));
    CDataHeader* const last = byName.at("H");
    // H is pulled from the selection without a deselection and freed, so nothing is owed a place
    // at the end of the list.
    doc.GetState().GetSelList().RemoveAt(doc.GetState().FindSel(last)); // the last one, gone
    delete last;
    byName.erase("H");
    // C goes back between B and E, in front of the object that followed the deleted D, giving
    // ABCEFG.
    doc.GetState().UnselectAll(TRUE);
    EXPECT_EQ(Order(), "ABCEFG");
}

// A new object comes after the others, and a selection emptied some other way leaves nothing
// behind for the next one.
TEST_F(SelectionOrderTest, NewAndReselectedObjectsAfterAnEmptiedSelection) {
    Select(byName.at("B"));
    // B leaves the selection without going back, so the object list lacks it and the state must
    // keep no place for it.
    doc.GetState().GetSelList().RemoveAt(
        doc.GetState().FindSel(byName.at("B"))); // emptied without a deselection
    ProbeRecord* added = AddEvent("I");
    doc.GetState().SelectAt(doc.GetState().FindObj(added));
    byName["I"] = added;
    Select(byName.at("E"));
    doc.GetState().UnselectAll(TRUE);
    EXPECT_EQ(Order(), "ACDEFGHI");
    // No list holds B any more, so the test frees it itself.
    delete byName.at("B");
}

// ---- Area selection -----------------------------------------------------------------------------

TEST_F(SelectionTest, AreaSelectionAtThePeriodsEdges) {
    const CTime first = Day(2005, 6, 1);
    const CTime last = Day(2005, 6, 30);
    // Each case says which parts the area from 1 to 30 June, rows 1 to 3, takes: e.g. a process
    // from 20 May to 30 June takes its line and end node but not its start node, and one of zero
    // length takes nothing on 1 June but everything on 30 June.
    struct Case {
        const char* what;
        CTime start, end;
        int startRow, endRow;
        // TRUE asks for AreaNodes::Both, where a node alone inside the area does not take the
        // line.
        BOOL bothNodes;
        bool line, startNode, endNode;
    };
    const std::vector<Case> cases = {
        {"zero length on the first date", first, first, 1, 1, FALSE, false, false, false},
        {"zero length on the next day", first + CTimeSpan(1, 0, 0, 0),
         first + CTimeSpan(1, 0, 0, 0), 1, 2, FALSE, true, true, true},
        {"zero length on the last date", last, last, 1, 1, FALSE, true, true, true},
        {"ending on the last date", Day(2005, 5, 20), last, 1, 1, FALSE, true, false, true},
        {"starting on the first date", first, Day(2005, 7, 10), 1, 1, FALSE, true, true, false},
        {"starting on the last date", last, Day(2005, 7, 10), 1, 1, FALSE, false, false, false},
        {"ending on the first date", Day(2005, 5, 20), first, 1, 1, FALSE, false, false, false},
        {"inside", Day(2005, 6, 10), Day(2005, 6, 20), 1, 1, FALSE, true, true, true},
        {"start row outside", Day(2005, 6, 10), Day(2005, 6, 20), 0, 3, FALSE, true, false, true},
        {"one node, both required", Day(2005, 6, 10), Day(2005, 7, 20), 1, 1, TRUE, false, true,
         false},
        {"both nodes, both required", Day(2005, 6, 10), Day(2005, 6, 20), 1, 3, TRUE, true, true,
         true},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty selection and removes and frees its process afterwards,
        // so the next case sees only its own process.
        doc.GetState().UnselectAll(FALSE);
        CKoutei* process = AddProcess(c.start, c.end, c.startRow, c.endRow);
        doc.GetState().SelectInArea(first.GetTime(), 1, last.GetTime(), 3,
                                    c.bothNodes ? AreaNodes::Both : AreaNodes::Either);
        // A process counts as selected when any one of its three parts was taken.
        const bool any = c.line || c.startNode || c.endNode;
        EXPECT_EQ(IsInSel(process), any) << c.what;
        EXPECT_EQ(process->IsLinesSelected() == 1, c.line) << c.what;
        EXPECT_EQ(process->IsStartLandSelected() == 1, c.startNode) << c.what;
        EXPECT_EQ(process->IsEndLandSelected() == 1, c.endNode) << c.what;
        doc.GetState().UnselectAll(FALSE);
        // The process is back in the object list after the deselection, so it is removed from
        // there before it is freed.
        doc.GetState().GetObjList().RemoveAt(doc.GetState().FindObj(process));
        delete process;
    }
}

TEST_F(SelectionTest, AreaWithoutLimitsAndTheCrossbarOfAGate) {
    CKoutei* early = AddProcess(Day(1995, 1, 1), Day(1995, 1, 3), 0, 0);
    CKoutei* farRow = AddProcess(Day(2019, 1, 1), Day(2019, 1, 3), 9000, 9000);
    CKoutei* gate = AddProcess(Day(2005, 6, 1), Day(2005, 6, 9), 2, 2);
    gate->GetLines()->GetAttr().m_style = 6;
    // With the ends on row 2, a bend offset of 5 puts the crossbar on row 7.
    gate->GetLines()->SetBendOffset(5); // crossbar on row 7

    // Negative bounds: from the beginning, without end.
    EXPECT_EQ(doc.GetState().SelectInArea(-5, -1, -1, -1, AreaNodes::Either), 3);
    EXPECT_TRUE(IsInSel(early));
    EXPECT_TRUE(IsInSel(farRow));
    doc.GetState().UnselectAll(FALSE);

    // Only the crossbar's row lies in the rows: the line alone is selected.
    EXPECT_EQ(doc.GetState().SelectInArea(Day(2005, 6, 1).GetTime(), 6, Day(2005, 6, 30).GetTime(),
                                          8, AreaNodes::Both),
              1);
    EXPECT_TRUE(IsInSel(gate));
    EXPECT_EQ(gate->IsLinesSelected(), 1);
    EXPECT_EQ(gate->IsStartLandSelected() + gate->IsEndLandSelected(), 0);
}

TEST_F(SelectionTest, AreaSelectionOfEvents) {
    const CTime first = Day(2005, 6, 1);
    const CTime last = Day(2005, 6, 30);
    struct Case {
        const char* what;
        CTime date;
        int row;
        bool selected;
    };
    // Event dates count from the first date up to but not including the last, and both row 1 and
    // row 3 are inside: an event one second (CTimeSpan(1)) before 30 June is taken, one on 30 June
    // is not.
    const std::vector<Case> cases = {
        {"on the first date", first, 1, true},
        {"just before the first date", first - CTimeSpan(1), 2, false},
        {"on the last date", last, 2, false},
        {"just before the last date", last - CTimeSpan(1), 2, true},
        {"on the first row", Day(2005, 6, 10), 1, true},
        {"on the last row", Day(2005, 6, 10), 3, true},
        {"above the rows", Day(2005, 6, 10), 0, false},
        {"below the rows", Day(2005, 6, 10), 4, false},
    };
    for (const Case& c : cases) {
        doc.GetState().UnselectAll(FALSE);
        CEvent* event = AddDatedEvent(c.date, c.row);
        // The call returns how many objects it took, here 1 or 0 for the single event.
        EXPECT_EQ(
            doc.GetState().SelectInArea(first.GetTime(), 1, last.GetTime(), 3, AreaNodes::Either),
            c.selected ? 1 : 0)
            << c.what;
        EXPECT_EQ(IsInSel(event), c.selected) << c.what;
        EXPECT_EQ(event->IsSelected() == 1, c.selected) << c.what;
        doc.GetState().UnselectAll(FALSE);
        doc.GetState().GetObjList().RemoveAt(doc.GetState().FindObj(event));
        delete event;
    }

    // Without limits every event is taken; a record that only carries an event's kind codes is
    // no event and stays where it is.
    CEvent* early = AddDatedEvent(Day(1991, 1, 1), 0);
    CEvent* farRow = AddDatedEvent(Day(2020, 12, 30), 9000);
    // This record carries an event's kind codes but is no event, so the unlimited area must leave
    // it in the object list.
    ProbeRecord* impostor = AddEvent("not an event");
    // With every limit at -1 both dated events are counted, whatever their date or row.
    EXPECT_EQ(doc.GetState().SelectInArea(-1, -1, -1, -1, AreaNodes::Either), 2);
    EXPECT_TRUE(IsInSel(early));
    EXPECT_TRUE(IsInSel(farRow));
    EXPECT_TRUE(IsInObj(impostor));
}

// ---- Replacing ----------------------------------------------------------------------------------

TEST_F(SelectionTest, ReplacingRecordsTheChangeForUndo) {
    ProbeRecord* old = AddEvent("old");
    auto* replacement = new ProbeRecord(kTypeEvent, "new");
    // Inside an edit step the replacement is recorded, so Undo returns 1 and swaps the two objects
    // back, and Redo swaps them again.
    EXPECT_EQ(test::InEditStep(doc,
                               [&] {
                                   return doc.GetState().ReplaceObjAt(doc.GetState().FindObj(old),
                                                                      replacement);
                               }),
              old);
    EXPECT_TRUE(IsInObj(replacement));
    EXPECT_FALSE(IsInObj(old));
    EXPECT_EQ(view.CountFor(replacement), 1);
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_TRUE(IsInObj(old));
    EXPECT_FALSE(IsInObj(replacement));
    ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
    EXPECT_TRUE(IsInObj(replacement));

    struct Case {
        SelReplaceMode mode;
        bool selected;
        // Where the selected copy stands: the tail, or the old object's place (the head).
        bool atTail;
    };
    // Deselect leaves the copy unselected in the object list; KeepAtTail puts it after second;
    // KeepInPlace puts it in first's place, the head.
    for (const Case c : {Case{SelReplaceMode::Deselect, false, false},
                         Case{SelReplaceMode::KeepAtTail, true, true},
                         Case{SelReplaceMode::KeepInPlace, true, false}}) {
        ProbeRecord* first = AddEvent("first");
        ProbeRecord* second = AddEvent("second");
        Select(first);
        Select(second);
        auto* copy = new ProbeRecord(kTypeEvent, "copy");
        // The copy is marked selected beforehand; with Deselect the call must clear that mark.
        copy->Select();
        EXPECT_EQ(test::InEditStep(doc,
                                   [&] {
                                       return doc.GetState().ReplaceSelAt(
                                           doc.GetState().FindSel(first), copy, c.mode);
                                   }),
                  first);
        EXPECT_EQ(IsInSel(copy), c.selected) << static_cast<int>(c.mode);
        EXPECT_EQ(copy->IsSelected() == 1, c.selected) << static_cast<int>(c.mode);
        if (c.selected) {
            EXPECT_EQ(c.atTail ? doc.GetState().GetSelList().GetTail()
                               : doc.GetState().GetSelList().GetHead(),
                      copy)
                << static_cast<int>(c.mode);
        } else {
            EXPECT_TRUE(IsInObj(copy));
        }
        // Each case clears the selection before the next adds its own pair.
        doc.GetState().UnselectAll(FALSE);
    }
}

// An edit that puts its changed copies at the end of the selection (the objects last chosen)
// moves them there; its undo puts the objects back in the order they were chosen, and its redo
// moves the copies on again, however many of one step changed and wherever they stood.
TEST_F(SelectionTest, AnUndoGivesTheSelectionItsOrderBack) {
    struct Case {
        const char* name;
        std::vector<std::string> replaced; // in the edit's order
        SelReplaceMode mode;
        std::vector<std::string> after;
    };
    // With KeepAtTail each copy goes after everything already selected: replacing a then b gives
    // c, a', b'; replacing a and then its copy a' leaves b, c, a''.
    const Case cases[] = {
        {"the first to the end", {"a"}, SelReplaceMode::KeepAtTail, {"b", "c", "a'"}},
        {"the middle one to the end", {"b"}, SelReplaceMode::KeepAtTail, {"a", "c", "b'"}},
        {"the last stays the last", {"c"}, SelReplaceMode::KeepAtTail, {"a", "b", "c'"}},
        {"two, one after the other", {"a", "b"}, SelReplaceMode::KeepAtTail, {"c", "a'", "b'"}},
        {"two, the later first", {"b", "a"}, SelReplaceMode::KeepAtTail, {"c", "b'", "a'"}},
        {"every one", {"a", "b", "c"}, SelReplaceMode::KeepAtTail, {"a'", "b'", "c'"}},
        {"one changed twice", {"a", "a'"}, SelReplaceMode::KeepAtTail, {"b", "c", "a''"}},
        {"kept in place", {"a", "b"}, SelReplaceMode::KeepInPlace, {"a'", "b'", "c"}},
    };
    // The selection's names read from head to tail.
    const auto selection = [this] {
        std::vector<std::string> names;
        for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
            names.push_back(
                static_cast<const ProbeRecord*>(doc.GetState().GetNextSel(pos))->Name());
        }
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // a, b and c are selected in that order, which is the order each undo must restore.
        for (const char* name : {"a", "b", "c"}) {
            Select(AddEvent(name));
        }
        const std::vector<std::string> before = selection();
        test::InEditStep(doc, [&] {
            for (const std::string& name : c.replaced) {
                // The loop walks from the head to the named object with no end check, so each name
                // must be in the selection when its turn comes, as a' is after the first step of
                // "one changed twice".
                POSITION pos = doc.GetState().GetHeadSelPosition();
                while (static_cast<const ProbeRecord*>(doc.GetState().GetSelList().GetAt(pos))
                           ->Name() != name) {
                    doc.GetState().GetSelList().GetNext(pos);
                }
                auto* copy = new ProbeRecord(kTypeEvent, name + "'");
                copy->Select();
                doc.GetState().ReplaceSelAt(pos, copy, c.mode);
            }
            return 0;
        });
        EXPECT_EQ(selection(), c.after);
        ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
        EXPECT_EQ(selection(), before);
        ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
        EXPECT_EQ(selection(), c.after);
        // Undoing after a redo must again give the chosen order, not the order the redo left.
        ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
        EXPECT_EQ(selection(), before) << "undone a second time";
        // Every object the undo put back is still flagged selected.
        for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
            EXPECT_EQ(doc.GetState().GetNextSel(pos)->IsSelected(), 1);
        }
        doc.GetState().UnselectAll(FALSE);
        // The history is forgotten and every object freed so each case starts from empty lists.
        doc.GetState().GetUndoHistory().Forget();
        while (doc.GetState().GetObjCount() > 0) {
            delete doc.GetState().GetObjList().RemoveHead();
        }
    }
}

// An object put in its own place changes nothing: it stays listed where it was, selected as it
// was, nothing is recorded, redrawn or deleted.
TEST_F(SelectionTest, ReplacingAnObjectByItselfChangesNothing) {
    ProbeRecord* plain = AddEvent("plain");
    ProbeRecord* first = AddEvent("first");
    ProbeRecord* second = AddEvent("second");
    Select(first);
    Select(second);
    // History, deletion log and update count are reset here so that any effect of the
    // self-replacements below would show.
    doc.GetState().GetUndoHistory().Forget();
    DeletionLog().clear();
    const std::size_t updates = view.updates.size();

    // Replacing an object by itself hands back nothing, instead of the old object a real
    // replacement returns.
    EXPECT_EQ(doc.GetState().ReplaceObjAt(doc.GetState().FindObj(plain), plain), nullptr);
    // Every replace mode is tried, and none may move first to the tail or deselect it.
    for (const SelReplaceMode mode :
         {SelReplaceMode::KeepAtTail, SelReplaceMode::Deselect, SelReplaceMode::KeepInPlace}) {
        EXPECT_EQ(doc.GetState().ReplaceSelAt(doc.GetState().FindSel(first), first, mode), nullptr)
            << static_cast<int>(mode);
    }

    EXPECT_TRUE(DeletionLog().empty());
    EXPECT_TRUE(IsInObj(plain));
    EXPECT_EQ(doc.GetState().GetSelList().GetHead(), first) << "neither moved nor deselected";
    EXPECT_EQ(first->IsSelected(), 1);
    EXPECT_EQ(doc.GetState().GetSelCount(), 2);
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
    EXPECT_EQ(view.updates.size(), updates);
}

// When the history cannot take the replaced object, the replacement still takes its place and
// the replaced object, which no list holds any more, goes.
TEST_F(SelectionTest, AReplacementTheHistoryCannotRecordStillReplaces) {
    struct Case {
        bool selected;
        SelReplaceMode mode;
        bool staysSelected;
    };
    constexpr SelReplaceMode kKeep = SelReplaceMode::KeepAtTail;
    // An unselected old object goes to the object list; a selected one stays in the selection with
    // KeepAtTail and goes to the object list with Deselect.
    for (const Case c : {Case{false, kKeep, false}, Case{true, kKeep, true},
                         Case{true, SelReplaceMode::Deselect, false}}) {
        ProbeRecord* old = AddEvent("old");
        if (c.selected) {
            Select(old);
        }
        auto* replacement = new ProbeRecord(kTypeEvent, "new");
        if (c.selected) {
            replacement->Select();
        }
        doc.GetState().GetUndoHistory().Forget();
        DeletionLog().clear();
        CDataHeader* result = nullptr;
        {
            // Inside this scope the allocation the history needs is refused, and Fired confirms
            // that one was.
            FailingAllocation failing(0);
            result =
                c.selected
                    ? doc.GetState().ReplaceSelAt(doc.GetState().FindSel(old), replacement, c.mode)
                    : doc.GetState().ReplaceObjAt(doc.GetState().FindObj(old), replacement);
            EXPECT_TRUE(failing.Fired()) << c.selected << static_cast<int>(c.mode);
        }
        // Without a record the call hands back nothing and deletes the old object itself, as the
        // deletion log shows, while the replacement still takes its place and is redrawn.
        EXPECT_EQ(result, nullptr) << c.selected << static_cast<int>(c.mode);
        EXPECT_EQ(DeletionLog(), std::vector<std::string>{"old"})
            << c.selected << static_cast<int>(c.mode);
        EXPECT_EQ(IsInSel(replacement), c.staysSelected) << c.selected << static_cast<int>(c.mode);
        EXPECT_EQ(IsInObj(replacement), !c.staysSelected) << c.selected << static_cast<int>(c.mode);
        EXPECT_GE(view.CountFor(replacement), 1) << c.selected << static_cast<int>(c.mode);
        EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo())
            << c.selected << static_cast<int>(c.mode);
        doc.GetState().UnselectAll(FALSE);
    }
    // The log is cleared so deletions made by these cases do not reach later tests.
    DeletionLog().clear();
}

TEST_F(SelectionTest, UndoOfACalendarChangeExchangesTheCalendars) {
    doc.GetState().GetWorkCalendar().Clear();
    auto before = std::make_unique<CCalendar>();
    doc.GetState().GetWorkCalendar().CopyTo(before.get());
    doc.GetState().GetWorkCalendar().AddDayFlag(2005, 6, 1, CCalendar::kRuleHoliday);
    // The history takes ownership of the copy made before the change, hence release; undoing
    // exchanges it with the working calendar, so 1 June is no holiday, and redo exchanges them
    // back.
    ASSERT_EQ(test::InEditStep(
                  doc, [&] { return doc.GetState().GetUndoHistory().AddOther(before.release()); }),
              1);

    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_FALSE(doc.GetState().GetWorkCalendar().IsHoliday(2005, 6, 1));
    ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
    EXPECT_TRUE(doc.GetState().GetWorkCalendar().IsHoliday(2005, 6, 1));
}

} // namespace
} // namespace tembra
