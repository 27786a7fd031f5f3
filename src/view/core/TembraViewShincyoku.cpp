// The stretch of a progress line being edited, inverted, as the progress gesture
// (CShincyokuGesture) draws it.
#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "model/Shincyoku.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/ShincyokuDraw.h"
#include "render/StyledDraw.h"
#include "view/core/ShincyokuGesture.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

namespace tembra {

namespace {

using Op = COperationState;

constexpr UINT kNoProgressLine = 5004; // "参考線データが異常です"
} // namespace

// A null line puts up the kNoProgressLine message and draws nothing; otherwise the line's row is
// drawn as feedback from the tracked start row and start date.
void CTembraView::DrawProgressFeedback(CDC* dc, CShincyoku* line, const CChartPos& tracked) {
    if (line == nullptr) {
        AfxMessageBox(kNoProgressLine);
        return;
    }
    // Saving and restoring the context keeps whatever DrawRow selects into it from staying with
    // the caller.
    const int saved = dc->SaveDC();
    DrawRow(*line, dc, m_layout, tracked.GetStartRow(), tracked.GetStartDate(), kShinDrawFeedback);
    dc->RestoreDC(saved);
}

// The pending line of whichever gesture is running, or null when none runs.
const CShincyoku* CTembraView::GetEditedLine() const {
    const CViewGesture* gesture = GetRunningGesture();
    return gesture != nullptr ? gesture->PendingLine() : nullptr;
}

// True only while a gesture of the Shincyoku kind runs and reports its feedback as drawn.
bool CTembraView::IsProgressFeedbackShown() const {
    const CViewGesture* gesture = RunningOf(GestureKind::Shincyoku);
    return gesture != nullptr && gesture->IsFeedbackDrawn();
}

} // namespace tembra
