/*
 * Sets up what a print finds at its target name for one case of the table, then checks after the
 * print that a print cut short left that name as found with no hidden part file beside it, or that
 * a whole print through a link kept the link.
 */
#include "support/PrintTargetCases.h"

#include <gtest/gtest.h>

namespace tembra::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPointed = "earlier.pdf";

} // namespace

void PrepareTarget(const TempDir& dir, const std::string& target, const PrintTargetCase& c) {
    // Both names are cleared first, so a case run after another in the same folder starts from
    // nothing.
    fs::remove(dir.File(target));
    fs::remove(dir.File(kPointed));
    if (c.name == PrintTargetCase::Name::File) {
        dir.Write(target, kEarlierPrint);
    } else if (c.name == PrintTargetCase::Name::Link) {
        dir.Write(kPointed, kEarlierPrint);
        fs::create_symlink(kPointed, dir.File(target));
    }
}

void ExpectTargetAsFound(const TempDir& dir, const std::string& target, const PrintTargetCase& c) {
    const fs::path path = dir.File(target);
    if (c.name == PrintTargetCase::Name::None) {
        // symlink_status makes a dangling link at the name count as present.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    } else {
        EXPECT_EQ(TempDir::Read(path), kEarlierPrint);
    }
    EXPECT_EQ(fs::is_symlink(path), c.name == PrintTargetCase::Name::Link);
    // A print is written under a hidden name beside the name (a dot, the name, a suffix) first.
    const std::string part = "." + target;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(part), std::string::npos)
            << "the part written stays: " << entry.path();
    }
}

void ExpectPrintedThroughLink(const TempDir& dir, const std::string& target) {
    EXPECT_TRUE(fs::is_symlink(dir.File(target)));
    // rfind at 0 tests for a leading "%PDF-"; the earlier print's text "%PDF of…" lacks the dash,
    // so a match means the pointed file was rewritten.
    EXPECT_EQ(TempDir::Read(dir.File(kPointed)).rfind("%PDF-", 0), 0u);
}

} // namespace tembra::test
