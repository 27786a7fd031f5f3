// Writing a file through a temporary file beside it: the target changes only once the new
// contents are whole, keeps its permissions, and a failure says why and leaves nothing behind; a
// killed writer's leftovers go at the next save; a name planted beforehand is never followed; a
// companion file changes with its target or not at all. A file of several names (hard links)
// keeps them all on the new contents, and a writer killed at any moment leaves the old or the new
// contents under every name; a caller may split the names; a link under a name whose links are
// refused is not followed.
#include "platform/ReplaceFile.h"

#include "platform/ReadableFile.h"
#include "platform/WholeFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

// Removes the step hook when the test ends.
struct ScopedStepHook {
    explicit ScopedStepHook(CReplacementFile::StepHook hook) {
        CReplacementFile::SetStepHook(std::move(hook));
    }
    ~ScopedStepHook() { CReplacementFile::SetStepHook({}); }
    ScopedStepHook(const ScopedStepHook&) = delete;
    ScopedStepHook& operator=(const ScopedStepHook&) = delete;
};

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplaceFileTest, TheTargetTakesTheWholeNewContentsAndKeepsItsPermissions) {
    test::TempDir dir;
    const fs::path target = dir.Write("chart.tbr", "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const int error = ReplaceFile(target, [](CFile& file) { file.Write("new contents", 12); });
    EXPECT_EQ(error, 0);
    EXPECT_EQ(test::TempDir::Read(target), "new contents");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"chart.tbr"});

    // A new file is made as any other.
    const fs::path fresh = dir.File("fresh.tbr");
    EXPECT_EQ(ReplaceFile(fresh, [](CFile& file) { file.Write("x", 1); }), 0);
    EXPECT_EQ(test::TempDir::Read(fresh), "x");
}

// A chart kept elsewhere and opened through a link: saving writes the chart, the link stays.
TEST(ReplaceFileTest, ALinkStaysALinkAndTheFileItPointsToIsReplaced) {
    test::TempDir dir;
    fs::create_directory(dir.File("store"));
    const fs::path real = dir.Write("store/chart.tbr", "old");
    const fs::path link = dir.File("chart.tbr");
    fs::create_symlink(fs::path("store") / "chart.tbr", link);
    EXPECT_EQ(ReplaceFile(link, [](CFile& file) { file.Write("new", 3); }), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::TempDir::Read(real), "new");
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"chart.tbr", "store"}));
    EXPECT_EQ(Listing(dir.File("store")), std::vector<std::string>{"chart.tbr"});
}

TEST(ReplaceFileTest, AWriterThatGivesUpLeavesTheTargetAndNoTemporaryFile) {
    test::TempDir dir;
    const fs::path target = dir.Write("chart.tbr", "old");
    EXPECT_THROW(ReplaceFile(target,
                             [](CFile& file) {
                                 file.Write("half", 4);
                                 throw std::runtime_error("stopped");
                             }),
                 std::runtime_error);
    EXPECT_EQ(test::TempDir::Read(target), "old");
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"chart.tbr"});
}

TEST(ReplaceFileTest, AFolderThatCannotTakeTheFileGivesItsReason) {
    test::TempDir dir;
    EXPECT_EQ(ReplaceFile(dir.File("missing/chart.tbr"), [](CFile&) {}), ENOENT);
    // A folder in the place of the target: the rename is refused and nothing is left over.
    fs::create_directory(dir.File("taken.tbr"));
    EXPECT_EQ(ReplaceFile(dir.File("taken.tbr"), [](CFile& file) { file.Write("x", 1); }), EISDIR);
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"taken.tbr"});
}

// The contents of a save big enough to be written in many blocks.
constexpr std::size_t kLarge = std::size_t{1} << 19;

std::string Large(char fill) {
    return std::string(kLarge, fill);
}

void WriteLarge(CFile& file, char fill) {
    const std::string block(4096, fill);
    for (std::size_t done = 0; done < kLarge; done += block.size()) {
        file.Write(block.data(), static_cast<UINT>(block.size()));
    }
}

// Where a save's process dies: as it starts (the temporary made, nothing written), in the middle
// of its blocks, as it is about to rename, and after its last byte is on the disk.
enum class Death { AtStart, MidBlock, AtRename, AfterWrite };

TEST(ReplaceFileTest, AKilledSaveLeavesAWholeFileAndTheNextSaveLeavesNoTemporary) {
    const struct {
        Death death;
        const char* name;
    } cases[] = {{Death::AtStart, "at the start"},
                 {Death::MidBlock, "mid-block"},
                 {Death::AtRename, "at the rename"},
                 {Death::AfterWrite, "written, not renamed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path target = dir.Write("chart.tbr", Large('o'));
        const pid_t child = ::fork();
        if (child == 0) {
            CReplacementFile::SetStepHook([&c](CReplacementFile::Step step, const fs::path&) {
                if ((c.death == Death::AtStart && step == CReplacementFile::Step::Created) ||
                    (c.death == Death::AfterWrite && step == CReplacementFile::Step::Written) ||
                    (c.death == Death::AtRename && step == CReplacementFile::Step::Renaming)) {
                    ::raise(SIGKILL);
                }
                return 0;
            });
            ReplaceFile(target, [&c](CFile& file) {
                const std::string half(kLarge / 2 + 100, 'n');
                file.Write(half.data(), static_cast<UINT>(half.size()));
                if (c.death == Death::MidBlock) {
                    file.Flush();
                    ::raise(SIGKILL);
                }
                file.Write(half.data(), static_cast<UINT>(kLarge - half.size()));
            });
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(test::TempDir::Read(target), Large('o'));
        // The killed writer's temporary is there, named as ours and its own.
        const std::vector<std::string> left = Listing(dir.Path());
        ASSERT_EQ(left.size(), 2u);
        EXPECT_TRUE(left[0].starts_with(".chart.tbr.tembra-" + std::to_string(child) + "-"))
            << left[0];

        EXPECT_EQ(ReplaceFile(target, [](CFile& file) { WriteLarge(file, 'x'); }), 0);
        EXPECT_EQ(test::TempDir::Read(target), Large('x'));
        EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"chart.tbr"});
    }
}

// Two users save one chart in a shared folder: the first one's save is killed and leaves its
// temporary; the next save, the other user's, removes it. (Run by the superuser, the killed save
// runs as another user; otherwise both are this user.)
TEST(ReplaceFileTest, AKilledSavesTemporaryGoesWithTheNextSaveWhoeverMakesIt) {
    test::TempDir dir;
    fs::permissions(dir.Path(), fs::perms::all);
    const fs::path target = dir.Write("shared.tbr", "old");
    fs::permissions(target, fs::perms::all);
    const uid_t other = ::geteuid() == 0 ? 65534 : ::geteuid();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setuid(other) != 0) {
            ::_exit(2);
        }
        CReplacementFile::SetStepHook([](CReplacementFile::Step step, const fs::path&) {
            if (step == CReplacementFile::Step::Written) {
                ::raise(SIGKILL);
            }
            return 0;
        });
        ReplaceFile(target, [](CFile& file) { file.Write("theirs", 6); });
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    const std::vector<std::string> left = Listing(dir.Path());
    ASSERT_EQ(left.size(), 2u);
    struct stat temporary {};
    ASSERT_EQ(::lstat((dir.Path() / left[0]).c_str(), &temporary), 0);
    EXPECT_EQ(temporary.st_uid, other);

    EXPECT_EQ(ReplaceFile(target, [](CFile& file) { file.Write("mine", 4); }), 0);
    EXPECT_EQ(test::TempDir::Read(target), "mine");
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"shared.tbr"});
}

// Only what a writer now gone left is removed: a running writer's temporary and other names
// stay; another file's temporary of a writer gone goes with this save too.
TEST(ReplaceFileTest, TheTemporariesOfRunningWritersStay) {
    test::TempDir dir;
    const fs::path target = dir.Write("chart.tbr", "old");
    // A copy of this program, running until the test ends.
    const pid_t child = ::fork();
    if (child == 0) {
        for (;;) {
            ::pause();
        }
    }
    const std::string running = std::to_string(child);
    const std::vector<std::string> kept = {".chart.tbr.tembra-" + running + "-0123456789abcdef.tmp",
                                           ".other.tbr.tembra-" + running + "-0123456789abcdef.tmp",
                                           ".chart.tbr.tembra-x-1.tmp", "chart.tbr.bak"};
    for (const std::string& name : kept) {
        dir.Write(name, "kept");
    }
    dir.Write(".other.tbr.tembra-999999999-0123456789abcdef.tmp", "gone");
    EXPECT_EQ(ReplaceFile(target, [](CFile& file) { file.Write("new", 3); }), 0);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::vector<std::string> expected = kept;
    expected.push_back("chart.tbr");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(dir.Path()), expected);
}

// Another user who can write the folder plants links, under the names temporaries had or might
// have, to a file of the user's: the save never writes through them.
TEST(ReplaceFileTest, ALinkPlantedUnderATemporaryNameIsNotFollowed) {
    test::TempDir dir;
    const fs::path victim = dir.Write("victim", "precious");
    const fs::path target = dir.Write("chart.tbr", "old");
    const std::string pid = std::to_string(::getpid());
    const std::vector<std::string> planted = {
        "chart.tbr.tmp~", "chart.tbr.~tmp", "chart.tbr." + pid + ".1.tmp~",
        ".chart.tbr." + pid + ".0.tmp", ".chart.tbr.tembra-" + pid + "-0000000000000000.tmp"};
    for (const std::string& name : planted) {
        fs::create_symlink(victim, dir.File(name));
    }
    EXPECT_EQ(ReplaceFile(target, [](CFile& file) { file.Write("new", 3); }), 0);
    EXPECT_EQ(test::TempDir::Read(target), "new");
    EXPECT_EQ(test::TempDir::Read(victim), "precious");
    for (const std::string& name : planted) {
        EXPECT_TRUE(fs::is_symlink(dir.File(name))) << name;
    }
}

// A header file and its data file: the data file is put in place with the header, and when the
// header cannot be, the data file that was there comes back (or none, when there was none).
TEST(ReplaceFileTest, ACompanionChangesWithItsTargetOrNotAtAll) {
    for (const bool dataExisted : {true, false}) {
        SCOPED_TRACE(dataExisted);
        test::TempDir dir;
        const fs::path header = dir.Write("X.phd", "old header");
        const fs::path data = dir.File("X.pdt");
        if (dataExisted) {
            dir.Write("X.pdt", "old data");
        }
        const auto save = [&]() {
            return ReplaceFile(header, [&](CFile& file) {
                file.Write("new header", 10);
                auto& replacement = dynamic_cast<CReplacementFile&>(file);
                EXPECT_EQ(replacement.AddCompanion(
                              data, [](CFile& companion) { companion.Write("new data", 8); }),
                          0);
            });
        };
        {
            ScopedStepHook failHeader([&](CReplacementFile::Step step, const fs::path& target) {
                return step == CReplacementFile::Step::Renaming && target == header ? EIO : 0;
            });
            EXPECT_EQ(save(), EIO);
        }
        EXPECT_EQ(test::TempDir::Read(header), "old header");
        EXPECT_EQ(fs::exists(data), dataExisted);
        EXPECT_EQ(test::TempDir::Read(data), dataExisted ? "old data" : "");
        EXPECT_EQ(Listing(dir.Path()).size(), dataExisted ? 2u : 1u);

        EXPECT_EQ(save(), 0);
        EXPECT_EQ(test::TempDir::Read(header), "new header");
        EXPECT_EQ(test::TempDir::Read(data), "new data");
        EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"X.pdt", "X.phd"}));
    }
}

// ---- A file of several names ----------------------------------------------------------------

ino_t InodeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The contents a reader of the program gets under the name.
std::string ReadAsTheProgramDoes(const fs::path& path) {
    CWholeFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) {
        return "(refused)";
    }
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Contents long enough to take more than one write, distinct at every place.
std::string Contents(char first, std::size_t size) {
    std::string bytes(size, first);
    for (std::size_t i = 0; i < size; i += 7) {
        bytes[i] = static_cast<char>(first + 1 + i % 5);
    }
    return bytes;
}

TEST(ReplaceFileTest, EveryNameOfTheFileHoldsTheNewContents) {
    const std::string old = Contents('a', 3000);
    struct Case {
        const char* name;
        std::string fresh;
        HardLinks mode;
        bool othersFollow;
    };
    const Case cases[] = {
        {"longer contents", Contents('n', 5000), HardLinks::Keep, true},
        {"shorter contents", Contents('s', 100), HardLinks::Keep, true},
        {"the names split on request", Contents('p', 4000), HardLinks::Split, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path site = dir.Write("site.tbr", old);
        const fs::path twin = dir.File("twin.tbr");
        fs::create_hard_link(site, twin);
        fs::create_directory(dir.File("other"));
        const fs::path far = dir.File("other/far.tbr");
        fs::create_hard_link(site, far);
        const ino_t inode = InodeOf(site);
        EXPECT_EQ(NamesOutsideFolder(site), 1u) << "far.tbr, in another folder";
        EXPECT_EQ(NamesOutsideFolder(dir.File("other/far.tbr")), 2u);

        ASSERT_EQ(ReplaceFile(
                      twin,
                      [&c](CFile& file) {
                          file.Write(c.fresh.data(), static_cast<UINT>(c.fresh.size()));
                      },
                      nullptr, ReplaceMode{LinkUse::Follow, c.mode}),
                  0);
        EXPECT_EQ(test::TempDir::Read(twin), c.fresh);
        for (const fs::path& other : {site, far}) {
            EXPECT_EQ(test::TempDir::Read(other), c.othersFollow ? c.fresh : old) << other;
            EXPECT_EQ(InodeOf(other), inode);
        }
        EXPECT_EQ(InodeOf(twin) == inode, c.othersFollow);
        EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"other", "site.tbr", "twin.tbr"}))
            << "no journal or temporary left";
    }
    // A file of one name, or all of whose names are in its folder, has none elsewhere.
    test::TempDir dir;
    const fs::path alone = dir.Write("alone.tbr", old);
    EXPECT_EQ(NamesOutsideFolder(alone), 0u);
    fs::create_hard_link(alone, dir.File("beside.tbr"));
    EXPECT_EQ(NamesOutsideFolder(alone), 0u);
}

// The writer dies at each moment of a save into a file of two names: whatever moment it was,
// both names read the old contents or both the new ones, and nothing of the save is left once the
// file has been read (or saved) again.
TEST(ReplaceFileTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewUnderEveryName) {
    const std::string old = Contents('o', 20000);
    const std::string fresh = Contents('n', 26000);
    struct Case {
        const char* name;
        CReplacementFile::Step step;
        bool becomesNew;
    };
    const Case cases[] = {
        {"the temporary made", CReplacementFile::Step::Created, false},
        {"the new contents whole beside it", CReplacementFile::Step::Written, false},
        {"the journal in place", CReplacementFile::Step::Journaled, true},
        {"half of the file written over", CReplacementFile::Step::HalfInPlace, true},
    };
    for (const Case& c : cases) {
        for (const bool readFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (readFirst ? ", then read" : ", then saved"));
            test::TempDir dir;
            const fs::path site = dir.Write("site.tbr", old);
            const fs::path twin = dir.File("twin.tbr");
            fs::create_hard_link(site, twin);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                CReplacementFile::SetStepHook([&c](CReplacementFile::Step step, const fs::path&) {
                    if (step == c.step) {
                        ::raise(SIGKILL);
                    }
                    return 0;
                });
                ReplaceFile(twin, [&fresh](CFile& file) {
                    file.Write(fresh.data(), static_cast<UINT>(fresh.size()));
                });
                ::_exit(3);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << status;

            const std::string expected = c.becomesNew ? fresh : old;
            if (readFirst) {
                // Either name, read as the program reads a chart.
                EXPECT_EQ(ReadAsTheProgramDoes(site), expected);
                EXPECT_EQ(ReadAsTheProgramDoes(twin), expected);
            } else {
                const std::string third = Contents('t', 9000);
                ASSERT_EQ(ReplaceFile(site,
                                      [&third](CFile& file) {
                                          file.Write(third.data(), static_cast<UINT>(third.size()));
                                      }),
                          0);
                EXPECT_EQ(test::TempDir::Read(twin), third);
            }
            EXPECT_EQ(InodeOf(site), InodeOf(twin));
            // The killed writer's temporaries stay until the next save of that name; its
            // journal is gone once the file was read or saved.
            for (const std::string& name : Listing(dir.Path())) {
                EXPECT_FALSE(name.starts_with(".tembra-links-")) << name;
            }
        }
    }
}

// A journal left behind is only finished into the file it was written for: one whose file has
// gone and whose number another file has since, holding other contents, is removed unused.
TEST(ReplaceFileTest, AJournalOfAnotherFileIsNotFinishedIntoThisOne) {
    const std::string old = Contents('o', 8000);
    const std::string fresh = Contents('n', 8000);
    test::TempDir dir;
    const fs::path site = dir.Write("site.tbr", old);
    fs::create_hard_link(site, dir.File("twin.tbr"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CReplacementFile::SetStepHook([](CReplacementFile::Step step, const fs::path&) {
            if (step == CReplacementFile::Step::Journaled) {
                ::raise(SIGKILL);
            }
            return 0;
        });
        ReplaceFile(site, [&fresh](CFile& file) {
            file.Write(fresh.data(), static_cast<UINT>(fresh.size()));
        });
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The file is written over in place by someone else: it no longer holds what the journal
    // knows of it.
    const std::string theirs = Contents('z', 8000);
    {
        std::FILE* out = std::fopen(site.c_str(), "r+b");
        ASSERT_NE(out, nullptr);
        std::fwrite(theirs.data(), 1, theirs.size(), out);
        std::fclose(out);
    }
    EXPECT_EQ(ReadAsTheProgramDoes(dir.File("twin.tbr")), theirs);
    for (const std::string& name : Listing(dir.Path())) {
        EXPECT_FALSE(name.starts_with(".tembra-links-")) << name;
    }
}

// Where links are refused, a link under the name fails the save, and the file it leads to is
// not written.
TEST(ReplaceFileTest, ALinkUnderANameWhoseLinksAreRefusedIsNotFollowed) {
    test::TempDir dir;
    const fs::path victim = dir.Write("victim.tbr", "precious");
    const fs::path name = dir.File("log.lst");
    fs::create_symlink(victim, name);
    EXPECT_EQ(ReplaceFile(
                  name, [](CFile& file) { file.Write("new", 3); }, nullptr,
                  ReplaceMode{LinkUse::Refuse, HardLinks::Keep}),
              ELOOP);
    EXPECT_EQ(test::TempDir::Read(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(name));
}

} // namespace
} // namespace tembra
