// Only a regular file is opened for reading, and no open waits: a FIFO nobody writes to, a
// socket, a device and a folder are refused at once by the descriptor's open, by CFile and by
// the whole-file reader the charts are read through.
#include "platform/ReadableFile.h"

#include "platform/File.h"
#include "platform/WholeFile.h"
#include "support/SpecialFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace tembra {
namespace {

namespace fs = std::filesystem;

TEST(ReadableFileTest, WhatIsNoRegularFileIsRefusedAtOnceByEveryReader) {
    test::TempDir dir;
    const fs::path chart = dir.Write("chart.tbr", "bytes");
    const fs::path folder = dir.File("folder.tbr");
    fs::create_directory(folder);
    struct Case {
        const char* name;
        fs::path path;
        FileKind kind;
        int error; // of the descriptor's open; 0 for a file that opens
    };
    std::vector<Case> cases = {
        {"a regular file", chart, FileKind::Regular, 0},
        {"a symbolic link to it", dir.File("link.tbr"), FileKind::Regular, 0},
        {"nothing", dir.File("missing.tbr"), FileKind::Missing, ENOENT},
        {"a folder", folder, FileKind::Folder, EISDIR},
    };
    fs::create_symlink(chart, cases[1].path);
    const std::vector<test::SpecialFile> special = test::MakeSpecialFiles(dir.Path(), "x", ".tbr");
    ASSERT_EQ(special.size(), 3u);
    cases.push_back({"a FIFO nobody writes to", special[0].path, FileKind::Fifo, ENXIO});
    cases.push_back({"a socket", special[1].path, FileKind::Socket, ENXIO});
    cases.push_back({"a device", special[2].path, FileKind::Device, ENXIO});

    test::FifoWatchdog watchdog(special[0].path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileKindOf(c.path), c.kind);
        FileKind found = FileKind::Other;
        errno = 0;
        const int fd = OpenRegularForReading(c.path, &found);
        EXPECT_EQ(found, c.kind);
        if (c.error == 0) {
            ASSERT_GE(fd, 0);
            char bytes[8] = {};
            EXPECT_EQ(::read(fd, bytes, sizeof bytes), 5) << "reads as any file reads";
            ::close(fd);
        } else {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(errno, c.error);
        }
        CFile file;
        EXPECT_EQ(file.Open(c.path, CFile::modeRead | CFile::typeBinary) != FALSE, c.error == 0);
        CWholeFile whole;
        EXPECT_EQ(whole.Open(c.path, CFile::modeRead | CFile::typeBinary) != FALSE, c.error == 0);
        // Nor is anything but a regular file written through CFile.
        if (c.kind != FileKind::Regular && c.kind != FileKind::Missing) {
            CFile out;
            EXPECT_FALSE(out.Open(c.path, CFile::modeWrite | CFile::modeCreate));
        }
    }
    EXPECT_FALSE(watchdog.Released()) << "an open waited for a writer of the FIFO";
}

} // namespace
} // namespace tembra
