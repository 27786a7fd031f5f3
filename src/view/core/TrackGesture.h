// A mouse gesture of the chart view (the band, drag and drawing of processes, the term
// operations, the resource picks, the event drag, the progress lines) as the view runs it. The
// process drag (CKouteiDragGesture), the term operations (CYogoGesture), the event drag
// (CEventDragGesture) and the progress lines (CShincyokuGesture) are such gestures themselves;
// the others have one the view keeps. Each is registered with the edit functions of the dispatch
// tables that start it (CTembraView::SetEditFunction). When such a function leaves a gesture
// running after the event that began it (a sub-state other than 0, the capture held), the view
// starts the gesture under the function's slot, mode and operation; from then on every event
// goes to OnMouse, which runs the same function, until the gesture ends. The changes of mode or
// operation the function makes itself while it runs (the stretch operations of a drag) are
// followed; one chosen from outside ends it through its abort step.
#pragma once

#include "model/OperationState.h"
#include "platform/Types.h"
#include "view/core/ChartGesture.h"
#include "view/core/ViewEditSlot.h"

#include <functional>
#include <utility>

namespace tembra {

class CDC;

class CTrackGesture : public IChartGesture {
public:
    using MouseStep = std::function<BOOL(ViewEditSlot, CDC*)>;
    using AbortStep = std::function<void(CDC*, LONG operation)>;

    CTrackGesture() = default;

    // mouse: how one event of it runs under the slot it started in; abort: what a cancel from
    // outside undoes (the view lets the mouse go after it).
    void SetSteps(MouseStep mouse, AbortStep abort) {
        m_mouse = std::move(mouse);
        m_abort = std::move(abort);
    }

    // The function of the slot left it running under the mode and operation.
    void Start(ViewEditSlot slot, LONG mode, LONG operation) {
        m_slot = slot;
        m_active = true;
        Follow(mode, operation);
    }
    // Its own function changed the mode or operation while it runs.
    void Follow(LONG mode, LONG operation) {
        m_mode = mode;
        m_operation = operation;
    }
    // It ended (or the view let it go).
    void Forget() { m_active = false; }
    ViewEditSlot GetSlot() const { return m_slot; }

    BOOL OnMouse(CDC* dc) override { return m_mouse ? m_mouse(m_slot, dc) : FALSE; }
    bool IsActive() const override { return m_active; }
    bool RunsUnder(const COperationState& state) const override {
        return state.GetMode() == m_mode && state.GetOperation() == m_operation;
    }
    void Abort(CDC* dc) override {
        if (m_abort) {
            m_abort(dc, m_operation);
        }
    }

private:
    MouseStep m_mouse;
    AbortStep m_abort;
    ViewEditSlot m_slot = ViewEditSlot::Count;
    bool m_active = false;
    LONG m_mode = 0;
    LONG m_operation = 0;
};

} // namespace tembra
