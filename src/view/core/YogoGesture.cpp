/*
 * Holds what the term gestures share: access to the view's state, layout and host, the press
 * record, and the feedback of a term being placed. The feedback is drawn with R2_NOT, so drawing
 * it again erases it; m_drawn tells whether it is on screen, and each redraw erases the old
 * picture first. Place runs the Placing and Placed steps for any subclass, leaving the release,
 * commit and give-up to its overrides.
 */
#include "view/core/YogoGesture.h"

#include "document/state/DocumentState.h"
#include "model/Koutei.h"
#include "model/Yogo.h"
#include "platform/DC.h"
#include "render/KouteiLabels.h"
#include "render/StyledDraw.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

namespace tembra {

namespace {

bool HasLeader(WORD form) {
    return form == kYogoPlaceLeaderLeft || form == kYogoPlaceLeaderRight;
}

} // namespace

CDocumentState& CYogoGesture::State() const {
    return *m_view.GetChartState();
}

CPageLayout& CYogoGesture::Layout() const {
    return m_view.GetLayout();
}

IViewHost& CYogoGesture::Host() const {
    return m_view.Host();
}

WORD CYogoGesture::AimedPart(CKoutei& copy, int parts) {
    // The hit parts are selected on the copy: a selected start land wins over the end land, and
    // any other hit hangs the term on the line.
    CTembraView::SelectPicked(copy, parts);
    if (copy.IsStartLandSelected() != 0) {
        return kYogoOnStart;
    }
    if (copy.IsEndLandSelected() != 0) {
        return kYogoOnEnd;
    }
    return kYogoOnLine;
}

void CYogoGesture::Press() {
    Mouse().StoreStart();
    Mouse().StoreLast();
}

void CYogoGesture::InvertFeedback(CDC* dc) {
    const CYogo* term = FeedbackYogo();
    if (term == nullptr || dc == nullptr) {
        return;
    }
    const CMouseEvent& mouse = Mouse();
    const CPoint from = mouse.GetStartPoint();
    const CPoint to = mouse.GetLastPoint();
    CRect box;
    // The box is measured at the last point; SaveDC and RestoreDC keep the styled draws' changes
    // off the caller's device.
    m_view.GetYogoBoxAt(dc, *term, to, &box);
    const int saved = dc->SaveDC();
    const int lineType = HasLeader(term->GetAttr().m_form) ? 0 : 2;
    // R2_NOT inverts pixels, so a second identical call restores them; this is how the feedback is
    // erased.
    DrawStyledLine(dc, from.x, from.y, to.x, to.y, lineType, 0, RGB(0, 0, 0), R2_NOT, TRANSPARENT);
    DrawStyledRect(dc, box, 0, 0, RGB(0, 0, 0), -1, RGB(255, 255, 255), R2_NOT, TRANSPARENT);
    dc->RestoreDC(saved);
}

BOOL CYogoGesture::ShowFeedback(CDC* dc, bool show) {
    if (!show) {
        if (m_drawn) {
            InvertFeedback(dc);
            m_drawn = false;
            return TRUE;
        }
        return FALSE;
    }
    CMouseEvent& mouse = Mouse();
    const CYogo* term = FeedbackYogo();
    // No term, or the pointer still on the last point (a repeated move at the same spot): nothing
    // is redrawn.
    if (term == nullptr || mouse.GetPoint() == mouse.GetLastPoint()) {
        return FALSE;
    }
    if (m_drawn) {
        InvertFeedback(dc);
        m_drawn = false;
    }
    // The old picture was erased before the scroll; the last point becomes the point GetYogoBoxAt
    // gives for the pointer.
    m_view.ScrollForCursor(dc, mouse.GetPoint().x, mouse.GetPoint().y);
    mouse.SetLastPoint(m_view.GetYogoBoxAt(dc, *term, mouse.GetPoint()));
    InvertFeedback(dc);
    m_drawn = true;
    return TRUE;
}

BOOL CYogoGesture::Place(CDC* dc) {
    CRect pending;
    // While part of the window waits to be painted, no event is taken: the paint redraws the
    // inverted feedback first.
    if (Host().GetUpdateRect(pending)) {
        return FALSE;
    }
    const Step step = At<Step>();
    switch (Mouse().GetCode()) {
    case CMouseEvent::kMoveNoButton:
    case CMouseEvent::kMoveLeft:
        if (step == Step::Placing) {
            ShowFeedback(dc, true);
        }
        return TRUE;
    case CMouseEvent::kLeftPress:
        // A press on the start point itself is not taken: with start (40,60) and a press at
        // (40,60) the step stays Placing.
        if (step != Step::Placing || Mouse().GetPoint() == Mouse().GetStartPoint()) {
            return FALSE;
        }
        Go(Step::Placed);
        return TRUE;
    case CMouseEvent::kLeftRelease:
        // A release while Placing goes to the subclass; the base answer refuses it.
        if (step == Step::Placing) {
            return ReleasedWhilePlacing(dc);
        }
        ShowFeedback(dc, false);
        Commit(dc);
        return TRUE;
    case CMouseEvent::kRightRelease:
        // A right release in Placed brings the feedback back to the pointer and returns to
        // Placing; in Placing it gives the placing up.
        if (step == Step::Placed) {
            ShowFeedback(dc, true);
            Go(Step::Placing);
        } else {
            GiveUp(dc);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void CYogoGesture::DrawFeedback(CDC* dc) {
    // The paint wiped the inverted feedback where it painted: it is drawn there again.
    if (m_drawn) {
        InvertFeedback(dc);
    }
}

} // namespace tembra
