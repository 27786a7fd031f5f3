// Where a save under a name writes: its links resolved, relative, chained and in folders above
// it, a loop refused; and which links a save may follow: the saver's own, the superuser's, and
// those of whoever owns what they lead to, but not another user's link to a file of someone
// else's (as the system protects links in shared folders).
#include "platform/SavePath.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tembra {
namespace {

namespace fs = std::filesystem;

TEST(SavePathTest, TheNamesLinksAreFollowedToTheFileASaveWrites) {
    test::TempDir dir;
    const fs::path real = dir.Write("store/chart.tbr", "chart");
    fs::create_symlink("store/chart.tbr", dir.File("link.tbr"));
    fs::create_symlink("link.tbr", dir.File("chain.tbr"));
    fs::create_directory_symlink("store", dir.File("linked"));
    fs::create_symlink("store/new.tbr", dir.File("dangling.tbr"));
    fs::create_symlink("loop-b.tbr", dir.File("loop-a.tbr"));
    fs::create_symlink("loop-a.tbr", dir.File("loop-b.tbr"));
    const fs::path base = fs::canonical(dir.Path());
    struct Case {
        const char* name;
        fs::path given;
        fs::path real;
        bool isLink;
        int error;
    };
    const Case cases[] = {
        {"a plain name", dir.File("store/chart.tbr"), base / "store/chart.tbr", false, 0},
        {"a name not yet made", dir.File("store/fresh.tbr"), base / "store/fresh.tbr", false, 0},
        {"a relative link", dir.File("link.tbr"), base / "store/chart.tbr", true, 0},
        {"a chain of links", dir.File("chain.tbr"), base / "store/chart.tbr", true, 0},
        {"a linked folder", dir.File("linked/chart.tbr"), base / "store/chart.tbr", false, 0},
        {"a link to a file still to be made", dir.File("dangling.tbr"), base / "store/new.tbr",
         true, 0},
        {"links in a circle", dir.File("loop-a.tbr"), {}, true, ELOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SavePath where = ResolveSavePath(c.given);
        EXPECT_EQ(where.error, c.error);
        if (c.error == 0) {
            EXPECT_EQ(where.real, c.real);
            EXPECT_EQ(where.link, c.isLink ? fs::absolute(c.given) : fs::path());
            EXPECT_FALSE(where.refused) << "every link here is the saver's own";
        }
    }
    EXPECT_EQ(fs::canonical(real), base / "store/chart.tbr");
}

// Run by the superuser the links and files change hands; otherwise every one is the saver's
// and the rows only show that the saver's own links are followed.
TEST(SavePathTest, AnotherUsersLinkToAFileOfSomeoneElsesIsNotFollowed) {
    const bool root = ::geteuid() == 0;
    const uid_t me = ::geteuid();
    const uid_t planter = root ? 65534 : me;
    const uid_t owner = root ? 65533 : me;
    struct Case {
        const char* name;
        uid_t linkOwner;
        uid_t targetOwner;
        uid_t saver;
        bool refused;
    };
    const Case cases[] = {
        {"another user's link to the saver's file", planter, owner, owner, root},
        {"another user's link to a third user's file", planter, owner, me == 0 ? 1 : me, root},
        {"the saver's own link to another user's file", planter, owner, planter, false},
        {"a link by the owner of the file it leads to", owner, owner, planter, false},
        {"the superuser's link", 0, owner, planter, false},
    };
    for (const Case& c : cases) {
        for (const bool folder : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (folder ? " (a folder)" : " (a file)"));
            test::TempDir dir;
            fs::permissions(dir.Path(), fs::perms::all | fs::perms::sticky_bit);
            const fs::path target = folder ? dir.File("private") : dir.Write("private.tbr", "mine");
            if (folder) {
                fs::create_directory(target);
            }
            const fs::path link = dir.File(folder ? "shared" : "shared.tbr");
            fs::create_symlink(target, link);
            if (root) {
                ASSERT_EQ(::lchown(target.c_str(), c.targetOwner, c.targetOwner), 0);
                ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
            }
            const fs::path name = folder ? link / "chart.tbr" : link;
            const SavePath where = ResolveSavePath(name, c.saver);
            ASSERT_EQ(where.error, 0);
            EXPECT_EQ(where.real, fs::canonical(dir.Path()) /
                                      (folder ? fs::path("private/chart.tbr") : "private.tbr"));
            ASSERT_EQ(where.refused.has_value(), c.refused);
            if (c.refused) {
                EXPECT_EQ(where.refused->link, fs::canonical(dir.Path()) / link.filename());
                EXPECT_EQ(where.refused->linkOwner, c.linkOwner);
                EXPECT_EQ(where.refused->targetOwner, c.targetOwner);
            }
        }
    }
}

} // namespace
} // namespace tembra
