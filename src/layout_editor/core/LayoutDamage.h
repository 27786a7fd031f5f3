// What a layout file the editor opens lacks or had cut, told to the user when it opens: a file
// cut short (within its last line, before the end of its papers or within a paper's sizes),
// lines within its sections that are no entry, texts longer than the file's fields give back
// (the reader keeps 1,024 bytes of a text, 127 of a name), values the reader cannot take exactly
// (LayoutFileCheck), and any other line a save with no edit would write otherwise. Every writer
// of the format ends each line and writes each paper with all its sizes (the main program's
// temporary copy only the paper it hands over), so none of these stands in a whole file: what the
// editor opens without a word, it saves back byte for byte.
#pragma once

#include "model/LayoutFile.h"
#include "model/LayoutFileCheck.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marquell {

struct LayoutDamage {
    // The file ends within its last line.
    bool lastLineCut = false;
    // Lines within a section that are neither empty nor a key with its value.
    int unreadableLines = 0;
    // Papers (0..5) the file has no section for, and papers whose section lacks sizes.
    std::vector<int> missingPapers;
    std::vector<int> incompletePapers;
    // The elements whose text or name was cut on reading: the paper and the element's key
    // ("MojiData3").
    struct CutText {
        int paper = 0;
        std::string key;
        bool operator==(const CutText&) const = default;
    };
    std::vector<CutText> cutTexts;
    // Numbers and texts the reader cannot take exactly.
    std::vector<tembra::LayoutValueDamage> values;
    // The first line (1-based) a save with no edit would write otherwise, 0 for none, and how many
    // lines differ (by position). Not looked for in the main program's temporary copy, which a
    // save writes whole by design.
    std::size_t rewrittenLine = 0;
    std::size_t rewrittenLines = 0;

    // Whether the file is cut short or holds lines no reader takes as they stand.
    bool IsDamaged() const {
        return lastLineCut || unreadableLines > 0 || !missingPapers.empty() ||
               !incompletePapers.empty() || !values.empty() || rewrittenLine > 0;
    }
    bool Any() const { return IsDamaged() || !cutTexts.empty(); }
    // The message for the user (CP932), naming the file: what is missing or cut, and that the
    // layout opens read-only.
    std::string Message(const std::string& path) const;
};

// The damage of a file's bytes, as read into contents. Only the paper a temporary copy
// ("MasterFlag" -1 or -2) hands over must be there. The lines a save would write otherwise are
// found by writing contents as a save does, into a layout of its own.
LayoutDamage FindLayoutDamage(std::string_view bytes, const tembra::LayoutFileContents& contents);

} // namespace marquell
