#include "document/files/BackupLog.h"

#include "platform/SideFile.h"

namespace tembra::BackupLog {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A log never grows near this: ten copies a chart, a line each.
constexpr std::size_t kLogLimit = 4 * 1024 * 1024;

// The log's bytes, as a side file is read: nothing for what is no regular file (a FIFO, a link, a
// folder under its name), and a log past its limit only up to its last whole line there.
std::string ReadWhole(const std::filesystem::path& log) {
    SideFileRead read = ReadSideFile(log, kLogLimit);
    switch (read.result) {
    case SideFileRead::Result::Read:
        return std::move(read.bytes);
    case SideFileRead::Result::TooLarge:
        read.bytes.resize(read.bytes.rfind('\n') + 1);
        return std::move(read.bytes);
    default:
        return {};
    }
}

std::string Between(std::string_view line, std::size_t from) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos || bar < from) {
        return {};
    }
    return std::string(line.substr(from, bar - from));
}

} // namespace

std::vector<std::string> ReadLines(const std::filesystem::path& log) {
    std::vector<std::string> lines;
    const std::string bytes = ReadWhole(log);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string CopyName(std::string_view line) {
    if (!line.starts_with(kFileKey)) {
        return {};
    }
    return Between(line, kCopyIndex);
}

std::string DocumentName(std::string_view line) {
    if (line.size() <= kCopyIndex) {
        return {};
    }
    return Between(line, kNameIndex);
}

std::string EntryLine(char mark, int slot, std::string_view documentName,
                      std::string_view documentPath) {
    std::string line(kFileKey);
    line += '<';
    line += mark;
    line += ">=~";
    line += static_cast<char>('0' + slot);
    line += documentName;
    line += '|';
    line += documentPath;
    return line;
}

bool Append(const std::filesystem::path& log, const std::filesystem::path& backupFolder,
            const std::vector<std::string>& lines) {
    std::string bytes = ReadWhole(log);
    std::string added;
    if (!bytes.starts_with(kInfoLine)) {
        added += std::string(kInfoLine) + std::string(kLineEnd);
        added += std::string(kDirKey) + backupFolder.string() + std::string(kLineEnd);
        bytes.insert(0, added);
    } else if (!bytes.empty() && bytes.back() != '\n') {
        bytes += kLineEnd;
    }
    for (const std::string& line : lines) {
        bytes += line;
        bytes += kLineEnd;
    }
    // Written whole beside the log and renamed over it; nothing that is no log is written through.
    return WriteSideFile(log, bytes) == 0;
}

} // namespace tembra::BackupLog
