/*
 * Runs the click gesture: its first event, the press, stores the start and last points and waits
 * at kPressedStep. After that a right release ends it, a left release calls Clicked and then ends
 * it, and any other event goes unhandled.
 */
#include "view/core/ClickGesture.h"

#include "view/core/MouseEvent.h"
#include "view/core/TembraView.h"

namespace tembra {

BOOL CClickGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    if (!m_begun) {
        m_begun = true;
        mouse.StoreStart();
        mouse.StoreLast();
        SetStep(kPressedStep);
        return TRUE;
    }
    switch (mouse.GetCode()) {
    case CMouseEvent::kRightRelease:
        Finish();
        return TRUE;
    case CMouseEvent::kLeftRelease:
        Clicked(dc);
        Finish();
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace tembra
