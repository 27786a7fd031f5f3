/*
 * Tests ObList, a list of pointers whose entries are reached through POSITION handles, and
 * OwnedObList, which deletes the entries its predicate accepts. Each ObList test builds its lists
 * from a local array of ints and reads them back through Contents or a backward walk. The tests
 * check that a handle stays valid while other entries come and go, and that a change counter moves
 * only on edits. They also check that MoveToTail and MoveBefore relink an entry under the same
 * handle, within one list or across two.
 */
#include "model/ObList.h"

#include "document_state/StateTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::DeletionLog;
using test::ProbeRecord;

// Walks from the head: GetNext returns the entry at pos and moves pos on, reaching nullptr after
// the tail.
std::vector<int> Contents(const ObList<int>& list) {
    std::vector<int> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        out.push_back(*list.GetNext(pos));
    }
    return out;
}

// The list is built out of order on purpose, so that AddHead, InsertBefore and InsertAfter must
// each land between the right neighbours to give 0 to 5.
TEST(ObListTest, PositionsStayValidWhileOtherEntriesComeAndGo) {
    int values[6] = {0, 1, 2, 3, 4, 5};
    ObList<int> list;
    const POSITION p1 = list.AddTail(&values[1]);
    const POSITION p3 = list.AddTail(&values[3]);
    list.AddHead(&values[0]);
    list.InsertBefore(p3, &values[2]);
    const POSITION p4 = list.InsertAfter(p3, &values[4]);
    list.AddTail(&values[5]);
    EXPECT_EQ(Contents(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // Removing 3 and the head 0 leaves {1, 2, 4, 5}; p1 and p4 were taken before and must still
    // reach 1 and 4.
    list.RemoveAt(p3);
    list.RemoveHead();
    EXPECT_EQ(*list.GetAt(p1), 1);
    EXPECT_EQ(*list.GetAt(p4), 4);
    EXPECT_EQ(Contents(list), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(list.GetCount(), 4);

    // GetPrev returns the entry at walk and then steps back, so the tail 5 comes first, then 4.
    POSITION walk = list.GetTailPosition();
    EXPECT_EQ(*list.GetPrev(walk), 5);
    EXPECT_EQ(*list.GetPrev(walk), 4);
    EXPECT_EQ(list.Find(&values[4]), p4);
    // With a start position the search begins after it, so 4, sitting at p4 itself, is not found.
    EXPECT_EQ(list.Find(&values[4], p4), nullptr) << "searched after p4";
    EXPECT_EQ(list.Find(&values[3]), nullptr);
    // FindIndex counts from zero: index 1 of {1, 2, 4, 5} is the entry holding 2; index 4 equals
    // the count and -1 is below zero, so both give nullptr.
    EXPECT_EQ(list.FindIndex(1), list.Find(&values[2]));
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);

    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    // An empty list gives nullptr for its head, and GetNext on a null position gives nullptr.
    EXPECT_EQ(list.GetHead(), nullptr);
    POSITION none = nullptr;
    EXPECT_EQ(list.GetNext(none), nullptr);
}

// Every change of the entries counts; walking and looking up do not.
TEST(ObListTest, ChangesAreCounted) {
    int values[3] = {0, 1, 2};
    ObList<int> list;
    ObList<int> other;
    struct Step {
        const char* name;
        std::function<void()> act;
        bool counts;
    };
    // Shared by the steps: the first step sets it and the insert, replace and remove steps use it.
    // The list runs {0}, {1,0}, {1,2,0}, {1,2,0,2}, {1,2,1,2}, {1,2,2} and then {2,2}.
    POSITION pos = nullptr;
    const std::vector<Step> steps = {
        {"add at the tail", [&] { pos = list.AddTail(&values[0]); }, true},
        {"add at the head", [&] { list.AddHead(&values[1]); }, true},
        {"insert before", [&] { list.InsertBefore(pos, &values[2]); }, true},
        {"insert after", [&] { list.InsertAfter(pos, &values[2]); }, true},
        {"walk and find",
         [&] {
             POSITION p = list.GetHeadPosition();
             list.GetNext(p);
             list.Find(&values[2]);
             list.FindIndex(1);
         },
         false},
        {"replace", [&] { list.SetAt(pos, &values[1]); }, true},
        {"remove", [&] { list.RemoveAt(pos); }, true},
        {"remove the head", [&] { list.RemoveHead(); }, true},
        {"exchange", [&] { list.Swap(other); }, true},
        {"exchange back", [&] { other.Swap(list); }, true},
        {"move to its own tail", [&] { list.MoveToTail(list.GetHeadPosition(), list); }, true},
        {"move the tail to itself", [&] { list.MoveToTail(list.GetTailPosition(), list); }, false},
        {"move to another list", [&] { list.MoveToTail(list.GetHeadPosition(), other); }, true},
        {"remove all", [&] { list.RemoveAll(); }, true},
    };
    // Each step is judged only by whether list's counter moved, not by how far.
    for (const Step& step : steps) {
        const std::uint64_t before = list.GetChangeCount();
        step.act();
        EXPECT_EQ(list.GetChangeCount() != before, step.counts) << step.name;
    }
    // other is changed only by the two swaps and the entry moved into it.
    EXPECT_EQ(other.GetChangeCount(), 3u)
        << "both exchanges and the entry moved over changed the other list too";
}

TEST(ObListTest, AnEntryMovedToATailKeepsItsPosition) {
    int values[5] = {0, 1, 2, 3, 4};
    ObList<int> list;
    ObList<int> other;
    const POSITION p0 = list.AddTail(&values[0]);
    const POSITION p1 = list.AddTail(&values[1]);
    const POSITION p2 = list.AddTail(&values[2]);
    const POSITION p3 = other.AddTail(&values[3]);
    struct Case {
        const char* name;
        POSITION moved;
        ObList<int>* from;
        ObList<int>* to;
        std::vector<int> list;
        std::vector<int> other;
    };
    // The cases run in order, each on the lists the one before left behind. The second case moves
    // p1, which is already the tail, and expects nothing to change.
    const std::vector<Case> cases = {
        {"the middle to its own tail", p1, &list, &list, {0, 2, 1}, {3}},
        {"the tail to its own tail", p1, &list, &list, {0, 2, 1}, {3}},
        {"the head to the other list", p0, &list, &other, {2, 1}, {3, 0}},
        {"the tail to the other list", p1, &list, &other, {2}, {3, 0, 1}},
        {"the last entry to the other list", p2, &list, &other, {}, {3, 0, 1, 2}},
        {"back into the empty list", p3, &other, &list, {3}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        c.from->MoveToTail(c.moved, *c.to);
        EXPECT_EQ(Contents(list), c.list) << c.name;
        EXPECT_EQ(Contents(other), c.other) << c.name;
        EXPECT_EQ(list.GetCount(), static_cast<int>(c.list.size())) << c.name;
        EXPECT_EQ(other.GetCount(), static_cast<int>(c.other.size())) << c.name;
        // The target's tail must be the very handle that was moved, not a new one holding the same
        // value.
        EXPECT_EQ(c.to->GetTailPosition(), c.moved) << c.name << ": the same position";
        // Walked backwards as well: every neighbour was joined again.
        std::vector<int> backwards;
        for (POSITION pos = c.to->GetTailPosition(); pos != nullptr;) {
            backwards.insert(backwards.begin(), *c.to->GetPrev(pos));
        }
        EXPECT_EQ(backwards, c.to == &list ? c.list : c.other) << c.name;
    }
    // A null position moves nothing and loses nothing: the four entries remain split between the
    // two lists.
    list.MoveToTail(nullptr, other);
    EXPECT_EQ(list.GetCount() + other.GetCount(), 4);
}

TEST(ObListTest, AnEntryMovedInFrontOfAnotherKeepsItsPosition) {
    int values[5] = {0, 1, 2, 3, 4};
    ObList<int> list;
    ObList<int> other;
    const POSITION p0 = list.AddTail(&values[0]);
    const POSITION p1 = list.AddTail(&values[1]);
    const POSITION p2 = list.AddTail(&values[2]);
    const POSITION p3 = other.AddTail(&values[3]);
    const POSITION p4 = other.AddTail(&values[4]);
    struct Case {
        const char* name;
        POSITION moved;
        ObList<int>* from;
        ObList<int>* to;
        POSITION before;
        std::vector<int> list;
        std::vector<int> other;
    };
    // Traced: {0,1,2} and {3,4} become {3,0,1,2} and {4}, then {3,0,1,4,2} and {}. A null before
    // appends at the end, so other becomes {1}. Moving 2 before 3 gives {2,3,0,4}.
    const std::vector<Case> cases = {
        {"in front of the head", p3, &other, &list, p0, {3, 0, 1, 2}, {4}},
        {"into the middle", p4, &other, &list, p2, {3, 0, 1, 4, 2}, {}},
        {"back into the empty list, at its end", p1, &list, &other, nullptr, {3, 0, 4, 2}, {1}},
        {"within its own list", p2, &list, &list, p3, {2, 3, 0, 4}, {1}},
        {"in front of itself: stays", p0, &list, &list, p0, {2, 3, 0, 4}, {1}},
    };
    for (const Case& c : cases) {
        c.from->MoveBefore(c.moved, *c.to, c.before);
        EXPECT_EQ(Contents(list), c.list) << c.name;
        EXPECT_EQ(Contents(other), c.other) << c.name;
        EXPECT_EQ(list.GetCount(), static_cast<int>(c.list.size())) << c.name;
        EXPECT_EQ(other.GetCount(), static_cast<int>(c.other.size())) << c.name;
        // Finding the value now at the moved handle must give that handle back, so the handle was
        // kept through the move.
        EXPECT_EQ(c.to->Find(c.to->GetAt(c.moved)), c.moved) << c.name << ": the same position";
        // Walked backwards as well: every neighbour was joined again.
        std::vector<int> backwards;
        for (POSITION pos = c.to->GetTailPosition(); pos != nullptr;) {
            backwards.insert(backwards.begin(), *c.to->GetPrev(pos));
        }
        EXPECT_EQ(backwards, c.to == &list ? c.list : c.other) << c.name;
    }
}

// The predicate owns every entry whose type is not kTypeZukei. DeleteAll must empty the list but
// delete only "a" and "b", leaving the stack-held shape alone. The test then expects an entry
// added afterwards to be deleted when the list leaves its scope.
TEST(ObListTest, AnOwnedListDeletesOnlyWhatItOwns) {
    // DeletionLog is shared by every test, so it is cleared both before and after.
    DeletionLog().clear();
    ProbeRecord shape(kTypeZukei, "shape");
    {
        OwnedObList<CDataHeader> list(
            [](const CDataHeader* object) { return object->GetType() != kTypeZukei; });
        list.AddTail(new ProbeRecord(kTypeEvent, "a"));
        list.AddTail(&shape);
        list.AddTail(new ProbeRecord(kTypeEvent, "b"));
        list.DeleteAll();
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(DeletionLog(), (std::vector<std::string>{"a", "b"}));
        list.AddTail(new ProbeRecord(kTypeEvent, "left over"));
    }
    EXPECT_EQ(DeletionLog(), (std::vector<std::string>{"a", "b", "left over"}));
    DeletionLog().clear();
}

} // namespace
} // namespace tembra
