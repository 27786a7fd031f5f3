// A fresh application state for the life of a test.
#pragma once

#include "document/AppState.h"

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
