// Who holds a chart, told from its lock: whatever stands in the lock's place that is no lock file
// (a FIFO, a socket, a folder, a link) keeps the chart from the opener at once, held by someone
// unknown; the same user's lock that another running program holds is in use there, and only one
// whose program has ended is taken over; and a file held by another program under another name
// (a hard link) is in use under this one too.
#include "document/files/LockFiles.h"

#include "platform/Sjis.h"
#include "support/ScriptedUi.h"
#include "support/SpecialFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

// A program of its own that takes the lock of a chart for an owner and holds it until it is
// told to end (or this one ends).
class OtherProgram {
public:
    OtherProgram(const std::string& chart, const std::string& owner, const fs::path& noSys) {
        int ready[2];
        int done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0) {
            return;
        }
        m_child = ::fork();
        if (m_child == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            const char took = LockDocumentFileAs(chart, 1, owner, noSys) == 1 ? '1' : '0';
            static_cast<void>(::write(ready[1], &took, 1));
            char end = 0;
            static_cast<void>(::read(done[0], &end, 1));
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        m_done = done[1];
        char took = 0;
        m_took = ::read(ready[0], &took, 1) == 1 && took == '1';
        ::close(ready[0]);
    }
    ~OtherProgram() { End(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool TookTheLock() const { return m_took; }
    // The program ends, as any does (its locks' files stay).
    void End() {
        if (m_done >= 0) {
            ::close(m_done);
            m_done = -1;
        }
        if (m_child > 0) {
            int status = 0;
            ::waitpid(m_child, &status, 0);
            m_child = -1;
        }
    }

private:
    pid_t m_child = -1;
    int m_done = -1;
    bool m_took = false;
};

class LockHoldersTest : public ::testing::Test {
protected:
    fs::path NoDeviceInfo() const { return dir.File("no-sys"); }
    // The answer of this program's open of the chart as owner, and what it said.
    int Open(const fs::path& chart, const std::string& owner = "me [pc1]") {
        ui->ClearRecords();
        return LockDocumentFileAs(chart.string(), 1, owner, NoDeviceInfo());
    }
    std::vector<std::string> Said() { return ui->MessageTexts(); }

    test::TempDir dir;
    test::ScopedUi ui;
};

TEST_F(LockHoldersTest, WhatIsNoLockFileInTheLocksPlaceKeepsTheChartWithoutAWait) {
    const fs::path chart = dir.Write("site.tbr", "chart");
    const fs::path lock = dir.File("site.$$$");
    const fs::path elsewhere = dir.Write("elsewhere.txt", "another file");
    const std::vector<test::SpecialFile> special = test::MakeSpecialFiles(dir.Path(), "x", ".tmp");
    ASSERT_EQ(special.size(), 3u);
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* what; // what the message says stands there
    };
    const Case cases[] = {
        {"a FIFO nobody writes to", [&] { fs::rename(special[0].path, lock); },
         "名前付きパイプ（FIFO）"},
        {"a socket", [&] { fs::rename(special[1].path, lock); }, "ソケット"},
        {"a folder", [&] { fs::create_directory(lock); }, "フォルダー"},
        {"a link to another file", [&] { fs::create_symlink(elsewhere, lock); },
         "シンボリックリンク"},
        {"a link to a device", [&] { fs::create_symlink("/dev/null", lock); },
         "シンボリックリンク"},
        {"a link that leads nowhere", [&] { fs::create_symlink(dir.File("none"), lock); },
         "シンボリックリンク"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        test::FifoWatchdog watchdog(lock);
        EXPECT_EQ(Open(chart), 0) << "read-only";
        EXPECT_EQ(Said(),
                  (std::vector<std::string>{
                      "選択ファイルは「不明」が使用中です。\nロックファイルの場所にあるのは、"
                      "通常のファイルではなく" +
                      std::string(c.what) + "です。"}));
        const std::optional<LockHolder> holder =
            LockHolderOtherThan(chart.string(), "me [pc1]", NoDeviceInfo());
        ASSERT_TRUE(holder.has_value()) << "a save under the name is refused too";
        EXPECT_EQ(holder->owner, Sjis::FromUtf8("不明"));
        // Nor does the opener's release take it away.
        EXPECT_EQ(LockDocumentFileAs(chart.string(), 0, "me [pc1]", NoDeviceInfo()), 1);
        EXPECT_TRUE(fs::exists(fs::symlink_status(lock)));
        EXPECT_FALSE(watchdog.Released()) << "the open waited on the lock";
        EXPECT_EQ(test::TempDir::Read(elsewhere), "another file");
        fs::remove(lock);
    }
}

// Another login of the same user, or a second program of the user's: its lock names the same
// owner, and it still runs. The chart is in use there; once that program has ended, its lock is
// one left behind, and taken over.
TEST_F(LockHoldersTest, TheSameUsersLockIsTakenOverOnlyOnceItsProgramHasEnded) {
    const fs::path chart = dir.Write("site.tbr", "chart");
    const fs::path lock = dir.File("site.$$$");
    OtherProgram login(chart.string(), "me [pc1]", NoDeviceInfo());
    ASSERT_TRUE(login.TookTheLock());

    EXPECT_EQ(Open(chart), 0) << "read-only";
    EXPECT_EQ(Said(), (std::vector<std::string>{
                          "選択ファイルは「me [pc1]」が使用中です。\nあなた自身の別のログインまた"
                          "は別のプログラムで開かれています。"}));
    const std::optional<LockHolder> holder =
        LockHolderOtherThan(chart.string(), "me [pc1]", NoDeviceInfo());
    ASSERT_TRUE(holder.has_value());
    EXPECT_TRUE(holder->ownElsewhere);
    // This program's close does not take the other's lock away.
    EXPECT_EQ(LockDocumentFileAs(chart.string(), 0, "me [pc1]", NoDeviceInfo()), 1);
    EXPECT_TRUE(fs::exists(lock));

    login.End();
    EXPECT_EQ(Open(chart), 1);
    EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{5073});
    EXPECT_EQ(LockHolderOtherThan(chart.string(), "me [pc1]", NoDeviceInfo()), std::nullopt);
    // Held here now: a third program of the user's is kept from writing.
    OtherProgram third(chart.string(), "me [pc1]", NoDeviceInfo());
    EXPECT_FALSE(third.TookTheLock());
    EXPECT_EQ(LockDocumentFileAs(chart.string(), 0, "me [pc1]", NoDeviceInfo()), 1);
    EXPECT_FALSE(fs::exists(lock));
}

// Two names of one file (a hard link) have two lock names: the program that holds the file under
// one keeps it from another program under the other, which is told who holds it.
TEST_F(LockHoldersTest, AFileHeldUnderOneNameIsInUseUnderItsOtherName) {
    const fs::path hard = dir.Write("hard.tbr", "chart");
    const fs::path site = dir.File("site.tbr");
    fs::create_hard_link(hard, site);
    OtherProgram holder(hard.string(), "you [pc2]", NoDeviceInfo());
    ASSERT_TRUE(holder.TookTheLock());

    EXPECT_EQ(Open(site), 0) << "read-only";
    EXPECT_EQ(Said(), std::vector<std::string>{"選択ファイルは「you [pc2]」が使用中です。"});
    EXPECT_FALSE(fs::exists(dir.File("site.$$$"))) << "no lock is left under the other name";
    const std::optional<LockHolder> seen =
        LockHolderOtherThan(site.string(), "me [pc1]", NoDeviceInfo());
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->owner, "you [pc2]");

    holder.End();
    EXPECT_EQ(Open(site), 1) << "the holder's program has ended";
    EXPECT_EQ(LockDocumentFileAs(site.string(), 0, "me [pc1]", NoDeviceInfo()), 1);
}

} // namespace
} // namespace tembra
