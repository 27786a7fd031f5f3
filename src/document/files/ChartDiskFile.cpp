/*
 * Serializes the chart file's share of the recovery data through the archive; LoadRecovery reads
 * back exactly what StoreRecovery writes, field for field in the same order, so the two must
 * change together.
 */
#include "document/files/ChartDiskFile.h"

#include "platform/Archive.h"

#include <cstdint>

namespace tembra {

namespace {

void Put64(CArchive& ar, std::uint64_t value) {
    // The low 32 bits go first: the value 0x100000002 writes 2, then 1.
    ar << static_cast<DWORD>(value) << static_cast<DWORD>(value >> 32);
}

std::uint64_t Get64(CArchive& ar) {
    DWORD low = 0;
    DWORD high = 0;
    ar >> low >> high;
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

} // namespace

void CChartDiskFile::StoreRecovery(CArchive& ar) const {
    const std::optional<FileStamp>& stamp = m_file.GetStamp();
    ar << GetPath();
    ar << static_cast<BYTE>(stamp ? 1 : 0);
    if (stamp) {
        Put64(ar, stamp->device);
        Put64(ar, stamp->inode);
        Put64(ar, stamp->names);
        Put64(ar, static_cast<std::uint64_t>(stamp->size));
        Put64(ar, static_cast<std::uint64_t>(stamp->modified));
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
        // Size and modified are signed but pass through the unsigned cast unchanged: -1 is stored
        // as 0xFFFFFFFF twice and comes back as -1.
        read.size = static_cast<std::int64_t>(Get64(ar));
        read.modified = static_cast<std::int64_t>(Get64(ar));
        recorded.stamp = read;
    }
    return recorded;
}

} // namespace tembra
