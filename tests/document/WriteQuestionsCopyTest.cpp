// The questions that look at what a write would give (what an older file version cannot hold,
// what a calendar update would move) work on a copy of the chart: the chart keeps its selection,
// its drawing order and everything else, whatever the answer; and the bytes of that copy are the
// bytes a save of the chart writes.
#include "DocFileFixture.h"

#include "document/CalendarUpdate.h"
#include "document/ChartEvents.h"
#include "document/ChartShapes.h"
#include "document/KoumokuCells.h"
#include "document/LossyWrite.h"
#include "document/files/DocFileFormat.h"
#include "document/files/SaveTarget.h"
#include "document/parts/EmbeddedItems.h"
#include "model/CalendarRequests.h"
#include "model/ConfigPath.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "shapes/ZukeiBox.h"
#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tembra {
namespace {
// Named apart from the other tests batched into one unit with these.
namespace write_questions {

namespace fs = std::filesystem;

CTime QuestionDay(int day) {
    return CTime(2027, 4, 1) + CTimeSpan(day, 0, 0, 0);
}

// What the user sees of the chart's objects: the order of each list and every selection word.
struct Seen {
    std::vector<const CDataHeader*> objects;
    std::vector<const CDataHeader*> selection;
    std::vector<int> parts; // per selected process: line, start node, end node as bits
    std::vector<int> shapes;
    std::vector<int> cells; // the selection word of every cell there is

    static Seen Of(CTembraDoc& doc) {
        Seen seen;
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            seen.objects.push_back(doc.GetState().GetNextObj(pos));
        }
        for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
            const CDataHeader* object = doc.GetState().GetNextSel(pos);
            seen.selection.push_back(object);
            if (const CKoutei* process = AsKoutei(const_cast<CDataHeader*>(object))) {
                seen.parts.push_back((process->IsLinesSelected() != 0 ? 1 : 0) |
                                     (process->IsStartLandSelected() != 0 ? 2 : 0) |
                                     (process->IsEndLandSelected() != 0 ? 4 : 0));
            }
        }
        for (POSITION pos = doc.GetState().GetZukeiList().GetHeadPosition(); pos != nullptr;) {
            seen.shapes.push_back(doc.GetState().GetZukeiList().GetNext(pos)->IsSelected());
        }
        CKoumokuCells& cells = doc.GetKoumokuCells();
        for (int column = 0; column < cells.GetKoumokuColCount(); ++column) {
            for (int row = 0; row < cells.GetKoumokuRowCount(column); ++row) {
                const CKoumokuData* cell = cells.GetKoumokuCell(row, column);
                seen.cells.push_back(cell != nullptr ? cell->IsSelected() : -1);
            }
        }
        return seen;
    }
    bool operator==(const Seen&) const = default;
};

class ChartCopyForQuestionsTest : public test::DocFileFixture {
protected:
    std::unique_ptr<CTembraDoc> Chart(int processes, int events) {
        auto doc = NewChart();
        doc->GetState().GetSyokiSet().SetStartDate(QuestionDay(0));
        doc->GetState().GetSyokiSet().SetEndDate(QuestionDay(120));
        for (int i = 0; i < processes; ++i) {
            CChartPos pos;
            pos.SetStartDate(QuestionDay(3 + 4 * i));
            pos.SetEndDate(QuestionDay(9 + 4 * i));
            pos.SetStartRow(static_cast<WORD>(i));
            pos.SetEndRow(static_cast<WORD>(i));
            doc->GetState().AddObj(doc->GetState().CreateKoutei(&pos, AssignNumber::Yes).release(),
                                   FALSE);
        }
        for (int i = 0; i < events; ++i) {
            std::unique_ptr<CEvent> event = doc->GetEvents().CreateEvent();
            event->SetStartDate(QuestionDay(5 + 6 * i));
            event->SetStartRow(static_cast<WORD>(20 + i));
            event->SetText("e" + std::to_string(i));
            doc->GetState().AddObj(event.release(), FALSE);
        }
        auto box = std::make_unique<CZukeiBox>();
        box->SetAnchors(QuestionDay(30), 5.0, QuestionDay(36), 7.0);
        doc->GetShapes().AddZukei(box.release(), FALSE);
        doc->GetKoumokuCells().CreateKoumokuData(2, 0)->SetText("k");
        doc->GetKoumokuCells().CreateKoumokuData(3, 0)->SetText("m");
        doc->SetModifiedFlag(FALSE);
        return doc;
    }
    // Selects the object list's entry at index (of the list as it stands), whole or with the
    // start node of a process only.
    static void Select(CTembraDoc& doc, int index, bool startOnly) {
        POSITION pos = doc.GetState().GetHeadObjPosition();
        for (int i = 0; i < index && pos != nullptr; ++i) {
            doc.GetState().GetNextObj(pos);
        }
        ASSERT_NE(pos, nullptr);
        POSITION at = pos;
        if (CKoutei* process = AsKoutei(doc.GetState().GetNextObj(pos))) {
            if (startOnly) {
                process->SelectStartLand();
            } else {
                process->Select();
            }
        }
        doc.GetState().SelectAt(at);
    }
    static void SelectShape(CTembraDoc& doc) {
        doc.GetShapes().SelectZukeiAt(doc.GetState().GetZukeiList().GetHeadPosition());
    }
    // The item cell with text selected, and a selected cell left empty (a save drops it).
    static void SelectCells(CTembraDoc& doc, bool text, bool empty) {
        if (text) {
            doc.GetKoumokuCells().GetKoumokuCell(3, 0)->SetSelected(1);
        }
        if (empty) {
            doc.GetKoumokuCells().CreateKoumokuData(4, 0)->SetSelected(1);
        }
    }
    // The chart saved in the version and opened again. A file before 31000 holds no layout of
    // its own: its load takes the page areas from the application's layout, which may give other
    // areas than the file holds (otherAreas: a layout edited since, another site's file), and the
    // chart keeps the file's as read. With foreign items, the file is as a program that embeds
    // objects wrote it: its item block holds records this reader cannot take, and the chart
    // opens partly read.
    std::unique_ptr<CTembraDoc> Reopened(std::unique_ptr<CTembraDoc> doc, int version,
                                         bool otherAreas, int foreignItems, std::mt19937& random) {
        const fs::path path = files.File("reopened.tbr");
        doc->GetState().SetSaveVersion(version);
        EXPECT_TRUE(doc->OnSaveDocument(path.string()));
        doc->OnCloseDocument();
        if (foreignItems > 0) {
            std::string bytes = ReadBytes(path);
            const std::size_t block = bytes.rfind(std::string("\xAF\x0D\x00\x00", 4));
            EXPECT_NE(block, std::string::npos);
            if (block == std::string::npos) {
                return nullptr;
            }
            bytes[block + 2] = static_cast<char>(foreignItems);
            std::string records(static_cast<std::size_t>(test::Between(random, 1, 64)), '\0');
            for (char& byte : records) {
                byte = static_cast<char>(test::Below(random, 256));
            }
            bytes.insert(block + 4, records);
            WriteBytes(path, bytes);
        }
        const fs::path layout = ConfigPathToFs(config.GetPath().GetLayoutFilePath());
        const std::string sound = ReadBytes(layout);
        if (otherAreas) {
            std::string other = sound;
            // The process area of every paper starts a hundred units further right.
            for (std::size_t at = other.find("EditArea= 1"); at != std::string::npos;
                 at = other.find("EditArea= 1", at + 1)) {
                other[at + 10] = '2';
            }
            WriteBytes(layout, other);
        }
        auto opened = std::make_unique<CTembraDoc>();
        EXPECT_TRUE(opened->OnOpenDocument(path.string()));
        WriteBytes(layout, sound);
        EXPECT_EQ(opened->GetEmbeddedItems().GetUnreadCntrItemCount(), foreignItems);
        return opened;
    }
    // What a save of the chart writes: the file itself.
    std::string Saved(CTembraDoc& doc, int version = kCurrentFileVersion) {
        const fs::path path = files.File("saved.tbr");
        const int kept = doc.GetState().GetSaveVersion();
        doc.GetState().SetSaveVersion(version);
        EXPECT_TRUE(doc.OnSaveDocument(path.string()));
        doc.GetState().SetSaveVersion(kept);
        return ReadBytes(path);
    }
};

TEST_F(ChartCopyForQuestionsTest, AQuestionAnsweredNoLeavesTheSelectionAndTheOrderAsTheyWere) {
    using Ask = std::function<void(CTembraDoc&)>;
    struct Case {
        const char* what;
        Ask ask;
    };
    const Ask calendarUpdate = [this](CTembraDoc& doc) {
        doc.GetState().GetOperation().SetHolidayAuto(1);
        ui->OnDialog("AutoAdjust", [](DialogRequest& r) {
            auto& request = static_cast<AutoAdjustRequest&>(r);
            // The box shows what would move: worked out on the copy.
            static_cast<void>(request.moves(true));
            return IDCANCEL;
        });
        CCalendar edited;
        doc.GetState().GetWorkCalendar().CopyTo(&edited);
        edited.SetDayFlag(QuestionDay(4).GetTime(), CCalendar::kUserToggle);
        doc.GetCalendarUpdate().UpdateCalendar(edited);
    };
    const Ask olderVersion = [this](CTembraDoc& doc) {
        ui->QueueAnswer(IDNO);
        EXPECT_FALSE(CLossyWrite(doc).Confirm(
            CSaveTarget{files.File("old.tbr").string(), DocFile::kResourcesVersion}));
    };
    const Ask bytes = [](CTembraDoc& doc) {
        std::vector<BYTE> written;
        ASSERT_EQ(doc.WriteNativeBytes(kCurrentFileVersion, written), 0);
    };
    for (const Case& c :
         {Case{"the calendar update's question", calendarUpdate},
          Case{"the older version's question", olderVersion}, Case{"the chart's bytes", bytes}}) {
        SCOPED_TRACE(c.what);
        // The middle process selected whole, the first by its start node, an event, the box.
        auto doc = Chart(3, 2);
        Select(*doc, 1, false);
        Select(*doc, 0, true);
        Select(*doc, 1, false);
        SelectShape(*doc);
        SelectCells(*doc, true, true);
        doc->SetModifiedFlag(FALSE);
        const Seen before = Seen::Of(*doc);
        ASSERT_EQ(before.selection.size(), 4u);
        const std::size_t records = doc->GetState().GetUndoHistory().GetUndoList().size();

        c.ask(*doc);

        EXPECT_TRUE(Seen::Of(*doc) == before);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->GetState().GetUndoHistory().GetUndoList().size(), records);
    }
}

// The copy is written as a save writes the chart: a seeded chart with a random selection (whole
// processes, start nodes, events, the box, item cells, some deselected again so that objects
// come back in the middle of the list), opened from a file of an older version (whose layout may
// give other areas now) or with items another program embedded, gives in its own version the
// bytes its own save writes to disk in that version.
TEST_F(ChartCopyForQuestionsTest, TheBytesAskedAboutAreTheBytesASaveWrites) {
    const test::SeedRange seeds = test::PropertySeeds(12);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto doc = Chart(test::Between(random, 1, 8), test::Between(random, 0, 4));
        const int versions[] = {kCurrentFileVersion, 50000, 40000, 31000, 30000, 22000};
        const int version = versions[test::Below(random, 6)];
        const bool otherAreas = test::OneIn(random, 2);
        const int foreignItems = test::OneIn(random, 2) ? test::Between(random, 1, 3) : 0;
        if (version != kCurrentFileVersion || otherAreas || foreignItems > 0) {
            doc = Reopened(std::move(doc), version, otherAreas, foreignItems, random);
            ASSERT_NE(doc, nullptr);
        }
        const int picks = test::Between(random, 1, 6);
        for (int i = 0; i < picks && doc->GetState().GetObjList().GetCount() > 0; ++i) {
            Select(*doc,
                   test::Below(random, static_cast<int>(doc->GetState().GetObjList().GetCount())),
                   test::OneIn(random, 3));
            if (test::OneIn(random, 3)) {
                doc->GetState().UnselectAll(FALSE);
            }
        }
        if (test::OneIn(random, 2)) {
            SelectShape(*doc);
        }
        SelectCells(*doc, test::OneIn(random, 2), test::OneIn(random, 2));
        const Seen before = Seen::Of(*doc);
        std::vector<BYTE> asked;
        ASSERT_EQ(doc->WriteNativeBytes(version, asked), 0);
        ASSERT_TRUE(Seen::Of(*doc) == before);
        const std::string saved = Saved(*doc, version);
        const std::string written(asked.begin(), asked.end());
        const auto differ =
            std::mismatch(written.begin(), written.end(), saved.begin(), saved.end());
        EXPECT_TRUE(written == saved)
            << "the bytes differ from offset " << (differ.first - written.begin()) << " of "
            << written.size() << " and " << saved.size();
    }
}

} // namespace write_questions
} // namespace
} // namespace tembra
