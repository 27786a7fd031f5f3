// Helpers of the tests of the chart's state and of what lives on it: a view that records its
// updates, records that log their deletion, and processes placed by date and row. None of them
// needs the schedule document.
#pragma once

#include "chart/Chart.h"
#include "document/state/ChartChangeListener.h"
#include "document/state/ChartChangeNotice.h"
#include "document/state/DocumentState.h"
#include "model/ChartPos.h"
#include "model/DataHeader.h"
#include "platform/Time.h"
#include "platform/Types.h"
#include "platform/View.h"

#include <string>
#include <utility>
#include <vector>

namespace tembra::test {

// A view that keeps every update it is told of: the objects redrawn (as they are redrawn, within
// an edit or outside any, recorded as updates naming them) and the notices.
class RecordingView : public CView, public IChartChangeListener {
public:
    struct Update {
        CObject* object;
    };
    void TakeObjectArea(CObject& object) override { updates.push_back({&object}); }
    void OnChartChange(const ChartChangeNotice& notice) override { notices.push_back(notice); }
    // How many updates named the object.
    int CountFor(const CObject* object) const {
        int n = 0;
        for (const Update& u : updates) {
            n += u.object == object ? 1 : 0;
        }
        return n;
    }
    std::vector<Update> updates;
    std::vector<ChartChangeNotice> notices;
};

// Where the probes write their names when they are deleted.
inline std::vector<std::string>& DeletionLog() {
    static std::vector<std::string> log;
    return log;
}

// Any class whose destruction a test wants to see: writes its name into the deletion log when it
// goes. The arguments after the name go to the base class.
template <class Base> class Logged : public Base {
public:
    template <class... Args>
    explicit Logged(std::string name, Args&&... args)
        : Base(std::forward<Args>(args)...), m_log(std::move(name)) {}
    ~Logged() override { DeletionLog().push_back(m_log); }

private:
    std::string m_log;
};

// A record of any type code (a shape, an event, a progress line, a resource chart ...) that
// writes its name into the deletion log when it goes.
class ProbeRecord : public CDataHeader {
public:
    ProbeRecord(WORD type, std::string name, WORD kind = 1)
        : CDataHeader(type, kind), m_name(std::move(name)) {}
    ~ProbeRecord() override { DeletionLog().push_back(m_name); }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
};

// A date of the chart zone at 00:00.
inline CTime Day(int year, int month, int day) {
    return CTime(year, month, day);
}

inline CChartPos Pos(const CTime& start, const CTime& end, int startRow, int endRow) {
    CChartPos pos;
    pos.SetStartDate(start);
    pos.SetEndDate(end);
    pos.SetStartRow(static_cast<WORD>(startRow));
    pos.SetEndRow(static_cast<WORD>(endRow));
    return pos;
}

// A resource chart of the purpose added at the end of the chart list, selected or not.
inline CChart* AddChart(CDocumentState& state, WORD purpose, bool selected) {
    auto* chart = new CChart;
    chart->SetPurpose(purpose);
    if (selected) {
        chart->Select();
    }
    state.GetChartList().AddTail(chart);
    return chart;
}

} // namespace tembra::test
