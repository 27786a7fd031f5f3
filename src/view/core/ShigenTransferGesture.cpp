/*
 * Copies or moves the resources of the one selected process onto a process of the object list that
 * is clicked. Begin refuses a selection of more than one. Clicked either names the refusal for
 * clicking the source itself or carries the resources, and a failed carry cancels the last
 * selection.
 */
#include "view/core/ShigenTransferGesture.h"

#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "model/RecordCast.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "view/core/TembraView.h"

namespace tembra {

namespace {

using Op = COperationState;
using Step = ShigenStep;

constexpr UINT kMixedResourceProcesses = 5106; // "異なる工程の資源が混在しています"
constexpr UINT kCopyOntoSource = 5109;         // "複写元と複写先が同じ工程です。"
constexpr UINT kMoveOntoSource = 5110;         // "移動元と移動先が同じ工程です。"

} // namespace

BOOL CShigenTransferGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent&) {
    CDocumentState& doc = *view.GetChartState();
    // The event is still taken, so no gesture begins, and the operation returns to editing.
    if (doc.GetSelCount() > 1) {
        AfxMessageBox(kMixedResourceProcesses);
        doc.GetOperation().SetEditOperation();
        return TRUE;
    }
    return view.StartOnPress<CShigenTransferGesture>(dc);
}

void CShigenTransferGesture::Clicked(CDC* dc) {
    CDocumentState& doc = *m_view.GetChartState();
    const CMouseEvent& mouse = Mouse();
    // The source is the head of the selection; Begin let the gesture start only with at most one
    // selected.
    CKoutei* source = AsKoutei(doc.GetSelAt(doc.GetHeadSelPosition()));
    CKoutei* target = nullptr;
    if (source == nullptr || m_view.HitResourceProcess(dc, mouse, &target, kHitObjects) == 0 ||
        target == nullptr) {
        // The source itself under the point is refused by name.
        if (source != nullptr &&
            m_view.HitResourceProcess(dc, mouse, nullptr, kHitSelection) != 0) {
            AfxMessageBox(doc.GetOperation().GetOperation() == Op::kOpCopy ? kCopyOntoSource
                                                                           : kMoveOntoSource);
        }
        return;
    }
    Go(Step::Changing);
    // The flag is true for a move, that is for any operation but copy.
    if (m_view.CarryResources(source, target, doc.GetOperation().GetOperation() != Op::kOpCopy) ==
        FALSE) {
        doc.CancelLastSel();
    }
}

} // namespace tembra
