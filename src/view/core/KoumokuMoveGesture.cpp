/*
 * Drives the item mode's copy and move as a gesture. The first event takes the selected block,
 * puts the pointer on its start and posts a move so the feedback appears at once. Later events run
 * Tracking, then Placed on a left press, then a left release commits. Commit writes at the offset
 * last drawn (m_shown), not at the release point. End erases the feedback, brings back a saved
 * mode and finishes; Cancel erases it and restores the mode only under RunsUnder.
 */
#include "view/core/KoumokuMoveGesture.h"

#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/state/EditTransaction.h"
#include "model/ChartPos.h"
#include "model/ConfigOperation.h"
#include "model/Koumoku.h"
#include "model/KoumokuData.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <map>

namespace tembra {

namespace {

using Op = COperationState;

// The selected word of a cell whose whole row is selected; the span's last cell is compared with
// it.
constexpr WORD kKoumokuRowSelected = 255;
// The last row the item table holds.
constexpr int kLastTableRow = kLastChartRow - 1;

} // namespace

// The posted button-less move arrives in Tracking and draws the feedback at this point.
void CKoumokuMoveGesture::PostMoveAt(CDC* dc, const CPoint& logical, bool moveCursor) {
    CPoint device = logical;
    dc->LPtoDP(&device);
    Host().PostMouseEvent(CMouseEvent::kMoveNoButton, 0, device);
    if (moveCursor) {
        Host().SetCursorPos(device);
    }
}

// The feedback is erased before the mode comes back and the gesture finishes.
void CKoumokuMoveGesture::End(CDC* dc) {
    DrawMoveFeedback(dc, false);
    CConfigOperation& config = Doc().GetState().GetOperation();
    if (config.GetSavedMode() != 0) {
        config.RestoreMode();
    }
    Finish();
}

void CKoumokuMoveGesture::Cancel(CDC* dc) {
    EraseFeedback(dc);
    CConfigOperation& config = Doc().GetState().GetOperation();
    if (RunsUnder(config) && config.GetSavedMode() != 0) {
        config.RestoreMode();
    }
}

BOOL CKoumokuMoveGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    CTembraDoc& doc = Doc();
    const MouseCode code = mouse.GetCode();
    // The first event, whatever its code, only starts the gesture and is consumed.
    if (!m_begun) {
        m_begun = true;
        int firstRow = -1;
        int lastRow = -1;
        int firstColumn = -1;
        int lastColumn = -1;
        doc.GetKoumokuCells().GetSelectedKoumokuRows(firstRow, lastRow);
        doc.GetKoumokuCells().GetSelectedKoumokuCols(firstColumn, lastColumn);
        m_span.firstRow = firstRow;
        m_span.lastRow = lastRow;
        m_span.firstColumn = firstColumn;
        m_span.lastColumn = lastColumn;
        const CKoumokuData* last = doc.GetKoumokuCells().GetKoumokuCell(lastRow, lastColumn);
        m_span.wholeRows = last != nullptr && last->IsSelected() == kKoumokuRowSelected;
        // The start is the first column's right edge, so the -1 in DrawMoveFeedback maps it back
        // into that column, giving an offset of 0,0.
        const CPoint start(Layout().ColumnToX(firstColumn, 1), Layout().RowToY(firstRow, 0));
        mouse.SetStartPoint(start);
        mouse.SetLastPoint(start);
        mouse.SetPoint(start);
        m_rect.SetRectEmpty();
        // Moving the cursor too means later real moves are measured from the start.
        PostMoveAt(dc, start, true);
        Go(Step::Tracking);
        return TRUE;
    }
    switch (At<Step>()) {
    case Step::Tracking:
        if (m_view.WaitsForPaint()) {
            return TRUE;
        }
        if (code == CMouseEvent::kLeftPress) {
            // The feedback goes to the cell pressed: its release places the cells there.
            const CPoint point = mouse.GetPoint();
            const CPoint cell(Layout().ColumnToX(Layout().XToColumn(point.x), 1),
                              Layout().RowToY(Layout().YToRow(point.y), 0));
            mouse.SetPoint(cell);
            DrawMoveFeedback(dc, true);
            Go(Step::Placed);
        } else if (code == CMouseEvent::kRightRelease) {
            End(dc);
        } else if (code == CMouseEvent::kMoveNoButton || code == CMouseEvent::kMoveLeft) {
            DrawMoveFeedback(dc, true);
        }
        return TRUE;
    case Step::Placed:
        if (m_view.WaitsForPaint()) {
            return TRUE;
        }
        // The feedback is erased before the cells are rewritten; the erase inside End is then a
        // no-op because nothing is drawn.
        if (code == CMouseEvent::kLeftRelease) {
            DrawMoveFeedback(dc, false);
            Commit();
            End(dc);
        } else if (code == CMouseEvent::kRightRelease) {
            mouse.SetPoint(mouse.GetStartPoint());
            PostMoveAt(dc, mouse.GetStartPoint(), false);
            Go(Step::Tracking);
        } else if (code == CMouseEvent::kMoveLeft) {
            DrawMoveFeedback(dc, true);
        }
        return TRUE;
    // Any other step ends the gesture.
    default:
        End(dc);
        return TRUE;
    }
}

void CKoumokuMoveGesture::Commit() {
    CTembraDoc& doc = Doc();
    const Span span = m_span;
    // Where the feedback stood last, not where the button came up.
    const Offset offset = m_shown.value_or(Offset());
    const int rows = offset.rows;
    const int columns = offset.columns;
    // If nothing was ever shown, the offset is 0,0 and only the selection is dropped, with no undo
    // step.
    if (rows == 0 && columns == 0) {
        doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::No);
        return;
    }
    const int columnCount = doc.GetState().GetKoumokuTable().GetColumnCount();
    // Example: rows 2–4 moved by 4 need 8 ≤ kLastTableRow, and columns 1–2 moved by -2 fail on 1-2
    // < 0, which beeps.
    if (span.firstRow + rows < 0 || span.lastRow + rows > kLastTableRow ||
        span.firstColumn + columns < 0 || span.lastColumn + columns >= columnCount) {
        // The target leaves the table: nothing is written.
        Ui().Beep(MB_ICONEXCLAMATION);
        return;
    }
    const LONG operation = doc.GetState().GetOperation().GetOperation();
    // Every write from here to the end of the scope falls under this one transaction.
    const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Cells);
    if (span.wholeRows) {
        doc.MoveRowRange(span.firstRow, span.lastRow, rows, operation);
        doc.GetKoumokuCells().RecordKeisenTypes();
        doc.GetKoumokuCells().MoveKeisenTypes(span.firstRow, span.lastRow, rows, operation);
    }
    doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::No);
    // The copies are all taken before any is written, so that overlapping ranges read the
    // cells as they were.
    std::map<std::pair<int, int>, std::unique_ptr<CKoumokuData>> copies;
    for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
        for (int row = span.firstRow; row <= span.lastRow; ++row) {
            // operator[] creates an entry per target even for an empty source, so the second loop
            // can empty a target that held a cell.
            std::unique_ptr<CKoumokuData>& copy = copies[{row + rows, column + columns}];
            CKoumokuData* source = doc.GetKoumokuCells().GetKoumokuCell(row, column);
            if (source == nullptr) {
                continue;
            }
            copy = doc.GetKoumokuCells().CopyKoumokuData(row + rows, column + columns, source);
            if (copy) {
                copy->SetSelected(0);
            }
            // A move empties each source only after reading it; each source is read once, and a
            // source that is also a target gets its new cell in the second loop.
            if (operation == Op::kOpMove) {
                doc.GetKoumokuCells().SetKoumokuCell(row, column, nullptr);
            }
        }
    }
    // Writes only a copy, or an empty entry over a cell that exists.
    for (auto& [place, copy] : copies) {
        if (copy || doc.GetKoumokuCells().GetKoumokuCell(place.first, place.second) != nullptr) {
            doc.GetKoumokuCells().SetKoumokuCell(place.first, place.second, std::move(copy));
        }
    }
}

void CKoumokuMoveGesture::DrawMoveFeedback(CDC* dc, bool show) {
    CMouseEvent& mouse = Mouse();
    EraseFeedback(dc);
    if (!show) {
        return;
    }
    const CPoint point = mouse.GetPoint();
    m_view.ScrollForCursor(dc, point.x, point.y);
    // The points stand on the right edges of their columns.
    const int rows = Layout().YToRow(point.y) - m_span.firstRow;
    const int columns = m_span.wholeRows ? 0 : Layout().XToColumn(point.x - 1) - m_span.firstColumn;
    // m_shown is stored before drawing, so Commit writes exactly where this rectangle stands.
    m_shown = Offset{rows, columns};
    m_rect = SpanRect(m_span, rows, columns);
    mouse.SetLastPoint(point);
    ShowFeedback(dc, false);
}

} // namespace tembra
