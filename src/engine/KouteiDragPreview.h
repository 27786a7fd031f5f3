// What a drag of the selected processes shows before it is dropped: the outcome of the drop
// (CKouteiDragOutcome) worked out again at each step for the offsets the pointer has reached,
// on copies of the processes the drop would change. The feedback is drawn from those copies; the
// chart is not touched until the drop, which puts the same outcome into it, so that a drag given
// up leaves it as it was and a drop gives what the last step showed.
#pragma once

#include "engine/KouteiDragOutcome.h"
#include "model/ChartPos.h"
#include "model/DataHeader.h"
#include "model/KouteiDrag.h"
#include "model/ObList.h"
#include "platform/Time.h"

#include <optional>
#include <vector>

namespace tembra {

class CKoutei;
class CKouteiEngine;

class CKouteiDragPreview {
public:
    CKouteiDragPreview() = default;
    CKouteiDragPreview(const CKouteiDragPreview&) = delete;
    CKouteiDragPreview& operator=(const CKouteiDragPreview&) = delete;
    ~CKouteiDragPreview();

    // Takes the selection of the engine's chart as it stands now, unmoved; picked is the process
    // the drag holds. False, holding nothing, when a process cannot be copied (the copy has said
    // why).
    bool Take(CKouteiEngine& engine, const CKoutei* picked);
    // Whether copies are held.
    bool IsTaken() const { return m_taken; }
    // Lets the copies go.
    void Clear();

    // The outcome of the drop by offset and rows in the operation, with the drag record. When
    // the copies cannot be made, nothing is held any more.
    void Follow(CKouteiEngine& engine, CTimeSpan offset, int rows, int operation,
                const CKouteiDrag& drag);
    // The drop of what the last step worked out, when it worked it out for this drop (the same
    // offset, rows, operation and drag record; the chart has not changed since): put into the
    // chart as CKouteiEngine::DragKoutei puts it, or refused (what is returned: the caller tells
    // the user). Nothing is held afterwards. Nothing, nothing done, for any other drop.
    std::optional<KouteiRefusal> Drop(CKouteiEngine& engine, CTimeSpan offset, int rows,
                                      int operation, const CKouteiDrag& drag);

    // The selection as the drop would leave it: the copies in the places of the processes (null
    // where the drop deletes one), the other selected objects themselves (lent, not owned).
    const ObList<CDataHeader>& GetObjects() const { return m_outcome.GetSelection(); }
    // The processes beside the selection the drop would change (pushed, or relation lines drawn
    // again), as it would leave them (null: deleted).
    std::vector<CKouteiDragOutcome::Pushed> GetPushed() const { return m_outcome.GetPushed(); }
    // The copy of the picked process (null when it was not among them, or the drop deletes it).
    const CKoutei* GetPicked() const;
    // The copy standing for a selected process (null: none, or the drop deletes it).
    const CKoutei* GetCopyOf(const CKoutei* selected) const {
        return m_taken ? m_outcome.GetCopyOf(selected) : nullptr;
    }
    // The drop would be refused: a relation line cannot be mended after it (what is held shows
    // where the drag would put the processes).
    bool IsRefused() const { return m_taken && m_outcome.IsRefused(); }
    // The box of the selection as the drop would leave it (IKouteiChart::GetListExtent).
    CChartPos GetExtent(const CKouteiEngine& engine) const;

private:
    // The drop the outcome was last worked out for.
    struct Step {
        CTimeSpan offset;
        int rows = 0;
        int operation = 0;
        CKouteiDrag drag;
        bool operator==(const Step&) const = default;
    };

    CKouteiDragOutcome m_outcome;
    std::optional<Step> m_step;
    const CKoutei* m_picked = nullptr;
    bool m_taken = false;
};

} // namespace tembra
