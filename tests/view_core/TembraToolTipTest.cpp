// The hyperlink tip: shown once when the pointer comes onto a link, kept while it moves within
// that link, shown again for another link, hidden off the links and at any other message; a long
// link shows its beginning, cut on a character boundary and ended by "…".
#include "view/core/TembraToolTip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tembra {
namespace {

TEST(TembraToolTipTest, TheTipFollowsTheLinkUnderThePointer) {
    std::vector<std::string> calls;
    CTembraToolTip tip([&](const std::string& text) { calls.push_back("show " + text); },
                       [&] { calls.push_back("hide"); });
    struct Step {
        const char* what;
        bool move;
        std::uintptr_t id;
        const char* text;
        std::vector<std::string> calls;
    };
    const Step steps[] = {
        {"onto a link", true, 1, "http://a", {"hide", "show http://a"}},
        {"within it", true, 1, "http://a", {}},
        {"onto another", true, 2, "http://b", {"hide", "show http://b"}},
        {"off the links", true, 0, "", {"hide"}},
        {"back onto the first", true, 1, "http://a", {"hide", "show http://a"}},
        {"a press on it", false, 1, "http://a", {"hide"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        calls.clear();
        tip.UpdateTip(s.move, s.id, s.text);
        EXPECT_EQ(calls, s.calls);
        EXPECT_EQ(tip.GetShownId(), s.id);
    }
    EXPECT_EQ(tip.GetText(), "http://a");
}

TEST(TembraToolTipTest, ALongLinkShowsItsBeginningEndedByAnEllipsis) {
    constexpr std::size_t bytes = CTembraToolTip::kTipBytes;
    constexpr std::size_t lines = CTembraToolTip::kTipLines;
    const std::string ellipsis = "\x81\x63";
    const std::string kanji = "\x8a\xbf"; // 漢, its trail byte a letter
    std::string manyLines;
    for (std::size_t i = 0; i < lines + 1; ++i) {
        manyLines += "line\r\n";
    }
    std::string keptLines;
    for (std::size_t i = 0; i < lines; ++i) {
        keptLines += i + 1 < lines ? "line\r\n" : "line";
    }
    struct Case {
        const char* what;
        std::string link;
        std::string shown;
    };
    const Case cases[] = {
        {"a short link", "file:///c/plan.pdf", "file:///c/plan.pdf"},
        {"exactly the bytes a tip holds", std::string(bytes, 'a'), std::string(bytes, 'a')},
        {"a byte more", std::string(bytes + 1, 'a'), std::string(bytes, 'a') + ellipsis},
        {"a double-byte character across the bound", std::string(bytes - 1, 'a') + kanji,
         std::string(bytes - 1, 'a') + ellipsis},
        {"a double-byte character just within it", std::string(bytes - 2, 'a') + kanji + "b",
         std::string(bytes - 2, 'a') + kanji + ellipsis},
        {"as many lines as a tip holds", keptLines, keptLines},
        {"a line more", manyLines, keptLines + ellipsis},
        {"three megabytes", std::string(3 << 20, 'x'), std::string(bytes, 'x') + ellipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CTembraToolTip::TipText(c.link), c.shown);
    }

    // The tip shows that text, not the link.
    std::vector<std::string> shown;
    CTembraToolTip tip([&](const std::string& text) { shown.push_back(text); }, [] {});
    const std::string link(3 << 20, 'x');
    tip.UpdateTip(true, 1, link);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::string(bytes, 'x') + ellipsis);
    EXPECT_EQ(tip.GetText(), shown[0]);
}

} // namespace
} // namespace tembra
