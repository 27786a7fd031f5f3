// The road job of 2029-30, the chart the recovery tests take through a switch of the day counting
// and an end of the program without a close, in the document and through the program: the period
// 2029-11-01 to 2030-06-30 with four year-end closures, processes from and to days off counting
// working or calendar days, and an event on New Year's Day; and the dates such a test compares
// before and after.
#pragma once

#include "document/ChartEvents.h"
#include "document/TembraDoc.h"
#include "document/parts/ChartProgressLines.h"
#include "model/Calendar.h"
#include "model/Event.h"
#include "model/KtkmHatch.h"
#include "model/RecordCast.h"
#include "model/Shincyoku.h"
#include "platform/RegKey.h"
#include "support/SourceTree.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tembra::test {

// The holidays the program ships, in the profile: a chart's calendar takes its rules from there.
inline void InstallShippedHolidays() {
    std::filesystem::copy_file(DataDir() / AppRegKeyDefaultPath().filename(),
                               AppRegKeyDefaultPath(),
                               std::filesystem::copy_options::overwrite_existing);
}

// An event of the road job's on the date, on its events' row.
inline void AddRoadJobEvent(CTembraDoc& doc, const CTime& date) {
    std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
    event->SetStartDate(date);
    event->SetStartRow(4);
    doc.GetState().AddObj(event.release(), FALSE);
}

// Gives the chart the road job's period, closures, four processes and New Year's event.
inline void AddRoadJob(CTembraDoc& doc) {
    doc.GetState().GetSyokiSet().SetStartDate(CTime(2029, 11, 1));
    doc.GetState().GetSyokiSet().SetEndDate(CTime(2030, 6, 30));
    for (const CTime& closed :
         {CTime(2029, 12, 29), CTime(2029, 12, 31), CTime(2030, 1, 2), CTime(2030, 1, 3)}) {
        doc.GetState().GetWorkCalendar().ToggleDayFlag(closed.GetTime(), CCalendar::kUserToggle);
    }
    const struct {
        CTime start, end;
        bool workingDays;
        int row;
    } processes[] = {
        {CTime(2029, 11, 5), CTime(2030, 2, 1), true, 1},
        {CTime(2030, 1, 6), CTime(2030, 3, 17), true, 2},
        {CTime(2030, 3, 17), CTime(2030, 5, 10), true, 2},
        {CTime(2030, 5, 10), CTime(2030, 5, 26), false, 2},
    };
    for (const auto& p : processes) {
        CChartPos pos;
        pos.SetStartDate(p.start);
        pos.SetEndDate(p.end);
        pos.SetStartRow(static_cast<WORD>(p.row));
        pos.SetEndRow(static_cast<WORD>(p.row));
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos, AssignNumber::Yes);
        process->GetLines()->GetAttr().m_holiday = p.workingDays ? 1 : 0;
        doc.GetState().AddObj(process.release(), FALSE);
    }
    AddRoadJobEvent(doc, CTime(2030, 1, 1));
}

// The period, then the dates of every process (with its spare days) and event in list order,
// every fill and every progress line (its date and its third point's).
inline std::vector<std::string> RoadJobDates(CTembraDoc& doc) {
    const CSyokiSet& settings = doc.GetState().GetSyokiSet();
    std::vector<std::string> out{settings.GetWorkStartDate().Format("%Y-%m-%d") + ".." +
                                 settings.GetWorkEndDate().Format("%Y-%m-%d")};
    doc.GetState().UnselectAll(FALSE);
    for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
        const CDataHeader* object = doc.GetState().GetNextObj(pos);
        if (const CKoutei* p = AsKoutei(const_cast<CDataHeader*>(object))) {
            out.push_back(p->GetStartTime().Format("%Y-%m-%d") + ".." +
                          p->GetEndTime().Format("%Y-%m-%d") + " spare " +
                          std::to_string(p->GetSpareDays().GetDays()));
        } else if (const CEvent* e = AsEvent(const_cast<CDataHeader*>(object))) {
            out.push_back(e->GetStartDate().Format("%Y-%m-%d"));
        }
    }
    for (POSITION pos = doc.GetState().GetHatchList()->GetHeadPosition(); pos != nullptr;) {
        const CKtkmHatch* hatch = doc.GetState().GetHatchList()->GetNext(pos);
        out.push_back(hatch->GetStartDate().Format("%Y-%m-%d") + ".." +
                      hatch->GetEndDate().Format("%Y-%m-%d"));
    }
    for (POSITION pos = doc.GetProgressLines().GetHeadShincyokuPosition(); pos != nullptr;) {
        const CShincyoku* line = doc.GetProgressLines().GetNextShincyoku(pos);
        out.push_back(line->GetDate().Format("%Y-%m-%d") + " " +
                      line->GetPointDate(2).Format("%Y-%m-%d"));
    }
    return out;
}

} // namespace tembra::test
