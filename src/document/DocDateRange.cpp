// The selected date range of the chart.
#include "document/TembraDoc.h"

namespace tembra {

BOOL CTembraDoc::HasColumnRange() const {
    const std::int64_t start = static_cast<LONG>(m_columnRange.GetStartDateValue());
    const std::int64_t end = static_cast<LONG>(m_columnRange.GetEndDateValue());
    return end - start > 0 ? TRUE : FALSE;
}

void CTembraDoc::RedrawColumnRange(ColumnRangeAfter after) {
    if (m_columnRange.GetStartDateValue() == 0 && m_columnRange.GetEndDateValue() == 0) {
        return;
    }
    m_band.SetDateRange(static_cast<LONG>(m_columnRange.GetStartDateValue()),
                        static_cast<LONG>(m_columnRange.GetEndDateValue()),
                        static_cast<short>(m_columnRange.GetStartRow()),
                        static_cast<short>(m_columnRange.GetEndRow()));
    // Named as an object of a notice of its own kind (or of the open edit's): each view places
    // the band now, before the range may be emptied, and repaints it when the notice comes.
    m_notifier.BeginEdit();
    m_notifier.UpdateAllViewsWith(&m_band);
    m_notifier.EndEdit(ChartChange::ColumnRange);
    if (after == ColumnRangeAfter::Clear) {
        m_columnRange.SetStartDateValue(0);
        m_columnRange.SetEndDateValue(0);
    }
}

} // namespace tembra
