// The resources of processes over a chart's state: labels and name lengths over the chart's
// table, giving and taking the selected processes' resources with undo, and the merge of a
// paste's resource names.
#include "document/parts/ChartResources.h"

#include "document_state/StateDocument.h"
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

// Entry i gets number i + 1, so {"A", "B"} are numbered 1 and 2. This is the numbering the merge
// test checks the table keeps.
void SetNames(CShigenNameTable& table, const std::vector<std::string>& names) {
    table.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        table.push_back(std::make_unique<CShigenName>(static_cast<WORD>(i + 1), 0, names[i]));
    }
}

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
    for (const auto& entry : resources.GetEntries()) {
        entries.emplace_back(entry->GetNumber(), entry->GetQuantity());
    }
    return entries;
}

// Resource mode with the edit operation is the one combination under which SetSelShigen changes
// anything, as the mode test shows.
class DocShigenTest : public testing::Test {
protected:
    DocShigenTest() {
        doc.GetState().GetOperation().SetMode(COperationState::kModeShigen);
        doc.GetState().GetOperation().SetOperation(COperationState::kOpEdit);
    }

    // The process is marked selected before it joins the selection list. The pointer is returned
    // so tests can tell whether an edit later replaced it with a copy.
    CKoutei* AddSelected(const std::vector<std::pair<WORD, WORD>>& resources) {
        auto* process = new CKoutei;
        for (const auto& [number, amount] : resources) {
            process->GetShigen()->AddShigenData(std::make_unique<CShigenData>(number, amount));
        }
        process->Select();
        doc.GetState().AddSel(process);
        return process;
    }
    // FindIndex turns the index into a list position. The cast holds because these tests only ever
    // select processes.
    CKoutei* SelAt(int index) const {
        return static_cast<CKoutei*>(
            doc.GetState().GetSelList().GetAt(doc.GetState().GetSelList().FindIndex(index)));
    }

    test::ScopedUi ui;
    test::StateDocument doc;
    test::SteppedRecordsCheck<test::StateDocument> stepped{doc};
    // Declared after doc, so it is built over a state that already exists.
    CChartResources chartResources{doc.GetState()};
    // The application's resource-name clipboard, as a paste hands it over.
    CShigenNameTable clipboard;
};

// A label pads the name with blanks to the longest name, counted in bytes, among entries with an
// amount, then right-aligns the amount. For example, "ABCDEF" is padded to eight bytes and then "
// 12" follows. Index -1 gives the widest label: the longest name with the widest amount.
TEST_F(DocShigenTest, LabelsPadNamesByBytesAndAlignAmounts) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::pair<WORD, WORD>> entries;
        int index;
        std::string label;
    };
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
    for (const Case& c : cases) {
        SetNames(doc.GetState().GetShigenNames(), c.names);
        CShigen resources;
        for (const auto& [number, amount] : c.entries) {
            resources.AddShigenData(std::make_unique<CShigenData>(number, amount));
        }
        // The label itself is streamed on failure to tell the cases apart.
        EXPECT_EQ(doc.GetState().GetShigenLabel(resources, c.index), c.label) << c.label;
    }

    SetNames(doc.GetState().GetShigenNames(), {J("資材"), "ABCDEFGH", "X"});
    // Lengths are in bytes, so the two double-byte characters count 4. Index 3 lies past the three
    // entries and gives -1.
    EXPECT_EQ(chartResources.GetShigenNameLength(0), 4);
    EXPECT_EQ(chartResources.GetShigenNameLength(3), -1);
    EXPECT_EQ(chartResources.GetLongestShigenName(), 8);
    CShigen some;
    some.AddShigenData(std::make_unique<CShigenData>(1, 2));
    some.AddShigenData(std::make_unique<CShigenData>(2, 0));
    // Entry 2, "ABCDEFGH", has amount 0 and is skipped, so only the 4 bytes of entry 1 count.
    EXPECT_EQ(chartResources.GetLongestShigenNameOf(some), 4) << "only entries with an amount";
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
    // A new list starts without entries.
    EXPECT_EQ(resources->GetCount(), 0);

    resources->AddShigenData(std::make_unique<CShigenData>(3, 4));
    // The copy carries the entries over, here number 3 with amount 4.
    std::unique_ptr<CShigen> copy = CChartResources::CopyShigen(*resources);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Entries(*copy), (std::vector<std::pair<int, int>>{{3, 4}}));
}

// A change shows as the selected process being replaced by another object, so the selection is
// compared with the original pointer.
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
        // Each case starts with no objects and an empty history, so a copy made by an earlier case
        // cannot affect this one.
        doc.GetState().GetUndoHistory().Forget();
        doc.GetState().FreeAllObjects();
        CKoutei* process = AddSelected({});
        doc.GetState().GetOperation().SetMode(c.mode);
        doc.GetState().GetOperation().SetOperation(c.operation);
        chartResources.SetSelShigen(given);
        EXPECT_EQ(SelAt(0) != process, c.changes) << c.mode << " " << c.operation;
    }
    // Nothing selected: nothing to do.
    doc.GetState().GetUndoHistory().Forget();
    doc.GetState().FreeAllObjects();
    doc.GetState().GetOperation().SetMode(COperationState::kModeShigen);
    doc.GetState().GetOperation().SetOperation(COperationState::kOpEdit);
    chartResources.SetSelShigen(given);
    // With nothing selected, no undo step is recorded.
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
}

// The {5, 0} entry is dropped, so both processes end with {4, 10} and {6, 30}. The process that
// had a list keeps its label attributes, such as its colour, while the one without gets a new list
// with the defaults.
TEST_F(DocShigenTest, GivenResourcesReplaceTheOldOnesWithoutZeroAmounts) {
    CKoutei* withMany = AddSelected({{1, 1}, {2, 2}, {3, 3}});
    withMany->GetShigen()->GetAttr().m_color = RGB(1, 2, 3);
    CKoutei* without = AddSelected({});
    const CShigenData given[] = {{4, 10}, {5, 0}, {6, 30}};
    chartResources.SetSelShigen(given);

    ASSERT_EQ(doc.GetState().GetSelCount(), 2);
    const CKoutei* first = SelAt(0);
    const CKoutei* second = SelAt(1);
    EXPECT_NE(first, withMany);
    EXPECT_EQ(Entries(*first->GetShigen()), (std::vector<std::pair<int, int>>{{4, 10}, {6, 30}}));
    EXPECT_EQ(first->GetShigen()->GetAttr().m_color, RGB(1, 2, 3)) << "its label stays";
    EXPECT_EQ(first->IsSelected(), 1);
    EXPECT_EQ(Entries(*second->GetShigen()), (std::vector<std::pair<int, int>>{{4, 10}, {6, 30}}));
    EXPECT_EQ(second->GetShigen()->GetAttr().m_stack, 1) << "a new list with the defaults";
    EXPECT_EQ(second->GetShigen()->IsSelected(), 1);

    // A single Undo returns both originals to the selection in their old order, the second still
    // without entries.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(SelAt(0), withMany);
    EXPECT_EQ(SelAt(1), without);
    EXPECT_EQ(without->GetShigenCount(), 0);
}

// The process with a resource is replaced by a copy without it, and that copy leaves the
// selection. The process without resources is left as it is and stays selected, so the count drops
// from 2 to 1.
TEST_F(DocShigenTest, ClearingResourcesLeavesCopiesWithoutThemOutOfTheSelection) {
    CKoutei* with = AddSelected({{1, 1}});
    CKoutei* without = AddSelected({});
    chartResources.ClearSelShigen();
    EXPECT_EQ(doc.GetState().GetSelCount(), 1);
    EXPECT_EQ(SelAt(0), without) << "nothing to take from it";
    ASSERT_EQ(doc.GetState().GetObjCount(), 1);
    const auto* copy = static_cast<const CKoutei*>(doc.GetState().GetObjList().GetHead());
    EXPECT_NE(copy, with);
    EXPECT_EQ(copy->GetShigenCount(), 0);
    EXPECT_EQ(copy->IsSelected(), 0);
    // Undo puts the process back where the copy stands now.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(doc.GetState().GetObjList().GetHead(), with);
    EXPECT_EQ(with->GetShigenCount(), 1);
}

// A process given resources is replaced by a copy in its place, in an edit of its own; one that
// holds them already stays as it is.
TEST_F(DocShigenTest, AProcessGivenResourcesIsReplacedByACopyInItsPlace) {
    auto* process = new CKoutei;
    doc.GetState().AddObj(process, FALSE);
    CChartResources& resources = chartResources;

    const CShigenData given[] = {{1, 20}, {2, 0}, {3, 5}};
    // The copy takes the original's place at the head of the object list. Entries with amount 0
    // are left out, as with SetSelShigen.
    CKoutei* copy = resources.GiveShigen(*process, given);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(doc.GetState().GetObjList().GetHead(), copy)
        << "the copy stands in the process's place";
    EXPECT_EQ(copy->GetShigen()->GetAttr().m_stack, 1) << "a new list with the defaults";
    EXPECT_EQ(Entries(*copy->GetShigen()), (std::vector<std::pair<int, int>>{{1, 20}, {3, 5}}));
    // Once replaced, the original is no longer in the chart, so giving to it yields nullptr.
    EXPECT_EQ(resources.GiveShigen(*process, given), nullptr) << "no longer in the chart";
    // A process that already holds exactly these entries is returned unchanged. The single Undo
    // below therefore goes straight back to the original process.
    EXPECT_EQ(resources.GiveShigen(*copy, given), copy) << "it holds them already";
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(doc.GetState().GetObjList().GetHead(), process);
    EXPECT_EQ(process->GetShigenCount(), 0);
}

// The resource windows' changes of the table: each is one undo step with what goes with it (the
// quantities given to a process), typing on in the same field continues the step, another field
// or an edit in between starts another, and a typing that changes nothing records nothing.
TEST_F(DocShigenTest, EachChangeOfTheTableIsOneUndoStepWithWhatGoesWithIt) {
    SetNames(doc.GetState().GetShigenNames(), {"a", "b"});
    auto* process = new CKoutei;
    doc.GetState().AddObj(process, FALSE);
    auto* other = new CKoutei;
    doc.GetState().AddObj(other, FALSE);
    CChartResources& resources = chartResources;
    CShigenNameTable& table = doc.GetState().GetShigenNames();
    const CKoutei* current = process;
    // Runs one field change through EditShigenNames. The first callback writes the field, a
    // quantity or a name formed from the number. The second gives the table's quantities to the
    // current process, and it must run once when the change took and not at all otherwise. current
    // follows the returned copy, because each gift replaces the process.
    const auto type = [&](ShigenField field, std::size_t index, WORD quantity) {
        int given = 0;
        const bool changed = resources.EditShigenNames(
            field, index,
            [&] {
                if (field == ShigenField::Quantity) {
                    table[index]->SetQuantity(quantity);
                } else {
                    table[index]->SetName(std::to_string(quantity));
                }
            },
            [&] {
                ++given;
                // Resource numbers 1 and 2 follow the table order. Quantities (25, 0) therefore
                // give the single entry {1, 25}, because zero amounts are dropped.
                const CShigenData entries[] = {{1, table[0]->GetQuantity()},
                                               {2, table[1]->GetQuantity()}};
                if (current != nullptr) {
                    current = resources.GiveShigen(*current, entries);
                }
            });
        EXPECT_NE(current, nullptr);
        EXPECT_EQ(given, changed ? 1 : 0);
        return changed;
    };
    // The process's copy, first in the list, after an undo or a redo.
    const auto undo = [&](bool redo = false) {
        ASSERT_EQ(redo ? doc.GetState().GetUndoHistory().Redo()
                       : doc.GetState().GetUndoHistory().Undo(),
                  1);
        current = static_cast<const CKoutei*>(doc.GetState().GetObjList().GetHead());
    };
    const auto quantities = [&] {
        return std::make_pair<int, int>(table[0]->GetQuantity(), table[1]->GetQuantity());
    };

    // Typing 2 and then 25 into the same field makes a single step.
    ASSERT_TRUE(type(ShigenField::Quantity, 0, 2));
    ASSERT_TRUE(type(ShigenField::Quantity, 0, 25));
    EXPECT_EQ(Entries(*current->GetShigen()), (std::vector<std::pair<int, int>>{{1, 25}}));
    // Typing the value the field already holds changes nothing, so it returns false and gives
    // nothing.
    EXPECT_FALSE(type(ShigenField::Quantity, 0, 25)) << "the same value";
    // One Undo takes back both typings, leaving quantities (0, 0) and the original process.
    undo();
    EXPECT_EQ(quantities(), std::make_pair(0, 0)) << "the typing of one field, one step";
    EXPECT_EQ(current, process);
    undo(true);
    EXPECT_EQ(Entries(*current->GetShigen()), (std::vector<std::pair<int, int>>{{1, 25}}));

    // Another field, then a name: steps of their own.
    ASSERT_TRUE(type(ShigenField::Quantity, 1, 4));
    // Field 1 is a different field, so its typing is a step of its own. Undoing it leaves field 0
    // at 25.
    undo();
    EXPECT_EQ(quantities(), std::make_pair(25, 0));
    ASSERT_TRUE(type(ShigenField::Name, 1, 7));
    EXPECT_EQ(table[1]->GetName(), "7");
    undo();
    EXPECT_EQ(table[1]->GetName(), "b");

    // An edit in between: the same field typed into again starts a step of its own.
    ASSERT_TRUE(type(ShigenField::Quantity, 0, 3));
    const CShigenData one[] = {{1, 1}};
    // Giving to the other process is an edit between the two typings into field 0.
    ASSERT_NE(resources.GiveShigen(*other, one), nullptr);
    ASSERT_TRUE(type(ShigenField::Quantity, 0, 30));
    // Only the typing of 30 is undone, leaving 3. The object count stays 2 because each gift
    // replaces a process in place.
    undo();
    EXPECT_EQ(quantities(), std::make_pair(3, 0));
    EXPECT_EQ(doc.GetState().GetObjCount(), 2);
}

// Each pasted name takes the number of an equal name in the table; a name not found is appended
// and numbered after the last. For example, {"A", "B"} with a paste of {"B", "C", "D"} gives
// numbers 2, 3, 4. On an empty table, {"B", "C", "B"} is taken whole as 1, 2, 3, while a paste of
// {"C", "C"} against {"A", "B"} appends one "C" and numbers both 3. The result is 1 when the table
// grew and 0 otherwise.
TEST_F(DocShigenTest, PastedNamesTakeTheirNumbersInTheTable) {
    struct Case {
        std::vector<std::string> table;
        std::vector<std::string> pasted;
        std::vector<int> numbers;
        std::vector<std::string> merged;
        int changed;
    };
    const Case cases[] = {
        {{"A", "B"}, {"B", "C", "D"}, {2, 3, 4}, {"A", "B", "C", "D"}, 1},
        {{}, {"B", "C", "B"}, {1, 2, 3}, {"B", "C", "B"}, 1},
        {{"A", "B"}, {"A", "B"}, {1, 2}, {"A", "B"}, 0},
        {{"A"}, {"A", "B"}, {1, 2}, {"A", "B"}, 1},
        {{"A", "B"}, {"C", "C"}, {3, 3}, {"A", "B", "C"}, 1},
        {{"A"}, {}, {}, {"A"}, 0},
    };
    for (const Case& c : cases) {
        SetNames(doc.GetState().GetShigenNames(), c.table);
        SetNames(clipboard, c.pasted);
        // The clipboard's own entries are renumbered in place, and those new numbers are compared
        // next.
        EXPECT_EQ(chartResources.MergeShigenNames(clipboard), c.changed) << c.pasted.size();
        std::vector<int> numbers;
        for (const auto& entry : clipboard) {
            numbers.push_back(entry->GetNumber());
        }
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(Names(doc.GetState().GetShigenNames()), c.merged);
        // After every merge, the table's numbers still run 1 to n in order.
        for (std::size_t j = 0; j < doc.GetState().GetShigenNames().size(); ++j) {
            EXPECT_EQ(doc.GetState().GetShigenNames()[j]->GetNumber(), j + 1)
                << "table entry " << j;
        }
    }

    // A pasted process's entries follow: its resource 2 was "C", which is 3 here.
    SetNames(doc.GetState().GetShigenNames(), {"A", "B"});
    // Here "B" keeps number 2 and "C" is appended as 3.
    SetNames(clipboard, {"B", "C"});
    ASSERT_EQ(chartResources.MergeShigenNames(clipboard), 1);
    CShigen pasted;
    pasted.AddShigenData(std::make_unique<CShigenData>(2, 9));
    pasted.AddShigenData(std::make_unique<CShigenData>(1, 8));
    // Each entry's number goes from its clipboard position to that entry's new number. Old 2 ("C")
    // becomes 3 and old 1 ("B") becomes 2, and the entry order is kept.
    pasted.RemapNumbers(clipboard);
    EXPECT_EQ(Entries(pasted), (std::vector<std::pair<int, int>>{{3, 9}, {2, 8}}));
    // Entry 0 is now number 3, "C", with amount 9.
    EXPECT_EQ(doc.GetState().GetShigenLabel(pasted, 0), "[C 9]");
}

} // namespace
} // namespace tembra
