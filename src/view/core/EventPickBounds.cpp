/*
 * Serves the pick bounds of events from a cache kept in m_entries. BeginPick opens each pick with
 * a key made from the device context, the layout and the settings' default event font. Get then
 * returns an event's stored bounds, and refills and lays out its entry only when the entry is new
 * or a field Fill copies now differs. Events whose text holds '$' are laid out on every call and
 * stay out of the cache.
 */
#include "view/core/EventPickBounds.h"

#include "model/Event.h"
#include "model/SyokiSet.h"
#include "render/PageLayout.h"
#include "view/core/NormalizedRect.h"

namespace tembra {

namespace {

bool HasMacros(const CEvent& event) {
    return event.GetText().find('$') != std::string::npos;
}

} // namespace

void CEventPickBounds::BeginPick(CDC* dc, const CPageLayout& layout, std::size_t objects) {
    LOGFONT defaultFont{};
    if (const CSyokiSet* set = layout.GetSyokiSet()) {
        defaultFont = set->GetEvent().GetLogFont();
    }
    m_entries.BeginPick(PickLayoutKeyOf(dc, layout, defaultFont), objects);
}

bool CEventPickBounds::Matches(const Entry& entry, const CEvent& event) {
    const CTextAttr& attr = event.GetAttr();
    // The font is compared only when the event has its own font (m_ownFont non-zero); otherwise
    // whatever entry.font holds is ignored.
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
    // Both bounds come from the same event, the flag set for the first and cleared for the second,
    // so the layout is left with the flag cleared.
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
    Entry& entry = m_entries.Use(event);
    if (!entry.filled || !Matches(entry, event)) {
        Fill(entry, event);
        entry.bounds = LayOut(dc, layout, event);
        entry.filled = true;
    }
    // A cache hit lays nothing out, so the flag is cleared here as well, and the layout ends in
    // the same state either way.
    layout.SetDrawPassFlag(FALSE);
    return entry.bounds;
}

} // namespace tembra
