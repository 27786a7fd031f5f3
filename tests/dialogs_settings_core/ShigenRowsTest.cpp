// The resource windows' rows over a document's table: which controls a page enables, how typing
// a name grows the table, paging, the quantities a typed text gives, and what the edit window
// shows of a process.
#include "dialogs/settings/core/ShigenRows.h"

#include "document/ScopedAppState.h"
#include "document_seams/SeamsDocument.h"
#include "document_state/StateTestSupport.h"
#include "model/Koutei.h"
#include "model/Shigen.h"
#include "model/Yogo.h"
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

// Replaces the table with `count` entries: number i+1, quantity 10×(i+1), name "r"+(i+1). For
// example, count 2 gives (1, 10, "r1") and (2, 20, "r2").
void SetNames(CShigenNameTable& table, int count) {
    table.clear();
    for (int i = 0; i < count; ++i) {
        table.push_back(std::make_unique<CShigenName>(static_cast<WORD>(i + 1),
                                                      static_cast<WORD>(10 * (i + 1)),
                                                      "r" + std::to_string(i + 1)));
    }
}

// Per row "NQ": name and quantity enabled (upper case) or disabled ("-").
std::string Enabled(const CShigenRows& rows) {
    // One "NQ" pair per shown row, followed by a space. A page has five rows, so an empty table
    // gives "N- -- -- -- -- ".
    std::string states;
    for (const ShigenRow& row : rows.Rows()) {
        states += row.nameEnabled ? 'N' : '-';
        states += row.quantityEnabled ? 'Q' : '-';
        states += ' ';
    }
    return states;
}

// The quantity texts of the page's rows, as the controls show them.
std::vector<std::string> Quantities(const CShigenRows& rows) {
    std::vector<std::string> texts;
    for (const ShigenRow& row : rows.Rows()) {
        texts.push_back(row.quantity);
    }
    return texts;
}

// The quantities stored in the document's table, as opposed to those the rows show.
std::vector<int> TableQuantities(const CShigenNameTable& table) {
    std::vector<int> quantities;
    for (const auto& entry : table) {
        quantities.push_back(entry->GetQuantity());
    }
    return quantities;
}

class ShigenRowsTest : public testing::Test {
protected:
    test::ScopedAppState app;
    test::ScopedUi ui;
    test::SeamsDocument doc;
    test::SteppedRecordsCheck<test::SeamsDocument> stepped{doc};
    // Unbound until a test calls Bind on the document's table.
    CShigenRows rows;
};

TEST_F(ShigenRowsTest, AnEmptyTableGrowsFromTheFirstFreeSlot) {
    rows.Bind(&doc.GetState().GetShigenNames());
    // An empty table enables only the first row's name, the first free slot, and the paging is
    // off.
    EXPECT_EQ(Enabled(rows), "N- -- -- -- -- ");
    EXPECT_FALSE(rows.NextEnabled());
    EXPECT_FALSE(rows.PrevEnabled());
    EXPECT_EQ(rows.Fill(), ShigenFocus::FirstName);

    // Naming row 0 of an empty table appends entry number 1. That row's quantity and the next
    // row's name then open.
    ASSERT_TRUE(rows.SetName(0, J("大工")));
    ASSERT_EQ(doc.GetState().GetShigenNames().size(), 1u);
    EXPECT_EQ(doc.GetState().GetShigenNames()[0]->GetNumber(), 1);
    EXPECT_EQ(doc.GetState().GetShigenNames()[0]->GetName(), J("大工"));
    EXPECT_EQ(Enabled(rows), "NQ N- -- -- -- ");
    // Typing on in the same row renames the entry; emptying it keeps one blank.
    ASSERT_TRUE(rows.SetName(0, ""));
    EXPECT_EQ(doc.GetState().GetShigenNames().size(), 1u);
    // An emptied name is stored as one blank, not removed, so the table keeps its size.
    EXPECT_EQ(doc.GetState().GetShigenNames()[0]->GetName(), " ");
    // A row past the free slot takes no name.
    EXPECT_FALSE(rows.SetName(2, "x"));
    EXPECT_EQ(doc.GetState().GetShigenNames().size(), 1u);
}

TEST_F(ShigenRowsTest, TheFifthNameOpensTheNextPageOnItsFreeSlot) {
    SetNames(doc.GetState().GetShigenNames(), 4);
    rows.Bind(&doc.GetState().GetShigenNames());
    // Four entries fill rows 0 to 3; row 4 is the free slot, with only its name enabled.
    EXPECT_EQ(Enabled(rows), "NQ NQ NQ NQ N- ");
    EXPECT_FALSE(rows.NextEnabled());
    // Filling the fifth row fills the page, so the next page, with its free slot, opens.
    ASSERT_TRUE(rows.SetName(4, "r5"));
    EXPECT_TRUE(rows.NextEnabled());

    // The second page starts at entry 5 and holds only the free slot, so focus goes to its first
    // name.
    EXPECT_EQ(rows.Next(), ShigenFocus::FirstName);
    EXPECT_EQ(rows.First(), 5);
    EXPECT_EQ(Enabled(rows), "N- -- -- -- -- ");
    EXPECT_TRUE(rows.PrevEnabled());
    EXPECT_FALSE(rows.NextEnabled());

    ASSERT_TRUE(rows.SetName(0, "r6"));
    // The name typed on the second page becomes entry 6.
    EXPECT_EQ(doc.GetState().GetShigenNames()[5]->GetNumber(), 6);
    // Going back to a page that shows entries puts focus on its first quantity.
    EXPECT_EQ(rows.Previous(), ShigenFocus::FirstQuantity);
    EXPECT_EQ(rows.First(), 0);
    EXPECT_EQ(rows.Rows()[4].name, "r5");
    EXPECT_TRUE(rows.NextEnabled());
    EXPECT_EQ(rows.Next(), ShigenFocus::FirstQuantity) << "the page shows an entry";
    EXPECT_EQ(rows.Rows()[0].name, "r6");
}

TEST_F(ShigenRowsTest, QuantitiesAreSixteenBitNumbersOrRefused) {
    SetNames(doc.GetState().GetShigenNames(), 2);
    rows.Bind(&doc.GetState().GetShigenNames());
    struct Case {
        const char* text;
        bool taken;
        int stored; // entry 2's quantity afterwards
    };
    // Surrounding blanks are ignored and an empty text gives 0. Anything above 65535, negative or
    // not all digits is refused.
    const Case cases[] = {
        {"7", true, 7},    {" 65535 ", true, 65535}, {"", true, 0},     {"70000", false, 0},
        {"abc", false, 0}, {"-1", false, 0},         {"12x", false, 0},
    };
    for (const Case& c : cases) {
        // Reset to 0 each case so a refused text is seen to leave the quantity untouched.
        doc.GetState().GetShigenNames()[1]->SetQuantity(0);
        EXPECT_EQ(rows.SetQuantity(1, c.text), c.taken) << c.text;
        EXPECT_EQ(doc.GetState().GetShigenNames()[1]->GetQuantity(), c.stored) << c.text;
        // Only the addressed row's entry changes; entry 1 keeps its 10.
        EXPECT_EQ(doc.GetState().GetShigenNames()[0]->GetQuantity(), 10) << c.text;
    }
    // Entries lists the table's entries with their numbers and quantities.
    const std::vector<CShigenData> entries = rows.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].GetNumber(), 1);
    EXPECT_EQ(entries[0].GetQuantity(), 10);
}

// The quantities shown for each entry of the table (what 決定 gives).
std::vector<int> ShownQuantities(const CShigenRows& rows) {
    // After ShowKoutei these are the process's quantities per table entry, 0 where it has none.
    std::vector<int> quantities;
    for (const CShigenData& entry : rows.Entries()) {
        quantities.push_back(entry.GetQuantity());
    }
    return quantities;
}

TEST_F(ShigenRowsTest, ShowingAProcessLoadsItsQuantitiesIntoTheTableAndThePage) {
    SetNames(doc.GetState().GetShigenNames(), 7);
    rows.Bind(&doc.GetState().GetShigenNames());
    struct Case {
        const char* what;
        // 5 means the test pages once, so the page shows entries 6 and 7.
        int first; // the page shown
        std::vector<std::pair<WORD, WORD>> resources;
        std::vector<int> table;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"no resources", 0, {}, {0, 0, 0, 0, 0, 0, 0}, {"", "", "", "", ""}},
        {"on the page", 0, {{2, 4}, {5, 9}}, {0, 4, 0, 0, 9, 0, 0}, {"", "4", "", "", "9"}},
        {"off the page", 0, {{6, 3}}, {0, 0, 0, 0, 0, 3, 0}, {"", "", "", "", ""}},
        {"on the second page", 5, {{6, 3}, {1, 2}}, {2, 0, 0, 0, 0, 3, 0}, {"3", "", "", "", ""}},
        {"numbered 0 and above the count",
         0,
         {{0, 5}, {8, 6}, {3, 1}},
         {0, 0, 1, 0, 0, 0, 0},
         {"", "", "1", "", ""}},
    };
    for (const Case& c : cases) {
        // The table and the rows are rebuilt each case so no earlier case's page or quantities
        // carry over.
        SetNames(doc.GetState().GetShigenNames(), 7);
        rows.Bind(&doc.GetState().GetShigenNames());
        if (c.first > 0) {
            rows.Next();
        }
        CKoutei process;
        for (const auto& [number, quantity] : c.resources) {
            process.GetShigen()->AddShigenData(std::make_unique<CShigenData>(number, quantity));
        }
        rows.ShowKoutei(&process, doc.GetState(), doc.GetSeams());
        // Shown only: the table, which the chart's file holds, keeps its own quantities.
        EXPECT_EQ(ShownQuantities(rows), c.table) << c.what;
        // The document's table keeps the 10 to 70 that SetNames gave it.
        EXPECT_EQ(TableQuantities(doc.GetState().GetShigenNames()),
                  (std::vector<int>{10, 20, 30, 40, 50, 60, 70}))
            << c.what;
        EXPECT_EQ(Quantities(rows), c.texts) << c.what;
    }
}

TEST_F(ShigenRowsTest, TheEditWindowShowsTheWorkNameAndTheDays) {
    SetNames(doc.GetState().GetShigenNames(), 1);
    rows.Bind(&doc.GetState().GetShigenNames());
    CKoutei process;
    process.SetStartDate(test::Day(2005, 6, 1));
    process.SetEndDate(test::Day(2005, 6, 9));
    process.SetSpareDays(CTimeSpan(2, 0, 0, 0));

    ShigenKouteiTexts texts = rows.ShowKoutei(&process, doc.GetState(), doc.GetSeams());
    // A process without a term shows an empty work name.
    EXPECT_EQ(texts.workName, "") << "no term";
    EXPECT_EQ(texts.realDays, J("6日"));
    EXPECT_EQ(texts.totalDays, J("6日"));

    auto term = std::make_unique<CYogo>();
    term->SetText(J("型枠"));
    // Once the process has a term, its text becomes the work name.
    ASSERT_TRUE(process.AddYogo(term, TRUE));
    texts = rows.ShowKoutei(&process, doc.GetState(), doc.GetSeams());
    EXPECT_EQ(texts.workName, J("型枠"));

    // None (nothing selected, or an event first in the selection): empty texts, every
    // quantity 0.
    texts = rows.ShowKoutei(nullptr, doc.GetState(), doc.GetSeams());
    EXPECT_EQ(texts.workName, "");
    EXPECT_EQ(texts.realDays, "");
    EXPECT_EQ(texts.totalDays, "");
    // With no process every entry shows 0; the table has one entry here.
    EXPECT_EQ(ShownQuantities(rows), std::vector<int>{0});
}

} // namespace
} // namespace tembra
