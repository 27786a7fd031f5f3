// The draw operation of the term mode with the mouse: the text of the term bar becomes a term on
// the process line or node clicked; a free term with a lead line takes a second click for its
// text's place. The process is replaced by a copy that carries the new term, so that one undo
// gives the process back as it was.
#pragma once

#include "view/core/YogoGesture.h"

#include <memory>

namespace tembra {

class CKoutei;

class CYogoDrawGesture : public CYogoGesture {
public:
    // The entry of the dispatch tables: a left press in the chart begins one; non-zero when the
    // event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    explicit CYogoDrawGesture(CTembraView& view);
    ~CYogoDrawGesture() override;

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    // The feedback erased and the process its pick selected deselected again.
    void Cancel(CDC* dc) override;
    // The process as the commit would leave it with the term where the feedback shows it; while
    // the button is down for a term placed at once, as the release at the pointer would leave
    // it; none while nothing is shown.
    std::unique_ptr<CKoutei> GetShownProcess() const;

private:
    const CYogo* FeedbackYogo() const override { return m_newYogo.get(); }
    // The process the release's pick takes at the record's point (probe: without selecting it).
    Aim PickAt(CDC* dc, const CMouseEvent& mouse, bool probe) const;
    BOOL Picked(CDC* dc);
    // A copy of the process aimed at that carries term, hung from the start point and placed at
    // the last point; none when the copy fails or the process takes no more terms (AddYogo said
    // why).
    std::unique_ptr<CKoutei> Placed(std::unique_ptr<CYogo>& term, const Aim& aim) const;
    // The process is replaced by the placed copy that carries the new term.
    void Commit(CDC* dc) override;
    void GiveUp(CDC* dc) override;

    // The process picked with its parts hit, and the new term.
    Aim m_picked;
    // While the button is down: what its release at the pointer picks.
    Aim m_aim;
    std::unique_ptr<CYogo> m_newYogo;
};

} // namespace tembra
