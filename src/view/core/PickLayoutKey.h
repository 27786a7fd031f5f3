// What moves or scales every object a pick lays out on a view: the layout's geometry and
// display options (without the document's change count: selecting and reordering objects move
// none of them), its first row, the places of its first and last date and row and the units of
// offsets, a default font the objects take, the chart settings that shape every process and its
// labels (node sizes, corners, slants, bars, arrows, line widths, the label defaults, how dates
// count), and the device context's mapping and resolution. The bounds a pick keeps from one pick
// to the next are dropped when it changes.
#pragma once

#include "model/AttrBlocks.h"
#include "platform/Time.h"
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
    // The chart settings every process is shaped by (the node radius among them).
    CLandAttr nodes;
    WORD cornerSize = 0;
    WORD inclined = 0;
    WORD barHeight = 0;
    WORD arrowLength = 0;
    WORD arrowAngle = 0;
    short kakomiAngle = 0;
    CWidthSet lineWidths;
    CElemAttr termDefaults;
    CElemAttr resourceDefaults;
    int nobeMode = 0;
    CTime nobeBase;
    WORD dateUnit = 0;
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
