/*
 * Supports the batch build of a plan sheet's disaster and countermeasure frame pairs: the column
 * units and widths the dialog offers, the default rows, the overlap question and the build itself.
 * BuildDisasterFrames fills a plan frame batch style with the two tags and headings, lays out
 * calendar columns for the chosen width and unit, and hands those columns and the rows to the
 * batch.
 */
#include "safety/DisasterFrames.h"

#include "document/state/DocumentState.h"
#include "model/SyokiSet.h"
#include "platform/Sjis.h"
#include "render/PageLayout.h"
#include "safety/PlanCalendarLayout.h"
#include "shapes/ZukeiString.h"

#include <array>

namespace tembra {

namespace {

// The upper and lower frame tags, passed together to the overlap question.
constexpr std::array<WORD, 2> kDisasterTags{CZukeiString::kTagSai, CZukeiString::kTagTai};

bool IsColumnUnit(int unit) {
    return unit == kUnitDay || unit == kUnitWeek || unit == kUnitYear;
}

} // namespace

std::vector<int> DisasterColumnUnits(const CSyokiSet& settings) {
    std::vector<int> units{kUnitMonth};
    const int label = settings.GetDateUnit();
    const int ruled = settings.GetKeisenUnit();
    if (IsColumnUnit(label)) {
        units.push_back(label);
    }
    // A ruled-line unit equal to the label unit is skipped so no unit is offered twice; month can
    // only come first, since IsColumnUnit excludes it.
    if (ruled != label && IsColumnUnit(ruled)) {
        units.push_back(ruled);
    }
    return units;
}

std::vector<int> PlanColumnWidths(int unit) {
    std::vector<int> widths;
    for (int i = 0; i < kThinningStepCount; ++i) {
        const int step = GetThinningStep(unit, i);
        // A zero step ends the table early, so fewer than kThinningStepCount widths may come back.
        if (step == 0) {
            break;
        }
        widths.push_back(step);
    }
    return widths;
}

std::string PlanUnitName(int unit) {
    static constexpr std::array<const char*, 4> kNames{"日", "週", "月", "年"};
    if (unit < 0 || unit >= static_cast<int>(kNames.size())) {
        return {};
    }
    return Sjis::FromUtf8(kNames[static_cast<std::size_t>(unit)]);
}

PlanBandRows DisasterDefaultRows(const CDocumentState& state) {
    return DisasterDefaultRows(state.GetSyokiSet().GetRowSpan(), state.GetSheetRowCount());
}

bool CheckDisasterOverlap(const CChartShapes& shapes, const PlanBandRows& rows) {
    return ConfirmPlanOverlap(shapes, rows, kDisasterTags, Sjis::FromUtf8("災害と対策"));
}

bool BuildDisasterFrames(CDocumentState& state, CChartShapes& shapes, const CPageLayout& layout,
                         int width, int unit, const PlanBandRows& rows,
                         const CPlanFrameBatch::Maker& maker) {
    PlanBatchStyle style;
    style.upperTag = CZukeiString::kTagSai;
    style.lowerTag = CZukeiString::kTagTai;
    style.upperHeading = Sjis::FromUtf8("予測される災害");
    style.lowerHeading = Sjis::FromUtf8("上記事項の安全対策");
    style.upperHeadingFace = style.lowerHeadingFace = PlanMinchoFace();
    CPlanFrameBatch batch(state, shapes, layout, std::move(style));
    // An empty maker leaves the batch's own frame maker in place.
    if (maker) {
        batch.SetMaker(maker);
    }
    CPlanCalendarLayout columns(&state.GetSyokiSet(), &layout);
    columns.BuildColumns(width, unit);
    return batch.Build(columns.Columns(), rows);
}

} // namespace tembra
