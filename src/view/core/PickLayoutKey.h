// What moves or scales every object a pick lays out on a view: the layout's geometry and
// display options (without the document's change count: selecting and reordering objects move
// none of them), its first row, the places of its first and last date and row and the units of
// offsets, a default font the objects take, and the device context's mapping and resolution.
// The bounds a pick keeps from one pick to the next are dropped when it changes.
#pragma once

#include "platform/Types.h"
#include "render/DrawCacheKey.h"

namespace tembra {

class CDC;
class CPageLayout;

struct PickLayoutKey {
    DrawCacheKey draw;
    int firstRow = 0;
    BOOL clipPass = FALSE;
    CPoint origin;
    CPoint far;
    double dayWidth = 0.0;
    double rowHeight = 0.0;
    LOGFONT defaultFont{};
    int mapMode = 0;
    CPoint windowOrg;
    CSize windowExt;
    CPoint viewportOrg;
    CSize viewportExt;
    int dpiX = 0;
    int dpiY = 0;
    bool printing = false;
    bool operator==(const PickLayoutKey&) const = default;
};

PickLayoutKey PickLayoutKeyOf(CDC* dc, const CPageLayout& layout, const LOGFONT& defaultFont);

} // namespace tembra
