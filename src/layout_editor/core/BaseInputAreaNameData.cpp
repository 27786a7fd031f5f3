/*
 * Holds the list of base input area names. Load reads them from numbered keys, from the registry
 * or the profile depending on the CurUser flag. Add and Remove edit the list in memory. Store
 * writes it to the profile, sets the flag so later loads read the profile, and clears any keys
 * left over past the new end.
 */
#include "layout_editor/core/BaseInputAreaNameData.h"

#include "layout_editor/core/EditorTexts.h"
#include "layout_editor/core/TextValues.h"
#include "model/LayoutFile.h"
#include "platform/Profile.h"
#include "platform/RegKey.h"
#include "platform/Sjis.h"

#include <algorithm>

namespace marquell {

namespace {

using namespace tembra;

constexpr UINT kAlreadyListed = 61243;
// "固定Ｂ" in CP932.
const std::string kFixedBSection = "\x8C\xC5\x92\xE8\x82\x61";
constexpr const char* kCurUserKey = "CurUser";

// The rest of a base input area's line after its quoted name: an empty rectangle, "ＭＳ 明朝",
// height 24, width 12, both centrings on, colour 0.
std::string EntryRest() {
    return Sjis::FromUtf8(", 0, 0, 0, 0, \"ＭＳ 明朝\", 24, 12, 1, 1, 0");
}

} // namespace

void CBaseInputAreaNameData::Load() {
    m_names.clear();
    // When CurUser is 0 or absent, the names come from the registry. Store sets it to 1.
    const bool fromKey = GetProfileInt(kFixedBSection, kCurUserKey, 0) == 0;
    // Keys are numbered from 1, and the first empty value ends the list, so a gap cuts off the
    // keys after it.
    for (int n = 1;; ++n) {
        const std::string key = LayoutElementKey(kLayoutInputKey, n);
        const std::string value = fromKey ? GetRegString(kFixedBSection, key, "")
                                          : GetProfileString(kFixedBSection, key, "");
        if (value.empty()) {
            break;
        }
        std::string name;
        // Only the quoted name is kept; the rest of the line is ignored.
        ParseQuotedText(ParsePos(std::string_view(value)), name, kNameLimit);
        m_names.push_back(std::move(name));
    }
}

UINT CBaseInputAreaNameData::Add(const std::string& name) {
    // An empty name adds nothing, yet returns 0 like a success.
    if (name.empty()) {
        return 0;
    }
    // The name is cut to kNameLimit first, so the check and the duplicate test see the form that
    // is stored.
    const std::string kept = Sjis::Cut(name, kNameLimit);
    if (const UINT refused = CheckInputAreaName(kept); refused != 0) {
        return refused;
    }
    const bool listed = std::any_of(m_names.begin(), m_names.end(), [&](const std::string& entry) {
        // Names that differ only in case count as the same name.
        return Sjis::EqualsNoCase(entry, kept);
    });
    if (listed) {
        return kAlreadyListed;
    }
    m_names.push_back(kept);
    return 0;
}

void CBaseInputAreaNameData::Remove(std::size_t index) {
    if (index < m_names.size()) {
        m_names.erase(m_names.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void CBaseInputAreaNameData::Store() const {
    WriteProfileInt(kFixedBSection, kCurUserKey, 1);
    int n = 1;
    for (const std::string& name : m_names) {
        const std::string value = "\"" + name + "\"" + EntryRest();
        WriteProfileString(kFixedBSection, LayoutElementKey(kLayoutInputKey, n).c_str(),
                           value.c_str());
        ++n;
    }
    // Keys past the last name are written with a null value until the first empty one. For
    // example, with 5 names stored before and 3 now, keys 4 and 5 are cleared.
    for (;; ++n) {
        const std::string key = LayoutElementKey(kLayoutInputKey, n);
        if (GetProfileString(kFixedBSection, key, "").empty()) {
            break;
        }
        WriteProfileString(kFixedBSection, key.c_str(), nullptr);
    }
}

} // namespace marquell
