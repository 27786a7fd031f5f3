// What a page layout draws for: the screen, the printer, or the print preview (a metafile). The
// numbers are those the layout has always kept; the drawing differs on paper (no selection marks,
// the print settings' shading and dotted lines) and again in the preview (pixel-exact lines,
// fixed-pitch text runs).
#pragma once

namespace tembra {

enum class OutputMode {
    Screen = 0,
    Printer = 1,
    Preview = 2,
};

} // namespace tembra
