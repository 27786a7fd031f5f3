/*
 * Works out the plan rows that the duty frames, the disaster bands and the weekly target bands
 * take, and asks before frames are built over rows that already hold tagged frames. A frame's rows
 * are read as its top row position + 1 through its bottom row position, both when the duty frames
 * are found and when an overlap is reported. The default-row functions cap rowCount a fixed
 * distance below planRowLimit and fall back to single rows on short charts. ConfirmPlanOverlap
 * takes the first overlap from FindPlanOverlap and names its tag with PlanFrameName in the
 * question.
 */
#include "safety/PlanBandRows.h"

#include "document/ChartShapes.h"
#include "model/Utility.h"
#include "platform/StringTable.h"
#include "platform/Ui.h"
#include "shapes/ZukeiString.h"

#include <algorithm>
#include <limits>

namespace tembra {

namespace {

constexpr UINT kOverlapQuestion = 5162;
// The duty frames of the safety duty roster.
constexpr WORD kBandDutyTag = CZukeiString::kTagEmpty;

} // namespace

PlanRowRange PlanRowRange::Ordered() const {
    // Lets a band given bottom-up be searched as first ≤ last.
    return {std::min(first, last), std::max(first, last)};
}

std::optional<PlanRowRange> FindDutyRows(const CChartShapes& shapes) {
    // The extreme starting values make the first duty frame set both ends.
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    bool any = false;
    for (POSITION pos = shapes.GetHeadZukeiPosition(); pos != nullptr;) {
        const auto* text = DynamicDowncast<CZukeiString>(shapes.GetNextZukei(pos));
        if (text == nullptr || text->GetKind() != kZukeiFramedString ||
            text->GetFrameTag() != kBandDutyTag) {
            continue;
        }
        any = true;
        top = std::min(top, static_cast<int>(text->GetTopRow(0) + 1));
        bottom = std::max(bottom, static_cast<int>(text->GetBottomRow(0)));
    }
    if (!any) {
        return std::nullopt;
    }
    return PlanRowRange{top, bottom};
}

PlanBandRows DisasterDefaultRows(int rowCount, int planRowLimit) {
    int r = rowCount;
    // A planRowLimit of 0 means no cap; for example rowCount 40 and planRowLimit 25 differ by 15 >
    // 10, so r becomes 35.
    if (planRowLimit != 0 && r - planRowLimit > 10) {
        r = planRowLimit + 10;
    }
    if (r < 2) {
        return {{r, r}, {r, r}};
    }
    if (r >= 10) {
        // With r = 35, the upper band is 26..30 and the lower is 31..35; r from 2 to 9 gives the
        // single rows r-1 and r.
        return {{r - 9, r - 5}, {r - 4, r}};
    }
    return {{r - 1, r - 1}, {r, r}};
}

PlanBandRows WeekTargetDefaultRows(int rowCount, int planRowLimit,
                                   const std::optional<PlanRowRange>& duty) {
    int n = rowCount;
    if (planRowLimit != 0 && n - planRowLimit > 11) {
        n = planRowLimit + 11;
    }
    if (n < 4) {
        return {{n, n}, {n, n}};
    }
    if (n <= 10) {
        // For example n = 8 gives upper row 5 and lower row 6.
        return {{n - 3, n - 3}, {n - 2, n - 2}};
    }
    // With n = 36, the bands are 26..27 and 28..31, unless duty frames move them.
    PlanBandRows rows{{n - 10, n - 9}, {n - 8, n - 5}};
    if (duty) {
        const int t = duty->first;
        const int b = duty->last;
        // Above them only while the rows are the chart's (duty frames left below a chart whose
        // rows were cut since).
        if (t > 6 && t - 1 <= n) {
            rows = {{t - 6, t - 5}, {t - 4, t - 1}};
        } else if (n - b >= 6) {
            rows = {{b + 1, b + 2}, {b + 3, b + 6}};
        }
    }
    return rows;
}

std::optional<PlanOverlap> FindPlanOverlap(const CChartShapes& shapes, const PlanBandRows& rows,
                                           std::span<const WORD> tags) {
    // The upper band is searched before the lower, and within a band the tags are tried in the
    // given order; the first frame found is the one reported.
    for (const PlanRowRange band : {rows.upper.Ordered(), rows.lower.Ordered()}) {
        for (const WORD tag : tags) {
            if (const CZukeiString* frame = shapes.FindTextZukei(tag, band.first, band.last)) {
                return PlanOverlap{static_cast<int>(frame->GetTopRow(0)) + 1,
                                   static_cast<int>(frame->GetBottomRow(0)), tag};
            }
        }
    }
    return std::nullopt;
}

std::string PlanFrameName(WORD tag) {
    switch (tag) {
    case CZukeiString::kTagSai:
        return LoadString(5504);
    case CZukeiString::kTagTai:
        return LoadString(5505);
    case CZukeiString::kTagMoku:
        return LoadString(5500);
    case CZukeiString::kTagJitsu:
        return LoadString(5501);
    case kBandDutyTag:
        return LoadString(5503);
    default:
        // An unknown tag leaves the frame name in the question empty.
        return {};
    }
}

bool ConfirmPlanOverlap(const CChartShapes& shapes, const PlanBandRows& rows,
                        std::span<const WORD> tags, const std::string& batchName) {
    const std::optional<PlanOverlap> overlap = FindPlanOverlap(shapes, rows, tags);
    if (!overlap) {
        return true;
    }
    const std::string question =
        StringPrintf(LoadString(kOverlapQuestion).c_str(), overlap->firstRow, overlap->lastRow,
                     PlanFrameName(overlap->tag), batchName);
    // No is the default button, so pressing Enter declines, and every answer but Yes returns
    // false.
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace tembra
