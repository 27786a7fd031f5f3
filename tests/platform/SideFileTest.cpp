// The program's own files beside a chart and in its own folders: whatever stands under such a
// name, a read neither waits nor follows a link nor reads past its limit, and a write leaves what
// is no regular file as it is.
#include "platform/SideFile.h"

#include "support/SpecialFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

TEST(SideFileTest, OnlyARegularFileUnderTheNameIsReadAndNothingWaits) {
    test::TempDir dir;
    const fs::path elsewhere = dir.Write("elsewhere.txt", "not the program's");
    using Result = SideFileRead::Result;
    struct Case {
        const char* name;
        fs::path path;
        Result result;
        FileKind kind;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"a regular file", dir.Write("log.lst", "line\r\n"), Result::Read, FileKind::Regular,
         "line\r\n"},
        {"nothing", dir.File("missing.lst"), Result::Missing, FileKind::Missing, ""},
        {"more than the limit", dir.Write("big.lst", std::string(40, 'x')), Result::TooLarge,
         FileKind::Regular, std::string(32, 'x')},
        {"a link to another file", dir.File("link.lst"), Result::NotAFile, FileKind::Link, ""},
        {"a folder", dir.File("folder.lst"), Result::NotAFile, FileKind::Folder, ""},
    };
    fs::create_symlink(elsewhere, cases[3].path);
    fs::create_directory(cases[4].path);
    // The neighbours of the limit and of a file that holds nothing.
    cases.push_back({"exactly the limit", dir.Write("full.lst", std::string(32, 'y')), Result::Read,
                     FileKind::Regular, std::string(32, 'y')});
    cases.push_back({"one byte past the limit", dir.Write("over.lst", std::string(33, 'z')),
                     Result::TooLarge, FileKind::Regular, std::string(32, 'z')});
    cases.push_back(
        {"an empty file", dir.Write("empty.lst", ""), Result::Read, FileKind::Regular, ""});
    const std::vector<test::SpecialFile> special = test::MakeSpecialFiles(dir.Path(), "x", ".lst");
    ASSERT_EQ(special.size(), 3u);
    cases.push_back(
        {"a FIFO nobody writes to", special[0].path, Result::NotAFile, FileKind::Fifo, ""});
    cases.push_back({"a socket", special[1].path, Result::NotAFile, FileKind::Socket, ""});
    cases.push_back({"a device", special[2].path, Result::NotAFile, FileKind::Device, ""});

    test::FifoWatchdog watchdog(special[0].path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SideFileRead read = ReadSideFile(c.path, 32);
        EXPECT_EQ(read.result, c.result);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.bytes, c.bytes);
        // What is no file of the program's is not written either, and stays as it was.
        if (c.result == Result::NotAFile) {
            EXPECT_NE(WriteSideFile(c.path, "new"), 0);
            EXPECT_EQ(FileKindOf(c.path, LinkUse::Refuse), c.kind);
        }
    }
    EXPECT_EQ(test::TempDir::Read(elsewhere), "not the program's");
    EXPECT_FALSE(watchdog.Released()) << "a read waited for a writer of the FIFO";

    // A regular file, or none, is written whole.
    EXPECT_EQ(WriteSideFile(cases[0].path, "rewritten"), 0);
    EXPECT_EQ(test::TempDir::Read(cases[0].path), "rewritten");
    EXPECT_EQ(WriteSideFile(cases[1].path, "made"), 0);
    EXPECT_EQ(test::TempDir::Read(cases[1].path), "made");
}

// A regular file that tells no size (the kernel's own under /proc) is read to its end, past the
// first few kilobytes a read asks for, and still only up to its limit.
TEST(SideFileTest, AFileThatTellsNoSizeIsReadWholeUpToItsLimit) {
    const fs::path maps = "/proc/" + std::to_string(::getpid()) + "/maps";
    const SideFileRead whole = ReadSideFile(maps, 64 * 1024 * 1024);
    ASSERT_EQ(whole.result, SideFileRead::Result::Read);
    // A sanitized test program maps far more than a page of lines; every one of them is whole.
    ASSERT_GT(whole.bytes.size(), 8u * 1024u);
    EXPECT_EQ(whole.bytes.back(), '\n');
    EXPECT_EQ(whole.bytes.find('\0'), std::string::npos);

    const SideFileRead cut = ReadSideFile(maps, 6000);
    EXPECT_EQ(cut.result, SideFileRead::Result::TooLarge);
    EXPECT_EQ(cut.bytes.size(), 6000u);
}

} // namespace
} // namespace tembra
