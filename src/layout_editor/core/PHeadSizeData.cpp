/*
 * Holds a paper layout's size record: an array of area rectangles and an array of division counts,
 * both reached by index. Reads outside the arrays give an empty rectangle or zero, and writes
 * outside them are ignored. The four margin areas are reached by area code through a small table
 * that maps each code to one rectangle index and two division indexes. Draw paints the paper, date
 * and edit areas and frames the margin areas. DrawPartitionLines splits the current area into
 * equal columns and rows as guide lines.
 */
#include "layout_editor/core/PHeadSizeData.h"

#include "layout_editor/core/LayoutDraw.h"
#include "layout_editor/core/LayoutGeometry.h"
#include "layout_editor/core/LayoutView.h"

#include <algorithm>

namespace marquell {

// Registers the class for MFC serialization with CLayoutData as its base and schema number 1.
IMPLEMENT_SERIAL(CPHeadSizeData, CLayoutData, 1)

namespace {

using namespace tembra;

constexpr COLORREF kPaperWhite = RGB(255, 255, 255);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kAreaFrame = RGB(128, 128, 128);
constexpr int kPartitionWidth = 3;

// Indexes into the rectangle and division arrays for one area code.
struct AreaKeys {
    int rect;
    int vertical;
    int horizontal;
};
// The rectangle and the divisions of each area code.
constexpr AreaKeys kAreaKeys[] = {
    {kLayoutHeaderArea, kLayoutVpartition, kLayoutHpartition},
    {kLayoutFooterArea, kLayoutVpartitionB, kLayoutHpartitionB},
    {kLayoutLeftArea, kLayoutVpartitionL, kLayoutHpartitionL},
    {kLayoutRightArea, kLayoutVpartitionR, kLayoutHpartitionR},
};

// The area code is used directly as the table index, so the table's order must follow the codes. A
// code outside 0 to 3 gives null, and the callers then answer an empty rectangle or zero
// divisions.
const AreaKeys* KeysOf(int areaCode) {
    return areaCode >= 0 && areaCode < static_cast<int>(std::size(kAreaKeys)) ? &kAreaKeys[areaCode]
                                                                              : nullptr;
}

// A rectangle with no width or no height has no area, so it is neither filled nor framed.
bool HasHeadArea(const CRect& rect) {
    return rect.left != rect.right && rect.top != rect.bottom;
}

} // namespace

CRect CPHeadSizeData::GetArea(int index) const {
    return index >= 0 && index < kLayoutRectCount ? m_areas[static_cast<std::size_t>(index)]
                                                  : CRect();
}

void CPHeadSizeData::SetArea(int index, const CRect& rect) {
    if (index >= 0 && index < kLayoutRectCount) {
        m_areas[static_cast<std::size_t>(index)] = rect;
    }
}

int CPHeadSizeData::GetPartition(int index) const {
    return index >= 0 && index < kLayoutPartitionCount
               ? m_partitions[static_cast<std::size_t>(index)]
               : 0;
}

void CPHeadSizeData::SetPartition(int index, int value) {
    if (index >= 0 && index < kLayoutPartitionCount) {
        m_partitions[static_cast<std::size_t>(index)] = value;
    }
}

CRect CPHeadSizeData::GetAreaRect(int areaCode) const {
    const AreaKeys* keys = KeysOf(areaCode);
    return keys != nullptr ? GetArea(keys->rect) : CRect();
}

void CPHeadSizeData::GetPartitions(int areaCode, int& vertical, int& horizontal) const {
    const AreaKeys* keys = KeysOf(areaCode);
    vertical = keys != nullptr ? GetPartition(keys->vertical) : 0;
    horizontal = keys != nullptr ? GetPartition(keys->horizontal) : 0;
}

void CPHeadSizeData::SetPartitions(int areaCode, int vertical, int horizontal) {
    if (const AreaKeys* keys = KeysOf(areaCode)) {
        SetPartition(keys->vertical, vertical);
        SetPartition(keys->horizontal, horizontal);
    }
}

void CPHeadSizeData::Draw(CDC* dc, const ILayoutView& view, int /*mode*/) const {
    const auto fill = [&](int index, COLORREF color) {
        const CRect rect = NormalizedLayoutRect(GetArea(index));
        if (HasHeadArea(rect)) {
            DrawRect(dc, view.ToView(rect), -1, 0, color, kBrushSolid, color, R2_COPYPEN, -1);
        }
    };
    // Painted in this order so that the grey date and edit areas lie over the white paper.
    fill(kLayoutPaperArea, kPaperWhite);
    fill(kLayoutDateArea, kLightGrey);
    fill(kLayoutEditArea, kLightGrey);
    // The margin areas get only a dotted frame, drawn one side at a time in view coordinates.
    for (const AreaKeys& keys : kAreaKeys) {
        const CRect rect = NormalizedLayoutRect(GetArea(keys.rect));
        if (!HasHeadArea(rect)) {
            continue;
        }
        const CRect r = view.ToView(rect);
        DrawDottedLine(dc, r.left, r.top, r.right, r.top, kAreaFrame, R2_COPYPEN, TRANSPARENT);
        DrawDottedLine(dc, r.right, r.top, r.right, r.bottom, kAreaFrame, R2_COPYPEN, TRANSPARENT);
        DrawDottedLine(dc, r.left, r.bottom, r.right, r.bottom, kAreaFrame, R2_COPYPEN,
                       TRANSPARENT);
        DrawDottedLine(dc, r.left, r.top, r.left, r.bottom, kAreaFrame, R2_COPYPEN, TRANSPARENT);
    }
}

void CPHeadSizeData::DrawPartitionLines(CDC* dc, const ILayoutView& view, int vertical,
                                        int horizontal) const {
    const CRect area = NormalizedLayoutRect(GetAreaRect(m_currentArea));
    const LONG width = area.Width();
    // Layout y runs upward, so once normalized, top lies above bottom and the height is top minus
    // bottom.
    const LONG height = area.top - area.bottom;
    // More divisions than units of the area would only draw the same lines again.
    const long long across = std::min<long long>(vertical, width);
    const long long down = std::min<long long>(horizontal, height);
    const auto line = [&](const CPoint& from, const CPoint& to) {
        const CPoint a = view.ToView(from);
        const CPoint b = view.ToView(to);
        DrawLine(dc, a.x, a.y, b.x, b.y, PS_SOLID, kPartitionWidth, kLightGrey, R2_COPYPEN, -1);
    };
    // Column i lies at width * i / across from the left edge: a width of 90 with 3 divisions puts
    // lines at 30 and 60. One division or fewer, or an empty area, draws no line.
    for (long long i = 1; i < across; ++i) {
        const LONG x = area.left + RoundHalfDown(static_cast<double>(width) * i / across);
        line(CPoint(x, area.top), CPoint(x, area.bottom));
    }
    for (long long j = 1; j < down; ++j) {
        // Rows are counted down from the top edge, hence the subtraction.
        const LONG y = area.top - RoundHalfDown(static_cast<double>(height) * j / down);
        line(CPoint(area.left, y), CPoint(area.right, y));
    }
}

// A full copy through the copy constructor, handed back as the base type.
std::unique_ptr<CLayoutData> CPHeadSizeData::MakeCopy() const {
    return std::unique_ptr<CLayoutData>(new CPHeadSizeData(*this));
}

} // namespace marquell
