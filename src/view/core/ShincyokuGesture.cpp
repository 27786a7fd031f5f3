/*
 * Works on progress lines. The press stores a start date and row. Its release creates a line at
 * the date in the draw operation, opens the edit dialog on a found line in the edit operation, or
 * otherwise copies the found line. The gesture owns the new or copied line in m_line while the
 * Placing step follows the pointer with inverted feedback for the row in m_track. A left press and
 * release sets that row's date, a double click commits in one undo step, and Cancel drops the line
 * and unselects any source.
 */
#include "view/core/ShincyokuGesture.h"

#include "document/parts/ChartProgressLines.h"
#include "document/requests/EventRequests.h"
#include "document/state/ChartNotifier.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "model/ConfigOperation.h"
#include "model/Shincyoku.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/ShincyokuDraw.h"
#include "view/core/NormalizedRect.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

namespace tembra {

namespace {

using Op = COperationState;

// The selected words of a progress line: picked, and the copy being edited.
constexpr WORD kPicked = 1;
// The copy is first marked kPicked with its source, then kEditing once it becomes m_line.
constexpr WORD kEditing = 2;

} // namespace

BOOL CShincyokuGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent&) {
    return view.StartOnPress<CShincyokuGesture>(dc);
}

CShincyokuGesture::CShincyokuGesture(CTembraView& view) : CViewGesture(view) {}

CShincyokuGesture::~CShincyokuGesture() = default;

CDocumentState& CShincyokuGesture::State() const {
    return *m_view.GetChartState();
}

// ---- Feedback and the copy on the window --------------------------------------------------------

void CShincyokuGesture::EraseFeedback(CDC* dc) {
    // The feedback is inverted: drawing it again erases it, so it is drawn here only while shown.
    if (m_shown && dc != nullptr) {
        m_view.DrawProgressFeedback(dc, m_line.get(), m_track);
    }
    m_shown = false;
}

void CShincyokuGesture::ShowFeedback(CDC* dc) {
    m_view.DrawProgressFeedback(dc, m_line.get(), m_track);
    m_shown = true;
}

void CShincyokuGesture::DrawFeedback(CDC* dc) {
    // Repaints over a paint without changing m_shown.
    if (m_line && m_shown) {
        m_view.DrawProgressFeedback(dc, m_line.get(), m_track);
    }
}

void CShincyokuGesture::DrawEditedLine(CDC* dc, const CRect& paintBox) const {
    if (!m_line) {
        return;
    }
    const CPageLayout& layout = m_view.GetPageLayout();
    CRect common;
    // Draws only where the line's normalised bounds meet the paint box.
    if (!common.IntersectRect(Normalized(layout.GetObjectBounds(dc, m_line.get(), 1)), paintBox)) {
        return;
    }
    CShincyoku& line = *m_line;
    if (m_shown) {
        // The row being placed is the feedback's: the line leaves it out.
        line.SetPointValue(m_track.GetStartRow(), 1);
        Draw(line, dc, layout, 0);
        // Restored at once, so the copy's row value is the same between paints.
        line.SetPointValue(m_track.GetStartRow(), 0);
    } else {
        Draw(line, dc, layout, 0);
    }
}

void CShincyokuGesture::Cancel(CDC* dc) {
    EraseFeedback(dc);
    CDocumentState& state = State();
    if (m_line) {
        // The copy lived only while it was edited: where it stood is painted again.
        state.GetNotifier().RedrawObject(m_line.get());
        m_line.reset();
        // The source was marked kPicked at the press; here it is unselected and redrawn.
        if (CDataHeader* source = state.GetShincyokuList().GetAt(m_sourcePos)) {
            source->SetSelected(0);
            state.GetNotifier().RedrawObject(source);
        }
    }
    m_sourcePos = nullptr;
}

// ---- The steps ----------------------------------------------------------------------------------

void CShincyokuGesture::AskEdit(CShincyoku* line, POSITION pos) {
    CDocumentState& state = State();
    ProgressEditRequest request;
    request.line = line;
    request.lineAttr = line->GetLineAttr();
    request.labelAttr = line->GetLabelAttr();
    request.font = line->GetLogFont();
    request.settings = &state.GetSyokiSet().GetShin();
    // Nothing changes unless the dialog returns IDOK.
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    switch (request.result) {
    case ProgressEditRequest::kErase: {
        // The transaction covers the delete as one undo step until the case's closing brace.
        const CEditTransaction edit(state.GetUndoHistory(), ChartChange::Objects);
        m_view.GetProgressLines().DeleteShincyokuAt(pos);
        break;
    }
    case ProgressEditRequest::kDraw:
        // Only switches the operation; a later press draws.
        state.GetOperation().SetOperation(Op::kOpDraw);
        break;
    case ProgressEditRequest::kAttributes: {
        // The line as it was, kept for the undo history; if no copy can be made, nothing changes.
        std::unique_ptr<CShincyoku> before = CChartProgressLines::CopyShincyoku(line);
        if (!before) {
            break;
        }
        const CEditTransaction edit(state.GetUndoHistory(), ChartChange::Objects);
        // Redrawn before and after the change, so both the old look and the new are painted.
        state.GetNotifier().RedrawObject(line);
        if (request.applyLine) {
            line->GetLineAttr() = request.lineAttr;
        }
        if (request.applyLabel) {
            line->GetLabelAttr() = request.labelAttr;
        }
        if (request.applyFont) {
            line->SetLogFont(request.font);
        }
        // The line keeps its place; the history keeps how it was.
        state.GetUndoHistory().AddChange(before.release(), line);
        state.GetNotifier().RedrawObject(line);
        state.GetDocument().SetModifiedFlag(TRUE);
        break;
    }
    default:
        break;
    }
}

BOOL CShincyokuGesture::Pressed(CDC* dc) {
    CMouseEvent& mouse = Mouse();
    CDocumentState& state = State();
    CConfigOperation& config = state.GetOperation();
    const MouseCode code = mouse.GetCode();
    // A right release ends the gesture; only a left release goes on, and other codes are not
    // taken.
    if (code == CMouseEvent::kRightRelease) {
        Finish();
        return TRUE;
    }
    if (code != CMouseEvent::kLeftRelease) {
        return FALSE;
    }
    const CTime date = mouse.GetCursorDate();
    POSITION pos = nullptr;
    CShincyoku* found = m_view.GetProgressLines().FindShincyoku(date, pos);
    std::unique_ptr<CShincyoku> current;
    // Cleared so that a created line commits as an addition, not a replacement.
    m_sourcePos = nullptr;
    if (found == nullptr) {
        // With no line at the date, a line is created only in the draw operation; otherwise the
        // gesture just finishes below.
        if (config.GetOperation() == Op::kOpDraw) {
            current = m_view.GetProgressLines().CreateShincyoku(date);
        }
    } else if (config.GetOperation() == Op::kOpEdit) {
        // The gesture ends before the dialog, and the dialog's changes make their own undo steps.
        Finish();
        AskEdit(found, pos);
        return TRUE;
    } else {
        // The found line stays in the list untouched until Commit swaps the copy in.
        current = CChartProgressLines::CopyShincyoku(found);
        if (current) {
            current->SetSelected(kPicked);
            found->SetSelected(kPicked);
            m_sourcePos = pos;
            state.GetNotifier().RedrawObject(found);
        }
    }
    if (!current) {
        Finish();
        return TRUE;
    }
    current->SetSelected(kEditing);
    m_line = std::move(current);
    state.GetNotifier().RedrawObject(m_line.get());
    // Feedback starts from the date the line already holds at the pressed row, not from the
    // cursor's date.
    m_track.SetStartDate(m_line->GetPointDate(m_track.GetStartRow()));
    Go(Step::Placing);
    ShowFeedback(dc);
    return TRUE;
}

void CShincyokuGesture::Commit() {
    CDocumentState& state = State();
    OwnedObList<CDataHeader>& list = state.GetShincyokuList();
    CUndoHistory& undo = state.GetUndoHistory();
    const CEditTransaction edit(state.GetUndoHistory(), ChartChange::Objects);
    // The list or the history owns the line from here, and m_line is left empty.
    CShincyoku* line = m_line.release();
    line->SetSelected(0);
    m_shown = false;
    CDataHeader* source = m_sourcePos != nullptr ? list.GetAt(m_sourcePos) : nullptr;
    if (source != nullptr) {
        // The copy takes the source's place; the history keeps the source, so that an undo puts
        // it back there.
        list.SetAt(m_sourcePos, line);
        source->SetSelected(0);
        // When AddChange returns 0 the source is deleted here, since the list no longer holds it.
        if (undo.AddChange(source, line) == 0) {
            delete source;
        }
    } else {
        // Added without a redraw; the whole-chart notice below repaints.
        m_view.GetProgressLines().AddShincyoku(line, Redraw::No);
        undo.AddNew(line);
    }
    m_sourcePos = nullptr;
    state.GetDocument().SetModifiedFlag(TRUE);
    state.GetNotifier().Tell(ChartChange::Whole);
    Finish();
}

BOOL CShincyokuGesture::Placing(CDC* dc) {
    CMouseEvent& mouse = Mouse();
    IViewHost& host = m_view.Host();
    // The commit draws nothing inverted: a repaint still pending does not hold it up.
    if (mouse.GetCode() == CMouseEvent::kDoubleClick) {
        Commit();
        return TRUE;
    }
    CRect pending;
    // While a repaint is pending the event is not taken, so no feedback is inverted before that
    // paint.
    if (host.GetUpdateRect(pending)) {
        return FALSE;
    }
    switch (mouse.GetCode()) {
    case CMouseEvent::kMoveNoButton:
        // A move that stays on the same date and row while feedback is shown changes nothing.
        if (m_view.IsCursorOverView() && m_shown &&
            mouse.GetCursorDate() == m_track.GetStartDate() &&
            mouse.GetCursorRow() == m_track.GetStartRow()) {
            return TRUE;
        }
        EraseFeedback(dc);
        m_view.ScrollForCursor(dc, mouse.GetPoint().x, mouse.GetPoint().y);
        // The start point becomes the previous tracked place, taken before m_track moves to the
        // cursor.
        mouse.SetStartPoint(
            m_view.GetLayout().DateRowToPoint(m_track.GetStartDate(), m_track.GetStartRow()));
        m_track.SetStartDate(mouse.GetCursorDate());
        m_track.SetStartRow(static_cast<WORD>(mouse.GetCursorRow()));
        ShowFeedback(dc);
        return TRUE;
    case CMouseEvent::kLeftPress:
        // The press only moves on; its release in PointPressed sets the date.
        Go(Step::PointPressed);
        return TRUE;
    case CMouseEvent::kRightRelease:
        Abandon(dc);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CShincyokuGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    const MouseCode code = mouse.GetCode();
    // The first event is the press that began the gesture; it records the date, row and start
    // point.
    if (!m_begun) {
        m_begun = true;
        m_track = CChartPos();
        m_track.SetStartDate(mouse.GetCursorDate());
        m_track.SetStartRow(static_cast<WORD>(mouse.GetCursorRow()));
        mouse.StoreStart();
        Go(Step::Pressed);
        return TRUE;
    }
    switch (At<Step>()) {
    case Step::Pressed:
        return Pressed(dc);
    case Step::Placing:
        return Placing(dc);
    case Step::PointPressed: {
        CRect pending;
        if (m_view.Host().GetUpdateRect(pending)) {
            return FALSE;
        }
        if (code == CMouseEvent::kLeftRelease) {
            // The row takes the date; the line shows it from the next paint on, the feedback
            // from the next move.
            EraseFeedback(dc);
            m_line->SetPointDate(m_track.GetStartRow(), m_track.GetStartDate());
            State().GetNotifier().RedrawObject(m_line.get());
            Go(Step::Placing);
            return TRUE;
        }
        // A right release leaves the row's date as it was and goes back to placing.
        if (code == CMouseEvent::kRightRelease) {
            Go(Step::Placing);
            return TRUE;
        }
        return FALSE;
    }
    default:
        // Any other step abandons the gesture, and the event is not taken.
        Abandon(dc);
        return FALSE;
    }
}

} // namespace tembra
