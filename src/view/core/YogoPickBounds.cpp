/*
 * Keeps, for each process, the box of its terms as measured on the device context, and reuses it
 * from one pick to the next. Get first works out a cheap estimate without a device context. It
 * reuses the kept box only while that estimate and every term's text and attributes still match
 * what was stored, and measures on the device context otherwise. BeginPick has to run before the
 * Gets of a pick, because it sets the layout key under which m_entries keeps or drops its entries.
 */
#include "view/core/YogoPickBounds.h"

#include "model/Koutei.h"
#include "model/SyokiSet.h"
#include "model/Yogo.h"
#include "render/KouteiLabels.h"
#include "render/PageLayout.h"

#include <cstring>

namespace tembra {

namespace {

// One '$' in any term's text is enough to make Get measure on every call and never touch the
// entries.
bool TermsHaveMacros(const CKoutei& process) {
    for (int i = 0; i < process.GetYogoCount(); ++i) {
        if (process.GetYogo(i)->GetText().find('$') != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

void CYogoPickBounds::BeginPick(CDC* dc, const CPageLayout& layout, std::size_t objects) {
    LOGFONT defaultFont{};
    if (const CSyokiSet* set = layout.GetSyokiSet()) {
        defaultFont = set->GetChart().GetYogoAttr().GetLogFont();
    }
    m_entries.BeginPick(PickLayoutKeyOf(dc, layout, defaultFont), objects);
}

// Compares every listed field one by one, font included; a difference in any of them makes
// SameTerms fail, so the box is measured again.
bool CYogoPickBounds::SameAttr(const CElemAttr& a, const CElemAttr& b) {
    return a.m_fontHeigh == b.m_fontHeigh && a.m_fontWidth == b.m_fontWidth &&
           a.m_form == b.m_form && a.m_attrb == b.m_attrb && a.m_linkWord == b.m_linkWord &&
           a.m_stack == b.m_stack && a.m_linkPosition == b.m_linkPosition &&
           a.m_offsetX == b.m_offsetX && a.m_offsetY == b.m_offsetY && a.m_drawerX == b.m_drawerX &&
           a.m_drawerY == b.m_drawerY && a.m_ownFont == b.m_ownFont && a.m_font == b.m_font &&
           a.m_spare == b.m_spare && a.m_lineSpace == b.m_lineSpace &&
           a.m_firstSpace == b.m_firstSpace;
}

// An added or removed term shows up as a count mismatch; terms are compared in order, so the same
// terms in another order also count as changed.
bool CYogoPickBounds::SameTerms(const Entry& entry, const CKoutei& process) {
    if (static_cast<int>(entry.terms.size()) != process.GetYogoCount()) {
        return false;
    }
    for (int i = 0; i < process.GetYogoCount(); ++i) {
        const CYogo& term = *process.GetYogo(i);
        const Term& kept = entry.terms[static_cast<std::size_t>(i)];
        if (kept.text != term.GetText() || !SameAttr(kept.attr, term.GetAttr())) {
            return false;
        }
    }
    return true;
}

CRect CYogoPickBounds::Get(CDC* dc, const CPageLayout& layout, const CKoutei& process) {
    // Neither case touches the entries: with no device context the estimate is the only box there
    // is.
    if (dc == nullptr || TermsHaveMacros(process)) {
        return GetYogoRect(process, layout, dc, -1);
    }
    // Passing nullptr gives the estimate, which is worked out on every call so that a moved
    // process or line is caught before the kept box is trusted.
    const CRect estimate = GetYogoRect(process, layout, nullptr, -1);
    Entry& entry = m_entries.Use(process);
    if (!entry.filled || !(entry.estimate == estimate) || !SameTerms(entry, process)) {
        entry.estimate = estimate;
        entry.terms.clear();
        for (int i = 0; i < process.GetYogoCount(); ++i) {
            const CYogo& term = *process.GetYogo(i);
            entry.terms.push_back({term.GetText(), term.GetAttr()});
        }
        entry.box = GetYogoRect(process, layout, dc, -1);
        entry.filled = true;
    }
    return entry.box;
}

} // namespace tembra
