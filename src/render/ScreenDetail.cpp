/*
 * Each check turns logical lengths into device pixels through the device context's mapping before
 * comparing them.
 */
#include "render/ScreenDetail.h"

#include "platform/DC.h"

#include <cstdlib>

namespace tembra::ScreenDetail {

bool ShowsAll(const CDC* dc) {
    return dc == nullptr || dc->IsPrinting() || dc->IsMetafile();
}

int PixelsX(const CDC& dc, int length) {
    CSize size(length, 0);
    // LPtoDP on a size maps only the extent; the absolute value covers axes that run backwards.
    dc.LPtoDP(&size);
    return std::abs(static_cast<int>(size.cx));
}

int PixelsY(const CDC& dc, int length) {
    CSize size(0, length);
    dc.LPtoDP(&size);
    return std::abs(static_cast<int>(size.cy));
}

bool IsReadable(const CDC* dc, const LOGFONT& font) {
    // A height of 0 asks for the device's default font, which is readable.
    return ShowsAll(dc) || font.lfHeight == 0 ||
           PixelsY(*dc, std::abs(static_cast<int>(font.lfHeight))) >= kMinTextPixels;
}

} // namespace tembra::ScreenDetail
