#include "document/SettingsOk.h"

#include "document/ComparisonTools.h"

namespace tembra {

bool SettingsOkChanged(CTembraDoc& doc, CObject& before, CObject& after) {
    comparison::RecordBytes bytes(doc);
    return bytes.Of(before) != bytes.Of(after);
}

} // namespace tembra
