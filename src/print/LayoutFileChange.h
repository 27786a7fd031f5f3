// Whether the layout file a chart's print header was taken from has changed since: the chart
// prints the copy of the title block it took when the layout was chosen, so a layout saved again
// in the layout editor reaches it only once it is chosen again. The print settings sheet and the
// print preview say so (with how to take the new one) when the file's section of the chart's
// paper no longer reads as the chart's copy.
#pragma once

#include <filesystem>
#include <string>

namespace tembra {

class CPrHeader;
class CSyokiSet;

// What the print settings sheet and the preview say then (UTF-8). It names the difference, not
// its cause: a copy taken for another paper (a chart whose paper changed while it kept its block)
// reads as differing too, and the way to the file's block is the same.
inline constexpr const char* kLayoutFileChangedNotice =
    "図面の書式（印刷ヘッダ）は、書式ファイルのこの用紙の書式と異なります。図面は取り込んである"
    "書式で印刷します。ファイルの書式で印刷するには、設定 > 初期設定 の「用紙・書式」で書式を"
    "選び直してください。";

// True when the file (the chart's layout file) names the same layout as the header and its
// section of the paper (0..5) gives other elements than the header holds: another position,
// size, font, colour, centring or fixed text, another line, an element added or removed. The
// texts the user typed into the input areas are the chart's own and are not compared. False when
// the file cannot be read, holds a value its readers cannot take exactly, or names another layout
// (the chart's copy was edited as its own, or another layout was chosen).
bool LayoutFileChangedSinceTaken(const CPrHeader& header, int paper,
                                 const std::filesystem::path& file);

// True when the file's section of the paper, read into the header as choosing the layout again
// reads it (the chart's typed texts kept), gives other elements than the header holds, whatever
// layout the file names. False when the file cannot be read.
bool LayoutFileReadsOtherwise(const CPrHeader& header, int paper,
                              const std::filesystem::path& file);

// The same for a chart: its header against its own layout file, on its own paper.
bool ChartLayoutFileChanged(const CPrHeader& header, const CSyokiSet& settings);

// What the print settings sheet and the preview say of a chart's layout file (CP932), both from
// this one answer: what the open said of the file (ChartLayoutCheck) while that holds, else the
// notice that the file was saved again since; empty when there is nothing to say.
std::string ChartLayoutNotice(const CPrHeader& header, const CSyokiSet& settings);

} // namespace tembra
