/*
 * Tests the chart document through its public parts: the defaults of a new document, the window
 * title built from the chart settings, the order in which DeleteContents frees each kind of
 * record, the layer table, cell and process lookups, view updates and how every part reads the day
 * counting. Each test installs a fresh application state before it makes any document, and the
 * state's lock count rises by one for each live document. Records are ProbeRecord or Logged
 * wrappers that add their name to DeletionLog when destroyed. Tests clear that log just before the
 * call they check and again at the end, so no names pass from one test to the next.
 */
#include "document/TembraDoc.h"

#include "DocTestSupport.h"
#include "document/CalendarUpdate.h"
#include "document/ChartLayers.h"
#include "document/ChartTerms.h"
#include "document/KoumokuCells.h"
#include "document/parts/DateBand.h"
#include "document/parts/EmbeddedItems.h"
#include "document/seams/DocumentSeams.h"
#include "model/ConfigPrint.h"
#include "model/Event.h"
#include "model/Yogo.h"
#include "platform/CmdUI.h"
#include "print/PrNewText.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Day;
using test::DeletionLog;
using test::J;
using test::Logged;
using test::ProbeRecord;
using test::RecordingView;
using test::ScopedAppState;

// ---- Construction ------------------------------------------------------------------------------

TEST(TembraDocTest, StartsEmptyAtTheCurrentVersion) {
    ScopedAppState app;
    CTembraDoc doc;
    EXPECT_EQ(doc.GetState().GetVersion(), 58000);
    EXPECT_EQ(doc.GetFileVersion(), 58000);
    // 0xFFFF sets all sixteen bits, so a new document starts with every bit of the insert mask and
    // the merge mode on.
    EXPECT_EQ(doc.GetState().GetInsertMask(), 0xFFFF);
    EXPECT_EQ(doc.GetState().GetMergeMode(), 0xFFFF);
    EXPECT_FALSE(doc.GetState().IsReadOnly());
    EXPECT_FALSE(doc.GetState().GetChangedFlag());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetState().GetCurrentLayer(), 0);
    EXPECT_EQ(doc.GetState().GetObjCount() + doc.GetState().GetSelCount() +
                  doc.GetState().GetZukeiCount(),
              0);
    EXPECT_EQ(doc.GetEmbeddedItems().CountCntrItems(), 0);
    // The band without a range of its own covers every row.
    EXPECT_EQ(doc.GetColumnRangeBand().m_range, CRect(0, -1, 0, 9999));
}

TEST(TembraDocTest, EachDocumentHoldsTheApplicationWhileItLives) {
    ScopedAppState app;
    {
        CTembraDoc first;
        CTembraDoc second;
        // Two live documents hold two locks. Leaving the block brings the count back to 0, so each
        // document gives up on destruction exactly the one lock it took.
        EXPECT_EQ(app->GetLockCount(), 2);
    }
    EXPECT_EQ(app->GetLockCount(), 0);
}

TEST(TembraDocTest, TheClipboardFormatIsRegisteredOnce) {
    ScopedAppState app;
    CTembraDoc first;
    // The count is taken after the first document exists, so any registration by the second
    // document would show as a rise.
    const std::size_t registrations = GetClipboardFormatRegistrationCount();
    const UINT format = CTembraDoc::GetClipboardFormat();
    CTembraDoc second;
    EXPECT_EQ(GetClipboardFormatRegistrationCount(), registrations);
    EXPECT_EQ(CTembraDoc::GetClipboardFormat(), format);
    EXPECT_EQ(format, RegisterClipboardFormat("TEMBRA"));
    // Windows gives registered clipboard formats numbers from 0xC000 up, so a lower value would
    // mean the name was never registered.
    EXPECT_GE(format, 0xC000u);
}

// ---- Title
// ---------------------------------------------------------------------------------------

class TitleTest : public testing::Test {
protected:
    // Nobe mode 0 counts calendar dates, and zeroing both margins makes the shown period exactly
    // start to end. Rows are 0-based here and appear 1-based in the title.
    void CalendarChart(const CTime& start, const CTime& end, int firstRow, int lastRow) {
        CSyokiSet& settings = doc.GetState().GetSyokiSet();
        settings.SetNobeMode(0);
        settings.SetMaeYohaku(CTimeSpan());
        settings.SetAtoYohaku(CTimeSpan());
        settings.SetStartDate(start);
        settings.SetEndDate(end);
        settings.SetFirstRow(static_cast<WORD>(firstRow));
        settings.SetLastRow(static_cast<WORD>(lastRow));
    }
    // The print header needs a title element before SetTitleText has anything to hold the text.
    // The title shown in angle brackets then replaces the one a chart without a title gets.
    void SetChartTitle(const std::string& title) {
        doc.GetState().GetPrHeader().AddElement(std::make_unique<CPrNewText>(
            kPrKindTitle, kPrAreaHeader, CRect(0, 0, 100, -10), LOGFONT{}, 0, "", "", 0, 0));
        doc.GetState().GetPrHeader().SetTitleText(title);
    }

    ScopedAppState app;
    CTembraDoc doc;
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
};

TEST_F(TitleTest, CalendarChartShowsItsWorkingPeriodAndRows) {
    CalendarChart(Day(1999, 4, 1), Day(1999, 9, 30), 0, 29);
    doc.SetTitle("Plan.tbr");
    // The title is the name, the chart title in angle brackets, then period, rows and counting
    // kind in square brackets, and a trailing blank. Rows 0 to 29 appear as 1-30.
    EXPECT_EQ(doc.GetTitle(), J("Plan.tbr <無名> [1999/4/1-1999/9/30:1-30(暦)] "));
}

TEST_F(TitleTest, MarginsAreLeftOutOfThePeriod) {
    CalendarChart(Day(1999, 3, 25), Day(1999, 10, 10), 4, 9);
    CSyokiSet& settings = doc.GetState().GetSyokiSet();
    settings.SetMaeYohaku(CTimeSpan(7, 0, 0, 0));
    settings.SetAtoYohaku(CTimeSpan(10, 0, 0, 0));
    doc.SetTitle("A");
    // The shown period leaves out both margins: 25 March plus 7 days gives 1 April, and 10 October
    // less 10 days gives 30 September. Rows 4 to 9 appear as 5-10.
    EXPECT_EQ(doc.GetTitle(), J("A <無名> [1999/4/1-1999/9/30:5-10(暦)] "));
}

TEST_F(TitleTest, ElapsedChartShowsItsDayCount) {
    CalendarChart(Day(2001, 1, 1), Day(2001, 1, 1) + CTimeSpan(119, 0, 0, 0), 0, 29);
    doc.GetState().GetSyokiSet().SetNobeMode(1);
    doc.SetTitle("B");
    // The end lies 119 days after the start, and the count includes both end days, so the title
    // shows 120 rather than a date range.
    EXPECT_EQ(doc.GetTitle(), J("B <無名> [120:1-30(延)] "));
}

TEST_F(TitleTest, ChartTitleAndReadOnlyMark) {
    CalendarChart(Day(1999, 4, 1), Day(1999, 9, 30), 0, 29);
    SetChartTitle(J("新築工事"));
    doc.GetState().SetReadOnly(TRUE);
    doc.SetTitle("C");
    // The read-only mark comes after the usual trailing blank, so two blanks stand before it.
    EXPECT_EQ(doc.GetTitle(), J("C <新築工事> [1999/4/1-1999/9/30:1-30(暦)]  －書込禁止－"));
    const std::string mark = J(" －書込禁止－");
    ASSERT_GE(doc.GetTitle().size(), mark.size());
    EXPECT_EQ(doc.GetTitle().substr(doc.GetTitle().size() - mark.size()), mark);
}

TEST_F(TitleTest, WithoutTheTitleInformationOptionTheNameStandsAlone) {
    CalendarChart(Day(1999, 4, 1), Day(1999, 9, 30), 0, 29);
    doc.GetState().GetSyokiSet().SetTitleInfo(0);
    doc.SetTitle("Plan.tbr");
    EXPECT_EQ(doc.GetTitle(), "Plan.tbr ");
    // With no argument SetTitle rebuilds from the current name, which here already carries the
    // trailing blank.
    doc.SetTitle();
    EXPECT_EQ(doc.GetTitle(), "Plan.tbr ");
}

TEST_F(TitleTest, RefreshKeepsTheNameUpToItsFirstBlank) {
    CalendarChart(Day(1999, 4, 1), Day(1999, 9, 30), 0, 29);
    struct Case {
        std::string current;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"Plan.tbr <old> [x] ", "Plan.tbr"},
        {"NoBlank", "NoBlank"},
        {" leading blank", " leading blank"},
        // A blank is only ever a whole character, never the second byte of one.
        {J("工程 表"), J("工程")},
    };
    for (const Case& c : cases) {
        // The base class SetTitle sets the raw text with nothing added, so the case starts from
        // exactly that title.
        doc.CDocument::SetTitle(c.current);
        doc.SetTitle();
        EXPECT_EQ(doc.GetTitle(), c.name + J(" <無名> [1999/4/1-1999/9/30:1-30(暦)] "))
            << c.current;
    }
    // A later refresh gives the same title again.
    const std::string once = doc.GetTitle();
    doc.SetTitle();
    EXPECT_EQ(doc.GetTitle(), once);
}

// ---- Contents ----------------------------------------------------------------------------------

TEST(TembraDocContentsTest, DeleteContentsEmptiesEverythingInOrder) {
    ScopedAppState app;
    CTembraDoc doc;

    doc.GetState().AddObj(new ProbeRecord(kTypeEvent, "object 1"), FALSE);
    doc.GetState().AddObj(new ProbeRecord(kTypeEvent, "object 2"), FALSE);
    auto* selectedShape = new ProbeRecord(kTypeZukei, "shape 2");
    selectedShape->Select();
    auto* selectedEvent = new ProbeRecord(kTypeEvent, "selected 1");
    selectedEvent->Select();
    doc.GetState().AddSel(selectedEvent);
    doc.GetState().GetZukeiList().AddTail(new ProbeRecord(kTypeZukei, "shape 1"));
    doc.GetState().GetZukeiList().AddTail(selectedShape);
    doc.GetState().AddSel(selectedShape);

    auto* cell = new Logged<CKoumokuData>("cell");
    cell->SetRow(3);
    cell->SetColumn(1);
    // Setting the cell's row and column to its place in the table keeps this check about the order
    // of deletion only.
    doc.GetState().GetKoumoku()->SetAt(3, 1, cell);
    doc.GetState().GetShincyokuList().AddTail(new ProbeRecord(kTypeShincyoku, "progress"));
    doc.GetState().GetCntrItems().AddTail(new Logged<CObject>("item"));
    doc.GetState().GetPrHeader().AddElement(
        std::make_unique<Logged<CPrNewElement>>("element", 0x100, 0));
    doc.GetState().GetShigenNames().push_back(std::make_unique<Logged<CShigenName>>("resource 1"));
    doc.GetState().GetShigenNames().push_back(std::make_unique<Logged<CShigenName>>("resource 2"));
    doc.GetState().GetChartList().AddTail(new ProbeRecord(kTypeChart, "chart"));
    doc.GetState().GetLayers().push_back(std::make_unique<Logged<CLayerSet>>("layer 0"));
    doc.GetState().GetLayers().push_back(std::make_unique<Logged<CLayerSet>>("layer 1"));
    doc.GetState().GetHatchList()->AddTail(new Logged<CKtkmHatch>("hatch"));

    // Cleared here so that only deletions made by DeleteContents are compared.
    DeletionLog().clear();
    doc.DeleteContents();
    // The selection goes first, then objects, cells, progress and shapes, each in list order. The
    // shape held in both the shape list and the selection is freed once, in its place among the
    // shapes. Resource names and layers are freed from the back.
    EXPECT_EQ(DeletionLog(),
              (std::vector<std::string>{"selected 1", "object 1", "object 2", "cell", "progress",
                                        "shape 1", "shape 2", "item", "element", "resource 2",
                                        "resource 1", "chart", "layer 1", "layer 0", "hatch"}));
    EXPECT_EQ(doc.GetState().GetObjCount() + doc.GetState().GetSelCount() +
                  doc.GetState().GetZukeiCount(),
              0);
    EXPECT_TRUE(doc.GetState().GetShincyokuList().IsEmpty());
    EXPECT_TRUE(doc.GetState().GetChartList().IsEmpty());
    EXPECT_TRUE(doc.GetState().GetHatchList()->IsEmpty());
    EXPECT_TRUE(doc.GetState().GetCntrItems().IsEmpty());
    EXPECT_TRUE(doc.GetState().GetPrHeader().GetElementList().empty());
    EXPECT_TRUE(doc.GetState().GetShigenNames().empty());
    EXPECT_TRUE(doc.GetState().GetLayers().empty());
    EXPECT_EQ(doc.GetState().GetKoumoku()->GetRowCount(), 0);
    DeletionLog().clear();
}

TEST(TembraDocContentsTest, TheUndoHistoryDoesNotOutliveTheContents) {
    ScopedAppState app;
    CTembraDoc doc;
    auto* event = new ProbeRecord(kTypeEvent, "event");
    const POSITION pos = doc.GetState().AddObj(event, FALSE);
    doc.GetState().SelectAt(pos);
    // Deleting from the selection keeps the event alive in the undo history; it reaches the log
    // only when DeleteContents clears that history.
    doc.GetState().DeleteSelAt(doc.GetState().GetHeadSelPosition());
    auto* kept = new ProbeRecord(kTypeEvent, "kept");
    doc.GetState().AddObj(kept, FALSE);
    doc.GetState().GetUndoHistory().AddNew(kept);
    ASSERT_TRUE(doc.GetState().GetUndoHistory().CanUndo());

    DeletionLog().clear();
    doc.DeleteContents();
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
    // The kept record is held by both the object list and the history entry, yet it is freed once.
    EXPECT_EQ(DeletionLog(), (std::vector<std::string>{"event", "kept"}));
    DeletionLog().clear();
}

TEST(TembraDocContentsTest, WhatIsLeftGoesWithTheDocument) {
    ScopedAppState app;
    DeletionLog().clear();
    {
        CTembraDoc doc;
        auto* shape = new ProbeRecord(kTypeZukei, "shape");
        shape->Select();
        doc.GetState().GetZukeiList().AddTail(shape);
        doc.GetState().AddSel(shape);
        auto* event = new ProbeRecord(kTypeEvent, "event");
        event->Select();
        doc.GetState().AddSel(event);
    }
    std::vector<std::string> log = DeletionLog();
    // Sorted because the destructor's order is not what this test checks; only that each remaining
    // record is freed once.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"event", "shape"}));
    DeletionLog().clear();
}

// ---- Layers, cells and lookups
// -------------------------------------------------------------------

TEST(TembraDocLayerTest, SixteenShownLayersAndTheStateOfAnObjectsLayer) {
    ScopedAppState app;
    CTembraDoc doc;
    ProbeRecord object(kTypeEvent, "object");
    // With no layer table yet, every object's layer reads as state 0.
    EXPECT_EQ(doc.GetChartLayers().IsObjectLayerVisible(&object), 0) << "no table yet";

    ASSERT_EQ(doc.GetChartLayers().CreateLayers(), 1);
    ASSERT_EQ(doc.GetState().GetLayers().size(), 16u);
    // Asked again (a new chart has its layers already) the table stays at what a file can hold:
    // a chart of 32 layers was saved and then refused by its own reader.
    ASSERT_EQ(doc.GetChartLayers().CreateLayers(), 1);
    ASSERT_EQ(doc.GetState().GetLayers().size(), 16u);
    for (const auto& layer : doc.GetState().GetLayers()) {
        EXPECT_EQ(layer->GetState(), CLayerSet::kShown);
        EXPECT_TRUE(layer->GetName().empty());
    }
    doc.GetState().GetLayers()[15]->SetState(CLayerSet::kReference);
    doc.GetState().GetLayers()[3]->SetState(CLayerSet::kNotDrawn);
    // A layer word past the table, 16 or 0xFFFF, takes the state of the last layer, 15, which was
    // set to reference above.
    const std::vector<std::pair<WORD, short>> cases = {
        {0, CLayerSet::kShown},          {3, CLayerSet::kNotDrawn}, {15, CLayerSet::kReference},
        {16, CLayerSet::kReference}, // a damaged layer word counts as the last layer
        {0xFFFF, CLayerSet::kReference},
    };
    for (const auto& [layer, state] : cases) {
        object.SetLayer(layer);
        EXPECT_EQ(doc.GetChartLayers().IsObjectLayerVisible(&object), state) << layer;
    }
    doc.GetChartLayers().DeleteLayers();
    EXPECT_TRUE(doc.GetState().GetLayers().empty());
}

TEST(TembraDocCellTest, CellsAreFoundInsideTheTableOnly) {
    ScopedAppState app;
    CTembraDoc doc;
    auto* cell = new CKoumokuData;
    cell->SetRow(7); // misplaced: the table says row 2, column 1
    cell->SetColumn(0);
    // SetAt moves the cell to its place in the table, rewriting the cell's own row 7 and column 0
    // to 2 and 1.
    ASSERT_TRUE(doc.GetState().GetKoumoku()->SetAt(2, 1, cell));

    EXPECT_EQ(doc.GetKoumokuCells().GetKoumokuCell(2, 1), cell);
    EXPECT_EQ(cell->GetRow(), 2);
    EXPECT_EQ(cell->GetColumn(), 1);
    // These are negative indexes, then row 3 and column 2, which lie past the only cell placed,
    // and column 5 of row 0.
    const std::vector<std::pair<int, int>> outside = {{-1, 1}, {2, -1}, {3, 1}, {2, 2}, {0, 5}};
    for (const auto& [row, column] : outside) {
        EXPECT_EQ(doc.GetKoumokuCells().GetKoumokuCell(row, column), nullptr)
            << row << "," << column;
    }
    EXPECT_EQ(doc.GetKoumokuCells().GetKoumokuCell(0, 1), nullptr) << "an empty place in the row";
}

TEST(TembraDocLookupTest, ProcessesAreFoundByTheirNumbers) {
    ScopedAppState app;
    CTembraDoc doc;
    auto a = doc.GetState().CreateKoutei(nullptr, AssignNumber::Yes);
    auto b = doc.GetState().CreateKoutei(nullptr, AssignNumber::Yes);
    auto line = doc.GetState().CreateKoutei(nullptr, AssignNumber::Yes);
    line->SetRelationLine(1);
    line->SetStartLandNo(a->GetSeqNumber().GetHigh(), a->GetSeqNumber().GetLow());
    line->SetEndLandNo(b->GetSeqNumber().GetHigh(), b->GetSeqNumber().GetLow());
    CKoutei* pa = a.get();
    CKoutei* pb = b.get();
    CKoutei* pline = line.get();
    // release hands ownership to the state; the raw pointers saved above stay valid only while the
    // state keeps the records.
    doc.GetState().AddObj(a.release(), FALSE);
    doc.GetState().AddObj(line.release(), FALSE);
    pb->SetSelected(1);
    doc.GetState().AddSel(b.release());

    EXPECT_EQ(doc.GetState().FindKouteiByNumber(pa->GetSeqNumber(), 0), pa);
    // The object search does not look in the selection, so the selected process is found only by
    // the selection search.
    EXPECT_EQ(doc.GetState().FindKouteiByNumber(pb->GetSeqNumber(), 0), nullptr) << "selected";
    EXPECT_EQ(doc.GetState().FindSelKouteiByNumber(pb->GetSeqNumber(), 0), pb);
    // The second argument chooses what is matched: 0 the process's own number, 1 a relation line's
    // start, 2 its end. The line joins a to b, so a is found by its start and b by its end.
    EXPECT_EQ(doc.GetState().FindKouteiByNumber(pa->GetSeqNumber(), 1), pline);
    EXPECT_EQ(doc.GetState().FindKouteiByNumber(pb->GetSeqNumber(), 2), pline);
    EXPECT_EQ(doc.GetState().FindKouteiByNumber(CObSeqNumber(), 1), nullptr) << "no number";
    // The number alone is not enough: an empty number or a mode other than 0 to 2 finds nothing.
    EXPECT_EQ(doc.GetState().FindKouteiByNumber(pa->GetSeqNumber(), 3), nullptr);
}

// ---- Views
// -----------------------------------------------------------------------------------------

TEST(TembraDocViewTest, RecordsReachTheViewsThroughTheDocument) {
    ScopedAppState app;
    CTembraDoc doc;
    RecordingView view;
    doc.AddView(&view);
    auto process = doc.GetState().CreateKoutei(nullptr, AssignNumber::Yes);
    // Redrawing through the process seam reaches the document's views as one update naming that
    // record.
    DocumentSeam<IKouteiDocument>(&doc)->RedrawObject(process.get());
    ASSERT_EQ(view.updates.size(), 1u);
    EXPECT_EQ(view.updates[0].object, process.get());

    // While redrawing is held, additions do not redraw.
    doc.GetState().SetRedrawHold(TRUE);
    CKoutei* held = process.get();
    // Held redrawing lets the addition pass without an update even though it asks for one.
    doc.GetState().AddObj(process.release(), TRUE);
    EXPECT_EQ(view.CountFor(held), 1);
    doc.GetState().SetRedrawHold(FALSE);
    doc.GetState().SelectAt(doc.GetState().GetHeadObjPosition());
    // Once the hold is lifted, selecting the added record sends its one further update.
    EXPECT_EQ(view.CountFor(held), 2);
}

// ---- What the parts read of the settings -------------------------------------------------------

// The records, the macros and the menu read the day counting of a chart alike: a mode below 0,
// which only a damaged file or profile holds, counts calendar dates in every one of them, not
// elapsed days in some and calendar dates in others.
TEST(TembraDocDayCountingTest, EveryPartReadsTheDayCountingAlike) {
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
        // The calendar menu item is enabled only for a chart that counts calendar dates.
        EXPECT_EQ(calendarMenu.IsEnabled(), !c.elapsed);
    }
}

// A new term takes the term defaults of the chart's settings; a copy takes the term's own.
TEST(TembraDocTermsTest, ANewTermTakesTheTermDefaults) {
    ScopedAppState app;
    test::ScopedUi ui;
    CTembraDoc doc;
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
    CElemAttr& defaults = doc.GetState().GetSyokiSet().GetChart().GetYogoAttr();
    defaults.m_fontHeigh = 2;
    defaults.m_fontWidth = 1;
    defaults.m_form = 4;
    defaults.m_color = RGB(0, 0, 255);
    defaults.m_attrb = kLabelFrame;
    defaults.m_linkWord = kYogoOnEnd;
    defaults.m_linkPosition = 1;
    defaults.m_offsetX = 11;
    defaults.m_offsetY = 12;
    defaults.m_drawerX = 13;
    defaults.m_drawerY = 14;
    defaults.m_stack = 1;
    LOGFONT font;
    font.lfHeight = -24;
    defaults.SetLogFont(font);

    // The term's attributes are taken from the chart's term defaults at creation, so the changes
    // above must come first.
    std::unique_ptr<CYogo> term = doc.GetTerms().CreateYogo();
    ASSERT_NE(term, nullptr);
    const CElemAttr& attr = term->GetAttr();
    EXPECT_EQ(attr.m_fontHeigh, 2);
    EXPECT_EQ(attr.m_fontWidth, 1);
    EXPECT_EQ(attr.m_form, 4);
    EXPECT_EQ(attr.m_color, RGB(0, 0, 255));
    EXPECT_EQ(attr.m_attrb, kLabelFrame);
    // The default link word reaches the new term as its date kind.
    EXPECT_EQ(term->GetDateKind(), kYogoOnEnd);
    EXPECT_EQ(attr.m_linkPosition, 1);
    EXPECT_EQ(attr.m_offsetX, 11);
    EXPECT_EQ(attr.m_offsetY, 12);
    EXPECT_EQ(attr.m_drawerX, 13);
    EXPECT_EQ(attr.m_drawerY, 14);
    // The stack value is not taken from the defaults: it starts at 0 although the defaults hold 1.
    EXPECT_EQ(attr.m_stack, 0);
    EXPECT_EQ(term->GetLogFont(), font);
    EXPECT_EQ(term->GetText(), "");

    term->SetText("T");
    // A copy takes the text and attributes of the term it copies, not the chart's defaults.
    std::unique_ptr<CYogo> copy = CChartTerms::CopyYogo(*term);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText(), "T");
    EXPECT_EQ(copy->GetAttr(), term->GetAttr());
}

} // namespace
} // namespace tembra
