/*
 * Keeps the list of search URLs, each a title and a URL, that is read from and written to the
 * profile sections ExecURL\0000 onward, together with a selected row for editing it. The rows
 * shown are the entries plus, while the list has room, one add row past the last entry. Set,
 * Remove, MoveUp and MoveDown act on the selected row, and m_selection is -1 when no row is
 * selected. GetButtonStates decides which of these edits the selected row allows.
 */
#include "model/SearchUrlList.h"

#include "platform/Profile.h"

#include <cstdio>
#include <utility>

namespace tembra {

namespace {

std::string UrlSection(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "ExecURL\\%04d", index);
    return name;
}

} // namespace

void CSearchUrlList::Load() {
    m_entries.clear();
    for (int i = 0; i < kMaxEntries; ++i) {
        const std::string section = UrlSection(i);
        SearchUrlEntry entry{GetProfileString(section, "Title"), GetProfileString(section, "URL")};
        // An empty title ends the list, so a section after a blank one is never read.
        if (entry.title.empty()) {
            break;
        }
        m_entries.push_back(std::move(entry));
    }
    // With room left, the add row is selected after loading; with a full list, the first entry is.
    // For example, 3 entries give selection 3.
    m_selection = GetCount() < kMaxEntries ? GetCount() : 0;
}

void CSearchUrlList::Save() const {
    // Every section up to kMaxEntries is written. Unused ones get blank strings, so entries left
    // from a longer list are cleared, and Load stops at the first of them.
    for (int i = 0; i < kMaxEntries; ++i) {
        const std::string section = UrlSection(i);
        const bool used = i < GetCount();
        const std::string title = used ? m_entries[static_cast<std::size_t>(i)].title : "";
        const std::string url = used ? m_entries[static_cast<std::size_t>(i)].url : "";
        WriteProfileString(section, "Title", title.c_str());
        WriteProfileString(section, "URL", url.c_str());
    }
}

int CSearchUrlList::GetRowCount() const {
    return GetCount() < kMaxEntries ? GetCount() + 1 : GetCount();
}

void CSearchUrlList::Select(int row) {
    m_selection = row >= 0 && row < GetRowCount() ? row : -1;
}

CSearchUrlList::ButtonStates CSearchUrlList::GetButtonStates() const {
    if (m_selection < 0 || IsAddRow(m_selection)) {
        return {};
    }
    // Up is allowed only past the first entry, and down only before the last. For example, with 3
    // entries and selection 2, up is true and down is false.
    return {true, m_selection > 0, m_selection < GetCount() - 1};
}

void CSearchUrlList::Set(const std::string& title, const std::string& url) {
    if (m_selection < 0) {
        return;
    }
    if (IsAddRow(m_selection)) {
        m_entries.push_back({title, url});
        // The add row follows the new entry; once the list is full, the new last entry stays
        // selected instead.
        m_selection = GetCount() < kMaxEntries ? GetCount() : GetCount() - 1;
        return;
    }
    m_entries[static_cast<std::size_t>(m_selection)] = {title, url};
}

void CSearchUrlList::Remove() {
    if (m_selection < 0 || IsAddRow(m_selection)) {
        return;
    }
    m_entries.erase(m_entries.begin() + m_selection);
    // The selection keeps its index: the next entry, or the add row that follows the last.
}

void CSearchUrlList::MoveUp() {
    if (!GetButtonStates().up) {
        return;
    }
    std::swap(m_entries[static_cast<std::size_t>(m_selection)],
              m_entries[static_cast<std::size_t>(m_selection) - 1]);
    --m_selection;
}

void CSearchUrlList::MoveDown() {
    if (!GetButtonStates().down) {
        return;
    }
    std::swap(m_entries[static_cast<std::size_t>(m_selection)],
              m_entries[static_cast<std::size_t>(m_selection) + 1]);
    ++m_selection;
}

} // namespace tembra
