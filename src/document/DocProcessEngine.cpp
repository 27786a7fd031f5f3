// The document's way to its process engine: the engine is made and held by the chart it sees
// (CDocProcessChart, document/process), which the document holds; the document hands the engine
// out here (CTembraDoc::GetProcessEngine), and its operations that move processes ask it here.
#include "document/DocProcessEngine.h"

#include "document/TembraDoc.h"
#include "document/process/DocProcessChart.h"
#include "engine/KouteiAdjustPass.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiEngine.h"
#include "model/KouteiRefusal.h"
#include "platform/Ui.h"

namespace tembra {

// The document holds the engine through the chart it sees; a gesture reaches it here.
CKouteiEngine& CTembraDoc::GetProcessEngine() {
    return m_processChart->Engine();
}

const CKouteiEngine& CTembraDoc::GetProcessEngine() const {
    return m_processChart->Engine();
}

void MoveKoutei(CTembraDoc& doc, CTimeSpan offset, int rows, int operation, const CKouteiDrag* drag,
                KouteiMoveCaller caller) {
    doc.GetProcessEngine().MoveKoutei(offset, rows, operation, drag, FALSE, caller);
}

void AdjustKoutei(CTembraDoc& doc, KouteiLinkList& records) {
    if (records.empty()) {
        return;
    }
    for (int pass = 0; pass < adjust::kMaxPasses; ++pass) {
        if (doc.GetProcessEngine().AdjustKoutei(doc.GetState().GetSelList(), records, FALSE, FALSE,
                                                KouteiMoveCaller::Drag) != 0) {
            break;
        }
    }
}

int PropagateKankei(CTembraDoc& doc) {
    return TellKouteiRefusal(doc.GetProcessEngine().GetKouteiChains().PropagateKankei()) ? 0 : 1;
}

bool TellKouteiRefusal(KouteiRefusal refusal) {
    if (refusal == KouteiRefusal::kNone) {
        return false;
    }
    AfxMessageBox(KouteiRefusalMessage(refusal));
    return true;
}

int SelectLinkedKoutei(CTembraDoc& doc, int direction, int depth) {
    return doc.GetProcessEngine().GetKouteiChains().SelectLinkedKoutei(nullptr, direction, depth,
                                                                       0);
}

int ChangeKouteiDays(CTembraDoc& doc, CTimeSpan amount) {
    return doc.GetProcessEngine().GetKouteiChains().ChangeKouteiDays(amount, DaysChangeAt::End);
}

HolidayUse ClassifyHolidayUseInList(const ObList<CDataHeader>& list,
                                    std::vector<CKoutei*>* calendarDays) {
    return CKouteiEngine::ClassifyHolidayUseInList(list, calendarDays);
}

int MoveRelationLinesLast(ObList<CDataHeader>& list) {
    return CKouteiEngine::MoveRelationLinesLast(list);
}

} // namespace tembra
