/*
 * Copies the selected processes at the press and, on each drag step, copies those again and
 * stretches the fresh copies in a list that keeps the selection's order.
 */
#include "document/KouteiDragPreview.h"

#include "document/RecordCast.h"
#include "document/TembraDoc.h"
#include "model/Koutei.h"
#include "model/KouteiDrag.h"

namespace tembra {

CKouteiDragPreview::~CKouteiDragPreview() = default;

bool CKouteiDragPreview::Take(CTembraDoc& doc, const CKoutei* picked) {
    Clear();
    for (POSITION pos = doc.GetHeadSelPosition(); pos != nullptr;) {
        CDataHeader* object = doc.GetNextSel(pos);
        const CKoutei* process = AsKoutei(object);
        if (process == nullptr) {
            m_objects.AddTail(object);
            continue;
        }
        std::unique_ptr<CKoutei> copy = doc.CopyKoutei(process, KeepNumber::Yes);
        if (!copy) {
            Clear();
            return false;
        }
        if (process == picked) {
            // The picked process's index among the copies; it stays empty when picked is not among
            // the selected processes.
            m_picked = m_taken.size();
        }
        // A null placeholder keeps the process's place among the other selected objects until
        // Renew fills it.
        m_at.push_back(m_objects.AddTail(nullptr));
        m_taken.push_back(std::move(copy));
    }
    m_shown.resize(m_taken.size());
    return Renew(doc);
}

void CKouteiDragPreview::Clear() {
    m_objects.RemoveAll();
    m_at.clear();
    m_shown.clear();
    m_taken.clear();
    m_picked.reset();
}

bool CKouteiDragPreview::Renew(CTembraDoc& doc) {
    for (std::size_t i = 0; i < m_taken.size(); ++i) {
        // Copying from the press-time copy makes each stretch start from the pressed state, not
        // from the previous step's result.
        std::unique_ptr<CKoutei> fresh = doc.CopyKoutei(m_taken[i].get(), KeepNumber::Yes);
        if (!fresh) {
            Clear();
            return false;
        }
        m_objects.SetAt(m_at[i], fresh.get());
        m_shown[i] = std::move(fresh);
    }
    return true;
}

void CKouteiDragPreview::Stretch(CTembraDoc& doc, CTimeSpan offset, int rows,
                                 const CKouteiDrag* drag) {
    // When Renew fails it has already cleared everything, so nothing is stretched.
    if (Renew(doc)) {
        doc.StretchKoutei(m_objects, offset, rows, drag);
    }
}

const CKoutei* CKouteiDragPreview::GetPicked() const {
    return m_picked ? m_shown[*m_picked].get() : nullptr;
}

CChartPos CKouteiDragPreview::GetExtent(const CTembraDoc& doc) const {
    return doc.GetListExtent(m_objects);
}

} // namespace tembra
