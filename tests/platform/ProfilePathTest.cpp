// A path as a profile value: whatever the file system allows comes back exactly, and a path
// CP932 holds is stored as its CP932 text, as an earlier release stored it.
#include "platform/ProfilePath.h"

#include "platform/Profile.h"
#include "platform/Sjis.h"
#include "support/Cp932Text.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tembra {
namespace {

using test::J;

struct PathCase {
    const char* what;
    std::string path;
};

// Paths CP932 holds exactly: stored byte for byte as before.
const std::vector<PathCase> kPlainPaths = {
    {"ASCII", "/home/user/charts/a.tbr"},
    {"Japanese", "/home/user/工程表/本社 新築工事.tbr"},
    {"the full-width tilde CP932 has", "/現場～第2期/a.tbr"},
    {"a percent sign and blanks", "/data/100% done /a b.tbr "},
    {"a relative path", "工程表.tbr"},
};

// Paths CP932 loses or changes.
const std::vector<PathCase> kEscapedPaths = {
    {"umlauts", "/home/user/Büro Pläne/a.tbr"},
    {"a character beyond the BMP", "/home/user/𠮷野家/b.tbr"},
    {"the wave dash, which CP932 gives back as the full-width tilde", "/現場〜第2期/c.tbr"},
    {"a byte that is no UTF-8", "/home/user/\xff\xfe.tbr"},
    {"a line break", "/home/user/two\nlines.tbr"},
    {"a plain path that looks like the escape", "file:///a.tbr"},
    {"an escape's prefix in other case", "FILE://%41.tbr"},
};

TEST(ProfilePathTest, APathCp932HoldsIsStoredAsItsCp932Text) {
    for (const PathCase& c : kPlainPaths) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProfilePath::ToValue(c.path), Sjis::FromUtf8(c.path));
        EXPECT_EQ(ProfilePath::FromValue(Sjis::FromUtf8(c.path)), c.path);
    }
}

TEST(ProfilePathTest, EveryOtherPathComesBackExactlyThroughTheProfile) {
    test::ScopedPaths paths;
    test::ScopedUi ui;
    for (const PathCase& c : kEscapedPaths) {
        SCOPED_TRACE(c.what);
        const std::string value = ProfilePath::ToValue(c.path);
        EXPECT_EQ(value.rfind("file://", 0), 0u) << value;
        ASSERT_TRUE(WriteProfileString("Paths", "Path", value.c_str()));
        EXPECT_EQ(ProfilePath::FromValue(GetProfileString("Paths", "Path")), c.path);
    }
    EXPECT_EQ(ProfilePath::ToValue("/Büro Pläne/a.tbr"), "file:///B%C3%BCro%20Pl%C3%A4ne/a.tbr");
}

// A value that only starts like the escape (one an earlier release never wrote, or hand-edited
// and broken) is read as the text it is.
TEST(ProfilePathTest, ABrokenEscapeReadsAsItsText) {
    for (const char* value : {"file:///a%2", "file:///a%zz.tbr", "file:///a%"}) {
        EXPECT_EQ(ProfilePath::FromValue(value), value);
    }
    EXPECT_EQ(ProfilePath::FromValue(J("file:///工程%41.tbr")), "/工程A.tbr");
}

} // namespace
} // namespace tembra
