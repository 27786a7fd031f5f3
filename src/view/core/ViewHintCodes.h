// The hint codes a chart view's update takes (the document's UpdateAllViews and the view's own
// calls), inherited by the view so that they read CTembraView::kHint...
#pragma once

#include "platform/Types.h"

namespace tembra {

struct ViewHintCodes {
    // Hint codes of OnUpdate.
    enum : LPARAM {
        kHintGeneral = 0,
        kHintRect = 1,        // a CHint: its first rectangle (0.1 mm)
        kHintBand = 2,        // a CHint: the band of its second rectangle
        kHintFromPane = 8,    // the layout was copied from another pane: no scrolling
        kHintHeader = 0x10,   // the print header or the printer changed
        kHintKoumoku = 0x20,  // the item table changed
        kHintRelayout = 0x80, // the layout is built anew
        kHintActiveView = 0x100,
        kHintPosition = 0x400,
    };
};

} // namespace tembra
