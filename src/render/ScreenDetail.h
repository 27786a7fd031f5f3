// How much of a chart a drawing on the screen shows. A printed page, a preview and a picture
// (a metafile) show every part exactly; a chart window zoomed far out leaves out what it could
// not show anyway, so that a repaint costs what can be seen rather than what the chart holds:
// a text whose characters would be less than kMinTextPixels high cannot be read, and the label
// it stands in (its frame, its white ground, its leader) goes with it; rows lower than a few
// pixels show their processes as an overview (render/ChartOverview.h); the ruled line of a row
// that falls on the device row of the line drawn before it is not drawn again.
//
// Sizes are in the device context's logical units; a null device context (bounds worked out
// without one) shows everything.
#pragma once

#include "platform/Types.h"

namespace tembra {

class CDC;

namespace ScreenDetail {

constexpr int kMinTextPixels = 4;

// Whether the device shows every part: a printer, a preview's page, a metafile, or none.
bool ShowsAll(const CDC* dc);
// The device pixels a logical length covers across (x) and down (y).
int PixelsX(const CDC& dc, int length);
int PixelsY(const CDC& dc, int length);
// Whether a text in the font can be read on the device.
bool IsReadable(const CDC* dc, const LOGFONT& font);

} // namespace ScreenDetail

} // namespace tembra
