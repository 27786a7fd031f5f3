/*
 * Holds the constant tables of the process-line attribute menu and of its node-shape submenu. Each
 * entry pairs a command id with the attribute it sets and the value it gives. Both tables are
 * exposed as spans and searched linearly through one shared template. No state is kept: the tables
 * are constexpr, and every lookup returns a pointer into them or null.
 */
#include "document/menus/KouteiAttrCommands.h"
#include "document/menus/CommandIds.h"
#include "platform/Colors.h"

#include <algorithm>
#include <array>

namespace tembra {

namespace {

using KouteiArg = KouteiAttrArg;

// Values are the stored codes, not menu positions: 点線 is 2 and 破線 is 1. Style entries 2 to 6 are
// line shapes in the low byte, while 0x180, 0x280, 0x380 and 0x140 are whole outline words. Hatch
// uses 999 for none, 100 for white, 99 for solid and 0 to 5 for the patterns. Holiday stores 1 for
// 有効 and 0 for 無効.
constexpr std::array kKouteiCommands{
    // 線種
    KouteiAttrCommand{ID_KOUTEI_LINE_SOLID, KouteiArg::Type, 0},        // 1. 実線
    KouteiAttrCommand{ID_KOUTEI_LINE_DOTTED, KouteiArg::Type, 2},       // 2. 点線
    KouteiAttrCommand{ID_KOUTEI_LINE_DASHED, KouteiArg::Type, 1},       // 3. 破線
    KouteiAttrCommand{ID_KOUTEI_LINE_DASH_DOT, KouteiArg::Type, 3},     // 4. １点鎖線
    KouteiAttrCommand{ID_KOUTEI_LINE_DASH_DOT_DOT, KouteiArg::Type, 4}, // 5. ２点鎖線
    KouteiAttrCommand{ID_KOUTEI_LINE_PROVISIONAL, KouteiArg::Type, 5},  // 6. 仮線
    // 線幅
    KouteiAttrCommand{ID_KOUTEI_WIDTH_NORMAL, KouteiArg::Width, 0}, // 1. 標準
    KouteiAttrCommand{ID_KOUTEI_WIDTH_THIN, KouteiArg::Width, 1},   // 2. 細い
    KouteiAttrCommand{ID_KOUTEI_WIDTH_BOLD, KouteiArg::Width, 2},   // 3. 太い
    // 線色
    KouteiAttrCommand{ID_KOUTEI_COLOR_BLACK, KouteiArg::Color, kBlack},    // 1. 黒
    KouteiAttrCommand{ID_KOUTEI_COLOR_RED, KouteiArg::Color, kRed},        // 2. 赤
    KouteiAttrCommand{ID_KOUTEI_COLOR_GREEN, KouteiArg::Color, kGreen},    // 3. 緑
    KouteiAttrCommand{ID_KOUTEI_COLOR_PURPLE, KouteiArg::Color, kPurple},  // 4. 紫
    KouteiAttrCommand{ID_KOUTEI_COLOR_CYAN, KouteiArg::Color, kLightBlue}, // 5. 水色
    KouteiAttrCommand{ID_KOUTEI_COLOR_YELLOW, KouteiArg::Color, kYellow},  // 6. 黄色
    KouteiAttrCommand{ID_KOUTEI_COLOR_OTHER, KouteiArg::OtherColor, 0},    // 7. その他
    // 休日
    KouteiAttrCommand{ID_KOUTEI_HOLIDAY_ON, KouteiArg::Holiday, 1},  // 1. 有効
    KouteiAttrCommand{ID_KOUTEI_HOLIDAY_OFF, KouteiArg::Holiday, 0}, // 2. 無効
    // スタイル
    KouteiAttrCommand{ID_KOUTEI_STYLE_ELBOW_Y, KouteiArg::Style, 2},  // 1. Ｙ先行エルボ
    KouteiAttrCommand{ID_KOUTEI_STYLE_ELBOW_X, KouteiArg::Style, 3},  // 2. Ｘ先行エルボ
    KouteiAttrCommand{ID_KOUTEI_STYLE_CRANK, KouteiArg::Style, 4},    // 3. クランク
    KouteiAttrCommand{ID_KOUTEI_STYLE_SLANT, KouteiArg::Style, 5},    // 4. 斜め
    KouteiAttrCommand{ID_KOUTEI_STYLE_GATE, KouteiArg::Style, 6},     // 5. 門型
    KouteiAttrCommand{ID_KOUTEI_STYLE_BOX1, KouteiArg::Style, 0x180}, // 6. 囲み１
    KouteiAttrCommand{ID_KOUTEI_STYLE_BOX2, KouteiArg::Style, 0x280}, // 7. 囲み２
    KouteiAttrCommand{ID_KOUTEI_STYLE_BOX3, KouteiArg::Style, 0x380}, // 8. 囲み３
    KouteiAttrCommand{ID_KOUTEI_STYLE_BAR, KouteiArg::Style, 0x140},  // 9. バー
    // ｻﾌﾞｽﾀｲﾙ
    KouteiAttrCommand{ID_KOUTEI_SUB_CLEAR, KouteiArg::SubStyle, 0},    // 1. 全解除
    KouteiAttrCommand{ID_KOUTEI_SUB_SLANTED, KouteiArg::SubStyle, 1},  // 2. 斜　行
    KouteiAttrCommand{ID_KOUTEI_SUB_NO_ARROW, KouteiArg::SubStyle, 2}, // 3. 矢印無
    // 模様
    KouteiAttrCommand{ID_KOUTEI_HATCH_NONE, KouteiArg::Hatch, 999},        // 1. なし
    KouteiAttrCommand{ID_KOUTEI_HATCH_WHITE, KouteiArg::Hatch, 100},       // 2. 白抜き
    KouteiAttrCommand{ID_KOUTEI_HATCH_SOLID, KouteiArg::Hatch, 99},        // 3. べた
    KouteiAttrCommand{ID_KOUTEI_HATCH_RISING, KouteiArg::Hatch, 3},        // 4. 右上り斜線
    KouteiAttrCommand{ID_KOUTEI_HATCH_GRID, KouteiArg::Hatch, 4},          // 5. 縦横格子
    KouteiAttrCommand{ID_KOUTEI_HATCH_DIAGONAL_GRID, KouteiArg::Hatch, 5}, // 6. 斜め格子
    KouteiAttrCommand{ID_KOUTEI_HATCH_FALLING, KouteiArg::Hatch, 2},       // 7. 右下り斜線
    KouteiAttrCommand{ID_KOUTEI_HATCH_HORIZONTAL, KouteiArg::Hatch, 0},    // 8. 横縞
    KouteiAttrCommand{ID_KOUTEI_HATCH_VERTICAL, KouteiArg::Hatch, 1},      // 9. 縦縞
    KouteiAttrCommand{ID_KOUTEI_SWAP_UP_DOWN, KouteiArg::Reverse, 1},      // 上下入替
    KouteiAttrCommand{kKouteiBarColorId, KouteiArg::BarColor, 0},
};

// Shape codes 0 to 10 follow the menu, and 非表示 jumps to 15. The two milestones share the low byte
// 0x09 with ◇, and only the high byte, 1 or 2, separates start from end. 接続 carries
// kLandConnectMark (0x80) rather than a plain shape code.
constexpr std::array kLandCommands{
    LandShapeCommand{ID_KOUTEI_NODE_CIRCLE, 0},                   // 1. ○
    LandShapeCommand{ID_KOUTEI_NODE_DOUBLE_CIRCLE, 1},            // 2. ◎
    LandShapeCommand{ID_KOUTEI_NODE_FILLED_CIRCLE, 2},            // 3. ●
    LandShapeCommand{ID_KOUTEI_NODE_TRIANGLE, 3},                 // 4. △
    LandShapeCommand{ID_KOUTEI_NODE_FILLED_TRIANGLE, 4},          // 5. ▲
    LandShapeCommand{ID_KOUTEI_NODE_INVERTED_TRIANGLE, 5},        // 6. ▽
    LandShapeCommand{ID_KOUTEI_NODE_FILLED_INVERTED_TRIANGLE, 6}, // 7. ▼
    LandShapeCommand{ID_KOUTEI_NODE_SQUARE, 7},                   // 8. □
    LandShapeCommand{ID_KOUTEI_NODE_FILLED_SQUARE, 8},            // 9. ■
    LandShapeCommand{ID_KOUTEI_NODE_DIAMOND, 9},                  // a. ◇
    LandShapeCommand{ID_KOUTEI_NODE_FILLED_DIAMOND, 10},          // b. ◆
    LandShapeCommand{ID_KOUTEI_NODE_HIDDEN, 15},                  // c. 非表示
    LandShapeCommand{ID_KOUTEI_NODE_MILESTONE_START, 0x109},    // d. ﾏｲﾙｽﾄｰﾝ(開始)
    LandShapeCommand{ID_KOUTEI_NODE_MILESTONE_END, 0x209},      // e. ﾏｲﾙｽﾄｰﾝ(終了)
    LandShapeCommand{ID_KOUTEI_NODE_CONNECT, kLandConnectMark}, // f. 接　続
};

// Returns a pointer to the first element whose id matches, or null. decltype(&table[0]) on the
// const reference makes it a pointer to const, so one template serves both table types.
template <class Table> auto FindIn(const Table& table, UINT id) -> decltype(&table[0]) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [id](const auto& command) { return command.id == id; });
    return it != table.end() ? &*it : nullptr;
}

} // namespace

// These spans over static arrays, here and in LandShapeCommands, stay valid for the whole run.
std::span<const KouteiAttrCommand> KouteiAttrCommands() {
    return kKouteiCommands;
}

std::span<const LandShapeCommand> LandShapeCommands() {
    return kLandCommands;
}

// Both finders scan the whole table, so an id that is not in it yields null.
const KouteiAttrCommand* FindKouteiAttrCommand(UINT id) {
    return FindIn(kKouteiCommands, id);
}

const LandShapeCommand* FindLandShapeCommand(UINT id) {
    return FindIn(kLandCommands, id);
}

} // namespace tembra
