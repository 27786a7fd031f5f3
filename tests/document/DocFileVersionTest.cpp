// The file's parts by version, its header and the refusals of a load.
#include "DocFileFixture.h"

#include "chart/Chart.h"
#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/KoumokuCells.h"
#include "document/files/DocFileFormat.h"
#include "document/parts/ChartProgressLines.h"
#include "document/parts/ResourceCharts.h"
#include "document/requests/DocFileRequests.h"
#include "document/state/Redraw.h"
#include "model/Event.h"
#include "model/KoumokuData.h"
#include "model/KtkmHatch.h"
#include "model/RecordCast.h"
#include "model/Shigen.h"
#include "model/Shincyoku.h"
#include "model/Yogo.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "platform/Sjis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace tembra {
namespace {

class DocFileVersionTest : public test::DocFileFixture {
protected:
    // A chart whose parts each show in the file: layers (layer 5 current, layer 4 hidden), sheet
    // rows, a resource, a resource chart, a hatching and a process.
    std::unique_ptr<CTembraDoc> Sample() {
        auto doc = NewChart();
        doc->GetState().SetCurrentLayer(5);
        doc->GetChartLayers().SetLayerVisible(4, CLayerSet::kHidden);
        doc->GetState().SetSheetRowCount(12);
        doc->GetState().GetSeqNumberCtrl().Set(0x0102, 7);
        doc->GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 4, "X"));
        doc->GetState().GetChartList().AddTail(new CChart);
        doc->GetState().GetHatchList()->AddTail(new CKtkmHatch);
        const CTime start = doc->GetState().GetSyokiSet().GetStartDate();
        CChartPos pos;
        pos.SetStartDate(start + CTimeSpan(2, 0, 0, 0));
        pos.SetEndDate(start + CTimeSpan(6, 0, 0, 0));
        pos.SetStartRow(1);
        pos.SetEndRow(1);
        std::unique_ptr<CKoutei> process = doc->GetState().CreateKoutei(&pos);
        process->SetLayer(3);
        doc->GetState().AddObj(process.release(), FALSE);
        return doc;
    }

    std::string SaveAt(CTembraDoc& doc, int version, const std::string& name) {
        doc.GetState().SetSaveVersion(version);
        const auto path = files.File(name);
        EXPECT_TRUE(doc.OnSaveDocument(path.string())) << version;
        doc.GetState().SetSaveVersion(kCurrentFileVersion);
        return ReadBytes(path);
    }

    // Opens the bytes as a file of their own (each open leaves its lock behind).
    std::unique_ptr<CTembraDoc> Open(const std::string& bytes, const std::string& name) {
        const auto path = files.File(std::to_string(++m_opened) + "-" + name);
        WriteBytes(path, bytes);
        auto doc = std::make_unique<CTembraDoc>();
        if (!doc->OnOpenDocument(path.string())) {
            return nullptr;
        }
        return doc;
    }

    int m_opened = 0;

    // The chart as a save of it in its own version writes it, read-only or not.
    std::string StoredInOwnVersion(CTembraDoc& doc) {
        doc.GetState().SetSaveVersion(doc.GetState().GetVersion());
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
        doc.GetState().SetSaveVersion(kCurrentFileVersion);
        return {file.Data().begin(), file.Data().end()};
    }

    static LONG LongAt(const std::string& bytes, std::size_t at) {
        LONG value = 0;
        std::memcpy(&value, bytes.data() + at, sizeof(value));
        return value;
    }
};

TEST_F(DocFileVersionTest, EachVersionHoldsItsParts) {
    struct Case {
        int version;
        const char* text; // the version in the header text
        bool reserved;    // the int32 after the version, and the hatchings
        bool layers;      // else 16 shown layers, layer 0 current
        bool sheetRows;
    };
    const Case cases[] = {
        {40000, "Ver.04.00.00:", false, false, false}, {41001, "Ver.04.10.01:", false, true, false},
        {50000, "Ver.05.00.00:", false, true, false},  {52000, "Ver.05.20.00:", true, true, false},
        {55000, "Ver.05.50.00:", true, true, false},   {58000, "Ver.05.80.00:", true, true, true},
    };
    auto sample = Sample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string bytes = SaveAt(*sample, c.version, "v.tbr");
        EXPECT_EQ(bytes.find(Sjis::FromUtf8("☆TEMBRA(TB+) ") + c.text), 0u);
        const std::size_t zero = bytes.find('\0');
        EXPECT_EQ(LongAt(bytes, zero + 1), c.version);
        EXPECT_EQ(LongAt(bytes, zero + 5) == 4, c.reserved);

        const auto back = Open(bytes, "v-back.tbr");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetState().GetVersion(), c.version);
        ASSERT_EQ(back->GetState().GetLayers().size(), 16u);
        EXPECT_EQ(back->GetState().GetCurrentLayer(), c.layers ? 5 : 0);
        EXPECT_EQ(back->GetChartLayers().IsLayerVisible(4),
                  c.layers ? CLayerSet::kHidden : CLayerSet::kShown);
        EXPECT_EQ(back->GetState().GetSheetRowCount(), c.sheetRows ? 12 : 0);
        EXPECT_EQ(back->GetState().GetShigenNames().size(), 1u);
        EXPECT_EQ(back->GetResourceCharts().GetChartCount(), 1);
        EXPECT_EQ(back->GetState().GetHatchList()->GetCount(), c.reserved ? 1 : 0);
        ASSERT_EQ(back->GetState().GetObjCount(), 1);
        EXPECT_EQ(back->GetState().GetObjList().GetHead()->GetLayer(), 3);
        EXPECT_FALSE(back->IsModified());
    }
}

// A file of the versions with no layer table may carry layer words above the last layer: their
// load puts those objects on the last layer, as every program of those versions reads them. That
// is no damage: the file opens writable without a word, and a save in its own version writes the
// word back as it came while the object stays on the last layer. A save in a version with the
// layer table writes the last layer, which its load reads as it is; a file of such a version keeps
// the word as it is.
TEST_F(DocFileVersionTest, LayerWordsAboveFifteenOfTheOldFilesLoadAsFifteenAndSaveBackAsRead) {
    struct Case {
        int version;
        WORD stored;
        WORD loaded;
    };
    const Case cases[] = {
        {35000, 20, 15},
        {40000, 20, 15},
        {35000, 3, 3},
        {58000, 20, 20},
    };
    auto sample = Sample();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " layer " + std::to_string(c.stored));
        sample->GetState().GetObjList().GetHead()->SetLayer(c.stored);
        const std::string bytes = SaveAt(*sample, c.version, "wide.tbr");
        ui->ClearRecords();
        const auto back = Open(bytes, "wide-back.tbr");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetState().GetObjList().GetHead()->GetLayer(), c.loaded);
        EXPECT_FALSE(back->GetState().IsReadOnly());
        EXPECT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
        EXPECT_TRUE(StoredInOwnVersion(*back) == bytes) << "saved back as it came";

        const auto current = Open(SaveAt(*back, kCurrentFileVersion, "wide-now.tbr"), "now.tbr");
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->GetState().GetObjList().GetHead()->GetLayer(), c.loaded);
    }
}

// A save counts the spans of each process from its dates. A file whose spans are other than
// those its dates give opens read-only, with a message that says how many processes: an
// unedited save would have written other spans without a word. A file as a save wrote it opens
// without one.
TEST_F(DocFileVersionTest, SpansOtherThanTheDatesGiveOpenReadOnly) {
    constexpr LONG kDay = 86400;
    struct Case {
        const char* what;
        int version;
        int field;   // 0 spare days, 1 start offset, 2 duration; -1 none changed
        LONG change; // added to the field
    };
    const Case cases[] = {
        {"as saved", kCurrentFileVersion, -1, 0},
        {"as saved", 50000, -1, 0},
        {"duration a day longer", kCurrentFileVersion, 2, kDay},
        {"duration a day longer", 50000, 2, kDay},
        {"start offset a second later", kCurrentFileVersion, 1, 1},
        {"spare days beyond the duration", 22000, 0, 30 * kDay},
    };
    auto sample = Sample();
    const CKoutei& process = *AsKoutei(sample->GetState().GetObjList().GetHead());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.version));
        std::string bytes = SaveAt(*sample, c.version, "spans.tbr");
        // The three spans as the process stores them, found in the file.
        const LONG spans[3] = {static_cast<LONG>(process.GetSpareDays().GetTimeSpan()),
                               static_cast<LONG>(process.GetStartOffset().GetTimeSpan()),
                               static_cast<LONG>(process.GetDuration().GetTimeSpan())};
        ASSERT_GT(spans[2], 0);
        std::string stored(sizeof(spans), '\0');
        std::memcpy(stored.data(), spans, sizeof(spans));
        const std::size_t at = bytes.find(stored);
        ASSERT_NE(at, std::string::npos);
        if (c.field >= 0) {
            const LONG changed = spans[c.field] + c.change;
            std::memcpy(bytes.data() + at + 4 * static_cast<std::size_t>(c.field), &changed,
                        sizeof(changed));
        }
        ui->ClearRecords();
        const auto back = Open(bytes, "spans-back.tbr");
        ASSERT_NE(back, nullptr);
        const bool told = c.field >= 0;
        EXPECT_EQ(back->GetState().IsReadOnly() != FALSE, told);
        if (!told) {
            EXPECT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
            continue;
        }
        ASSERT_EQ(MessageTexts().size(), 1u);
        EXPECT_NE(MessageTexts()[0].find("工程（1個）"), std::string::npos) << MessageTexts()[0];
        EXPECT_EQ(back->GetState().GetObjCount(), 1) << "the chart itself is read whole";
    }
}

// A record's text holds so many bytes and no NUL (a term's, an item cell's and an event's 128, a
// progress line's date format 31), and no save writes more, nor a NUL inside it: a file whose text
// is longer, or holds a NUL, has it cut as it is read and opens read-only with a message that
// names the record and why; a save under the file's own name is refused, so the file keeps its
// bytes. Texts of the full length open writable without a word.
TEST_F(DocFileVersionTest, TextsARecordCannotHoldOpenReadOnlyWithTheReason) {
    struct Record {
        const char* what; // as the message names it
        std::string full; // a text of the record's capacity, different for each record
    };
    const Record records[] = {
        {"用語", std::string(CYogo::kTextCapacity, 'T')},
        {"項目欄", std::string(CKoumokuData::kTextCapacity, 'K')},
        {"行事", std::string(CEvent::kTextCapacity, 'E')},
        {"進捗線の日付書式", std::string(CShinLabelAttr::kTextCapacity, 'D')},
    };
    auto sample = Sample();
    CKoutei& process = *AsKoutei(sample->GetState().GetObjList().GetHead());
    auto term = std::make_unique<CYogo>();
    term->SetText(records[0].full);
    ASSERT_TRUE(process.AddYogo(term, TRUE));
    sample->GetKoumokuCells().CreateKoumokuData(2, 0)->SetText(records[1].full);
    std::unique_ptr<CEvent> event = sample->GetEvents().CreateEvent();
    event->SetStartDate(sample->GetState().GetSyokiSet().GetStartDate() + CTimeSpan(3, 0, 0, 0));
    event->SetStartRow(4);
    event->SetText(records[2].full);
    sample->GetState().AddObj(event.release(), FALSE);
    std::unique_ptr<CShincyoku> line = sample->GetProgressLines().CreateShincyoku(
        sample->GetState().GetSyokiSet().GetStartDate() + CTimeSpan(5, 0, 0, 0));
    line->GetLabelAttr().SetText(records[3].full);
    sample->GetProgressLines().AddShincyoku(line.release(), Redraw::No);
    const std::string saved = SaveAt(*sample, kCurrentFileVersion, "texts.tbr");

    struct Case {
        const char* what;
        std::string (*text)(const std::string& full); // in the file in place of the full text
        const char* told; // the message's line, after the record's name; null: not told
    };
    const Case cases[] = {
        {"full", [](const std::string& full) { return full; }, nullptr},
        {"a byte longer", [](const std::string& full) { return full + "B"; },
         "に収まらない文字列（1個、"},
        {"a NUL inside", [](const std::string&) { return "AB" + std::string(1, '\0') + "CD"; },
         "の文字列（1個）"},
        {"a NUL at the end",
         [](const std::string& full) { return full.substr(1) + std::string(1, '\0'); },
         "の文字列（1個）"},
    };
    for (const Record& record : records) {
        // The text as the archive writes a string: its length in a byte, then its bytes.
        const std::string stored =
            std::string(1, static_cast<char>(record.full.size())) + record.full;
        const std::size_t at = saved.find(stored);
        ASSERT_NE(at, std::string::npos) << record.what;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(record.what) + ", " + c.what);
            const std::string text = c.text(record.full);
            std::string bytes = saved;
            bytes.replace(at, stored.size(), static_cast<char>(text.size()) + text);
            ui->ClearRecords();
            const auto path = files.File("texts-back.tbr");
            WriteBytes(path, bytes);
            CTembraDoc back;
            ASSERT_TRUE(back.OnOpenDocument(path.string()));
            back.SetPathName(path.string(), FALSE);
            EXPECT_EQ(back.GetState().IsReadOnly() != FALSE, c.told != nullptr);
            if (c.told == nullptr) {
                EXPECT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
                back.OnCloseDocument();
                continue;
            }
            ASSERT_EQ(MessageTexts().size(), 1u);
            const bool nul = text.find('\0') != std::string::npos;
            const std::string line =
                (nul ? std::string("途中にNUL文字（0x00）のある") : std::string()) + record.what +
                c.told;
            EXPECT_NE(MessageTexts()[0].find(line), std::string::npos) << MessageTexts()[0];
            // Its own name is refused: the file is not written with the text cut.
            ui->ClearRecords();
            ui->OnDialog("FileDialog", [&path](DialogRequest& r) {
                static_cast<FileDialogRequest&>(r).path = path.string();
                return IDOK;
            });
            back.OnFileSave();
            EXPECT_EQ(Messages(), (std::vector<UINT>{5139, 5033}));
            EXPECT_TRUE(SameBytes(ReadBytes(path), bytes));
            back.OnCloseDocument();
        }
    }
}

// What the load of an older file puts in place of what it read is either given back by a save
// in the file's version or said at open: the date words an old file's narrower process area
// thinned, a node term's "$実$" spelled anew (also beside a later spelling the text held
// already, and where the new spelling outgrows the term), a node's size word, and a link
// position other than above and below. Each file is stored in its own version as it opened,
// untouched.
TEST_F(DocFileVersionTest, WhatAnOlderFileHoldsIsGivenBackOrSaidAtOpen) {
    const std::string oldMacro = "$\x8e\xc0$";              // "$実$"
    const std::string newMacro = "($\x93\xfa\x8e\x9e{d}$)"; // "($日時{d}$)"
    const std::string standIn = "(#ABCD{d}#)";              // as long, spelled as it is
    ASSERT_EQ(standIn.size(), newMacro.size());
    // A start-node term of the sample's process, as a file holds the text.
    const auto term = [](std::string text, short linkPosition) {
        return [text, linkPosition](CTembraDoc& doc) {
            auto made = std::make_unique<CYogo>();
            made->SetDateKind(kYogoOnStart);
            made->SetText(text);
            made->GetAttr().m_linkPosition = linkPosition;
            ASSERT_TRUE(AsKoutei(doc.GetState().GetObjList().GetHead())->AddYogo(made, TRUE));
        };
    };
    // The process area's right edge made wider in the page block, which files before 31000
    // hold in place of the layout's areas; found by the item and process areas as stored.
    const auto widen = [](CTembraDoc& doc, std::string& bytes) {
        const CPrintArea& page = doc.GetState().GetSyokiSet().GetPageSetting();
        std::string areas;
        for (const CRect& r : {page.GetKoumokuRect(), page.GetKouteiRect()}) {
            for (const LONG v : {r.left, r.top, r.right, r.bottom}) {
                const auto w = static_cast<WORD>(v);
                areas += {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
            }
        }
        const std::size_t at = bytes.find(areas);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(bytes.find(areas, at + 1), std::string::npos);
        bytes[at + 12] = static_cast<char>(9000 & 0xFF);
        bytes[at + 13] = static_cast<char>(9000 >> 8);
    };
    struct Case {
        const char* what;
        int version;
        std::function<void(CTembraDoc&)> make;
        std::function<void(CTembraDoc&, std::string&)> patch;
        const char* told; // in the message; null: taken without a word
        std::function<void(CTembraDoc&)> check;
        bool givenBack; // a store in the file's version gives the file's bytes
    };
    const auto noPatch = [](CTembraDoc&, std::string&) {};
    const auto firstTerm = [](CTembraDoc& doc) -> const CYogo& {
        return *AsKoutei(doc.GetState().GetObjList().GetHead())->GetYogo(0);
    };
    const Case cases[] = {
        {"date words thinned for a narrower area", 30000,
         [](CTembraDoc& doc) {
             doc.GetState().GetSyokiSet().SetOption1(kUnitYear);
             doc.GetState().GetSyokiSet().SetOption2(1);
         },
         widen, nullptr,
         [](CTembraDoc& doc) { EXPECT_NE(doc.GetState().GetSyokiSet().GetDateUnit(), kUnitYear); },
         true},
        {"$実$ spelled anew", 50000, term("A " + oldMacro + " B", 1), noPatch, nullptr,
         [&](CTembraDoc& doc) { EXPECT_EQ(firstTerm(doc).GetText(), "A " + newMacro + " B"); },
         true},
        {"$実$ beside the new spelling", 50000, term(oldMacro + standIn, 0),
         [&](CTembraDoc&, std::string& bytes) {
             const std::size_t at = bytes.find(standIn);
             ASSERT_NE(at, std::string::npos);
             bytes.replace(at, standIn.size(), newMacro);
         },
         nullptr,
         [&](CTembraDoc& doc) { EXPECT_EQ(firstTerm(doc).GetText(), newMacro + newMacro); }, true},
        {"$実$ whose new spelling outgrows the term", 50000,
         term(std::string(CYogo::kTextCapacity - oldMacro.size() - 2, 'A') + oldMacro, 0), noPatch,
         "用語に収まらない文字列（1個",
         [&](CTembraDoc& doc) { EXPECT_EQ(firstTerm(doc).GetText().size(), CYogo::kTextCapacity); },
         true},
        {"link position below", kCurrentFileVersion, term("T", 1), noPatch, nullptr,
         [&](CTembraDoc& doc) { EXPECT_EQ(firstTerm(doc).GetAttr().GetLinkPosition(), 1); }, true},
        // A node of a file before 31000 takes the size 100, and writes back the word it held.
        {"a node's size word", 30000,
         [](CTembraDoc& doc) {
             AsKoutei(doc.GetState().GetObjList().GetHead())->GetEndLand()->SetSize(37);
         },
         noPatch, nullptr,
         [](CTembraDoc& doc) {
             EXPECT_EQ(AsKoutei(doc.GetState().GetObjList().GetHead())->GetEndLand()->GetSize(),
                       CLand::kDefaultSize);
         },
         true},
        // Read as above the line, as every reader does: no damage, and written back as read.
        {"link position neither above nor below", kCurrentFileVersion, term("T", 2), noPatch,
         nullptr,
         [&](CTembraDoc& doc) { EXPECT_EQ(firstTerm(doc).GetAttr().GetLinkPosition(), 0); }, true},
        {"link position neither above nor below", 30000, term("T", -1), noPatch, nullptr,
         [&](CTembraDoc& doc) { EXPECT_EQ(firstTerm(doc).GetAttr().GetLinkPosition(), 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.version));
        auto sample = Sample();
        c.make(*sample);
        std::string bytes = SaveAt(*sample, c.version, "older.tbr");
        c.patch(*sample, bytes);
        ui->ClearRecords();
        const auto back = Open(bytes, "older-back.tbr");
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->GetState().GetVersion(), c.version);
        c.check(*back);
        EXPECT_EQ(back->GetState().IsReadOnly() != FALSE, c.told != nullptr);
        if (c.told == nullptr) {
            EXPECT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
        } else {
            ASSERT_EQ(MessageTexts().size(), 1u);
            EXPECT_NE(MessageTexts()[0].find(c.told), std::string::npos) << MessageTexts()[0];
        }
        // What the load spelled anew, thinned or read as above goes back as it was read.
        const std::string stored = StoredInOwnVersion(*back);
        if (c.givenBack) {
            EXPECT_TRUE(SameBytes(stored, bytes));
        } else {
            EXPECT_NE(stored, bytes);
        }
    }
}

// A term's link position other than above and below, in a file made by hand in an older version
// or the current one: every reader takes it as above, so the chart opens writable without a word,
// Ctrl+S writes the file back byte for byte, and only a change of the position writes another.
TEST_F(DocFileVersionTest, ALinkPositionReadAsAboveIsWrittenBackAsItCame) {
    struct Case {
        int version;
        short linkPosition;
        WORD dateKind;
    };
    const Case cases[] = {
        {30000, 2, kYogoOnEnd},
        {40000, 2, kYogoOnEnd},
        {kCurrentFileVersion, 2, kYogoOnStart},
        {kCurrentFileVersion, -1, kYogoOnLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " position " + std::to_string(c.linkPosition));
        auto sample = Sample();
        auto made = std::make_unique<CYogo>();
        made->SetDateKind(c.dateKind);
        made->SetText("T");
        made->GetAttr().m_linkPosition = c.linkPosition;
        ASSERT_TRUE(AsKoutei(sample->GetState().GetObjList().GetHead())->AddYogo(made, TRUE));
        const std::string bytes = SaveAt(*sample, c.version, "link.tbr");
        const auto path = files.File("link-" + std::to_string(c.version) + ".tbr");
        WriteBytes(path, bytes);

        ui->ClearRecords();
        auto back = std::make_unique<CTembraDoc>();
        ASSERT_TRUE(back->OnOpenDocument(path.string()));
        back->SetPathName(path.string(), FALSE);
        EXPECT_FALSE(back->GetState().IsReadOnly());
        EXPECT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
        CYogo& term = *AsKoutei(back->GetState().GetObjList().GetHead())->GetYogo(0);
        EXPECT_EQ(term.GetAttr().GetLinkPosition(), 0);

        // Ctrl+S with no edit, in the file's version (the chart keeps the form it was opened
        // in): no question, the same bytes.
        back->SetModifiedFlag(TRUE);
        EXPECT_EQ(back->GetState().GetSaveVersion(), c.version);
        EXPECT_TRUE(back->DoFileSave());
        EXPECT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
        EXPECT_TRUE(SameBytes(ReadBytes(path), bytes));

        // Put below the line, the term is written below.
        term.GetAttr().m_linkPosition = 1;
        const std::string below = StoredInOwnVersion(*back);
        back->OnCloseDocument();
        const auto reread = Open(below, "link-below.tbr");
        ASSERT_NE(reread, nullptr);
        EXPECT_EQ(AsKoutei(reread->GetState().GetObjList().GetHead())
                      ->GetYogo(0)
                      ->GetAttr()
                      .GetLinkPosition(),
                  1);
        reread->OnCloseDocument();
    }
}

// Two values a chart keeps as one, or a value past its range, cannot be written back as a file
// holds them: an item cell whose own row or column is not its place in the item table, and a
// current layer past the last layer. The open says which and keeps the file read-only.
TEST_F(DocFileVersionTest, ValuesNoSaveWritesOpenReadOnlyWithTheReason) {
    const std::string sample = ReadBytes(test::DataDir() / "sample.tbr");
    // The shipped sample: the start row of the item cell at the table's second row, and the high
    // byte of the current layer.
    constexpr std::size_t kCellRow = 17688;
    constexpr std::size_t kCurrentLayerHigh = 17512;
    ASSERT_EQ(sample[kCellRow], 1);
    ASSERT_EQ(sample[kCurrentLayerHigh], 0);
    // A chart with an item cell in the second column, whose column word (before the extra word
    // and the text) is made 0.
    auto chart = Sample();
    chart->GetState().GetKoumoku()->SetLevelCount(2);
    chart->GetKoumokuCells().CreateKoumokuData(3, 1)->SetText("CELLC");
    std::string columnOff = SaveAt(*chart, kCurrentFileVersion, "column-off.tbr");
    const std::size_t text = columnOff.find("\x05"
                                            "CELLC");
    ASSERT_NE(text, std::string::npos);
    ASSERT_EQ(columnOff.substr(text - 4, 2), std::string("\x01\x00", 2));
    columnOff[text - 4] = 0;
    const auto plusOne = [&sample](std::size_t at) {
        std::string bytes = sample;
        bytes[at] = static_cast<char>(bytes[at] + 1);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* told; // in the message; null: taken without a word
    };
    const Case cases[] = {
        {"the sample", sample, nullptr},
        {"an item cell's row off its place", plusOne(kCellRow),
         "表の位置と行・列が合わない項目欄（1個）"},
        {"an item cell's column off its place", columnOff,
         "表の位置と行・列が合わない項目欄（1個）"},
        {"current layer 256", plusOne(kCurrentLayerHigh),
         "レイヤー15を超える作図レイヤー（256、レイヤー15にします）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->ClearRecords();
        const auto back = Open(c.bytes, "values.tbr");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetState().IsReadOnly() != FALSE, c.told != nullptr);
        if (c.told == nullptr) {
            EXPECT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
            continue;
        }
        ASSERT_EQ(MessageTexts().size(), 1u);
        EXPECT_NE(MessageTexts()[0].find(c.told), std::string::npos) << MessageTexts()[0];
    }
}

TEST_F(DocFileVersionTest, TheHeaderTextIsRefusedOrTaken) {
    auto sample = Sample();
    const std::string file = SaveAt(*sample, kCurrentFileVersion, "h.tbr");
    const std::string body = file.substr(file.find('\0'));
    struct Case {
        std::string text;
        UINT refusal; // 0: loads
    };
    const std::string tembra = "TEMBRA";
    const std::vector<Case> cases = {
        {tembra + std::string(248, 'x'), 0},    // 254 bytes before the zero
        {tembra + std::string(249, 'x'), 5008}, // 255
        {"Tembra+ chart", 0},
        {"tembra chart", 5002},
        {Sjis::FromUtf8("工程表"), 5002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        ui->ClearRecords();
        const auto back = Open(c.text + body, "h-back.tbr");
        EXPECT_EQ(back != nullptr, c.refusal == 0);
        if (c.refusal != 0) {
            EXPECT_EQ(Messages(), std::vector<UINT>{c.refusal});
        } else {
            EXPECT_TRUE(Messages().empty());
        }
    }
}

TEST_F(DocFileVersionTest, ALongTitleIsCutInTheHeaderOnACharacterBoundary) {
    auto sample = Sample();
    // One single-byte character first, so that 254 falls inside a double-byte one.
    std::string title = "x";
    while (title.size() < 300) {
        title += Sjis::FromUtf8("工");
    }
    sample->GetState().GetPrHeader().SetTitleText(title);
    ASSERT_EQ(sample->GetState().GetPrHeader().GetTitleText(), title);
    const std::string file = SaveAt(*sample, kCurrentFileVersion, "long.tbr");
    const std::string header = file.substr(0, file.find('\0'));
    EXPECT_EQ(header.size(), 253u) << "the last whole character before byte 254";
    EXPECT_EQ(Sjis::CutLength(header, header.size()), header.size());
    const auto back = Open(file, "long-back.tbr");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetState().GetPrHeader().GetTitleText(), title);
}

TEST_F(DocFileVersionTest, NoTitleChangesHowTheFileReads) {
    const std::string mark = Sjis::FromUtf8("TEMBRA ver1.0β:");
    struct Case {
        std::string title;
        std::string inHeader; // what the header text holds of it
    };
    const std::vector<Case> cases = {
        // The header text ends at its zero: the title goes in up to it.
        {std::string("ab\0cd", 5), "ab"},
        {std::string("\0x", 2), ""},
        // The beta's mark inside a title is text.
        {mark, mark},
        {mark + "x", mark + "x"},
        {"y" + mark, "y" + mark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inHeader);
        auto sample = Sample();
        sample->GetState().GetPrHeader().SetTitleText(c.title);
        ui->ClearRecords();
        const std::string file = SaveAt(*sample, kCurrentFileVersion, "title.tbr");
        const std::string header = file.substr(0, file.find('\0'));
        ASSERT_GE(header.size(), c.inHeader.size());
        EXPECT_EQ(header.substr(header.size() - c.inHeader.size()), c.inHeader);
        EXPECT_EQ(LongAt(file, header.size() + 1), kCurrentFileVersion);
        const auto back = Open(file, "title-back.tbr");
        ASSERT_NE(back, nullptr) << ::testing::PrintToString(Messages());
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(back->GetState().GetVersion(), kCurrentFileVersion);
        EXPECT_EQ(back->GetState().GetObjCount(), 1);
        EXPECT_EQ(back->GetState().GetChartList().GetCount(), 1);
        // The print header keeps the whole title.
        EXPECT_EQ(back->GetState().GetPrHeader().GetTitleText(), c.title);
    }
}

TEST_F(DocFileVersionTest, NewerVersionsAreRefusedAndTheBetaMarkReadsAsVersionZero) {
    auto sample = Sample();
    std::string file = SaveAt(*sample, kCurrentFileVersion, "n.tbr");
    const std::size_t zero = file.find('\0');
    std::string newer = file;
    newer[zero + 1] = static_cast<char>(0x91); // 58001
    const std::size_t before = Messages().size();
    EXPECT_EQ(Open(newer, "newer.tbr"), nullptr);
    EXPECT_EQ(Messages().size(), before + 1);
    EXPECT_EQ(Messages().back(), 5053u);

    // A beta file: the mark, then the parts of version 0 without a version.
    const std::string zeroFile = SaveAt(*sample, 0, "zero.tbr");
    const std::string beta = Sjis::FromUtf8("TEMBRA ver1.0β:") +
                             zeroFile.substr(zeroFile.find('\0'), 1) +
                             zeroFile.substr(zeroFile.find('\0') + 5);
    const auto back = Open(beta, "beta.tbr");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetState().GetVersion(), 0);
    EXPECT_EQ(back->GetState().GetObjCount(), 1);
    EXPECT_EQ(back->GetState().GetZukeiCount(), 0);
}

TEST_F(DocFileVersionTest, AFileCutShortAnywhereLeavesTheDocumentAsItWas) {
    auto sample = Sample();
    const std::string file = SaveAt(*sample, kCurrentFileVersion, "cut.tbr");
    // The document already holds a chart of its own.
    CTembraDoc doc;
    const auto own = files.File("own.tbr");
    WriteBytes(own, file);
    ASSERT_TRUE(doc.OnOpenDocument(own.string()));
    const std::string before = SaveAt(doc, kCurrentFileVersion, "before.tbr");

    std::vector<std::size_t> cuts;
    for (std::size_t n = 1; n < 80; ++n) {
        cuts.push_back(n);
    }
    for (std::size_t n = 80; n < file.size(); n += 61) {
        cuts.push_back(n);
    }
    for (std::size_t n = file.size() - 40; n < file.size(); ++n) {
        cuts.push_back(n);
    }
    const auto cutPath = files.File("short.tbr");
    for (const std::size_t n : cuts) {
        WriteBytes(cutPath, file.substr(0, n));
        EXPECT_FALSE(doc.OnOpenDocument(cutPath.string())) << n;
        // The lock the open took is gone again.
        EXPECT_FALSE(std::filesystem::exists(files.File("short.$$$"))) << n;
    }
    EXPECT_TRUE(SameBytes(SaveAt(doc, kCurrentFileVersion, "after.tbr"), before));
    EXPECT_EQ(doc.GetState().GetObjCount(), 1);
}

} // namespace
} // namespace tembra
