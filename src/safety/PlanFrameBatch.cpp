/*
 * Makes the text frames of a plan batch: one frame in the upper band and one in the lower for each
 * of three heading areas and for each pair of adjacent column boundaries. Build opens one edit
 * transaction for the whole batch, orders the band rows and calls AddPair, which calls AddFrame
 * for each band. AddFrame takes the face, tag, text or font from the batch style, places the frame
 * through a CPlanCalendarLayout position and hands it to the chart shapes at once. A failed
 * creation stops the batch and keeps the frames already made.
 */
#include "safety/PlanFrameBatch.h"

#include "document/ChartShapes.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "model/PrintArea.h"
#include "model/Utility.h"
#include "platform/Sjis.h"
#include "render/PageLayout.h"
#include "safety/PlanCalendarLayout.h"
#include "shapes/PlanTextFit.h"
#include "shapes/ZukeiString.h"
#include "shapes/ZukeiView.h"

#include <array>

namespace tembra {

namespace {

void FormFrameText(CZukeiString& frame) {
    frame.GetTextAttr().m_form = 1;
    frame.GetTextAttr().m_attrb = 0;
}

} // namespace

LOGFONT PlanFaceFont(const std::string& face, LONG height) {
    LOGFONT font;
    EnumFontFaces(font, face, -height, 0);
    return font;
}

void PlacePlanFrame(CZukeiString& frame, const CPageLayout& layout, int left, int right,
                    const PlanRowRange& band, bool snapLeft, bool snapRight) {
    const CZukeiLayoutView view(layout);
    CPlanCalendarLayout position(layout.GetSyokiSet(), &layout);
    // Rows are inclusive: band 3..5 runs from the y of row 2 (the top of row 3) to the y of row 5.
    // Corner 1 is the top left and corner 2 the bottom right, and each corner's midnight snap is
    // optional.
    const int top = CZukei::RowToY(view, band.first - 1);
    const int bottom = CZukei::RowToY(view, band.last);
    position.SetPosition(left, top, CZukei::XToDate(view, left), band.first - 1);
    if (snapLeft) {
        position.SnapToDay(view);
    }
    frame.SetPoint(position.GetPosition(), view, 1);
    position.SetPosition(right, bottom, CZukei::XToDate(view, right), band.last);
    if (snapRight) {
        position.SnapToDay(view);
    }
    frame.SetPoint(position.GetPosition(), view, 2);
}

std::string PlanMinchoFace() {
    return kDefaultFaceName;
}

std::string PlanGothicFace() {
    return Sjis::FromUtf8("ＭＳ ゴシック");
}

std::optional<std::pair<LOGFONT, LOGFONT>> WeekTargetFonts(int paper) {
    struct Heights {
        LONG target;
        LONG action;
    };
    // By paper code: A4, B4, A3, A3 upright, A2, A1.
    constexpr std::array<Heights, 6> kHeights{
        {{24, 22}, {28, 26}, {30, 28}, {24, 22}, {40, 40}, {40, 40}}};
    // The paper code indexes the height table directly; any code outside A4..A1 gives no fonts.
    if (paper < kPaperA4 || paper > kPaperA1) {
        return std::nullopt;
    }
    const Heights h = kHeights[static_cast<std::size_t>(paper)];
    return std::make_pair(PlanFaceFont(PlanGothicFace(), h.target),
                          PlanFaceFont(PlanMinchoFace(), h.action));
}

CPlanFrameBatch::CPlanFrameBatch(CDocumentState& state, CChartShapes& shapes,
                                 const CPageLayout& layout, PlanBatchStyle style)
    : m_state(state), m_shapes(shapes), m_layout(layout), m_style(std::move(style)),
      m_make([&shapes](std::string_view face) { return shapes.CreateTextZukei(face); }) {}

bool CPlanFrameBatch::AddPair(int left, int right, const PlanBandRows& rows, int heading,
                              bool snapLeft, bool snapRight) {
    // Each frame is added as soon as it is made: a frame made is recorded in the undo history,
    // so it must be in the document when the next one fails.
    return AddFrame(left, right, rows.upper, true, heading, snapLeft, snapRight) &&
           AddFrame(left, right, rows.lower, false, heading, snapLeft, snapRight);
}

bool CPlanFrameBatch::AddFrame(int left, int right, const PlanRowRange& band, bool upper,
                               int heading, bool snapLeft, bool snapRight) {
    // Heading 0 gets the band's heading text, forming and text fitting; headings 1 and 2 get only
    // the heading face. Column frames (−1) use the Mincho face, the style's column font when it
    // has one, and forming when the style asks for it.
    const bool isHeading = heading >= 0;
    const std::string& headingFace = upper ? m_style.upperHeadingFace : m_style.lowerHeadingFace;
    std::unique_ptr<CZukeiString> frame = m_make(isHeading ? headingFace : PlanMinchoFace());
    if (frame == nullptr) {
        return false;
    }
    frame->SetFrameTag(upper ? m_style.upperTag : m_style.lowerTag);
    frame->SetUpdate(TRUE);
    if (heading == 0) {
        frame->SetText(upper ? m_style.upperHeading : m_style.lowerHeading);
        FormFrameText(*frame);
    } else if (!isHeading) {
        const std::optional<LOGFONT>& font =
            upper ? m_style.upperColumnFont : m_style.lowerColumnFont;
        if (font) {
            frame->SetFont(*font);
        }
        if (upper ? m_style.upperColumnsFormed : m_style.lowerColumnsFormed) {
            FormFrameText(*frame);
        }
    }

    PlacePlanFrame(*frame, m_layout, left, right, band, snapLeft, snapRight);
    // Fitting runs after placement, once the frame has its size.
    if (heading == 0) {
        FitPlanFrameText(*frame, m_layout);
    }
    m_shapes.AddZukei(frame.release());
    return true;
}

bool CPlanFrameBatch::Build(const std::vector<int>& columns, const PlanBandRows& rows) {
    const CEditTransaction edit(m_state.GetUndoHistory(), ChartChange::Shapes);
    const PlanBandRows ordered{rows.upper.Ordered(), rows.lower.Ordered()};
    const CRect items = m_layout.GetKoumokuRect();
    const CRect chart = m_layout.GetChartRect();
    const CRect process = m_layout.GetKouteiRect();
    // The heading pairs are the item area, the span from the item area's right edge to the chart's
    // left edge (right end snapped), and the span from the chart's right edge to one past the
    // process area's right edge.
    const bool made = AddPair(items.left, items.right, ordered, 0, false, false) &&
                      AddPair(items.right, chart.left, ordered, 1, false, true) &&
                      AddPair(chart.right, process.right + 1, ordered, 2, false, false);
    if (!made) {
        return false;
    }
    // Fewer than two boundaries give no column frames; each column's both ends snap to midnight.
    for (std::size_t j = 0; j + 1 < columns.size(); ++j) {
        if (!AddPair(columns[j], columns[j + 1], ordered, -1, true, true)) {
            return false;
        }
    }
    return true;
}

} // namespace tembra
