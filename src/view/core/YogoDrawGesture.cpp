/*
 * Drives the draw operation's gesture. The first event records the press and probes what lies
 * under the pointer. The left release picks a process, trying nodes that carry terms before any
 * part, then checks the term bar's text and makes a new term of it. A term placed at once is
 * committed straight away; otherwise the gesture steps to Placing, and the shared Place moves the
 * feedback until a second click commits. Placed builds the process copy that carries the term,
 * both for the commit and for the preview of GetShownProcess.
 */
#include "view/core/YogoDrawGesture.h"

#include "document/AppState.h"
#include "document/ChartTerms.h"
#include "document/TembraDoc.h"
#include "document/state/EditTransaction.h"
#include "model/ConfigOperation.h"
#include "model/Koutei.h"
#include "model/Yogo.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/KouteiLabels.h"
#include "render/KouteiRoute.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

namespace tembra {

namespace {

constexpr UINT kNoYogoText = 5007; // "先に用語入力を行ってください"

// The pick of the draw operation: nodes that carry terms first, then any part.
constexpr UINT kAttachNodes = CTembraView::kPickObjects | CTembraView::kPickYogoAttach;
constexpr UINT kAttachAny = CTembraView::kPickAll;

} // namespace

BOOL CYogoDrawGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent&) {
    return view.StartOnPress<CYogoDrawGesture>(dc);
}

CYogoDrawGesture::CYogoDrawGesture(CTembraView& view) : CYogoGesture(view) {}

CYogoDrawGesture::~CYogoDrawGesture() = default;

// m_newYogo exists only after Picked passed its checks, which come after its selecting pick, so
// only then is there a selection to cancel.
void CYogoDrawGesture::Cancel(CDC* dc) {
    ShowFeedback(dc, false);
    if (m_newYogo) {
        // The pick of the term being placed selected its process.
        State().CancelLastSel();
    }
    m_newYogo.reset();
}

BOOL CYogoDrawGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    const MouseCode code = mouse.GetCode();
    // The first event begins the gesture: the press point becomes the start and last point, and a
    // probe fills m_aim so GetShownProcess can preview before the release.
    if (!m_begun) {
        m_begun = true;
        Press();
        Go(Step::Pressed);
        m_aim = PickAt(dc, mouse, true);
        return TRUE;
    }
    switch (At<Step>()) {
    case Step::Pressed:
        if (code == CMouseEvent::kRightRelease) {
            Finish();
            return TRUE;
        }
        if (code == CMouseEvent::kLeftRelease) {
            return Picked(dc);
        }
        // Other events while pressed probe again without selecting, so the preview follows the
        // pointer, and the event is not taken.
        m_aim = PickAt(dc, mouse, true);
        return FALSE;
    case Step::Placing:
    case Step::Placed:
        return Place(dc);
    // An Idle or band step belongs to no draw, so the gesture is abandoned.
    default:
        Abandon(dc);
        return FALSE;
    }
}

CYogoGesture::Aim CYogoDrawGesture::PickAt(CDC* dc, const CMouseEvent& mouse, bool probe) const {
    // What lies under the point: nodes that carry terms first.
    CMouseEvent click = mouse;
    // The pick reads the start point, so the copy's start is moved to the current point: the pick
    // is made where the pointer is now, not where it was pressed.
    click.SetStartPoint(mouse.GetPoint());
    // A probe adds kPickProbe so nothing is selected; the release's pick passes 0 and selects what
    // it hits.
    const UINT only = probe ? CTembraView::kPickProbe : 0U;
    Aim aim;
    aim.parts = m_view.Picker().PickKoutei(dc, click, &aim.process, kAttachNodes | only,
                                           CTembraView::kPickMoveToTail);
    // When no term-carrying node is hit, the second pick takes any part, such as a bare stretch of
    // the line.
    if (aim.parts == 0 || aim.process == nullptr) {
        aim.parts = m_view.Picker().PickKoutei(dc, click, &aim.process, kAttachAny | only,
                                               CTembraView::kPickMoveToTail);
    }
    return aim.parts != 0 ? aim : Aim();
}

BOOL CYogoDrawGesture::Picked(CDC* dc) {
    CDocumentState& state = State();
    const Aim aim = PickAt(dc, Mouse(), false);
    CKoutei* picked = aim.process;
    const int bits = aim.parts;
    // Released over no process: the gesture ends with nothing made.
    if (picked == nullptr) {
        Finish();
        return TRUE;
    }
    CAppState* app = GetAppState();
    // A text the bar refuses: the selection the pick made is undone before the gesture ends.
    if (app != nullptr && app->RefusesYogoText()) {
        state.CancelLastSel();
        Finish();
        return TRUE;
    }
    const std::string text = app != nullptr ? app->GetYogoText() : std::string();
    // No bar, a hidden bar or an empty text: the user is told, the combo gets the focus, and the
    // pick's selection is undone.
    if (app == nullptr || !app->IsYogoBarVisible() || text.empty()) {
        AfxMessageBox(kNoYogoText);
        if (app != nullptr) {
            app->FocusYogoCombo(1);
        }
        state.CancelLastSel();
        Finish();
        return TRUE;
    }
    m_picked = aim;
    m_newYogo = m_view.GetChartTerms().CreateYogo();
    if (!m_newYogo) {
        state.CancelLastSel();
        Finish();
        return TRUE;
    }
    m_newYogo->SetText(text);
    // app is not null here, since a null app returned at the check above.
    app->CommitYogoText();
    // Forms up to kYogoPlaceEnd are placed at once, with no second click; their start and last
    // points are still the press point Press stored.
    if (m_newYogo->GetAttr().m_form <= kYogoPlaceEnd) {
        Commit(dc);
        return TRUE;
    }
    // A free term: its lead line leaves the line where it was clicked, or the node.
    if ((bits & CTembraView::kPickedLine) != 0 && (bits & CTembraView::kPickedNodes) == 0) {
        // Only a line hit is moved to the route; a node hit keeps the click point as the start.
        Mouse().SetStartPoint(NearestRoutePoint(*picked, Layout(), Mouse().GetStartPoint()));
    }
    // With the last point on the start, the feedback has no box yet; the first move away from it
    // draws one.
    Mouse().SetLastPoint(Mouse().GetStartPoint());
    Go(Step::Placing);
    return TRUE;
}

void CYogoDrawGesture::GiveUp(CDC* dc) {
    Abandon(dc);
}

std::unique_ptr<CKoutei> CYogoDrawGesture::Placed(std::unique_ptr<CYogo>& term,
                                                  const Aim& aim) const {
    CDocumentState& state = State();
    // The copy keeps the process's number; when it fails, or there is no term, nothing is made.
    std::unique_ptr<CKoutei> copy = state.CopyKoutei(aim.process, KeepNumber::Yes);
    if (!copy || !term) {
        return nullptr;
    }
    CYogo* placed = term.get();
    // AimedPart selects the hit parts on the copy, so the copy's land selection, not the document
    // process's, decides the part.
    placed->SetDateKind(AimedPart(*copy, aim.parts));
    const BOOL atEnd = state.GetSyokiSet().GetChart().GetYogoAttr().m_stack != 0 ? TRUE : FALSE;
    // placed was taken before AddYogo, which gets term by reference, so the term is reached
    // through placed afterwards.
    if (copy->AddYogo(term, atEnd) == FALSE) {
        return nullptr;
    }
    const CPoint anchor = Mouse().GetStartPoint();
    const CPoint place = Mouse().GetLastPoint();
    // The sub-position comes from the start point, where the lead line hangs, and the position
    // from the last point, where the text goes.
    SetYogoSubPosition(*copy, Layout(), *placed, anchor.x, anchor.y);
    SetYogoPosition(*copy, Layout(), *placed, place.x, place.y);
    return copy;
}

std::unique_ptr<CKoutei> CYogoDrawGesture::GetShownProcess() const {
    // A full process is not asked: its refusal would speak.
    const auto full = [](const CKoutei& process) {
        return process.GetYogoCount() >= CKoutei::kMaxYogo;
    };
    if (At<Step>() == Step::Pressed) {
        // The term the release makes of the bar's text, when it is placed at once (a text the
        // bar refuses is refused by the release: nothing is made then).
        const CAppState* state = GetAppState();
        // The preview makes the same checks the release does: a probed process with room, a
        // visible bar, a non-empty text.
        if (m_aim.process == nullptr || full(*m_aim.process) || state == nullptr ||
            !state->IsYogoBarVisible() || state->GetYogoText().empty()) {
            return nullptr;
        }
        std::unique_ptr<CYogo> term = m_view.GetChartTerms().CreateYogo();
        // A form beyond kYogoPlaceEnd waits for a second click, so nothing is previewed while
        // pressed.
        if (!term || term->GetAttr().m_form > kYogoPlaceEnd) {
            return nullptr;
        }
        term->SetText(state->GetYogoText());
        return Placed(term, m_aim);
    }
    if (!IsFeedbackDrawn() || !m_newYogo || m_picked.process == nullptr ||
        full(*m_picked.process)) {
        return nullptr;
    }
    // The new term is copied because Placed hands its term to AddYogo, and m_newYogo must stay for
    // the commit.
    std::unique_ptr<CYogo> term = CChartTerms::CopyYogo(*m_newYogo);
    return Placed(term, m_picked);
}

void CYogoDrawGesture::Commit(CDC* dc) {
    static_cast<void>(dc);
    CDocumentState& state = State();
    CConfigOperation& config = state.GetOperation();
    // The transaction spans the copy and its replacement so that one undo gives the process back;
    // a failed Placed leaves the process as it was.
    if (const CEditTransaction edit(state.GetUndoHistory(), ChartChange::Terms);
        std::unique_ptr<CKoutei> copy = Placed(m_newYogo, m_picked)) {
        // The picked process is swapped for its copy in the selection list, the copy going in
        // deselected.
        if (POSITION pos = state.FindSel(m_picked.process)) {
            state.ReplaceSelAt(pos, copy.release(), SelReplaceMode::Deselect);
        }
    }
    // Selections are cleared without restoring the mode, which is restored just after, and only
    // when one was saved.
    m_view.GetDocument()->ClearAllSelections(RestoreSavedMode::No);
    if (config.GetSavedMode() != 0) {
        config.RestoreMode();
    }
    // Reset so that a later Cancel finds no term and cancels no selection.
    m_newYogo.reset();
    Finish();
}

} // namespace tembra
