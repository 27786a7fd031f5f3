#include "layout_editor/core/LayoutDamage.h"

#include "layout_editor/core/EditorTexts.h"
#include "layout_editor/core/LayoutFileData.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <sstream>

namespace marquell {

namespace {

using tembra::Sjis::FromUtf8;

// The lines of the sections that no reader takes: within a section (up to "[EOS]"), a line that
// is neither empty nor a key with its value.
int CountUnreadableLines(const tembra::LayoutLines& lines) {
    int unreadable = 0;
    bool inSection = false;
    for (const std::string& line : lines) {
        if (line.starts_with('[')) {
            if (line.starts_with(tembra::kLayoutEndOfFile)) {
                break;
            }
            inSection = true;
            continue;
        }
        if (inSection && line.find_first_not_of(" \t\r") != std::string::npos &&
            line.find('=') == std::string::npos) {
            ++unreadable;
        }
    }
    return unreadable;
}

// Whether a paper's section holds every size a writer writes.
bool HasEverySize(const tembra::LayoutSection& section) {
    for (int i = 0; i < tembra::kLayoutRectCount; ++i) {
        if (section.Find(tembra::LayoutRectKey(i)) == nullptr) {
            return false;
        }
    }
    for (int i = 0; i < tembra::kLayoutPartitionCount; ++i) {
        if (section.Find(tembra::LayoutPartitionKey(i)) == nullptr) {
            return false;
        }
    }
    return true;
}

// The lines of bytes split at LF, each with whatever it held before (a CR included), so that a
// line end written otherwise counts as a change of its line.
std::vector<std::string_view> RawLayoutLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A line of the file as a save with no edit is to give it back: its 1-based number and text.
struct KeptLine {
    std::size_t number = 0;
    std::string_view text;
};

// The file's lines as a save is to give them back. Two changes a save makes on purpose are left
// out, both for a master layout only, which a save never writes over: it is written as an
// ordinary one, and without the main program's window ("hWnd_Tembra", which the shipped masters
// hold). Any other layout that holds the window's line would lose it to a save over the file: it
// stays in the comparison and is told.
std::vector<KeptLine> LinesToKeep(std::string_view bytes, bool master, std::string_view flagLine) {
    std::vector<KeptLine> kept;
    const std::string& infoHeader = tembra::LayoutInfoSectionHeader();
    bool inInfo = false;
    bool windowSeen = false;
    bool flagSeen = false;
    const std::vector<std::string_view> lines = RawLayoutLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = lines[i];
        const std::string_view bare = text.ends_with('\r') ? text.substr(0, text.size() - 1) : text;
        if (bare.starts_with('[')) {
            inInfo = bare == infoHeader;
        } else if (inInfo && master && !windowSeen && bare.starts_with("hWnd_Tembra=")) {
            windowSeen = true;
            continue;
        } else if (inInfo && master && !flagSeen && bare.starts_with("MasterFlag=")) {
            flagSeen = true;
            text = flagLine;
        }
        kept.push_back({i + 1, text});
    }
    return kept;
}

// The lines a save with no edit writes otherwise than the file holds them: the contents are read
// into a layout of their own and written as a save writes them; what lies between the lines both
// begin with and the lines both end with is rewritten.
void FindRewrittenLines(std::string_view bytes, const tembra::LayoutFileContents& contents,
                        LayoutDamage& damage) {
    CLayoutFileData copy;
    copy.ReadLayoutFile(contents);
    std::ostringstream out;
    if (!copy.WriteLayoutFile(out, false)) {
        return;
    }
    const std::string written = out.str();
    const std::vector<std::string_view> after = RawLayoutLines(written);
    const std::string flagLine = tembra::FormatLayoutInfoInt("MasterFlag", kOrdinaryLayout) + "\r";
    const std::vector<KeptLine> before =
        LinesToKeep(bytes, contents.info.masterFlag == kMasterLayout, flagLine);
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head].text == after[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail].text == after[after.size() - 1 - tail]) {
        ++tail;
    }
    if (head == before.size() && head == after.size()) {
        return;
    }
    damage.rewrittenLine = head < before.size() ? before[head].number
                                                : (before.empty() ? 1 : before.back().number + 1);
    damage.rewrittenLines = std::max(before.size(), after.size()) - head - tail;
}

std::string PaperNames(const std::vector<int>& papers) {
    std::string names;
    for (const int paper : papers) {
        if (!names.empty()) {
            names += FromUtf8("、");
        }
        names += PaperListName(paper);
    }
    return names;
}

} // namespace

LayoutDamage FindLayoutDamage(std::string_view bytes, const tembra::LayoutFileContents& contents) {
    const tembra::LayoutLines lines = tembra::SplitLayoutLines(bytes);
    LayoutDamage damage;
    damage.lastLineCut = !bytes.empty() && bytes.back() != '\n';
    damage.unreadableLines = CountUnreadableLines(lines);
    damage.values = tembra::FindLayoutValueDamage(lines);
    const tembra::LayoutFileIndex index(lines);
    const int flag = contents.info.masterFlag;
    const bool copy = flag == kTemporaryLayout || flag == kChangedTemporaryLayout;

    for (int paper = 0; paper < tembra::kLayoutPaperCount; ++paper) {
        const tembra::LayoutSection* section = index.Paper(paper);
        if (section == nullptr) {
            if (!copy || paper == contents.info.currentPaper) {
                damage.missingPapers.push_back(paper);
            }
            continue;
        }
        if (!HasEverySize(*section)) {
            damage.incompletePapers.push_back(paper);
        }
        const auto& read = contents.papers[static_cast<std::size_t>(paper)];
        if (!read) {
            continue;
        }
        for (std::size_t i = 0; i < read->texts.size(); ++i) {
            if (read->texts[i].cut) {
                damage.cutTexts.push_back(
                    {paper,
                     tembra::LayoutElementKey(tembra::kLayoutTextKey, static_cast<int>(i) + 1)});
            }
        }
        for (std::size_t i = 0; i < read->inputs.size(); ++i) {
            if (read->inputs[i].cut) {
                damage.cutTexts.push_back(
                    {paper,
                     tembra::LayoutElementKey(tembra::kLayoutInputKey, static_cast<int>(i) + 1)});
            }
        }
    }
    // A text cut on reading is one such line already told; the layout is read-only either way.
    if (!copy && damage.cutTexts.empty()) {
        FindRewrittenLines(bytes, contents, damage);
    }
    return damage;
}

std::string LayoutDamage::Message(const std::string& path) const {
    std::string text = tembra::Sjis::FromUtf8(path);
    text += IsDamaged() ? FromUtf8(" は壊れているか、途中で切れています。")
                        : FromUtf8(" には、読み込める長さを超える文字列があります。");
    if (lastLineCut) {
        text += FromUtf8("\n・最後の行が途中で切れています。");
    }
    if (!missingPapers.empty()) {
        text += FromUtf8("\n・用紙 ") + PaperNames(missingPapers) +
                FromUtf8(" の書式がありません（既定の書式で開きます）。");
    }
    if (!incompletePapers.empty()) {
        text += FromUtf8("\n・用紙 ") + PaperNames(incompletePapers) +
                FromUtf8(" の大きさの設定が欠けています。");
    }
    if (unreadableLines > 0) {
        text += FromUtf8("\n・読めない行が ") + std::to_string(unreadableLines) +
                FromUtf8(" 行あります。");
    }
    text += tembra::DescribeLayoutValueDamage(values);
    if (rewrittenLine > 0) {
        text += FromUtf8("\n・保存すると書き換わる行が ") + std::to_string(rewrittenLines) +
                FromUtf8(" 行あります（最初は ") + std::to_string(rewrittenLine) +
                FromUtf8(" 行目）。");
    }
    if (!cutTexts.empty()) {
        text += FromUtf8("\n・長すぎる文字列を切り詰めて読み込みました（文字列は ") +
                std::to_string(tembra::kLayoutTextLimit) + FromUtf8(" バイト、名前は ") +
                std::to_string(tembra::kLayoutNameLimit) + FromUtf8(" バイトまで）:");
        for (std::size_t i = 0; i < cutTexts.size() && i < 10; ++i) {
            text += FromUtf8("\n　") + PaperListName(cutTexts[i].paper) + " " + cutTexts[i].key;
        }
        if (cutTexts.size() > 10) {
            text += FromUtf8("\n　…");
        }
    }
    text += FromUtf8("\n書込禁止で開きます。元のファイルを残すため、別の名前で保存してください。");
    return text;
}

} // namespace marquell
