/*
 * Tests two profile stores. The user profile is an INI in the config folder, kept as UTF-8 on
 * disk, while callers pass and get CP932 text. Private profiles are INI files named by the caller
 * and stay CP932 with CRLF line ends. Each UserProfileTest runs under its own ScopedPaths, and
 * UserProfilePath is taken from the current config folder, so one test's writes never reach
 * another.
 */
#include "platform/Profile.h"

#include "platform/Paths.h"
#include "platform/Sjis.h"
#include "support/TempDir.h"

#include "support/Cp932Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::ScopedPaths;
using test::TempDir;

using test::J;

class UserProfileTest : public ::testing::Test {
protected:
    // Gives each test a fresh config folder; its Shipped, Writable and Config dirs are the ones
    // the user profile path is built from.
    ScopedPaths paths;
};

TEST_F(UserProfileTest, LivesInTheConfigFolderUnderTheApplicationName) {
    EXPECT_EQ(UserProfilePath(), paths.Config() / "Tembra+ for Windows.ini");
    ASSERT_TRUE(WriteProfileString(J("安全衛生管理\\Touban Name List"), "0", J("山田").c_str()));
    // UTF-8 on disk; CP932 through the functions.
    EXPECT_EQ(TempDir::Read(UserProfilePath()), "[安全衛生管理\\Touban Name List]\n0=山田\n");
    EXPECT_EQ(GetProfileString(J("安全衛生管理\\Touban Name List"), "0"), J("山田"));
}

TEST_F(UserProfileTest, ReadsTheDefaultForWhatIsMissing) {
    EXPECT_EQ(GetProfileString("PrintConfig", "LineRate", "1.0"), "1.0");
    EXPECT_EQ(GetProfileInt("BaseConfig", "Kikan", 40), 40u);
    // A default of -1 comes back as the unsigned wrap of -1, not as a failure.
    EXPECT_EQ(GetProfileInt("BaseConfig", "Kikan", -1), static_cast<UINT>(-1));
}

TEST_F(UserProfileTest, WritesAndReadsBack) {
    ASSERT_TRUE(WriteProfileInt("BaseConfig", "Kikan", 120));
    // A negative int is stored as it is; reading it back yields a UINT that casts back to -10.
    ASSERT_TRUE(WriteProfileInt("AutoSave", "AutoSaveTime", -10));
    ASSERT_TRUE(WriteProfileString("PrintForm", "Kikan", "  \"quoted\" text  "));
    EXPECT_EQ(GetProfileInt("BaseConfig", "Kikan", 40), 120u);
    EXPECT_EQ(static_cast<int>(GetProfileInt("AutoSave", "AutoSaveTime", 10)), -10);
    // A registry value comes back exactly as written.
    EXPECT_EQ(GetProfileString("PrintForm", "Kikan"), "  \"quoted\" text  ");
}

TEST_F(UserProfileTest, AValueEndingInAStrayCrKeepsItWhenAnotherKeyIsWritten) {
    // The file is written by hand with a value ending in a lone CR before the CRLF, so the CR
    // belongs to the value and a later rewrite must keep it.
    paths.Dir().Write("config/" + UserProfilePath().filename().string(),
                      "[Settings]\nWindowPos=1,2,3,4,1\r\r\n");
    ASSERT_EQ(GetProfileString("Settings", "WindowPos"), "1,2,3,4,1\r");
    ASSERT_TRUE(WriteProfileInt("Settings", "FunctionBar", 1));
    // As the next run reads the file.
    const ProfileFile nextRun(UserProfilePath(), ProfileFlavor::Registry);
    EXPECT_EQ(nextRun.Find("Settings", "WindowPos"), "1,2,3,4,1\r");
    EXPECT_EQ(nextRun.Find("Settings", "FunctionBar"), "1");
}

TEST_F(UserProfileTest, NullValueDeletesTheKeyAndNullKeyTheSection) {
    ASSERT_TRUE(WriteProfileString("Settings", "WindowPos", "1,2,3,4,1"));
    ASSERT_TRUE(WriteProfileString("Settings", "FunctionBar", "1"));
    ASSERT_TRUE(WriteProfileString("Settings", "WindowPos", nullptr));
    EXPECT_EQ(GetProfileString("Settings", "WindowPos", "none"), "none");
    EXPECT_EQ(GetProfileString("Settings", "FunctionBar"), "1");
    ASSERT_TRUE(WriteProfileString("Settings", nullptr, nullptr));
    EXPECT_EQ(GetProfileString("Settings", "FunctionBar", "none"), "none");
    EXPECT_TRUE(GetProfileValueNames("Settings").empty());
}

TEST_F(UserProfileTest, EnumeratesValueNamesIntoABuffer) {
    for (const char* key : {"0101", "0211", "0429", "0503"})
        ASSERT_TRUE(WriteProfileString(J("祝日"), key, "1"));
    char buffer[1024];
    GetProfileSectionNames(J("祝日").c_str(), buffer, sizeof buffer);
    EXPECT_EQ(SplitNameList(buffer, sizeof buffer),
              (std::vector<std::string>{"0101", "0211", "0429", "0503"}));

    // Room for two names: the list stops there and still ends with two zero bytes.
    char small[12];
    std::fill(std::begin(small), std::end(small), 'x');
    GetProfileSectionNames(J("祝日").c_str(), small, sizeof small);
    EXPECT_EQ(SplitNameList(small, sizeof small), (std::vector<std::string>{"0101", "0211"}));
    EXPECT_EQ(small[10], '\0');
    EXPECT_EQ(small[11], '\0');

    // A null argument fills nothing.
    std::fill(std::begin(small), std::end(small), 'x');
    // Neither a null section nor a zero size may touch the buffer, so the 'x' fill must survive
    // both calls.
    GetProfileSectionNames(nullptr, small, sizeof small);
    GetProfileSectionNames(J("祝日").c_str(), small, 0);
    EXPECT_EQ(small[0], 'x');
}

TEST_F(UserProfileTest, FollowsTheConfigFolder) {
    ASSERT_TRUE(WriteProfileString("S", "k", "first"));
    {
        // A nested ScopedPaths points at another empty config folder, where the key written above
        // does not exist.
        ScopedPaths other;
        EXPECT_EQ(GetProfileString("S", "k", "none"), "none");
    }
    // The outer dirs are set again by hand before checking that the first value is found again.
    Paths::SetDirs(paths.Shipped(), paths.Writable(), paths.Config());
    EXPECT_EQ(GetProfileString("S", "k", "none"), "first");
}

TEST(PrivateProfileTest, ReadsAndWritesCp932IniFiles) {
    TempDir dir;
    const auto file = dir.File("SHIFT.INI");
    ASSERT_TRUE(WritePrivateProfileString("GroupName", J("新しいグループ名").c_str(), "", file));
    ASSERT_TRUE(
        WritePrivateProfileString(J("新しいグループ名").c_str(), J("山田").c_str(), "1", file));
    ASSERT_TRUE(
        WritePrivateProfileString(J("新しいグループ名").c_str(), J("佐藤").c_str(), "", file));
    // Sections and keys appear in the order they were written, and an empty value is written as
    // "key=".
    EXPECT_EQ(TempDir::Read(file), J("[GroupName]\r\n新しいグループ名=\r\n"
                                     "[新しいグループ名]\r\n山田=1\r\n佐藤=\r\n"));
    EXPECT_EQ(GetPrivateProfileInt(J("新しいグループ名"), J("山田"), 0, file), 1u);
    EXPECT_EQ(GetPrivateProfileKeyNames(J("新しいグループ名"), 32767, file),
              (std::vector<std::string>{J("山田"), J("佐藤")}));
    EXPECT_EQ(GetPrivateProfileSectionNames(32767, file),
              (std::vector<std::string>{"GroupName", J("新しいグループ名")}));

    // Deleting a key and a whole section.
    ASSERT_TRUE(
        WritePrivateProfileString("GroupName", J("新しいグループ名").c_str(), nullptr, file));
    ASSERT_TRUE(WritePrivateProfileString(J("新しいグループ名").c_str(), nullptr, nullptr, file));
    // Removing the only key of GroupName leaves its header, while removing a whole section drops
    // its header and all its keys.
    EXPECT_EQ(TempDir::Read(file), "[GroupName]\r\n");
    // Without a section there is nothing to write, so the call reports failure.
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", file));
}

TEST(PrivateProfileTest, HonoursTheCallersBufferSizes) {
    TempDir dir;
    // The 300-byte value is longer than the 257-byte buffer below, and the one-character keys put
    // a 5-byte list limit partway through the third name.
    const auto file =
        dir.Write("HISTORY.INI", "[PUBLIC]\r\n0=" + std::string(300, 'a') + "\r\n1=b\r\n2=c\r\n");
    // A value read into a 257-byte buffer keeps 256 bytes.
    EXPECT_EQ(GetPrivateProfileString("PUBLIC", "0", "", 257, file), std::string(256, 'a'));
    // A missing key gives back the default, here empty.
    EXPECT_EQ(GetPrivateProfileString("PUBLIC", "9", "", 257, file), "");
    // A key list longer than its buffer is cut before the first name that does not fit whole.
    EXPECT_EQ(GetPrivateProfileKeyNames("PUBLIC", 5, file), (std::vector<std::string>{"0", "1"}));
}

} // namespace
} // namespace tembra
