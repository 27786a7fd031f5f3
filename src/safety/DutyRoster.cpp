/*
 * Builds the duty roster bands of a plan sheet: a work-site band with one frame per day, named in
 * rotation, and a partners band with week or workday columns, each band led by a title frame and
 * fillers across the items, gap and process areas. Free functions choose default rows, ask about
 * overlapping frames and compute the rotation. CDutyRosterBuilder makes every frame through its
 * maker and adds it to the shapes, all under one edit transaction opened in Build; day frames are
 * named only after all are placed, then their texts are fitted at one height.
 */
#include "safety/DutyRoster.h"

#include "document/ChartShapes.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "model/ConfigBase.h"
#include "model/PrintArea.h"
#include "model/SyokiSet.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "render/DrawConstants.h"
#include "render/PageLayout.h"
#include "safety/PlanCalendarLayout.h"
#include "safety/ToubanLastList.h"
#include "shapes/PlanTextFit.h"
#include "shapes/ZukeiString.h"
#include "shapes/ZukeiView.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tembra {

namespace {

// The roster's frames carry this tag, and the overlap question checks it together with the two
// tags FindWeeklySpan treats as weekly frames.
constexpr WORD kDutyTag = CZukeiString::kTagEmpty;
// String table id of the roster's word, used for the title frame and the overlap question.
constexpr UINT kRosterWord = 5503;
// The holiday style that fills a frame with the holiday mesh colour instead of a mark.
constexpr int kHolidayFill = 4;

constexpr std::array<WORD, 3> kOverlapTags{CZukeiString::kTagMoku, CZukeiString::kTagJitsu,
                                           kDutyTag};

void FormText(CZukeiString& frame) {
    frame.GetTextAttr().m_form = 1;
    frame.GetTextAttr().m_attrb = 0;
}

// Days counted on the civil calendar, so consecutive dates differ by one and AssignRota can walk
// day numbers with ++.
std::int64_t DayNumber(const CTime& t) {
    return CivilDate::DaysFromCivil(t.GetYear(), t.GetMonth(), t.GetDay());
}

std::optional<LOGFONT> PaperFont(LONG height) {
    // A zero height gives no font, and the callers then fall back to the settings' text font.
    if (height == 0) {
        return std::nullopt;
    }
    return PlanFaceFont(PlanMinchoFace(), height);
}

// The text a holiday frame gets by the holiday style; nothing for the fill.
std::optional<std::string> HolidayMark(int style) {
    // Style 0 and unknown styles give an empty text, which still counts as a mark: the frame stays
    // blank rather than filled, and the empty string joins the fitted texts.
    switch (style) {
    case 1:
        return Sjis::FromUtf8("―");
    case 2:
        return Sjis::FromUtf8("／");
    case 3:
        return Sjis::FromUtf8("＊");
    case kHolidayFill:
        return std::nullopt;
    default:
        return std::string();
    }
}

} // namespace

std::optional<PlanRowSpan> FindWeeklySpan(const CChartShapes& shapes) {
    // Starts inverted so the first weekly frame sets both ends; top is taken one row past the
    // frame's top row.
    PlanRowSpan span{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    bool any = false;
    for (POSITION pos = shapes.GetHeadZukeiPosition(); pos != nullptr;) {
        const auto* text = DynamicDowncast<CZukeiString>(shapes.GetNextZukei(pos));
        if (text == nullptr || text->GetKind() != kZukeiFramedString ||
            (text->GetFrameTag() != CZukeiString::kTagMoku &&
             text->GetFrameTag() != CZukeiString::kTagJitsu)) {
            continue;
        }
        any = true;
        span.top = std::min(span.top, text->GetTopRow(0) + 1.0);
        span.bottom = std::max(span.bottom, text->GetBottomRow(0));
    }
    // Empty when no weekly frame exists, and DutyDefaultRows then uses the last rows.
    return any ? std::optional(span) : std::nullopt;
}

// n is capped at 11 rows past a nonzero plan row limit: 30 rows with a limit of 15 give n 26.
// Fewer than 4 rows put both bands on row n; up to 10 give rows n-1 and n. With n 26 and weekly
// frames ending at row 18, 8 rows lie below, so the bands are 19-20 and 21-23.
PlanBandRows DutyDefaultRows(int rowCount, int planRowLimit,
                             const std::optional<PlanRowSpan>& weekly) {
    int n = rowCount;
    if (planRowLimit != 0 && n - planRowLimit > 11) {
        n = planRowLimit + 11;
    }
    if (n < 4) {
        return {{n, n}, {n, n}};
    }
    if (n <= 10) {
        return {{n - 1, n - 1}, {n, n}};
    }
    if (weekly) {
        const int below = static_cast<int>(n - weekly->bottom);
        const int b = static_cast<int>(weekly->bottom);
        const int t = static_cast<int>(weekly->top);
        if (below >= 5) {
            return {{b + 1, b + 2}, {b + 3, b + 5}};
        }
        // Above them only while the rows are the chart's: frames left below a chart whose rows
        // were cut since would put the roster past its last row.
        if (t > 5 && t - 1 <= n) {
            // With t 12 the bands are 7-8 and 9-11, ending one row above t.
            return {{t - 5, t - 4}, {t - 3, t - 1}};
        }
    }
    // Otherwise the last five rows: with n 26, rows 22-23 and 24-26.
    return {{n - 4, n - 3}, {n - 2, n}};
}

PlanBandRows DutyDefaultRows(const CDocumentState& state, const CChartShapes& shapes) {
    return DutyDefaultRows(state.GetSyokiSet().GetRowSpan(), state.GetSheetRowCount(),
                           FindWeeklySpan(shapes));
}

// Both bands: from the smaller end of the upper band to the larger end of the lower band, one
// range covering both even when entered in reverse.
PlanRowRange DutyRowBand(int mask, const PlanBandRows& rows) {
    switch (mask) {
    case kDutyWorkSite:
        return rows.upper.Ordered();
    case kDutyPartners:
        return rows.lower.Ordered();
    default:
        return PlanRowRange{std::min(rows.upper.first, rows.upper.last),
                            std::max(rows.lower.first, rows.lower.last)}
            .Ordered();
    }
}

bool CheckDutyOverlap(const CChartShapes& shapes, int mask, const PlanBandRows& rows) {
    const PlanRowRange band = DutyRowBand(mask, rows);
    // The mask's whole band is given as both upper and lower band, so a single range is checked.
    return ConfirmPlanOverlap(shapes, {band, band}, kOverlapTags, LoadString(kRosterWord));
}

// Each duty day from startDay on raises a count c and goes to person head + c/k, so each person
// takes k duty days in turn; days before startDay count back from head-1. Duty days no frame
// stands for, between startDay and the nearest frame, are counted by gap so turns follow dates not
// shown. days must be in day order for partition_point. Example: 3 persons, head 1, k 2 and two
// uncounted duty days before the first frame: c starts at 2, giving persons 2, 2, 0, 0.
std::vector<int> AssignRota(std::span<const RotaDay> days, std::int64_t startDay, int head,
                            int persons, int perTurn,
                            const std::function<bool(std::int64_t)>& isDutyDay) {
    std::vector<int> place(days.size(), -1);
    // Bad counts, a head out of range or no days leave every place at -1.
    if (persons <= 0 || head < 0 || head >= persons || days.empty()) {
        return place;
    }
    // A perTurn below one counts as one duty day per person.
    const int k = std::max(1, perTurn);
    const auto split = static_cast<std::size_t>(
        std::partition_point(days.begin(), days.end(),
                             [&](const RotaDay& d) { return d.day < startDay; }) -
        days.begin());
    // The duty days in [from, to) that no frame stands for.
    const auto gap = [&](std::int64_t from, std::int64_t to) {
        std::int64_t n = 0;
        for (std::int64_t d = from; d < to; ++d) {
            n += isDutyDay(d) ? 1 : 0;
        }
        return n;
    };
    const auto wrap = [&](std::int64_t i) {
        // The remainder is taken twice so negative indices from the backward pass wrap: -1 becomes
        // persons-1.
        return static_cast<int>(((i % persons) + persons) % persons);
    };
    if (split < days.size()) {
        std::int64_t c = gap(startDay, days[split].day);
        for (std::size_t j = split; j < days.size(); ++j) {
            if (days[j].duty) {
                place[j] = wrap(head + c / k);
                ++c;
            }
        }
    }
    if (split > 0) {
        // Counting back: c starts at the duty days between the last earlier frame and startDay, so
        // the nearest earlier duty day goes to head-1 only when none lie between.
        std::int64_t c = gap(days[split - 1].day + 1, startDay);
        for (std::size_t j = split; j-- > 0;) {
            if (days[j].duty) {
                place[j] = wrap(head - 1 - c / k);
                ++c;
            }
        }
    }
    return place;
}

std::optional<LOGFONT> DutyDayFont(int paper) {
    return PaperFont(PlanDayFrameHeight(paper));
}

std::optional<LOGFONT> DutyPeriodFont(int paper) {
    return PaperFont(PlanPeriodFrameHeight(paper));
}

// The default maker asks the shapes to create a text shape in the given face.
CDutyRosterBuilder::CDutyRosterBuilder(CDocumentState& state, CChartShapes& shapes,
                                       const CPageLayout& layout)
    : m_state(state), m_shapes(shapes), m_layout(layout),
      m_make([&shapes](std::string_view face) { return shapes.CreateTextZukei(face); }) {}

std::unique_ptr<CZukeiString> CDutyRosterBuilder::Make(WORD tag) {
    std::unique_ptr<CZukeiString> frame = m_make(PlanMinchoFace());
    if (frame != nullptr) {
        frame->SetFrameTag(tag);
        frame->SetUpdate(TRUE);
    }
    return frame;
}

bool CDutyRosterBuilder::Build(int mask, const DutyWorkSite& site, const DutyPartners& partners) {
    // Held for the whole build; an early return leaves the frames already added in the shapes.
    const CEditTransaction edit(m_state.GetUndoHistory(), ChartChange::Shapes);
    // The title frame spanning both bands is made only when both are built; its rows come from
    // DutyRowBand's default case.
    if (mask == kDutyBoth) {
        std::unique_ptr<CZukeiString> title = Make(CZukeiString::kTagNone);
        if (title == nullptr) {
            return false;
        }
        title->SetText(LoadString(kRosterWord));
        FormText(*title);
        const CRect items = m_layout.GetKoumokuRect();
        // The left half of the items area, beside the band titles that start at its middle.
        PlacePlanFrame(*title, m_layout, items.left, (items.left + items.right) / 2,
                       DutyRowBand(mask, {site.rows, partners.rows}), false, false);
        FitPlanFrameText(*title, m_layout);
        m_shapes.AddZukei(title.release());
    }
    if ((mask & kDutyWorkSite) != 0) {
        BuildWorkSite(site);
    }
    if ((mask & kDutyPartners) != 0) {
        BuildPartners(partners);
    }
    return true;
}

bool CDutyRosterBuilder::BuildBandFrames(const PlanRowRange& band, const std::string& title) {
    const CRect items = m_layout.GetKoumokuRect();
    const CRect chart = m_layout.GetChartRect();
    const CRect process = m_layout.GetKouteiRect();
    const int middle = (items.left + items.right) / 2;
    // Three frames per band: the right half of the items area with the title, the gap between
    // items and chart, and from the chart's right edge to one past the process area's right edge.
    const std::array<std::pair<int, int>, 3> spans{
        {{middle, items.right}, {items.right, chart.left}, {chart.right, process.right + 1}}};
    for (std::size_t k = 0; k < spans.size(); ++k) {
        std::unique_ptr<CZukeiString> frame = Make(kDutyTag);
        if (frame == nullptr) {
            return false;
        }
        if (k == 0) {
            frame->SetText(title);
            FormText(*frame);
        }
        PlacePlanFrame(*frame, m_layout, spans[k].first, spans[k].second, band, false, k == 1);
        if (k == 0) {
            FitPlanFrameText(*frame, m_layout);
        }
        m_shapes.AddZukei(frame.release());
    }
    return true;
}

bool CDutyRosterBuilder::BuildWorkSite(const DutyWorkSite& site) {
    const CSyokiSet& settings = *m_layout.GetSyokiSet();
    CPlanCalendarLayout columns(&settings, &m_layout);
    // Columns one day wide, one per calendar day of the chart.
    columns.BuildColumns(1, kUnitDay);
    const PlanRowRange band = site.rows.Ordered();
    if (!BuildBandFrames(band, Sjis::FromUtf8("作業所"))) {
        return false;
    }
    const int paper = settings.GetPageSetting().GetPaper();
    // Falls back to the settings' text font when the paper gives no frame height.
    const LOGFONT font = DutyDayFont(paper).value_or(settings.GetZukei().GetLogFont());
    const CZukeiLayoutView view(m_layout);
    const CCalendar& calendar = m_state.GetWorkCalendar();
    const std::vector<int>& x = columns.Columns();

    std::vector<CZukeiString*> frames;
    std::vector<RotaDay> days;
    for (std::size_t j = 0; j + 1 < x.size(); ++j) {
        std::unique_ptr<CZukeiString> frame = Make(kDutyTag);
        if (frame == nullptr) {
            return false;
        }
        frame->SetFont(font);
        FormText(*frame);
        const CTime t1 = CZukei::XToDate(view, x[j]);
        const CTime t2 = CZukei::XToDate(view, x[j + 1]);
        // The date midway between the column's two edges is taken as its day.
        const CTime m((t1.GetTime() + t2.GetTime()) / 2);
        PlacePlanFrame(*frame, m_layout, x[j], x[j + 1], band, true, true);
        // With assignOnHolidays set, holidays are ordinary duty days and get no mark or fill.
        const bool holiday =
            !site.assignOnHolidays && calendar.IsHoliday(m.GetYear(), m.GetMonth(), m.GetDay());
        if (holiday) {
            if (const std::optional<std::string> mark = HolidayMark(site.holidayStyle)) {
                frame->SetText(*mark);
            } else {
                frame->SetHatch(static_cast<WORD>(kSolidFill));
                frame->SetHatchColor(GetAppConfig()->GetColor().GetHolidayMesh());
            }
        }
        // The raw pointer is kept so the frame can be named after it has been added to the shapes.
        frames.push_back(frame.get());
        // A holiday frame is not a duty day, so AssignRota leaves its place at -1.
        days.push_back({DayNumber(m), !holiday});
        m_shapes.AddZukei(frame.release());
    }

    const std::vector<CToubanEntry>& entries = site.entries;
    const auto head = std::find_if(entries.begin(), entries.end(),
                                   [](const CToubanEntry& e) { return e.m_isHead != 0; });
    // Without a head entry no names are placed and the last list is not saved; marks are still
    // fitted.
    if (head == entries.end()) {
        FitDayFrames(frames, site);
        return true;
    }
    const auto isDutyDay = [&](std::int64_t day) {
        int y = 0;
        int mo = 0;
        int d = 0;
        CivilDate::CivilFromDays(day, y, mo, d);
        // The same holiday rule as the frames, so gap counts hidden duty days the way the frames
        // count shown ones.
        return site.assignOnHolidays || !calendar.IsHoliday(y, mo, d);
    };
    // The head's index among the entries is the person on startDay.
    const std::vector<int> place =
        AssignRota(days, DayNumber(site.startDate), static_cast<int>(head - entries.begin()),
                   static_cast<int>(entries.size()), site.shiftDays, isDutyDay);
    for (std::size_t j = 0; j < frames.size(); ++j) {
        // Holidays keep their mark or fill; only assigned days get a name.
        if (place[j] >= 0) {
            frames[j]->SetText(entries[static_cast<std::size_t>(place[j])].m_name);
        }
    }
    FitDayFrames(frames, site);
    // Saved only after names were placed.
    SaveLastList(entries);
    return true;
}

void CDutyRosterBuilder::FitDayFrames(std::span<CZukeiString* const> frames,
                                      const DutyWorkSite& site) const {
    // Every name of the rota and the holiday mark, at one height across the band.
    std::vector<std::string> texts;
    // Every rota name is listed whether or not it landed in a frame, plus the mark when the style
    // has one.
    for (const CToubanEntry& entry : site.entries) {
        texts.push_back(entry.m_name);
    }
    if (const std::optional<std::string> mark = HolidayMark(site.holidayStyle)) {
        texts.push_back(*mark);
    }
    FitPlanFramesAlike(frames, m_layout, texts);
}

bool CDutyRosterBuilder::BuildPartners(const DutyPartners& partners) {
    const CSyokiSet& settings = *m_layout.GetSyokiSet();
    CPlanCalendarLayout columns(&settings, &m_layout);
    // Width mode 0 gives week columns; any other mode gives workday columns from the start date in
    // steps of shiftDays.
    if (partners.widthMode == 0) {
        columns.BuildWeekColumns(partners.weeks, partners.mondayStart, false);
    } else {
        columns.BuildWorkdayColumns(partners.startDate, partners.shiftDays);
    }
    const PlanRowRange band = partners.rows.Ordered();
    if (!BuildBandFrames(band, Sjis::FromUtf8("協力会社"))) {
        return false;
    }
    const int paper = settings.GetPageSetting().GetPaper();
    const LOGFONT font = DutyPeriodFont(paper).value_or(settings.GetZukei().GetLogFont());
    const std::vector<int>& x = columns.Columns();
    // The period frames are left without text.
    for (std::size_t j = 0; j + 1 < x.size(); ++j) {
        std::unique_ptr<CZukeiString> frame = Make(kDutyTag);
        if (frame == nullptr) {
            return false;
        }
        frame->SetFont(font);
        FormText(*frame);
        PlacePlanFrame(*frame, m_layout, x[j], x[j + 1], band, true, true);
        m_shapes.AddZukei(frame.release());
    }
    return true;
}

} // namespace tembra
