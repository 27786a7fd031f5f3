#include "view/core/ShigenTransferGesture.h"

#include "document/TembraDoc.h"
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
    CTembraDoc& doc = *view.GetDocument();
    if (doc.GetState().GetSelCount() > 1) {
        AfxMessageBox(kMixedResourceProcesses);
        doc.GetState().GetOperation().SetEditOperation();
        return TRUE;
    }
    return view.StartOnPress<CShigenTransferGesture>(dc);
}

void CShigenTransferGesture::Clicked(CDC* dc) {
    CTembraDoc& doc = *m_view.GetDocument();
    const CMouseEvent& mouse = Mouse();
    CKoutei* source = AsKoutei(doc.GetState().GetSelAt(doc.GetState().GetHeadSelPosition()));
    CKoutei* target = nullptr;
    if (source == nullptr || m_view.HitResourceProcess(dc, mouse, &target, kHitObjects) == 0 ||
        target == nullptr) {
        // The source itself under the point is refused by name.
        if (source != nullptr &&
            m_view.HitResourceProcess(dc, mouse, nullptr, kHitSelection) != 0) {
            AfxMessageBox(doc.GetState().GetOperation().GetOperation() == Op::kOpCopy
                              ? kCopyOntoSource
                              : kMoveOntoSource);
        }
        return;
    }
    Go(Step::Changing);
    if (m_view.CarryResources(
            source, target, doc.GetState().GetOperation().GetOperation() != Op::kOpCopy) == FALSE) {
        doc.GetState().CancelLastSel();
    }
}

} // namespace tembra
