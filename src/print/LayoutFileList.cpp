/*
 * Lists the .lyt files of a folder as sorted list-box entries, finds an entry by a name prefix,
 * and decides whether a layout may be deleted. Each entry holds the file name, the layout name
 * read from the file, and a master flag; the flag is read only for the Selection form, which also
 * hides the backup file. LayoutEntryText builds the displayed line, and both sorting and lookup
 * work on that text.
 */
#include "print/LayoutFileList.h"

#include "model/LayoutFile.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <system_error>

namespace tembra {

namespace {

namespace fs = std::filesystem;

// The run of blanks the entries are padded with, and the column the layout name starts at.
constexpr UINT kBlanks = 109;
// Example: "a.lyt" becomes "A.LYT" (5 chars), so 8 blanks follow and "[" lands at column 13. A
// name of 13 or more chars gets a single blank.
constexpr std::size_t kNameColumn = 13;
constexpr std::string_view kBackup = "~BACKUP.LYT";
constexpr std::string_view kMasterMark = "<MASTER>";
constexpr int kMasterLayoutFlag = 1;

} // namespace

std::string LayoutEntryText(std::string_view fileName, std::string_view layoutName, bool master) {
    // The file name arrives as UTF-8; only ASCII letters are uppercased, then it is converted to
    // CP932. The layout name is appended unconverted.
    std::string text = Sjis::FromUtf8(Sjis::ToUpperAscii(fileName));
    const std::size_t pad = text.size() < kNameColumn ? kNameColumn - text.size() : 1;
    std::string blanks = LoadString(kBlanks);
    // The blanks come from string-table entry kBlanks. Resizing pads that string with spaces to at
    // least pad chars, so the substr below always yields exactly pad chars.
    blanks.resize(std::max(pad, blanks.size()), ' ');
    text += blanks.substr(0, pad);
    text += '[';
    text += layoutName;
    text += ']';
    if (master) {
        text += kMasterMark;
    }
    return text;
}

std::vector<LayoutFileEntry> ListLayoutFiles(const fs::path& folder, LayoutListForm form) {
    std::vector<LayoutFileEntry> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& file = it->path();
        if (!Sjis::EqualsNoCase(file.extension().string(), ".lyt") || it->is_directory(error)) {
            continue;
        }
        const std::string name = file.filename().string();
        // The backup layout is hidden only in the Selection form, and only that form reads the
        // master flag.
        if (form == LayoutListForm::Selection && Sjis::EqualsNoCase(name, kBackup)) {
            continue;
        }
        LayoutFileEntry entry;
        entry.fileName = name;
        entry.layoutName = ReadLayoutName(file);
        entry.master =
            form == LayoutListForm::Selection && ReadLayoutMasterFlag(file) == kMasterLayoutFlag;
        entry.text = LayoutEntryText(name, entry.layoutName, entry.master);
        entries.push_back(std::move(entry));
    }
    // A sorted list box: by the text, letters in either case alike, then by the real name.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const int order = Sjis::CompareNoCase(a.text, b.text);
        return order != 0 ? order < 0 : a.fileName < b.fileName;
    });
    return entries;
}

// Matches a case-insensitive prefix of the entry text, which starts with the file name. Because
// entries are sorted, "A" returns the first entry starting with "A", for example "A.LYT" before
// "AB.LYT". An empty name returns -1.
int FindLayoutEntry(const std::vector<LayoutFileEntry>& entries, std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view text = entries[i].text;
        if (text.size() >= name.size() && Sjis::EqualsNoCase(text.substr(0, name.size()), name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool IsLayoutDeletable(const LayoutFileEntry& entry, std::string_view currentLayout,
                       const std::vector<std::string>& layoutsInUse) {
    if (entry.master) {
        return false;
    }
    // The UTF-8 file name is converted to CP932 before the case-insensitive comparisons with
    // currentLayout and every name in layoutsInUse. A match with any of them, or a master entry,
    // forbids deletion.
    const std::string name = Sjis::FromUtf8(entry.fileName);
    if (Sjis::EqualsNoCase(name, currentLayout)) {
        return false;
    }
    return std::none_of(layoutsInUse.begin(), layoutsInUse.end(),
                        [&](const std::string& used) { return Sjis::EqualsNoCase(name, used); });
}

} // namespace tembra
