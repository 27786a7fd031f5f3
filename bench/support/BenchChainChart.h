// The chain chart of the open and start benchmarks: 100 rows over three years, the processes in
// chains of 100 three-day processes, each joined to the next by a relation line. Chain c lies on
// row c % 100 and starts c % 7 days after the chart; its processes follow one another ten days
// apart. n processes make n / 100 chains (the last one shorter when n is not a multiple).
#pragma once

#include "document/TembraDoc.h"
#include "model/ChartPos.h"
#include "model/Koutei.h"
#include "model/SyokiSet.h"
#include "platform/Time.h"

#include <memory>

namespace tembra::bench {

class ChainChart {
public:
    static constexpr int kRows = 100;
    static constexpr int kChainLength = 100;
    static constexpr int kProcessDays = 3;
    static constexpr int kStepDays = 10;

    static CTime Day(int day) { return CTime(2010, 1, 1) + CTimeSpan(day, 0, 0, 0); }

    static void Fill(CTembraDoc& doc, int processes) {
        CSyokiSet& set = doc.GetSyokiSet();
        set.SetMaeYohaku(CTimeSpan());
        set.SetAtoYohaku(CTimeSpan());
        set.SetStartDate(Day(0));
        set.SetEndDate(CTime(2012, 12, 31));
        set.SetFirstRow(0);
        set.SetLastRow(kRows - 1);
        set.CalcDateThinning();
        const CKoutei* previous = nullptr;
        for (int i = 0; i < processes; ++i) {
            const int chain = i / kChainLength;
            const int link = i % kChainLength;
            const int day = chain % 7 + link * kStepDays;
            CChartPos pos;
            pos.SetStartDate(Day(day));
            pos.SetEndDate(Day(day + kProcessDays));
            pos.SetStartRow(static_cast<WORD>(chain % kRows));
            pos.SetEndRow(static_cast<WORD>(chain % kRows));
            std::unique_ptr<CKoutei> process = doc.CreateKoutei(&pos);
            const CKoutei* made = process.get();
            doc.AddObj(process.release(), FALSE);
            if (link != 0) {
                Relate(doc, *previous, *made);
            }
            previous = made;
        }
        doc.SetModifiedFlag(FALSE);
    }

private:
    static void Relate(CTembraDoc& doc, const CKoutei& from, const CKoutei& to) {
        CChartPos pos;
        pos.SetStartDate(from.GetEndTime());
        pos.SetEndDate(to.GetStartTime());
        pos.SetStartRow(from.GetEndRow());
        pos.SetEndRow(to.GetStartRow());
        std::unique_ptr<CKoutei> relation = doc.CreateKoutei(&pos);
        relation->SetRelationLine(1);
        relation->SetStartLandNo(from.GetSeqNumber().GetHigh(), from.GetSeqNumber().GetLow());
        relation->SetEndLandNo(to.GetSeqNumber().GetHigh(), to.GetSeqNumber().GetLow());
        relation->SetLineShape(kLineShapeRelation);
        doc.AddObj(relation.release(), FALSE);
    }
};

} // namespace tembra::bench
