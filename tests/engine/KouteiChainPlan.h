// The named processes of the chain tests, over a chart's state: each process is given by its days
// (from 1 April 2010), rows, line shape, spare days and relation nodes, and found again by its name
// after the operations have replaced it by moved copies (which keep its number). The fixture that
// holds the chart (a schedule document, or the engine's chart without one) derives from
// KouteiChainBase and names its state.
#pragma once

#include "document/state/ChartUndo.h"
#include "document/state/DocumentState.h"
#include "engine/KouteiContactIndex.h"
#include "model/ChartPos.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "model/SeqNumber.h"
#include "platform/Document.h"
#include "platform/Time.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tembra::test {

inline CTime ChartDay(int day) {
    return CTime(2010, 4, 1) + CTimeSpan(day, 0, 0, 0);
}

inline std::uint64_t NumberKey(const CObSeqNumber& number) {
    return (static_cast<std::uint64_t>(number.GetHigh()) << 32) | number.GetLow();
}

inline CTimeSpan Days(int days) {
    return CTimeSpan(days, 0, 0, 0);
}

struct KouteiPlan {
    std::string name;
    int startDay = 0;
    int endDay = 0;
    int startRow = 0;
    int endRow = 0;
    int spareDays = 0;
    WORD shape = kLineShapeStraight;
    bool startRelation = false;
    bool endRelation = false;
    short bendOffset = 0;
    bool workingDays = false; // the line counts working days (its Holiday word is set)
};

// What a drag holds of a selected process: "S" its start node, "L" its line, "E" its end node.
struct HeldParts {
    const char* name;
    const char* parts;
};

// Where a drop leaves a process.
struct Where {
    const char* name;
    int startDay;
    int endDay;
    int spareDays;
};

// Both lists of the chart in their order, selection included, as the document stores them.
inline Bytes StoredLists(CDocumentState& state, CDocument& document) {
    Bytes all;
    for (const ObList<CDataHeader>* list : {&state.GetObjList(), &state.GetSelList()}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            const Bytes record = Store(*list->GetNext(pos), document);
            all.insert(all.end(), record.begin(), record.end());
        }
        all.push_back(0xFF);
    }
    return all;
}

// The plan with relation nodes at its start and end as asked.
inline KouteiPlan With(KouteiPlan plan, bool startRelation, bool endRelation) {
    plan.startRelation = startRelation;
    plan.endRelation = endRelation;
    return plan;
}

// Makes the process of the plan (not listed anywhere).
inline std::unique_ptr<CKoutei> MakeKoutei(CDocumentState& state, const KouteiPlan& plan) {
    CChartPos pos;
    pos.SetStartDate(ChartDay(plan.startDay));
    pos.SetEndDate(ChartDay(plan.endDay));
    pos.SetStartRow(static_cast<WORD>(plan.startRow));
    pos.SetEndRow(static_cast<WORD>(plan.endRow));
    std::unique_ptr<CKoutei> process = state.CreateKoutei(&pos, AssignNumber::Yes);
    process->SetLineShape(plan.shape);
    process->GetLines()->SetBendOffset(plan.bendOffset);
    process->GetLines()->GetAttr().m_holiday = plan.workingDays ? 1 : 0;
    process->SetSpareDays(Days(plan.spareDays));
    process->GetStartLand()->SetSubStyle(plan.startRelation ? kRelationLand : 0);
    process->GetEndLand()->SetSubStyle(plan.endRelation ? kRelationLand : 0);
    return process;
}

class KouteiChainBase : public testing::Test {
protected:
    // The state of the chart the fixture holds.
    virtual CDocumentState& ChainState() = 0;
    virtual const CDocumentState& ChainState() const = 0;

    CKoutei* Add(const KouteiPlan& plan) {
        std::unique_ptr<CKoutei> process = MakeKoutei(ChainState(), plan);
        CKoutei* raw = process.get();
        numbers[plan.name] = raw->GetSeqNumber();
        names[NumberKey(raw->GetSeqNumber())] = plan.name;
        ChainState().AddObj(process.release(), FALSE);
        return raw;
    }
    void AddAll(const std::vector<KouteiPlan>& plans) {
        for (const KouteiPlan& plan : plans) {
            Add(plan);
        }
    }

    // A relation line from the end of one process to the start of another, placed as planned.
    CKoutei* AddRelation(const KouteiPlan& plan, const std::string& from, const std::string& to) {
        CKoutei* line = Add(plan);
        const CObSeqNumber& f = Get(from)->GetSeqNumber();
        const CObSeqNumber& t = Get(to)->GetSeqNumber();
        line->SetRelationLine(1);
        line->SetStartLandNo(f.GetHigh(), f.GetLow());
        line->SetEndLandNo(t.GetHigh(), t.GetLow());
        line->SetLineShape(kLineShapeRelation);
        return line;
    }

    // The process named so, in whichever list it is now.
    CKoutei* Get(const std::string& name) const {
        const CObSeqNumber& number = numbers.at(name);
        if (CKoutei* process = ChainState().FindKouteiByNumber(number, 0)) {
            return process;
        }
        return ChainState().FindSelKouteiByNumber(number, 0);
    }
    // Selects the process whole.
    void SelectWhole(const std::string& name) {
        CKoutei* process = Get(name);
        process->Select();
        ChainState().SelectAt(ChainState().FindObj(process));
    }
    // Selects the parts of the process that parts names: "S" its start node, "L" its line, "E"
    // its end node.
    void SelectParts(const std::string& name, const std::string& parts) {
        CKoutei* process = Get(name);
        if (parts.find('S') != std::string::npos) {
            process->SelectStartLand();
        }
        if (parts.find('L') != std::string::npos) {
            process->SelectLines();
        }
        if (parts.find('E') != std::string::npos) {
            process->SelectEndLand();
        }
        process->CDataHeader::Select();
        ChainState().SelectAt(ChainState().FindObj(process));
    }
    // The names of the selected processes, in selection order.
    std::vector<std::string> SelectedNames() const {
        std::vector<std::string> out;
        for (POSITION pos = ChainState().GetHeadSelPosition(); pos != nullptr;) {
            if (const CKoutei* process = AsKoutei(ChainState().GetNextSel(pos))) {
                out.push_back(names.at(NumberKey(process->GetSeqNumber())));
            }
        }
        return out;
    }
    // "S", "L" and "E" for the selected start node, line and end node.
    std::string Parts(const std::string& name) const {
        const CKoutei* process = Get(name);
        std::string parts;
        parts += process->IsStartLandSelected() ? "S" : "";
        parts += process->IsLinesSelected() ? "L" : "";
        parts += process->IsEndLandSelected() ? "E" : "";
        return parts;
    }
    // How many records of the undo list replaced a version of the named process.
    int ChangesOf(const std::string& name) const {
        int n = 0;
        for (const auto& record : ChainState().GetUndoHistory().GetUndoList()) {
            const CKoutei* old = AsKoutei(dynamic_cast<const CDataHeader*>(record.GetOld()));
            n += old != nullptr && record.GetNew() != nullptr &&
                         names.at(NumberKey(old->GetSeqNumber())) == name
                     ? 1
                     : 0;
        }
        return n;
    }

    std::map<std::string, CObSeqNumber> numbers;
    std::map<std::uint64_t, std::string> names;
};

} // namespace tembra::test
