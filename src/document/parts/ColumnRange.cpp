#include "document/parts/ColumnRange.h"

#include "document/parts/DocumentChoices.h"
#include "document/state/ChartNotifier.h"

#include <cstdint>

namespace tembra {

BOOL CColumnRange::HasRange() const {
    const std::int64_t start = static_cast<LONG>(m_range.GetStartDateValue());
    const std::int64_t end = static_cast<LONG>(m_range.GetEndDateValue());
    return end - start > 0 ? TRUE : FALSE;
}

void CColumnRange::Redraw(ColumnRangeAfter after) {
    if (m_range.GetStartDateValue() == 0 && m_range.GetEndDateValue() == 0) {
        return;
    }
    m_band.SetDateRange(static_cast<LONG>(m_range.GetStartDateValue()),
                        static_cast<LONG>(m_range.GetEndDateValue()),
                        static_cast<short>(m_range.GetStartRow()),
                        static_cast<short>(m_range.GetEndRow()));
    // Named as an object of a notice of its own kind (or of the open edit's): each view places
    // the band now, before the range may be emptied, and repaints it when the notice comes.
    m_notifier.RedrawObject(&m_band, ChartChange::ColumnRange);
    if (after == ColumnRangeAfter::Clear) {
        m_range.SetStartDateValue(0);
        m_range.SetEndDateValue(0);
    }
}

} // namespace tembra
