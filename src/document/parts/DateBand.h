// A band of dates and rows to repaint: where the chart's selected date range stands. The document
// names it to its views as an object redrawn, so each view places it in its own layout when it is
// named (the range may be cleared before the edit's notice comes).
#pragma once

#include "platform/Archive.h"
#include "platform/Types.h"

namespace tembra {

class CDateBand : public CObject {
    DECLARE_DYNAMIC(CDateBand)
public:
    // No dates; every row.
    CDateBand() = default;
    CDateBand(const CDateBand&) = default;
    CDateBand& operator=(const CDateBand&) = default;

    // Sets the band: left and right are the first and last date (time values), top and bottom
    // the first and last row.
    void SetDateRange(LONG startDate, LONG endDate, LONG firstRow, LONG lastRow) {
        m_range = CRect(startDate, firstRow, endDate, lastRow);
    }

    CRect m_range;
};

} // namespace tembra
