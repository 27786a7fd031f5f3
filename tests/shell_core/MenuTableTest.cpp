// The menu bar's table: every command once, well nested, the paths the system gives, and an
// entry for the commands of the bars that are not popup buttons.
#include "shell/core/MenuTable.h"

#include "shell/core/ToolBarSets.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tembra {
namespace {

// "popup > popup > text" of every command.
std::map<UINT, std::string> Paths() {
    // popups works as a stack of the popup texts that enclose the current entry, one per depth.
    std::map<UINT, std::string> paths;
    std::vector<std::string> popups;
    for (const MenuEntry& e : MainMenu()) {
        // Cutting the stack to the entry's depth drops popups that were closed at this depth or
        // deeper. For example, after "編集(&E)" (depth 0) and "レイヤー(&L)" (depth 1), a depth-2
        // command keeps both, while the next depth-1 entry drops "レイヤー(&L)".
        popups.resize(static_cast<std::size_t>(e.depth));
        // An entry with id 0 and a text opens a popup. An entry with id 0 and no text is a
        // separator and adds no path.
        if (e.id == 0 && e.text != nullptr) {
            popups.push_back(e.text);
        } else if (e.id != 0) {
            std::string path;
            for (const std::string& p : popups) {
                path += p + " > ";
            }
            // Command 40088 at depth 2 gives "編集(&E) > レイヤー(&L) > レイヤー指定貼り付け(&P)". A repeated id
            // would overwrite the earlier path; the next test checks that no id repeats.
            paths[e.id] = path + e.text;
        }
    }
    return paths;
}

TEST(MenuTableTest, EveryCommandOnceUnderAPopup) {
    std::set<UINT> ids;
    // depth is one less than the deepest level the next entry may take.
    int depth = 0;
    for (const MenuEntry& e : MainMenu()) {
        EXPECT_LE(e.depth, depth + 1) << (e.text ? e.text : "separator");
        EXPECT_TRUE(e.depth > 0 || (e.id == 0 && e.text != nullptr)) << "the bar holds popups";
        // A popup at depth d lets its children sit at d + 1. A command or separator at depth d
        // leaves the limit at d. For example, popup 0 gives depth 0 and then a command at 1 gives
        // depth 0 again, so the next entry may be at most 1.
        depth = e.id == 0 && e.text != nullptr ? e.depth : e.depth - 1;
        if (e.id != 0) {
            // insert reports false for its second member when the id is already in the set, which
            // marks a duplicate.
            EXPECT_TRUE(ids.insert(e.id).second) << "id " << e.id << " twice";
        }
    }
}

TEST(MenuTableTest, ThePathsTheSystemGives) {
    const std::map<UINT, std::string> paths = Paths();
    const std::map<UINT, std::string> expected = {
        {33119, "表示(&V) > ﾌﾛｰﾃｨﾝｸﾞｳｨﾝﾄﾞｳ(&W)"},
        {32993, "表示(&V) > ＭＹ用語一覧...(&Y)"},
        {32775, "表示(&V) > メインツールバー(&T)"},
        {33004, "表示(&V) > 拡大(&Z)"},
        {57607, "ﾌｧｲﾙ(&F) > 印刷(&P)...\tCtrl+P"},
        {32781, "編集(&E) > 切り取り(&T)\tCtrl+X"},
        {40088, "編集(&E) > レイヤー(&L) > レイヤー指定貼り付け(&P)"},
        {32901, "編集(&E) > 行・列  編集 > 1. 行削除"},
        {33143, "属性(&A) > 行事(&E) > 位置指定移動(&M)..."},
        {33144, "属性(&A) > 行事(&E) > ハイパーリンク(&H) > 開く(&O)..."},
        {33084, "属性(&A) > 線画(&G) > 文字設定(&P) > 修飾(&A) > &1. 強 調"},
        {32847, "属性(&A) > 工程線(&K) > 日数変更(&D)"},
        {33145, "設定(&S) > 塗り潰し設定(&F)..."},
        {32927, "ﾓｰﾄﾞ(&M) > 工程線(&K)\tF5"},
        {32922, "ﾓｰﾄﾞ(&M) > 作図ﾓｰﾄﾞ(&D)"},
        {32882, "ｵﾌﾟｼｮﾝ(&O) > 環境設定(&S) > 初期状態(&I)..."},
        {32880, "ｵﾌﾟｼｮﾝ(&O) > 属性(&A) > 工程(&K)..."},
        {33126, "ｵﾌﾟｼｮﾝ(&O) > フローティング表示(&F)..."},
        {57664, "ﾍﾙﾌﾟ(&H) > ﾊﾞｰｼﾞｮﾝ情報(Tembra+) (&A)..."},
    };
    for (const auto& [id, path] : expected) {
        // The count is asserted before at() is called, so a missing id stops that case with a
        // message instead of an exception.
        ASSERT_EQ(paths.count(id), 1u) << id;
        EXPECT_EQ(paths.at(id), path) << id;
    }
}

TEST(MenuTableTest, TheBarsCommandsAreInTheMenus) {
    const std::map<UINT, std::string> paths = Paths();
    // The buttons that open a small menu of their own, and the combo places.
    const std::set<UINT> popupButtons = {33009,           33010,           33011,
                                         33012,           33013,           33098,
                                         33099,           33022,           kLayerComboPlace,
                                         kYogoComboPlace, kColorComboPlace};
    // The tool bar sets are numbered from 1 through kSetCount inclusive.
    for (int set = 1; set <= CToolBarSets::kSetCount; ++set) {
        for (const ToolBarCommand& c : CToolBarSets::CommandTable(set)) {
            // Popup buttons and combo places open no menu command of their own, so they are not
            // required to have a path.
            if (popupButtons.count(c.id) == 0) {
                EXPECT_EQ(paths.count(c.id), 1u) << "set " << set << ": " << c.id << " " << c.name;
            }
        }
    }
}

} // namespace
} // namespace tembra
