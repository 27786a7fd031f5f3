/*
 * Holds two ordered lists of CHensokuData period records, one of day periods and one of hour
 * periods, each record with a range, a day class and weekday mask, date-column and ruled-line
 * flags and a numerator/denominator ratio. The index-based editing methods of CHensoku (insert,
 * move, remove, get, format) all work on the active list only. FormatPeriod turns one record into
 * a CP932 list line. Serialize writes two zero words, the precedence and mode, then the day list
 * and the hour list, each as a count followed by its objects.
 */
#include "model/Hensoku.h"

#include "model/Utility.h"
#include "platform/Sjis.h"
#include "platform/Time.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tembra {

IMPLEMENT_SERIAL(CHensokuData, CObject, 1)
IMPLEMENT_SERIAL(CHensoku, CObject, 1)

namespace {

// The fixed texts of the list line, in CP932.
struct ListTexts {
    // Indexed directly by the record's day class, so the four entries must stay in the order of
    // the constants from kAllDays to kChosenWeekdays that FormatPeriod checks against.
    std::string dayClass[4] = {Sjis::FromUtf8("[全て]"), Sjis::FromUtf8("[平日]"),
                               Sjis::FromUtf8("[休日]"), Sjis::FromUtf8("[曜日]")};
    // The column texts end in a space and the line texts do not.
    std::string autoColumn = Sjis::FromUtf8("自動 ");
    std::string noColumn = Sjis::FromUtf8("なし ");
    std::string autoLine = Sjis::FromUtf8("自動");
    std::string noLine = Sjis::FromUtf8("なし");
};

const ListTexts& Texts() {
    // Built once, on the first call, so the CP932 conversions are not repeated for every list
    // line.
    static const ListTexts texts;
    return texts;
}

} // namespace

// ---- CHensokuData ---------------------------------------------------------------------------

BOOL CHensokuData::SetDayPeriod(WORD rangeKind, std::int64_t start, std::int64_t end,
                                short dayClass, WORD weekdays, short dateColumn, short ruledLine,
                                LONG numerator, LONG denominator) {
    // A rejected denominator leaves the record unchanged and returns FALSE.
    if (!IsValidDenominator(denominator)) {
        return FALSE;
    }
    // Range kind 0 ignores the passed dates and spans from the minimum to the maximum date.
    if (rangeKind == 0) {
        start = GetMinDate().GetTime();
        end = GetMaxDate().GetTime();
    }
    Assign(rangeKind, start, end, dayClass, weekdays, dateColumn, ruledLine, numerator,
           denominator);
    return TRUE;
}

BOOL CHensokuData::SetHourPeriod(WORD rangeKind, int startHour, int endHour, short dayClass,
                                 WORD weekdays, short dateColumn, short ruledLine, LONG numerator,
                                 LONG denominator) {
    if (!IsValidDenominator(denominator)) {
        return FALSE;
    }
    // Range kind 0 covers the whole day; hours are stored as seconds, e.g. hour 9 becomes 9 *
    // kHourSeconds.
    if (rangeKind == 0) {
        startHour = 0;
        endHour = 24;
    }
    Assign(rangeKind, std::int64_t{startHour} * kHourSeconds, std::int64_t{endHour} * kHourSeconds,
           dayClass, weekdays, dateColumn, ruledLine, numerator, denominator);
    return TRUE;
}

void CHensokuData::Assign(WORD rangeKind, std::int64_t start, std::int64_t end, short dayClass,
                          WORD weekdays, short dateColumn, short ruledLine, LONG numerator,
                          LONG denominator) {
    m_rangeKind = rangeKind;
    // Only the low 32 bits are kept, the width the file form writes.
    m_start = static_cast<std::int32_t>(start);
    m_end = static_cast<std::int32_t>(end);
    m_dayClass = dayClass;
    m_weekdays = weekdays;
    m_dateColumn = dateColumn;
    m_ruledLine = ruledLine;
    m_numerator = numerator;
    m_denominator = denominator;
}

double CHensokuData::GetFactor() const {
    // A zero on either side yields 0.0 instead of dividing; e.g. 3/2 gives 1.5.
    if (m_numerator == 0 || m_denominator == 0) {
        return 0.0;
    }
    return static_cast<double>(m_numerator) / static_cast<double>(m_denominator);
}

void CHensokuData::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        // Signed fields are written as their unsigned bit patterns; the load below reads the same
        // fields in the same order.
        ar << m_rangeKind << static_cast<DWORD>(m_start) << static_cast<DWORD>(m_end)
           << static_cast<WORD>(m_dayClass) << m_weekdays << static_cast<WORD>(m_dateColumn)
           << static_cast<WORD>(m_ruledLine) << static_cast<DWORD>(m_numerator)
           << static_cast<DWORD>(m_denominator);
        return;
    }
    WORD rangeKind = 0, weekdays = 0;
    DWORD start = 0, end = 0, numerator = 0, denominator = 0;
    short dayClass = 0, dateColumn = 0, ruledLine = 0;
    ar >> rangeKind >> start >> end >> dayClass >> weekdays >> dateColumn >> ruledLine >>
        numerator >> denominator;
    m_rangeKind = rangeKind;
    m_start = static_cast<std::int32_t>(start);
    m_end = static_cast<std::int32_t>(end);
    m_dayClass = dayClass;
    m_weekdays = weekdays;
    m_dateColumn = dateColumn;
    m_ruledLine = ruledLine;
    m_numerator = static_cast<LONG>(numerator);
    m_denominator = static_cast<LONG>(denominator);
    // A ratio that cannot have been entered (a denominator below 1) is taken as 1/1.
    if (!IsValidDenominator(m_denominator)) {
        m_numerator = 1;
        m_denominator = 1;
    }
}

// ---- CHensoku -------------------------------------------------------------------------------

CHensoku::CHensoku(const CHensoku& other) : CObject() {
    *this = other;
}

CHensoku& CHensoku::operator=(const CHensoku& other) {
    if (this == &other) {
        return *this;
    }
    // The old records are released first; each record of the other object is then copied into a
    // new one, so the two objects share no records.
    RemoveAll();
    m_precedence = other.m_precedence;
    m_mode = other.m_mode;
    for (const auto& data : other.m_dayList) {
        m_dayList.push_back(std::make_unique<CHensokuData>(*data));
    }
    for (const auto& data : other.m_hourList) {
        m_hourList.push_back(std::make_unique<CHensokuData>(*data));
    }
    return *this;
}

CHensoku::~CHensoku() {
    RemoveAll();
}

void CHensoku::RemoveAll() {
    m_hourList.clear();
    m_dayList.clear();
}

int CHensoku::GetDataCount() const {
    return static_cast<int>(GetActiveList().size());
}

int CHensoku::AddData(std::unique_ptr<CHensokuData> data) {
    return InsertAt(GetDataCount(), std::move(data));
}

int CHensoku::InsertAt(int index, std::unique_ptr<CHensokuData> data) {
    if (!data) {
        return -1;
    }
    auto& list = ActiveList();
    // The record was moved in, so on a negative index it is destroyed here and -1 is returned.
    if (index < 0) {
        return -1; // no place in the list: the record is dropped
    }
    // An index past the end appends and returns the real position; e.g. with 3 records, index 7
    // stores at 3 and returns 3.
    if (index >= static_cast<int>(list.size())) {
        list.push_back(std::move(data));
        return static_cast<int>(list.size()) - 1;
    }
    list.insert(list.begin() + index, std::move(data));
    return index;
}

int CHensoku::MoveUp(int index) {
    // Returns the record's new index, or -1 when it is out of range or already first.
    if (!InActive(index) || index == 0) {
        return -1;
    }
    auto& list = ActiveList();
    std::swap(list[static_cast<std::size_t>(index)], list[static_cast<std::size_t>(index - 1)]);
    return index - 1;
}

int CHensoku::MoveDown(int index) {
    // The last record cannot move down; returns -1 then.
    if (!InActive(index) || index == GetDataCount() - 1) {
        return -1;
    }
    auto& list = ActiveList();
    std::swap(list[static_cast<std::size_t>(index)], list[static_cast<std::size_t>(index + 1)]);
    return index + 1;
}

void CHensoku::RemoveAt(int index) {
    // An index out of range is ignored.
    if (InActive(index)) {
        auto& list = ActiveList();
        list.erase(list.begin() + index);
    }
}

CHensokuData* CHensoku::GetAt(int index) {
    return InActive(index) ? ActiveList()[static_cast<std::size_t>(index)].get() : nullptr;
}

const CHensokuData* CHensoku::GetAt(int index) const {
    return InActive(index) ? GetActiveList()[static_cast<std::size_t>(index)].get() : nullptr;
}

int CHensoku::FormatPeriod(int index, std::string& text) const {
    text.clear();
    const CHensokuData* data = GetAt(index);
    if (data == nullptr) {
        return 0;
    }

    if (IsHourMode()) {
        // The stored end hour is exclusive, so the line shows the last second before it; e.g.
        // hours 8 to 17 give "  08:00:00 - 16:59:59".
        text +=
            StringPrintf("  %02d:00:00 - %02d:59:59", data->GetStartHour(), data->GetEndHour() - 1);
    } else if (data->GetRangeKind() > 0) {
        const CTime start(data->GetStart());
        const CTime end(data->GetEnd());
        text += StringPrintf("%04d/%02d/%02d-%04d/%02d/%02d", start.GetYear(), start.GetMonth(),
                             start.GetDay(), end.GetYear(), end.GetMonth(), end.GetDay());
    } else {
        text += "****/**/**-****/**/**";
    }

    text += ' ';
    // A day class outside the four known ones adds no text, leaving the two spaces side by side.
    if (data->GetDayClass() >= CHensokuData::kAllDays &&
        data->GetDayClass() <= CHensokuData::kChosenWeekdays) {
        text += Texts().dayClass[data->GetDayClass()];
    }

    text += ' ';
    // Each part is padded to three digits; e.g. 1/2 becomes "001/002".
    text += StringPrintf("%03ld/%03ld", static_cast<long>(data->GetNumerator()),
                         static_cast<long>(data->GetDenominator()));

    text += "  ";
    text += data->GetDateColumn() != 0 ? Texts().autoColumn : Texts().noColumn;
    text += "  ";
    text += data->GetRuledLine() != 0 ? Texts().autoLine : Texts().noLine;
    return 1;
}

void CHensoku::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        // These two words carry nothing; the load reads and discards them.
        ar << DWORD{0} << DWORD{0};
        ar << static_cast<WORD>(m_precedence) << static_cast<WORD>(m_mode);
        // Day list first, then hour list; the load relies on this order when it assigns lists[0]
        // and lists[1].
        for (const auto* list : {&m_dayList, &m_hourList}) {
            ar.WriteCount(static_cast<DWORD>(list->size()));
            for (const auto& data : *list) {
                ar.WriteObject(data.get());
            }
        }
        return;
    }

    DWORD ignored = 0;
    WORD precedence = 0, mode = 0;
    ar >> ignored >> ignored >> precedence >> mode;
    // Both lists are read in full before they replace the present ones.
    std::vector<std::unique_ptr<CHensokuData>> lists[2];
    for (auto& list : lists) {
        const DWORD count = ar.ReadCount();
        for (DWORD i = 0; i < count; ++i) {
            list.push_back(ar.ReadOwned<CHensokuData>());
        }
    }
    // The precedence and mode, too, are applied only once both lists have been read.
    m_precedence = precedence;
    m_mode = mode;
    m_dayList = std::move(lists[0]);
    m_hourList = std::move(lists[1]);
}

} // namespace tembra
