// The progress-line list of the chart (one line per progress date, in drawing order) with the
// creation of progress lines from the chart's settings.
#include "document/parts/ChartProgressLines.h"
#include "document/state/ObjectFactory.h"
#include "model/RecordCast.h"
#include "platform/Document.h"
#include "platform/Ui.h"

#include <new>

namespace tembra {

// ---- Creation -----------------------------------------------------------------------------------

std::unique_ptr<CShincyoku> CChartProgressLines::CreateShincyoku(const CTime& date) {
    // The factory makes a record of the progress-line type and kind. AsShincyoku yields null when
    // the record is not a progress line or none was made; the user then gets message 5022, and
    // record frees whatever was made.
    std::unique_ptr<CDataHeader> record =
        CObjectFactory::CreateObjectByKind(kTypeShincyoku, kKindShincyoku);
    CShincyoku* made = AsShincyoku(record.get());
    if (made == nullptr) {
        AfxMessageBox(kNoShincyokuDataMessage);
        return nullptr;
    }
    // line takes over the object that record holds, and record lets go of it, so the object has
    // exactly one owner and is deleted only once.
    std::unique_ptr<CShincyoku> line(made);
    record.release(); // line holds it
    // A new line goes on the factory's current layer, narrowed to WORD.
    line->SetLayer(static_cast<WORD>(m_factory.GetCurrentLayer()));
    line->SetDate(date);
    // The line, label and font attributes are copied from the settings as they are at this moment,
    // so later changes to the settings do not reach this line.
    const CConfigShin& settings = m_syokiSet.GetShin();
    CShinLineAttr& attr = line->GetLineAttr();
    attr.m_style = settings.GetStyle();
    attr.m_subStyle = settings.GetSubStyle();
    attr.m_type = settings.GetType();
    attr.m_width = settings.GetWidth();
    attr.m_color = settings.GetColor();
    attr.m_linked = settings.GetLinked();
    line->SetLogFont(settings.GetLogFont());
    CShinLabelAttr& label = line->GetLabelAttr();
    label.m_dateDisp = settings.GetDateDisp();
    label.SetText(settings.GetDateFormat());
    label.m_dateColor = settings.GetDateColor();
    label.m_dateValue1 = settings.GetDateValue1();
    label.m_dateValue2 = settings.GetDateValue2();
    return line;
}

std::unique_ptr<CShincyoku> CChartProgressLines::CopyShincyoku(const CShincyoku* source) {
    if (source == nullptr) {
        return nullptr;
    }
    std::unique_ptr<CShincyoku> copy;
    // Only an allocation failure while making or copying the line is caught: it shows message
    // 5022, and the partly made copy is freed as copy leaves scope.
    try {
        copy = std::make_unique<CShincyoku>();
        copy->CopyFrom(*source);
    } catch (const std::bad_alloc&) {
        AfxMessageBox(kNoShincyokuDataMessage);
        return nullptr;
    }
    return copy;
}

// ---- The list -----------------------------------------------------------------------------------

POSITION CChartProgressLines::AddShincyoku(CShincyoku* record, Redraw redraw) {
    // The line is appended at the tail, so it is drawn last. AddShincyoku itself records no undo
    // step.
    const POSITION pos = m_objects.GetShincyokuList().AddTail(record);
    m_notifier.MarkChanged();
    if (redraw == Redraw::Yes) {
        m_notifier.RedrawObject(record);
    }
    return pos;
}

CShincyoku* CChartProgressLines::FindShincyoku(const CTime& date, POSITION& pos) const {
    const ObList<CDataHeader>& list = m_objects.GetShincyokuList();
    for (POSITION at = list.GetHeadPosition(); at != nullptr;) {
        // GetNext has already moved at on to the next record, so current keeps the position of the
        // record that was just read; that is the position handed back.
        const POSITION current = at;
        CShincyoku* line = AsShincyoku(list.GetNext(at));
        // Records of another kind are skipped. With two lines on the same date, the one nearer the
        // head is found.
        if (line != nullptr && line->GetKind() == kKindShincyoku && line->GetDate() == date) {
            pos = current;
            return line;
        }
    }
    pos = nullptr;
    return nullptr;
}

CShincyoku* CChartProgressLines::GetShincyokuAt(POSITION pos) const {
    return AsShincyoku(m_objects.GetShincyokuList().GetAt(pos));
}

CShincyoku* CChartProgressLines::GetNextShincyoku(POSITION& pos) const {
    return AsShincyoku(m_objects.GetShincyokuList().GetNext(pos));
}

BOOL CChartProgressLines::SwapShincyoku(POSITION first, POSITION second) {
    OwnedObList<CDataHeader>& list = m_objects.GetShincyokuList();
    // Only the two list slots trade records, and nothing leaves the list. No redraw or undo step
    // is made here; only the framework document is marked modified.
    CDataHeader* a = list.GetAt(first);
    CDataHeader* b = list.GetAt(second);
    if (a == nullptr || b == nullptr) {
        return FALSE;
    }
    list.SetAt(first, b);
    list.SetAt(second, a);
    m_document.SetModifiedFlag(TRUE);
    return TRUE;
}

CShincyoku* CChartProgressLines::DeleteShincyokuAt(POSITION pos) {
    OwnedObList<CDataHeader>& list = m_objects.GetShincyokuList();
    CDataHeader* record = list.GetAt(pos);
    if (record == nullptr) {
        return nullptr;
    }
    m_notifier.RedrawObject(record);
    CShincyoku* kept = nullptr;
    if (record->IsSelected() == 2) {
        // A line whose selected word is 2 is not kept for undo.
        list.RemoveAt(pos);
        delete record;
    } else if (m_removal.Remove(list, pos)) {
        kept = AsShincyoku(record);
    }
    m_document.SetModifiedFlag(TRUE);
    return kept;
}

void CChartProgressLines::DeleteAllShincyoku() {
    OwnedObList<CDataHeader>& list = m_objects.GetShincyokuList();
    while (!list.IsEmpty()) {
        // Every line is removed through DeleteShincyokuAt, so each one is either recorded for undo
        // or, with selected word 2, deleted at once.
        DeleteShincyokuAt(list.GetHeadPosition());
    }
}

} // namespace tembra
