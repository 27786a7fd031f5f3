/*
 * Holds the recent paths in memory, newest first. ReadList fills it from the profile keys File1
 * upward, and WriteList puts it back, each value passed through the ProfilePath conversions. Add
 * and Remove change only the memory copy until WriteList runs.
 */
#include "shell/core/RecentFileList.h"

#include "platform/Profile.h"
#include "platform/ProfilePath.h"

#include <algorithm>

namespace tembra {

namespace {

// Zero-based index to one-based key: 0 gives "File1", 3 gives "File4".
std::string Key(int index) {
    return "File" + std::to_string(index + 1);
}

} // namespace

void CRecentFileList::ReadList() {
    // Set first, so even a profile with no entries counts as read and WriteList will later write
    // the list.
    m_read = true;
    m_paths.clear();
    for (int i = 0; i < m_size; ++i) {
        const std::string path = ProfilePath::FromValue(GetProfileString(kSection, Key(i)));
        // Empty values are skipped, so gaps close up: File1 and File3 set with File2 empty give
        // two entries.
        if (!path.empty()) {
            m_paths.push_back(path);
        }
    }
}

void CRecentFileList::WriteList() const {
    if (!m_read) {
        return;
    }
    WriteProfileString(kSection, nullptr, nullptr);
    for (int i = 0; i < static_cast<int>(m_paths.size()); ++i) {
        WriteProfileString(kSection, Key(i).c_str(),
                           ProfilePath::ToValue(m_paths[static_cast<std::size_t>(i)]).c_str());
    }
}

void CRecentFileList::Add(const std::string& path) {
    if (path.empty()) {
        return;
    }
    // An equal path, compared byte for byte, is taken out before the new one goes first. With size
    // 4, [a,b,c,d] plus c gives [c,a,b,d]; then e gives [e,c,a,b].
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (static_cast<int>(m_paths.size()) > m_size) {
        m_paths.resize(static_cast<std::size_t>(m_size));
    }
}

void CRecentFileList::Remove(int index) {
    // An index outside the list is ignored.
    if (index >= 0 && index < static_cast<int>(m_paths.size())) {
        m_paths.erase(m_paths.begin() + index);
    }
}

} // namespace tembra
