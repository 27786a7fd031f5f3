// The cause of the archive exception a call throws, for tests of where reading or writing fails.
#pragma once

#include "platform/Archive.h"

#include <functional>

namespace tembra::test {

// CArchiveException::none when f returns.
inline int CauseOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

} // namespace tembra::test
