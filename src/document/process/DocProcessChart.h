// The chart as the process engine sees it (IKouteiChart): the chart's state (its lists, calendar
// and settings, recorded replacements and deletions, undo history and redraws) and the records'
// process seam, and no more: it needs no document, so the engine's tests run it over a state of
// their own. The one file the engine's interface is implemented in; the document holds it, and it
// makes and holds the engine it serves, so that nothing else of the document constructs one (what
// the document asks of the engine: document/DocProcessEngine.h).
#pragma once

#include "engine/KouteiChart.h"

#include <memory>

namespace tembra {

class CDocumentState;
class CKouteiEngine;

class CDocProcessChart final : public IKouteiChart {
public:
    // The seam is what the processes ask of their chart while they move (the state's process
    // seam, CKouteiDocumentSeam); both outlive the chart.
    CDocProcessChart(CDocumentState& state, IKouteiDocument& seam);
    ~CDocProcessChart() override;
    CDocProcessChart(const CDocProcessChart&) = delete;
    CDocProcessChart& operator=(const CDocProcessChart&) = delete;

    // The engine that works on this chart, made with it.
    CKouteiEngine& Engine() { return *m_engine; }
    const CKouteiEngine& Engine() const { return *m_engine; }

    OwnedObList<CDataHeader>& GetObjList() override;
    const OwnedObList<CDataHeader>& GetObjList() const override;
    OwnedObList<CDataHeader>& GetSelList() override;
    const OwnedObList<CDataHeader>& GetSelList() const override;
    const CCalendar& GetWorkCalendar() const override;
    const CSyokiSet& GetSyokiSet() const override;
    IKouteiDocument& GetKouteiSeam() override;
    CChartPos GetListExtent(const ObList<CDataHeader>& list) const override;

    std::unique_ptr<CKoutei> CopyKoutei(const CKoutei* process, KeepNumber keep) override;
    BOOL AssignSeqNumber(CKoutei* process) override;
    void DeselectParts(CKoutei& process) const override;

    std::unique_ptr<IChartEdit> OpenEdit(UndoStepStart start) override;
    CUndoHistory& GetUndoHistory() override;
    void TakeBackEdit() override;
    CDataHeader* ReplaceSelAt(POSITION pos, CDataHeader* newObject, SelReplaceMode mode) override;
    CDataHeader* ReplaceObjAt(POSITION pos, CDataHeader* newObject) override;
    int DeleteSelAt(POSITION pos) override;
    int DeleteObjAt(POSITION pos) override;
    POSITION AddSel(CDataHeader* object) override;
    POSITION SelectAt(POSITION pos) override;
    POSITION UnselectAt(POSITION pos) override;
    POSITION UnselectAll(SelectedParts parts, KouteiNumberIndex* numbers) override;
    void FilterKoutei(int rule) override;

    BOOL IsRedrawHeld() const override;
    void SetRedrawHold(BOOL hold) override;
    void TellWholeSelection() override;

private:
    CDocumentState& m_state;
    IKouteiDocument& m_seam;
    std::unique_ptr<CKouteiEngine> m_engine;
};

} // namespace tembra
