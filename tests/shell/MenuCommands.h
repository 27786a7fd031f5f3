// Commands of the menus and the tool bars, by the ids their actions carry, as the shell tests send
// them.
#pragma once

#include "platform/Types.h"

namespace tembra::test {

inline constexpr UINT kSelectAll = 32772;     // 選　択 > 全選択／解除
inline constexpr UINT kProcessMode = 32927;   // ﾓｰﾄﾞ > 工程線
inline constexpr UINT kEventMode = 32926;     // ﾓｰﾄﾞ > 行　事
inline constexpr UINT kDrawOperation = 32922; // 作図ﾓｰﾄﾞ
inline constexpr UINT kEditOperation = 32923; // 編集ﾓｰﾄﾞ
inline constexpr UINT kMoveOperation = 32925; // 編集 > 移　動
inline constexpr UINT kUndo = 57643;
inline constexpr UINT kZoomIn = 33004;       // 表示 > 拡大
inline constexpr UINT kWorkingDays = 32851;  // 属性 > 工程線 > 休日 > 有効
inline constexpr UINT kCalendarDays = 32850; // 属性 > 工程線 > 休日 > 無効
inline constexpr UINT kRelationLine = 32865; // 属性 > 工程線 > スタイル > k. 関係線
inline constexpr UINT kGateLine = 33024;     // 属性 > 工程線 > スタイル > 門型
inline constexpr UINT kElbowLine = 32877; // 属性 > 工程線 > スタイル > Ｙ先行エルボ
inline constexpr UINT kOpen = 57601;      // ﾌｧｲﾙ > 開く
inline constexpr UINT kSave = 57603;      // ﾌｧｲﾙ > 上書き保存
inline constexpr UINT kSaveAs = 57604;    // ﾌｧｲﾙ > 名前を付けて保存
inline constexpr UINT kCalendarCommand = 32778; // 設定 > カレンダ
inline constexpr UINT kSwitchCounting = 33008;  // 設定 > [暦・延]モード変更

} // namespace tembra::test
