/*
 * One CEditTransaction spans both frames, so their two changes form a single undo step. Each frame
 * is cloned before its text is set.
 */
#include "safety/PlanTextApply.h"

#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "shapes/ZukeiEditWnd.h"
#include "shapes/ZukeiString.h"
#include "shapes/ZukeiStringEdit.h"

#include <memory>

namespace tembra {

void ApplyPlanTexts(CDocumentState& state, CZukeiString& first, const std::string& firstText,
                    CZukeiString& second, const std::string& secondText) {
    const CEditTransaction step(state.GetUndoHistory(), ChartChange::Shapes);
    for (auto [frame, text] : {std::pair{&first, &firstText}, std::pair{&second, &secondText}}) {
        std::unique_ptr<CZukei> before = frame->Clone();
        frame->SetText(*text);
        if (const CZukeiStringEdit* edit = frame->GetEditWnd()) {
            if (CZukeiEditWnd* window = edit->GetWnd()) {
                window->SetWindowText(*text);
            }
        }
        frame->SetUpdate(TRUE);
        // When AddChange gives 0, the clone stays owned here and is freed at the end of this
        // iteration, so the frame has no recorded old state.
        if (before != nullptr && state.GetUndoHistory().AddChange(before.get(), frame) != 0) {
            before.release(); // the history's now
        }
        state.GetNotifier().RedrawObject(frame);
    }
    state.GetDocument().SetModifiedFlag();
}

} // namespace tembra
