// The labels of a process as they are drawn: its terms with their leader lines and its resource
// label, each text with its white background, hyperlink mark and frame as its style flags ask.
#include "render/KouteiDraw.h"

#include "model/ConfigBase.h"
#include "model/ConfigChart.h"
#include "model/DcUtility.h"
#include "model/Koutei.h"
#include "model/OperationState.h"
#include "model/Shigen.h"
#include "model/SyokiSet.h"
#include "model/Utility.h"
#include "model/Yogo.h"
#include "platform/Colors.h"
#include "platform/DC.h"
#include "render/DrawConstants.h"
#include "render/KouteiLabels.h"
#include "render/LabelTextDraw.h"
#include "render/PageLayout.h"
#include "render/ScreenColors.h"
#include "render/ScreenDetail.h"
#include "render/StyledDraw.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace tembra {

namespace {

// Feedback draws with R2_NOT, which inverts what is under it, so drawing the same label again
// restores the pixels; every other mode copies the pen.
int RopOf(int mode) {
    return mode == kKouteiDrawFeedback ? R2_NOT : R2_COPYPEN;
}

// Null when the layout has no settings; the callers then take the default font from the process's
// first term or from its resource list.
const CConfigChart* LabelChartSettings(const CPageLayout& layout) {
    const CSyokiSet* set = layout.GetSyokiSet();
    return set != nullptr ? &set->GetChart() : nullptr;
}

// One label text in its rectangle at its reference point (x, y).
void DrawLabelText(CDC* dc, const CPageLayout& layout, const CElemAttr& attr,
                   const LOGFONT& defaultFont, const CRect& rect, int x, int y, COLORREF color,
                   const std::string& text, bool hyperlink, int rop) {
    // In simple-text mode the text, its white background and its upright runs are skipped, and
    // only the hyperlink mark and the frame are drawn. The mark never appears on a printing device
    // context.
    const bool simple = layout.IsSimpleText() != FALSE;
    const bool mark = layout.IsHyperlinkMark() != FALSE && hyperlink && !dc->IsPrinting();
    if (!simple) {
        // The white opaque rectangle goes down before the mark and the text, so it hides the lines
        // behind the label without covering the text.
        if ((attr.m_attrb & kLabelOutline) != 0) {
            DrawStyledRect(dc, rect, kNoLine, 0, kWhite, kWhiteFill, kWhite, rop, OPAQUE);
        }
        if (mark) {
            DrawHyperlinkMark(dc, layout, rect, rop);
        }
        const bool vertical = (attr.m_attrb & kLabelVertical) != 0;
        // The upright flag counts only for vertical text, which is then handed both the rotated
        // text font and the unrotated upright font.
        if (vertical && (attr.m_attrb & kLabelUprightSingleByte) != 0) {
            DrawUprightRuns(dc, GetLabelUprightFont(attr, defaultFont, layout),
                            GetLabelTextFont(attr, defaultFont, layout), rect, x, y, text, color,
                            rop);
        } else {
            const LOGFONT font = GetLabelTextFont(attr, defaultFont, layout);
            DrawStyledText(dc, x, y, &font, color, text, 0, rop, TRANSPARENT);
        }
    } else if (mark) {
        DrawHyperlinkMark(dc, layout, rect, rop);
    }
    // Simplified texts show their frame in place of the text.
    if (simple || (attr.m_attrb & kLabelFrame) != 0) {
        // The frame comes last: a one-unit solid pen in the text colour, drawn transparent over
        // what is already there.
        DrawStyledRect(dc, rect, kSolid, 1, color, kNoFill, kWhite, rop, TRANSPARENT);
    }
}

// The leader line of a term at place 4 or 5: from the process to the label's near lower corner
// and under the label to its other lower corner, g below the label.
void DrawLeader(const CKoutei& koutei, CDC* dc, const CPageLayout& layout, int index,
                const CRect& rect, const LOGFONT& defaultFont, int mode) {
    // The index must name an existing term, since it is dereferenced unchecked. g is a tenth of
    // the default font height, zoomed; for example, lfHeight -120 gives 12 before zoom.
    const CYogo& term = *koutei.GetYogo(index);
    const bool left = term.GetAttr().m_form == kYogoPlaceLeaderLeft;
    const int g = layout.Zoom(std::abs(defaultFont.lfHeight) / 10);
    const CPoint near(left ? rect.left : rect.right, rect.bottom - g);
    const CPoint far(left ? rect.right : rect.left, rect.bottom - g);
    int x = 0;
    int y = 0;
    // x, y start as the term's midpoint on the process for its date kind, and GetYogoLeaderStart
    // works the leader's start from them and the near corner.
    GetYogoMidpoint(koutei, layout, term.GetDateKind(), x, y);
    GetYogoLeaderStart(koutei, layout, index, x, y, near.x, near.y);
    // Normal mode draws plain black, and other modes map black through GetDrawColor; feedback also
    // inverts through RopOf.
    const COLORREF color = mode == kKouteiDrawNormal ? kBlack : GetDrawColor(kBlack, mode);
    const int rop = RopOf(mode);
    DrawStyledPolyline(dc, x, y, near.x, near.y, kSolid, 1, color, rop, TRANSPARENT);
    DrawStyledPolyline(dc, near.x, near.y, far.x, far.y, kSolid, 1, color, rop, TRANSPARENT);
}

} // namespace

// Feedback drawing happens only while the operation works on terms; a null device context or no
// terms draws nothing.
void DrawYogoLabels(CKoutei& koutei, CDC* dc, const CPageLayout& layout, int mode,
                    LONG objectMode) {
    if (dc == nullptr || koutei.GetYogoCount() == 0) {
        return;
    }
    if (mode == kKouteiDrawFeedback && objectMode != COperationState::kModeYogo) {
        return;
    }
    const CConfigChart* chart = LabelChartSettings(layout);
    // The chart's term font when settings exist, otherwise the first term's own font, which exists
    // because the count was checked above.
    const LOGFONT defaultFont =
        chart != nullptr ? chart->GetYogoAttr().GetLogFont() : koutei.GetYogo(0)->GetLogFont();
    // A term too small to be read is left out with its leader; the stacking of the terms is
    // only worked out for one that is drawn.
    const auto readable = [&](int i) {
        return ScreenDetail::IsReadable(
            dc, GetLabelTextFont(koutei.GetYogo(i)->GetAttr(), defaultFont, layout));
    };
    // If no term can be read, the stack table is never built.
    bool anyReadable = false;
    for (int i = 0; i < koutei.GetYogoCount() && !anyReadable; ++i) {
        anyReadable = readable(i);
    }
    if (!anyReadable) {
        return;
    }
    const std::unique_ptr<YogoStackTable> table =
        BuildYogoStackTable(koutei, layout, dc, defaultFont);
    if (!table) {
        return;
    }
    // The terms are walked from last to first, so a lower index is drawn over any higher one it
    // overlaps. A term whose rectangle CalcYogoRect rejects with 0 is skipped.
    for (int i = koutei.GetYogoCount() - 1; i >= 0; --i) {
        const CYogo& term = *koutei.GetYogo(i);
        int x = 0;
        int y = 0;
        CRect rect;
        if (!readable(i) || CalcYogoRect(koutei, layout, dc, i, table.get(), &x, &y, &rect) == 0) {
            continue;
        }
        // With selection shown, each term gets its own mode, and SetDrawMode stores it on the
        // process; after the loop the process keeps the mode of the last term drawn.
        const int termMode =
            layout.ShowsSelection() ? GetYogoDrawMode(koutei, i, mode, objectMode) : mode;
        koutei.SetDrawMode(termMode);
        const CElemAttr& attr = term.GetAttr();
        if (attr.m_form == kYogoPlaceLeaderLeft || attr.m_form == kYogoPlaceLeaderRight) {
            DrawLeader(koutei, dc, layout, i, rect, defaultFont, termMode);
        }
        // The text is copied before FormatYogoText expands its macros and cuts it to the term's
        // capacity.
        std::string text = term.GetText();
        FormatYogoText(koutei, layout, term, text);
        DrawLabelText(dc, layout, attr, defaultFont, rect, x, y,
                      GetDrawColor(attr.m_color, termMode), text, !term.GetHyperlink().empty(),
                      RopOf(termMode));
    }
}

// Display mode 0 hides the resource label. Mode 2 shows amounts only, and any other mode shows the
// name and the amount.
void DrawShigenLabel(CKoutei& koutei, CDC* dc, const CPageLayout& layout, int mode,
                     LONG objectMode) {
    const int count = koutei.GetShigenCount();
    if (dc == nullptr || count == 0 || layout.GetShigenDispMode() == 0) {
        return;
    }
    if (mode == kKouteiDrawFeedback && objectMode != COperationState::kModeShigen) {
        return;
    }
    const CShigen& list = *koutei.GetShigen();
    const CElemAttr& attr = list.GetAttr();
    const CConfigChart* chart = LabelChartSettings(layout);
    const LOGFONT defaultFont =
        chart != nullptr ? chart->GetShigenAttr().GetLogFont() : list.GetLogFont();
    if (!ScreenDetail::IsReadable(dc, GetLabelTextFont(attr, defaultFont, layout))) {
        return;
    }
    // Without a document, nameLength and largest stay 0, so the names are blank and the amounts
    // get one digit of width.
    const IPageLayoutDocument* document = layout.GetDocument();
    int nameLength = 0;
    int largest = 0;
    if (document != nullptr) {
        document->MeasureShigenList(*koutei.GetShigen(), nameLength, largest);
    }
    const int labelMode =
        layout.ShowsSelection() ? GetShigenDrawMode(koutei, mode, objectMode) : mode;
    koutei.SetDrawMode(labelMode);
    COLORREF color = GetDrawColor(attr.m_color, labelMode);
    // Only normal screen drawing passes the colour through ScreenTextColor; printing keeps the
    // attribute's colour.
    if (labelMode == kKouteiDrawNormal && !dc->IsPrinting()) {
        color = ScreenTextColor(color, kBlack);
    }
    // The amounts right-aligned to the digits of the largest.
    const int digits = static_cast<int>(StringPrintf("%d", largest).size());
    const bool amountsOnly = layout.GetShigenDispMode() == 2;
    for (int line = 0; line < count; ++line) {
        int x = 0;
        int y = 0;
        CRect rect;
        if (CalcShigenRect(koutei, layout, dc, line, &x, &y, &rect) == 0) {
            continue;
        }
        // Line indexes the entries directly, so the entry list must have at least GetShigenCount()
        // entries.
        const CShigenData& entry = *list.GetEntries()[static_cast<std::size_t>(line)];
        const std::string amount =
            StringPrintf("%*d", digits, static_cast<int>(entry.GetQuantity()));
        std::string text = "[";
        if (!amountsOnly) {
            std::string name;
            // Resource numbers are one-based here. A failed lookup leaves a blank name, which is
            // padded to nameLength so the amounts line up. For example, with nameLength 6 and 4
            // digits, "Pump" and 12 give "[Pump     12]".
            if (document == nullptr ||
                document->GetShigenName(static_cast<int>(entry.GetNumber()) - 1, name) < 0) {
                name.clear();
            }
            if (static_cast<int>(name.size()) < nameLength) {
                name.append(static_cast<std::size_t>(nameLength) - name.size(), ' ');
            }
            text += name + " ";
        }
        text += amount + "]";
        // Resource labels never show the hyperlink mark.
        DrawLabelText(dc, layout, attr, defaultFont, rect, x, y, color, text, false,
                      RopOf(labelMode));
    }
}

} // namespace tembra
