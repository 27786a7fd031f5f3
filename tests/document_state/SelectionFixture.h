// The chart of the selection tests: processes, events and shapes added to its lists and picked as
// the user picks them, on a chart in the process mode with its layers made. Chart is the document
// that holds the chart's state: a StateDocument where the state's own selection is tested, the
// schedule document where its commands are.
#pragma once

#include "document_state/StateTestSupport.h"
#include "model/ChartPos.h"
#include "model/DataHeader.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/OperationState.h"
#include "platform/Time.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace tembra::test {

template <class Chart> class SelectionFixture : public testing::Test {
protected:
    SelectionFixture() {
        doc.GetState().GetChartObjects().CreateLayers();
        doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
        doc.AddView(&view);
    }

    // A numbered process in the object list.
    CKoutei* AddProcess(const CTime& start, const CTime& end, int startRow, int endRow) {
        const CChartPos pos = Pos(start, end, startRow, endRow);
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos, AssignNumber::Yes);
        CKoutei* raw = process.get();
        doc.GetState().AddObj(process.release(), FALSE);
        return raw;
    }
    ProbeRecord* AddEvent(const std::string& name) {
        auto* event = new ProbeRecord(kTypeEvent, name);
        doc.GetState().AddObj(event, FALSE);
        return event;
    }
    // An event record at a date and a row.
    CEvent* AddDatedEvent(const CTime& date, int row) {
        auto* event = new CEvent;
        event->SetStartDate(date);
        event->SetStartRow(static_cast<WORD>(row));
        doc.GetState().AddObj(event, FALSE);
        return event;
    }
    ProbeRecord* AddShape(const std::string& name) {
        auto* shape = new ProbeRecord(kTypeZukei, name, 4);
        doc.GetState().GetZukeiList().AddTail(shape);
        return shape;
    }
    void SelectShape(ProbeRecord* shape) {
        shape->Select();
        doc.GetState().AddSel(shape);
    }
    // Selects the object (of the object list) as it is, with the parts already marked.
    void Select(CDataHeader* object) { doc.GetState().SelectAt(doc.GetState().FindObj(object)); }
    void SelectWhole(CKoutei* process) {
        process->Select();
        Select(process);
    }
    bool IsInObj(const CDataHeader* object) const {
        return doc.GetState().FindObj(object) != nullptr;
    }
    bool IsInSel(const CDataHeader* object) const {
        return doc.GetState().FindSel(object) != nullptr;
    }

    ScopedUi ui;
    RecordingView view;
    Chart doc;
    SteppedRecordsCheck<Chart> stepped{doc};
};

// Processes A, C, E, G and events B, D, F, H, made in the order of their letters.
template <class Chart> class SelectionOrderFixture : public SelectionFixture<Chart> {
protected:
    SelectionOrderFixture() {
        for (int i = 0; i < 8; ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            if (i % 2 == 0) {
                const CTime start = Day(2027, 5, 10) + CTimeSpan(i, 0, 0, 0);
                CKoutei* process = this->AddProcess(start, start + CTimeSpan(2, 0, 0, 0), i, i);
                process->Select(); // taken whole when picked
                byName[name] = process;
            } else {
                byName[name] = this->AddEvent(name);
            }
        }
    }
    std::string Order() const {
        std::string order;
        for (POSITION pos = this->doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            const CDataHeader* object = this->doc.GetState().GetNextObj(pos);
            for (const auto& [name, listed] : byName) {
                order += listed == object ? name : "";
            }
        }
        return order;
    }

    std::map<std::string, CDataHeader*> byName;
};

} // namespace tembra::test
