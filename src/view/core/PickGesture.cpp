/*
 * Drives the shared pick gesture. OnMouse treats the first event as the press, stores it as the
 * record's start and last point, and steps to kPressedStep. It then passes releases and left drags
 * to the derived ReleasedOrDragged until StartBand switches to the band steps. From there,
 * TrackBand follows, closes or cancels the rubber band, and CloseBand hands the band to PickBand.
 */
#include "view/core/PickGesture.h"

#include "document/state/DocumentState.h"
#include "model/UndoStep.h"
#include "platform/DC.h"
#include "view/core/TembraView.h"

namespace tembra {

BOOL CPickGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    EachEvent(mouse);
    if (!m_begun) {
        m_begun = true;
        mouse.StoreStart();
        mouse.StoreLast();
        Pressed(mouse);
        SetStep(kPressedStep);
        return TRUE;
    }
    if (InBand()) {
        return TrackBand(dc, mouse);
    }
    const MouseCode code = mouse.GetCode();
    // A right release while pressed ends the gesture; other codes, such as moves with no button,
    // are left untaken.
    if (code == CMouseEvent::kRightRelease) {
        Finish();
        return TRUE;
    }
    if (code != CMouseEvent::kLeftRelease && code != CMouseEvent::kMoveLeft) {
        return FALSE;
    }
    return ReleasedOrDragged(dc, mouse);
}

void CPickGesture::StartBand(CDC* dc, bool follow) {
    SetStep(m_bandStep);
    if (follow) {
        m_band.Follow(dc, m_view, Mouse());
    }
}

BOOL CPickGesture::CloseBand(CDC* dc, const CMouseEvent& mouse) {
    m_band.Erase(dc);
    const bool taken = PickBand(dc, mouse);
    if (taken) {
        // What was done before the selection can no longer be undone: an empty step.
        OpenEmptyStep(m_view.GetChartState()->GetUndoHistory());
    }
    Finish();
    // When PickBand took nothing, a gesture whose AnswersTaken is false still reports the release
    // as taken, while one that answers taken returns FALSE.
    return taken || !AnswersTaken() ? TRUE : FALSE;
}

BOOL CPickGesture::TrackBand(CDC* dc, CMouseEvent& mouse) {
    const MouseCode code = mouse.GetCode();
    const CPoint point = mouse.GetPoint();
    if (GetStep() == m_bandStep) {
        // While the view waits for a paint, no event of the following band is taken.
        if (m_view.WaitsForPaint()) {
            return FALSE;
        }
        switch (code) {
        case CMouseEvent::kLeftPress:
            // A press at the start point itself is declined; a press elsewhere moves to the closed
            // step, whose left release then closes the band.
            if (point == mouse.GetStartPoint()) {
                return FALSE;
            }
            SetStep(static_cast<WORD>(m_bandStep + 1));
            return TRUE;
        case CMouseEvent::kLeftRelease:
            if (point == mouse.GetStartPoint()) {
                return FALSE;
            }
            // Letting go after a drag closes the band, with this release.
            return CloseBand(dc, mouse);
        case CMouseEvent::kRightRelease:
            m_band.Erase(dc);
            Finish();
            return TRUE;
        case CMouseEvent::kMoveNoButton:
        case CMouseEvent::kMoveLeft:
            m_band.Follow(dc, m_view, mouse);
            return TRUE;
        default:
            return FALSE;
        }
    }
    if (code == CMouseEvent::kLeftRelease) {
        return CloseBand(dc, mouse);
    }
    // In the closed step, a right release sets the band following again and draws it to the
    // pointer.
    if (code == CMouseEvent::kRightRelease) {
        m_band.Follow(dc, m_view, mouse);
        SetStep(m_bandStep);
        return TRUE;
    }
    return FALSE;
}

} // namespace tembra
