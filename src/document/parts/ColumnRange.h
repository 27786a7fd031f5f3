// The chart's selected date range: dates over rows chosen in the date band, and the band the views
// repaint where the range stands. The band is named to the views as an object of a notice of its
// own kind, so each view places it when it is named (the range may be emptied before the notice
// of an open edit comes).
#pragma once

#include "document/parts/DateBand.h"
#include "model/ChartPos.h"
#include "platform/Types.h"

namespace tembra {

class CChartNotifier;
enum class ColumnRangeAfter;

class CColumnRange {
public:
    // No range; the band without a range of its own covers every row.
    explicit CColumnRange(CChartNotifier& notifier) : m_notifier(notifier) {
        m_band.SetDateRange(0, 0, -1, kLastChartRow);
    }
    CColumnRange(const CColumnRange&) = delete;
    CColumnRange& operator=(const CColumnRange&) = delete;

    // Start and end date (a range whose end equals its start is empty) with their rows.
    CChartPos& GetRange() { return m_range; }
    const CChartPos& GetRange() const { return m_range; }
    BOOL HasRange() const;
    // Redraws the range unless both dates are 0; then keeps or empties it.
    void Redraw(ColumnRangeAfter after);
    // The band last named to the views.
    const CDateBand& GetBand() const { return m_band; }

private:
    CChartNotifier& m_notifier;
    CChartPos m_range;
    CDateBand m_band;
};

} // namespace tembra
