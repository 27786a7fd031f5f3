// Numbers in the files the programs write and read have a decimal point under every locale. The
// C library formats and reads them by the locale in force, and a Qt program takes the user's at
// its start (de_DE gives "1,2" for 1.2, and reads "1.2" as 1). While one of these lives, this
// thread's C library works in the "C" locale; the one before comes back at its end. Only the
// thread that made it is touched, so a text the user reads elsewhere keeps the user's form.
#pragma once

#include <locale.h>

namespace tembra {

class ScopedClassicNumbers {
public:
    ScopedClassicNumbers();
    ~ScopedClassicNumbers();
    ScopedClassicNumbers(const ScopedClassicNumbers&) = delete;
    ScopedClassicNumbers& operator=(const ScopedClassicNumbers&) = delete;

private:
    locale_t m_previous;
};

} // namespace tembra
