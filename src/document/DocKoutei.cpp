// The processes of the document: their spans.
#include "document/TembraDoc.h"
#include "document/daycount/CalendarUse.h"
#include "document/seams/DocumentSeams.h"
#include "model/RecordCast.h"

namespace tembra {

// Each selected object that AsKoutei accepts gets its duration recomputed from baseDate through
// the Koutei seam. Other kinds are skipped, and only WithoutCalendar sets the flag TRUE.
void CTembraDoc::RecalcSelectedDurations(const CTime& baseDate, CalendarUse calendar) {
    const BOOL withoutCalendar = calendar == CalendarUse::WithoutCalendar ? TRUE : FALSE;
    for (POSITION pos = m_state.GetSelList().GetHeadPosition(); pos != nullptr;) {
        if (CKoutei* process = AsKoutei(m_state.GetSelList().GetNext(pos))) {
            process->RecalcDuration(&m_seams->Koutei(), baseDate, withoutCalendar);
        }
    }
}

} // namespace tembra
