/*
 * Keeps the most recent paths in memory and mirrors them into the profile section "Recent File
 * List" under keys File1 onward. ReadList loads the keys in order and skips empty ones. Add and
 * Remove change the list and then rewrite every key, so the profile matches the list after each
 * change.
 */
#include "layout_editor/core/RecentFileList.h"

#include "platform/Profile.h"
#include "platform/ProfilePath.h"

#include <algorithm>

namespace marquell {

namespace {

constexpr const char* kSection = "Recent File List";

// Keys count from 1: index 0 is "File1".
std::string Key(std::size_t index) {
    return "File" + std::to_string(index + 1);
}

} // namespace

void CRecentFileList::ReadList() {
    m_entries.clear();
    for (std::size_t i = 0; i < kSize; ++i) {
        const std::string value = tembra::GetProfileString(kSection, Key(i), "");
        if (!value.empty()) {
            m_entries.push_back(tembra::ProfilePath::FromValue(value));
        }
    }
}

void CRecentFileList::Add(const std::string& path) {
    if (path.empty()) {
        return;
    }
    // Dropping any earlier copy keeps each path once, so adding a known path moves it to the
    // front.
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), path), m_entries.end());
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > kSize) {
        m_entries.resize(kSize);
    }
    WriteList();
}

void CRecentFileList::Remove(std::size_t index) {
    if (index >= m_entries.size()) {
        return;
    }
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    WriteList();
}

void CRecentFileList::WriteList() const {
    for (std::size_t i = 0; i < kSize; ++i) {
        const std::string key = Key(i);
        if (i < m_entries.size()) {
            tembra::WriteProfileString(kSection, key.c_str(),
                                       tembra::ProfilePath::ToValue(m_entries[i]).c_str());
        } else {
            // A null value clears keys past the list's end, so entries dropped by Remove or by
            // trimming do not come back on the next ReadList.
            tembra::WriteProfileString(kSection, key.c_str(), nullptr);
        }
    }
}

} // namespace marquell
