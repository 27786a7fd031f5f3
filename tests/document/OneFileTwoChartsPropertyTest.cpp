// Two programs of the user's, each with a chart, and one file reached by four names: its path, a
// symbolic link to it, a hard link beside it and its path through a linked folder; a second file
// to save under. Random opens, edits, saves, saves under another name and closes, and now and
// then another program that writes the file whatever its lock says. What must hold after every
// step:
//   - no two charts hold one file writable; a chart opens writable exactly when no other holds
//     its file so;
//   - a save never writes over what it did not read without the changed-on-disk question, and
//     writes only when the user says yes; without a change on disk it asks nothing;
//   - a save under a name of a file the other chart holds writes nothing;
//   - every name of the file reads the same chart.
// The suite runs a few hundred seeds; TEMBRA_PROPERTY_SEEDS runs more by hand, and
// TEMBRA_PROPERTY_FIRST_SEED replays the seed a failure names.
#include "DocFileFixture.h"

#include "document/requests/DocFileRequests.h"
#include "platform/Sjis.h"
#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Below;

namespace fs = std::filesystem;

constexpr std::uint32_t kSeedsInSuite = 200;
constexpr int kSteps = 16;

// The user of a program: Yes to the questions a save asks (overwrite, save through a link), the
// given answer to the changed-on-disk question, OK to every message; what was asked is noted.
class AnsweringUi : public test::ScriptedUi {
public:
    int MessageBox(const std::string& text, UINT type, UINT stringId) override {
        ScriptedUi::MessageBox(text, type, stringId);
        const std::string utf8 = Sjis::ToUtf8(text);
        if (utf8.find("ほかで変更されています") != std::string::npos) {
            askedChanged = true;
            return changedAnswer;
        }
        return (type & MB_TYPEMASK) == MB_YESNO || (type & MB_TYPEMASK) == MB_YESNOCANCEL ? IDYES
                                                                                          : IDOK;
    }
    bool askedChanged = false;
    int changedAnswer = IDNO;
};

// One program with one chart, in a process of its own, doing what it is told line by line:
//   open <path>            → "<opened> <read-only>"
//   edit <last row>        → "1"
//   save <y|n>             → "<saved> <asked changed>"
//   saveas <path> <y|n>    → "<saved> <asked changed> <read-only>"
//   close                  → "1"
void RunProgram(int in, int out) {
    AnsweringUi ui;
    SetUiServices(&ui);
    std::unique_ptr<CTembraDoc> doc;
    std::string pending;
    std::string saveAsPath;
    ui.OnDialog("FileDialog", [&saveAsPath](DialogRequest& r) {
        static_cast<FileDialogRequest&>(r).path = saveAsPath;
        return saveAsPath.empty() ? IDCANCEL : IDOK;
    });
    const auto reply = [out](const std::string& text) {
        const std::string line = text + "\n";
        static_cast<void>(::write(out, line.data(), line.size()));
    };
    char byte = 0;
    while (::read(in, &byte, 1) == 1) {
        if (byte != '\n') {
            pending += byte;
            continue;
        }
        std::istringstream command(pending);
        pending.clear();
        std::string verb;
        command >> verb;
        ui.askedChanged = false;
        if (verb == "open") {
            std::string path;
            command >> path;
            doc = std::make_unique<CTembraDoc>();
            const bool opened = doc->OnOpenDocument(path) != FALSE;
            if (opened) {
                doc->SetPathName(path);
            } else {
                doc.reset();
            }
            reply(std::string(opened ? "1" : "0") +
                  (opened && doc->GetState().IsReadOnly() ? " 1" : " 0"));
        } else if (verb == "edit") {
            int row = 0;
            command >> row;
            doc->GetState().GetSyokiSet().SetLastRow(row);
            doc->SetModifiedFlag(TRUE);
            reply("1");
        } else if (verb == "save") {
            std::string answer;
            command >> answer;
            ui.changedAnswer = answer == "y" ? IDYES : IDNO;
            saveAsPath.clear();
            // Saved or not, told by the flag the save clears.
            doc->SetModifiedFlag(TRUE);
            doc->OnFileSave();
            reply(std::string(doc->IsModified() ? "0" : "1") + (ui.askedChanged ? " 1" : " 0"));
        } else if (verb == "saveas") {
            std::string answer;
            command >> saveAsPath >> answer;
            doc->SetModifiedFlag(TRUE);
            ui.changedAnswer = answer == "y" ? IDYES : IDNO;
            const bool saved = doc->OnFileSaveAs() != FALSE;
            reply(std::string(saved ? "1" : "0") + (ui.askedChanged ? " 1" : " 0") +
                  (doc->GetState().IsReadOnly() ? " 1" : " 0"));
        } else if (verb == "close") {
            doc->SetModifiedFlag(FALSE);
            doc->OnCloseDocument();
            doc.reset();
            reply("1");
        }
    }
    doc.reset();
    ::_exit(0);
}

// The parent's end of a program.
class Program {
public:
    Program() {
        int down[2];
        int up[2];
        if (::pipe(down) != 0 || ::pipe(up) != 0) {
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(down[1]);
            ::close(up[0]);
            RunProgram(down[0], up[1]);
        }
        ::close(down[0]);
        ::close(up[1]);
        m_to = down[1];
        m_from = up[0];
    }
    ~Program() {
        ::close(m_to);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        ::close(m_from);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The reply's numbers.
    std::vector<int> Do(const std::string& command) {
        const std::string line = command + "\n";
        static_cast<void>(::write(m_to, line.data(), line.size()));
        std::string text;
        char byte = 0;
        while (::read(m_from, &byte, 1) == 1 && byte != '\n') {
            text += byte;
        }
        std::istringstream in(text);
        std::vector<int> numbers;
        for (int n = 0; in >> n;) {
            numbers.push_back(n);
        }
        return numbers;
    }

private:
    pid_t m_pid = -1;
    int m_to = -1;
    int m_from = -1;
};

class OneFileTwoChartsPropertyTest : public test::DocFileFixture {
protected:
    // The chart a file holds, by its last row (-1 when it cannot be read); read again only once
    // the file on disk is another or has changed.
    int ChartIn(const fs::path& path) {
        const std::optional<FileStamp> stamp = FileStamp::Of(path);
        if (stamp && m_lastStamp == stamp) {
            return m_lastRow;
        }
        const std::unique_ptr<CTembraDoc> read =
            CTembraDoc::ReadDocumentFile(path.string(), kInsertMaskAll);
        m_lastStamp = stamp;
        m_lastRow = read ? read->GetState().GetSyokiSet().GetLastRow() : -1;
        return m_lastRow;
    }

private:
    std::optional<FileStamp> m_lastStamp;
    int m_lastRow = -1;

protected:
    // A file holding a chart of that last row, written as another program writes it.
    void WriteChart(const fs::path& path, int lastRow) {
        if (!m_writer) {
            m_writer = NewChart();
        }
        m_writer->GetState().GetSyokiSet().SetLastRow(lastRow);
        ASSERT_TRUE(m_writer->OnSaveDocument(path.string()));
    }

private:
    std::unique_ptr<CTembraDoc> m_writer;

protected:
};

TEST_F(OneFileTwoChartsPropertyTest, NoSaveWritesOverUnreadWorkAndNoTwoChartsHoldOneFile) {
    const test::SeedRange seeds = test::PropertySeeds(kSeedsInSuite);
    // The two programs run for every seed; each seed ends with their charts closed.
    std::array<std::unique_ptr<Program>, 2> programs = {std::make_unique<Program>(),
                                                        std::make_unique<Program>()};
    // The two files every seed starts from.
    test::TempDir start;
    WriteChart(start.File("site.tbr"), 10);
    WriteChart(start.File("other.tbr"), 11);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::TempDir dir;
        fs::create_directory(dir.File("real"));
        const fs::path site = dir.File("real/site.tbr");
        const fs::path other = dir.File("real/other.tbr");
        fs::copy_file(start.File("site.tbr"), site);
        fs::copy_file(start.File("other.tbr"), other);
        fs::create_symlink("real/site.tbr", dir.File("latest.tbr"));
        fs::create_hard_link(site, dir.File("real/twin.tbr"));
        fs::create_directory_symlink("real", dir.File("linked"));
        // The names of the two files: file 0 by four names, file 1 by one.
        const std::array<std::vector<fs::path>, 2> names = {
            std::vector<fs::path>{site, dir.File("latest.tbr"), dir.File("real/twin.tbr"),
                                  dir.File("linked/site.tbr")},
            std::vector<fs::path>{other}};

        struct Chart {
            bool open = false;
            int file = 0;
            bool writable = false;
            int holds = 0; // the chart's last row
            int read = 0;  // what its file held when it read or last saved it
        };
        std::array<Chart, 2> charts;
        std::mt19937 random(seed);
        int nextRow = 20;
        const auto holdsWritable = [&charts](int chart, int file) {
            const Chart& c = charts[static_cast<std::size_t>(chart)];
            return c.open && c.writable && c.file == file;
        };
        for (int step = 0; step < kSteps && !HasFailure(); ++step) {
            const int x = Below(random, 2);
            const int y = 1 - x;
            Chart& c = charts[static_cast<std::size_t>(x)];
            Program& program = *programs[static_cast<std::size_t>(x)];
            std::ostringstream what;
            what << "step " << step << ", chart " << x << ": ";
            if (!c.open) {
                const int file = Below(random, 4) == 0 ? 1 : 0;
                const auto& choices = names[static_cast<std::size_t>(file)];
                const fs::path name = choices[static_cast<std::size_t>(
                    Below(random, static_cast<int>(choices.size())))];
                what << "open " << name.lexically_relative(dir.Path()).string();
                SCOPED_TRACE(what.str());
                const std::vector<int> r = program.Do("open " + name.string());
                ASSERT_EQ(r.size(), 2u);
                ASSERT_EQ(r[0], 1);
                c = Chart{true, file, r[1] == 0, ChartIn(name), ChartIn(name)};
                EXPECT_EQ(c.writable, !holdsWritable(y, file))
                    << "writable exactly when the other chart does not hold the file";
            } else {
                switch (Below(random, 6)) {
                case 0:
                case 1: {
                    const int row = nextRow++;
                    what << "edit " << row;
                    program.Do("edit " + std::to_string(row));
                    c.holds = row;
                    break;
                }
                case 2: {
                    if (!c.writable) {
                        continue;
                    }
                    const bool yes = Below(random, 2) == 0;
                    const fs::path name = names[static_cast<std::size_t>(c.file)][0];
                    what << "save, answering " << (yes ? "Yes" : "No");
                    SCOPED_TRACE(what.str());
                    const int before = ChartIn(name);
                    const std::vector<int> r = program.Do(std::string("save ") + (yes ? "y" : "n"));
                    ASSERT_EQ(r.size(), 2u);
                    const bool changed = before != c.read;
                    EXPECT_EQ(r[1] == 1, changed) << "asked exactly when the file changed on disk";
                    const bool writes = !changed || yes;
                    EXPECT_EQ(r[0] == 1, writes);
                    EXPECT_EQ(ChartIn(name), writes ? c.holds : before);
                    if (writes) {
                        c.read = c.holds;
                    }
                    break;
                }
                case 3: {
                    const int file = Below(random, 3) == 0 ? 1 : 0;
                    const auto& choices = names[static_cast<std::size_t>(file)];
                    const fs::path name = choices[static_cast<std::size_t>(
                        Below(random, static_cast<int>(choices.size())))];
                    const bool yes = Below(random, 2) == 0;
                    what << "save as " << name.lexically_relative(dir.Path()).string()
                         << ", answering " << (yes ? "Yes" : "No");
                    SCOPED_TRACE(what.str());
                    const int before = ChartIn(name);
                    const std::vector<int> r =
                        program.Do("saveas " + name.string() + (yes ? " y" : " n"));
                    ASSERT_EQ(r.size(), 3u);
                    const bool ownFile = file == c.file;
                    // The other chart's file, or the chart's own one read-only (another's then,
                    // when it was opened), is not written.
                    const bool refused = holdsWritable(y, file) || (ownFile && !c.writable);
                    const bool changed = ownFile && before != c.read;
                    EXPECT_EQ(r[1] == 1, changed && !refused)
                        << "asked exactly when the chart's own file changed on disk";
                    const bool writes = !refused && (!changed || yes);
                    EXPECT_EQ(r[0] == 1, writes);
                    EXPECT_EQ(ChartIn(name), writes ? c.holds : before);
                    if (writes) {
                        c.file = file;
                        c.writable = true;
                        c.read = c.holds;
                    }
                    EXPECT_EQ(r[2] == 0, c.writable);
                    break;
                }
                case 4: {
                    // Another program writes the chart's file, whatever its lock says.
                    const int row = nextRow++;
                    const fs::path name = names[static_cast<std::size_t>(c.file)].back();
                    what << "another program writes " << row;
                    SCOPED_TRACE(what.str());
                    WriteChart(name, row);
                    break;
                }
                default:
                    what << "close";
                    program.Do("close");
                    c.open = false;
                    break;
                }
            }
            SCOPED_TRACE(what.str());
            EXPECT_FALSE(charts[0].open && charts[1].open && charts[0].writable &&
                         charts[1].writable && charts[0].file == charts[1].file)
                << "two charts hold one file writable";
            // One file under every name: what one reads, every other does.
            for (const fs::path& name : names[0]) {
                EXPECT_TRUE(fs::equivalent(name, names[0][0])) << name << " is another file";
            }
        }
        for (std::size_t i = 0; i < charts.size(); ++i) {
            if (charts[i].open) {
                programs[i]->Do("close");
            }
        }
    }
}

} // namespace
} // namespace tembra
