// The engine over its chart, and the holiday classes of the processes a move takes.
#include "engine/KouteiEngine.h"

#include "engine/KouteiChart.h"
#include "model/RecordCast.h"
#include "platform/StableSort.h"

#include <algorithm>
#include <utility>

namespace tembra {

CKouteiEngine::CKouteiEngine(IKouteiChart& chart) : m_chart(chart) {}

// ---- Holiday classes ----------------------------------------------------------------------------

HolidayUse CKouteiEngine::ClassifyHolidayUse(KouteiList* out) {
    return ClassifyHolidayUseInList(m_chart.GetSelList(), out);
}

HolidayUse CKouteiEngine::ClassifyHolidayUseInList(const ObList<CDataHeader>& list,
                                                   KouteiList* out) {
    int seen = 0;
    // The calendar-day processes with their end dates, sorted once: those that end together
    // keep the order of the list.
    std::vector<std::pair<CTime, CKoutei*>> byEnd;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CKoutei* process = AsKoutei(list.GetNext(pos));
        if (process == nullptr) {
            continue;
        }
        if (process->CountsWorkingDays()) {
            seen |= 0x10;
        } else {
            seen |= 0x01;
            if (out != nullptr) {
                byEnd.emplace_back(process->GetEndTime(), process);
            }
        }
    }
    if (out != nullptr) {
        StableSort(byEnd.begin(), byEnd.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
        out->reserve(out->size() + byEnd.size());
        for (const auto& [end, process] : byEnd) {
            out->push_back(process);
        }
    }
    if (seen == 0x11) {
        return HolidayUse::Mixed;
    }
    return seen == 0x10 ? HolidayUse::WorkingDays : HolidayUse::CalendarDays;
}

} // namespace tembra
