// The chart's state in a framework document of its own: the chart the tests of the state, of the
// parts and of the seams build on, as those rooms take it from the schedule document, without the
// document's operations. The document answers what the schedule document answers of the state
// alone: the version its records test their thresholds against is the state's.
#pragma once

#include "document/state/DocumentState.h"
#include "platform/Document.h"

namespace tembra::test {

class StateDocument : public CDocument {
public:
    StateDocument() = default;
    // As the schedule document goes: the undo history first, whose records may name objects of
    // the lists, then the lists.
    ~StateDocument() override { m_state.GetUndoHistory().Forget(); }
    StateDocument(const StateDocument&) = delete;
    StateDocument& operator=(const StateDocument&) = delete;

    CDocumentState& GetState() { return m_state; }
    const CDocumentState& GetState() const { return m_state; }
    int GetFileVersion() const override { return m_state.GetVersion(); }

private:
    CDocumentState m_state{*this};
};

} // namespace tembra::test
