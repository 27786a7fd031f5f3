#include "platform/ClassicNumbers.h"

namespace tembra {

namespace {

// Made once and kept for the process: the "C" locale is always there, so this cannot fail.
locale_t ClassicLocale() {
    static const locale_t classic = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

} // namespace

ScopedClassicNumbers::ScopedClassicNumbers() : m_previous(::uselocale(ClassicLocale())) {}

ScopedClassicNumbers::~ScopedClassicNumbers() {
    ::uselocale(m_previous);
}

} // namespace tembra
