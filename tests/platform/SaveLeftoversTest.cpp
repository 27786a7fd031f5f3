// What killed saves leave behind: the names that are a save's temporaries and whose writer they
// name, and their removal from a folder when the writer is gone (no such process, or another
// program under its id), while a running writer's temporary, a link and any other file stay.
#include "platform/SaveLeftovers.h"

#include "platform/ReplaceFile.h"
#include "platform/ReplacementFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FolderListing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A process that runs until the test ends: a copy of this one (a writer of ours), or another
// program under an id a writer of ours once had.
class RunningProcess {
public:
    explicit RunningProcess(bool ours) {
        m_pid = ::fork();
        if (m_pid == 0) {
            if (!ours) {
                ::execl("/bin/sleep", "sleep", "600", static_cast<char*>(nullptr));
            }
            for (;;) {
                ::pause();
            }
        }
        if (ours) {
            return;
        }
        // Until the exec, the child is still this program.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::error_code error;
        while (fs::read_symlink("/proc/" + std::to_string(m_pid) + "/exe", error).filename() !=
                   "sleep" &&
               std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~RunningProcess() {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

std::string TemporaryOf(const std::string& target, pid_t pid) {
    return "." + target + ".tembra-" + std::to_string(pid) + "-0123456789abcdef.tmp";
}

TEST(SaveLeftoversTest, ASavesTemporaryIsKnownByItsNameAndNamesItsWriter) {
    struct Case {
        std::string name;
        std::optional<pid_t> writer;
    };
    const Case cases[] = {
        {".chart.tbr.tembra-123-0123456789abcdef.tmp", 123},
        {".A3.LYT.tembra-4194304-fedcba9876543210.tmp", 4194304},
        {".a.tembra-b.tbr.tembra-7-0123456789abcdef.tmp", 7},
        {"chart.tbr.tembra-123-0123456789abcdef.tmp", std::nullopt},  // no leading dot
        {".chart.tbr.tembra-123-0123456789ABCDEF.tmp", std::nullopt}, // not as we write it
        {".chart.tbr.tembra-123-0123.tmp", std::nullopt},
        {".chart.tbr.tembra-x-0123456789abcdef.tmp", std::nullopt},
        {".chart.tbr.tembra-0-0123456789abcdef.tmp", std::nullopt},
        {".chart.tbr.tembra-99999999999-0123456789abcdef.tmp", std::nullopt},
        {".chart.tbr.tembra-123-0123456789abcdef.tmp~", std::nullopt},
        {".tembra-123-0123456789abcdef.tmp", std::nullopt}, // no target
        {".tembra-links-2049-131", std::nullopt},           // a journal, finished elsewhere
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TemporaryWriter(c.name), c.writer) << c.name;
    }
}

// A save of another chart killed mid-write (really killed), and leftovers of writers that ended or
// whose id another program has now, go; a running writer's temporary, a link under a temporary's
// name and the user's files stay.
TEST(SaveLeftoversTest, WhatWritersNowGoneLeftGoesAndNothingElse) {
    test::TempDir dir;
    const fs::path other = dir.Write("other.tbr", "old");
    const pid_t killed = ::fork();
    if (killed == 0) {
        CReplacementFile::SetStepHook([](CReplacementFile::Step step, const fs::path&) {
            if (step == CReplacementFile::Step::Written) {
                ::raise(SIGKILL);
            }
            return 0;
        });
        ReplaceFile(other, [](CFile& file) { file.Write("new", 3); });
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    const std::string killedTemporary = FolderListing(dir.Path())[0];
    ASSERT_EQ(TemporaryWriter(killedTemporary), killed) << killedTemporary;

    const RunningProcess writer(true);
    const RunningProcess stranger(false);
    const std::string ended = TemporaryOf("chart.tbr", EndedProcess());
    const std::string reused = TemporaryOf("A4.LYT", stranger.Pid());
    const std::string running = TemporaryOf("chart.tbr", writer.Pid());
    const std::string link = TemporaryOf("link.tbr", EndedProcess());
    for (const std::string& name : {ended, reused, running}) {
        dir.Write(name, "left");
    }
    fs::create_symlink(other, dir.File(link));
    dir.Write("chart.tbr", "mine");

    RemoveLeftoverTemporaries(dir.Path());
    std::vector<std::string> expected = {link, running, "chart.tbr", "other.tbr"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderListing(dir.Path()), expected);
    EXPECT_EQ(test::TempDir::Read(other), "old");
}

TEST(SaveLeftoversTest, AFileLeftUnderAFixedNameGoesWhenItIsARegularFile) {
    test::TempDir dir;
    const fs::path backup = dir.Write("~BackUp.lyt", "old layout");
    RemoveLeftoverFile(backup);
    EXPECT_FALSE(fs::exists(backup));
    const fs::path kept = dir.Write("kept", "precious");
    fs::create_symlink(kept, backup);
    RemoveLeftoverFile(backup);
    EXPECT_TRUE(fs::is_symlink(backup));
    EXPECT_EQ(test::TempDir::Read(kept), "precious");
}

} // namespace
} // namespace tembra
