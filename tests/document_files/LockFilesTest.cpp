// The lock file beside an open chart: its name and 80 bytes, the owner id, the answers for this
// owner and another, a lock that cannot be written or is damaged, the removable devices, and two
// openers racing for one lock.
#include "document/files/LockFiles.h"

#include "platform/Sjis.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class LockFilesTest : public ::testing::Test {
protected:
    // Where no device tells whether it is removable: every document is locked.
    fs::path NoDeviceInfo() const { return dir.File("no-sys"); }

    // The answer of a take of the lock by the owner in another process, which ends without
    // releasing it, as a run that crashed does.
    int TakeInARunThatEnds(const std::string& chart, const std::string& owner) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::_exit(LockDocumentFileAs(chart, 1, owner, NoDeviceInfo()));
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
            return -1;
        }
        return WEXITSTATUS(status);
    }

    test::TempDir dir;
    test::ScopedUi ui;
};

TEST_F(LockFilesTest, TheLockStandsBesideTheDocumentUnderItsName) {
    struct Case {
        const char* document;
        const char* lock;
    };
    const Case cases[] = {
        {"/d/KOUTEI.tbr", "/d/KOUTEI.$$$"},
        {"/d/noext", "/d/noext.$$$"},
        {"/d/a.b.tbr", "/d/a.b.$$$"},
        {"/d/工程.tbrbk", "/d/工程.$$$"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LockFilePath(c.document).string(), c.lock);
    }
}

TEST_F(LockFilesTest, TheOwnerIdNamesTheUserAndACutHostName) {
    struct Case {
        const char* user;
        const char* host;
        const char* id; // UTF-8 of the CP932 id
    };
    const Case cases[] = {
        {"sato", "PC01", "sato [PC01]"},
        {"sato", "workstation-of-sato", "sato [workstation-of-]"},
        {"sato", "", "sato [sato]"},
        // Fifteen bytes would split the eighth double-byte character.
        {"佐藤", "ＡＢＣＤＥＦＧＨ", "佐藤 [ＡＢＣＤＥＦＧ]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildLockOwnerId(c.user, c.host), Sjis::FromUtf8(c.id)) << c.id;
    }
    EXPECT_FALSE(CurrentLockOwnerId().empty());
}

TEST_F(LockFilesTest, TakeCheckAndReleaseForThisOwnerAndAnother) {
    const std::string chart = dir.File("chart.tbr").string();
    const fs::path lock = dir.File("chart.$$$");

    EXPECT_EQ(LockDocumentFileAs(chart, 1, "me [pc1]", NoDeviceInfo()), 1);
    std::string expected = "me [pc1]";
    expected.resize(kLockFileSize, '\0');
    EXPECT_EQ(ReadFile(lock), expected);
    EXPECT_TRUE(ui->MessageBoxes().empty());

    // Another owner is told who holds it and may not write.
    EXPECT_EQ(LockDocumentFileAs(chart, 1, "you [pc2]", NoDeviceInfo()), 0);
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].stringId, 5086u);
    EXPECT_EQ(ui->MessageBoxes()[0].text, "選択ファイルは「me [pc1]」が使用中です。");
    // ... nor release it.
    EXPECT_EQ(LockDocumentFileAs(chart, 0, "you [pc2]", NoDeviceInfo()), 1);
    EXPECT_EQ(ReadFile(lock), expected);

    // The owner meets its own lock (left by a run that ended without closing) and goes on.
    EXPECT_EQ(LockDocumentFileAs(chart, 0, "me [pc1]", NoDeviceInfo()), 1);
    ASSERT_EQ(TakeInARunThatEnds(chart, "me [pc1]"), 1);
    EXPECT_EQ(LockDocumentFileAs(chart, 1, "me [pc1]", NoDeviceInfo()), 1);
    EXPECT_EQ(ui->MessageBoxes().back().stringId, 5073u);
    EXPECT_EQ(LockDocumentFileAs(chart, 0, "me [pc1]", NoDeviceInfo()), 1);
    EXPECT_FALSE(fs::exists(lock));

    // An owner id of 80 bytes or more is cut to the file.
    const std::string longOwner(90, 'o');
    ASSERT_EQ(TakeInARunThatEnds(chart, longOwner), 1);
    EXPECT_EQ(ReadFile(lock), std::string(kLockFileSize, 'o'));
    // ... and is still that owner's own lock: met again and released by it.
    ui->ClearRecords();
    EXPECT_EQ(LockDocumentFileAs(chart, 1, longOwner, NoDeviceInfo()), 1);
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].stringId, 5073u);
    EXPECT_EQ(LockDocumentFileAs(chart, 0, longOwner, NoDeviceInfo()), 1);
    EXPECT_FALSE(fs::exists(lock));

    // Nothing to lock, and a folder that takes no file: the caller goes on.
    EXPECT_EQ(LockDocumentFileAs("", 1, "me [pc1]", NoDeviceInfo()), 1);
    EXPECT_EQ(LockDocumentFileAs(dir.File("none/chart.tbr").string(), 1, "me", NoDeviceInfo()), 1);
}

// The lock this program holds for a chart it has open is that window's: another open of a file
// sharing the lock (the chart's DOS pair, its backup) is told the file is in use and gets it
// read-only, and so takes nothing it would give up when it closes.
TEST_F(LockFilesTest, ALockThisProgramHoldsForAnOpenChartIsInUse) {
    const std::string chart = dir.File("road.tbr").string();
    const fs::path lock = dir.File("road.$$$");
    ASSERT_EQ(LockDocumentFileAs(chart, 1, "me [pc1]", NoDeviceInfo()), 1);
    for (const char* other : {"road.phd", "road.tbr", "road.tbrbk"}) {
        SCOPED_TRACE(other);
        ui->ClearRecords();
        EXPECT_EQ(LockDocumentFileAs(dir.File(other).string(), 1, "me [pc1]", NoDeviceInfo()), 0);
        ASSERT_EQ(ui->MessageBoxes().size(), 1u);
        EXPECT_EQ(ui->MessageBoxes()[0].text, "選択ファイルは「me [pc1]」が使用中です。");
        EXPECT_TRUE(fs::exists(lock));
    }
    // The save check of the open chart itself still finds its own lock.
    EXPECT_EQ(LockHolderOtherThan(chart, "me [pc1]", NoDeviceInfo()), std::nullopt);
    EXPECT_EQ(LockDocumentFileAs(chart, 0, "me [pc1]", NoDeviceInfo()), 1);
    EXPECT_FALSE(fs::exists(lock));
}

// A full disk: the lock's bytes do not all reach the file. The opener goes on as for a lock that
// cannot be made, and leaves none behind that would keep everyone, itself too, from writing.
TEST_F(LockFilesTest, ALockThatCannotBeWrittenIsNotLeftBehind) {
    const std::string chart = dir.File("chart.tbr").string();
    const fs::path lock = dir.File("chart.$$$");
    struct Case {
        const char* name;
        rlim_t fileSizeLimit; // what the process may write into one file
    };
    const Case cases[] = {{"nothing written", 0}, {"half written", kLockFileSize / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
            const rlimit limit{c.fileSizeLimit, c.fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                ::_exit(2);
            }
            ::_exit(LockDocumentFileAs(chart, 1, "me [pc1]", dir.File("no-sys")));
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << "the opener goes on";
        EXPECT_FALSE(fs::exists(lock)) << "no lock is left";

        // The same user's next open takes the lock and writes.
        ui->ClearRecords();
        EXPECT_EQ(LockDocumentFileAs(chart, 1, "me [pc1]", NoDeviceInfo()), 1);
        EXPECT_TRUE(ui->MessageBoxes().empty());
        std::string expected = "me [pc1]";
        expected.resize(kLockFileSize, '\0');
        EXPECT_EQ(ReadFile(lock), expected);
        EXPECT_EQ(LockDocumentFileAs(chart, 0, "me [pc1]", NoDeviceInfo()), 1);
        EXPECT_FALSE(fs::exists(lock));
    }
}

TEST_F(LockFilesTest, TheOwnerReleasesTheLockItMadeWhateverItHolds) {
    const std::string chart = dir.File("chart.tbr").string();
    const fs::path lock = dir.File("chart.$$$");
    ASSERT_EQ(LockDocumentFileAs(chart, 1, "me [pc1]", NoDeviceInfo()), 1);
    // The same file, its bytes changed under its maker.
    std::ofstream(lock, std::ios::binary | std::ios::in | std::ios::out) << "garbled";
    // Another owner does not release it ...
    EXPECT_EQ(LockDocumentFileAs(chart, 0, "you [pc2]", NoDeviceInfo()), 1);
    EXPECT_TRUE(fs::exists(lock));
    // ... its maker does.
    EXPECT_EQ(LockDocumentFileAs(chart, 0, "me [pc1]", NoDeviceInfo()), 1);
    EXPECT_FALSE(fs::exists(lock));

    // A lock made again in its place by another owner is that owner's.
    ASSERT_EQ(LockDocumentFileAs(chart, 1, "me [pc1]", NoDeviceInfo()), 1);
    fs::remove(lock);
    ASSERT_EQ(LockDocumentFileAs(chart, 1, "you [pc2]", NoDeviceInfo()), 1);
    EXPECT_EQ(LockDocumentFileAs(chart, 0, "me [pc1]", NoDeviceInfo()), 1);
    EXPECT_TRUE(fs::exists(lock));
    EXPECT_EQ(LockDocumentFileAs(chart, 0, "you [pc2]", NoDeviceInfo()), 1);
    EXPECT_FALSE(fs::exists(lock));
}

// A lock that names no one (a maker's write that failed before this was mended) is not another
// user's: it is reported with its path, and the opener takes the lock.
TEST_F(LockFilesTest, ADamagedLockIsReportedAndReplaced) {
    const std::string chart = dir.File("chart.tbr").string();
    const fs::path lock = dir.File("chart.$$$");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"short", "you [pc2]"},
        {"zeros", std::string(kLockFileSize, '\0')},
    };
    std::string expected = "me [pc1]";
    expected.resize(kLockFileSize, '\0');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(lock, std::ios::binary) << c.bytes;
        ui->ClearRecords();
        EXPECT_EQ(LockDocumentFileAs(chart, 1, "me [pc1]", NoDeviceInfo()), 1);
        ASSERT_EQ(ui->MessageBoxes().size(), 1u);
        EXPECT_EQ(ui->MessageBoxes()[0].stringId, 5008u);
        EXPECT_EQ(ui->MessageBoxes()[0].text, "ファイルが異常です\n" + lock.string());
        EXPECT_EQ(ReadFile(lock), expected);
        EXPECT_EQ(LockDocumentFileAs(chart, 0, "me [pc1]", NoDeviceInfo()), 1);
        EXPECT_FALSE(fs::exists(lock));
    }
}

// What an opener in a process of its own met: its answer, the messages (id and text, UTF-8),
// the holder the save check names and whether its release left the lock.
struct OpenerSaw {
    int answer = -1;
    std::string messages;
    std::string holder;
    bool lockKept = false;
};

// Runs the opener in a child process, as user uid when it differs from this process's (root may
// become any user); the child reports through a pipe.
OpenerSaw OpenInAnotherProcess(const std::string& chart, const fs::path& noSys, uid_t uid) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (uid != ::geteuid() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)) {
            ::_exit(2);
        }
        test::ScopedUi ui;
        std::string report = std::to_string(LockDocumentFileAs(chart, 1, "me [pc1]", noSys));
        for (const auto& box : ui->MessageBoxes()) {
            std::string text = box.text;
            std::replace(text.begin(), text.end(), '\n', '|');
            report += "\n" + std::to_string(box.stringId) + " " + text;
        }
        const std::optional<LockHolder> holder = LockHolderOtherThan(chart, "me [pc1]", noSys);
        report += "\nholder " + (holder ? Sjis::ToUtf8(holder->owner) : std::string("none"));
        LockDocumentFileAs(chart, 0, "me [pc1]", noSys);
        std::error_code ec;
        report += fs::exists(LockFilePath(chart), ec) ? "\nkept" : "\ngone";
        const bool written = ::write(pipeEnds[1], report.data(), report.size()) ==
                             static_cast<ssize_t>(report.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return {};
    }
    OpenerSaw saw;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at <= report.size();) {
        const std::size_t end = std::min(report.find('\n', at), report.size());
        lines.push_back(report.substr(at, end - at));
        at = end + 1;
    }
    saw.answer = std::stoi(lines.front());
    for (std::size_t i = 1; i + 2 < lines.size(); ++i) {
        saw.messages += (saw.messages.empty() ? "" : "\n") + lines[i];
    }
    saw.holder = lines[lines.size() - 2];
    saw.lockKept = lines.back() == "kept";
    return saw;
}

// What another user leaves under the lock's name, under a umask of 077, tells a colleague who
// opens the chart: a lock beside a chart the colleague may read names its holder, one beside a
// chart only its owner may read cannot be read and names no one; a file of that user's that is
// no lock of a name (garbage, readable or not, or one naming the opener) is in use by someone
// unknown. In each case the opener gets the chart read-only, is told so, and leaves the file as
// it was. Root reads every file, so when the suite runs as root the maker and the opener are two
// other users; otherwise they are one, and what only another user's file shows is skipped (an
// unreadable file is given no permissions, which keeps its own user from reading it too).
TEST_F(LockFilesTest, WhatAnotherUserLeavesUnderTheLocksNameTellsTheOpener) {
    const bool root = ::geteuid() == 0;
    const uid_t maker = root ? 65534 : ::geteuid();
    const uid_t opener = root ? 65533 : ::geteuid();
    fs::permissions(dir.Path(), fs::perms::all);
    const std::string chart = dir.File("shared.tbr").string();
    const fs::path lock = LockFilePath(chart);
    std::string theirs = "you [pc2]";
    theirs.resize(kLockFileSize, '\0');
    std::string mine = "me [pc1]";
    mine.resize(kLockFileSize, '\0');
    // Runs make as the maker under a umask of 077; false when it failed.
    const auto asMaker = [&](const std::function<bool()>& make) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (maker != ::geteuid() &&
                (::setgroups(0, nullptr) != 0 || ::setgid(maker) != 0 || ::setuid(maker) != 0)) {
                ::_exit(2);
            }
            ::umask(077);
            ::_exit(make() ? 0 : 1);
        }
        int status = 0;
        return ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    };
    // The maker's chart with the permissions given, and what it puts under the lock's name.
    const auto chartAnd = [&](fs::perms chartPerms, const std::function<bool()>& then) {
        return [&, chartPerms, then] {
            std::ofstream(chart, std::ios::binary) << "chart";
            std::error_code ec;
            fs::permissions(chart, chartPerms, ec);
            return !ec && then();
        };
    };
    const auto takesLock = [&] {
        return LockDocumentFileAs(chart, 1, "you [pc2]", NoDeviceInfo()) == 1;
    };
    const auto writes = [&](const std::string& bytes, fs::perms perms) {
        return [&, bytes, perms] {
            std::ofstream(lock, std::ios::binary) << bytes;
            std::error_code ec;
            fs::permissions(lock, perms, ec);
            return !ec;
        };
    };
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    const fs::perms everyone = ownerOnly | fs::perms::group_read | fs::perms::others_read;
    struct Case {
        const char* name;
        std::function<bool()> make;
        bool unreadable;    // the opener cannot read it (given no permissions when not root)
        bool needsTwoUsers; // only another user's file shows it
        std::string holder; // who the message and the save check name
        std::string stored; // what stands there afterwards (read as root or after chmod)
        fs::perms perms;    // the permissions it has, for a lock the maker took
        std::string said;   // what the message adds to who holds it
    };
    const Case cases[] = {
        {"a lock beside a chart others may read", chartAnd(everyone, takesLock), false, false,
         "you [pc2]", theirs, everyone, ""},
        {"a lock beside a chart only its owner may read", chartAnd(ownerOnly, takesLock), true,
         false, "不明", theirs, ownerOnly, ""},
        {"another user's readable garbage", chartAnd(everyone, writes("junk", everyone)), false,
         true, "不明", "junk", fs::perms::unknown, ""},
        {"another user's unreadable garbage", chartAnd(everyone, writes("junk", ownerOnly)), true,
         false, "不明", "junk", fs::perms::unknown, ""},
        {"another user's file naming the opener, held by nobody",
         chartAnd(everyone, writes(mine, everyone)), false, true, "不明", mine, fs::perms::unknown,
         ""},
        {"a folder in the lock's place",
         [&] {
             std::error_code ec;
             return fs::create_directory(lock, ec);
         },
         false, false, "不明", "", fs::perms::unknown,
         "|ロックファイルの場所にあるのは、通常のファイルではなくフォルダーです。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsTwoUsers && !root) {
            std::cout << "[  SKIPPED ] " << c.name << ": needs two users, and only root may "
                      << "become another" << std::endl;
            continue;
        }
        ASSERT_TRUE(asMaker(c.make));
        if (c.perms != fs::perms::unknown) {
            EXPECT_EQ(fs::status(lock).permissions() & fs::perms::all, c.perms)
                << "whoever may read the chart may read its lock, whatever the umask";
        }
        if (c.unreadable && !root) {
            fs::permissions(lock, fs::perms::none);
        }
        const OpenerSaw saw = OpenInAnotherProcess(chart, NoDeviceInfo(), opener);
        EXPECT_EQ(saw.answer, 0) << "read-only";
        EXPECT_EQ(saw.messages, "5086 選択ファイルは「" + c.holder + "」が使用中です。" + c.said);
        EXPECT_EQ(saw.holder, "holder " + c.holder) << "a save under the name is refused too";
        EXPECT_TRUE(saw.lockKept);
        if (fs::is_regular_file(lock)) {
            fs::permissions(lock, fs::perms::owner_read);
            EXPECT_EQ(ReadFile(lock), c.stored) << "the file is left as it was";
        }
        fs::remove(lock);
        fs::remove(chart);
    }
}

// One file is one chart whatever name reaches it: a symbolic link to it, a linked folder above
// it, and (for the program that holds it) a hard link. Its lock stands beside the file itself, so
// the second opener under another name, in this program or another user's, is told it is in use
// and may not write.
TEST_F(LockFilesTest, EveryNameOfOneFileMeetsItsOneLock) {
    fs::permissions(dir.Path(), fs::perms::all);
    const fs::path site = dir.Write("site2.tbr", "chart");
    const fs::path latest = dir.File("latest.tbr");
    fs::create_symlink("site2.tbr", latest);
    fs::create_directory(dir.File("real"));
    const fs::path inReal = dir.Write("real/plan.tbr", "chart");
    fs::create_directory_symlink(dir.File("real"), dir.File("linked"));
    const fs::path twin = dir.File("twin.tbr");
    fs::create_hard_link(site, twin);
    EXPECT_EQ(LockFilePath(latest), dir.File("site2.$$$"));
    EXPECT_EQ(LockFilePath(dir.File("linked/plan.tbr")), dir.File("real/plan.$$$"));
    EXPECT_EQ(LockFilePath(inReal), dir.File("real/plan.$$$"));

    // Taken under the link's name: the file's own name meets it, for this program and another
    // user.
    ASSERT_EQ(LockDocumentFileAs(latest.string(), 1, "you [pc2]", NoDeviceInfo()), 1);
    EXPECT_TRUE(fs::exists(dir.File("site2.$$$")));
    EXPECT_FALSE(fs::exists(dir.File("latest.$$$")));
    const uid_t other = ::geteuid() == 0 ? 65534 : ::geteuid();
    for (const fs::path& name : {site, latest}) {
        SCOPED_TRACE(name.filename().string());
        const OpenerSaw saw = OpenInAnotherProcess(name.string(), NoDeviceInfo(), other);
        EXPECT_EQ(saw.answer, 0) << "read-only";
        EXPECT_EQ(saw.messages, "5086 選択ファイルは「you [pc2]」が使用中です。");
        EXPECT_TRUE(saw.lockKept);
    }
    // A second name of it in the program that holds it: in use, and no lock of its own made.
    ui->ClearRecords();
    EXPECT_EQ(LockDocumentFileAs(twin.string(), 1, "you [pc2]", NoDeviceInfo()), 0);
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].text, "選択ファイルは「you [pc2]」が使用中です。");
    EXPECT_FALSE(fs::exists(dir.File("twin.$$$")));
    // Released under either name, it goes.
    EXPECT_EQ(LockDocumentFileAs(site.string(), 0, "you [pc2]", NoDeviceInfo()), 1);
    EXPECT_FALSE(fs::exists(dir.File("site2.$$$")));
    EXPECT_EQ(LockDocumentFileAs(twin.string(), 1, "you [pc2]", NoDeviceInfo()), 1);
    EXPECT_EQ(LockDocumentFileAs(twin.string(), 0, "you [pc2]", NoDeviceInfo()), 1);
}

TEST_F(LockFilesTest, ADeviceTheSystemMarksRemovableIsNotLocked) {
    // A device information tree for the device the folder lies on: a whole disk, or a
    // partition whose disk carries the mark.
    struct stat info {};
    ASSERT_EQ(::stat(dir.Path().c_str(), &info), 0);
    const std::string device =
        std::to_string(major(info.st_dev)) + ":" + std::to_string(minor(info.st_dev));
    struct Case {
        const char* name;
        const char* mark; // nullptr: no mark anywhere
        bool partition;
        bool locked;
    };
    const Case cases[] = {
        {"removable disk", "1", false, false},
        {"fixed disk", "0", false, true},
        {"partition of a removable disk", "1", true, false},
        {"cannot be told", nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = dir.File(std::string("sys-") + c.name);
        const fs::path disk = root / "devices" / "disk";
        fs::create_directories(disk / "part1");
        fs::create_directories(root / "dev" / "block");
        if (c.mark != nullptr) {
            std::ofstream(disk / "removable") << c.mark << "\n";
        }
        if (c.partition) {
            std::ofstream(disk / "part1" / "partition") << "1\n";
            fs::create_directory_symlink("../../devices/disk/part1",
                                         root / "dev" / "block" / device);
        } else {
            fs::create_directory_symlink("../../devices/disk", root / "dev" / "block" / device);
        }
        EXPECT_EQ(IsOnRemovableDevice(dir.Path(), root),
                  c.mark != nullptr ? std::optional<bool>(std::string(c.mark) == "1")
                                    : std::nullopt);

        const std::string chart = dir.File("portable.tbr").string();
        const fs::path lock = dir.File("portable.$$$");
        EXPECT_EQ(LockDocumentFileAs(chart, 1, "me [pc1]", root), 1);
        EXPECT_EQ(fs::exists(lock), c.locked);
        fs::remove(lock);
        // A lock found beside a document on a removable device goes, whoever made it;
        // elsewhere it keeps the document from this owner.
        std::string someone = "someone [pc9]";
        someone.resize(kLockFileSize, '\0');
        std::ofstream(lock, std::ios::binary) << someone;
        EXPECT_EQ(LockDocumentFileAs(chart, 1, "me [pc1]", root), c.locked ? 0 : 1);
        EXPECT_EQ(fs::exists(lock), c.locked);
        fs::remove(lock);
    }
}

TEST_F(LockFilesTest, OfTwoOpenersRacingForOneLockExactlyOneGetsIt) {
    constexpr int kOpeners = 6;
    for (int round = 0; round < 5; ++round) {
        const std::string chart = dir.File("race" + std::to_string(round) + ".tbr").string();
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kOpeners; ++i) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(go[1]);
                char start = 0;
                // Every opener waits for the same signal, then all reach for the lock at once.
                static_cast<void>(::read(go[0], &start, 1));
                const int got =
                    LockDocumentFileAs(chart, 1, "opener " + std::to_string(i), dir.File("no-sys"));
                ::_exit(got);
            }
            children.push_back(child);
        }
        ::close(go[0]);
        ::close(go[1]); // end of file for every waiting opener: they start
        int writers = 0;
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            writers += WEXITSTATUS(status);
        }
        EXPECT_EQ(writers, 1) << "round " << round;
    }
}

} // namespace
} // namespace tembra
