/*
 * Applies settings changes (rows, paper, period, and the elapsed-to-calendar conversion) without
 * the dialog, by driving CSyokiSetRekiModel through the same load, control setup, change, CanClose
 * check and store that the dialog uses. Each entry point gives 1 or true on success, and 0 or
 * false when the chart's day counting is wrong for the change, when the input is out of range, or
 * when the model refuses to close. In those failure cases the document is not touched. Storing
 * runs inside KeepPlanFramesOnAreas, and text shapes are invalidated afterward.
 */
#include "dialogs/settings/core/SyokiSetAutomation.h"

#include "document/ChartShapes.h"
#include "document/DayCountingChange.h"
#include "document/TembraDoc.h"
#include "document/state/EditTransaction.h"
#include "model/Utility.h"

#include <algorithm>
#include <functional>

namespace tembra {

namespace {

// A larger row count is cut to this value rather than refused.
constexpr int kMaxRows = 150;

bool IsElapsed(const CTembraDoc& document) {
    return document.GetState().GetSyokiSet().IsElapsed();
}

// Load, the change, the check, the store; the header follows a new paper.
int RunSettings(CTembraDoc& document, const std::function<bool(CSyokiSetRekiModel&)>& change) {
    CSyokiSetRekiModel model(&document.GetState(), &document.GetDayCounting());
    // The paper is read before any change so that a new paper can be detected after storing.
    const short paperBefore = document.GetState().GetSyokiSet().GetPageSetting().GetPaper();
    model.LoadPeriod(&document.GetState().GetSyokiSet(), nullptr);
    model.InitControls();
    // A false result from the change or from CanClose returns before anything is stored.
    if (!change(model) || !model.CanClose()) {
        return 0;
    }
    document.GetShapes().KeepPlanFramesOnAreas(
        [&model, &document] { model.StorePeriod(&document.GetState().GetSyokiSet()); }, false);
    document.GetShapes().InvalidateTextZukei();
    const CSyokiSet& settings = document.GetState().GetSyokiSet();
    const short paper = settings.GetPageSetting().GetPaper();
    // The print header is rebuilt from the layout file only when the paper actually changed.
    if (paper != paperBefore) {
        document.GetState().GetPrHeader().InitFromSettings(
            &document, paper, ConfigPathToFs(settings.GetPath().GetLayoutFilePath()), TRUE);
    }
    return 1;
}

bool IsSupportedDate(const SyokiSetDate& date) {
    // GetDaysInMonth bounds the day by the actual month, so a 30 February is refused.
    if (date.year < kMinDateYear || date.year > kMaxDateYear || date.month < 1 || date.month > 12 ||
        date.day < 1 || date.day > GetDaysInMonth(date.year, date.month)) {
        return false;
    }
    return true;
}

// The period into the model's fields, as the dialog takes typed dates.
bool PutPeriod(CSyokiSetRekiModel& model, const SyokiSetDate& start, const SyokiSetDate& end) {
    SyokiSetValues& values = model.Values();
    // The fields are zero-based offsets. For example, March 5 of year kMinDateYear + 1 becomes {1,
    // 2, 4}.
    values.start = {start.year - kMinDateYear, start.month - 1, start.day - 1};
    values.end = {end.year - kMinDateYear, end.month - 1, end.day - 1};
    model.PutControls();
    model.RecalcDayCount();
    return true;
}

} // namespace

int LineChange(CTembraDoc& document, int rows) {
    if (IsElapsed(document) || rows < 1) {
        return 0;
    }
    return RunSettings(document, [rows](CSyokiSetRekiModel& model) {
        model.Values().rows = std::min(rows, kMaxRows);
        model.PutControls();
        return true;
    });
}

int PaperChange(CTembraDoc& document, int paper) {
    // Only paper codes 0 to 5 are accepted.
    if (IsElapsed(document) || paper < 0 || paper > 5) {
        return 0;
    }
    return RunSettings(document, [paper](CSyokiSetRekiModel& model) {
        model.Values().paper = paper;
        model.OnSelchangePaper();
        // A question answered No keeps the old paper: nothing to apply.
        return model.Values().paper == paper;
    });
}

int KikanChange(CTembraDoc& document, const SyokiSetDate& start, const SyokiSetDate& end) {
    if (IsElapsed(document) || !IsSupportedDate(start) || !IsSupportedDate(end)) {
        return 0;
    }
    return RunSettings(document, [&start, &end](CSyokiSetRekiModel& model) {
        return PutPeriod(model, start, end);
    });
}

// Runs the same checks as KikanChange but stores into a copy of the settings, so the document is
// unchanged and only the resulting period dates come back.
bool KikanChangePeriod(CTembraDoc& document, const SyokiSetDate& start, const SyokiSetDate& end,
                       CTime& periodStart, CTime& periodEnd) {
    if (IsElapsed(document) || !IsSupportedDate(start) || !IsSupportedDate(end)) {
        return false;
    }
    CSyokiSetRekiModel model(&document.GetState(), &document.GetDayCounting());
    model.LoadPeriod(&document.GetState().GetSyokiSet(), nullptr);
    model.InitControls();
    if (!PutPeriod(model, start, end) || !model.CanClose()) {
        return false;
    }
    CSyokiSet settings = document.GetState().GetSyokiSet();
    model.StorePeriod(&settings);
    periodStart = settings.GetStartDate();
    periodEnd = settings.GetEndDate();
    return true;
}

int ChangeNobeToReki(CTembraDoc& document, const DayConversionValues& values) {
    if (!IsElapsed(document)) {
        return 0;
    }
    const DayConversionCheck check = CheckDayConversion(DayConversionKind::kToCalendar, values,
                                                        document.GetState().GetSyokiSet());
    // A nonzero message means the conversion was refused, and nothing is changed.
    if (check.message != 0) {
        return 0;
    }
    const SyokiSetConversion conversion =
        MakeSyokiSetConversion(check.conversion, document.GetState().GetSyokiSet(), false);
    CSyokiSetRekiModel model(&document.GetState(), &document.GetDayCounting());
    model.LoadPeriod(&document.GetState().GetSyokiSet(), &conversion);
    model.InitControls();
    if (!model.CanClose()) {
        return 0;
    }
    // The plan sheet's titles and margins stay on the page's areas of the new period, in the
    // conversion's undo step.
    const CEditTransaction edit(document.GetState().GetUndoHistory(), ChartChange::Shapes);
    document.GetShapes().KeepPlanFramesOnAreas(
        [&] {
            document.GetDayCounting().ConvertChartToCalendar(check.conversion, [&model, &document] {
                model.StorePeriod(&document.GetState().GetSyokiSet());
            });
        },
        true);
    document.GetShapes().InvalidateTextZukei();
    return 1;
}

bool CSyokiSetCalendarReturn::ReturnAsProposed(CTembraDoc& document) {
    // True only when ChangeNobeToReki returned 1, using the conversion that the day counting kept.
    return ChangeNobeToReki(document,
                            InitialDayConversion(document.GetState().GetSyokiSet(),
                                                 document.GetDayCounting().KeptWayBack())) == 1;
}

bool CSyokiSetCalendarReturn::ReturnWith(CTembraDoc& document, const DayConversion& conversion) {
    return ChangeNobeToReki(
               document, InitialDayConversion(document.GetState().GetSyokiSet(), conversion)) == 1;
}

ICalendarReturn& SyokiSetCalendarReturn() {
    // A function-local static, so there is one shared instance, built on the first call.
    static CSyokiSetCalendarReturn route;
    return route;
}

SyokiSetConversion MakeSyokiSetConversion(const DayConversion& conversion,
                                          const CSyokiSet& settings, bool toElapsed) {
    SyokiSetConversion record;
    record.date = conversion.date;
    record.daySpan = conversion.offset;
    // Day one is the conversion date minus its day offset. The record's offset measures day one
    // from the work start date when converting to elapsed, and from the elapsed base date
    // otherwise.
    const CTime dayOne = conversion.date - conversion.offset;
    record.offset = dayOne - (toElapsed ? settings.GetWorkStartDate() : settings.GetNobeBaseDate());
    record.factor = conversion.Factor(toElapsed);
    record.holidayFlag = conversion.holidayChoice;
    return record;
}

} // namespace tembra
