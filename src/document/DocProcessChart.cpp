/*
 * Implements the engine's view of the chart by forwarding each call to the document's state, its
 * selection, its undo history or its notifier; nothing of the chart is stored here but those four
 * references and the engine. The constructor creates the engine and gives it this object, so the
 * engine reaches the document only through these overrides. Each edit the engine opens is a
 * ProcessEdit, whose transaction on the undo history, marked as a change of objects, lasts as long
 * as the returned object.
 */
#include "document/DocProcessChart.h"

#include "document/DocumentSeams.h"
#include "document/TembraDoc.h"
#include "document/state/ChartNotifier.h"
#include "document/state/ChartSelection.h"
#include "document/state/ChartUndo.h"
#include "document/state/EditTransaction.h"
#include "engine/ChartEdit.h"
#include "engine/KouteiEngine.h"

namespace tembra {

namespace {

// An edit of the engine's is an edit of the processes like any other.
class ProcessEdit final : public IChartEdit {
public:
    // The transaction is a member, so it begins when this edit is made and ends when the
    // unique_ptr handed out by OpenEdit destroys it.
    ProcessEdit(CChartUndo& undo, UndoStepStart start)
        : m_edit(undo, ChartChange::Objects, start) {}

private:
    CEditTransaction m_edit;
};

} // namespace

// The engine is handed *this, so its calls come back through the overrides below.
CDocProcessChart::CDocProcessChart(CTembraDoc& doc, CChartSelection& selection, CChartUndo& undo,
                                   CChartNotifier& notifier)
    : m_doc(doc), m_selection(selection), m_undo(undo), m_notifier(notifier),
      m_engine(std::make_unique<CKouteiEngine>(*this)) {}

// Defaulted here, where CKouteiEngine is a complete type, so the owning unique_ptr can destroy it.
CDocProcessChart::~CDocProcessChart() = default;

// The lists are not cached: every call reaches through the document's state, so the engine always
// sees the current lists.
OwnedObList<CDataHeader>& CDocProcessChart::GetObjList() {
    return m_doc.GetState().GetObjList();
}

const OwnedObList<CDataHeader>& CDocProcessChart::GetObjList() const {
    return m_doc.GetState().GetObjList();
}

OwnedObList<CDataHeader>& CDocProcessChart::GetSelList() {
    return m_doc.GetState().GetSelList();
}

const OwnedObList<CDataHeader>& CDocProcessChart::GetSelList() const {
    return m_doc.GetState().GetSelList();
}

const CCalendar& CDocProcessChart::GetWorkCalendar() const {
    return m_doc.GetState().GetWorkCalendar();
}

const CSyokiSet& CDocProcessChart::GetSyokiSet() const {
    return m_doc.GetState().GetSyokiSet();
}

IKouteiDocument& CDocProcessChart::GetKouteiSeam() {
    return m_doc.GetSeams().Koutei();
}

CChartPos CDocProcessChart::GetListExtent(const ObList<CDataHeader>& list) const {
    return m_doc.GetListExtent(list);
}

std::unique_ptr<CKoutei> CDocProcessChart::CopyKoutei(const CKoutei* process, KeepNumber keep) {
    return m_doc.GetState().CopyKoutei(process, keep);
}

BOOL CDocProcessChart::AssignSeqNumber(CKoutei* process) {
    return m_doc.GetState().AssignSeqNumber(process);
}

// Calls the static function of CChartSelection; m_selection is not used.
void CDocProcessChart::DeselectParts(CKoutei& process) const {
    CChartSelection::DeselectParts(process);
}

std::unique_ptr<IChartEdit> CDocProcessChart::OpenEdit(UndoStepStart start) {
    return std::make_unique<ProcessEdit>(m_undo, start);
}

CUndoHistory& CDocProcessChart::GetUndoHistory() {
    return m_undo;
}

// Redo is cleared after the undo so the taken-back edit cannot be redone; the whole chart is then
// told to redraw.
void CDocProcessChart::TakeBackEdit() {
    m_undo.Undo();
    m_undo.ClearRedo();
    m_notifier.Tell(ChartChange::Whole);
}

CDataHeader* CDocProcessChart::ReplaceSelAt(POSITION pos, CDataHeader* newObject,
                                            SelReplaceMode mode) {
    return m_doc.GetState().ReplaceSelAt(pos, newObject, mode);
}

CDataHeader* CDocProcessChart::ReplaceObjAt(POSITION pos, CDataHeader* newObject) {
    return m_doc.GetState().ReplaceObjAt(pos, newObject);
}

// Deletion goes through the document itself, unlike the replacements above, which go to its state.
int CDocProcessChart::DeleteSelAt(POSITION pos) {
    return m_doc.DeleteSelAt(pos);
}

int CDocProcessChart::DeleteObjAt(POSITION pos) {
    return m_doc.DeleteObjAt(pos);
}

POSITION CDocProcessChart::AddSel(CDataHeader* object) {
    return m_selection.AddSel(object);
}

POSITION CDocProcessChart::SelectAt(POSITION pos) {
    return m_selection.SelectAt(pos);
}

// TRUE is always passed as the selection's first argument here and in UnselectAll; callers of the
// interface cannot choose it.
POSITION CDocProcessChart::UnselectAt(POSITION pos) {
    return m_selection.UnselectAt(pos, TRUE);
}

POSITION CDocProcessChart::UnselectAll(SelectedParts parts, KouteiNumberIndex* numbers) {
    return m_selection.UnselectAll(TRUE, parts, numbers);
}

void CDocProcessChart::FilterKoutei(int rule) {
    m_selection.FilterKoutei(rule);
}

BOOL CDocProcessChart::IsRedrawHeld() const {
    return m_notifier.IsRedrawHeld();
}

void CDocProcessChart::SetRedrawHold(BOOL hold) {
    m_notifier.SetRedrawHold(hold);
}

// Both change bits are combined into one notice.
void CDocProcessChart::TellWholeSelection() {
    m_notifier.Tell(ChartChange::Selection | ChartChange::Whole);
}

// The document holds the engine through the chart it sees; a gesture reaches it here.
CKouteiEngine& CTembraDoc::GetProcessEngine() {
    // Dereferences m_processChart, so the document must have created it before any call.
    return m_processChart->Engine();
}

const CKouteiEngine& CTembraDoc::GetProcessEngine() const {
    return m_processChart->Engine();
}

} // namespace tembra
