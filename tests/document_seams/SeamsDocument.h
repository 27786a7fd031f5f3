// A chart's state whose document answers the records' document interfaces as the schedule
// document does: through one adapter of each over that state (see CDocumentSeams). The selected
// date range the page layout reads is one of its own, empty until a test sets it.
#pragma once

#include "document/seams/DocumentSeams.h"
#include "document_state/StateDocument.h"
#include "model/ChartPos.h"

#include <typeinfo>

namespace tembra::test {

class SeamsDocument : public StateDocument {
public:
    void* FindSeam(const std::type_info& seam) override { return m_seams.Find(seam); }
    CDocumentSeams& GetSeams() { return m_seams; }
    CChartPos* GetSelectedDateRange() { return &m_columnRange; }

private:
    CChartPos m_columnRange;
    CDocumentSeams m_seams{*this,
                           GetState().GetMergeMode(),
                           GetState().GetSeqNumberCtrl(),
                           GetState().GetWorkCalendar(),
                           GetState().GetSyokiSet(),
                           GetState().GetOperation(),
                           GetState().GetNotifier(),
                           GetState().GetChartObjects(),
                           m_columnRange,
                           GetState().GetPrHeader()};
};

} // namespace tembra::test
