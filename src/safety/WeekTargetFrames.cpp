/*
 * This file fills the style for the weekly target and action frames and hands the building to
 * CPlanFrameBatch, over week columns laid out by CPlanCalendarLayout. The default rows and the
 * overlap question reuse the plan-wide helpers with this batch's tags and caption.
 */
#include "safety/WeekTargetFrames.h"

#include "document/state/DocumentState.h"
#include "model/PrintArea.h"
#include "model/SyokiSet.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "render/PageLayout.h"
#include "safety/PlanCalendarLayout.h"
#include "shapes/ZukeiString.h"

#include <array>

namespace tembra {

namespace {

// The tags handed to the overlap question. The empty tag is included along with the two band tags.
constexpr std::array<WORD, 3> kWeekTargetTags{CZukeiString::kTagMoku, CZukeiString::kTagJitsu,
                                              CZukeiString::kTagEmpty};

} // namespace

PlanBandRows WeekTargetDefaultRows(const CDocumentState& state, const CChartShapes& shapes) {
    return WeekTargetDefaultRows(state.GetSyokiSet().GetRowSpan(), state.GetSheetRowCount(),
                                 FindDutyRows(shapes));
}

bool CheckWeekTargetOverlap(const CChartShapes& shapes, const PlanBandRows& rows) {
    return ConfirmPlanOverlap(shapes, rows, kWeekTargetTags, Sjis::FromUtf8("週間目標と実施項目"));
}

bool BuildWeekTargetFrames(CDocumentState& state, CChartShapes& shapes, const CPageLayout& layout,
                           int weeks, bool mondayStart, const PlanBandRows& rows,
                           const CPlanFrameBatch::Maker& maker) {
    PlanBatchStyle style;
    style.upperTag = CZukeiString::kTagMoku;
    style.lowerTag = CZukeiString::kTagJitsu;
    style.upperHeading = LoadString(5500);
    style.lowerHeading = LoadString(5501);
    style.upperHeadingFace = PlanGothicFace();
    style.lowerHeadingFace = PlanMinchoFace();
    // A paper code outside 0..5 gives no fonts, and then both bands take the document's text font.
    // Either way every column frame gets an explicit font.
    if (const auto fonts = WeekTargetFonts(state.GetSyokiSet().GetPageSetting().GetPaper())) {
        style.upperColumnFont = fonts->first;
        style.lowerColumnFont = fonts->second;
    } else {
        const LOGFONT& font = state.GetSyokiSet().GetZukei().GetLogFont();
        style.upperColumnFont = style.lowerColumnFont = font;
    }
    // Only the upper (target) columns take the heading's text form; the lower columns stay
    // unformed.
    style.upperColumnsFormed = true;
    CPlanFrameBatch batch(state, shapes, layout, std::move(style));
    // An empty maker keeps the batch's own default.
    if (maker) {
        batch.SetMaker(maker);
    }
    CPlanCalendarLayout columns(&state.GetSyokiSet(), &layout);
    columns.BuildWeekColumns(weeks, mondayStart, false);
    return batch.Build(columns.Columns(), rows);
}

} // namespace tembra
