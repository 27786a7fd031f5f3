// The chain chart of the window, open and start benchmarks: n processes (a multiple of a hundred)
// over three years on a hundred rows, in chains of a hundred three-day processes, each ten days
// after the one before it in its chain, joined to it by a relation line and carrying a term; the
// chains spread over the rows, so that the window shows every object at the zoom it opens in. On
// the end of each process of the first chain hangs a short process down to the row below (it
// starts where that one ends), so that the first chain is one others hang on: a drag of it pushes
// what hangs on it. The chain in the middle has nothing hanging on it: a free chain.
//
// With Hanging::Chain, the short processes that hang on the first chain are joined on the row
// below by a second chain of a hundred processes, each from the end of one short process to the
// end of the next: a chain joined node to node hangs on the first, and a drag of the first pushes
// all of it.
#pragma once

#include "document/TembraDoc.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiEngine.h"
#include "model/Koutei.h"
#include "model/SyokiSet.h"
#include "model/Yogo.h"
#include "platform/Sjis.h"
#include "platform/Time.h"

#include <memory>
#include <vector>

namespace tembra::bench {

class BenchChainChart {
public:
    static constexpr int kChain = 100;
    static constexpr int kRows = 100;
    static constexpr int kLength = 3;
    static constexpr int kStride = 10;

    // What hangs on the first chain: a short process on each of its processes, or besides them
    // a chain joined node to node.
    enum class Hanging { Processes, Chain };

    static CTime Day(int day) { return CTime(2027, 1, 4) + CTimeSpan(day, 0, 0, 0); }

    // Fills a new document with the chart; the undo history holds none of it.
    static BenchChainChart Fill(CTembraDoc& doc, int processes,
                                Hanging hanging = Hanging::Processes) {
        BenchChainChart chart;
        CSyokiSet& set = doc.GetState().GetSyokiSet();
        set.SetStartDate(Day(0));
        set.SetEndDate(Day(3 * 365 - 1));
        set.SetMaeYohaku(CTimeSpan());
        set.SetAtoYohaku(CTimeSpan());
        set.SetFirstRow(0);
        set.SetLastRow(kRows - 1);
        set.CalcDateThinning();
        const int chains = processes / kChain;
        for (int c = 0; c < chains; ++c) {
            const auto row = static_cast<WORD>(c * kRows / chains);
            chart.m_chains.push_back(AddChain(doc, row, c % 5, c == 0, hanging));
        }
        doc.GetProcessEngine().GetKouteiChains().PropagateKankei();
        doc.GetState().GetUndoHistory().Forget();
        return chart;
    }

    // The numbers of the processes of the chain others hang on, and of a free one.
    const std::vector<CObSeqNumber>& Touching() const { return m_chains.front(); }
    const std::vector<CObSeqNumber>& Free() const { return m_chains[m_chains.size() / 2]; }

    // Selects the processes of a chain alone.
    static void Select(CTembraDoc& doc, const std::vector<CObSeqNumber>& chain) {
        doc.GetState().UnselectAll(FALSE);
        for (const CObSeqNumber& number : chain) {
            CKoutei* process = doc.GetState().FindKouteiByNumber(number, 0);
            process->Select();
            doc.GetState().SelectAt(doc.GetState().FindObj(process));
        }
    }

private:
    static CKoutei* Add(CTembraDoc& doc, int start, int end, WORD startRow, WORD endRow,
                        bool term = false) {
        CChartPos pos;
        pos.SetStartDate(Day(start));
        pos.SetEndDate(Day(end));
        pos.SetStartRow(startRow);
        pos.SetEndRow(endRow);
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos, AssignNumber::Yes);
        process->GetLines()->GetAttr().m_holiday = 0;
        if (startRow != endRow) {
            process->SetLineShape(kLineShapeElbowVH);
        }
        if (term) {
            AddTerm(*process);
        }
        CKoutei* raw = process.get();
        doc.GetState().AddObj(process.release(), FALSE);
        return raw;
    }

    static void AddTerm(CKoutei& process) {
        auto term = std::make_unique<CYogo>();
        term->SetText(Sjis::FromUtf8("基礎"));
        term->GetAttr().m_fontHeigh = 1;
        term->GetAttr().m_fontWidth = 1;
        process.AddYogo(term, TRUE);
    }

    static std::vector<CObSeqNumber> AddChain(CTembraDoc& doc, WORD row, int first, bool hung,
                                              Hanging hanging) {
        std::vector<CObSeqNumber> chain;
        CKoutei* before = nullptr;
        const auto below = static_cast<WORD>(row + 1);
        for (int i = 0; i < kChain; ++i) {
            const int start = first + kStride * i;
            CKoutei* process = Add(doc, start, start + kLength, row, row, true);
            if (hung) {
                Add(doc, start + kLength, start + kLength + 2, row, below);
                if (hanging == Hanging::Chain && i + 1 < kChain) {
                    Add(doc, start + kLength + 2, start + kStride + kLength + 2, below, below);
                }
            }
            if (before != nullptr) {
                CKoutei* line = Add(doc, start - kStride + kLength, start, row, row);
                line->SetRelationLine(1);
                line->SetLineShape(kLineShapeRelation);
                line->SetStartLandNo(before->GetSeqNumber().GetHigh(),
                                     before->GetSeqNumber().GetLow());
                line->SetEndLandNo(process->GetSeqNumber().GetHigh(),
                                   process->GetSeqNumber().GetLow());
            }
            chain.push_back(process->GetSeqNumber());
            before = process;
        }
        return chain;
    }

    std::vector<std::vector<CObSeqNumber>> m_chains;
};

} // namespace tembra::bench
