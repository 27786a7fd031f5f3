// The date-label and ruled-line checks of the initial settings: the labels must be wide enough
// for the date font on the paper, the ruled lines must suit the labels' unit.
#include "dialogs/settings/core/SyokiSetRekiModel.h"
#include "document/state/DocumentState.h"
#include "platform/Sjis.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tembra {

namespace {

// Message resource ids shown by the checks below through AfxMessageBox.
constexpr UINT IDS_PERIOD_TOO_LONG = 5079;
constexpr UINT IDS_NO_THINNING = 5075;
constexpr UINT IDS_WEEK_LABELS_ELAPSED = 5057;
constexpr UINT IDS_WEEK_LINES_ELAPSED = 5058;

// The ruled-line units that go with a date-label unit, and the message when another is chosen.
struct RuledLinePair {
    int dateUnit;
    int first;
    int second;
    UINT message;
};
// For each date-label unit, the two ruled-line units CheckRuledLines accepts with it, and the
// message it shows for any other. For example, month labels accept month or day lines; hour lines
// under month labels bring message 5029 and the lines are set to months.
constexpr RuledLinePair kRuledLinePairs[] = {
    {kUnitDay, kUnitDay, kUnitHour, 5028},     {kUnitWeek, kUnitWeek, kUnitDay, 5031},
    {kUnitMonth, kUnitMonth, kUnitDay, 5029},  {kUnitYear, kUnitYear, kUnitMonth, 5032},
    {kUnitHour, kUnitHour, kUnitMinute, 5030},
};

} // namespace

// The period runs from the start date less maeYohaku days to the day after the end date plus
// atoYohaku days, both at the start hour. A startHour of -1 (nothing chosen) counts as 0. With 1
// to 31 January and no margins, end is 1 February. The day scale is rebuilt only when start, end
// or the irregular-period object differ from its last build.
double CSyokiSetRekiModel::PeriodUnits() {
    const CTimeSpan hour(0, std::max(m_values.startHour, 0), 0, 0);
    const CTime start =
        DateFromIndexes(m_values.start) + hour - CTimeSpan(m_values.maeYohaku, 0, 0, 0);
    const CTime end =
        DateFromIndexes(m_values.end) + hour + CTimeSpan(m_values.atoYohaku + 1, 0, 0, 0);
    if (m_scale.GetStart() != start || m_scale.GetEnd() != end ||
        m_scale.GetHensoku() != &m_hensoku) {
        m_scale.Build(start, end, m_state != nullptr ? &m_state->GetWorkCalendar() : nullptr,
                      &m_hensoku);
    }
    return m_scale.DateToUnits(end);
}

// Stores the period units and width per unit in m_measure as the chart width over the units. For
// example, 1000 over 50 units gives 20. A period of zero or fewer units gives 0, which brings the
// message and nullopt.
std::optional<double> CSyokiSetRekiModel::WidthPerUnit() {
    m_measure.units = PeriodUnits();
    const double width = static_cast<double>(m_area.GetChartSize().cx);
    m_measure.widthPerUnit = m_measure.units > 0.0 ? width / m_measure.units : 0.0;
    if (m_measure.widthPerUnit <= 0.0) {
        AfxMessageBox(IDS_PERIOD_TOO_LONG, MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    return m_measure.widthPerUnit;
}

BOOL CSyokiSetRekiModel::CheckThinning(bool optimise) {
    return CheckThinningOnce(optimise, false);
}

// Reads and range-checks the controls first, so every later step works on the values just typed.
BOOL CSyokiSetRekiModel::CheckThinningOnce(bool optimise, bool reentered) {
    if (ReadControls() != SyokiSetField::kNone) {
        return FALSE;
    }
    const std::optional<double> width = WidthPerUnit();
    if (!width) {
        return FALSE;
    }
    // The narrowest label the date font allows: twice the font width plus 2. A width of -8 gives
    // 18.
    m_measure.minWidth = std::abs(m_fonts[kFontDate].lfWidth) * 2.0 + 2.0;
    int u = 0;
    int n = 0;
    if (!ChooseThinning(m_measure.minWidth, *width, u, n)) {
        AfxMessageBox(IDS_NO_THINNING, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // When optimising a period longer than five units, hour labels are not proposed; the fit falls
    // back to days at the first step.
    if (m_measure.units > 5.0 && u == kUnitHour && optimise) {
        u = kUnitDay;
        n = 0;
    }
    const bool elapsed = m_dateMode != 0;
    const int cu = m_values.dateUnit;
    const int cn = m_values.dateStep;
    // Elapsed days have no week labels, so the fit is forced.
    if (elapsed && cu == kUnitWeek) {
        AfxMessageBox(IDS_WEEK_LABELS_ELAPSED, MB_OK | MB_ICONINFORMATION);
        optimise = true;
    }
    if (m_values.alwaysOptimise) {
        optimise = true;
    }

    bool replace = optimise;
    if (!optimise) {
        // Hour labels are replaced when ChooseThinning wants another unit or a larger step than
        // the one shown.
        if (cu == kUnitHour) {
            replace = cu != u || cn < n;
        } else if (cu == kUnitWeek && u == kUnitDay) {
            // The shown week step is raised until seven days of it reach the needed day step.
            int step = cn;
            // For example, if the needed day step is 14 days, week steps are tried from the shown
            // one until seven times the step reaches 14. A step of 0 marks the end of the list,
            // and then the fitted day choice is taken instead.
            while (GetThinningStep(kUnitWeek, step) != 0 &&
                   7 * GetThinningStep(kUnitWeek, step) < GetThinningStep(kUnitDay, n)) {
                ++step;
            }
            if (GetThinningStep(kUnitWeek, step) == 0) {
                replace = true;
            } else if (step != cn) {
                u = kUnitWeek;
                n = step;
                replace = true;
            }
        } else {
            // Otherwise the chosen labels are replaced when their unit numbers below the fitted
            // one, or when the unit is the same and the step index is lower. A fitted hour unit
            // never replaces another unit here.
            replace = u != kUnitHour && (cu < u || (cu == u && cn < n));
        }
    }
    // Date labels and ruled lines both take the fitted unit and step. The ruled-line list is
    // always refilled because its unit may have differed from the date unit. The date rows go back
    // to the defaults of that unit.
    if (replace) {
        const bool unitChanged = m_values.dateUnit != u;
        m_values.dateUnit = u;
        m_values.keisenUnit = u;
        if (unitChanged) {
            FillStepList(m_dateSteps, u);
        }
        FillStepList(m_keisenSteps, u);
        m_values.dateStep = n;
        m_values.keisenStep = n;
        GetDefaultDateRows(m_dateMode, u, m_dateRows);
        ShowRowLabels();
    } else {
        // The user's choice stands, and the holiday and start-hour rules below apply to it.
        u = cu;
        n = cn;
    }
    if (!elapsed) {
        KeepHolidayMode(GetHolidayMaxMode(u, n), optimise);
    }
    // The start hour is enabled only for hour labels on calendar days; everywhere else it is held
    // at 0.
    m_startHourEnabled = !elapsed && u == kUnitHour;
    if (!m_startHourEnabled) {
        m_values.startHour = 0;
    }
    PutControls();
    const bool hours = u == kUnitHour;
    // The day scale has to match the labels' hour mode. PeriodUnits would not rebuild it, because
    // dates and the irregular-period object are unchanged, so it is rebuilt here. The check is
    // then run once more, with reentered set so that it cannot recurse again.
    if (!elapsed && hours != (m_hensoku.IsHourMode() != FALSE) && !reentered) {
        // The day scale counts hours for hour labels; once rebuilt the check runs again, once.
        m_hensoku.SetHourMode(hours ? TRUE : FALSE);
        m_scale.Build(m_scale.GetStart(), m_scale.GetEnd(),
                      m_state != nullptr ? &m_state->GetWorkCalendar() : nullptr, &m_hensoku);
        return CheckThinningOnce(false, true);
    }
    CheckRuledLines(optimise);
    return TRUE;
}

// Without a user choice, the holiday display is set to the most allowed when optimising or when it
// exceeds that. With a user choice, it is only lowered, and a message names the new mode.
void CSyokiSetRekiModel::KeepHolidayMode(int most, bool optimise) {
    if (!m_holidayChosen) {
        if (optimise || m_values.holidayMode > most) {
            m_values.holidayMode = most;
        }
        return;
    }
    // The user's own choice stays while the labels allow it; lowered, the user is told, so that
    // a chart without the holidays it was set to shade is no surprise.
    if (m_values.holidayMode > most && most >= 0) {
        static constexpr const char* kModeNames[] = {"無　　効", "連休限定", "有　　効"};
        const std::string name = Sjis::FromUtf8(kModeNames[std::min(most, 2)]);
        m_values.holidayMode = most;
        AfxMessageBox(Sjis::FromUtf8("この日付間隔では、休日は「") + name +
                          Sjis::FromUtf8("」までしか表示できません。\n休日を「") + name +
                          Sjis::FromUtf8("」にしました。"),
                      MB_OK | MB_ICONINFORMATION);
    }
}

// Week labels and lines, which elapsed days do not show, become daily labels at the first step.
// Week lines then follow the date labels.
void CSyokiSetRekiModel::KeepDisplayAcrossModes() {
    const bool elapsed = m_dateMode != 0;
    if (elapsed && m_values.dateUnit == kUnitWeek) {
        m_values.dateUnit = kUnitDay;
        m_values.dateStep = 0;
    }
    if (elapsed && m_values.keisenUnit == kUnitWeek) {
        m_values.keisenUnit = m_values.dateUnit;
        m_values.keisenStep = m_values.dateStep;
    }
    FillStepList(m_dateSteps, m_values.dateUnit);
    FillStepList(m_keisenSteps, m_values.keisenUnit);
    // Date rows given back from the earlier counting are kept rather than replaced by the
    // defaults.
    if (!m_displayGivenBack) {
        GetDefaultDateRows(m_dateMode, m_values.dateUnit, m_dateRows);
    }
    PutControls();
    // Kept where they fit, made coarser where they no longer do.
    CheckThinning(false);
    // After the check may have coarsened the labels, calendar days take the most holiday shading
    // those labels allow.
    if (!elapsed && !m_displayGivenBack && !m_holidayChosen) {
        m_values.holidayMode = GetHolidayMaxMode(m_values.dateUnit, m_values.dateStep);
        PutControls();
    }
}

BOOL CSyokiSetRekiModel::CheckRuledLines(bool optimise) {
    if (ReadControls() != SyokiSetField::kNone) {
        return FALSE;
    }
    if (!WidthPerUnit()) {
        return FALSE;
    }
    const int du = m_values.dateUnit;
    const int dn = m_values.dateStep;
    const int ru = m_values.keisenUnit;
    if (m_dateMode != 0 && ru == kUnitWeek) {
        AfxMessageBox(IDS_WEEK_LINES_ELAPSED, MB_OK | MB_ICONINFORMATION);
        optimise = true;
    }
    if (m_values.alwaysOptimise) {
        optimise = true;
    }
    bool replace = optimise;
    if (!optimise) {
        // Each pair for the current date unit is tested. A line unit that is neither of its two
        // choices shows that pair's message.
        for (const RuledLinePair& pair : kRuledLinePairs) {
            if (pair.dateUnit == du && ru != pair.first && ru != pair.second) {
                AfxMessageBox(pair.message, MB_OK | MB_ICONINFORMATION);
                replace = true;
            }
        }
    }
    // Ruled lines are replaced by the date labels' unit and step. The step list is refilled only
    // when the unit changes.
    if (replace) {
        if (ru != du) {
            m_values.keisenUnit = du;
            FillStepList(m_keisenSteps, du);
        }
        m_values.keisenStep = dn;
        PutControls();
    }
    return TRUE;
}

// A new label unit resets both steps to the first and the rows to the unit's defaults before the
// fit. The labels are shown and put again afterwards, since the check may have kept the choice
// without showing them.
void CSyokiSetRekiModel::OnDateUnitChanged() {
    const int unit = m_values.dateUnit;
    m_values.keisenUnit = unit;
    FillStepList(m_dateSteps, unit);
    FillStepList(m_keisenSteps, unit);
    m_values.dateStep = 0;
    m_values.keisenStep = 0;
    GetDefaultDateRows(m_dateMode, unit, m_dateRows);
    PutControls();
    CheckThinning(false);
    ShowRowLabels();
    PutControls();
}

void CSyokiSetRekiModel::OnKeisenUnitChanged() {
    FillStepList(m_keisenSteps, m_values.keisenUnit);
    m_values.keisenStep = 0;
    PutControls();
    CheckRuledLines(false);
}

void CSyokiSetRekiModel::OnStartHourChanged() {
    if (m_values.dateUnit != kUnitHour) {
        m_values.startHour = 0;
        PutControls();
    }
}

void CSyokiSetRekiModel::OnItemWidthLeft() {
    if (ReadControls() != SyokiSetField::kNone) {
        return;
    }
    // The item width must lie between 0 and half the paper width (2100 allows up to 1050).
    // Otherwise it reverts to the page area's width, and the label check then runs with the
    // result.
    if (m_values.itemWidth < 0 || m_values.itemWidth > m_area.GetPaperSize().cx / 2) {
        m_values.itemWidth = m_area.GetLeftWidth();
    }
    m_area.SetLeftWidth(m_values.itemWidth);
    PutControls();
    CheckThinning(false);
}

void CSyokiSetRekiModel::OnInsetsLeft() {
    if (ReadControls() != SyokiSetField::kNone) {
        return;
    }
    // The two insets must be non-negative and together at most a quarter of the paper width (2100
    // allows 525). If either fails, both revert to the page area's values.
    if (m_values.insetLeft < 0 || m_values.insetRight < 0 ||
        m_values.insetLeft + m_values.insetRight > m_area.GetPaperSize().cx / 4) {
        m_values.insetLeft = m_area.GetInsetLeft();
        m_values.insetRight = m_area.GetInsetRight();
    }
    m_area.SetEditInsets(m_values.insetLeft, m_values.insetRight);
    PutControls();
    CheckThinning(false);
}

} // namespace tembra
