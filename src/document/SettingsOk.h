// A settings dialog's 決定 as the chart takes it. The dialog edits a record of the chart (the print
// header, the initial settings) or a copy of it; its OK is an edit only when the record it leaves
// writes other bytes than the record as it was. An OK that changed nothing is no edit: it opens
// no undo step (the history keeps what could be undone before), leaves the modified mark as it
// was and tells the views nothing.
#pragma once

namespace tembra {

class CObject;
class CTembraDoc;

// Whether after differs from before in what a save of the chart writes of them.
bool SettingsOkChanged(CTembraDoc& doc, CObject& before, CObject& after);

} // namespace tembra
