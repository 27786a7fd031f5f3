// What a print finds at the name it writes to, and what must stand there after a print that could
// not be written to its end: the same table for every way a print is started.
#pragma once

#include "support/TempDir.h"

#include <array>
#include <filesystem>
#include <string>

namespace tembra::test {

struct PrintTargetCase {
    enum class Name { None, File, Link };
    const char* what;
    Name name;
};

inline constexpr std::array<PrintTargetCase, 3> kPrintTargetCases{{
    {"no file of the name", PrintTargetCase::Name::None},
    {"an earlier print of the name", PrintTargetCase::Name::File},
    {"a link to an earlier print", PrintTargetCase::Name::Link},
}};

// The text of the earlier print the File and Link cases hold.
inline constexpr const char* kEarlierPrint = "%PDF of an earlier print";

// Sets up target (a file of dir) as the case has it; a link points to "earlier.pdf" beside it.
void PrepareTarget(const TempDir& dir, const std::string& target, const PrintTargetCase& c);

// A print cut short left the name as it found it (the earlier print, through the link where there
// was one; nothing where there was nothing) and no part written anywhere in dir.
void ExpectTargetAsFound(const TempDir& dir, const std::string& target, const PrintTargetCase& c);

// After a whole print through the link: it is still a link, and the file it points to is a PDF.
void ExpectPrintedThroughLink(const TempDir& dir, const std::string& target);

} // namespace tembra::test
