// One editing operation's undo step, as a scope: opening it empties the one-step history and
// holds it open until the scope ends, so that every change recorded in between is undone
// together. A step opened inside another joins the outer one (the history is not emptied again),
// which is how a compound operation made of other operations stays one step.
//
// A step may instead continue the last one: what an operation does as the follow-up of the
// edit before it (a check that repairs what that edit left) is undone with that edit.
//
// This and the history itself are the only places that empty the history or group its records:
// an operation never does either by hand.
#pragma once

namespace tembra {

// How a step opens: emptying the history (a new step), or adding to the records already there.
enum class UndoStepStart { Fresh, ContinueLast };

template <class History> class UndoStepT {
public:
    explicit UndoStepT(History& history, UndoStepStart start = UndoStepStart::Fresh)
        : m_history(history) {
        if (start == UndoStepStart::Fresh) {
            m_history.Reset();
        }
        m_history.BeginGroup();
    }
    ~UndoStepT() { m_history.EndGroup(); }
    UndoStepT(const UndoStepT&) = delete;
    UndoStepT& operator=(const UndoStepT&) = delete;

    // Whether this step is the outermost one open (not joined to an enclosing step).
    bool IsOutermost() const { return m_history.GetSuspendCount() == 1; }

private:
    History& m_history;
};

// Ends what can be undone so far, as a new step with nothing in it does: the history is emptied,
// unless a step is open, which this one then joins and leaves as it was.
template <class History> void OpenEmptyStep(History& history) {
    const UndoStepT<History> step(history);
}

} // namespace tembra
