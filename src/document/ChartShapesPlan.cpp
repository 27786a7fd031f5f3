// The frames of a safety-and-health plan sheet over the item columns and the margins beside the
// chart (the titles 週間目標, 実施項目, 災害, 対策, 作業所, 協力会社 and 安全当番 of its bands,
// and the empty margin frames), kept on those areas when they change.
#include "document/ChartShapes.h"

#include "model/PrintArea.h"
#include "model/RecordCast.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "render/PageLayout.h"
#include "shapes/DatePos.h"
#include "shapes/PlanTextFit.h"
#include "shapes/ZukeiString.h"
#include "shapes/ZukeiView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tembra {

namespace {

// The common title of the duty roster, a frame of no tag.
constexpr UINT IDS_ROSTER_TITLE = 5503;
// How far an edge of a frame may lie from the area's edge it was placed at (x to a date and
// back rounds).
constexpr int kEdgeTolerance = 3;

// The spans the plan sheets' builders give their frames beside the chart.
enum class PlanSpan { Items, ItemsLeftHalf, ItemsRightHalf, LeftMargin, RightMargin };
constexpr std::array<PlanSpan, 5> kPlanSpans{PlanSpan::Items, PlanSpan::ItemsLeftHalf,
                                             PlanSpan::ItemsRightHalf, PlanSpan::LeftMargin,
                                             PlanSpan::RightMargin};

struct SpanEdges {
    int left;
    int right;
};

SpanEdges EdgesOf(PlanSpan span, const CPageLayout& page) {
    const CRect items = page.GetKoumokuRect();
    const CRect chart = page.GetChartRect();
    const CRect process = page.GetKouteiRect();
    const int middle = (items.left + items.right) / 2;
    switch (span) {
    case PlanSpan::Items:
        return {items.left, items.right};
    case PlanSpan::ItemsLeftHalf:
        return {items.left, middle};
    case PlanSpan::ItemsRightHalf:
        return {middle, items.right};
    case PlanSpan::LeftMargin:
        return {items.right, chart.left};
    case PlanSpan::RightMargin:
        break;
    }
    return {chart.right, process.right + 1};
}

// The page at 100 %, as it is printed.
CPageLayout AtFull(const CPageLayout& layout) {
    CPageLayout full = layout;
    full.SetZoomPercent(0);
    full.ResetZoom();
    full.RecalcLayout();
    return full;
}

bool IsPlanFrame(const CZukeiString& frame, const std::string& rosterTitle) {
    const WORD tag = frame.GetFrameTag();
    return (tag >= CZukeiString::kTagSai && tag <= CZukeiString::kTagEmpty) ||
           (tag == CZukeiString::kTagNone && frame.GetText() == rosterTitle);
}

// The span a frame was placed over on the page, when it lies exactly over one.
std::optional<PlanSpan> SpanOf(const CZukeiString& frame, const CPageLayout& page) {
    CRect outline = frame.GetDeviceRect(CZukeiLayoutView(page));
    if (outline.IsRectNull()) {
        return std::nullopt;
    }
    outline.NormalizeRect();
    for (const PlanSpan span : kPlanSpans) {
        const SpanEdges edges = EdgesOf(span, page);
        if (std::abs(outline.left - edges.left) <= kEdgeTolerance &&
            std::abs(outline.right - edges.right) <= kEdgeTolerance) {
            return span;
        }
    }
    return std::nullopt;
}

// The date of an edge: the chart's own edges are the period's first and last midnight.
CTime DateAt(const CPageLayout& page, const CZukeiLayoutView& view, int x) {
    const CRect chart = page.GetChartRect();
    if (x == chart.left) {
        return page.GetStartDate();
    }
    if (x == chart.right) {
        return page.GetEndDate() + kOneDay;
    }
    return CZukei::XToDate(view, x);
}

// The frame over the span of the page, on its rows.
void Place(CZukeiString& frame, const CPageLayout& page, PlanSpan span) {
    const CZukeiLayoutView view(page);
    const SpanEdges edges = EdgesOf(span, page);
    const double top = frame.GetTopRow(0);
    const double bottom = frame.GetBottomRow(0);
    CDatePos corner;
    corner.point = CPoint(edges.left, CZukei::RowToY(view, top));
    corner.date = DateAt(page, view, edges.left);
    corner.row = top;
    frame.SetPoint(corner, view, 1);
    corner.point = CPoint(edges.right, CZukei::RowToY(view, bottom));
    corner.date = DateAt(page, view, edges.right);
    corner.row = bottom;
    frame.SetPoint(corner, view, 2);
}

// The frame's font at the height the paper gives its kind of frame, at its face's own width (a
// narrowing for another paper goes).
void AtPaperHeight(CZukeiString& frame, LONG height) {
    LOGFONT font = frame.GetFont();
    if (height == 0 || font.lfHeight == 0) {
        return;
    }
    font.lfHeight = font.lfHeight < 0 ? -height : height;
    font.lfWidth = 0;
    frame.SetFont(font);
    frame.SetUpdate(TRUE);
}

// The frame's text at the paper's height, lowered to what the frame holds.
void FitToPaper(CZukeiString& frame, const CPageLayout& page, int paper) {
    if (frame.GetText().empty()) {
        return;
    }
    if (paper >= kPaperA4 && paper <= kPaperA1) {
        AtPaperHeight(frame, CChartShapes::PaperTextHeight(paper));
    }
    frame.SetUpdate(TRUE);
    FitPlanFrameText(frame, page);
}

// A day frame of the duty roster: a duty frame over the chart, one day wide, that holds a name
// or a holiday mark.
bool IsDayFrame(const CZukeiString& frame) {
    return frame.GetFrameTag() == CZukeiString::kTagEmpty && !frame.GetText().empty() &&
           frame.GetEndDate(0) - frame.GetStartDate(0) == kOneDay;
}

} // namespace

void CChartShapes::KeepPlanFramesOnAreas(const std::function<void()>& change, bool recorded) {
    const CPageLayout* view = GetFirstViewLayout();
    if (view == nullptr) {
        change();
        return;
    }
    const CPageLayout before = AtFull(*view);
    const std::string rosterTitle = LoadString(IDS_ROSTER_TITLE);
    struct Placed {
        CZukeiString* frame;
        PlanSpan span;
    };
    std::vector<Placed> placed;
    std::vector<CZukeiString*> days;
    for (POSITION pos = m_objects.GetZukeiList().GetHeadPosition(); pos != nullptr;) {
        auto* frame = dynamic_cast<CZukeiString*>(AsZukei(m_objects.GetZukeiList().GetNext(pos)));
        if (frame == nullptr || frame->GetPointMode() != kPlaceOnChart ||
            !IsPlanFrame(*frame, rosterTitle)) {
            continue;
        }
        if (const std::optional<PlanSpan> span = SpanOf(*frame, before)) {
            placed.push_back({frame, *span});
        } else if (IsDayFrame(*frame)) {
            days.push_back(frame);
        }
    }
    change();
    if (placed.empty() && days.empty()) {
        return;
    }
    // The page the view lays out next: the same, over the new areas.
    const CPageLayout after = AtFull(before);
    const int paper = m_syokiSet.GetPageSetting().GetPaper();
    // A step over frames, each change recorded for the undo when asked.
    const auto record = [&](std::span<CZukeiString* const> frames,
                            const std::function<void()>& step) {
        std::vector<std::unique_ptr<CZukei>> was;
        for (CZukeiString* frame : frames) {
            was.push_back(recorded ? frame->Clone() : nullptr);
        }
        step();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (was[i] != nullptr &&
                m_undo.AddChange(was[i].get(), static_cast<CZukei*>(frames[i])) != 0) {
                was[i].release(); // the history's now
            }
        }
    };
    for (const Placed& p : placed) {
        record(std::span(&p.frame, 1), [&] {
            Place(*p.frame, after, p.span);
            FitToPaper(*p.frame, after, paper);
        });
    }
    if (!days.empty()) {
        // The roster's names at the paper's height, at one size across the band as they were
        // made (every text of the band fitting every frame).
        std::vector<std::string> texts;
        for (const CZukeiString* frame : days) {
            if (std::find(texts.begin(), texts.end(), frame->GetText()) == texts.end()) {
                texts.push_back(frame->GetText());
            }
        }
        record(days, [&] {
            for (CZukeiString* frame : days) {
                AtPaperHeight(*frame, PlanDayFrameHeight(paper));
            }
            FitPlanFramesAlike(days, after, texts);
        });
    }
    m_notifier.Tell(ChartChange::Whole);
}

} // namespace tembra
