// Helpers of the document tests: those of the chart's state (a view that records its updates,
// records that log their deletion, and processes placed by date and row) and a fresh application
// state for each test.
#pragma once

#include "document/AppState.h"
#include "document/TembraDoc.h"
#include "document_state/StateTestSupport.h"
#include "platform/Document.h"
#include "platform/Sjis.h"
#include "platform/Time.h"
#include "support/Cp932Text.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tembra::test {

// Installs a fresh application state for the life of the guard.
class ScopedAppState {
public:
    ScopedAppState() : m_previous(SetAppState(&m_state)) {}
    ~ScopedAppState() { SetAppState(m_previous); }
    ScopedAppState(const ScopedAppState&) = delete;
    ScopedAppState& operator=(const ScopedAppState&) = delete;
    CAppState* operator->() { return &m_state; }
    CAppState& Get() { return m_state; }

private:
    CAppState m_state;
    CAppState* m_previous;
};

} // namespace tembra::test
