#include "layout_editor/core/PaperIntoLayout.h"

#include <optional>
#include <vector>

namespace marquell {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// One line of the file: what the readers see of it (without its line end, as SplitLayoutLines
// gives it) and its bytes with the line end.
struct RawLine {
    std::string_view text;
    std::string_view bytes;
};

std::vector<RawLine> RawLines(std::string_view file) {
    std::vector<RawLine> lines;
    std::size_t start = 0;
    while (start < file.size()) {
        const std::size_t end = file.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? file.size() : end + 1;
        std::size_t stop = end == std::string_view::npos ? file.size() : end;
        if (stop > start && file[stop - 1] == '\r') {
            --stop;
        }
        lines.push_back({file.substr(start, stop - start), file.substr(start, next - start)});
        start = next;
    }
    return lines;
}

bool IsHeader(const RawLine& line) {
    return line.text.starts_with('[');
}

bool IsEntry(const RawLine& line, std::string_view key) {
    return line.text.starts_with(key) && line.text.size() > key.size() &&
           line.text[key.size()] == '=';
}

// Where the readers see the file's sections: the lines up to "[EOS]" (or the end), and in them
// the first header of a name and the end of the section it opens.
class Sections {
public:
    explicit Sections(const std::vector<RawLine>& lines) : m_lines(lines) {
        m_end = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text == tembra::kLayoutEndOfFile) {
                m_end = i;
                break;
            }
        }
    }
    // The read part ends here: at "[EOS]", or at the end of the file.
    std::size_t End() const { return m_end; }
    std::optional<std::size_t> Find(std::string_view header) const {
        for (std::size_t i = 0; i < m_end; ++i) {
            if (m_lines[i].text == header) {
                return i;
            }
        }
        return std::nullopt;
    }
    // The line after the last of the section whose header stands at line start.
    std::size_t After(std::size_t start) const {
        std::size_t i = start + 1;
        while (i < m_lines.size() && !IsHeader(m_lines[i])) {
            ++i;
        }
        return i;
    }
    // The first header of the read part, or its end.
    std::size_t FirstHeader() const {
        std::size_t i = 0;
        while (i < m_end && !IsHeader(m_lines[i])) {
            ++i;
        }
        return i;
    }

private:
    const std::vector<RawLine>& m_lines;
    std::size_t m_end = 0;
};

void AppendLines(std::string& out, const tembra::LayoutLines& lines) {
    for (const std::string& line : lines) {
        out += line;
        out += kLineEnd;
    }
}

// The lines of the file information from first to end, with the changes that make the file an
// ordinary layout of the name.
void AppendInfo(std::string& out, const std::vector<RawLine>& lines, std::size_t first,
                std::size_t end, bool handOffMarks, const std::string& layoutName) {
    // Before the section's empty lines at its end, where a missing name goes.
    std::size_t last = end;
    while (last > first + 1 && lines[last - 1].text.empty()) {
        --last;
    }
    bool named = false;
    bool flagged = false;
    for (std::size_t i = first; i < end; ++i) {
        const RawLine& line = lines[i];
        const std::string_view lineEnd = line.bytes.substr(line.text.size());
        if (i == last && !named) {
            out += tembra::FormatLayoutEntry("LayoutName", layoutName);
            out += kLineEnd;
            named = true;
        }
        if (i > first && !named && IsEntry(line, "LayoutName")) {
            out += tembra::FormatLayoutEntry("LayoutName", layoutName);
            out += lineEnd.empty() ? kLineEnd : lineEnd;
            named = true;
            continue;
        }
        if (i > first && handOffMarks && !flagged && IsEntry(line, "MasterFlag")) {
            out += tembra::FormatLayoutInfoInt("MasterFlag", 0);
            out += lineEnd.empty() ? kLineEnd : lineEnd;
            flagged = true;
            continue;
        }
        if (i > first && handOffMarks && IsEntry(line, "hWnd_Tembra")) {
            continue;
        }
        out += line.bytes;
        if (i + 1 == end && lineEnd.empty()) {
            out += kLineEnd;
        }
    }
    if (!named) {
        out += tembra::FormatLayoutEntry("LayoutName", layoutName);
        out += kLineEnd;
    }
}

} // namespace

bool HoldsLayoutSection(const tembra::LayoutLines& lines) {
    const tembra::LayoutFileIndex index(lines);
    if (index.Info() != nullptr) {
        return true;
    }
    for (int paper = 0; paper < tembra::kLayoutPaperCount; ++paper) {
        if (index.Paper(paper) != nullptr) {
            return true;
        }
    }
    return false;
}

bool IsLayoutFile(const std::filesystem::path& path) {
    const std::optional<tembra::LayoutLines> lines = tembra::ReadLayoutLines(path);
    return lines && HoldsLayoutSection(*lines);
}

std::string PutPaperIntoLayout(std::string_view file, int paper, const tembra::LayoutLines& section,
                               const tembra::LayoutFileInfo& info) {
    const std::vector<RawLine> lines = RawLines(file);
    const Sections sections(lines);
    const tembra::LayoutFileInfo read =
        tembra::ParseLayoutFileInfo(tembra::LayoutFileIndex(tembra::SplitLayoutLines(file)).Info());
    // "MasterFlag" -1 or -2: a copy handed over for editing, with the window it reports to.
    const bool handOffMarks = read.masterFlag < 0;

    const std::optional<std::size_t> infoAt = sections.Find(tembra::LayoutInfoSectionHeader());
    const std::optional<std::size_t> paperAt =
        sections.Find(tembra::LayoutPaperSectionHeader(paper));
    // Where a paper the file has no section for joins it: before the first section of a later
    // paper, else before "[EOS]", else at the end.
    std::size_t joinAt = sections.End();
    if (!paperAt) {
        for (int later = paper + 1; later < tembra::kLayoutPaperCount; ++later) {
            if (const auto at = sections.Find(tembra::LayoutPaperSectionHeader(later))) {
                joinAt = std::min(joinAt, *at);
            }
        }
    }
    const std::size_t infoHere = sections.FirstHeader();

    std::string out;
    out.reserve(file.size() + 4096);
    std::size_t i = 0;
    while (i <= lines.size()) {
        if (!infoAt && i == infoHere) {
            AppendLines(out, tembra::FormatLayoutInfoSection(info));
            out += kLineEnd;
        }
        if (!paperAt && i == joinAt) {
            if (i == lines.size()) {
                // At the end: after a line end and an empty line, as every section follows
                // another.
                if (!out.empty() && !out.ends_with('\n')) {
                    out += kLineEnd;
                }
                if (!lines.empty() && !lines.back().text.empty()) {
                    out += kLineEnd;
                }
                AppendLines(out, section);
            } else {
                AppendLines(out, section);
                out += kLineEnd;
            }
        }
        if (i == lines.size()) {
            break;
        }
        if (infoAt && i == *infoAt) {
            const std::size_t end = sections.After(i);
            AppendInfo(out, lines, i, end, handOffMarks, info.layoutName);
            i = end;
            continue;
        }
        if (paperAt && i == *paperAt) {
            // The new section, then the empty lines that ended the old one.
            std::size_t end = sections.After(i);
            std::size_t kept = end;
            while (kept > i + 1 && lines[kept - 1].text.empty()) {
                --kept;
            }
            AppendLines(out, section);
            for (std::size_t k = kept; k < end; ++k) {
                out += lines[k].bytes;
            }
            i = end;
            continue;
        }
        out += lines[i].bytes;
        ++i;
    }
    return out;
}

} // namespace marquell
