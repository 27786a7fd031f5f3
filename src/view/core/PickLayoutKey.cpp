/*
 * Builds the key that the pick caches compare from one pick to the next. It takes the layout's
 * draw key, first row, corner points and scales, plus the chart settings when the layout has a
 * settings set. It also takes the device context's mapping and resolution when a context is given.
 */
#include "view/core/PickLayoutKey.h"

#include "model/SyokiSet.h"
#include "platform/DC.h"
#include "platform/GdiObjects.h"
#include "render/PageLayout.h"

namespace tembra {

PickLayoutKey PickLayoutKeyOf(CDC* dc, const CPageLayout& layout, const LOGFONT& defaultFont) {
    PickLayoutKey key;
    key.draw = DrawCacheKeyOf(layout);
    // Zeroed rather than copied, so two keys of one layout differ only when something else in it
    // changed.
    key.draw.changes = 0;
    key.firstRow = layout.GetFirstRow();
    key.clipPass = layout.GetClipPass();
    // The points of the chart's two corners change with any shift of the origin, which the day
    // width and row height alone do not show.
    key.origin = layout.DateRowToPoint(layout.GetStartDate(), layout.GetFirstRow());
    key.far = layout.DateRowToPoint(layout.GetEndDate(), layout.GetLastRow());
    key.dayWidth = layout.GetDayWidth();
    key.rowHeight = layout.GetRowHeight();
    key.defaultFont = defaultFont;
    // Without a settings set, these fields keep their defaults.
    if (const CSyokiSet* set = layout.GetSyokiSet()) {
        const CConfigChart& chart = set->GetChart();
        key.nodes = chart.GetLandAttr();
        key.cornerSize = chart.GetCornerSize();
        key.inclined = chart.GetInclined();
        key.barHeight = chart.GetBarHeight();
        key.arrowLength = chart.GetArrowLength();
        key.arrowAngle = chart.GetArrowAngle();
        key.kakomiAngle = chart.GetKakomiAngle();
        key.lineWidths = chart.GetKouteiWidthSet();
        key.termDefaults = chart.GetYogoAttr();
        key.resourceDefaults = chart.GetShigenAttr();
        key.nobeMode = set->GetNobeMode();
        key.nobeBase = set->GetNobeBaseDate();
        key.dateUnit = set->GetDateUnit();
    }
    // A null context leaves the mapping and resolution fields at their defaults.
    if (dc != nullptr) {
        key.mapMode = dc->GetMapMode();
        key.windowOrg = dc->GetWindowOrg();
        key.windowExt = dc->GetWindowExt();
        key.viewportOrg = dc->GetViewportOrg();
        key.viewportExt = dc->GetViewportExt();
        key.dpiX = dc->GetDeviceCaps(LOGPIXELSX);
        key.dpiY = dc->GetDeviceCaps(LOGPIXELSY);
        key.printing = dc->IsPrinting();
    }
    return key;
}

} // namespace tembra
