/*
 * Decides whether a chart's print header has drifted from its layout file and picks the one notice
 * to show. ChartLayoutNotice returns the ChartLayoutCheck message whenever that state is not
 * kSound. Otherwise ChartLayoutFileChanged takes the paper and file path from the settings and
 * calls LayoutFileChangedSinceTaken. That function drops missing, renamed or damaged files before
 * LayoutFileReadsOtherwise rereads the file into a copy of the header and compares the two element
 * lists position by position.
 */
#include "print/LayoutFileChange.h"

#include "model/ChartLayoutCheck.h"
#include "model/ConfigPath.h"
#include "model/LayoutFile.h"
#include "model/LayoutFileCheck.h"
#include "model/SyokiSet.h"
#include "platform/Sjis.h"
#include "print/PrHeader.h"
#include "print/PrNewLine.h"
#include "print/PrNewText.h"

#include <optional>
#include <string>

namespace tembra {

namespace {

bool SameText(const CPrNewText& a, const CPrNewText& b) {
    // Contents are compared only when the kind is 0x100. For every other kind, two texts that
    // differ only in their contents count as the same.
    const bool input = a.GetKind() != 0x100;
    return a.GetKind() == b.GetKind() && a.GetRect() == b.GetRect() &&
           a.GetFont().FaceName() == b.GetFont().FaceName() &&
           a.GetFont().lfHeight == b.GetFont().lfHeight && a.GetColor() == b.GetColor() &&
           a.GetVCenter() == b.GetVCenter() && a.GetHCenter() == b.GetHCenter() &&
           a.GetText() == b.GetText() && (input || a.GetContents() == b.GetContents());
}

bool SameLine(const CPrNewLine& a, const CPrNewLine& b) {
    return a.GetRect() == b.GetRect() && a.GetStyle() == b.GetStyle() &&
           a.GetWidth() == b.GetWidth() && a.GetColor() == b.GetColor();
}

bool SameElement(const CPrNewElement& a, const CPrNewElement& b) {
    // A text never matches a line. An element that is neither a CPrNewText nor a CPrNewLine
    // matches nothing, not even an identical one.
    const auto* textA = dynamic_cast<const CPrNewText*>(&a);
    const auto* textB = dynamic_cast<const CPrNewText*>(&b);
    if (textA != nullptr || textB != nullptr) {
        return textA != nullptr && textB != nullptr && SameText(*textA, *textB);
    }
    const auto* lineA = dynamic_cast<const CPrNewLine*>(&a);
    const auto* lineB = dynamic_cast<const CPrNewLine*>(&b);
    return lineA != nullptr && lineB != nullptr && SameLine(*lineA, *lineB);
}

} // namespace

bool LayoutFileChangedSinceTaken(const CPrHeader& header, int paper,
                                 const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload makes a missing or unreadable path return false here instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, error) ||
        ReadLayoutName(file) != header.GetLayoutName()) {
        return false;
    }
    // A value the readers cannot take exactly would read as a changed element: a damaged file is
    // said for what it is (ChartLayoutCheck), never as a newer layout.
    const std::optional<std::string> bytes = ReadLayoutBytes(file);
    if (!bytes || !FindLayoutValueDamage(SplitLayoutLines(*bytes)).empty()) {
        return false;
    }
    return LayoutFileReadsOtherwise(header, paper, file);
}

bool LayoutFileReadsOtherwise(const CPrHeader& header, int paper,
                              const std::filesystem::path& file) {
    // The file read as choosing it again would read it, the chart's typed texts kept.
    CPrHeader fresh;
    // The reread works on a copy, so the caller's header is left untouched. Because keepInputs is
    // TRUE, the chart's typed contents and colours move onto the fresh input areas and do not show
    // up as differences.
    fresh.CopyFrom(header);
    if (!ReadLayoutIntoHeader(fresh, paper, file, TRUE)) {
        return false;
    }
    const CPrHeader::ElementList& now = fresh.GetElementList();
    const CPrHeader::ElementList& taken = header.GetElementList();
    // Elements are rebuilt in file order, so an added or removed element, or a changed order,
    // shows as a mismatch here or in the loop below.
    if (now.size() != taken.size()) {
        return true;
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!SameElement(*now[i], *taken[i])) {
            return true;
        }
    }
    return false;
}

bool ChartLayoutFileChanged(const CPrHeader& header, const CSyokiSet& settings) {
    return LayoutFileChangedSinceTaken(header, settings.GetPageSetting().GetPaper(),
                                       ConfigPathToFs(settings.GetPath().GetLayoutFilePath()));
}

std::string ChartLayoutNotice(const CPrHeader& header, const CSyokiSet& settings) {
    if (ChartLayoutCheck layout = ChartLayoutCheck::Of(settings);
        layout.state != ChartLayoutState::kSound) {
        return std::move(layout.message);
    }
    return ChartLayoutFileChanged(header, settings) ? Sjis::FromUtf8(kLayoutFileChangedNotice)
                                                    : std::string();
}

} // namespace tembra
