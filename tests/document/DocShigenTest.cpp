// The resources of processes in the document: labels and name lengths over the document's
// table, giving and taking the selected processes' resources with undo, and the merge of a
// paste's resource names.
#include "DocTestSupport.h"

#include "document/AppState.h"
#include "document/ChartResources.h"
#include "document/TembraDoc.h"
#include "model/Koutei.h"
#include "model/Shigen.h"
#include "support/Cp932Text.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::J;
using test::ScopedAppState;

// Refills the table so that the name at index i gets number i + 1. Both the document's table and
// the paste clipboard are built this way, so a clipboard entry's number is its pasted number until
// a merge rewrites it.
void SetNames(CShigenNameTable& table, const std::vector<std::string>& names) {
    table.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        table.push_back(std::make_unique<CShigenName>(static_cast<WORD>(i + 1), 0, names[i]));
    }
}

// Collects the names in table order, so a merged table can be compared with one expected list.
std::vector<std::string> Names(const CShigenNameTable& table) {
    std::vector<std::string> names;
    for (const auto& entry : table) {
        names.push_back(entry->GetName());
    }
    return names;
}

// Number and amount of each entry.
std::vector<std::pair<int, int>> Entries(const CShigen& resources) {
    std::vector<std::pair<int, int>> entries;
    // The pairs follow the list's own order, so each comparison checks that order as well as the
    // contents.
    for (const auto& entry : resources.GetEntries()) {
        entries.emplace_back(entry->GetNumber(), entry->GetQuantity());
    }
    return entries;
}

// Each test starts in resource mode with the edit operation, the one combination in which the
// giving test shows SetSelShigen acting.
class DocShigenTest : public testing::Test {
protected:
    DocShigenTest() {
        doc.GetOperation().SetMode(COperationState::kModeShigen);
        doc.GetOperation().SetOperation(COperationState::kOpEdit);
    }

    // Builds a process with the entries in the order given, marks it selected and puts it in the
    // document's selection only, not in its object list. The returned pointer lets a test tell
    // whether the document later replaced the process with a copy.
    CKoutei* AddSelected(const std::vector<std::pair<WORD, WORD>>& resources) {
        auto* process = new CKoutei;
        for (const auto& [number, amount] : resources) {
            process->GetShigen()->AddShigenData(std::make_unique<CShigenData>(number, amount));
        }
        // Both the process's own flag and the document's list are set, since tests check each of
        // them on the copies that take its place.
        process->Select();
        doc.AddSel(process);
        return process;
    }
    // FindIndex turns the index into a list position for GetAt; the cast holds because these tests
    // put only processes in the selection.
    CKoutei* SelAt(int index) const {
        return static_cast<CKoutei*>(doc.GetSelList().GetAt(doc.GetSelList().FindIndex(index)));
    }

    ScopedAppState app;
    test::ScopedUi ui;
    CTembraDoc doc;
    // Declared after doc, so it is built after the document it takes and destroyed before it.
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
};

TEST_F(DocShigenTest, LabelsPadNamesByBytesAndAlignAmounts) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::pair<WORD, WORD>> entries;
        int index;
        std::string label;
    };
    // Worked case: names of 6 and 8 bytes with amounts 12 and 3 pad each name to 8 bytes, then put
    // one blank and the amount right-aligned to 2 digits, so "ABCDEF" gets two blanks and then "
    // 12". Index -1 gives the longest name together with the amount 12.
    const Case cases[] = {
        {{"ABCDEF", "ABCDEFGH"}, {{1, 12}, {2, 3}}, 0, "[ABCDEF   12]"},
        {{"ABCDEF", "ABCDEFGH"}, {{1, 12}, {2, 3}}, 1, "[ABCDEFGH  3]"},
        {{"ABCDEF", "ABCDEFGH"}, {{1, 12}, {2, 3}}, -1, "[ABCDEFGH 12]"},
        // Four bytes of a double-byte name against a six-byte one: two blanks of padding.
        {{J("資材"), "ABCDEF"}, {{1, 5}, {2, 10}}, 0, J("[資材    5]")},
        // An entry without an amount neither shows nor widens the label.
        {{"A", "LONGNAME"}, {{1, 7}, {2, 0}}, 1, "[A 7]"},
        // A number without a table entry has an empty name.
        {{"AB"}, {{9, 4}, {1, 40}}, 0, "[    4]"},
    };
    // Each case refills the table and builds a fresh list, so no case sees another's entries.
    for (const Case& c : cases) {
        SetNames(doc.GetShigenNames(), c.names);
        CShigen resources;
        for (const auto& [number, amount] : c.entries) {
            resources.AddShigenData(std::make_unique<CShigenData>(number, amount));
        }
        // Streaming the expected label names the failing case in the output.
        EXPECT_EQ(doc.GetShigenLabel(resources, c.index), c.label) << c.label;
    }

    SetNames(doc.GetShigenNames(), {J("資材"), "ABCDEFGH", "X"});
    // GetShigenNameLength takes a table index from 0, while entries use numbers from 1. Index 0 is
    // the 4-byte name of number 1, and index 3, past the end, gives -1.
    EXPECT_EQ(doc.GetResources().GetShigenNameLength(0), 4);
    EXPECT_EQ(doc.GetResources().GetShigenNameLength(3), -1);
    EXPECT_EQ(doc.GetResources().GetLongestShigenName(), 8);
    // Entry 1 has a 4-byte name and amount 2; entry 2 has an 8-byte name and amount 0. The zero
    // amount is skipped, so the longest counted name is 4 bytes, not 8.
    CShigen some;
    some.AddShigenData(std::make_unique<CShigenData>(1, 2));
    some.AddShigenData(std::make_unique<CShigenData>(2, 0));
    EXPECT_EQ(doc.GetResources().GetLongestShigenNameOf(some), 4) << "only entries with an amount";
}

TEST_F(DocShigenTest, ANewResourceListHasTheLabelDefaults) {
    std::unique_ptr<CShigen> resources = CChartResources::CreateShigen();
    ASSERT_NE(resources, nullptr);
    const CElemAttr& attr = resources->GetAttr();
    EXPECT_EQ(attr.m_fontHeigh, 1);
    EXPECT_EQ(attr.m_fontWidth, 1);
    EXPECT_EQ(attr.m_form, 1);
    EXPECT_EQ(attr.m_color, 0u);
    EXPECT_EQ(attr.m_attrb, 0);
    EXPECT_EQ(attr.m_stack, 1);
    EXPECT_EQ(attr.m_offsetX, 0);
    EXPECT_EQ(attr.m_drawerY, 0);
    EXPECT_EQ(resources->GetCount(), 0);

    // An entry is added so that the copy's check shows entries are carried over, not only the
    // attributes.
    resources->AddShigenData(std::make_unique<CShigenData>(3, 4));
    std::unique_ptr<CShigen> copy = CChartResources::CopyShigen(*resources);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Entries(*copy), (std::vector<std::pair<int, int>>{{3, 4}}));
}

TEST_F(DocShigenTest, GivingResourcesActsOnlyWhenEditingResources) {
    struct Case {
        LONG mode;
        LONG operation;
        bool changes;
    };
    const Case cases[] = {
        {COperationState::kModeShigen, COperationState::kOpEdit, true},
        {COperationState::kModeShigen, COperationState::kOpDraw, false},
        {COperationState::kModeKoutei, COperationState::kOpEdit, false},
    };
    const CShigenData given[] = {{1, 5}};
    for (const Case& c : cases) {
        // Clearing the history and the objects each round keeps one case's copies and records out
        // of the next.
        doc.GetUndoHistory().Forget();
        doc.FreeAllObjects();
        // Added before this case's mode and operation are set; only SetSelShigen depends on them.
        CKoutei* process = AddSelected({});
        doc.GetOperation().SetMode(c.mode);
        doc.GetOperation().SetOperation(c.operation);
        doc.GetResources().SetSelShigen(given);
        // A change shows as the selection's first entry being a copy rather than the added
        // process.
        EXPECT_EQ(SelAt(0) != process, c.changes) << c.mode << " " << c.operation;
    }
    // Nothing selected: nothing to do.
    doc.GetUndoHistory().Forget();
    // With no process selected, SetSelShigen leaves the history empty, so CanUndo stays false even
    // in the acting mode.
    doc.FreeAllObjects();
    doc.GetOperation().SetMode(COperationState::kModeShigen);
    doc.GetOperation().SetOperation(COperationState::kOpEdit);
    doc.GetResources().SetSelShigen(given);
    EXPECT_FALSE(doc.GetUndoHistory().CanUndo());
}

TEST_F(DocShigenTest, GivenResourcesReplaceTheOldOnesWithoutZeroAmounts) {
    CKoutei* withMany = AddSelected({{1, 1}, {2, 2}, {3, 3}});
    withMany->GetShigen()->GetAttr().m_color = RGB(1, 2, 3);
    CKoutei* without = AddSelected({});
    // Worked case: {4,10}, {5,0} and {6,30} become {4,10} and {6,30} on both processes, and the
    // old entries 1 to 3 are gone. The first copy keeps its colour, while the process that had no
    // list gets one with the new-list defaults.
    const CShigenData given[] = {{4, 10}, {5, 0}, {6, 30}};
    doc.GetResources().SetSelShigen(given);

    ASSERT_EQ(doc.GetSelCount(), 2);
    const CKoutei* first = SelAt(0);
    const CKoutei* second = SelAt(1);
    // Giving replaces each selected process by a copy rather than changing it in place.
    EXPECT_NE(first, withMany);
    EXPECT_EQ(Entries(*first->GetShigen()), (std::vector<std::pair<int, int>>{{4, 10}, {6, 30}}));
    EXPECT_EQ(first->GetShigen()->GetAttr().m_color, RGB(1, 2, 3)) << "its label stays";
    EXPECT_EQ(first->IsSelected(), 1);
    EXPECT_EQ(Entries(*second->GetShigen()), (std::vector<std::pair<int, int>>{{4, 10}, {6, 30}}));
    EXPECT_EQ(second->GetShigen()->GetAttr().m_stack, 1) << "a new list with the defaults";
    EXPECT_EQ(second->GetShigen()->IsSelected(), 1);

    // Both processes change in one undo step; after it the original pointers are back in the
    // selection, unchanged.
    ASSERT_EQ(doc.GetUndoHistory().Undo(), 1);
    EXPECT_EQ(SelAt(0), withMany);
    EXPECT_EQ(SelAt(1), without);
    EXPECT_EQ(without->GetShigenCount(), 0);
}

TEST_F(DocShigenTest, ClearingResourcesLeavesCopiesWithoutThemOutOfTheSelection) {
    CKoutei* with = AddSelected({{1, 1}});
    CKoutei* without = AddSelected({});
    // Only the process with entries is replaced. Its copy, emptied and unselected, goes to the
    // object list, while the process without entries stays selected as it was.
    doc.GetResources().ClearSelShigen();
    EXPECT_EQ(doc.GetSelCount(), 1);
    EXPECT_EQ(SelAt(0), without) << "nothing to take from it";
    // AddSelected put nothing in the object list, so the copy is its only object.
    ASSERT_EQ(doc.GetObjCount(), 1);
    const auto* copy = static_cast<const CKoutei*>(doc.GetObjList().GetHead());
    EXPECT_NE(copy, with);
    EXPECT_EQ(copy->GetShigenCount(), 0);
    EXPECT_EQ(copy->IsSelected(), 0);
    // Undo puts the process back where the copy stands now.
    ASSERT_EQ(doc.GetUndoHistory().Undo(), 1);
    EXPECT_EQ(doc.GetObjList().GetHead(), with);
    EXPECT_EQ(with->GetShigenCount(), 1);
}

// The input window's typing: each change of one process replaces it by a copy in its place; the
// changes that follow each other are one undo step, and one that follows another edit starts its
// own.
TEST_F(DocShigenTest, TypedRowsGoToTheOneProcessAndOneUndoGivesItBack) {
    // GiveShigen is handed a process directly, so neither process is put in the selection.
    auto* process = new CKoutei;
    doc.AddObj(process, FALSE);
    auto* other = new CKoutei;
    doc.AddObj(other, FALSE);
    CChartResources& resources = doc.GetResources();

    const CShigenData typedOne[] = {{1, 2}};
    // The returned copy takes the process's place and is what a later call must be given.
    CKoutei* once = resources.GiveShigen(*process, typedOne);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(doc.GetObjList().GetHead(), once) << "the copy stands in the process's place";
    EXPECT_EQ(once->GetShigen()->GetAttr().m_stack, 1) << "a new list with the defaults";
    const CShigenData typedTwo[] = {{1, 20}, {2, 0}, {3, 5}};
    // The zero row {2,0} is dropped, leaving {1,20} and {3,5}.
    CKoutei* twice = resources.GiveShigen(*once, typedTwo);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(Entries(*twice->GetShigen()), (std::vector<std::pair<int, int>>{{1, 20}, {3, 5}}));
    // once has been replaced by twice, so giving to it again finds nothing and returns nullptr.
    EXPECT_EQ(resources.GiveShigen(*once, typedTwo), nullptr) << "no longer in the chart";

    // One Undo takes back both consecutive changes and brings back the first process with no
    // entries.
    ASSERT_EQ(doc.GetUndoHistory().Undo(), 1);
    EXPECT_EQ(doc.GetObjList().GetHead(), process) << "both changes in one step";
    EXPECT_EQ(process->GetShigenCount(), 0);

    // Another edit between two changes: the second is a step of its own.
    CKoutei* given = resources.GiveShigen(*other, typedOne);
    ASSERT_NE(given, nullptr);
    // After that undo the first process is in the chart again, so it can be given rows. The edit
    // to other in between makes this change a separate step, and one Undo reverts only this one.
    ASSERT_NE(resources.GiveShigen(*process, typedTwo), nullptr);
    ASSERT_EQ(doc.GetUndoHistory().Undo(), 1);
    EXPECT_EQ(doc.GetObjList().GetHead(), process);
    EXPECT_NE(doc.FindObj(given), nullptr) << "the other edit stays";
}

TEST_F(DocShigenTest, PastedNamesTakeTheirNumbersInTheTable) {
    struct Case {
        std::vector<std::string> table;
        std::vector<std::string> pasted;
        std::vector<int> numbers;
        std::vector<std::string> merged;
        int changed;
    };
    // Worked cases: with table A,B, pasting B,C,D gives B its existing number 2 and appends C and
    // D as 3 and 4. Pasted names that are all present return 0. With table A,B, C pasted twice is
    // appended once and both copies take 3. Into an empty table, B,C,B is taken as it stands,
    // numbered 1 to 3.
    const Case cases[] = {
        {{"A", "B"}, {"B", "C", "D"}, {2, 3, 4}, {"A", "B", "C", "D"}, 1},
        {{}, {"B", "C", "B"}, {1, 2, 3}, {"B", "C", "B"}, 1},
        {{"A", "B"}, {"A", "B"}, {1, 2}, {"A", "B"}, 0},
        {{"A"}, {"A", "B"}, {1, 2}, {"A", "B"}, 1},
        {{"A", "B"}, {"C", "C"}, {3, 3}, {"A", "B", "C"}, 1},
        {{"A"}, {}, {}, {"A"}, 0},
    };
    for (const Case& c : cases) {
        SetNames(doc.GetShigenNames(), c.table);
        // The clipboard's names start numbered 1, 2, ... by position, as pasted; the merge
        // rewrites each one to its number in the document's table.
        SetNames(app->GetShigenNameClipboard(), c.pasted);
        // The return is 1 when the table grew and 0 otherwise, as the cases show.
        EXPECT_EQ(doc.GetResources().MergeShigenNames(), c.changed) << c.pasted.size();
        std::vector<int> numbers;
        for (const auto& entry : app->GetShigenNameClipboard()) {
            numbers.push_back(entry->GetNumber());
        }
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(Names(doc.GetShigenNames()), c.merged);
        // After any merge the table is still numbered 1, 2, 3 ... in order.
        for (std::size_t j = 0; j < doc.GetShigenNames().size(); ++j) {
            EXPECT_EQ(doc.GetShigenNames()[j]->GetNumber(), j + 1) << "table entry " << j;
        }
    }

    // A pasted process's entries follow: its resource 2 was "C", which is 3 here.
    SetNames(doc.GetShigenNames(), {"A", "B"});
    // After this merge the clipboard holds B as 2 and C as 3.
    SetNames(app->GetShigenNameClipboard(), {"B", "C"});
    ASSERT_EQ(doc.GetResources().MergeShigenNames(), 1);
    CShigen pasted;
    pasted.AddShigenData(std::make_unique<CShigenData>(2, 9));
    pasted.AddShigenData(std::make_unique<CShigenData>(1, 8));
    // Each entry's number n is looked up as the clipboard's n-th name. Old 2 (C) becomes 3 and old
    // 1 (B) becomes 2, and the entries keep their order.
    pasted.RemapNumbers(app->GetShigenNameClipboard());
    EXPECT_EQ(Entries(pasted), (std::vector<std::pair<int, int>>{{3, 9}, {2, 8}}));
    // Entry 0 is now number 3, named C. Both names are 1 byte and both amounts one digit, so
    // nothing is padded.
    EXPECT_EQ(doc.GetShigenLabel(pasted, 0), "[C 9]");
}

} // namespace
} // namespace tembra
