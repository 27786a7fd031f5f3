#include "view/core/YogoDrawGesture.h"

#include "document/AppState.h"
#include "document/ChartTerms.h"
#include "document/EditTransaction.h"
#include "document/TembraDoc.h"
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

// The part of the process the term hangs on: the selected one.
WORD SelectedPart(const CKoutei& process) {
    if (process.IsStartLandSelected() != 0) {
        return kYogoOnStart;
    }
    if (process.IsEndLandSelected() != 0) {
        return kYogoOnEnd;
    }
    return kYogoOnLine;
}

} // namespace

BOOL CYogoDrawGesture::Begin(CTembraView& view, CDC* dc) {
    return view.StartOnPress<CYogoDrawGesture>(dc);
}

CYogoDrawGesture::CYogoDrawGesture(CTembraView& view) : CYogoGesture(view) {}

CYogoDrawGesture::~CYogoDrawGesture() = default;

void CYogoDrawGesture::Cancel(CDC* dc) {
    ShowFeedback(dc, false);
    if (m_newYogo) {
        // The pick of the term being placed selected its process.
        Doc().CancelLastSel();
    }
    m_newYogo.reset();
}

BOOL CYogoDrawGesture::OnMouse(CDC* dc) {
    const MouseCode code = Mouse().GetCode();
    if (!m_begun) {
        m_begun = true;
        Press();
        Go(Step::Pressed);
        return TRUE;
    }
    switch (At<Step>()) {
    case Step::Pressed:
        if (code == CMouseEvent::kRightRelease) {
            Finish();
            return TRUE;
        }
        return code == CMouseEvent::kLeftRelease ? Picked(dc) : FALSE;
    case Step::Placing:
    case Step::Placed:
        return Place(dc);
    default:
        Abandon(dc);
        return FALSE;
    }
}

BOOL CYogoDrawGesture::Picked(CDC* dc) {
    CTembraDoc& doc = Doc();
    // What lies under the release point.
    CMouseEvent release = Mouse();
    release.SetStartPoint(Mouse().GetPoint());
    CKoutei* picked = nullptr;
    int bits = m_view.PickKoutei(dc, release, &picked, kAttachNodes, CTembraView::kPickMoveToTail);
    if (bits == 0 || picked == nullptr) {
        bits = m_view.PickKoutei(dc, release, &picked, kAttachAny, CTembraView::kPickMoveToTail);
    }
    if (bits == 0 || picked == nullptr) {
        Finish();
        return TRUE;
    }
    CAppState* state = GetAppState();
    if (state != nullptr && state->RefusesYogoText()) {
        doc.CancelLastSel();
        Finish();
        return TRUE;
    }
    const std::string text = state != nullptr ? state->GetYogoText() : std::string();
    if (state == nullptr || !state->IsYogoBarVisible() || text.empty()) {
        AfxMessageBox(kNoYogoText);
        if (state != nullptr) {
            state->FocusYogoCombo(1);
        }
        doc.CancelLastSel();
        Finish();
        return TRUE;
    }
    m_process = picked;
    m_newYogo = doc.GetTerms().CreateYogo();
    if (!m_newYogo) {
        doc.CancelLastSel();
        Finish();
        return TRUE;
    }
    m_newYogo->SetText(text);
    state->CommitYogoText();
    if (m_newYogo->GetAttr().m_form <= kYogoPlaceEnd) {
        Commit(dc);
        return TRUE;
    }
    // A free term: its lead line leaves the line where it was clicked, or the node.
    if ((bits & CTembraView::kPickedLine) != 0 && (bits & CTembraView::kPickedNodes) == 0) {
        Mouse().SetStartPoint(NearestRoutePoint(*picked, Layout(), Mouse().GetStartPoint()));
    }
    Mouse().SetLastPoint(Mouse().GetStartPoint());
    Go(Step::Placing);
    return TRUE;
}

void CYogoDrawGesture::GiveUp(CDC* dc) {
    Abandon(dc);
}

std::unique_ptr<CKoutei> CYogoDrawGesture::Placed(std::unique_ptr<CYogo>& term) const {
    CTembraDoc& doc = Doc();
    std::unique_ptr<CKoutei> copy = doc.CopyKoutei(m_process, KeepNumber::Yes);
    if (!copy || !term) {
        return nullptr;
    }
    CYogo* placed = term.get();
    placed->SetDateKind(SelectedPart(*copy));
    const BOOL atEnd = doc.GetSyokiSet().GetChart().GetYogoAttr().m_stack != 0 ? TRUE : FALSE;
    if (copy->AddYogo(term, atEnd) == FALSE) {
        return nullptr;
    }
    const CPoint anchor = Mouse().GetStartPoint();
    const CPoint place = Mouse().GetLastPoint();
    SetYogoSubPosition(*copy, Layout(), *placed, anchor.x, anchor.y);
    SetYogoPosition(*copy, Layout(), *placed, place.x, place.y);
    return copy;
}

std::unique_ptr<CKoutei> CYogoDrawGesture::GetShownProcess() const {
    // A full process is not asked: its refusal would speak.
    if (!IsFeedbackDrawn() || !m_newYogo || m_process == nullptr ||
        m_process->GetYogoCount() >= CKoutei::kMaxYogo) {
        return nullptr;
    }
    std::unique_ptr<CYogo> term = CChartTerms::CopyYogo(*m_newYogo);
    return Placed(term);
}

void CYogoDrawGesture::Commit(CDC* dc) {
    static_cast<void>(dc);
    CTembraDoc& doc = Doc();
    CConfigOperation& config = doc.GetOperation();
    if (const CEditTransaction edit(doc.GetUndoHistory(), ChartChange::Terms);
        std::unique_ptr<CKoutei> copy = Placed(m_newYogo)) {
        if (POSITION pos = doc.FindSel(m_process)) {
            doc.ReplaceSelAt(pos, copy.release(), SelReplaceMode::Deselect);
        }
    }
    doc.ClearAllSelections(RestoreSavedMode::No);
    if (config.GetSavedMode() != 0) {
        config.RestoreMode();
    }
    m_newYogo.reset();
    Finish();
}

} // namespace tembra
