// Construction, the window title, the deletion of the contents and the steps of an embedded
// chart.
#include "document/TembraDoc.h"

#include "chart/Chart.h"
#include "document/AppState.h"
#include "document/CalendarUpdate.h"
#include "document/ChartClipboard.h"
#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/ChartShapes.h"
#include "document/ChartTerms.h"
#include "document/DayCountingChange.h"
#include "document/KoumokuCells.h"
#include "document/PrHeaderEdit.h"
#include "document/YogoBarInput.h"
#include "document/daycount/DayCountingConversion.h"
#include "document/parts/ChartHatches.h"
#include "document/parts/ChartProgressLines.h"
#include "document/parts/ChartResources.h"
#include "document/parts/ColumnRange.h"
#include "document/parts/DateBand.h"
#include "document/parts/EmbeddedItems.h"
#include "document/parts/ResourceCharts.h"
#include "document/process/DocProcessChart.h"
#include "document/seams/DocumentSeams.h"
#include "document/state/RecordedReplacement.h"
#include "model/ChartPos.h"
#include "model/Utility.h"
#include "platform/HeapPolicy.h"
#include "platform/Sjis.h"

#include <algorithm>

namespace tembra {

UINT CTembraDoc::s_clipboardFormat = 0;

namespace {

// Texts of the window title, as CP932.
const std::string& UnnamedChartText() {
    static const std::string text = Sjis::FromUtf8("無名");
    return text;
}
const std::string& CalendarModeText() {
    static const std::string text = Sjis::FromUtf8("暦");
    return text;
}
const std::string& ElapsedModeText() {
    static const std::string text = Sjis::FromUtf8("延");
    return text;
}
const std::string& ReadOnlyMark() {
    static const std::string text = Sjis::FromUtf8(" －書込禁止－");
    return text;
}

// Whether a notice names an object that is no resource chart: the charts follow the processes,
// and a chart redrawn (selected, built anew) is no change of them.
bool NamesMoreThanCharts(const ChartChangeNotice& notice) {
    return std::any_of(notice.objects.begin(), notice.objects.end(), [](const CObject* object) {
        return DynamicDowncast<CChart>(object) == nullptr;
    });
}

} // namespace

// ---- Construction -------------------------------------------------------------------------------

// The parts are made in the order of their members: each takes the parts made before it.
CTembraDoc::CTembraDoc()
    : m_columnRange(std::make_unique<CColumnRange>(m_state.m_notifier)),
      m_seams(std::make_unique<CDocumentSeams>(
          *this, m_state.m_nInsertMask, m_state.m_factory.GetSeqNumberCtrl(), m_state.m_calendar,
          m_state.m_syokiSet, m_state.m_operation, m_state.m_notifier, m_state.m_objects,
          m_columnRange->GetRange(), m_state.m_prHeader)),
      m_hatches(
          std::make_unique<CChartHatches>(m_state.m_objects, m_state.m_undo, m_state.m_notifier)),
      m_shapes(std::make_unique<CChartShapes>(
          *this, m_state.m_objects, m_state.m_selection, m_state.m_undo, m_state.m_notifier,
          m_state.m_syokiSet, m_state.m_operation, m_state.m_factory)),
      m_terms(std::make_unique<CChartTerms>(m_state.m_objects, m_state.m_selection, m_state.m_undo,
                                            m_state.m_notifier, m_state.m_operation,
                                            m_state.m_syokiSet, m_state.m_factory)),
      m_progressLines(std::make_unique<CChartProgressLines>(*this, m_state.m_objects,
                                                            m_state.m_undo, m_state.m_notifier,
                                                            m_state.m_syokiSet, m_state.m_factory)),
      m_embeddedItems(std::make_unique<CEmbeddedItems>(m_state.m_objects, m_state.m_notifier)),
      m_prHeaderEdit(std::make_unique<CPrHeaderEdit>(*this, m_state.m_undo, m_state.m_notifier,
                                                     m_state.m_prHeader)),
      m_koumokuCells(std::make_unique<CKoumokuCells>(m_state)),
      m_events(std::make_unique<CChartEvents>(m_state)),
      m_layers(std::make_unique<CChartLayers>(m_state, *m_events)),
      m_resources(std::make_unique<CChartResources>(m_state)),
      m_charts(std::make_unique<CResourceCharts>(m_state.m_objects, m_state.m_notifier)),
      m_dayConversion(std::make_unique<CDayCountingConversion>(
          m_state.m_objects, m_state.m_selection, m_state.m_undo, m_state.m_notifier,
          m_state.m_calendar, m_state.m_syokiSet, *m_seams)),
      m_dayCounting(std::make_unique<CDayCountingChange>(
          *this, m_state.m_syokiSet, m_state.m_prHeader, m_state.m_undo, m_state.m_notifier,
          *m_shapes, *m_dayConversion)),
      m_processChart(std::make_unique<CDocProcessChart>(m_state, m_seams->Koutei())),
      m_clipboard(std::make_unique<CChartClipboard>(*this, m_state.m_undo)),
      m_calendarUpdate(std::make_unique<CCalendarUpdate>(*this, m_state.m_undo)),
      m_yogoBarInput(std::make_unique<CYogoBarInput>(*this, m_state.m_undo)) {
    // A large chart's edits free as much as they allocate: the memory stays for the next one.
    KeepFreedHeapMemory();
    m_pLockedApp = GetAppState();
    m_pLockedApp->LockApp();
    if (s_clipboardFormat == 0) {
        s_clipboardFormat = RegisterClipboardFormat(kClipboardFormatName);
    }
    // The resource charts follow the objects: after each notice that redrew objects other than
    // the charts themselves, or the whole chart (an edit's, once, or an object's redrawn outside
    // any edit).
    m_state.m_notifier.AddChangeListener([this](const ChartChangeNotice& notice) {
        if (NamesMoreThanCharts(notice) || Touches(notice.kinds, ChartChange::Whole)) {
            RedrawStaleCharts();
        }
        // The resource windows show the table and the process they apply to as they are now.
        if (IShigenWindows* windows = m_pLockedApp->GetShigenWindows()) {
            windows->ChartChanged(*this, notice.kinds);
        }
    });
    m_state.m_undo.SetHeaderExchange(
        [this](CPrHeader& saved) { return m_prHeaderEdit->ExchangeHeader(saved); });
}

CTembraDoc::~CTembraDoc() {
    if (IShigenWindows* windows = m_pLockedApp->GetShigenWindows()) {
        windows->DocumentGone(*this);
    }
    // Normally empty by now (the close deletes the contents). Whatever is left goes in the
    // order of the contents' deletion: the selection before the shape list that owns the
    // selected shapes.
    m_state.m_undo.Forget();
    m_state.FreeAllObjects();
    m_state.FreeAllKoumoku();
    m_pLockedApp->UnlockApp();
}

// ---- Forwards to the parts ---------------------------------------------------------------------

void* CTembraDoc::FindSeam(const std::type_info& seam) {
    return m_seams->Find(seam);
}

CChartPos* CTembraDoc::GetSelectedDateRange() {
    return &m_columnRange->GetRange();
}

BOOL CTembraDoc::HasColumnRange() const {
    return m_columnRange->HasRange();
}

void CTembraDoc::RedrawColumnRange(ColumnRangeAfter after) {
    m_columnRange->Redraw(after);
}

const CDateBand& CTembraDoc::GetColumnRangeBand() const {
    return m_columnRange->GetBand();
}

// ---- Title --------------------------------------------------------------------------------------

void CTembraDoc::SetTitle(const std::string& title) {
    if (m_state.m_syokiSet.GetTitleInfo() == 0) {
        CDocument::SetTitle(title + " ");
        return;
    }
    CDocument::SetTitle(ComposeTitle(title));
}

void CTembraDoc::SetTitle() {
    const std::string& current = GetTitle();
    const std::size_t blank = Sjis::FindByte(current, ' ');
    const std::string name =
        blank == std::string::npos || blank == 0 ? current : current.substr(0, blank);
    // Without the informative title the refresh keeps the plain name with its blank.
    CDocument::SetTitle(m_state.m_syokiSet.GetTitleInfo() == 0 ? name + " " : ComposeTitle(name));
}

std::string CTembraDoc::ComposeTitle(const std::string& name) const {
    const CPrNewText* title = m_state.m_prHeader.GetTitleElement();
    const std::string_view held = title != nullptr ? title->GetContents() : std::string_view();
    std::string chartTitle;
    if (held.empty()) {
        chartTitle = UnnamedChartText();
    } else if (held.size() > CPrHeader::kTitleBytes) {
        // A longer name (a file of another program's) would be laid out whole at every paint of
        // the window's title: the window shows what a name holds, and marks the rest with "…".
        chartTitle = Sjis::Cut(held, CPrHeader::kTitleBytes) + "\x81\x63";
    } else {
        chartTitle = held;
    }
    const int firstRow = m_state.m_syokiSet.GetFirstRow() + 1;
    const int lastRow = m_state.m_syokiSet.GetLastRow() + 1;
    std::string period;
    if (!m_state.m_syokiSet.IsElapsed()) {
        const CTime start = m_state.m_syokiSet.GetWorkStartDate();
        const CTime end = m_state.m_syokiSet.GetWorkEndDate();
        period = StringPrintf("%d/%d/%d-%d/%d/%d:%d-%d(", start.GetYear(), start.GetMonth(),
                              start.GetDay(), end.GetYear(), end.GetMonth(), end.GetDay(), firstRow,
                              lastRow) +
                 CalendarModeText() + ")";
    } else {
        period =
            StringPrintf("%ld:%d-%d(", static_cast<long>(m_state.m_syokiSet.GetDisplayDayCount()),
                         firstRow, lastRow) +
            ElapsedModeText() + ")";
    }
    return name + " <" + chartTitle + "> [" + period + "] " +
           (m_state.m_bReadOnly ? ReadOnlyMark() : std::string());
}

// ---- Contents -----------------------------------------------------------------------------------

void CTembraDoc::DeleteContents() {
    // A copy of what is about to go, when the chart was saved or closed modified.
    if (m_state.m_bBackupDue) {
        WriteBackupCopy();
    }
    // A read-only chart holds no lock of its path, and one opened for another program took
    // none.
    if (!m_state.m_bReadOnly && !m_state.m_bAutomation) {
        GetAppState()->LockDocumentFile(GetPathName(), 0);
    }
    // The undo records refer to the records about to go: an undo after this point would bring
    // back objects of a chart that no longer exists.
    m_state.m_undo.Forget();
    m_state.FreeAllObjects();
    m_state.FreeAllKoumoku();
    m_state.FreeAllShincyoku();
    m_state.DeleteZukeiList();
    m_embeddedItems->Reset();
    m_state.m_objects.DeleteAllCntrItems();
    m_state.m_prHeader.RemoveAllElements();
    m_state.DeleteShigenTable();
    m_state.DeleteAllCharts();
    GetChartLayers().DeleteLayers();
    m_state.DeleteAllHatches();
}

} // namespace tembra
