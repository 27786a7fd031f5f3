/*
 * Implements the process engine's chart interface by handing each call on to the document state or
 * one of its parts: the object and selection lists, the calendar and settings, the selection, the
 * replacements and deletions, the undo history and the notifier. The engine is made with this
 * object and reaches the chart only through these calls. Each edit the engine opens is an undo
 * transaction of the state's history, tagged as a change of the chart's objects, and redraw holds
 * and notices go to the state's notifier.
 */
#include "document/process/DocProcessChart.h"

#include "document/state/ChartSelection.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "document/state/ObjectExtent.h"
#include "engine/ChartEdit.h"
#include "engine/KouteiEngine.h"

namespace tembra {

namespace {

// An edit of the engine's is an edit of the processes like any other.
class ProcessEdit final : public IChartEdit {
public:
    // The transaction is opened when the edit is made and lives exactly as long as this edit
    // object, its step tagged ChartChange::Objects.
    ProcessEdit(CChartUndo& undo, UndoStepStart start)
        : m_edit(undo, ChartChange::Objects, start) {}

private:
    CEditTransaction m_edit;
};

} // namespace

// Members are initialized in declaration order, so state and seam are bound before the engine is
// made with this chart.
CDocProcessChart::CDocProcessChart(CDocumentState& state, IKouteiDocument& seam)
    : m_state(state), m_seam(seam), m_engine(std::make_unique<CKouteiEngine>(*this)) {}

// Defined here, where CKouteiEngine is a complete type, so the unique_ptr can destroy the engine.
CDocProcessChart::~CDocProcessChart() = default;

OwnedObList<CDataHeader>& CDocProcessChart::GetObjList() {
    return m_state.GetObjList();
}

const OwnedObList<CDataHeader>& CDocProcessChart::GetObjList() const {
    return m_state.GetObjList();
}

OwnedObList<CDataHeader>& CDocProcessChart::GetSelList() {
    return m_state.GetSelList();
}

const OwnedObList<CDataHeader>& CDocProcessChart::GetSelList() const {
    return m_state.GetSelList();
}

const CCalendar& CDocProcessChart::GetWorkCalendar() const {
    return m_state.GetWorkCalendar();
}

const CSyokiSet& CDocProcessChart::GetSyokiSet() const {
    return m_state.GetSyokiSet();
}

IKouteiDocument& CDocProcessChart::GetKouteiSeam() {
    return m_seam;
}

CChartPos CDocProcessChart::GetListExtent(const ObList<CDataHeader>& list) const {
    return ListExtent(list);
}

std::unique_ptr<CKoutei> CDocProcessChart::CopyKoutei(const CKoutei* process, KeepNumber keep) {
    return m_state.CopyKoutei(process, keep);
}

BOOL CDocProcessChart::AssignSeqNumber(CKoutei* process) {
    return m_state.AssignSeqNumber(process);
}

void CDocProcessChart::DeselectParts(CKoutei& process) const {
    CChartSelection::DeselectParts(process);
}

// The caller owns the returned edit; its transaction runs on the state's undo history with the
// step start given.
std::unique_ptr<IChartEdit> CDocProcessChart::OpenEdit(UndoStepStart start) {
    return std::make_unique<ProcessEdit>(m_state.GetUndoHistory(), start);
}

CUndoHistory& CDocProcessChart::GetUndoHistory() {
    return m_state.GetUndoHistory();
}

// Undoes the last step, then drops every redo step so the taken-back edit cannot be redone, and
// tells the views to redraw the whole chart.
void CDocProcessChart::TakeBackEdit() {
    m_state.GetUndoHistory().Undo();
    m_state.GetUndoHistory().ClearRedo();
    m_state.GetNotifier().Tell(ChartChange::Whole);
}

CDataHeader* CDocProcessChart::ReplaceSelAt(POSITION pos, CDataHeader* newObject,
                                            SelReplaceMode mode) {
    return m_state.GetReplacement().ReplaceSelAt(pos, newObject, mode);
}

CDataHeader* CDocProcessChart::ReplaceObjAt(POSITION pos, CDataHeader* newObject) {
    return m_state.GetReplacement().ReplaceObjAt(pos, newObject);
}

int CDocProcessChart::DeleteSelAt(POSITION pos) {
    return m_state.DeleteSelAt(pos);
}

int CDocProcessChart::DeleteObjAt(POSITION pos) {
    return m_state.DeleteObjAt(pos);
}

POSITION CDocProcessChart::AddSel(CDataHeader* object) {
    return m_state.GetSelection().AddSel(object);
}

POSITION CDocProcessChart::SelectAt(POSITION pos) {
    return m_state.GetSelection().SelectAt(pos);
}

POSITION CDocProcessChart::UnselectAt(POSITION pos) {
    return m_state.GetSelection().UnselectAt(pos, TRUE);
}

POSITION CDocProcessChart::UnselectAll(SelectedParts parts, KouteiNumberIndex* numbers) {
    return m_state.GetSelection().UnselectAll(TRUE, parts, numbers);
}

void CDocProcessChart::FilterKoutei(int rule) {
    m_state.GetSelection().FilterKoutei(rule);
}

BOOL CDocProcessChart::IsRedrawHeld() const {
    return m_state.GetNotifier().IsRedrawHeld();
}

void CDocProcessChart::SetRedrawHold(BOOL hold) {
    m_state.GetNotifier().SetRedrawHold(hold);
}

// One notice carries both the selection and the whole-chart flags.
void CDocProcessChart::TellWholeSelection() {
    m_state.GetNotifier().Tell(ChartChange::Selection | ChartChange::Whole);
}

} // namespace tembra
