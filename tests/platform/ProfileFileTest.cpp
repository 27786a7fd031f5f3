/*
 * Tests ProfileFile, which reads and edits INI-style files. The IniFile flavor follows the Windows
 * private-profile rules on CP932 text, and the Registry flavor keeps values exact and stores
 * UTF-8. A parameterized table pins the read rules: trimming, quotes, comments, case folding that
 * never touches CP932 trail bytes, and duplicate sections and keys. Further tests cover integer
 * reads, string reads limited by a buffer, in-place edits that keep comments, refusal of names
 * that could not be read back, failed writes that leave the old file, and ProfileBatch. A
 * ProfileBatch holds writes until its outermost Commit, and an Abandon anywhere drops all of them.
 * The last tests cover the zero-separated name lists used for enumeration.
 */
#include "platform/ProfileFile.h"

#include "platform/Sjis.h"
#include "support/TempDir.h"

#include "support/Cp932Text.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace tembra {
namespace {

using test::TempDir;

// CP932 bytes of a UTF-8 literal.
using test::J;

// One row of the read table; an expected std::nullopt means the key is not found, which differs
// from an empty value.
struct ReadCase {
    const char* name;
    std::string file; // CP932 file bytes
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

// gtest finds this overload by argument-dependent lookup and prints a failing case by its name
// instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileFileReadTest : public ::testing::TestWithParam<ReadCase> {};

// Each case writes its bytes to a fresh folder, so no case sees another's file.
TEST_P(ProfileFileReadTest, FindsWhatWindowsFinds) {
    const ReadCase& c = GetParam();
    TempDir dir;
    ProfileFile ini(dir.Write("t.ini", c.file), ProfileFlavor::IniFile);
    EXPECT_EQ(ini.Find(c.section, c.key), c.expected);
}

// The last argument turns each case's name into the test name, so names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileFileReadTest,
    ::testing::Values(
        ReadCase{"Plain", "[A]\r\nk=v\r\n", "A", "k", "v"},
        ReadCase{"LfLineEnds", "[A]\nk=v\n", "A", "k", "v"},
        ReadCase{"NoFinalLineEnd", "[A]\r\nk=v", "A", "k", "v"},
        ReadCase{"SectionAndKeyIgnoreCase", "[Settings]\r\nPath=x\r\n", "SETTINGS", "path", "x"},
        ReadCase{"ArgumentsLoseSpaces", "[A]\r\nk=v\r\n", "  A ", " k  ", "v"},
        ReadCase{"KeyAndValueTrimmed", "[A]\r\n \t k \t=  v w \t\r\n", "A", "k", "v w"},
        ReadCase{"HeaderBlanksIgnored", "  [ A\t]  trailing\r\nk=1\r\n", "A", "k", "1"},
        ReadCase{"HeaderWithoutClosingBracket", "[A\r\nk=1\r\n", "A", "k", "1"},
        ReadCase{"DoubleQuotesDropped", "[A]\r\nk= \" v \" \r\n", "A", "k", " v "},
        ReadCase{"SingleQuotesDropped", "[A]\r\nk='v'\r\n", "A", "k", "v"},
        ReadCase{"OnlyOuterPairDropped", "[A]\r\nk=\"\"v\"\"\r\n", "A", "k", "\"v\""},
        ReadCase{"MismatchedQuotesKept", "[A]\r\nk=\"v'\r\n", "A", "k", "\"v'"},
        ReadCase{"LoneQuoteKept", "[A]\r\nk=\"\r\n", "A", "k", "\""},
        ReadCase{"EqualsInValue", "[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
        ReadCase{"SemicolonInValue", "[A]\r\nk=;v\r\n", "A", "k", ";v"},
        ReadCase{"EmptyValueIsFound", "[A]\r\nk=\r\n", "A", "k", ""},
        ReadCase{"CommentIsNoKey", "[A]\r\n;k=1\r\n", "A", ";k", std::nullopt},
        ReadCase{"LineWithoutEqualsIsNoKey", "[A]\r\nflag\r\n", "A", "flag", std::nullopt},
        ReadCase{"KeysBeforeFirstSectionIgnored", "k=0\r\n[A]\r\nj=1\r\n", "A", "k", std::nullopt},
        ReadCase{"FirstOfDuplicateKeys", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
        ReadCase{"FirstAppearanceOfSection", "[A]\r\nk=1\r\n[B]\r\n[a]\r\nk=2\r\n", "A", "k", "1"},
        ReadCase{"SecondAppearanceNotSearched", "[A]\r\nk=1\r\n[B]\r\n[a]\r\nj=2\r\n", "A", "j",
                 std::nullopt},
        ReadCase{"KeyEndsAtNextSection", "[A]\r\n[B]\r\nk=1\r\n", "A", "k", std::nullopt},
        ReadCase{"BackslashSubSection", "[AreaNameConfig\\StdData]\r\nk=1\r\n",
                 "areanameconfig\\stddata", "k", "1"},
        // "ゾ" ends in 0x5D (']') and "ー" in 0x5B ('['): the name must not end inside them.
        ReadCase{"HeaderTrailBytesOfBrackets", J("[ゾーン]\r\nk=1\r\n"), J("ゾーン"), "k", "1"},
        // "表" and "ソ" end in 0x5C ('\\').
        ReadCase{"TrailByteOfBackslash", J("[A]\r\nソ=表\r\n"), "A", J("ソ"), J("表")},
        // "ヂ" ends in 0x61 ('a') and "ア" in 0x41 ('A'): folding them would make them equal.
        ReadCase{"TrailByteNeverFolded", J("[ア]\r\nk=1\r\n"), J("ヂ"), "k", std::nullopt},
        ReadCase{"EmptyFile", "", "A", "k", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing file reads as an empty one, with no error, for lookups and for both enumerations.
TEST(ProfileFileTest, MissingFileReadsEmpty) {
    TempDir dir;
    ProfileFile ini(dir.File("none.ini"), ProfileFlavor::IniFile);
    EXPECT_EQ(ini.Find("A", "k"), std::nullopt);
    EXPECT_TRUE(ini.SectionNames().empty());
    EXPECT_TRUE(ini.KeyNames("A").empty());
}

// The key before the first section, the comment and the line without '=' are all present to show
// that enumeration skips them.
TEST(ProfileFileTest, EnumeratesInFileOrder) {
    TempDir dir;
    ProfileFile ini(dir.Write("t.ini", "k=0\r\n"
                                       "[B]\r\n"
                                       "z=1\r\n"
                                       "; a comment\r\n"
                                       "a=2\r\n"
                                       "loose line\r\n"
                                       "Z=3\r\n"
                                       "[A]\r\n"
                                       "x=1\r\n"
                                       "[b]\r\n"
                                       "y=1\r\n"),
                    ProfileFlavor::IniFile);
    // Section headers are listed once per appearance, in file order, even when only their case
    // differs.
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"B", "A", "b"}));
    // The first appearance of a section answers; duplicate keys are named again.
    EXPECT_EQ(ini.KeyNames("b"), (std::vector<std::string>{"z", "a", "Z"}));
    // Only [A]'s own keys are listed; the x of [A] stops at the next header.
    EXPECT_EQ(ini.KeyNames("A"), (std::vector<std::string>{"x"}));
    EXPECT_TRUE(ini.KeyNames("C").empty());
}

struct IntCase {
    // nullptr leaves the key out of the file altogether, to test the default.
    const char* value; // nullptr: no key
    UINT expected;
};

// Parsing accepts a sign and stops at the first non-digit. "0x10" reads as 0, since parsing stops
// at the 'x'. An empty value or a missing key gives the default 99. Overflow wraps modulo 2^32:
// 4294967297 is 2^32 + 1, which gives 1. Outer quotes are removed first, so "\"-1\"" becomes -1,
// which is 0xFFFFFFFF.
TEST(ProfileFileTest, ReadsIntegersAsGetPrivateProfileInt) {
    const IntCase cases[] = {
        {"12", 12u},        {"-5", static_cast<UINT>(-5)},
        {"+7", 7u},         {"42abc", 42u},
        {"abc", 0u},        {"0x10", 0u},
        {"", 99u},          {nullptr, 99u},
        {"4294967297", 1u}, {"\"-1\"", 0xFFFFFFFFu},
    };
    TempDir dir;
    for (const IntCase& c : cases) {
        std::string text = "[A]\r\n";
        if (c.value)
            text += std::string("k=") + c.value + "\r\n";
        // Every iteration rewrites the same file and opens a new object on it.
        ProfileFile ini(dir.Write("int.ini", text), ProfileFlavor::IniFile);
        EXPECT_EQ(ini.GetInt("A", "k", 99), c.expected) << (c.value ? c.value : "(none)");
    }
}

// The size counts the closing zero. Each あ is two CP932 bytes, so size 5 leaves room for four
// bytes (both characters), size 4 leaves three (only one whole character), and size 0 leaves
// nothing.
TEST(ProfileFileTest, GetStringCutsToTheBufferOnACharacterBoundary) {
    TempDir dir;
    ProfileFile ini(dir.Write("t.ini", J("[A]\r\nk=ああ\r\n")), ProfileFlavor::IniFile);
    EXPECT_EQ(ini.GetString("A", "k", "", 5), J("ああ"));
    EXPECT_EQ(ini.GetString("A", "k", "", 4), J("あ")); // 3 bytes would split the second one
    EXPECT_EQ(ini.GetString("A", "k", "", 0), "");
    // The default loses trailing spaces (only spaces) and is cut the same way.
    EXPECT_EQ(ini.GetString("A", "none", " def \t  "), " def \t");
    EXPECT_EQ(ini.GetString("A", "none", "abcdef", 4), "abc");
}

class ProfileFileWriteTest : public ::testing::Test {
protected:
    // The comment and blank line before [B] let the tests check where new keys are placed and that
    // comments survive.
    static constexpr const char* kOriginal = "; head\r\n"
                                             "[A]\r\n"
                                             "Key = old\r\n"
                                             "other=1\r\n"
                                             "; about B\r\n"
                                             "\r\n"
                                             "[B]\r\n"
                                             "x=1\r\n";
    TempDir dir;
    // Member order matters: dir is built before path, and path before ini, since each uses the one
    // before it.
    std::filesystem::path path = dir.Write("t.ini", kOriginal);
    ProfileFile ini{path, ProfileFlavor::IniFile};

    std::string OnDisk() const { return TempDir::Read(path); }
};

TEST_F(ProfileFileWriteTest, ReplacesAValueInPlaceKeepingTheKeyAndComments) {
    // Section and key match regardless of case. The rewritten line keeps the file's spelling "Key"
    // but loses the spaces around '='.
    ASSERT_TRUE(ini.WriteString("a", "KEY", "new"));
    EXPECT_EQ(OnDisk(), "; head\r\n[A]\r\nKey=new\r\nother=1\r\n; about B\r\n\r\n[B]\r\nx=1\r\n");
    EXPECT_EQ(ini.Find("A", "key"), "new");
}

// New keys go after the section's last key line, ahead of the comment and blank line that lead
// into [B].
TEST_F(ProfileFileWriteTest, AppendsANewKeyAfterTheSectionsLastEntry) {
    ASSERT_TRUE(ini.WriteString("A", "k2", "v"));
    ASSERT_TRUE(ini.WriteString("A", "k3", "w"));
    EXPECT_EQ(OnDisk(), "; head\r\n[A]\r\nKey = old\r\nother=1\r\nk2=v\r\nk3=w\r\n; about B\r\n"
                        "\r\n[B]\r\nx=1\r\n");
}

TEST_F(ProfileFileWriteTest, AppendsANewSectionAtTheEnd) {
    ASSERT_TRUE(ini.WriteString(J("祝日"), "0101", J("1,元日")));
    EXPECT_EQ(OnDisk(), std::string(kOriginal) + J("[祝日]\r\n0101=1,元日\r\n"));
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"A", "B", J("祝日")}));
}

// The raw value keeps its blanks and quotes on disk; reading it back trims them and drops the
// quote pair, so Find gives q.
TEST_F(ProfileFileWriteTest, WritesValuesAsGiven) {
    // An INI file shared with other programs gets the bytes Windows would write.
    ASSERT_TRUE(ini.WriteString("B", "x", "  'q'  "));
    EXPECT_EQ(OnDisk(),
              "; head\r\n[A]\r\nKey = old\r\nother=1\r\n; about B\r\n\r\n[B]\r\nx=  'q'  \r\n");
    EXPECT_EQ(ini.Find("B", "x"), "q");
}

TEST_F(ProfileFileWriteTest, DeletesEveryLineOfAKey) {
    // Rewriting the file under ini is fine, because ini reads the current disk contents.
    dir.Write("t.ini", "[A]\r\nk=1\r\nj=2\r\nK=3\r\n[B]\r\nk=4\r\n");
    // Both k and K in [A] go, while [B]'s k stays; deleting a missing key or section still reports
    // success.
    ASSERT_TRUE(ini.DeleteKey("a", "k"));
    EXPECT_EQ(OnDisk(), "[A]\r\nj=2\r\n[B]\r\nk=4\r\n");
    EXPECT_EQ(ini.Find("A", "k"), std::nullopt);
    EXPECT_TRUE(ini.DeleteKey("A", "missing"));
    EXPECT_TRUE(ini.DeleteKey("Missing", "k"));
}

TEST_F(ProfileFileWriteTest, DeletesEveryAppearanceOfASectionButNotItsComments) {
    // Both appearances of A, [A] and [a], lose their headers and keys, but the comment between
    // them stays.
    dir.Write("t.ini", "[A]\r\nk=1\r\n; note\r\n[B]\r\nx=1\r\n[a]\r\nk=2\r\n");
    ASSERT_TRUE(ini.DeleteSection("A"));
    EXPECT_EQ(OnDisk(), "; note\r\n[B]\r\nx=1\r\n");
    EXPECT_EQ(ini.Find("A", "k"), std::nullopt);
    // After the deletion, the write creates a fresh section at the end.
    ASSERT_TRUE(ini.WriteString("A", "k", "3"));
    EXPECT_EQ(ini.KeyNames("A"), (std::vector<std::string>{"k"}));
}

TEST_F(ProfileFileWriteTest, RefusesWhatCouldNotBeReadBack) {
    struct Refused {
        const char* name;
        std::string section, key, value;
    };
    const Refused cases[] = {
        {"BracketInSection", "A]B", "k", "v"},
        {"EmptySection", "  ", "k", "v"},
        {"BreakInSection", "A\nB", "k", "v"},
        {"EqualsInKey", "A", "a=b", "v"},
        {"CommentKey", "A", ";k", "v"},
        {"SectionLikeKey", "A", "[k]", "v"},
        {"EmptyKey", "A", " ", "v"},
        {"BreakInValue", "A", "k", "line1\r\nline2"},
        {"NulInValue", "A", "k", std::string("a\0b", 3)},
        // A lead byte at the end of a name would take the "]" or "=" after it as its trail byte.
        {"LeadByteEndsSection", "A\x82", "k", "v"},
        {"LeadByteEndsKey", "A", "k\x82", "v"},
    };
    for (const Refused& c : cases) {
        // Each refused write returns false and leaves the file byte for byte as it was.
        EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(OnDisk(), kOriginal) << c.name;
    }
    // A "]" that is the trail byte of "ゾ" is part of a name, not its end.
    EXPECT_TRUE(ini.WriteString(J("ゾーン"), "k", "1"));
    EXPECT_EQ(ini.Find(J("ゾーン"), "k"), "1");
}

TEST_F(ProfileFileWriteTest, NamesLoseTheBlanksTheFileLoses) {
    // The file's names are trimmed of blanks, tabs included; a name given with them must still
    // find what it wrote.
    ASSERT_TRUE(ini.WriteString("\tC ", " k\t", "v"));
    EXPECT_EQ(ini.Find("C", "k"), "v");
    EXPECT_EQ(ini.Find("\tC ", " k\t"), "v");
    EXPECT_EQ(ini.KeyNames("C\t"), (std::vector<std::string>{"k"}));
    ASSERT_TRUE(ini.DeleteKey("C\t", "\tk"));
    EXPECT_EQ(ini.Find("C", "k"), std::nullopt);
    // A vertical tab is trimmed as well. Deleting C leaves the original bytes, so the added
    // section and key leave no trace.
    ASSERT_TRUE(ini.DeleteSection("\vC"));
    EXPECT_EQ(OnDisk(), kOriginal);
    // A lead byte before a trailing blank is no character of its own: refused as above.
    EXPECT_FALSE(ini.WriteString("A", "k\x82\t", "v"));
    EXPECT_EQ(OnDisk(), kOriginal);
}

TEST_F(ProfileFileWriteTest, CreatesAMissingFile) {
    ProfileFile fresh(dir.File("new.ini"), ProfileFlavor::IniFile);
    ASSERT_TRUE(fresh.WriteString("S", "k", "v"));
    EXPECT_EQ(TempDir::Read(dir.File("new.ini")), "[S]\r\nk=v\r\n");
    ProfileFile nowhere(dir.File("no/such/folder/x.ini"), ProfileFlavor::IniFile);
    // Missing parent folders are not created, so the write fails.
    EXPECT_FALSE(nowhere.WriteString("S", "k", "v"));
}

// Each lookup reflects the file as it is at that moment, including edits made outside ini and the
// file's removal.
TEST_F(ProfileFileWriteTest, SeesChangesMadeByOthers) {
    EXPECT_EQ(ini.Find("B", "x"), "1");
    dir.Write("t.ini", "[B]\r\nx=changed\r\n");
    EXPECT_EQ(ini.Find("B", "x"), "changed");
    // A second object on the same file sees this one's writes.
    ProfileFile other(path, ProfileFlavor::IniFile);
    ASSERT_TRUE(ini.WriteString("B", "x", "mine"));
    EXPECT_EQ(other.Find("B", "x"), "mine");
    std::filesystem::remove(path);
    EXPECT_EQ(ini.Find("B", "x"), std::nullopt);
}

TEST_F(ProfileFileWriteTest, AFailedWriteLeavesTheOldFile) {
    // A file-size limit below the new file's size makes the write fail part way, as a full disk
    // would.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored so that going over the limit makes the write return an error instead of
    // killing the process.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // The original file is 56 bytes and fits under 64; the new one, with 200 'x' bytes, does not.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = ini.WriteString("A", "long", std::string(200, 'x'));
    // The limit and the handler are restored before any expectation runs, so a failure cannot
    // leave the process limited.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(OnDisk(), kOriginal);
    EXPECT_EQ(ini.Find("A", "long"), std::nullopt);
    EXPECT_EQ(ini.Find("A", "Key"), "old");
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    // Only t.ini remains in the folder.
    EXPECT_EQ(files, 1);
}

// Batches nest: the end of the inner batch writes nothing, and only the outer Commit writes the
// file.
TEST_F(ProfileFileWriteTest, ABatchWritesTheFileOnceAtItsEnd) {
    {
        ProfileBatch outer(ini);
        ASSERT_TRUE(ini.WriteString("A", "Key", "new"));
        {
            ProfileBatch inner(ini);
            ASSERT_TRUE(ini.WriteString("C", "added", "1"));
        }
        ASSERT_TRUE(ini.DeleteKey("B", "x"));
        // Reads see the pending writes; the disk does not, until the outermost batch ends.
        EXPECT_EQ(ini.Find("A", "Key"), "new");
        EXPECT_EQ(ini.Find("C", "added"), "1");
        EXPECT_EQ(ini.Find("B", "x"), std::nullopt);
        EXPECT_EQ(OnDisk(), kOriginal);
        // Commit reports whether the single write of the file succeeded.
        EXPECT_TRUE(outer.Commit());
    }
    ProfileFile fresh(path, ProfileFlavor::IniFile);
    EXPECT_EQ(fresh.Find("A", "Key"), "new");
    EXPECT_EQ(fresh.Find("C", "added"), "1");
    EXPECT_EQ(fresh.Find("B", "x"), std::nullopt);
}

TEST_F(ProfileFileWriteTest, AFailedBatchLeavesTheOldFileAndForgetsItsWrites) {
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    bool committed = true;
    {
        ProfileBatch batch(ini);
        ASSERT_TRUE(ini.WriteString("A", "long", std::string(200, 'x')));
        struct rlimit small = old;
        small.rlim_cur = 64;
        // The limit is set only after the batched write because, inside a batch, only Commit
        // touches the disk.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        committed = batch.Commit();
        setrlimit(RLIMIT_FSIZE, &old);
    }
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(committed);
    EXPECT_EQ(OnDisk(), kOriginal);
    // After the failed commit, the pending writes are gone from reads as well, not just from the
    // disk.
    EXPECT_EQ(ini.Find("A", "long"), std::nullopt);
    EXPECT_EQ(ini.Find("A", "Key"), "old");
}

// Abandoning the inner batch also cancels the outer one. The outer batch's earlier DeleteSection
// and later write are dropped, and its Commit returns false.
TEST_F(ProfileFileWriteTest, AnAbandonedBatchWritesNothingOfItsOwnOrOfItsOuterBatch) {
    {
        ProfileBatch outer(ini);
        ASSERT_TRUE(ini.DeleteSection("A"));
        {
            ProfileBatch inner(ini);
            ASSERT_TRUE(ini.WriteString("C", "added", "1"));
            inner.Abandon();
        }
        ASSERT_TRUE(ini.WriteString("B", "x", "2"));
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(OnDisk(), kOriginal);
    EXPECT_EQ(ini.Find("A", "Key"), "old");
    EXPECT_EQ(ini.Find("C", "added"), std::nullopt);
    {
        ProfileBatch batch(ini);
        ASSERT_TRUE(ini.WriteString("A", "Key", "new"));
        batch.Abandon();
    }
    EXPECT_EQ(ini.Find("A", "Key"), "old");
    // The next batch writes as any other.
    {
        ProfileBatch batch(ini);
        ASSERT_TRUE(ini.WriteString("A", "Key", "new"));
        EXPECT_TRUE(batch.Commit());
    }
    // A fresh object proves the value is on disk and not only in ini's memory.
    EXPECT_EQ(ProfileFile(path, ProfileFlavor::IniFile).Find("A", "Key"), "new");
}

// One edit to replay; key is unused for DeleteSection, and value is unused for both deletions.
struct Edit {
    enum Kind { Write, DeleteKey, DeleteSection };
    Kind kind;
    const char* section;
    const char* key = nullptr;
    const char* value = nullptr;
};

struct EditCase {
    const char* name;
    std::string file;
    std::vector<Edit> edits;
    std::string expected;
};

bool ApplyEdit(ProfileFile& ini, const Edit& e) {
    switch (e.kind) {
    case Edit::Write:
        return ini.WriteString(e.section, e.key, e.value);
    case Edit::DeleteKey:
        return ini.DeleteKey(e.section, e.key);
    case Edit::DeleteSection:
        return ini.DeleteSection(e.section);
    }
    // Reached only for a kind outside the enum, which counts as a failed edit.
    return false;
}

// Everything a reader can see of a file: its sections, and the keys and values of each.
void ExpectSameReads(const ProfileFile& got, const ProfileFile& want, const std::string& what) {
    // Reads are compared through the public API; the exact bytes are checked separately by the
    // caller.
    EXPECT_EQ(got.SectionNames(), want.SectionNames()) << what;
    for (const std::string& section : want.SectionNames()) {
        EXPECT_EQ(got.KeyNames(section), want.KeyNames(section)) << what << " [" << section << "]";
        for (const std::string& key : want.KeyNames(section))
            EXPECT_EQ(got.Find(section, key), want.Find(section, key)) << what << " " << key;
    }
}

// Each case runs twice, once directly and once inside a batch, and both runs must give the same
// bytes and the same reads as the expected text.
TEST(ProfileFileEditTest, EditsGiveTheSameFileInsideAndOutsideABatch) {
    using K = Edit::Kind;
    // The cases show that a new key goes after the section's last remaining entry, so comments
    // after deleted entries end up below it. A deleted key written again goes last. Keys before
    // the first header are never touched.
    const EditCase cases[] = {
        {"LastEntryDeletedThenKeyAdded",
         "[A]\r\nk=1\r\n;c\r\nj=2\r\n\r\n[B]\r\nx=1\r\n",
         {{K::DeleteKey, "A", "j"}, {K::Write, "A", "n", "3"}},
         "[A]\r\nk=1\r\nn=3\r\n;c\r\n\r\n[B]\r\nx=1\r\n"},
        {"MiddleEntryDeleted",
         "[A]\r\nk=1\r\nj=2\r\nm=3\r\n",
         {{K::DeleteKey, "A", "j"}, {K::Write, "A", "n", "4"}, {K::Write, "A", "k", "9"}},
         "[A]\r\nk=9\r\nm=3\r\nn=4\r\n"},
        {"DeletedKeyWrittenAgainGoesLast",
         "[A]\r\nk=1\r\nj=2\r\n",
         {{K::DeleteKey, "A", "k"}, {K::Write, "A", "K", "5"}},
         "[A]\r\nj=2\r\nK=5\r\n"},
        {"RepeatedKeyAroundOthers",
         "[A]\r\nk=1\r\nj=2\r\n;c\r\nK=3\r\n",
         {{K::DeleteKey, "A", "k"}, {K::Write, "A", "z", "1"}},
         "[A]\r\nj=2\r\nz=1\r\n;c\r\n"},
        {"EveryEntryDeleted",
         "[A]\r\n;top\r\nk=1\r\n;c\r\nj=2\r\n[B]\r\n",
         {{K::DeleteKey, "A", "j"}, {K::DeleteKey, "A", "k"}, {K::Write, "A", "n", "1"}},
         "[A]\r\nn=1\r\n;top\r\n;c\r\n[B]\r\n"},
        {"NewSectionAfterATrailingComment",
         "[A]\r\nk=1\r\n; end\r\n",
         {{K::Write, "B", "x", "1"}, {K::Write, "A", "j", "2"}, {K::Write, "b", "y", "3"}},
         "[A]\r\nk=1\r\nj=2\r\n; end\r\n[B]\r\nx=1\r\ny=3\r\n"},
        {"SectionDeletedThenWrittenAgain",
         "[A]\r\nk=1\r\n; note\r\n[B]\r\nx=1\r\n[a]\r\nk=2\r\n",
         {{K::DeleteSection, "A"}, {K::Write, "B", "y", "2"}, {K::Write, "A", "k", "3"}},
         "; note\r\n[B]\r\nx=1\r\ny=2\r\n[A]\r\nk=3\r\n"},
        {"OnlyTheFirstAppearanceChanges",
         "[A]\r\nk=1\r\n[B]\r\n[A]\r\nj=2\r\n",
         {{K::Write, "A", "j", "3"}, {K::Write, "A", "m", "4"}, {K::DeleteKey, "A", "j"}},
         "[A]\r\nk=1\r\nm=4\r\n[B]\r\n[A]\r\nj=2\r\n"},
        {"KeysBeforeTheFirstSectionAreNoEntries",
         "k=1\r\n[A]\r\n",
         {{K::Write, "A", "k", "2"}, {K::DeleteKey, "A", "k"}, {K::Write, "A", "k", "3"}},
         "k=1\r\n[A]\r\nk=3\r\n"},
        {"AddedAndDeletedInTurn",
         "[A]\r\nk=1\r\n; end\r\n",
         {{K::Write, "A", "a", "1"},
          {K::DeleteKey, "A", "a"},
          {K::Write, "A", "b", "2"},
          {K::Write, "A", "c", "3"},
          {K::DeleteKey, "A", "b"},
          {K::DeleteKey, "A", "c"},
          {K::Write, "A", "d", "4"}},
         "[A]\r\nk=1\r\nd=4\r\n; end\r\n"},
    };
    for (const EditCase& c : cases) {
        TempDir wantDir;
        // The expected file is parsed once and serves as the reference for both runs.
        const ProfileFile want(wantDir.Write("want.ini", c.expected), ProfileFlavor::IniFile);
        for (bool batched : {false, true}) {
            const std::string what = std::string(c.name) + (batched ? " (batch)" : "");
            TempDir dir;
            const std::filesystem::path path = dir.Write("t.ini", c.file);
            ProfileFile ini(path, ProfileFlavor::IniFile);
            {
                // std::optional lets the same loop run with or without a batch; when present, the
                // batch ends with the enclosing block.
                std::optional<ProfileBatch> batch;
                if (batched)
                    batch.emplace(ini);
                for (const Edit& e : c.edits)
                    ASSERT_TRUE(ApplyEdit(ini, e)) << what;
                if (batched) {
                    // While the batch is open, the disk still holds the original bytes, yet reads
                    // already show the edits.
                    EXPECT_EQ(TempDir::Read(path), c.file) << what;
                    ExpectSameReads(ini, want, what + " before its end");
                    EXPECT_TRUE(batch->Commit()) << what;
                }
            }
            EXPECT_EQ(TempDir::Read(path), c.expected) << what;
            ExpectSameReads(ini, want, what);
        }
    }
}

// The Registry flavor keeps blanks, quotes, an empty value, a trailing backslash and a raw byte
// string exactly as written; each value is read back through a fresh object.
TEST(ProfileFileRegistryTest, ValuesComeBackExactly) {
    TempDir dir;
    ProfileFile reg(dir.File("key.ini"), ProfileFlavor::Registry);
    const std::string values[] = {"  padded  ",
                                  "\"quoted\"",
                                  "'single'",
                                  "\"",
                                  "",
                                  J("表示\\"),
                                  std::string("\x81\xFF\xA0", 3)};
    int i = 0;
    for (const std::string& v : values) {
        std::string key = "k" + std::to_string(i++);
        ASSERT_TRUE(reg.WriteString("S", key, v)) << key;
        ProfileFile again(dir.File("key.ini"), ProfileFlavor::Registry);
        EXPECT_EQ(again.Find("S", key), v) << key;
    }
}

TEST(ProfileFileStrayCrTest, AValueEndingInACrKeepsItWhenAnotherKeyIsWritten) {
    // Reading takes one CR before the LF as the line end; a second one is the value's.
    struct Case {
        const char* name;
        ProfileFlavor flavor;
        std::string file;
        std::string expected; // after A/n=2 is written
    };
    // The new line ends with LF when the file's first line ends with LF, and with CR LF when it
    // ends with CR LF; a last line without a line end gets one first.
    const Case cases[] = {
        {"LfFile", ProfileFlavor::Registry, "[A]\nk=v\r\r\nj=1\n", "[A]\nk=v\r\r\nj=1\nn=2\n"},
        {"LfIniFile", ProfileFlavor::IniFile, "[A]\nk=v\r\r\n", "[A]\nk=v\r\r\nn=2\n"},
        {"LastLineWithoutLineEnd", ProfileFlavor::Registry, "[A]\nk=v\r\r", "[A]\nk=v\r\r\nn=2\n"},
        {"CrLfFile", ProfileFlavor::Registry, "[A]\r\nk=v\r\r\n", "[A]\r\nk=v\r\r\nn=2\r\n"},
        {"CommentAndHeader", ProfileFlavor::Registry, "[B]\n[A]\r\r\n;c\r\r\nk=v\r\r\n",
         "[B]\n[A]\r\r\n;c\r\r\nk=v\r\r\nn=2\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::filesystem::path path = dir.Write("t.ini", c.file);
        ProfileFile file(path, c.flavor);
        // Only the CR right before the LF is the line end, so the value keeps its own CR.
        ASSERT_EQ(file.Find("A", "k"), "v\r") << c.name;
        ASSERT_TRUE(file.WriteString("A", "n", "2")) << c.name;
        EXPECT_EQ(TempDir::Read(path), c.expected) << c.name;
        const ProfileFile again(path, c.flavor);
        EXPECT_EQ(again.Find("A", "k"), "v\r") << c.name;
        EXPECT_EQ(again.Find("A", "n"), "2") << c.name;
    }
}

// The arguments are CP932 bytes from J, but the file holds UTF-8; a new file gets LF line ends and
// no byte-order mark.
TEST(ProfileFileRegistryTest, IsUtf8OnDisk) {
    TempDir dir;
    ProfileFile reg(dir.File("key.ini"), ProfileFlavor::Registry);
    ASSERT_TRUE(reg.WriteString(J("特定休日"), "20190430", J("2,国民の休日")));
    EXPECT_EQ(TempDir::Read(dir.File("key.ini")), "[特定休日]\n20190430=2,国民の休日\n");

    // A hand-edited file with a byte-order mark and CR LF reads the same; a rewrite keeps both.
    dir.Write("key.ini", "\xEF\xBB\xBF[公休]\r\n日=1,1,1,1,1\r\n");
    EXPECT_EQ(reg.Find(J("公休"), J("日")), "1,1,1,1,1");
    ASSERT_TRUE(reg.WriteString(J("公休"), J("土"), "0,1,0,1,0"));
    EXPECT_EQ(TempDir::Read(dir.File("key.ini")),
              "\xEF\xBB\xBF[公休]\r\n日=1,1,1,1,1\r\n土=0,1,0,1,0\r\n");
}

// FillNameList copies whole names, each followed by a zero, then adds one closing zero, and
// returns how many names it copied. The empty name is left out. Three names take 15 bytes plus 1,
// so a size of 16 fits three and 15 fits only two. Even a size of 2 ends with two zeros.
// NamesThatFit predicts the same names without a buffer.
TEST(NameListTest, FillsWholeNamesAndAlwaysEndsWithTwoZeros) {
    const std::vector<std::string> names = {"0101", "0211", "", "0429"};
    struct Case {
        std::size_t size;
        std::size_t copied;
    };
    // Each name takes five bytes; the list needs one more for its closing zero.
    for (Case c : {Case{64, 3}, Case{16, 3}, Case{15, 2}, Case{11, 2}, Case{10, 1}, Case{6, 1},
                   Case{5, 0}, Case{2, 0}}) {
        std::vector<char> buffer(c.size, 'x');
        EXPECT_EQ(FillNameList(names, buffer.data(), buffer.size()), c.copied) << c.size;
        EXPECT_EQ(buffer[c.size - 1], '\0') << c.size;
        EXPECT_EQ(buffer[c.size - 2], '\0') << c.size;
        std::vector<std::string> back = SplitNameList(buffer.data(), buffer.size());
        EXPECT_EQ(back.size(), c.copied) << c.size;
        EXPECT_EQ(NamesThatFit(names, c.size), back) << c.size;
    }
    // A null buffer copies nothing.
    EXPECT_EQ(FillNameList(names, nullptr, 10), 0u);
}

TEST(NameListTest, LeavesOutNamesThatWouldCutTheList) {
    using namespace std::string_literals;
    // Zero bytes at the start, inside and at the end of a name: each would end or split the list.
    const std::vector<std::string> names = {"\0"s, "01\0"s, "a\0b"s, "0101", "\0x"s, "0211"};
    char buffer[32];
    // Only the names without zero bytes, 0101 and 0211, are copied.
    EXPECT_EQ(FillNameList(names, buffer, sizeof buffer), 2u);
    EXPECT_EQ(SplitNameList(buffer, sizeof buffer), (std::vector<std::string>{"0101", "0211"}));
    EXPECT_EQ(NamesThatFit(names, sizeof buffer), (std::vector<std::string>{"0101", "0211"}));
}

} // namespace
} // namespace tembra
