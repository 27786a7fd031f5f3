// What a drag of the selected processes shows before it is dropped: copies of the selected
// processes, standing in the selection's order among its other objects, which each step of the
// drag takes again as they were at the press and stretches as the drop will move the processes
// themselves (holidays and the links of calendar-day processes included). The feedback is drawn
// from them; the chart is not touched until the drop, so a drag given up leaves it as it was.
#pragma once

#include "document/ObList.h"
#include "model/ChartPos.h"
#include "model/DataHeader.h"
#include "platform/Time.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace tembra {

class CKoutei;
class CTembraDoc;
struct CKouteiDrag;

class CKouteiDragPreview {
public:
    CKouteiDragPreview() = default;
    CKouteiDragPreview(const CKouteiDragPreview&) = delete;
    CKouteiDragPreview& operator=(const CKouteiDragPreview&) = delete;
    ~CKouteiDragPreview();

    // Copies the selected processes of doc; picked is the one the drag holds. False, holding
    // nothing, when a process cannot be copied (the copy has said why).
    bool Take(CTembraDoc& doc, const CKoutei* picked);
    // Whether copies are held.
    bool IsTaken() const { return !m_taken.empty(); }
    // Lets the copies go.
    void Clear();

    // The copies as they were taken, stretched by offset and rows (CTembraDoc::StretchKoutei).
    // When they cannot be taken again, nothing is held any more.
    void Stretch(CTembraDoc& doc, CTimeSpan offset, int rows, const CKouteiDrag* drag);

    // The selection as the drop would leave it: the copies in the places of the processes, the
    // other selected objects themselves (lent, not owned).
    const ObList<CDataHeader>& GetObjects() const { return m_objects; }
    // The copy of the picked process (null when it was not among them).
    const CKoutei* GetPicked() const;
    // The box of the selection as the drop would leave it (CTembraDoc::GetObjectsExtent).
    CChartPos GetExtent(const CTembraDoc& doc) const;

private:
    // Puts fresh copies of the taken ones in their places; false when one cannot be made.
    bool Renew(CTembraDoc& doc);

    // The copies as taken at the press, and the ones shown, in m_objects at m_at.
    std::vector<std::unique_ptr<CKoutei>> m_taken;
    std::vector<std::unique_ptr<CKoutei>> m_shown;
    std::vector<POSITION> m_at;
    ObList<CDataHeader> m_objects;
    std::optional<std::size_t> m_picked;
};

} // namespace tembra
