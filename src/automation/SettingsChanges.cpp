#include "automation/SettingsChanges.h"

#include "dialogs/settings/core/SyokiSetAutomation.h"
#include "document/TembraDoc.h"
#include "document/state/EditTransaction.h"

namespace tembra {

namespace {

SyokiSetDate DateOf(const CTime& time) {
    return {time.GetYear(), time.GetMonth(), time.GetDay()};
}

// What the settings dialog's OK does after storing: the undo records knew the old layout, the
// chart is changed, its windows show the new settings.
int Applied(CTembraDoc& doc, int answer) {
    if (answer != 0) {
        const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Settings);
        doc.SetModifiedFlag(TRUE);
        doc.GetState().SetChangedFlag(TRUE);
        doc.SetTitle();
    }
    return answer;
}

} // namespace

int CSyokiSetChanges::PaperChange(CTembraDoc& doc, int paper) {
    return Applied(doc, tembra::PaperChange(doc, paper));
}

int CSyokiSetChanges::KikanChange(CTembraDoc& doc, const CTime& start, const CTime& end) {
    return Applied(doc, tembra::KikanChange(doc, DateOf(start), DateOf(end)));
}

bool CSyokiSetChanges::KikanPeriod(CTembraDoc& doc, const CTime& start, const CTime& end,
                                   CTime& periodStart, CTime& periodEnd) {
    return tembra::KikanChangePeriod(doc, DateOf(start), DateOf(end), periodStart, periodEnd);
}

int CSyokiSetChanges::LineChange(CTembraDoc& doc, int rows) {
    return Applied(doc, tembra::LineChange(doc, rows));
}

int CSyokiSetChanges::ChangeNobeToReki(CTembraDoc& doc, const DayConversionValues& values,
                                       const DayConversionCheck&) {
    // The conversion checks the values again against the settings it changes.
    return Applied(doc, tembra::ChangeNobeToReki(doc, values));
}

} // namespace tembra
