// This thread's C library in a named locale for the life of the guard, as in a program started
// under LANG=<name> (Qt's application object takes the user's locale for the whole process at
// start): numbers are formatted and read as that locale has them ("1,2" under de_DE). The
// locales the tests name are made by scripts/install-deps.sh; a machine without one fails the
// test that asks for it, never passes it unseen.
#pragma once

#include <gtest/gtest.h>

#include <locale.h>

#include <string>

namespace tembra::test {

// The locales whose decimal separators differ: the Japanese desktop's point, the German comma.
inline constexpr const char* kPointLocale = "ja_JP.UTF-8";
inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

class ScopedLocale {
public:
    explicit ScopedLocale(const std::string& name)
        : m_locale(::newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr))) {
        if (m_locale == static_cast<locale_t>(nullptr)) {
            ADD_FAILURE() << "the locale " << name
                          << " is not on this machine: scripts/install-deps.sh makes it";
            return;
        }
        m_previous = ::uselocale(m_locale);
    }
    ~ScopedLocale() {
        if (m_locale != static_cast<locale_t>(nullptr)) {
            ::uselocale(m_previous);
            ::freelocale(m_locale);
        }
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // Whether the locale is in force (else the test has failed already).
    bool InForce() const { return m_locale != static_cast<locale_t>(nullptr); }

private:
    locale_t m_locale;
    locale_t m_previous = LC_GLOBAL_LOCALE;
};

} // namespace tembra::test
