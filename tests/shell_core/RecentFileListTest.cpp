// The recent-file list: newest first, no path twice, four at most, kept in the profile.
#include "shell/core/RecentFileList.h"

#include "platform/Profile.h"
#include "platform/Sjis.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tembra {
namespace {

TEST(RecentFileListTest, NewestFirstWithoutRepeats) {
    test::ScopedPaths paths;
    test::ScopedUi ui;
    CRecentFileList list(4);
    list.ReadList();
    for (const char* path : {"/a.tbr", "/b.tbr", "/c.tbr", "/a.tbr", "/d.tbr", "/工程 e.tbr"}) {
        list.Add(path);
    }
    const std::vector<std::string> expected = {"/工程 e.tbr", "/d.tbr", "/a.tbr", "/c.tbr"};
    EXPECT_EQ(list.Paths(), expected);
    list.WriteList();

    CRecentFileList read(4);
    read.ReadList();
    EXPECT_EQ(read.Paths(), expected);
    read.Remove(1);
    read.Remove(7);
    read.WriteList();
    EXPECT_EQ(GetProfileString(CRecentFileList::kSection, "File4", "gone"), "gone");
    read.ReadList();
    EXPECT_EQ(read.Paths(), (std::vector<std::string>{"/工程 e.tbr", "/a.tbr", "/c.tbr"}));
}

// Every path the file system allows comes back at the next start, also where CP932 lacks a
// character or holds it only as another; a path CP932 holds is kept as the earlier release kept
// it, so a list it wrote reads as before.
TEST(RecentFileListTest, EveryPathComesBackAtTheNextStart) {
    test::ScopedPaths paths;
    test::ScopedUi ui;
    const std::vector<std::string> written = {"/home/user/Büro Pläne/a.tbr",
                                              "/home/user/𠮷野家/b.tbr",
                                              "/home/user/現場〜第2期/c.tbr", "/工程表/本社.tbr"};
    CRecentFileList list(4);
    list.ReadList();
    for (auto path = written.rbegin(); path != written.rend(); ++path) {
        list.Add(*path);
    }
    list.WriteList();
    EXPECT_EQ(GetProfileString(CRecentFileList::kSection, "File4", ""),
              Sjis::FromUtf8("/工程表/本社.tbr"));

    CRecentFileList next(4);
    next.ReadList();
    EXPECT_EQ(next.Paths(), written);
}

// A program that ends before it reads the list (a print from the command line, a start that
// hands its command line to the running program) leaves the user's list as it is.
TEST(RecentFileListTest, AListNeverReadLeavesTheProfilesAsItIs) {
    test::ScopedPaths paths;
    test::ScopedUi ui;
    CRecentFileList user(4);
    user.ReadList();
    user.Add("/a.tbr");
    user.WriteList();

    CRecentFileList unread(4);
    unread.WriteList();
    unread.Add("/b.tbr");
    unread.WriteList();

    CRecentFileList read(4);
    read.ReadList();
    EXPECT_EQ(read.Paths(), std::vector<std::string>{"/a.tbr"});
}

} // namespace
} // namespace tembra
