/*
 * Tests CShigen resource lists and their entries. The tests cover the archive bytes they write,
 * loading them back, building from a name table, renumbering, copying, refusing damaged input, and
 * the bracketed label lines made from a list and a name table. Stores and loads go through
 * test::Store and test::Load with a LabelDocument at version 58000, which supplies the font a list
 * without its own font falls back to. Expected bytes are spelled out with ByteWriter, so any
 * change to the file form shows as a byte mismatch. Entries, Master, Names and List convert lists
 * and tables to and from plain number/quantity pairs for comparison.
 */
#include "model/Shigen.h"

#include "platform/Archive.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Bytes;
using test::ByteWriter;

// The document a list is stored and loaded against; it supplies the resource-list font.
class LabelDocument : public test::VersionDocument, public ILabelDocument {
public:
    // Version 58000, with a named face so that a loaded list using the document's font can be told
    // apart from an empty LOGFONT.
    LabelDocument() : VersionDocument(58000) { m_shigenFont.SetFaceName("ShigenFace"); }
    LOGFONT GetYogoFont() const override { return {}; }
    LOGFONT GetShigenFont() const override { return m_shigenFont; }
    bool IsElapsed() const override { return false; }

    LOGFONT m_shigenFont;
};

// Builds its own document, so every store sees the same version and font.
Bytes StoreShigen(CObject& record) {
    LabelDocument doc;
    return test::Store(record, doc);
}

// Matches StoreShigen's document, so load and store agree on version and fallback font.
void LoadShigen(const Bytes& bytes, CObject& record) {
    LabelDocument doc;
    test::Load(bytes, record, doc);
}

// Walks the list from its head position; GetNext returns the entry and advances pos until it
// reaches 0.
std::vector<std::pair<WORD, WORD>> Entries(const CShigen& list) {
    std::vector<std::pair<WORD, WORD>> out;
    for (auto pos = list.GetHeadPosition(); pos != 0;) {
        const CShigenData* entry = list.GetNext(pos);
        out.emplace_back(entry->GetNumber(), entry->GetQuantity());
    }
    return out;
}

// Builds a name table in the given order with every name set to "name"; position in the table
// matters to BuildFromMaster and RemapNumbers.
CShigenNameTable Master(const std::vector<std::pair<WORD, WORD>>& entries) {
    CShigenNameTable table;
    for (const auto& [number, quantity] : entries) {
        table.push_back(std::make_unique<CShigenName>(number, quantity, "name"));
    }
    return table;
}

TEST(ShigenTest, EntryRecordsGoldenBytes) {
    CShigenData data(3, 12);
    // An entry is two little-endian words, number then quantity: 3 and 12 give 03 00 0C 00.
    EXPECT_EQ(StoreShigen(data), (Bytes{0x03, 0x00, 0x0C, 0x00}));

    // "工程" in CP932.
    CShigenName name(2, 5, "\x8d\x48\x92\xf6");
    ByteWriter expected;
    // A named entry writes the same two words, then its name as an archive string.
    expected.Word(2).Word(5).String("\x8d\x48\x92\xf6");
    const Bytes bytes = StoreShigen(name);
    EXPECT_EQ(bytes, expected.Get());
    // A default-constructed entry is filled only from the bytes, proving that the load reads all
    // three fields.
    CShigenName back;
    LoadShigen(bytes, back);
    EXPECT_EQ(back.GetNumber(), 2);
    EXPECT_EQ(back.GetQuantity(), 5);
    EXPECT_EQ(back.GetName(), "\x8d\x48\x92\xf6");
}

TEST(ShigenTest, ListGoldenBytesAndRoundTrip) {
    CShigen list;
    // A new list reports the process record type and the resource kind.
    EXPECT_EQ(list.GetType(), kTypeKoutei);
    EXPECT_EQ(list.GetKind(), kKindShigen);
    list.GetAttr().m_form = 1;
    list.AddShigenData(std::make_unique<CShigenData>(1, 4));
    list.AddShigenData(std::make_unique<CShigenData>(3, 2));

    ByteWriter expected;
    // The common record header, the same for every list in this file.
    expected.Word(1).Word(0).Word(5).Word(0).Word(0).Word(1000).Word(0).Word(0).Zeros(16);
    // The 46-byte attribute block: three words with form 1 in the third, then 40 zero bytes.
    expected.Word(0).Word(0).Word(1).Zeros(40); // attribute head: form 1
    expected.Word(2);                           // entry count
    // First entry: a new class (schema 1, name), then its two words; the second refers to the
    // class by its index 1.
    expected.Word(0xFFFF).Word(1).Word(11).Raw("CShigenData").Word(1).Word(4);
    // 0x8000 marks a class reference; 1 is the index CShigenData received when its class was first
    // written just above.
    expected.Word(0x8001).Word(3).Word(2);
    const Bytes bytes = StoreShigen(list);
    EXPECT_EQ(bytes, expected.Get());

    CShigen back;
    // A fresh list loads both entries in order and the form value from the attribute block.
    LoadShigen(bytes, back);
    EXPECT_EQ(Entries(back), (std::vector<std::pair<WORD, WORD>>{{1, 4}, {3, 2}}));
    EXPECT_EQ(back.GetAttr().m_form, 1);
}

TEST(ShigenTest, FontIsStoredOnlyWithTheOwnFontFlag) {
    LOGFONT own;
    own.lfHeight = -20;
    own.SetFaceName("Own");
    // The same list is stored once without and once with its own-font flag.
    for (short flag : {0, 1}) {
        SCOPED_TRACE(flag);
        CShigen list;
        list.GetAttr().m_ownFont = flag;
        list.SetLogFont(own);
        const Bytes bytes = StoreShigen(list);
        // Header 32 + attributes 46 + count word 2, plus 50 font bytes only when the own-font flag
        // is set.
        EXPECT_EQ(bytes.size(), 32u + 46u + (flag ? 50u : 0u) + 2u);
        CShigen back;
        LoadShigen(bytes, back);
        // Without the flag the stored font is ignored, and the loaded list takes the document's
        // resource font.
        EXPECT_EQ(back.GetLogFont(), flag ? own : LabelDocument().m_shigenFont);
    }
}

TEST(ShigenTest, BuildFromMasterTakesTheNonZeroQuantities) {
    struct Case {
        std::vector<std::pair<WORD, WORD>> master;
        BOOL result;
        std::vector<std::pair<WORD, WORD>> entries;
    };
    // Empty table, all quantities zero, and a mix; only the mix yields entries and TRUE.
    const std::vector<Case> cases = {
        {{}, FALSE, {}},
        {{{1, 0}, {2, 0}}, FALSE, {}},
        {{{1, 0}, {2, 3}, {3, 0}, {4, 1}}, TRUE, {{2, 3}, {4, 1}}},
    };
    for (const Case& c : cases) {
        CShigen list;
        // Keeps table order and skips quantity 0: {2,3} and {4,1} survive from the third case.
        EXPECT_EQ(list.BuildFromMaster(Master(c.master)), c.result);
        EXPECT_EQ(Entries(list), c.entries);
        // The count must match the entries walked, so nothing hidden was added.
        EXPECT_EQ(list.GetCount(), static_cast<int>(c.entries.size()));
    }
}

TEST(ShigenTest, RemapNumbersTakesTheTablesNumbers) {
    CShigen list;
    for (WORD number : {1, 2, 3, 0, 9}) {
        list.AddShigenData(std::make_unique<CShigenData>(number, 1));
    }
    // Entry i of the table gives the new number of resource i + 1; numbers that do not index
    // the table (0, 9) stay.
    CShigenNameTable table = Master({{4, 0}, {2, 0}, {1, 0}});
    // Number 1 takes table[0]'s number 4, 2 takes table[1]'s 2, 3 takes table[2]'s 1; quantities
    // are untouched.
    list.RemapNumbers(table);
    EXPECT_EQ(Entries(list),
              (std::vector<std::pair<WORD, WORD>>{{4, 1}, {2, 1}, {1, 1}, {0, 1}, {9, 1}}));
}

TEST(ShigenTest, CopyMakesAnIndependentListOfPlainEntries) {
    CShigen source;
    source.SetLayer(3);
    source.GetAttr().m_color = RGB(0, 0, 255);
    source.AddShigenData(std::make_unique<CShigenName>(1, 2, "named"));
    source.AddShigenData(std::make_unique<CShigenData>(2, 7));

    CShigen copy;
    // A prior entry that CopyFrom must replace, not append to.
    copy.AddShigenData(std::make_unique<CShigenData>(9, 9));
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetLayer(), 3);
    EXPECT_EQ(copy.GetAttr().m_color, RGB(0, 0, 255));
    // Layer, attributes and entries are all copied, and the (9, 9) entry is gone.
    EXPECT_EQ(Entries(copy), Entries(source));
    // Entries are new objects, not shared pointers, so the two lists can be changed apart.
    EXPECT_NE(copy.GetEntries()[0].get(), source.GetEntries()[0].get());
    // A named source entry is copied as a plain CShigenData, so the name does not travel.
    EXPECT_EQ(copy.GetEntries()[0]->GetRuntimeClass(), RUNTIME_CLASS(CShigenData));

    // Copying a list onto itself must keep its two entries rather than clear them first.
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.GetCount(), 2);
    // Emptying the source leaves the copy whole, showing that it owns its own entries.
    source.RemoveAll();
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(source.GetHeadPosition(), 0u);
}

TEST(ShigenTest, DamagedEntryListsAreRefused) {
    // Header plus a 46-byte attribute block without the own-font flag, so the entry list follows
    // at once.
    const Bytes head = [] {
        ByteWriter w;
        w.Word(1).Word(0).Word(5).Word(0).Word(0).Word(1000).Word(0).Word(0).Zeros(16).Zeros(46);
        return w.Get();
    }();
    struct Case {
        const char* what;
        Bytes list;
        int cause;
    };
    ByteWriter nullEntry;
    // Count 1, then a null object reference where an entry must stand.
    nullEntry.Word(1).Word(0);
    ByteWriter backReference;
    // Count 2: the first entry is read in full, then the second is a back reference to that same
    // object.
    backReference.Word(2).Word(0xFFFF).Word(1).Word(11).Raw("CShigenData").Word(1).Word(1);
    backReference.Word(2); // the first entry again
    ByteWriter wrongClass;
    // One entry whose class is not CShigenData.
    wrongClass.Word(1).Word(0xFFFF).Word(1).Word(9).Raw("CLayerSet");
    ByteWriter shortList;
    // Count 3, but only one entry follows before the bytes end.
    shortList.Word(3).Word(0xFFFF).Word(1).Word(11).Raw("CShigenData").Word(1).Word(1);
    const std::vector<Case> cases = {
        {"null entry", nullEntry.Get(), CArchiveException::badClass},
        {"second reference", backReference.Get(), CArchiveException::badIndex},
        {"wrong class", wrongClass.Get(), CArchiveException::badClass},
        {"short list", shortList.Get(), CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = head;
        bytes.insert(bytes.end(), c.list.begin(), c.list.end());
        CShigen list;
        // A prior entry that a failed load must leave in place.
        list.AddShigenData(std::make_unique<CShigenData>(5, 5));
        try {
            LoadShigen(bytes, list);
            ADD_FAILURE() << "loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
        // A failed load leaves the entries the list had.
        EXPECT_EQ(Entries(list), (std::vector<std::pair<WORD, WORD>>{{5, 5}}));
    }
}

// ---- Label lines --------------------------------------------------------------------------------

CShigenNameTable Names(const std::vector<std::string>& names) {
    // Numbers the names from 1 in order, with quantity 0, so entry number n names table[n-1].
    CShigenNameTable table;
    WORD number = 1;
    for (const std::string& name : names) {
        table.push_back(std::make_unique<CShigenName>(number++, 0, name));
    }
    return table;
}

// Builds a list from number/amount pairs in order.
std::unique_ptr<CShigen> List(const std::vector<std::pair<WORD, WORD>>& entries) {
    auto list = std::make_unique<CShigen>();
    for (const auto& [number, amount] : entries) {
        list->AddShigenData(std::make_unique<CShigenData>(number, amount));
    }
    return list;
}

// Names of 6 and 8 bytes with amounts 12 and 3: the shorter name is padded with two blanks and
// both amounts are two wide; an index past the entries, or -1, gives the widest line.
TEST(ShigenLabelTest, LinesArePaddedToTheLongestNameAndTheWidestAmount) {
    const CShigenNameTable table = Names({"Worker", "Crane A1"});
    const auto list = List({{1, 12}, {2, 3}});
    struct Case {
        int index;
        const char* line;
    };
    const std::vector<Case> cases = {
        {0, "[Worker   12]"},
        {1, "[Crane A1  3]"},
        {-1, "[Crane A1 12]"},
        {2, "[Crane A1 12]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetShigenLabel(*list, table, c.index), c.line);
    }
    int nameLength = 0;
    int amount = 0;
    // MeasureShigenList gives the widest name in bytes and the largest amount among the entries.
    MeasureShigenList(*list, table, nameLength, amount);
    EXPECT_EQ(nameLength, 8);
    EXPECT_EQ(amount, 12);
}

// Entries without an amount take no part in the widths and show the widest line; a number
// without a table entry (0, past the table) has an empty name; names are counted in bytes of
// their CP932 text.
TEST(ShigenLabelTest, EntriesWithoutAmountOrNameAndDoubleByteNames) {
    // "鉄筋工" is six bytes in CP932.
    const CShigenNameTable table = Names({"\x93\x53\x8b\xd8\x8d\x48", "A very long name"});
    const auto list = List({{1, 120}, {2, 0}, {0, 7}, {9, 45}});
    // Only (1, 120) has both a name and an amount, so the widths are 6 and 3; the long name of
    // entry 2 has amount 0 and is ignored.
    EXPECT_EQ(GetShigenLabel(*list, table, 0), "[\x93\x53\x8b\xd8\x8d\x48 120]");
    // Entry 2 has no amount, so it shows the widest line.
    EXPECT_EQ(GetShigenLabel(*list, table, 1), "[\x93\x53\x8b\xd8\x8d\x48 120]");
    // Number 0 has no name: six blanks for the name, a separator, then 7 in a three-wide field.
    EXPECT_EQ(GetShigenLabel(*list, table, 2), "[         7]");
    // Number 9 is past the two-entry table, so its name is also empty.
    EXPECT_EQ(GetShigenLabel(*list, table, 3), "[        45]");
    int nameLength = 0;
    int amount = 0;
    MeasureShigenList(*list, table, nameLength, amount);
    EXPECT_EQ(nameLength, 6);
    EXPECT_EQ(amount, 120);

    // Nothing with an amount: no name, amount 0.
    const auto idle = List({{2, 0}});
    // With no entry having an amount, both widths are 0.
    MeasureShigenList(*idle, table, nameLength, amount);
    EXPECT_EQ(nameLength, 0);
    EXPECT_EQ(amount, 0);
    // An empty name and amount 0 still give the separator and the digit.
    EXPECT_EQ(GetShigenLabel(*idle, table, 0), "[ 0]");
}

TEST(ShigenLabelTest, NamesOfTheTableByPosition) {
    // A table with a real name, an empty name and a null entry at positions 0, 1 and 2.
    CShigenNameTable table = Names({"Worker", ""});
    table.push_back(nullptr);
    std::string name = "kept";
    // Returns the name's byte length and writes the name out.
    EXPECT_EQ(GetShigenName(table, 0, name), 6);
    EXPECT_EQ(name, "Worker");
    EXPECT_EQ(GetShigenName(table, 1, name), 0);
    EXPECT_EQ(name, "");
    // A null entry counts as an empty name.
    EXPECT_EQ(GetShigenName(table, 2, name), 0);
    name = "kept";
    // Out-of-range positions on either side return -1 and leave name as it was.
    EXPECT_EQ(GetShigenName(table, 3, name), -1);
    EXPECT_EQ(GetShigenName(table, -1, name), -1);
    EXPECT_EQ(name, "kept");
}

} // namespace
} // namespace tembra
