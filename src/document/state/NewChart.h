// The set-up of a new chart on its state: the versions, the process counter, the flags and the
// object mode as they start, the calendar with the holiday rules of the day (none for a chart that
// counts elapsed days), the settings from the application's defaults, the print header from their
// layout file, the sixteen layers with layer 0 current and the item columns of the settings. The
// schedule document runs it for a new chart and adds what is its own (the day counting, the
// title); a test builds a new chart on a state of its own with it.
#pragma once

#include "platform/Types.h"

namespace tembra {

class CDocumentState;

// mode: the day counting of the new chart (0 working days, 1 elapsed days), or -1 for the
// application's. The progress of each step goes to the status bar. FALSE when the settings could
// not be made (the print header is then left as it was).
BOOL InitNewChart(CDocumentState& state, int mode);

} // namespace tembra
