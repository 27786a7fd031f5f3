/*
 * Decides whether a save would overwrite changes made elsewhere: SamePath tells whether a name is
 * the remembered file, ChangedSince compares the stamp now with the remembered one, and
 * ConfirmOverwrite puts a yes/no question only in that case.
 */
#include "platform/FileOnDisk.h"

#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/Ui.h"

#include <filesystem>
#include <system_error>

namespace tembra {

namespace fs = std::filesystem;

bool CFileOnDisk::SamePath(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    std::error_code ec;
    // When both exist, equivalent compares the files themselves, so two links to one file match;
    // otherwise normalized absolute paths are compared as text.
    if (fs::exists(a, ec) && fs::exists(b, ec)) {
        return fs::equivalent(a, b, ec);
    }
    return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

bool CFileOnDisk::ChangedSince(const std::string& name) const {
    // With no stamp remembered there is nothing to compare against, so nothing counts as changed.
    if (!m_stamp || !SamePath(name, m_path)) {
        return false;
    }
    const std::optional<FileStamp> now = FileStamp::Of(name);
    return now && *now != *m_stamp;
}

BOOL CFileOnDisk::ConfirmOverwrite(const std::string& name) const {
    if (!ChangedSince(name)) {
        return TRUE;
    }
    return AfxMessageBox(
               FormatString(Sjis::FromUtf8("%1\nこのファイルは、読み込んだ後（または前回保存した"
                                           "後）に、ほかで変更されています。\n上書きすると、"
                                           "その変更は失われます。上書きしますか？"),
                            {Sjis::FromUtf8(name)}),
               MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

} // namespace tembra
