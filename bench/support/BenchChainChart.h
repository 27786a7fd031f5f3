// The chain chart of the window, open and start benchmarks: n processes (a multiple of 100) in
// chains of a hundred, each process three days long, ten days after the one before it in its chain
// and joined to it by a relation line, each with a term; the chains one to a row, spread over the
// 100 rows of a three-year chart, so that the window shows every object at the zoom it opens in.
#pragma once

#include "document/ChartLayers.h"
#include "document/KouteiChains.h"
#include "document/TembraDoc.h"
#include "model/Koutei.h"
#include "model/SyokiSet.h"
#include "model/Yogo.h"
#include "platform/Sjis.h"
#include "platform/Time.h"

#include <memory>

namespace tembra::bench {

class BenchChainChart {
public:
    static constexpr int kChain = 100;
    static constexpr int kRows = 100;
    static constexpr int kLength = 3;
    static constexpr int kStride = 10;

    static CTime Day(int day) { return CTime(2027, 1, 4) + CTimeSpan(day, 0, 0, 0); }

    // Fills a new document with the chart; the undo history holds none of it.
    static void Fill(CTembraDoc& doc, int processes) {
        CSyokiSet& set = doc.GetSyokiSet();
        set.SetStartDate(Day(0));
        set.SetEndDate(Day(3 * 365 - 1));
        set.SetMaeYohaku(CTimeSpan());
        set.SetAtoYohaku(CTimeSpan());
        set.SetFirstRow(0);
        set.SetLastRow(kRows - 1);
        set.CalcDateThinning();
        doc.GetChartLayers().CreateLayers();
        const int chains = processes / kChain;
        CKoutei* before = nullptr;
        for (int i = 0; i < processes; ++i) {
            const int chain = i / kChain;
            const int step = i % kChain;
            const auto row = static_cast<WORD>(chain * kRows / chains);
            CChartPos pos;
            pos.SetStartDate(Day(kStride * step));
            pos.SetEndDate(Day(kStride * step + kLength));
            pos.SetStartRow(row);
            pos.SetEndRow(row);
            std::unique_ptr<CKoutei> process = doc.CreateKoutei(&pos, AssignNumber::Yes);
            auto term = std::make_unique<CYogo>();
            term->SetText(Sjis::FromUtf8("基礎"));
            term->GetAttr().m_fontHeigh = 1;
            term->GetAttr().m_fontWidth = 1;
            process->AddYogo(term, TRUE);
            CKoutei* raw = process.get();
            doc.AddObj(process.release(), FALSE);
            if (step != 0) {
                Join(doc, *before, *raw);
            }
            before = raw;
        }
        doc.GetKouteiChains().PropagateKankei();
        doc.GetUndoHistory().Forget();
    }

private:
    static void Join(CTembraDoc& doc, const CKoutei& from, const CKoutei& to) {
        CChartPos span;
        span.SetStartDate(from.GetEndTime());
        span.SetEndDate(to.GetStartTime());
        span.SetStartRow(from.GetEndRow());
        span.SetEndRow(to.GetStartRow());
        std::unique_ptr<CKoutei> line = doc.CreateKoutei(&span, AssignNumber::Yes);
        line->SetRelationLine(1);
        line->SetLineShape(kLineShapeRelation);
        line->SetStartLandNo(from.GetSeqNumber().GetHigh(), from.GetSeqNumber().GetLow());
        line->SetEndLandNo(to.GetSeqNumber().GetHigh(), to.GetSeqNumber().GetLow());
        doc.AddObj(line.release(), FALSE);
    }
};

} // namespace tembra::bench
