// The layout file a chart names, as the main program checks it when the chart opens. The chart
// keeps the name it was saved with (a save writes it back as it came) and prints from its own copy
// of the layout's areas and title block; what the file is not is told when the chart opens, so
// that nothing read from it later (a paper change, the notice that the file was saved again) is a
// default or a misread value taken without a word.
//
//   - kNotAName: the name is empty or no plain file name of the layout folder ("../x.LYT"). Such
//     a name would read a file outside that folder: the chart opens read-only on the
//     application's layout, and its file keeps the name.
//   - kMissing:  the layout folder has no such file (a chart made where the layout was copied).
//   - kDamaged:  the file holds values its readers cannot take exactly (LayoutFileCheck). A
//     chart of a version before the layout's name was stored reads its page areas and title
//     block from that file while it loads: it holds the misread values then, which a save
//     would write, and it opens read-only (readOnly).
#pragma once

#include <string>

namespace tembra {

class CConfigPath;
class CSyokiSet;

enum class ChartLayoutState { kSound, kNotAName, kMissing, kDamaged };

struct ChartLayoutCheck {
    ChartLayoutState state = ChartLayoutState::kSound;
    std::string message; // the message for the user (CP932), empty when sound
    // The chart opens read-only: it would be saved with another layout's name, or with what it
    // read from a damaged layout while it loaded.
    bool readOnly = false;

    // Checks the layout file the chart's file-name settings name, in their layout folder. A
    // layout the program ships is put into that folder first, as for the application's own.
    static ChartLayoutCheck Of(const CConfigPath& path);
    // The same for a chart's settings, with what its load took from that file: the open, the
    // print settings sheet and the preview all say this one.
    static ChartLayoutCheck Of(const CSyokiSet& settings);
};

} // namespace tembra
