// The copy and move operations of the term mode with the mouse: the selected terms of one process
// are carried to the process clicked (or dropped on after a drag the edit operation handed over);
// a lone free term takes a second click for its text's place. Both processes are replaced by
// copies, so that one undo gives both back; the other moving operations carry their terms the
// same way as the move.
#pragma once

#include "view/core/YogoGesture.h"

#include <memory>
#include <optional>
#include <vector>

namespace tembra {

class CKoutei;

class CYogoCarryGesture : public CYogoGesture {
public:
    // What of the carried term's process was selected before a drag's hand-over selected the
    // term's owner part instead: put back when the drag ends without carrying the term.
    struct OwnerSelection {
        bool process = false;
        bool line = false;
        bool start = false;
        bool end = false;
    };

    // The entry of the dispatch tables: a left press in the chart begins a carry of the
    // selection; a selection of more than one process is refused (message 5052, back to the
    // edit operation). Non-zero when the event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    // A carry begun by a press of the copy or move operation.
    explicit CYogoCarryGesture(CTembraView& view);
    // A drag of the term at index of process, handed over by the edit operation's pick at the
    // Placing step; before: what of the process was selected before the drag.
    CYogoCarryGesture(CTembraView& view, CKoutei* process, int index, const OwnerSelection& before);

    // The copies that replace the source and the target once the selected terms are carried: no
    // source copy when a copy to another process leaves the source, no target copy when the
    // target is the source; made false when a copy failed.
    struct Carried {
        std::unique_ptr<CKoutei> source;
        std::unique_ptr<CKoutei> target;
        // The terms of the source copied to another process, by index: the source itself is
        // not touched, the commit deselects them.
        std::vector<int> copied;
        bool made = false;
    };

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    // What the commit would carry with the term where the feedback shows it (a drag handed
    // over: onto the process under the pointer); while the button is down for terms carried at
    // once, what the release at the pointer would carry; nothing made while nothing is shown or
    // no target lies there.
    Carried GetShownCarry() const;
    // Whether the edit operation handed the drag of a term over.
    bool IsHandedOver() const { return m_dragged; }
    // The feedback erased, a target its pick selected deselected, the process's selection as
    // before the drag.
    void Cancel(CDC* dc) override;

private:
    const CYogo* FeedbackYogo() const override;
    // The process under the record's point the terms go to (probe: without selecting it).
    Aim PickAt(CDC* dc, const CMouseEvent& mouse, bool probe) const;
    BOOL Pick(CDC* dc);
    BOOL ReleasedWhilePlacing(CDC* dc) override;
    // The selected terms carried to the target on copies of both processes, the lone term hung
    // from the start point and placed at the last point; speak: the refusals are told.
    Carried Carry(bool speak, const Aim& target) const;
    // Whether the commit onto target refuses the carry (several terms onto their own process).
    bool Refused(const CKoutei* target) const;
    // The terms go to the target, both processes replaced by copies in one undo step.
    void Commit(CDC* dc) override;
    void GiveUp(CDC* dc) override;
    // The carried process's selection put back when the drag ends carrying nothing; with
    // restore the operation saved by the hand-over comes back; the gesture is over.
    void End(bool restore);
    void PutOwnerBack();

    // The source, the target, the carried term with a lead-out point (its index in the source).
    CKoutei* m_process = nullptr;
    Aim m_target;
    int m_index = -1;
    // While the button is down, or a handed-over drag's term follows the pointer: what a
    // release at the pointer picks.
    Aim m_aim;
    // Handed over by a drag of the edit operation, and whether the target was selected by its
    // pick.
    bool m_dragged = false;
    bool m_targetSelected = false;
    std::optional<OwnerSelection> m_ownerBefore;
};

} // namespace tembra
