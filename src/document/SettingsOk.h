// A settings dialog's 決定 as the chart takes it. The dialog edits records of the chart (the print
// header, the initial settings, the layer table) or a copy of them; its OK is an edit only when
// the records it leaves write other bytes than the records as they were. An OK that changed
// nothing is no edit: it opens no undo step (the history keeps what could be undone before),
// leaves the modified mark as it was and tells the views nothing.
#pragma once

#include "platform/Types.h"

#include <vector>

namespace tembra {

class CObject;
class CTembraDoc;

// Whether after differs from before in what a save of the chart writes of them.
bool SettingsOkChanged(CTembraDoc& doc, CObject& before, CObject& after);

// The chart's layer table and its current layer as a save writes them: what the layer settings
// edit in place, taken before the dialog and after its OK.
std::vector<BYTE> LayerSettingsBytes(CTembraDoc& doc);

} // namespace tembra
