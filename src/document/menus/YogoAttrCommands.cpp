/*
 * Holds the term menu's constant command table, hands it out as a span, and searches it for an id
 * with std::find_if. The table shares the term bar's colour id with the event and item-cell tables
 * from AttrCommands.h.
 */
#include "document/menus/YogoAttrCommands.h"

#include "document/menus/AttrCommands.h"
#include "document/menus/CommandIds.h"
#include "platform/Colors.h"

#include <algorithm>
#include <array>

namespace tembra {

namespace {

using YogoArg = YogoAttrArg;

// Form codes 0 to 5 are stored placements: 中央 1, 右寄せ 2, 任意 3, then the leaders 4 and 5. 上部 and 下部
// use the separate LinkPosition argument with 0 and 1. Two ids, the menu's 文字修正 and the bar's,
// both map to Text, so the text edit answers from either place.
constexpr std::array kYogoCommands{
    // 書式
    YogoAttrCommand{ID_YOGO_FORMAT_LEFT, YogoArg::Form, 0},          // 1. 左寄せ
    YogoAttrCommand{ID_YOGO_FORMAT_RIGHT, YogoArg::Form, 2},         // 2. 右寄せ
    YogoAttrCommand{ID_YOGO_FORMAT_CENTER, YogoArg::Form, 1},        // 3. 中　央
    YogoAttrCommand{ID_YOGO_FORMAT_FREE, YogoArg::Form, 3},          // 4. 任　意
    YogoAttrCommand{ID_YOGO_FORMAT_LEFT_LEADER, YogoArg::Form, 4},   // 5. 左引出
    YogoAttrCommand{ID_YOGO_FORMAT_RIGHT_LEADER, YogoArg::Form, 5},  // 6. 右引出
    YogoAttrCommand{ID_YOGO_FORMAT_ABOVE, YogoArg::LinkPosition, 0}, // 7. 上　部
    YogoAttrCommand{ID_YOGO_FORMAT_BELOW, YogoArg::LinkPosition, 1}, // 8. 下　部
    // 修飾 > 6. 色
    YogoAttrCommand{ID_YOGO_COLOR_BLACK, YogoArg::Color, kBlack},    // 1. 黒
    YogoAttrCommand{ID_YOGO_COLOR_RED, YogoArg::Color, kRed},        // 2. 赤
    YogoAttrCommand{ID_YOGO_COLOR_GREEN, YogoArg::Color, kGreen},    // 3. 緑
    YogoAttrCommand{ID_YOGO_COLOR_PURPLE, YogoArg::Color, kPurple},  // 4. 紫
    YogoAttrCommand{ID_YOGO_COLOR_CYAN, YogoArg::Color, kLightBlue}, // 5. 水色
    YogoAttrCommand{ID_YOGO_COLOR_YELLOW, YogoArg::Color, kYellow},  // 6. 黄色
    YogoAttrCommand{ID_YOGO_COLOR_OTHER, YogoArg::OtherColor, 0},    // 7. その他
    // 修飾
    YogoAttrCommand{ID_YOGO_DECOR_CLEAR, YogoArg::Flags, 0},         // 1. 全解除
    YogoAttrCommand{ID_YOGO_DECOR_FRAME, YogoArg::Flags, 2},         // 2. 囲　み
    YogoAttrCommand{ID_YOGO_DECOR_WHITE_BACK, YogoArg::Flags, 1},    // 3. 白　抜
    YogoAttrCommand{ID_YOGO_DECOR_BOLD, YogoArg::Flags, 4},          // 4. 強　調
    YogoAttrCommand{ID_YOGO_DECOR_VERTICAL, YogoArg::Flags, 0x1000}, // 5. 縦書き
    YogoAttrCommand{ID_YOGO_HALF_WIDTH_HORIZONTAL, YogoArg::Flags,
                    8}, // 7. 文字表現 > 1. 半角文字は常に横書き
    // サイズ
    YogoAttrCommand{ID_YOGO_SIZE_NORMAL, YogoArg::Size, 0x101},        // 1. 標　準
    YogoAttrCommand{ID_YOGO_SIZE_DOUBLE_HEIGHT, YogoArg::Size, 0x201}, // 2. 縦倍角
    YogoAttrCommand{ID_YOGO_SIZE_DOUBLE_WIDTH, YogoArg::Size, 0x102},  // 3. 横倍角
    YogoAttrCommand{ID_YOGO_SIZE_QUADRUPLE, YogoArg::Size, 0x202},     // 4. ４倍角
    YogoAttrCommand{ID_YOGO_TEXT_EDIT, YogoArg::Text, 0},              // 文字修正
    YogoAttrCommand{ID_YOGO_BAR_TEXT_EDIT, YogoArg::Text, 0}, // 用語バーの文字修正
    YogoAttrCommand{kYogoBarColorId, YogoArg::BarColor, 0},
};

} // namespace

// The span views the static array and stays valid for the whole run.
std::span<const YogoAttrCommand> YogoAttrCommands() {
    return kYogoCommands;
}

// Returns a pointer into the table at the first matching id, or null when the id is not a term
// command.
const YogoAttrCommand* FindYogoAttrCommand(UINT id) {
    const auto it = std::find_if(kYogoCommands.begin(), kYogoCommands.end(),
                                 [id](const YogoAttrCommand& command) { return command.id == id; });
    return it != kYogoCommands.end() ? &*it : nullptr;
}

} // namespace tembra
