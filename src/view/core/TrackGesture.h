// A mouse function of the chart view's own (the band, drag and drawing of processes, the term
// operations, the resource operations, the event drag, the progress lines) as the view's running
// gesture; the process drag (CKouteiDragGesture), the term operations (CYogoGesture), the event
// drag (CEventDragGesture) and the progress lines (CShincyokuGesture) are such gestures
// themselves, the other functions have one the view keeps. Its steps stay in the functions the
// dispatch tables choose; the view gives it how one event runs and how it is ended from outside.
// What it adds is what the view needs for that: at the end of each event the function leaves
// running (a sub-state other than 0, the capture held), the view makes it the active gesture and
// records the mode and operation the function left the document in. The changes of mode or
// operation the function makes itself (the hand-over to copy or move, the stretch operations,
// the switch to terms) happen within that event and do not end it; one chosen from outside ends
// it through the abort step the view gave it, which is handed the operation recorded last.
#pragma once

#include "model/OperationState.h"
#include "platform/Types.h"
#include "view/core/ChartGesture.h"

#include <functional>
#include <utility>

namespace tembra {

class CDC;

class CTrackGesture : public IChartGesture {
public:
    using MouseStep = std::function<BOOL(CDC*)>;
    using AbortStep = std::function<void(CDC*, LONG operation)>;

    CTrackGesture() = default;

    // mouse: how the view runs one event of it; abort: how it ends from outside.
    void SetSteps(MouseStep mouse, AbortStep abort) {
        m_mouse = std::move(mouse);
        m_abort = std::move(abort);
    }

    // The function left it running under the mode and operation.
    void Record(LONG mode, LONG operation) {
        m_active = true;
        m_mode = mode;
        m_operation = operation;
    }
    // It ended (or the view let it go).
    void Forget() { m_active = false; }

    BOOL OnMouse(CDC* dc) override { return m_mouse(dc); }
    bool IsActive() const override { return m_active; }
    bool RunsUnder(const COperationState& state) const override {
        return state.GetMode() == m_mode && state.GetOperation() == m_operation;
    }
    void Abort(CDC* dc) override { m_abort(dc, m_operation); }

private:
    MouseStep m_mouse;
    AbortStep m_abort;
    bool m_active = false;
    LONG m_mode = 0;
    LONG m_operation = 0;
};

} // namespace tembra
