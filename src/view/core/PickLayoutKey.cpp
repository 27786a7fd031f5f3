#include "view/core/PickLayoutKey.h"

#include "platform/DC.h"
#include "platform/GdiObjects.h"
#include "render/PageLayout.h"

namespace tembra {

PickLayoutKey PickLayoutKeyOf(CDC* dc, const CPageLayout& layout, const LOGFONT& defaultFont) {
    PickLayoutKey key;
    key.draw = DrawCacheKeyOf(layout);
    key.draw.changes = 0;
    key.firstRow = layout.GetFirstRow();
    key.clipPass = layout.GetClipPass();
    key.origin = layout.DateRowToPoint(layout.GetStartDate(), layout.GetFirstRow());
    key.far = layout.DateRowToPoint(layout.GetEndDate(), layout.GetLastRow());
    key.dayWidth = layout.GetDayWidth();
    key.rowHeight = layout.GetRowHeight();
    key.defaultFont = defaultFont;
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
