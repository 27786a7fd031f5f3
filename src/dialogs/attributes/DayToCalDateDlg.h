// Dialog 199 "延日→暦日変換": which elapsed day becomes which calendar date when a chart goes
// from elapsed days to calendar days. Starts at the way back the chart keeps (the inverse of the
// conversion it left calendar days with), else at the chart's elapsed-day base date.
#pragma once

#include "dialogs/attributes/DayConversionDlg.h"

namespace tembra {

class CDayToCalDateDlg : public CDayConversionDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 199;
    explicit CDayToCalDateDlg(const CSyokiSet& settings,
                              const std::optional<DayConversion>& wayBack = std::nullopt,
                              QWidget* parent = nullptr)
        : CDayConversionDlg(DayConversionKind::kToCalendar, settings, wayBack, parent) {}
};

} // namespace tembra
