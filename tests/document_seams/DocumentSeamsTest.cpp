#include "document/seams/DocumentSeams.h"
#include "model/ConfigPrint.h"

#include "document_seams/SeamsDocument.h"
#include "document_state/StateTestSupport.h"
#include "model/Event.h"
#include "model/Shincyoku.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace tembra {
namespace {

using test::ProbeRecord;
using test::RecordingView;

LOGFONT FontOfHeight(LONG height) {
    LOGFONT font;
    font.lfHeight = height;
    return font;
}

// The adapters over parts of their own: every answer comes from the part that holds it (each
// font a different one, so that a seam reading the wrong block shows), and follows that part
// when it changes.
TEST(DocumentSeamsTest, EachAdapterAnswersFromItsPart) {
    CDocument document;
    RecordingView view;
    document.AddView(&view);
    CChartNotifier notifier(document);
    int mergeMode = 5;
    CSeqNumberCtrl numbers;
    CCalendar calendar;
    CSyokiSet settings;
    CConfigOperation operation;
    CChartObjects objects;
    CKoumoku& table = objects.GetKoumoku();
    CChartPos columnRange;
    CConfigPrint print;
    CDocumentSeams seams(document, mergeMode, numbers, calendar, settings, operation, notifier,
                         objects, columnRange, print);

    CConfigChart& chart = settings.GetChart();
    chart.GetYogoAttr().SetLogFont(FontOfHeight(11));
    chart.GetShigenAttr().SetLogFont(FontOfHeight(12));
    chart.GetKoumokuAttr().SetLogFont(FontOfHeight(13));
    chart.GetKoumokuAttr().m_spare[0] = 0x1234;
    settings.GetEvent().SetLogFont(FontOfHeight(14));
    settings.GetShin().SetDateFormat("yy/mm");
    settings.SetNobeMode(1);
    settings.SetStartDate(CTime(2004, 4, 1));
    settings.GetPageSetting().SetPaperKind(3);
    settings.GetPath().SetLayoutFileName("MINE.LYT");
    operation.SetHolidayAuto(1);

    IKouteiDocument& koutei = seams.Koutei();
    EXPECT_EQ(koutei.GetMergeMode(), 5);
    mergeMode = 0xFFFF;
    EXPECT_EQ(koutei.GetMergeMode(), 0xFFFF);
    EXPECT_EQ(&koutei.GetSeqNumberCtrl(), &numbers);
    EXPECT_EQ(koutei.GetCalendar(), &calendar);
    EXPECT_EQ(koutei.GetNobeBaseDate(), settings.GetNobeBaseDate());
    EXPECT_EQ(koutei.GetHolidayAuto(), 1);
    // A record asks for its own redraw: the views are told, as of any other redraw; while
    // redrawing is held (a batch that redraws everything when it ends) the record only takes its
    // new stamp.
    ProbeRecord record(kTypeEvent, "record");
    koutei.RedrawObject(&record);
    EXPECT_EQ(view.CountFor(&record), 1);
    notifier.SetRedrawHold(TRUE);
    const std::uint64_t stamp = record.GetStamp();
    koutei.RedrawObject(&record);
    EXPECT_EQ(view.CountFor(&record), 1);
    EXPECT_GT(record.GetStamp(), stamp);
    notifier.SetRedrawHold(FALSE);

    EXPECT_EQ(seams.Label().GetYogoFont().lfHeight, 11);
    EXPECT_EQ(seams.Label().GetShigenFont().lfHeight, 12);
    EXPECT_TRUE(seams.Label().IsElapsed());
    EXPECT_EQ(seams.Koumoku().GetKoumokuFont().lfHeight, 13);
    EXPECT_EQ(seams.Koumoku().GetKoumokuStyleWord(), 0x1234);
    EXPECT_EQ(seams.Koumoku().GetKoumoku(), &table);
    EXPECT_EQ(seams.Event().GetEventFont().lfHeight, 14);
    EXPECT_TRUE(seams.Event().IsElapsed());
    EXPECT_EQ(&seams.Shincyoku().GetShinConfig(), &settings.GetShin());
    EXPECT_EQ(seams.PrHeader().GetHeaderPaper(), 3);
    EXPECT_EQ(seams.PrHeader().GetHeaderLayoutPath().string(),
              settings.GetPath().GetLayoutFilePath());
    EXPECT_NE(seams.PrHeader().GetHeaderLayoutPath().string().find("MINE.LYT"), std::string::npos);
}

// Something the schedule document does not offer.
class IOtherSeam {
public:
    virtual ~IOtherSeam() = default;
};

// A document that is the seam itself, as the documents of the record tests are.
class SelfSeamDocument : public CDocument, public ILabelDocument {
public:
    LOGFONT GetYogoFont() const override { return {}; }
    LOGFONT GetShigenFont() const override { return {}; }
    bool IsElapsed() const override { return false; }
};

TEST(DocumentSeamsTest, RecordsFindEachSeamThroughTheArchivesDocument) {
    test::SeamsDocument doc;
    CDocumentSeams& seams = doc.GetSeams();
    CDocument* asRecordsSeeIt = &doc;
    EXPECT_EQ(DocumentSeam<IKouteiDocument>(asRecordsSeeIt), &seams.Koutei());
    EXPECT_EQ(DocumentSeam<const ILabelDocument>(asRecordsSeeIt), &seams.Label());
    EXPECT_EQ(DocumentSeam<IKoumokuDocument>(asRecordsSeeIt), &seams.Koumoku());
    EXPECT_EQ(DocumentSeam<const IShincyokuDocument>(asRecordsSeeIt), &seams.Shincyoku());
    EXPECT_EQ(DocumentSeam<IEventDocument>(asRecordsSeeIt), &seams.Event());
    EXPECT_EQ(DocumentSeam<const IPrHeaderOwner>(asRecordsSeeIt), &seams.PrHeader());
    EXPECT_EQ(DocumentSeam<IOtherSeam>(asRecordsSeeIt), nullptr);

    CDocument plain;
    EXPECT_EQ(DocumentSeam<IKouteiDocument>(&plain), nullptr);
    EXPECT_EQ(DocumentSeam<IKouteiDocument>(nullptr), nullptr);
    SelfSeamDocument self;
    EXPECT_EQ(DocumentSeam<ILabelDocument>(&self), &self);
    EXPECT_EQ(DocumentSeam<IEventDocument>(&self), nullptr);
}

// Through the archive, records read the document's own parts: a term takes the chart's term font,
// and a cell of an old file puts its ruled-line type into the document's item table.
TEST(DocumentSeamsTest, RecordsReadTheDocumentsOwnParts) {
    test::SeamsDocument doc;
    doc.GetState().GetSyokiSet().GetChart().GetYogoAttr().SetLogFont(FontOfHeight(77));

    CYogo term;
    CKoumokuData cell;
    cell.SetRow(4);
    cell.SetKeisenWord1(3);
    const auto roundTrip = [&doc](CObject& written, CObject& read, int version) {
        doc.GetState().SetVersion(version);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &doc;
            written.Serialize(ar);
            ar.Close();
        }
        CMemFile in(file.Data());
        CArchive ar(&in, CArchive::load);
        ar.m_pDocument = &doc;
        read.Serialize(ar);
    };

    CYogo loadedTerm;
    roundTrip(term, loadedTerm, kCurrentFileVersion);
    EXPECT_EQ(loadedTerm.GetAttr().GetLogFont().lfHeight, 77);

    CKoumokuData loadedCell;
    roundTrip(cell, loadedCell, kKoumokuFontVersion - 1);
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenType(4), 3);
}

// A progress line the factory makes for a file older than its labels takes them from the chart
// it is read into.
TEST(DocumentSeamsTest, AnOldProgressLineTakesTheChartsProgressSettings) {
    test::ScopedUi ui;
    test::SeamsDocument doc;
    doc.GetState().GetSyokiSet().GetShin().SetDateFormat("yy/mm");
    doc.GetState().SetVersion(57000);
    CShincyoku written;
    written.GetLabelAttr().m_text = "dd";
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        written.Serialize(ar);
        ar.Close();
    }
    std::unique_ptr<CDataHeader> made = doc.GetState().CreateObjectByKind(3, 1);
    ASSERT_NE(made, nullptr);
    auto& loaded = static_cast<CShincyoku&>(*made);
    CMemFile in(file.Data());
    CArchive ar(&in, CArchive::load);
    ar.m_pDocument = &doc;
    loaded.Serialize(ar);
    EXPECT_EQ(loaded.GetLabelAttr().m_text, "yy/mm");
}

} // namespace
} // namespace tembra
