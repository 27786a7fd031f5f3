/*
 * A chart's file path is kept together with a stamp of the file taken when it was read or saved.
 * ConfirmOverwrite compares that stamp with the file's current stamp before a save to the same
 * path, and asks the user when they differ. StoreRecovery and LoadRecovery write and read the path
 * and the optional stamp in one fixed order, which both must keep.
 */
#include "document/ChartDiskFile.h"

#include "platform/Archive.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/Ui.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace tembra {

namespace fs = std::filesystem;

namespace {

// The 64-bit value is written low half first. For example, 0x100000002 is written as 2 then 1, and
// Get64 reads the halves in the same order.
void Put64(CArchive& ar, std::uint64_t value) {
    ar << static_cast<DWORD>(value) << static_cast<DWORD>(value >> 32);
}

std::uint64_t Get64(CArchive& ar) {
    DWORD low = 0;
    DWORD high = 0;
    ar >> low >> high;
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

} // namespace

// An empty path never matches. When both paths exist, filesystem identity decides, which also
// matches different spellings of one file. Otherwise the absolute, lexically normalised paths are
// compared, so "a/../b.x" equals "b.x".
bool CChartDiskFile::SamePath(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) {
        return fs::equivalent(a, b, ec);
    }
    return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

BOOL CChartDiskFile::ConfirmOverwrite(const std::string& name) const {
    // No question is asked when there is no stamp or the target is another file.
    if (!m_stamp || !SamePath(name, m_path)) {
        return TRUE;
    }
    const std::optional<FileStamp> now = FileStamp::Of(name);
    // A file whose stamp cannot be read now, or whose stamp is unchanged, is overwritten without
    // asking. Otherwise the default button is No, and only Yes allows the overwrite.
    if (!now || *now == *m_stamp) {
        return TRUE;
    }
    return AfxMessageBox(
               FormatString(Sjis::FromUtf8("%1\nこのファイルは、読み込んだ後（または前回保存した"
                                           "後）に、ほかで変更されています。\n上書きすると、"
                                           "その変更は失われます。上書きしますか？"),
                            {Sjis::FromUtf8(name)}),
               MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

void CChartDiskFile::StoreRecovery(CArchive& ar) const {
    ar << m_path;
    // The flag byte tells LoadRecovery whether the five stamp values follow. The values must be
    // read back in this order.
    ar << static_cast<BYTE>(m_stamp ? 1 : 0);
    if (m_stamp) {
        Put64(ar, m_stamp->device);
        Put64(ar, m_stamp->inode);
        Put64(ar, m_stamp->names);
        Put64(ar, static_cast<std::uint64_t>(m_stamp->size));
        Put64(ar, static_cast<std::uint64_t>(m_stamp->modified));
    }
}

CChartDiskFile::Recorded CChartDiskFile::LoadRecovery(CArchive& ar) {
    Recorded recorded;
    BYTE stamped = 0;
    ar >> recorded.path >> stamped;
    if (stamped != 0) {
        FileStamp read;
        read.device = Get64(ar);
        read.inode = Get64(ar);
        read.names = Get64(ar);
        read.size = static_cast<std::int64_t>(Get64(ar));
        read.modified = static_cast<std::int64_t>(Get64(ar));
        recorded.stamp = read;
    }
    return recorded;
}

} // namespace tembra
