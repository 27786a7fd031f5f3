// File > Insert: the parts of another chart taken into this one, the questions on the way, and a
// file that cannot be read changing nothing.
#include "DocFileFixture.h"

#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/KoumokuCells.h"
#include "document/files/DocFileFormat.h"
#include "document/requests/DocFileRequests.h"
#include "model/RecordCast.h"
#include "platform/Sjis.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;
using namespace DocFile;

// Fixture for File > Insert. It builds small charts, saves them into the fixture's folder, and
// answers the insert dialogs with handlers registered on ui, so each test can drive InsertFile or
// OnFileInsert without a user.
class DocInsertTest : public test::DocFileFixture {
protected:
    // A chart of the paper, titled, with a process from the day given in the chart's period
    // (row 2) and an event (row 4).
    std::unique_ptr<CTembraDoc> Chart(int paper, const std::string& title, int startDay) {
        auto doc = NewChart();
        doc->GetState().GetSyokiSet().GetPageSetting().SetPaper(paper, 0,
                                                                paths.Writable() / "MASTER01.LYT");
        doc->GetState().GetPrHeader().SetTitleText(Sjis::FromUtf8(title));
        // The day is counted from the chart's own period start. With startDay 200 the process and
        // the event lie 200 days in, which the fitting tests compare against.
        const CTime start =
            doc->GetState().GetSyokiSet().GetStartDate() + CTimeSpan(startDay, 0, 0, 0);
        CChartPos pos;
        pos.SetStartDate(start);
        // The process runs three days on row 2. The event gets only a start date, on row 4.
        pos.SetEndDate(start + CTimeSpan(3, 0, 0, 0));
        pos.SetStartRow(2);
        pos.SetEndRow(2);
        doc->GetState().AddObj(doc->GetState().CreateKoutei(&pos).release(), FALSE);
        // release() gives up the unique_ptr's hold, so the event is not deleted when this scope
        // ends after AddObj has taken it.
        std::unique_ptr<CEvent> event = doc->GetEvents().CreateEvent();
        event->SetStartDate(start);
        event->SetStartRow(4);
        doc->GetState().AddObj(event.release(), FALSE);
        return doc;
    }
    // EXPECT_TRUE is used rather than ASSERT_TRUE because gtest's fatal asserts only work in void
    // functions. A failed save is reported, but the path is still returned.
    fs::path Save(CTembraDoc& doc, const std::string& name) {
        const fs::path path = files.File(name);
        EXPECT_TRUE(doc.OnSaveDocument(path.string()));
        return path;
    }
    // Each call saves under a fresh name (state1.tbr, state2.tbr, ...), so an earlier snapshot is
    // never overwritten and two snapshots can be compared byte for byte.
    std::string Bytes(CTembraDoc& doc) {
        return ReadBytes(Save(doc, "state" + std::to_string(++m_states) + ".tbr"));
    }
    // The answers of the insert dialogs.
    void Choose(int mask, bool adjust = true) {
        ui->OnDialog("InsertSelect", [mask](DialogRequest& r) {
            static_cast<InsertSelectRequest&>(r).mask = mask;
            return IDOK;
        });
        ui->OnDialog("InsertConfirm", [adjust](DialogRequest& r) {
            static_cast<InsertConfirmRequest&>(r).adjust = adjust;
            return IDOK;
        });
    }
    // Count of snapshots taken by Bytes. It only grows, which keeps their file names apart.
    int m_states = 0;
};

// Settings alone or the header alone gets one message, and the file dialog is never shown. Both
// together, or items alone, reach the file dialog with no message.
TEST_F(DocInsertTest, TheSettingsAndThePrintHeaderGoOnlyTogether) {
    auto source = Chart(kPaperB4, "Other", 1);
    const fs::path path = Save(*source, "other.tbr");
    struct Case {
        int mask;
        bool refused;
    };
    const Case cases[] = {{kInsertSettings, true},
                          {kInsertHeader, true},
                          {kInsertSettings | kInsertHeader, false},
                          {kInsertItems, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        auto doc = Chart(kPaperB4, "Mine", 1);
        ui->ClearRecords();
        Choose(c.mask);
        bool asked = false;
        ui->OnDialog("FileDialog", [&](DialogRequest& r) {
            asked = true;
            static_cast<FileDialogRequest&>(r).path = path.string();
            return IDOK;
        });
        // InsertSelect is answered by Choose before any file is asked for. A refused mask
        // therefore stops before `asked` is set.
        doc->OnFileInsert();
        EXPECT_EQ(asked, !c.refused);
        EXPECT_EQ(Messages(), c.refused ? std::vector<UINT>{5091} : std::vector<UINT>{});
    }
}

// The source is on A3 and the receiving chart on B4, so the header's paper does not match.
TEST_F(DocInsertTest, APrintHeaderOfAnotherPaperIsRefusedWithoutTheSettings) {
    auto source = Chart(kPaperA3, "Other", 1);
    const fs::path path = Save(*source, "a3.tbr");
    auto doc = Chart(kPaperB4, "Mine", 1);
    ui->ClearRecords();
    // InsertFile still returns true here. The header is refused with one message, and the title
    // stays "Mine".
    ASSERT_TRUE(doc->InsertFile(path.string(), kInsertHeader, InsertLayers::AsRead));
    EXPECT_EQ(Messages(), std::vector<UINT>{5035});
    EXPECT_EQ(doc->GetState().GetPrHeader().GetTitleText(), "Mine");

    // With the settings the paper comes along, and the header with it.
    ui->ClearRecords();
    // The same file with the settings added brings the A3 paper and the "Other" title, and marks
    // the chart changed.
    ASSERT_TRUE(
        doc->InsertFile(path.string(), kInsertSettings | kInsertHeader, InsertLayers::AsRead));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(doc->GetState().GetPrHeader().GetTitleText(), "Other");
    EXPECT_EQ(doc->GetState().GetSyokiSet().GetPageSetting().GetPaper(), kPaperA3);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->GetState().GetChangedFlag());
}

// A truncated or absent file must leave the receiving chart byte-identical to its snapshot taken
// before the attempts.
TEST_F(DocInsertTest, AFileThatCannotBeReadChangesNothing) {
    auto source = Chart(kPaperB4, "Other", 1);
    const std::string file = ReadBytes(Save(*source, "whole.tbr"));
    auto doc = Chart(kPaperB4, "Mine", 2);
    const std::string before = Bytes(*doc);
    const int all = kInsertCalendar | kInsertSettings | kInsertHeader | kInsertItems |
                    kInsertProcesses | kInsertEvents | kInsertShapes | kInsertLayers;
    // The last cut leaves the first byte of the item block; the resource charts and hatchings
    // after it are no part of an insert.
    for (const std::size_t cut : {std::size_t{20}, file.size() / 2, file.size() - 7}) {
        // Three truncations are tried: 20 bytes, half the file, and all but the last 7 bytes. Each
        // is written over the same cut.tbr.
        const fs::path path = files.Write("cut.tbr", file.substr(0, cut));
        EXPECT_FALSE(doc->InsertFile(path.string(), all, InsertLayers::AsRead)) << cut;
    }
    // A path that was never written fails the same way as a truncated file.
    EXPECT_FALSE(doc->InsertFile(files.File("missing.tbr").string(), all, InsertLayers::AsRead));
    EXPECT_TRUE(SameBytes(Bytes(*doc), before));
    // The two objects are the process and the event that Chart put in. None were added by the
    // failed inserts.
    EXPECT_EQ(doc->GetState().GetObjCount(), 2);
}

// Objects far outside the receiving period are fitted to its start, unless kInsertKeepPlace is in
// the mask.
TEST_F(DocInsertTest, ObjectsComeInAsBlocksFittedIntoThePeriodOrKeptWhereTheyWere) {
    // The source's objects start 200 days after the start of its period, beyond the period of
    // the chart they go into.
    auto source = Chart(kPaperB4, "Other", 200);
    // The source's own start plus 200 days is where its objects stand, and it is the expected
    // place when nothing is fitted.
    const CTime far = source->GetState().GetSyokiSet().GetStartDate() + CTimeSpan(200, 0, 0, 0);
    const fs::path path = Save(*source, "far.tbr");
    struct Case {
        int mask;
        int processes;
        int events;
        bool fitted;
    };
    const Case cases[] = {
        {kInsertProcesses, 1, 0, true},
        {kInsertEvents, 0, 1, true},
        {kInsertProcesses | kInsertEvents, 1, 1, true},
        {kInsertProcesses | kInsertEvents | kInsertKeepPlace, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        auto doc = NewChart();
        // A new chart has no objects, so every object counted below came from the insert.
        ASSERT_TRUE(doc->InsertFile(path.string(), c.mask, InsertLayers::AsRead));
        int processes = 0;
        int events = 0;
        const CTime start = doc->GetState().GetSyokiSet().GetStartDate();
        for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
            CDataHeader* object = doc->GetState().GetNextObj(pos);
            if (const CKoutei* process = AsKoutei(object)) {
                ++processes;
                // Fitted objects start exactly at the receiving chart's period start. With
                // kInsertKeepPlace they keep `far`.
                EXPECT_EQ(process->GetStartTime(), c.fitted ? start : far);
                EXPECT_FALSE(process->GetSeqNumber().IsNull()) << "numbered anew";
            } else if (const CEvent* event = AsEvent(object)) {
                ++events;
                EXPECT_EQ(event->GetStartDate(), c.fitted ? start : far);
            }
        }
        EXPECT_EQ(processes, c.processes);
        EXPECT_EQ(events, c.events);
        // After the insert no object stays selected, and the object clipboard is left empty.
        EXPECT_EQ(doc->GetState().GetSelCount(), 0) << "everything deselected";
        EXPECT_TRUE(state.GetObjectClipboard().IsEmpty());
    }
}

TEST_F(DocInsertTest, TheCalendarTheItemsAndTheLayersComeIn) {
    auto source = Chart(kPaperB4, "Other", 1);
    // The day flag is set only in the source. The check before the insert shows the receiving
    // chart does not already read that day as a holiday.
    source->GetState().GetWorkCalendar().SetDayFlag(2010, 6, 9, 0x20);
    source->GetKoumokuCells().CreateKoumokuData(3, 0)->SetText(Sjis::FromUtf8("仮設"));
    source->GetChartLayers().SetLayerName(6, "L6");
    source->GetState().SetCurrentLayer(6);
    const fs::path path = Save(*source, "parts.tbr");
    auto doc = NewChart();
    ASSERT_FALSE(doc->GetState().GetWorkCalendar().IsHoliday(2010, 6, 9));
    ASSERT_TRUE(doc->InsertFile(path.string(), kInsertCalendar | kInsertItems | kInsertLayers,
                                InsertLayers::AsRead));
    EXPECT_TRUE(doc->GetState().GetWorkCalendar().IsHoliday(2010, 6, 9));
    ASSERT_NE(doc->GetKoumokuCells().GetKoumokuCell(3, 0), nullptr);
    EXPECT_EQ(doc->GetKoumokuCells().GetKoumokuCell(3, 0)->GetText(), Sjis::FromUtf8("仮設"));
    EXPECT_EQ(doc->GetChartLayers().GetLayerName(6), "L6");
    // The source's current layer comes along with the layers as well as the layer name.
    EXPECT_EQ(doc->GetState().GetCurrentLayer(), 6);
    // Only calendar, items and layers were in the mask, so no process or event arrives.
    EXPECT_EQ(doc->GetState().GetObjCount(), 0) << "no objects were asked for";
}

TEST_F(DocInsertTest, ObjectsIntoACalendarChartWithoutTheSettingsAskFirst) {
    auto source = Chart(kPaperB4, "Other", 200);
    const CTime far = source->GetState().GetSyokiSet().GetStartDate() + CTimeSpan(200, 0, 0, 0);
    const fs::path path = Save(*source, "ask.tbr");
    ui->OnDialog("FileDialog", [path](DialogRequest& r) {
        static_cast<FileDialogRequest&>(r).path = path.string();
        return IDOK;
    });
    auto doc = NewChart();
    // A new chart has nobe mode 0. This test expects that state to make an object insert without
    // the settings ask for confirmation first.
    ASSERT_EQ(doc->GetState().GetSyokiSet().GetNobeMode(), 0);

    // No: nothing is inserted, and no file is asked for.
    ui->OnDialog("InsertSelect", [](DialogRequest& r) {
        static_cast<InsertSelectRequest&>(r).mask = kInsertProcesses;
        return IDOK;
    });
    // Cancelling the confirmation stops the insert before any file dialog, so nothing is added.
    ui->OnDialog("InsertConfirm", [](DialogRequest&) { return IDCANCEL; });
    doc->OnFileInsert();
    EXPECT_EQ(doc->GetState().GetObjCount(), 0);

    // Yes without the adjusting box: the objects keep their places.
    Choose(kInsertProcesses, false);
    doc->OnFileInsert();
    ASSERT_EQ(doc->GetState().GetObjCount(), 1);
    EXPECT_EQ(AsKoutei(doc->GetState().GetObjList().GetHead())->GetStartTime(), far);
    const std::vector<std::string> asked = [this] {
        std::vector<std::string> names;
        for (const auto& d : ui->Dialogs()) {
            names.push_back(d.name);
        }
        return names;
    }();
    // The records were not cleared between the two runs. The first run stops after InsertConfirm,
    // and the second reaches FileDialog.
    EXPECT_EQ(asked, (std::vector<std::string>{"InsertSelect", "InsertConfirm", "InsertSelect",
                                               "InsertConfirm", "FileDialog"}));
}

TEST_F(DocInsertTest, TheUserChoosesTheLayersOfTheInsertedObjects) {
    auto source = Chart(kPaperB4, "Other", 1);
    const fs::path path = Save(*source, "layers.tbr");
    auto doc = NewChart();
    ui->OnDialog("OutputLayer", [](DialogRequest& r) {
        // Chart gives its objects no layer of their own. Only map entry 0 is set, and both
        // inserted objects are expected on 7.
        static_cast<OutputLayerRequest&>(r).map[0] = 7;
        return IDOK;
    });
    ASSERT_TRUE(
        doc->InsertFile(path.string(), kInsertProcesses | kInsertEvents, InsertLayers::Ask));
    ASSERT_EQ(doc->GetState().GetObjCount(), 2);
    for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
        EXPECT_EQ(doc->GetState().GetNextObj(pos)->GetLayer(), 7);
    }
    // After an insert with InsertLayers::Ask, the chart's ask-for-target-layer flag reads false.
    EXPECT_FALSE(doc->GetState().GetAskTargetLayer());
}

// The dialog is asked about the receiving chart; each layer goes where its row says.
TEST_F(DocInsertTest, InsertedObjectsGoToTheLayersChosenForTheirOwn) {
    auto source = Chart(kPaperB4, "Other", 1);
    // The event is put on layer 5 and the process on layer 2, so each row of the layer map can be
    // checked separately.
    for (POSITION pos = source->GetState().GetHeadObjPosition(); pos != nullptr;) {
        CDataHeader* object = source->GetState().GetNextObj(pos);
        object->SetLayer(AsEvent(object) != nullptr ? 5 : 2);
    }
    const fs::path path = Save(*source, "layers25.tbr");
    auto doc = NewChart();
    const CChartLayers* asked = nullptr;
    ui->OnDialog("OutputLayer", [&asked](DialogRequest& r) {
        auto& request = static_cast<OutputLayerRequest&>(r);
        asked = request.chartLayers;
        // Only row 2 is mapped. The event on layer 5 has no entry, and the test expects it to stay
        // on 5.
        request.map[2] = 7;
        return IDOK;
    });
    ASSERT_TRUE(
        doc->InsertFile(path.string(), kInsertProcesses | kInsertEvents, InsertLayers::Ask));
    EXPECT_EQ(asked, &doc->GetChartLayers());
    std::vector<int> layers;
    for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
        CDataHeader* object = doc->GetState().GetNextObj(pos);
        // Event layers are offset by 100 so they stay distinguishable after sorting: {7, 105}
        // means the process went to 7 and the event stayed on 5.
        layers.push_back(AsEvent(object) != nullptr ? 100 + object->GetLayer()
                                                    : object->GetLayer());
    }
    std::sort(layers.begin(), layers.end());
    EXPECT_EQ(layers, (std::vector<int>{7, 105})) << "the process on 7, the event on 5";
}

TEST_F(DocInsertTest, SavingUnderTheCsvExtensionWritesNothing) {
    auto doc = Chart(kPaperB4, "Mine", 1);
    // The listing is sorted because directory_iterator gives no order, so two listings can be
    // compared directly.
    const auto listing = [this] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(files.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = listing();
    ui->ClearRecords();
    // DoSave with this extension returns false and raises exactly one message.
    EXPECT_FALSE(doc->DoSave(files.File("chart.psv").string(), TRUE));
    EXPECT_EQ(Messages(), std::vector<UINT>{5003});
    EXPECT_FALSE(doc->OnSaveDocument(files.File("chart.psv").string()));
    // Neither save attempt may leave any file behind in the folder.
    EXPECT_EQ(listing(), before);
}

} // namespace
} // namespace tembra
