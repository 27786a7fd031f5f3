// The chart the process engine works on, as the program holds it but without a document: the
// chart's state, the records' seams over it and the chart as the engine sees it, which makes and
// holds the engine. It is the framework document the state belongs to, so that a record stored
// or read with it attached asks the seams as it does in a schedule document, and views attach to
// it. A new chart is as a schedule document's before it is set up: empty lists, the default
// calendar and settings, file version 58000.
#pragma once

#include "document/process/DocProcessChart.h"
#include "document/seams/DocumentSeams.h"
#include "document/state/DocumentState.h"
#include "model/ChartPos.h"
#include "platform/Document.h"

#include <typeinfo>

namespace tembra::test {

class ProcessChart final : public CDocument {
public:
    ProcessChart() = default;

    CDocumentState& GetState() { return m_state; }
    const CDocumentState& GetState() const { return m_state; }
    CDocumentSeams& GetSeams() { return m_seams; }
    CKouteiEngine& GetProcessEngine() { return m_chart.Engine(); }
    int GetFileVersion() const override { return m_state.GetVersion(); }
    void* FindSeam(const std::type_info& seam) override { return m_seams.Find(seam); }

private:
    // The chart reads no file of another: the records' merge mode is the whole mask.
    const int m_mergeMode = kInsertMaskAll;
    // No date range is selected.
    const CChartPos m_columnRange;
    CDocumentState m_state{*this};
    CDocumentSeams m_seams{*this,
                           m_mergeMode,
                           m_state.GetSeqNumberCtrl(),
                           m_state.GetWorkCalendar(),
                           m_state.GetSyokiSet(),
                           m_state.GetOperation(),
                           m_state.GetNotifier(),
                           m_state.GetChartObjects(),
                           m_columnRange,
                           m_state.GetPrHeader()};
    CDocProcessChart m_chart{m_state, m_seams.Koutei()};
};

} // namespace tembra::test
