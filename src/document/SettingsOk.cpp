/*
 * Compares settings records by the bytes a save writes of them, so that a dialog's OK counts as an
 * edit only when those bytes differ.
 */
#include "document/SettingsOk.h"

#include "document/TembraDoc.h"
#include "document/comparison/ComparisonTools.h"

namespace tembra {

bool SettingsOkChanged(CTembraDoc& doc, CObject& before, CObject& after) {
    comparison::RecordBytes bytes(doc);
    return bytes.Of(before) != bytes.Of(after);
}

std::vector<BYTE> LayerSettingsBytes(CTembraDoc& doc) {
    const int current = doc.GetState().GetCurrentLayer();
    // The current layer's int comes first, in raw memory order, so a change of the current layer
    // alone also makes the bytes differ.
    const auto* currentBytes = reinterpret_cast<const BYTE*>(&current);
    std::vector<BYTE> out(currentBytes, currentBytes + sizeof(current));
    comparison::RecordBytes bytes(doc);
    for (const auto& layer : doc.GetState().GetLayers()) {
        if (layer != nullptr) {
            const std::vector<BYTE> record = bytes.Of(*layer);
            out.insert(out.end(), record.begin(), record.end());
        }
    }
    return out;
}

} // namespace tembra
