// What the pick gestures of the edit operation share (processes, terms, resources, shapes,
// events): a press waits for its release (a click) or for a drag; a click on nothing starts a
// rubber band that follows the pointer until a click away from the press, or the release of a
// drag, closes it; then the band's pick takes what it holds. The right button steps the closed
// band back, and ends the band while it follows. A gesture says what its band picks (PickBand)
// and at which steps its band runs (bandStep, and the one after it once closed), as the status
// bar's guide numbers them for its mode.
#pragma once

#include "platform/Types.h"
#include "view/core/RubberBand.h"
#include "view/core/ViewGesture.h"

namespace tembra {

class CDC;
class CMouseEvent;

class CPickGesture : public CViewGesture {
public:
    // The press (its first event), then the Pressed step's release or drag, then the band.
    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) final;
    void DrawFeedback(CDC* dc) override { m_band.DrawOver(dc); }
    void Cancel(CDC* dc) override { m_band.Erase(dc); }
    bool IsBandDrawn() const { return m_band.IsDrawn(); }

protected:
    // The step of every pick while its press waits for a release or a drag.
    static constexpr WORD kPressedStep = 1;
    // The step at which the band follows the pointer; bandStep + 1 once a click closed it.
    CPickGesture(CTembraView& view, WORD bandStep) : CViewGesture(view), m_bandStep(bandStep) {}
    // What each event of the gesture begins with (the shapes' pick keeps the point before).
    virtual void EachEvent(CMouseEvent& mouse) { static_cast<void>(mouse); }
    // The press has been kept as the record's start and last point (the gesture keeps what else
    // of it it needs).
    virtual void Pressed(const CMouseEvent& press) { static_cast<void>(press); }
    // The release of the press, or a drag with the button held (the right button has ended
    // the gesture already): a click picks, a drag may hand over.
    virtual BOOL ReleasedOrDragged(CDC* dc, CMouseEvent& mouse) = 0;
    // A click found nothing: the band follows from the press (drawn at once when follow).
    void StartBand(CDC* dc, bool follow);
    bool InBand() const { return GetStep() == m_bandStep || GetStep() == m_bandStep + 1; }
    // One event while the band runs; non-zero when taken.
    BOOL TrackBand(CDC* dc, CMouseEvent& mouse);
    // Takes what the band between the record's start point and its point holds; true when
    // something was taken (what was done before the selection can no longer be undone then).
    virtual bool PickBand(CDC* dc, const CMouseEvent& mouse) = 0;
    // Whether the release that closes the band answers that something was taken (else that it
    // was handled).
    virtual bool AnswersTaken() const { return true; }

private:
    BOOL CloseBand(CDC* dc, const CMouseEvent& mouse);

    bool m_begun = false;
    WORD m_bandStep;
    CRubberBand m_band;
};

} // namespace tembra
