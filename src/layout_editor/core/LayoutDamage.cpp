#include "layout_editor/core/LayoutDamage.h"

#include "layout_editor/core/EditorTexts.h"
#include "layout_editor/core/LayoutFileData.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"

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

LayoutDamage FindLayoutDamage(const tembra::LayoutLines& lines, bool complete,
                              const tembra::LayoutFileContents& contents) {
    LayoutDamage damage;
    damage.lastLineCut = !complete;
    damage.unreadableLines = CountUnreadableLines(lines);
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
