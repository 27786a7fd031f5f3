// What killed saves left behind goes when the program next starts (its own data folder) and when
// it opens a chart (the chart's folder): this user's temporaries of writers that are gone, never
// a running writer's.
#include "ShellFixture.h"

#include "platform/Paths.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace tembra {
namespace {

namespace fs = std::filesystem;

// Tests whether the program removes leftover save temporaries whose names carry a process id:
// either a child that has already exited and been reaped, or one still paused. Running forks a
// child that loops on pause until the destructor kills and reaps it. Ended forks a child that
// exits at once and waits for it, so its id names no live process. TemporaryOf puts the id into a
// hidden temporary name beside its target, and files is the chart folder.
class SaveLeftoversStartTest : public test::ShellFixture {
protected:
    // Only the parent holds a positive id here; killing and reaping the paused child keeps it from
    // outliving the test.
    ~SaveLeftoversStartTest() override {
        if (running > 0) {
            ::kill(running, SIGKILL);
            int status = 0;
            ::waitpid(running, &status, 0);
        }
    }
    // A copy of this program, which may still be writing.
    pid_t Running() {
        // The child sees zero and pauses forever; the parent keeps the child's id for the
        // destructor.
        running = ::fork();
        if (running == 0) {
            for (;;) {
                ::pause();
            }
        }
        return running;
    }
    static pid_t Ended() {
        const pid_t child = ::fork();
        if (child == 0) {
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return child;
    }
    // For example, target road.tbr and pid 4321 give ".road.tbr.tembra-4321-", then the fixed hex
    // part and ".tmp".
    static std::string TemporaryOf(const std::string& target, pid_t pid) {
        return "." + target + ".tembra-" + std::to_string(pid) + "-0123456789abcdef.tmp";
    }

    pid_t running = -1;
    test::TempDir files;
};

TEST_F(SaveLeftoversStartTest, AKilledSavesLeftoversGoAtTheNextStartAndOpen) {
    const fs::path data = Paths::WritableDataDir();
    const std::string ownFile = TemporaryOf("Tembra+ for Windows.ini", Ended());
    const std::string stillWriting = TemporaryOf("AUTOSAVE.INI", Running());
    files.Write("road.tbr", "");
    fs::copy_file(fs::path(test::DataDir()) / "sample.tbr", files.File("sample.tbr"),
                  fs::copy_options::overwrite_existing);
    const std::string otherChart = TemporaryOf("road.tbr", Ended());
    const std::string sameChart = TemporaryOf("sample.tbr", Ended());
    for (const auto& [folder, name] :
         {std::pair{data, ownFile}, std::pair{data, stillWriting},
          std::pair{files.Path(), otherChart}, std::pair{files.Path(), sameChart}}) {
        std::ofstream(folder / name) << "left by a killed save";
    }

    // Start cleans the data folder only, so the chart folder's leftover must still be there
    // afterwards.
    ASSERT_EQ(Start(), std::nullopt);
    EXPECT_FALSE(fs::exists(data / ownFile));
    EXPECT_TRUE(fs::exists(data / stillWriting)) << "a running writer's temporary stays";
    EXPECT_TRUE(fs::exists(files.File(otherChart))) << "not a folder the program has read from";

    // Opening sample.tbr clears both leftovers in its folder, even the one whose target is
    // road.tbr, while road.tbr itself stays.
    ASSERT_NE(app->OpenDocumentFile(files.File("sample.tbr").string()), nullptr);
    EXPECT_FALSE(fs::exists(files.File(otherChart)));
    EXPECT_FALSE(fs::exists(files.File(sameChart)));
    EXPECT_TRUE(fs::exists(files.File("road.tbr")));
}

} // namespace
} // namespace tembra
