/*
 * Runs the area zoom as a small state machine over ZoomStep. Idle waits for a press on the page or
 * its header, Pressed tells a click from a drag, Band follows the pointer with the rubber band,
 * and BandClosed waits for the release after a second press. The view passes every event through
 * OnMouse into Run, which switches on the current step. Each way out erases the band first, then
 * ends or closes the zoom on the view. Rest then sets the resting step from the document's
 * operation state.
 */
#include "view/core/AreaZoomGesture.h"

#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "platform/DC.h"
#include "view/core/GestureSupport.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

namespace tembra {

void CAreaZoomGesture::Rest() {
    // The sub-state put aside is the one the document rests at.
    SetRestStep(m_view.GetChartState()->GetOperation().GetState());
}

void CAreaZoomGesture::Cancel(CDC* dc) {
    // The band is erased while the device context still shows it. Unlike Close, this path does not
    // call Finish.
    m_band.Erase(dc);
    m_view.EndAreaZoom();
    Rest();
}

void CAreaZoomGesture::Close(CDC* dc, const CPoint& release) {
    m_band.Erase(dc);
    m_view.CloseAreaZoom(dc, release);
    // Finish runs before Rest, so the resting step is the last thing set.
    Finish();
    Rest();
}

void CAreaZoomGesture::Waiting(CDC* dc) {
    static_cast<void>(dc);
    CMouseEvent& mouse = Mouse();
    const MouseCode code = mouse.GetCode();
    const CPoint point = mouse.GetPoint();
    // A right release while idle ends the whole zoom. No band is drawn in Idle, so there is
    // nothing to erase.
    if (code == CMouseEvent::kRightRelease) {
        m_view.EndAreaZoom();
        Finish();
        Rest();
        return;
    }
    // A double click counts as a press. A press outside the page, and outside the header when
    // there is one, is ignored and the gesture stays Idle.
    if (code == CMouseEvent::kLeftPress || code == CMouseEvent::kDoubleClick) {
        const CPageLayout& layout = m_view.GetLayout();
        const bool onPage =
            OnArea(layout.GetPageRect(), point) ||
            (layout.GetHeader() != nullptr && OnArea(layout.GetHeaderRect(), point));
        if (!onPage) {
            return;
        }
        // All three points start at the press, so the first band drawn is empty at that point.
        mouse.SetStartPoint(point);
        mouse.SetLastPoint(point);
        mouse.SetPrevPoint(point);
        Go(Step::Pressed);
        return;
    }
}

BOOL CAreaZoomGesture::OnMouse(CDC* dc, CMouseEvent&) {
    // The area zoom takes every event of the view while it runs.
    Run(dc);
    return TRUE;
}

void CAreaZoomGesture::Run(CDC* dc) {
    CMouseEvent& mouse = Mouse();
    const MouseCode code = mouse.GetCode();
    const CPoint point = mouse.GetPoint();
    switch (At<Step>()) {
    case Step::Idle:
        Waiting(dc);
        return;
    case Step::Pressed:
        if (code == CMouseEvent::kLeftRelease &&
            !m_view.IsClickBand(dc, mouse.GetStartPoint(), point)) {
            // Pressed, dragged and released with no move between them (a quick drag): the band
            // is the press and the release point.
            Close(dc, point);
            return;
        }
        // After a click (a release that IsClickBand accepts), the band is then drawn by moves with
        // no button held and is closed by a second press away from the start.
        if (code == CMouseEvent::kLeftRelease || code == CMouseEvent::kMoveLeft) {
            // The band starts at the press.
            mouse.SetLastPoint(mouse.GetStartPoint());
            mouse.SetPrevPoint(mouse.GetStartPoint());
            Go(Step::Band);
            return;
        }
        // A right release before the band starts goes back to Idle without ending the zoom, so a
        // new press can start over.
        if (code == CMouseEvent::kRightRelease) {
            Go(Step::Idle);
            return;
        }
        return;
    case Step::Band: {
        CRect pending;
        // While part of the host still waits to be painted, the event is dropped and the band
        // stays where it was.
        if (m_view.Host().GetUpdateRect(pending)) {
            return;
        }
        // A press or release exactly at the start point is ignored, so a zero-size band cannot be
        // closed.
        const bool away = point != mouse.GetStartPoint();
        switch (code) {
        case CMouseEvent::kMoveNoButton:
        case CMouseEvent::kMoveLeft:
            m_band.Follow(dc, m_view, mouse);
            return;
        case CMouseEvent::kLeftPress:
            if (!away) {
                return;
            }
            Go(Step::BandClosed);
            return;
        case CMouseEvent::kLeftRelease:
            if (!away) {
                return;
            }
            // Let go after a drag: the band closes and the zoom runs with this release.
            Close(dc, point);
            return;
        case CMouseEvent::kRightRelease:
            // A right release drops the band but keeps the area zoom running, back at Idle.
            m_band.Erase(dc);
            Go(Step::Idle);
            return;
        default:
            return;
        }
    }
    case Step::BandClosed:
        if (code == CMouseEvent::kLeftRelease) {
            Close(dc, point);
            return;
        }
        if (code == CMouseEvent::kRightRelease) {
            // In BandClosed a right release reopens the band, redrawn at the pointer.
            m_band.Follow(dc, m_view, mouse);
            Go(Step::Band);
            return;
        }
        return;
    default:
        Go(Step::Idle);
        return;
    }
}

} // namespace tembra
