/*
 * Tests how Paths resolves its writable, shipped and config folders, and how GetExeDirFile builds
 * file paths in the writable folder. When the writable copy of a file is missing, GetExeDirFile
 * first copies it in from the shipped folder. test::ScopedPaths points Paths at folders inside a
 * temporary tree. Tests that call SetDirs({}, {}, {}) clear those overrides so that the defaults
 * are checked: XDG variables, the build tree, or the executable's own location. Missing shipped
 * files are reported through the UI, and test::ScopedUi records what is shown.
 */
#include "platform/Paths.h"
#include "support/SourceTree.h"

#include "ScopedEnv.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

using test::ScopedEnv;

// The cases show that a dot is added before a bare extension and never doubled, that an empty
// extension adds no dot, and that an empty name yields the folder with a trailing slash.
TEST(PathsTest, ExeDirFileComposesNamesInTheWritableFolder) {
    test::ScopedPaths paths;
    const std::string dir = paths.Writable().string();
    // The accessors return exactly what ScopedPaths set up, so the expected paths below can be
    // built on its writable folder.
    EXPECT_EQ(Paths::WritableDataDir(), paths.Writable());
    EXPECT_EQ(Paths::ShippedDataDir(), paths.Shipped());
    EXPECT_EQ(Paths::ConfigDir(), paths.Config());

    struct Case {
        std::string name, ext, path;
    };
    const std::vector<Case> cases = {
        {"", "", dir + "/"},
        {"AUTOCTRL", "FNM", dir + "/AUTOCTRL.FNM"},
        {"TBRT0001", ".T_P", dir + "/TBRT0001.T_P"},
        {"Tembra", "", dir + "/Tembra"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::GetExeDirFile(c.name, c.ext), c.path) << c.name << "|" << c.ext;
}

TEST(PathsTest, ShippedFilesSeedTheWritableFolder) {
    test::ScopedPaths paths;
    // CR LF and non-ASCII bytes are included so that the byte-for-byte comparison proves the
    // seeded copy is not altered.
    const std::string shipped = "[Layout]\r\nName=\x95\x5C\r\n";
    paths.Dir().Write("shipped/DEFAULT.LYT", shipped);
    paths.Dir().Write("shipped/KEEP.INI", "shipped");
    // KEEP.INI exists in both folders; the writable one must win and must not be overwritten by
    // the shipped one.
    paths.Dir().Write("writable/KEEP.INI", "the user's own");

    const std::string seeded = Paths::GetExeDirFile("DEFAULT", "LYT");
    EXPECT_EQ(test::TempDir::Read(seeded), shipped);
    // The copy is the user's from now on: a change survives the next request.
    paths.Dir().Write("writable/DEFAULT.LYT", "changed");
    EXPECT_EQ(test::TempDir::Read(Paths::GetExeDirFile("DEFAULT", "LYT")), "changed");

    EXPECT_EQ(test::TempDir::Read(Paths::GetExeDirFile("KEEP", "INI")), "the user's own");

    // A name with no shipped file still gets its writable path, but no file is created there.
    const std::string missing = Paths::GetExeDirFile("AUTOCTRL", "FNM");
    EXPECT_FALSE(fs::exists(missing));
}

TEST(PathsTest, DefaultFoldersFollowXdg) {
    test::TempDir home;
    // Clearing the overrides makes the folders come from the environment read below.
    Paths::SetDirs({}, {}, {});
    // HOME points into the temporary folder so that the fallback folders are created there and not
    // in the real home.
    ScopedEnv homeEnv("HOME", home.Path().string());
    {
        ScopedEnv data("XDG_DATA_HOME", (home.Path() / "data").string());
        ScopedEnv config("XDG_CONFIG_HOME", (home.Path() / "conf").string());
        EXPECT_EQ(Paths::WritableDataDir(), home.Path() / "data" / "NRD Corporation" / "Tembra");
        // Asking for the writable folder also creates it on disk.
        EXPECT_TRUE(fs::is_directory(Paths::WritableDataDir()));
        EXPECT_EQ(Paths::ConfigDir(), home.Path() / "conf" / "NRD Corporation");
    }
    {
        // Unset, empty or relative variables fall back to the folders under home.
        ScopedEnv data("XDG_DATA_HOME", std::nullopt);
        ScopedEnv config("XDG_CONFIG_HOME", "relative/conf");
        EXPECT_EQ(Paths::WritableDataDir(),
                  home.Path() / ".local/share" / "NRD Corporation" / "Tembra");
        EXPECT_EQ(Paths::ConfigDir(), home.Path() / ".config" / "NRD Corporation");
        ScopedEnv emptyData("XDG_DATA_HOME", "");
        EXPECT_EQ(Paths::WritableDataDir(),
                  home.Path() / ".local/share" / "NRD Corporation" / "Tembra");
        EXPECT_EQ(Paths::GetExeDirFile(),
                  (home.Path() / ".local/share" / "NRD Corporation" / "Tembra").string() + "/");
    }
}

// fs::equivalent compares the actual files, so differences in spelling such as symlinks or ".." do
// not matter; ec holds the reason if either path is missing.
TEST(PathsTest, ShippedFolderOfTheBuildTreeIsTheRepositoryData) {
    Paths::SetDirs({}, {}, {});
    std::error_code ec;
    EXPECT_TRUE(
        fs::equivalent(Paths::ShippedDataDir(), fs::path(tembra::test::SourceDir()) / "data", ec))
        << Paths::ShippedDataDir() << " " << ec.message();
}

// The data folder is the sibling "share" of the executable's bin folder. The second case shows
// that the folder under share does not follow the executable's name.
TEST(PathsTest, AnInstalledProgramFindsItsDataBesideItsBinFolder) {
    struct Case {
        const char* executable;
        const char* data;
    };
    const std::vector<Case> cases = {
        {"/usr/bin/tembra", "/usr/share/tembra"},
        {"/opt/tembra/bin/marquell", "/opt/tembra/share/tembra"},
        {"/home/u/build/bin/tembra", "/home/u/build/share/tembra"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::InstalledDataDir(c.executable), fs::path(c.data)) << c.executable;

    // Without a folder given by the build, a process takes its own executable's: nothing is
    // searched for, and no folder of another tree is taken.
    Paths::SetDirs({}, {}, {});
    // Removing the build-given default leaves only the executable's location to go by.
    Paths::SetDefaultShippedDataDir({});
    const fs::path own = Paths::ShippedDataDir();
    // The test data folder is restored before the checks, so a failed expectation cannot leave
    // later tests without it; /proc/self/exe links to the running test binary.
    Paths::SetDefaultShippedDataDir(tembra::test::DataDir());
    EXPECT_EQ(own, Paths::InstalledDataDir(fs::read_symlink("/proc/self/exe")));
    EXPECT_EQ(Paths::ShippedDataDir(), fs::path(tembra::test::DataDir()));
}

TEST(PathsTest, AMissingShippedFileIsReportedWithItsPath) {
    test::ScopedPaths paths;
    test::ScopedUi ui;
    paths.Dir().Write("shipped/MASTER01.LYT", "layout");

    // ShippedFile gives the path in the shipped folder when the file exists there, and
    // std::nullopt otherwise.
    EXPECT_EQ(Paths::ShippedFile("MASTER01.LYT"), paths.Shipped() / "MASTER01.LYT");
    EXPECT_EQ(test::TempDir::Read(Paths::GetShippedExeDirFile("MASTER01.LYT")), "layout");
    EXPECT_TRUE(ui->MessageBoxes().empty());

    // The user's copy is enough once it is there, whatever became of the shipped one.
    fs::remove(paths.Shipped() / "MASTER01.LYT");
    EXPECT_EQ(Paths::GetShippedExeDirFile("MASTER01.LYT"),
              (paths.Writable() / "MASTER01.LYT").string());
    EXPECT_TRUE(ui->MessageBoxes().empty());

    // Neither: the user learns which file is missing and where it was looked for; nothing is
    // made up in its place.
    const std::string seed = "Tembra+ for Windows.machine.ini";
    fs::remove(paths.Shipped() / seed);
    EXPECT_EQ(Paths::ShippedFile(seed), std::nullopt);
    const std::string copy = Paths::GetShippedExeDirFile(seed);
    EXPECT_EQ(copy, (paths.Writable() / seed).string());
    EXPECT_FALSE(fs::exists(copy));
    // Two boxes are expected after the two lookups of the missing file above; each must name the
    // shipped path that was searched.
    ASSERT_EQ(ui->MessageBoxes().size(), 2u);
    for (const auto& box : ui->MessageBoxes()) {
        EXPECT_NE(box.text.find((paths.Shipped() / seed).string()), std::string::npos) << box.text;
        // MB_ICONMASK keeps only the icon bits of the message box type, so other flags do not
        // affect the comparison.
        EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONSTOP);
    }
}

} // namespace
} // namespace tembra
