// The version a chart file was written in, read from its header: the header text, a zero byte,
// then the version as a 32-bit little-endian number.
#pragma once

#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace tembra::test {

// The file's version; -1 when it has no header.
inline long ChartFileVersion(const std::filesystem::path& file) {
    const std::string bytes = TempDir::Read(file);
    const std::size_t end = bytes.find('\0');
    if (end == std::string::npos || bytes.size() < end + 5) {
        return -1;
    }
    std::uint32_t version = 0;
    for (int i = 3; i >= 0; --i) {
        version =
            version << 8 | static_cast<unsigned char>(bytes[end + 1 + static_cast<std::size_t>(i)]);
    }
    return static_cast<long>(version);
}

} // namespace tembra::test
