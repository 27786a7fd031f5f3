#include "view/core/YogoCarryGesture.h"

#include "document/ChartTerms.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "model/ConfigOperation.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "model/Yogo.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/KouteiLabels.h"
#include "render/KouteiRoute.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <set>
#include <vector>

namespace tembra {

namespace {

using Op = COperationState;

constexpr UINT kMixedProcesses = 5052; // "異なる工程の用語が混在しています"
constexpr UINT kSeveralOntoOwn = 5046; // "同一工程への複数移動または複写はできません"
constexpr UINT kPartsKept = 5047; // "複数移動または複写は接続先を変えられません..."
constexpr UINT kTooManyTerms = 5062; // "これ以上用語は付けられません"
constexpr UINT kNoTermCopy = 5025;   // "メモリ不足で用語の複製ができません"

bool HasLeadOut(WORD form) {
    return form >= kYogoPlaceFree && form <= kYogoPlaceLeaderRight;
}

void DeselectParts(CKoutei& process) {
    process.DeselectLines();
    process.DeselectStartLand();
    process.DeselectEndLand();
}

// The only selected term of the process, or -1.
int LoneSelectedYogo(const CKoutei& process) {
    if (process.CountSelectedYogo() != 1) {
        return -1;
    }
    for (int i = 0; i < process.GetYogoCount(); ++i) {
        if (process.IsYogoSelected(i) != 0) {
            return i;
        }
    }
    return -1;
}

} // namespace

CYogoGesture::Aim CYogoCarryGesture::PickAt(CDC* dc, const CMouseEvent& mouse, bool probe) const {
    // One not yet picked there, or, when the part there is selected already (the source's own
    // part after a drag), that one.
    CMouseEvent click = mouse;
    click.SetStartPoint(mouse.GetPoint());
    const UINT only = probe ? CTembraView::kPickProbe : 0U;
    Aim aim;
    aim.parts = m_view.Picker().PickKoutei(dc, click, &aim.process, CTembraView::kPickAll | only,
                                           CTembraView::kPickMoveToTail);
    if (aim.parts == 0 || aim.process == nullptr) {
        aim.parts = m_view.Picker().PickKoutei(dc, click, &aim.process,
                                               CTembraView::kPickSelection |
                                                   CTembraView::kPickTestOnly | only,
                                               CTembraView::kPickKeepOrder);
    }
    return aim.parts != 0 ? aim : Aim();
}

BOOL CYogoCarryGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent&) {
    CDocumentState& state = *view.GetChartState();
    if (state.GetSelCount() == 0) {
        return FALSE;
    }
    if (state.GetSelCount() > 1) {
        AfxMessageBox(kMixedProcesses);
        state.GetOperation().SetEditOperation();
        return TRUE;
    }
    return view.StartOnPress<CYogoCarryGesture>(dc);
}

CYogoCarryGesture::CYogoCarryGesture(CTembraView& view) : CYogoGesture(view) {}

CYogoCarryGesture::CYogoCarryGesture(CTembraView& view, CKoutei* process, int index,
                                     const OwnerSelection& before)
    : CYogoGesture(view), m_process(process), m_index(index), m_dragged(true),
      m_ownerBefore(before) {
    m_begun = true;
    Go(Step::Placing);
}

const CYogo* CYogoCarryGesture::FeedbackYogo() const {
    return m_process != nullptr && m_index >= 0 ? m_process->GetYogo(m_index) : nullptr;
}

void CYogoCarryGesture::PutOwnerBack() {
    CDocumentState& state = State();
    // A drag that carried nothing leaves its process selected as it was before the drag.
    if (m_ownerBefore && m_process != nullptr && state.FindSel(m_process) != nullptr) {
        const OwnerSelection& before = *m_ownerBefore;
        CKoutei& process = *m_process;
        if (before.process) {
            process.CDataHeader::Select();
        }
        if (before.line != (process.IsLinesSelected() != 0)) {
            before.line ? process.SelectLines() : process.DeselectLines();
        }
        if (before.start != (process.IsStartLandSelected() != 0)) {
            before.start ? process.SelectStartLand() : process.DeselectStartLand();
        }
        if (before.end != (process.IsEndLandSelected() != 0)) {
            before.end ? process.SelectEndLand() : process.DeselectEndLand();
        }
    }
    m_ownerBefore.reset();
}

void CYogoCarryGesture::End(bool restore) {
    PutOwnerBack();
    CConfigOperation& config = State().GetOperation();
    if (restore && config.GetSavedOperation() != 0) {
        config.RestoreOperation();
    }
    Finish();
}

void CYogoCarryGesture::Cancel(CDC* dc) {
    ShowFeedback(dc, false);
    if (m_targetSelected) {
        State().CancelLastSel();
    }
    PutOwnerBack();
}

BOOL CYogoCarryGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    CDocumentState& state = State();
    const MouseCode code = mouse.GetCode();
    if (!m_begun) {
        m_begun = true;
        Press();
        m_process = AsKoutei(state.GetSelAt(state.GetHeadSelPosition()));
        Go(Step::Pressed);
        m_aim = PickAt(dc, mouse, true);
        return TRUE;
    }
    switch (At<Step>()) {
    case Step::Pressed:
        if (code == CMouseEvent::kRightRelease) {
            End(true);
            return TRUE;
        }
        if (code == CMouseEvent::kLeftRelease) {
            return Pick(dc);
        }
        m_aim = PickAt(dc, mouse, true);
        return FALSE;
    case Step::Placing:
    case Step::Placed: {
        const BOOL taken = Place(dc);
        if (m_dragged && taken != FALSE && !IsOver() && IsFeedbackDrawn()) {
            // The term goes where the pointer is: onto the process there (an event left while
            // the window waits for its paint moved nothing).
            m_aim = PickAt(dc, mouse, true);
        }
        return taken;
    }
    default:
        End(true);
        return FALSE;
    }
}

BOOL CYogoCarryGesture::Pick(CDC* dc) {
    CDocumentState& state = State();
    CKoutei* source = AsKoutei(state.GetSelAt(state.GetHeadSelPosition()));
    const int selectedBefore = state.GetSelCount();
    const Aim target = PickAt(dc, Mouse(), false);
    if (target.process == nullptr || source == nullptr) {
        End(true);
        return TRUE;
    }
    m_targetSelected = state.GetSelCount() > selectedBefore;
    m_process = source;
    m_target = target;
    const int bits = target.parts;
    const int lone = LoneSelectedYogo(*source);
    if (lone < 0 || !HasLeadOut(source->GetYogo(lone)->GetAttr().m_form)) {
        Commit(dc);
        return TRUE;
    }
    m_index = lone;
    if ((bits & CTembraView::kPickedLine) != 0 && (bits & CTembraView::kPickedNodes) == 0) {
        Mouse().SetStartPoint(
            NearestRoutePoint(*target.process, Layout(), Mouse().GetStartPoint()));
    }
    Mouse().SetLastPoint(Mouse().GetStartPoint());
    Go(Step::Placing);
    return TRUE;
}

BOOL CYogoCarryGesture::ReleasedWhilePlacing(CDC* dc) {
    if (!m_dragged) {
        return FALSE;
    }
    // The end of a drag handed over by the edit operation: the term goes where the button was
    // let go, onto the process under that point; the release takes its point as a move would
    // have, so the place is where the term was last shown.
    ShowFeedback(dc, true);
    ShowFeedback(dc, false);
    const Aim target = PickAt(dc, Mouse(), false);
    if (target.process == nullptr) {
        End(true);
        return TRUE;
    }
    m_target = target;
    Commit(dc);
    return TRUE;
}

void CYogoCarryGesture::GiveUp(CDC* dc) {
    ShowFeedback(dc, false);
    // Only a target the pick selected is taken back: a drag handed over by the edit operation
    // picked none, and the selection is the user's own.
    if (m_targetSelected) {
        State().CancelLastSel();
    }
    End(true);
}

CYogoCarryGesture::Carried CYogoCarryGesture::Carry(bool speak, const Aim& aim) const {
    CDocumentState& state = State();
    CKoutei* source = m_process;
    CKoutei* target = aim.process;
    const bool copying = state.GetOperation().GetOperation() == Op::kOpCopy;
    Carried made;
    // Every operation but the copy to another process takes terms off the source: it is done
    // on a copy of it, recorded for undo with the target.
    CKoutei* sourceSide = source;
    if (!copying || target == source) {
        made.source = state.CopyKoutei(source, KeepNumber::Yes);
        if (!made.source) {
            return made;
        }
        sourceSide = made.source.get();
    }
    CKoutei* targetSide = sourceSide;
    if (target != source) {
        made.target = state.CopyKoutei(target, KeepNumber::Yes);
        if (!made.target) {
            return made;
        }
        targetSide = made.target.get();
    }
    made.made = true;

    std::vector<std::unique_ptr<CYogo>> carried;
    std::set<WORD> parts;
    for (int i = 0; i < sourceSide->GetYogoCount();) {
        if (sourceSide->IsYogoSelected(i) == 0) {
            ++i;
            continue;
        }
        if (targetSide->GetYogoCount() + static_cast<int>(carried.size()) >= CKoutei::kMaxYogo) {
            if (speak) {
                AfxMessageBox(kTooManyTerms);
            }
            break;
        }
        if (copying) {
            std::unique_ptr<CYogo> duplicate = CChartTerms::CopyYogo(*sourceSide->GetYogo(i));
            if (!duplicate) {
                if (speak) {
                    AfxMessageBox(kNoTermCopy);
                }
                break;
            }
            // The source itself (a copy to another process) is left as it is: the commit
            // deselects what it copied, the feedback's look at the carry changes nothing.
            if (sourceSide != source) {
                sourceSide->DeselectYogo(i);
            } else {
                made.copied.push_back(i);
            }
            carried.push_back(std::move(duplicate));
            ++i;
        } else {
            carried.push_back(sourceSide->DetachYogo(i));
        }
        parts.insert(carried.back()->GetDateKind());
    }

    const WORD part = AimedPart(*targetSide, aim.parts);
    if (carried.size() > 1 && !(parts.size() == 1 && *parts.begin() == part)) {
        if (speak) {
            AfxMessageBox(kPartsKept);
        }
    } else if (carried.size() == 1) {
        CYogo& term = *carried.front();
        term.SetDateKind(part);
        const bool leadOut = HasLeadOut(term.GetAttr().m_form);
        if (m_dragged || leadOut) {
            if (!leadOut) {
                term.GetAttr().m_form = kYogoPlaceFree;
            }
            const CPoint anchor = Mouse().GetStartPoint();
            const CPoint place = Mouse().GetLastPoint();
            SetYogoSubPosition(*targetSide, Layout(), term, anchor.x, anchor.y);
            SetYogoPosition(*targetSide, Layout(), term, place.x, place.y);
        }
    }
    const BOOL atEnd = state.GetSyokiSet().GetChart().GetYogoAttr().m_stack != 0 ? TRUE : FALSE;
    for (std::unique_ptr<CYogo>& term : carried) {
        // A term the process cannot take any more is dropped with its message.
        targetSide->AddYogo(term, atEnd);
    }
    return made;
}

bool CYogoCarryGesture::Refused(const CKoutei* target) const {
    return m_process->CountSelectedYogo() >= 2 && target == m_process;
}

CYogoCarryGesture::Carried CYogoCarryGesture::GetShownCarry() const {
    // Shown while a term's place follows the pointer (to a target picked already, or for a
    // drag to the process under the pointer), or while the button is down for terms that its
    // release carries at once; a full target is not asked, its refusal would speak.
    Aim target;
    if (At<Step>() == Step::Pressed) {
        const int lone = m_process != nullptr ? LoneSelectedYogo(*m_process) : -1;
        if (lone >= 0 && HasLeadOut(m_process->GetYogo(lone)->GetAttr().m_form)) {
            return {};
        }
        target = m_aim;
    } else if (IsFeedbackDrawn() && m_index >= 0) {
        target = m_dragged ? m_aim : m_target;
    }
    if (m_process == nullptr || target.process == nullptr ||
        target.process->GetYogoCount() >= CKoutei::kMaxYogo ||
        State().FindSel(m_process) == nullptr || Refused(target.process)) {
        return {};
    }
    return Carry(false, target);
}

void CYogoCarryGesture::Commit(CDC* dc) {
    CDocumentState& state = State();
    CConfigOperation& config = state.GetOperation();
    // The carry decides what is selected from here.
    m_ownerBefore.reset();
    ShowFeedback(dc, false);
    CKoutei* source = m_process;
    CKoutei* target = m_target.process;
    if (source == nullptr || target == nullptr || state.FindSel(source) == nullptr) {
        End(true);
        return;
    }
    const bool copying = config.GetOperation() == Op::kOpCopy;
    if (Refused(target)) {
        AfxMessageBox(kSeveralOntoOwn);
        DeselectParts(*target);
        if (POSITION pos = state.FindSel(source)) {
            state.MoveSelToTail(pos);
        }
        End(true);
        return;
    }

    // What the processes show now goes: the carried terms leave the source's place.
    state.GetNotifier().RedrawObject(source);
    if (target != source) {
        state.GetNotifier().RedrawObject(target);
    }
    const CEditTransaction edit(state.GetUndoHistory(), ChartChange::Terms);
    Carried carried = Carry(true, m_target);
    if (!carried.made) {
        End(true);
        return;
    }
    std::unique_ptr<CKoutei>& sourceCopy = carried.source;
    std::unique_ptr<CKoutei>& targetCopy = carried.target;
    CKoutei* targetSide = targetCopy ? targetCopy.get() : sourceCopy.get();
    if (target != source) {
        for (const int i : carried.copied) {
            source->DeselectYogo(i);
        }
        if (POSITION pos = state.FindSel(source)) {
            if (copying) {
                state.UnselectAt(pos);
            } else {
                state.ReplaceSelAt(pos, sourceCopy.release(), SelReplaceMode::Deselect);
            }
        }
    }
    DeselectParts(*targetSide);
    if (POSITION pos = state.FindSel(target)) {
        state.ReplaceSelAt(pos, target == source ? sourceCopy.release() : targetCopy.release(),
                           SelReplaceMode::KeepAtTail);
    }
    End(true);
}

} // namespace tembra
