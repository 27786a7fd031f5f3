#include "view/core/EventPickBounds.h"

#include "model/Event.h"
#include "model/SyokiSet.h"
#include "platform/DC.h"
#include "platform/GdiObjects.h"
#include "render/PageLayout.h"

namespace tembra {

namespace {

CRect Normalized(CRect r) {
    r.NormalizeRect();
    return r;
}

bool HasMacros(const CEvent& event) {
    return event.GetText().find('$') != std::string::npos;
}

} // namespace

CEventPickBounds::LayoutKey CEventPickBounds::KeyOf(CDC* dc, const CPageLayout& layout) {
    LayoutKey key;
    key.draw = DrawCacheKeyOf(layout);
    // Selecting, reordering and editing objects change the count; an event's own changes are
    // caught by its entry.
    key.draw.changes = 0;
    key.firstRow = layout.GetFirstRow();
    key.clipPass = layout.GetClipPass();
    // Where the first and the last date and row lie, and the units of the offsets.
    key.origin = layout.DateRowToPoint(layout.GetStartDate(), layout.GetFirstRow());
    key.far = layout.DateRowToPoint(layout.GetEndDate(), layout.GetLastRow());
    key.dayWidth = layout.GetDayWidth();
    key.rowHeight = layout.GetRowHeight();
    if (const CSyokiSet* set = layout.GetSyokiSet()) {
        key.defaultFont = set->GetEvent().GetLogFont();
        key.hasDefaultFont = true;
    }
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

void CEventPickBounds::BeginPick(CDC* dc, const CPageLayout& layout) {
    LayoutKey key = KeyOf(dc, layout);
    if (!m_keyed || !(key == m_key)) {
        m_entries.clear();
        m_key = key;
        m_keyed = true;
    }
    if (m_pick > 0) {
        m_used = m_usedNow;
    }
    // Entries of deleted events (or of events no pick has looked at for a while) go once they
    // outnumber the ones in use.
    if (m_entries.size() > 2 * m_used + 64) {
        std::erase_if(m_entries, [this](const auto& item) { return item.second.pick < m_pick; });
    }
    ++m_pick;
    m_usedNow = 0;
}

bool CEventPickBounds::Matches(const Entry& entry, const CEvent& event) {
    const CTextAttr& attr = event.GetAttr();
    return entry.date == event.GetStartDate() && entry.row == event.GetStartRow() &&
           entry.fontHeigh == attr.m_fontHeigh && entry.fontWidth == attr.m_fontWidth &&
           entry.form == attr.m_form && entry.style == attr.m_attrb &&
           entry.offsetX == attr.m_offsetX && entry.offsetY == attr.m_offsetY &&
           entry.ownFont == attr.m_ownFont && entry.text == event.GetText() &&
           (attr.m_ownFont == 0 || entry.font == event.GetLogFont());
}

void CEventPickBounds::Fill(Entry& entry, const CEvent& event) {
    const CTextAttr& attr = event.GetAttr();
    entry.date = event.GetStartDate();
    entry.row = event.GetStartRow();
    entry.fontHeigh = attr.m_fontHeigh;
    entry.fontWidth = attr.m_fontWidth;
    entry.form = attr.m_form;
    entry.style = attr.m_attrb;
    entry.offsetX = attr.m_offsetX;
    entry.offsetY = attr.m_offsetY;
    entry.ownFont = attr.m_ownFont;
    entry.font = event.GetLogFont();
    entry.text = event.GetText();
}

CEventPickBounds::Bounds CEventPickBounds::LayOut(CDC* dc, CPageLayout& layout,
                                                  const CEvent& event) {
    Bounds bounds;
    layout.SetDrawPassFlag(TRUE);
    bounds.pass = Normalized(layout.GetObjectBounds(dc, &event, 1));
    layout.SetDrawPassFlag(FALSE);
    bounds.plain = Normalized(layout.GetObjectBounds(dc, &event, 1));
    return bounds;
}

CEventPickBounds::Bounds CEventPickBounds::Get(CDC* dc, CPageLayout& layout, const CEvent& event) {
    if (HasMacros(event)) {
        return LayOut(dc, layout, event);
    }
    Entry& entry = m_entries[&event];
    if (entry.pick != m_pick) {
        entry.pick = m_pick;
        ++m_usedNow;
    }
    if (!entry.filled || !Matches(entry, event)) {
        Fill(entry, event);
        entry.bounds = LayOut(dc, layout, event);
        entry.filled = true;
    }
    layout.SetDrawPassFlag(FALSE);
    return entry.bounds;
}

} // namespace tembra
