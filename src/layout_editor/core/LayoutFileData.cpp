/*
 * Moves one layout between the editor's papers and the format module's file contents. Reading
 * turns bytes into lines, indexes and parses them, then resets every paper and fills each one the
 * file holds. Writing builds the file information and one section per paper, and hands them to the
 * format module. The layout holds y negated and the file holds it as a positive distance, so every
 * rectangle passes through FromFile or ToFile.
 */
#include "layout_editor/core/LayoutFileData.h"

#include "layout_editor/core/PHeadBoxData.h"
#include "layout_editor/core/PHeadInputArea.h"
#include "layout_editor/core/PHeadLineData.h"
#include "model/Utility.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>

namespace marquell {

namespace {

using namespace tembra;

// Between the layout (y negated) and the file (y as a distance downward).
CRect FromFile(const CRect& r) {
    // Negates both y values: a file rect (10,20,110,60) becomes (10,-20,110,-60) in the layout.
    return CRect(r.left, -r.top, r.right, -r.bottom);
}

// Takes the absolute value in long long and clamps it to INT_MAX, so a y of -2147483648 is written
// as 2147483647. A y of 60 and a y of -60 both give 60.
LONG FileY(LONG y) {
    return static_cast<LONG>(std::min<long long>(std::llabs(y), INT_MAX));
}

CRect ToFile(const CRect& r) {
    return CRect(r.left, FileY(r.top), r.right, FileY(r.bottom));
}

// The file's height is passed on negated, and TextEntry takes the absolute value back, so a height
// of 12 reads as -12 and writes as 12.
LOGFONT FontOf(const LayoutTextEntry& e) {
    LOGFONT font;
    EnumFontFaces(font, e.faceName, -e.fontHeight, e.fontWidth);
    return font;
}

// The fields that fixed texts and input areas share. The caller sets the contents, because an
// input area keeps them as its default text.
void ReadTextFields(CPHeadMojiData& text, const LayoutTextEntry& e) {
    text.SetFrameRect(FromFile(e.rect));
    text.SetFont(FontOf(e));
    text.SetVCenter(e.vCenter);
    text.SetHCenter(e.hCenter);
    text.SetColor(e.color);
    text.SetArea(e.area);
}

// The width always comes from the height by integer halving, so a height of 13 writes a width of
// 6, whatever width was read.
LayoutTextEntry TextEntry(const CPHeadMojiData& text) {
    LayoutTextEntry e;
    e.rect = ToFile(text.GetFrameRect());
    e.faceName = std::string(text.GetFont().FaceName());
    e.fontHeight =
        static_cast<int>(std::min<long long>(std::llabs(text.GetFont().lfHeight), INT_MAX));
    // The file keeps the width as half the height.
    e.fontWidth = e.fontHeight / 2;
    e.vCenter = text.GetVCenter();
    e.hCenter = text.GetHCenter();
    e.color = text.GetColor();
    e.area = text.GetArea();
    return e;
}

// The ends are passed apart from the element, so that each side of a box can be written with the
// box's style, width, color and area.
LayoutLineEntry LineEntry(const CPHeadLineData& line, const CRect& ends) {
    LayoutLineEntry e;
    e.rect = ToFile(ends);
    e.style = line.GetStyle();
    e.width = line.GetWidth();
    e.color = line.GetColor();
    e.area = line.GetArea();
    return e;
}

} // namespace

// Any index outside 0..kPaperCount-1, such as -1 or 7, becomes 0.
void CLayoutFileData::SetCurrentPaperIndex(int paper) {
    m_currentPaper = static_cast<short>(paper >= 0 && paper < kPaperCount ? paper : 0);
}

// The elements are removed before the defaults are applied, so nothing from the previous layout is
// left on the paper.
void CLayoutFileData::ResetPaper(int paper) {
    CPaperData& data = GetPaper(paper);
    data.RemoveAllElements();
    data.SetDefaults(paper);
}

// Unlike Clear, this sets version kNewVersion and applies each paper's defaults. Neither touches
// m_windowHandle.
void CLayoutFileData::InitNew() {
    m_layoutName.clear();
    m_version = kNewVersion;
    m_masterFlag = kOrdinaryLayout;
    m_keptWindowLine.reset();
    m_currentPaper = 0;
    m_discernmentFlag = 0;
    for (int paper = 0; paper < kPaperCount; ++paper) {
        ResetPaper(paper);
    }
}

void CLayoutFileData::Clear() {
    m_layoutName.clear();
    m_version = 0;
    m_masterFlag = kOrdinaryLayout;
    m_keptWindowLine.reset();
    m_currentPaper = 0;
    m_discernmentFlag = 0;
    for (CPaperData& paper : m_papers) {
        paper.RemoveAllElements();
    }
}

// Reads the whole stream into memory before splitting it into lines.
void CLayoutFileData::ReadLayoutFile(std::istream& in) {
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ReadLayoutFile(SplitLayoutLines(bytes));
}

void CLayoutFileData::ReadLayoutFile(const LayoutLines& lines) {
    ReadLayoutFile(ParseLayoutFile(LayoutFileIndex(lines)));
}

// Every paper is reset first, so a paper the file has no section for stays at its defaults.
void CLayoutFileData::ReadLayoutFile(const LayoutFileContents& contents) {
    for (int paper = 0; paper < kPaperCount; ++paper) {
        ResetPaper(paper);
    }
    const LayoutFileInfo& info = contents.info;
    m_version = info.version;
    m_masterFlag = info.masterFlag;
    SetCurrentPaperIndex(info.currentPaper);
    m_layoutName = info.layoutName;
    // The window is taken only with flag -1 and a line present; otherwise it is 0.
    m_windowHandle =
        info.masterFlag == kTemporaryLayout && info.windowHandle ? *info.windowHandle : 0;
    m_keptWindowLine.reset();
    // With flag 0 or -2 the line read, or its absence, is kept, so that FileInfo writes it back
    // unchanged.
    if (info.masterFlag != kTemporaryLayout && info.masterFlag != kMasterLayout) {
        m_keptWindowLine = info.windowHandle;
    }
    m_discernmentFlag = info.discernmentFlag;
    for (int paper = 0; paper < kPaperCount; ++paper) {
        const auto& section = contents.papers[static_cast<std::size_t>(paper)];
        if (!section) {
            continue;
        }
        // A paper without a paper rectangle keeps its defaults, its lists emptied before they
        // were applied again.
        if (section->rects[kLayoutPaperArea].IsRectNull()) {
            ResetPaper(paper);
            continue;
        }
        ReadPaper(GetPaper(paper), *section);
    }
}

void CLayoutFileData::ReadPaper(CPaperData& paper, const LayoutPaperSection& section) {
    // Both size records get the rectangles, but only GetSize gets the divisions.
    for (CPHeadSizeData* size : {&paper.GetSize(), &paper.GetSizeAsRead()}) {
        for (int i = 0; i < kLayoutRectCount; ++i) {
            size->SetArea(i, FromFile(section.rects[static_cast<std::size_t>(i)]));
        }
    }
    for (int i = 0; i < kLayoutPartitionCount; ++i) {
        paper.GetSize().SetPartition(i, section.partitions[static_cast<std::size_t>(i)]);
    }
    // Fixed texts go into the element list first and lines last. Input areas are collected and
    // handed to MergeInputAreas together, not pushed one by one.
    for (const LayoutTextEntry& e : section.texts) {
        auto text = std::make_unique<CPHeadMojiData>();
        ReadTextFields(*text, e);
        text->SetText(e.contents);
        paper.GetElements().push_back(std::move(text));
    }
    std::vector<std::unique_ptr<CPHeadInputArea>> inputs;
    inputs.reserve(section.inputs.size());
    for (const LayoutTextEntry& e : section.inputs) {
        auto input = std::make_unique<CPHeadInputArea>();
        ReadTextFields(*input, e);
        input->SetName(e.name);
        input->SetDefaultText(e.contents);
        input->SetBaseIndex(e.kind);
        // The base flag is 1 for every kind other than kNoBaseIndex.
        input->SetBaseFlag(e.kind != kNoBaseIndex ? 1 : 0);
        inputs.push_back(std::move(input));
    }
    paper.MergeInputAreas(std::move(inputs));
    for (const LayoutLineEntry& e : section.lines) {
        auto line = std::make_unique<CPHeadLineData>();
        line->SetFrameRect(FromFile(e.rect));
        line->SetStyle(e.style);
        line->SetWidth(e.width);
        line->SetColor(e.color);
        line->SetArea(e.area);
        paper.GetElements().push_back(std::move(line));
    }
}

BOOL CLayoutFileData::WriteLayoutFile(std::ostream& out, bool modified,
                                      const std::string* layoutName) const {
    return WriteLayoutFileContents(out, FileContents(modified, layoutName));
}

BOOL CLayoutFileData::WriteOrdinaryLayoutFile(std::ostream& out,
                                              const std::string& layoutName) const {
    // The paper sections are the same as WriteLayoutFile writes; only the file information is
    // replaced.
    LayoutFileContents contents = FileContents(false, &layoutName);
    contents.info = OrdinaryFileInfo(layoutName);
    return WriteLayoutFileContents(out, contents);
}

LayoutFileInfo CLayoutFileData::OrdinaryFileInfo(const std::string& layoutName) const {
    LayoutFileInfo info = FileInfo(false, &layoutName);
    info.masterFlag = kOrdinaryLayout;
    info.windowHandle.reset();
    return info;
}

LayoutLines CLayoutFileData::PaperSectionLines(int paper) const {
    return FormatLayoutPaperSection(paper, FileSection(paper));
}

LayoutFileContents CLayoutFileData::FileContents(bool modified,
                                                 const std::string* layoutName) const {
    LayoutFileContents contents;
    contents.info = FileInfo(modified, layoutName);
    for (int paper = 0; paper < kPaperCount; ++paper) {
        contents.papers[static_cast<std::size_t>(paper)] = FileSection(paper);
    }
    return contents;
}

// Flag 1 is written as 0 without the window line. Flag -1 is written as -1, or as -2 when
// modified, with m_windowHandle. Any other flag is written as it is, with the kept line.
LayoutFileInfo CLayoutFileData::FileInfo(bool modified, const std::string* layoutName) const {
    LayoutFileInfo info;
    info.version = m_version;
    info.masterFlag = m_masterFlag;
    if (m_masterFlag == kMasterLayout) {
        info.masterFlag = kOrdinaryLayout;
    } else if (m_masterFlag == kTemporaryLayout && modified) {
        info.masterFlag = kChangedTemporaryLayout;
    }
    info.currentPaper = m_currentPaper;
    // A null layoutName writes the layout's own name.
    info.layoutName = layoutName != nullptr ? *layoutName : m_layoutName;
    if (m_masterFlag == kTemporaryLayout) {
        info.windowHandle = m_windowHandle;
    } else if (m_masterFlag != kMasterLayout) {
        info.windowHandle = m_keptWindowLine;
    }
    info.discernmentFlag = m_discernmentFlag;
    return info;
}

LayoutPaperSection CLayoutFileData::FileSection(int index) const {
    const CPaperData& paper = GetPaper(index);
    LayoutPaperSection section;
    for (int i = 0; i < kLayoutRectCount; ++i) {
        section.rects[static_cast<std::size_t>(i)] = ToFile(paper.GetSize().GetArea(i));
    }
    for (int i = 0; i < kLayoutPartitionCount; ++i) {
        section.partitions[static_cast<std::size_t>(i)] = paper.GetSize().GetPartition(i);
    }
    // Boxes are collected here and written after every line element, whatever their place in the
    // list. On reading they come back as four separate lines.
    std::vector<const CPHeadBoxData*> boxes;
    for (const auto& element : paper.GetElements()) {
        // Input areas and any other types are skipped here; a type whose cast fails is skipped
        // too. Input areas are written from InputAreasForFile below.
        switch (element->GetType()) {
        case kTypeText:
            if (const auto* text = dynamic_cast<const CPHeadMojiData*>(element.get())) {
                LayoutTextEntry e = TextEntry(*text);
                e.contents = text->GetText();
                section.texts.push_back(std::move(e));
            }
            break;
        case kTypeLine:
            if (const auto* line = dynamic_cast<const CPHeadLineData*>(element.get())) {
                section.lines.push_back(LineEntry(*line, line->GetFrameRect()));
            }
            break;
        case kTypeBox:
            if (const auto* box = dynamic_cast<const CPHeadBoxData*>(element.get())) {
                boxes.push_back(box);
            }
            break;
        default:
            break;
        }
    }
    CPaperData::BaseList placeholders;
    for (const CPHeadInputArea* input : paper.InputAreasForFile(placeholders)) {
        LayoutTextEntry e = TextEntry(*input);
        e.name = input->GetName();
        e.contents = input->GetDefaultText();
        e.kind = input->GetFileIndex();
        section.inputs.push_back(std::move(e));
    }
    for (const CPHeadBoxData* box : boxes) {
        const CRect& r = box->GetFrameRect();
        // Sides in the order top, right, bottom, left, each a zero-height or zero-width rect: for
        // a box (0,-10,50,-40), the top side is (0,-10,50,-10), written as (0,10,50,10).
        for (const CRect& side :
             {CRect(r.left, r.top, r.right, r.top), CRect(r.right, r.top, r.right, r.bottom),
              CRect(r.left, r.bottom, r.right, r.bottom), CRect(r.left, r.top, r.left, r.bottom)}) {
            section.lines.push_back(LineEntry(*box, side));
        }
    }
    return section;
}

} // namespace marquell
