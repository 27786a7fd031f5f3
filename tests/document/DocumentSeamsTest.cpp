#include "document/seams/DocumentSeams.h"
#include "model/ConfigPrint.h"

#include "DocTestSupport.h"
#include "document/CalendarUpdate.h"
#include "document/TembraDoc.h"
#include "model/Event.h"
#include "platform/Archive.h"
#include "platform/CmdUI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tembra {
namespace {

using test::ProbeRecord;
using test::RecordingView;
using test::ScopedAppState;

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

// The records, the macros and the menu read the day counting of a chart alike: a mode below 0,
// which only a damaged file or profile holds, counts calendar dates in every one of them, not
// elapsed days in some and calendar dates in others.
TEST(DocumentSeamsTest, EveryPartReadsTheDayCountingAlike) {
    ScopedAppState app;
    const struct {
        short mode;
        bool elapsed;
    } cases[] = {{0, false}, {1, true}, {2, true}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CTembraDoc doc;
        doc.GetState().GetSyokiSet().SetNobeMode(c.mode);
        EXPECT_EQ(doc.GetState().GetSyokiSet().IsElapsed(), c.elapsed);
        EXPECT_EQ(doc.GetSeams().Label().IsElapsed(), c.elapsed);
        EXPECT_EQ(doc.GetSeams().Event().IsElapsed(), c.elapsed);
        EXPECT_EQ(MakeEventMacroContext(doc.GetState().GetSyokiSet(), nullptr, "").elapsed,
                  c.elapsed);
        CCmdUI calendarMenu(32778);
        doc.GetCalendarUpdate().OnUpdateCalendar(&calendarMenu);
        EXPECT_EQ(calendarMenu.IsEnabled(), !c.elapsed);
    }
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
    ScopedAppState app;
    CTembraDoc doc;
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
    ScopedAppState app;
    CTembraDoc doc;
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

} // namespace
} // namespace tembra
