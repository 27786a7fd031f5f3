// How the user is told why a save failed: every writer of a chart's file (the document's own save,
// the exchange forms, the bus) tells it the same way.
#pragma once

namespace tembra {

// Tells the user why a save failed from its errno: a full disk, or "保存に失敗しました。" with the
// system's reason; nothing for a negative error (a refusal that has told its own).
void ReportSaveFailure(int error);

} // namespace tembra
