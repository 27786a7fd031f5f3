/*
 * Maps each copied process's number key to its copy's number, then rewrites the start and end
 * numbers of the relation lines registered with it, so call Apply only after every Add.
 */
#include "model/KouteiRenumbering.h"

namespace tembra {

void KouteiRenumbering::Add(const CKoutei& source, const CKoutei& copy) {
    if (!source.GetSeqNumber().IsNull()) {
        // A later Add for the same source key overwrites the number an earlier copy recorded.
        m_numbers[source.GetSeqNumber().Key()] = copy.GetSeqNumber();
    }
}

void KouteiRenumbering::AddRelationLine(CKoutei* copy) {
    m_lines.push_back(copy);
}

void KouteiRenumbering::Apply() const {
    for (CKoutei* line : m_lines) {
        if (const auto it = m_numbers.find(line->GetStartLandNo().Key()); it != m_numbers.end()) {
            line->SetStartLandNo(it->second.GetHigh(), it->second.GetLow());
        }
        if (const auto it = m_numbers.find(line->GetEndLandNo().Key()); it != m_numbers.end()) {
            line->SetEndLandNo(it->second.GetHigh(), it->second.GetLow());
        }
    }
}

} // namespace tembra
