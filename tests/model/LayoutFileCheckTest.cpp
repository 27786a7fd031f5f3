// The values of a layout file its reader cannot take exactly: each kind of entry against the form
// its writers give it, and the refusal the main program gives a layout holding one.
#include "model/LayoutFileCheck.h"

#include "platform/Sjis.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::TempDir;

std::string Cp(const std::string& utf8) {
    return Sjis::FromUtf8(utf8);
}

// The fault of one line of an A4 section (or of the information section), nothing when exact.
std::optional<LayoutValueFault> FaultOfLine(const std::string& line, bool info = false) {
    const std::vector<LayoutValueDamage> damage = FindLayoutValueDamage(
        {info ? LayoutInfoSectionHeader() : LayoutPaperSectionHeader(0), line});
    if (damage.empty()) {
        return std::nullopt;
    }
    EXPECT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0].line, 2u);
    return damage[0].fault;
}

TEST(LayoutFileCheck, EachEntryIsCheckedAgainstItsForm) {
    using F = LayoutValueFault;
    const std::string face = "\"" + Cp("ＭＳ 明朝") + "\"";
    const std::string text =
        "MojiData1=\"" + Cp("工事名") + "\", 10, 20, 300, 60, " + face + ", 40, 20, 1, 1, 255";
    const std::string input = "InputArea1=\"010001\", 10, 20, 300, 60, " + face +
                              ", 40, 20, 1, 1, 0, \"" + Cp("表\\n題") + "\", 4";
    struct Case {
        const char* name;
        std::string line;
        std::optional<F> fault;
        bool info = false;
    };
    const Case cases[] = {
        {"a rectangle", "PaperArea= 0, 0, 2970, 2100", std::nullopt},
        {"a partition", "Vpartition= 50", std::nullopt},
        {"a negative position", "OffsetLTop= -5, 0, 0, -999999", std::nullopt},
        {"a text without its area", text, std::nullopt},
        {"a text with its area", text + ", 1", std::nullopt},
        {"an input area", input, std::nullopt},
        {"an input area with its area", input + ", 2", std::nullopt},
        {"a line", "LineData1= 0, 10, 2970, 10, 0, 3, 0, 1", std::nullopt},
        {"the version", "Vertion=30000", std::nullopt, true},
        {"the master flag", "MasterFlag=-1", std::nullopt, true},
        {"a name with a digit after its equals sign", "LayoutName=2" + Cp("号書式"), std::nullopt,
         true},
        {"a key the readers do not take",
         "Comment=2\x9f"
         "70",
         std::nullopt},
        // A foreign byte in a number: the reader would take what stands before it.
        {"a lead byte within a number",
         "PaperArea= 0, 0, 2\x9f"
         "70, 2100",
         F::kNumber},
        {"a letter after a number", "Hpartition= 6x", F::kNumber},
        {"a field left empty", "PaperArea= 0, , 2970, 2100", F::kNumber},
        {"a field missing", "PaperArea= 0, 0, 2970", F::kNumber},
        {"a field too many", "PaperArea= 0, 0, 2970, 2100, 5", F::kNumber},
        {"a comma at the end", "LineData1= 0, 10, 2970, 10, 0, 3, 0,", F::kNumber},
        {"a position beyond the limit", "PaperArea= 0, 0, 1000001, 2100", F::kNumber},
        {"a signed colour", text.substr(0, text.size() - 3) + "-255", F::kNumber},
        {"a flag beyond an int", "MasterFlag=2147483648", F::kNumber, true},
        {"a comment after the numbers", "PaperArea= 0, 0, 2970, 2100 ; A4", F::kNumber},
        // A text without its closing quote swallows the numbers after it.
        {"a text without its closing quote",
         "MojiData1=\"" + Cp("工事名") + ", 10, 20, 300, 60, " + face + ", 40, 20, 1, 1, 255",
         F::kText},
        {"bytes after a closing quote",
         "InputArea1=\"010001\"x, 10, 20, 300, 60, " + face + ", 40, 20, 1, 1, 0, \"t\", 4",
         F::kText},
        {"a text without its opening quote",
         "MojiData1=abc, 10, 20, 300, 60, " + face + ", 40, 20, 1, 1, 255", F::kText},
        // A control byte: the reader passes over it or takes it into a text.
        {"NUL bytes within a line", "PaperArea= 0, 0, 2970," + std::string(100, '\0') + " 2100",
         F::kControlByte},
        {"a NUL in a text",
         "MojiData1=\"a" + std::string(1, '\0') + "b\", 10, 20, 300, 60, " + face +
             ", 40, 20, 1, 1, 255",
         F::kControlByte},
        {"a lone CR in a name", "LayoutName=a\rb", F::kControlByte, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FaultOfLine(c.line, c.info), c.fault);
    }
}

TEST(LayoutFileCheck, OnlyTheLinesUpToTheEndMarkAreChecked) {
    const LayoutLines lines = {std::string(5, '\0'), // before any section
                               "[Other]",
                               "PaperArea= x", // a section the readers do not read
                               LayoutPaperSectionHeader(2),
                               "MojiData1=\"open",
                               kLayoutEndOfFile,
                               "PaperArea= y\0"};
    const std::vector<LayoutValueDamage> damage = FindLayoutValueDamage(lines);
    const std::vector<LayoutValueDamage> expected = {
        {1, "", "", LayoutValueFault::kControlByte},
        {5, LayoutPaperSectionHeader(2), "MojiData1", LayoutValueFault::kText}};
    EXPECT_EQ(damage, expected);
}

TEST(LayoutFileCheck, TheReasonsNameTheFirstEntriesOfEachKindAndCountTheRest) {
    std::vector<LayoutValueDamage> damage;
    for (std::size_t i = 1; i <= 7; ++i) {
        damage.push_back(
            {i + 10, "[_A4_]", "LineData" + std::to_string(i), LayoutValueFault::kNumber});
    }
    damage.push_back({3, "[_B4_]", "MojiData2", LayoutValueFault::kText});
    const std::string text = Sjis::ToUtf8(DescribeLayoutValueDamage(damage));
    EXPECT_NE(text.find("数値として読めない値があります: [_A4_] LineData1（11 行目）、"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("LineData5（15 行目） ほか 2 件"), std::string::npos) << text;
    EXPECT_EQ(text.find("LineData6"), std::string::npos) << text;
    EXPECT_NE(text.find("終わりの引用符が欠けた（または後ろに余分な文字がある）文字列があります: "
                        "[_B4_] MojiData2（3 行目）"),
              std::string::npos)
        << text;
    EXPECT_EQ(DescribeLayoutValueDamage({}), "");
}

// The main program refuses a layout with a damaged value and names the file and the entry; a
// sound one, and one it cannot open, it does not refuse.
TEST(LayoutFileCheck, TheMainProgramsRefusalNamesTheFileAndTheEntry) {
    TempDir dir;
    const std::string sound = Cp("[ファイル情報]\r\nLayoutName=書式\r\n[_A4_]\r\n") +
                              "PaperArea= 0, 0, 2970, 2100\r\n[EOS]\r\n";
    EXPECT_EQ(LayoutRefusalMessage(dir.Write("sound.lyt", sound)), "");
    EXPECT_EQ(LayoutRefusalMessage(dir.File("missing.lyt")), "");
    std::string damaged = sound;
    damaged.replace(damaged.find("2970"), 4,
                    "2\x9f"
                    "70");
    const std::string text = Sjis::ToUtf8(LayoutRefusalMessage(dir.Write("damaged.lyt", damaged)));
    EXPECT_NE(text.find("damaged.lyt は壊れているため、この書式は使えません。"), std::string::npos)
        << text;
    EXPECT_NE(text.find("[_A4_] PaperArea（4 行目）"), std::string::npos) << text;
}

} // namespace
} // namespace tembra
