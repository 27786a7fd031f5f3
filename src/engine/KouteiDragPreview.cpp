/*
 * Keeps a drag's preview outcome in step with the pointer. Take computes it for the unmoved
 * selection, Follow recomputes it and remembers each step, and Drop applies it only for exactly
 * that step. A failed computation clears everything.
 */
#include "engine/KouteiDragPreview.h"

#include "engine/KouteiChains.h"
#include "engine/ProcessChart.h"
#include "engine/ProcessEngine.h"
#include "model/Koutei.h"
#include "model/KouteiDrag.h"
#include "model/OperationState.h"

namespace tembra {

CKouteiDragPreview::~CKouteiDragPreview() = default;

bool CKouteiDragPreview::Take(CProcessEngine& engine, const CKoutei* picked) {
    // Clears any earlier preview first, so a failed Take leaves nothing held.
    Clear();
    // The processes are looked up by number from here to the drop: the lists as they are now.
    engine.GetKouteiChains().ForgetNumbers();
    // Unmoved: the copies as the selection stands.
    const Step unmoved{CTimeSpan(), 0, COperationState::kOpMove,
                       picked != nullptr ? CKouteiDrag::Of(*picked) : CKouteiDrag()};
    // Zero offset and rows with the move operation give the outcome before the pointer moves; a
    // null picked gives an empty drag record.
    if (!m_outcome.Compute(engine, unmoved.offset, unmoved.rows, unmoved.operation, unmoved.drag)) {
        return false;
    }
    m_step = unmoved;
    m_picked = picked;
    m_taken = true;
    return true;
}

void CKouteiDragPreview::Clear() {
    m_outcome.Clear();
    m_step.reset();
    m_picked = nullptr;
    m_taken = false;
}

void CKouteiDragPreview::Follow(CProcessEngine& engine, CTimeSpan offset, int rows, int operation,
                                const CKouteiDrag& drag) {
    if (!m_taken) {
        return;
    }
    if (!m_outcome.Compute(engine, offset, rows, operation, drag)) {
        // After this, Follow and Drop do nothing until Take succeeds again.
        Clear();
        return;
    }
    m_step = Step{offset, rows, operation, drag};
}

bool CKouteiDragPreview::Drop(CProcessEngine& engine, CTimeSpan offset, int rows, int operation,
                              const CKouteiDrag& drag) {
    // Any field differing from the last computed step refuses the drop, since the held outcome was
    // worked out for another one.
    if (!m_taken || m_step != Step{offset, rows, operation, drag}) {
        return false;
    }
    m_outcome.Drop(engine);
    Clear();
    return true;
}

const CKoutei* CKouteiDragPreview::GetPicked() const {
    // Gives the picked process's copy, which the feedback is drawn from.
    return m_taken ? m_outcome.GetCopyOf(m_picked) : nullptr;
}

CChartPos CKouteiDragPreview::GetExtent(const CProcessEngine& engine) const {
    return engine.Chart().GetListExtent(m_outcome.GetSelection());
}

} // namespace tembra
