// Whether the layout file a chart's print header was taken from has changed since: the chart
// prints the copy of the title block it took when the layout was chosen, so a layout saved again
// in the layout editor reaches it only once it is chosen again. The print settings sheet says so
// (with how to take the new one) when the file's section of the chart's paper no longer reads as
// the chart's copy.
#pragma once

#include <filesystem>

namespace tembra {

class CPrHeader;

// True when the file (the chart's layout file) names the same layout as the header and its
// section of the paper (0..5) gives other elements than the header holds: another position,
// size, font, colour, centring or fixed text, another line, an element added or removed. The
// texts the user typed into the input areas are the chart's own and are not compared. False when
// the file cannot be read or names another layout (the chart's copy was edited as its own, or
// another layout was chosen).
bool LayoutFileChangedSinceTaken(const CPrHeader& header, int paper,
                                 const std::filesystem::path& file);

} // namespace tembra
