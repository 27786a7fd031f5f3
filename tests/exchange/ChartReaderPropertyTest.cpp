// Damaged charts through the program's open: valid files (the shipped sample, a small chart with
// a part of every kind saved in each file version) with one byte changed, inserted or removed, or
// cut short. The open refuses the file with a message, opens it with a word (a message or
// read-only), or takes it without one; a chart taken without a word stores back, in its own
// version, the very bytes it came from after the header text (which the reader checks only for
// its mark), so nothing it read was a default in place of what the file held, in every version.
//
// TEMBRA_PROPERTY_SEEDS=n runs n seeds; TEMBRA_PROPERTY_FIRST_SEED=k replays seed k.
#include "document/DocFileFixture.h"
#include "document/RandomChart.h"

#include "chart/Chart.h"
#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/files/DocFileFormat.h"
#include "document/parts/ChartProgressLines.h"
#include "model/Event.h"
#include "model/KtkmHatch.h"
#include "model/Shigen.h"
#include "model/Shincyoku.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "support/FileDamage.h"
#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

// The versions a chart is saved in: where the file's parts and records change their form.
constexpr int kChartReaderVersions[] = {2000,  10000, 22000, 22001, 30000, 35000,
                                        40000, 41001, 50000, 52000, 55000, 58000};

struct ClosingChart {
    void operator()(CTembraDoc* document) const {
        document->OnCloseDocument();
        delete document;
    }
};
using OpenChart = std::unique_ptr<CTembraDoc, ClosingChart>;

class ChartReaderPropertyTest : public test::DocFileFixture {
protected:
    // A chart with one record of each kind its file holds.
    std::unique_ptr<CTembraDoc> SmallChart() {
        auto doc = NewChart();
        doc->GetState().GetSyokiSet().SetStartDate(CTime(2027, 4, 1));
        doc->GetState().GetSyokiSet().SetEndDate(CTime(2027, 7, 31));
        doc->GetState().SetCurrentLayer(2);
        doc->GetChartLayers().SetLayerVisible(4, CLayerSet::kHidden);
        doc->GetChartLayers().SetLayerName(2, "B");
        doc->GetState().SetSheetRowCount(12);
        doc->GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 4, "X"));
        doc->GetState().GetChartList().AddTail(new CChart);
        doc->GetState().GetHatchList()->AddTail(new CKtkmHatch);
        CChartPos pos;
        pos.SetStartDate(CTime(2027, 4, 5));
        pos.SetEndDate(CTime(2027, 4, 9));
        pos.SetStartRow(1);
        pos.SetEndRow(1);
        std::unique_ptr<CKoutei> process = doc->GetState().CreateKoutei(&pos);
        process->SetLayer(3);
        doc->GetState().AddObj(process.release(), FALSE);
        std::unique_ptr<CEvent> event = doc->GetEvents().CreateEvent();
        event->SetStartDate(CTime(2027, 5, 10));
        event->SetStartRow(3);
        doc->GetState().AddObj(event.release(), FALSE);
        std::unique_ptr<CShincyoku> line =
            doc->GetProgressLines().CreateShincyoku(CTime(2027, 4, 20));
        line->SetPointDate(1, CTime(2027, 4, 15));
        doc->GetProgressLines().AddShincyoku(line.release(), Redraw::No);
        return doc;
    }

    // The valid files, each with its name.
    std::vector<std::pair<std::string, std::string>> ValidFiles() {
        std::vector<std::pair<std::string, std::string>> valid;
        valid.emplace_back("sample.tbr", ReadBytes(test::DataDir() / "sample.tbr"));
        auto chart = SmallChart();
        for (const int version : kChartReaderVersions) {
            chart->GetState().SetSaveVersion(version);
            const fs::path path = files.File("valid-" + std::to_string(version) + ".tbr");
            ui->QueueAnswer(IDYES); // what the version cannot hold goes
            EXPECT_TRUE(chart->OnSaveDocument(path.string())) << version;
            valid.emplace_back(path.filename().string(), ReadBytes(path));
        }
        chart->SetModifiedFlag(FALSE);
        return valid;
    }

    // The chart as File > Open leaves it; null when the open refused the file.
    OpenChart Open(const fs::path& path) {
        OpenChart document(new CTembraDoc);
        if (!document->OnOpenDocument(path.string())) {
            return nullptr;
        }
        document->SetPathName(path.string(), FALSE);
        return document;
    }

    // The chart stored in its own version, as a save of it with no edit writes it; nothing when
    // the store refused it.
    std::optional<std::string> StoreInOwnVersion(CTembraDoc& document) {
        document.GetState().SetSaveVersion(document.GetState().GetVersion());
        CMemFile file;
        std::optional<std::string> stored;
        try {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &document;
            document.Serialize(ar);
            ar.Close();
            const std::vector<BYTE>& bytes = file.Data();
            stored.emplace(bytes.begin(), bytes.end());
        } catch (const CException&) {
        }
        return stored;
    }

    // Where two files first differ: the bytes of each from a little before.
    static std::string Near(const std::string& a, const std::string& b) {
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) {
            ++at;
        }
        const auto hex = [at](const std::string& bytes) {
            std::string text;
            for (std::size_t i = at < 8 ? 0 : at - 8; i < at + 8 && i < bytes.size(); ++i) {
                static const char digits[] = "0123456789ABCDEF";
                const auto c = static_cast<unsigned char>(bytes[i]);
                text += std::string(i == at ? "[" : " ") + digits[c >> 4] + digits[c & 15];
            }
            return text;
        };
        return "stored" + hex(a) + ", file" + hex(b);
    }
    // The bytes after the header text's zero.
    static std::string AfterHeaderText(const std::string& file) {
        const std::size_t zero = file.find('\0');
        return zero == std::string::npos ? std::string() : file.substr(zero + 1);
    }
    enum class Outcome { Refused, Told, Taken };

    // A file through the open: refused or opened read-only with a message, or opened writable,
    // and then a store in its own version gives back the bytes it came from after the header
    // text, whatever the open said.
    Outcome CheckOpen(const std::string& bytes) {
        const fs::path path = files.File("opened.tbr");
        WriteBytes(path, bytes);
        ui->ClearRecords();
        OpenChart document = Open(path);
        if (!document) {
            EXPECT_FALSE(Messages().empty()) << "refused without a message";
            return Outcome::Refused;
        }
        if (document->GetState().IsReadOnly()) {
            EXPECT_FALSE(Messages().empty()) << "read-only without a message";
            return Outcome::Told;
        }
        const std::optional<std::string> stored = StoreInOwnVersion(*document);
        if (!stored) {
            ADD_FAILURE() << "a writable chart does not store";
            return Outcome::Taken;
        }
        const std::string back = AfterHeaderText(*stored);
        const std::string read = AfterHeaderText(bytes);
        EXPECT_TRUE(SameBytes(back, read))
            << "writable, it stores back other bytes: " << Near(back, read)
            << ::testing::PrintToString(MessageTexts());
        return Messages().empty() ? Outcome::Taken : Outcome::Told;
    }

    // A chart made by random edits, saved in one of the versions, with what files of other
    // programs and of older releases hold beside it: reserved bytes of the records' headers other
    // than zeros (each process, its line set and nodes, and each event marked by two header words
    // no other record has), and now and then bytes after the chart's end.
    struct GeneratedFile {
        std::string bytes;
        int version = 0;
        std::size_t tail = 0;
        std::size_t reservedBlocks = 0;
    };
    GeneratedFile Generate(std::mt19937& random) {
        auto chart = NewChart();
        test::RandomChart(*chart, random).Make(test::Between(random, 1, 25));
        std::vector<CDataHeader*> marked;
        for (POSITION pos = chart->GetState().GetObjList().GetHeadPosition(); pos != nullptr;) {
            CDataHeader* object = chart->GetState().GetObjList().GetNext(pos);
            marked.push_back(object);
            if (CKoutei* process = AsKoutei(object)) {
                marked.push_back(process->GetLines());
                marked.push_back(process->GetStartLand());
                marked.push_back(process->GetEndLand());
            }
        }
        for (std::size_t i = 0; i < marked.size(); ++i) {
            marked[i]->SetWord4(0xA5C3);
            marked[i]->SetWord5(static_cast<WORD>(0x1000 + i));
        }
        GeneratedFile file;
        file.version = kChartReaderVersions[test::Below(
            random, static_cast<int>(std::size(kChartReaderVersions)))];
        chart->GetState().SetSaveVersion(file.version);
        const fs::path path = files.File("generated.tbr");
        ui->QueueAnswer(IDYES); // what the version cannot hold goes
        EXPECT_TRUE(chart->OnSaveDocument(path.string())) << file.version;
        chart->OnCloseDocument();
        file.bytes = ReadBytes(path);
        // Each marked header once in the file: its 16 reserved bytes follow the eight words.
        for (std::size_t i = 0; i < marked.size(); ++i) {
            const std::string words{'\xC3', '\xA5', static_cast<char>((0x1000 + i) & 0xFF),
                                    static_cast<char>((0x1000 + i) >> 8)};
            const std::size_t at = file.bytes.find(words);
            if (at == std::string::npos || file.bytes.find(words, at + 1) != std::string::npos ||
                !test::Chance(random, 50)) {
                continue;
            }
            for (std::size_t b = 0; b < CDataHeader::kReservedSize; ++b) {
                file.bytes[at + 10 + b] = static_cast<char>(test::Between(random, 0, 255));
            }
            ++file.reservedBlocks;
        }
        if (test::OneIn(random, 4)) {
            file.tail = static_cast<std::size_t>(test::Between(random, 1, 8));
            for (std::size_t b = 0; b < file.tail; ++b) {
                file.bytes += static_cast<char>(test::Between(random, 0, 255));
            }
        }
        return file;
    }

    // One seed: the damage it makes to the valid file it picks, through the open, and for a chart
    // taken without a word its store in its own version against the file.
    Outcome CheckSeed(const std::vector<std::pair<std::string, std::string>>& valid,
                      std::uint32_t seed) {
        std::mt19937 random(seed);
        const auto& [name, bytes] =
            valid[static_cast<std::size_t>(test::Below(random, static_cast<int>(valid.size())))];
        const test::DamagedFile damaged = test::Damaged(bytes, random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + name + ", " + damaged.Describe());
        const fs::path path = files.File("damaged.tbr");
        WriteBytes(path, damaged.bytes);

        ui->ClearRecords();
        OpenChart document = Open(path);
        if (!document) {
            EXPECT_FALSE(Messages().empty()) << "refused without a message";
            return Outcome::Refused;
        }
        if (!Messages().empty() || document->GetState().IsReadOnly()) {
            return Outcome::Told;
        }
        const std::optional<std::string> stored = StoreInOwnVersion(*document);
        if (!stored) {
            ADD_FAILURE() << "a chart taken without a word does not store";
            return Outcome::Taken;
        }
        const std::string back = AfterHeaderText(*stored);
        const std::string read = AfterHeaderText(damaged.bytes);
        EXPECT_TRUE(SameBytes(back, read))
            << "taken without a word, it stores back other bytes: " << Near(back, read);
        return Outcome::Taken;
    }
};

TEST_F(ChartReaderPropertyTest, AChartTakenWithoutAWordStoresBackItsBytes) {
    const auto valid = ValidFiles();
    // Each valid file as it is is taken without a word and stores back whole: the comparison
    // the seeds make holds for the files they start from.
    for (const auto& [name, bytes] : valid) {
        const fs::path path = files.File("as-is-" + name);
        WriteBytes(path, bytes);
        ui->ClearRecords();
        OpenChart document = Open(path);
        ASSERT_NE(document, nullptr) << name;
        ASSERT_TRUE(Messages().empty()) << name << ::testing::PrintToString(MessageTexts());
        const std::optional<std::string> stored = StoreInOwnVersion(*document);
        ASSERT_TRUE(stored) << name;
        ASSERT_TRUE(SameBytes(AfterHeaderText(*stored), AfterHeaderText(bytes))) << name;
    }

    int counts[3] = {};
    const test::SeedRange seeds = test::PropertySeeds(300);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        ++counts[static_cast<int>(CheckSeed(valid, seed))];
    }
    std::printf("charts: %d refused, %d opened with a word, %d taken\n", counts[0], counts[1],
                counts[2]);
}

// Charts made by random edits in every version, with reserved bytes and bytes after the end,
// most of them damaged: what the open takes writable stores back the bytes it came from, what
// it keeps read-only or refuses it says; a file as generated opens writable and silent, with
// bytes after its end read-only.
TEST_F(ChartReaderPropertyTest, GeneratedChartsOpenAsTheirBytesAllow) {
    int counts[3] = {};
    const test::SeedRange seeds = test::PropertySeeds(300);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        std::mt19937 random(seed);
        const GeneratedFile file = Generate(random);
        const bool damage = test::Chance(random, 60);
        const test::DamagedFile damaged =
            damage ? test::Damaged(file.bytes, random) : test::DamagedFile{file.bytes};
        SCOPED_TRACE("seed " + std::to_string(seed) + ": version " + std::to_string(file.version) +
                     ", " + std::to_string(file.reservedBlocks) + " reserved blocks, tail " +
                     std::to_string(file.tail) +
                     (damage ? ", " + damaged.Describe() : ", undamaged"));
        const Outcome outcome = CheckOpen(damaged.bytes);
        ++counts[static_cast<int>(outcome)];
        if (!damage) {
            EXPECT_EQ(outcome, file.tail > 0 ? Outcome::Told : Outcome::Taken)
                << ::testing::PrintToString(MessageTexts());
        }
    }
    std::printf("generated charts: %d refused, %d opened with a word, %d taken\n", counts[0],
                counts[1], counts[2]);
}

// Seeds of a longer run that each found a part of a file the reader took without a word and a
// save then wrote otherwise: the reserved bytes of the records (a process's line set, nodes and
// terms, the records' headers, events, progress lines, item cells, the calendar), bytes after
// the chart's end (545, 892), and a layout file name with a byte changed (833), which the chart
// keeps: the layout folder lacks it, and the open says so.
TEST_F(ChartReaderPropertyTest, SeedsThatFoundBytesASaveDidNotGiveBack) {
    const auto valid = ValidFiles();
    struct Case {
        std::uint32_t seed;
        Outcome outcome;
    };
    const Case cases[] = {
        {438, Outcome::Taken},  {713, Outcome::Taken},  {729, Outcome::Taken},
        {1035, Outcome::Taken}, {1204, Outcome::Taken}, {1470, Outcome::Taken},
        {1551, Outcome::Taken}, {1643, Outcome::Taken}, {2013, Outcome::Taken},
        {2789, Outcome::Taken}, {2655, Outcome::Taken}, {545, Outcome::Told},
        {892, Outcome::Told},   {833, Outcome::Told},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckSeed(valid, c.seed), c.outcome) << c.seed;
    }
}

// Bytes after the chart's end: the chart opens whole, read-only, and the message says how many
// bytes it did not read; a file without them opens as it always did.
TEST_F(ChartReaderPropertyTest, BytesAfterTheChartsEndOpenReadOnly) {
    const std::string file = ValidFiles().back().second;
    struct Case {
        std::string tail;
        const char* bytes; // in the message; null: no message, not read-only
    };
    const Case cases[] = {
        {"", nullptr}, {"\x1A", "1バイト"}, {std::string(100, '\0'), "100バイト"}};
    for (const Case& c : cases) {
        const fs::path path = files.File("tail.tbr");
        WriteBytes(path, file + c.tail);
        ui->ClearRecords();
        OpenChart document = Open(path);
        ASSERT_NE(document, nullptr) << c.tail.size();
        EXPECT_EQ(document->GetState().IsReadOnly() != FALSE, c.bytes != nullptr) << c.tail.size();
        if (c.bytes == nullptr) {
            EXPECT_TRUE(Messages().empty());
            continue;
        }
        ASSERT_EQ(MessageTexts().size(), 1u);
        EXPECT_NE(MessageTexts()[0].find(c.bytes), std::string::npos) << MessageTexts()[0];
        EXPECT_EQ(document->GetState().GetObjCount(), 2) << "the chart itself is read whole";
    }
}

} // namespace
} // namespace tembra
