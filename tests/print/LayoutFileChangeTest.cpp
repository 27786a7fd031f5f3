// Whether a chart's layout file was saved again since the chart took its title block: the
// shipped standard layout as the chart took it for A3, then the file changed in the ways a user
// of the layout editor changes it.
#include "print/LayoutFileChange.h"

#include "print/PrHeader.h"
#include "print/PrNewText.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include "PrTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace tembra {
namespace {

namespace fs = std::filesystem;
using test::J;
using test::TempDir;

TEST(LayoutFileChangeTest, OnlyAChangeOfTheChartsPaperInTheSameLayoutCounts) {
    const std::string master = TempDir::Read(fs::path(test::DataDir()) / "MASTER01.LYT");
    const auto inSection = [&](const char* header, const std::string& line) {
        std::string text = master;
        const std::size_t at = text.find("\r\n", text.find(header)) + 2;
        return text.insert(at, line + "\r\n");
    };
    // The next fixed text of its paper (each paper of the standard layout has six).
    const std::string added = "MojiData7=\"" + J("確認") + "\", 3000, 150, 3400, 300, \"" +
                              J("ＭＳ ゴシック") + "\", 60, 30, 1, 1, 0, 0";
    struct Case {
        const char* name;
        std::function<std::string()> file;
        std::function<void(CPrHeader&)> chart;
        bool changed;
    };
    const Case cases[] = {
        {"as taken", [&] { return master; }, nullptr, false},
        {"a text added on A3", [&] { return inSection("[_A3_]", added); }, nullptr, true},
        {"a text added on A4 only", [&] { return inSection("[_A4_]", added); }, nullptr, false},
        {"a line of A3 moved",
         [&] {
             std::string text = master;
             const std::size_t a3 = text.find("[_A3_]");
             const std::size_t line = text.find("LineData1=", a3);
             return text.replace(text.find(' ', line), 1, " 1");
         },
         nullptr, true},
        {"another layout's name",
         [&] {
             std::string text = inSection("[_A3_]", added);
             return text.replace(text.find("LayoutName="), 11, "LayoutName=X");
         },
         nullptr, false},
        {"the chart's typed field texts", [&] { return master; },
         [](CPrHeader& header) {
             for (auto& element : header.GetElementList()) {
                 if (auto* text = dynamic_cast<CPrNewText*>(element.get());
                     text != nullptr && text->GetKind() != 0x100) {
                     text->SetContents(J("新築工事"));
                 }
             }
         },
         false},
        {"no file", [] { return std::string(); }, nullptr, false},
        // Read as it stands, the line would start at x 2: a misread, not a change of the layout.
        {"a foreign byte in a number of A3",
         [&] {
             std::string text = master;
             const std::size_t line = text.find("LineData1= ", text.find("[_A3_]"));
             return text.insert(line + 12, "\x9f");
         },
         nullptr, false},
    };
    test::ScopedPaths paths;
    const fs::path taken = paths.Dir().Write("taken.lyt", master);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPrHeader header;
        ASSERT_TRUE(ReadLayoutIntoHeader(header, 2, taken, FALSE));
        if (c.chart) {
            c.chart(header);
        }
        const std::string bytes = c.file();
        const fs::path file =
            bytes.empty() ? paths.Dir().File("missing.lyt") : paths.Dir().Write("now.lyt", bytes);
        EXPECT_EQ(LayoutFileChangedSinceTaken(header, 2, file), c.changed);
    }
}

} // namespace
} // namespace tembra
