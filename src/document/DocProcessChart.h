// The chart as the process engine sees it (IProcessChart): the document's lists, calendar and
// settings, and its recorded edits, undo history and redraws. The one file of the document the
// engine's interface is implemented in; the document holds it beside the engine it serves.
#pragma once

#include "engine/ProcessChart.h"

namespace tembra {

class CChartNotifier;
class CChartSelection;
class CChartUndo;
class CTembraDoc;

class CDocProcessChart final : public IProcessChart {
public:
    CDocProcessChart(CTembraDoc& doc, CChartSelection& selection, CChartUndo& undo,
                     CChartNotifier& notifier)
        : m_doc(doc), m_selection(selection), m_undo(undo), m_notifier(notifier) {}
    CDocProcessChart(const CDocProcessChart&) = delete;
    CDocProcessChart& operator=(const CDocProcessChart&) = delete;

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
    CTembraDoc& m_doc;
    CChartSelection& m_selection;
    CChartUndo& m_undo;
    CChartNotifier& m_notifier;
};

} // namespace tembra
