// The copy and move of item cells with the mouse: the selected cells (or whole rows, with the
// objects and ruled-line types of those rows) follow the pointer and land where it is released.
#include "document/KoumokuCells.h"
#include "view/core/KoumokuGesture.h"

#include "document/EditTransaction.h"
#include "document/TembraDoc.h"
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

// The selected word of a cell whose whole row is selected; the span's last cell is tested against
// it.
constexpr WORD kKoumokuRowSelected = 255;
// The last row the item table holds.
constexpr int kLastTableRow = kLastChartRow - 1;

} // namespace

// Claims events only in the item mode's copy and move operations; otherwise it returns FALSE and
// leaves the event to others. In Idle it takes the selection, in Tracking the feedback follows the
// pointer, a left press moves to Placed, and the left release that follows commits.
BOOL CKoumokuGesture::TrackMove(CDC* dc) {
    CTembraDoc& doc = Doc();
    CConfigOperation& config = doc.GetOperation();
    const LONG operation = config.GetOperation();
    if (config.GetMode() != Op::kModeKoumoku ||
        (operation != Op::kOpCopy && operation != Op::kOpMove)) {
        return FALSE;
    }
    const MouseCode code = Mouse().GetCode();
    // Posting a button-less move at the point makes the Tracking branch draw the feedback there
    // without waiting for the user to move. moveCursor also puts the system cursor on it.
    const auto postAt = [&](const CPoint& logical, bool moveCursor) {
        CPoint device = logical;
        dc->LPtoDP(&device);
        Host().PostMouseEvent(CMouseEvent::kMoveNoButton, 0, device);
        if (moveCursor) {
            Host().SetCursorPos(device);
        }
    };
    const auto end = [&] {
        DrawMoveFeedback(dc, false);
        SetStep(Step::Idle);
        Host().ReleaseCapture();
    };
    switch (CurrentStep()) {
    case Step::Idle: {
        int firstRow = -1;
        int lastRow = -1;
        int firstColumn = -1;
        int lastColumn = -1;
        // A zero count from either call means there is no selection; the step stays Idle, so the
        // saved mode is restored at the bottom.
        if (doc.GetKoumokuCells().GetSelectedKoumokuRows(firstRow, lastRow) == 0 ||
            doc.GetKoumokuCells().GetSelectedKoumokuCols(firstColumn, lastColumn) == 0) {
            // Nothing to carry: the operation ends as it began.
            break;
        }
        Host().SetCapture();
        m_span.firstRow = firstRow;
        m_span.lastRow = lastRow;
        m_span.firstColumn = firstColumn;
        m_span.lastColumn = lastColumn;
        const CKoumokuData* last = doc.GetKoumokuCells().GetKoumokuCell(lastRow, lastColumn);
        // The cells count as whole rows when the last cell's selected word is 255; the column
        // offset is then held at 0.
        m_span.wholeRows = last != nullptr && last->IsSelected() == kKoumokuRowSelected;
        // The start stands on the first column's right edge. The -1 in the offset calculations
        // keeps such a point inside its own column, so the start gives an offset of 0,0.
        const CPoint start(Layout().ColumnToX(firstColumn, 1), Layout().RowToY(firstRow, 0));
        Mouse().SetStartPoint(start);
        Mouse().SetLastPoint(start);
        Mouse().SetPoint(start);
        m_rect.SetRectEmpty();
        m_drawn = FALSE;
        postAt(start, true);
        SetStep(Step::Tracking);
        break;
    }
    case Step::Tracking:
        // While the view waits for a paint, the event is taken but nothing is drawn.
        if (m_view.WaitsForPaint()) {
            return TRUE;
        }
        // The point snaps to the pressed cell's right edge and row; later left-button moves redraw
        // the feedback from it.
        if (code == CMouseEvent::kLeftPress) {
            const CPoint point = Mouse().GetPoint();
            const CPoint cell(Layout().ColumnToX(Layout().XToColumn(point.x), 1),
                              Layout().RowToY(Layout().YToRow(point.y), 0));
            Mouse().SetPoint(cell);
            SetStep(Step::Placed);
        } else if (code == CMouseEvent::kRightRelease) {
            end();
        } else if (code == CMouseEvent::kMoveNoButton || code == CMouseEvent::kMoveLeft) {
            DrawMoveFeedback(dc, true);
        }
        break;
    case Step::Placed:
        if (m_view.WaitsForPaint()) {
            return TRUE;
        }
        // The commit happens only while the capture is still held; end() runs in either case.
        if (code == CMouseEvent::kLeftRelease) {
            if (Host().HasCapture()) {
                DrawMoveFeedback(dc, false);
                CommitMove();
            }
            end();
        } else if (code == CMouseEvent::kRightRelease) {
            Mouse().SetPoint(Mouse().GetStartPoint());
            postAt(Mouse().GetStartPoint(), false);
            SetStep(Step::Tracking);
        } else if (code == CMouseEvent::kMoveLeft) {
            DrawMoveFeedback(dc, true);
        }
        break;
    default:
        SetStep(Step::Idle);
        break;
    }
    // Each path that leaves the step Idle (an empty selection, end(), an unknown step) brings back
    // a saved mode.
    if (CurrentStep() == Step::Idle && config.GetSavedMode() != 0) {
        config.RestoreMode();
    }
    return TRUE;
}

void CKoumokuGesture::CommitMove() {
    CTembraDoc& doc = Doc();
    const Span span = m_span;
    // The points stand on the right edges of their columns.
    const int rows = Layout().YToRow(Mouse().GetPoint().y) - span.firstRow;
    const int columns =
        span.wholeRows ? 0 : Layout().XToColumn(Mouse().GetPoint().x - 1) - span.firstColumn;
    // An offset of 0,0 only drops the selection and writes nothing, so no undo step is made.
    if (rows == 0 && columns == 0) {
        doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::No);
        return;
    }
    const int columnCount = doc.GetKoumokuTable().GetColumnCount();
    // Example: rows 2–4 dropped on row 6 give rows = 4, so 2+4 ≥ 0 and 4+4 ≤ kLastTableRow must
    // hold; otherwise there is a beep.
    if (span.firstRow + rows < 0 || span.lastRow + rows > kLastTableRow ||
        span.firstColumn + columns < 0 || span.lastColumn + columns >= columnCount) {
        // The target leaves the table: nothing is written.
        Ui().Beep(MB_ICONEXCLAMATION);
        return;
    }
    const LONG operation = doc.GetOperation().GetOperation();
    // Every write from here to the end of the scope falls under this transaction on the undo
    // history.
    const CEditTransaction edit(doc.GetUndoHistory(), ChartChange::Cells);
    // Whole rows also carry their rows' objects and, after the current types are recorded, their
    // ruled-line types.
    if (span.wholeRows) {
        doc.MoveRowRange(span.firstRow, span.lastRow, rows, operation);
        doc.GetKoumokuCells().RecordKeisenTypes();
        doc.GetKoumokuCells().MoveKeisenTypes(span.firstRow, span.lastRow, rows, operation);
    }
    // The selection is dropped before the copies are made, and each copy's selected word is also
    // set to 0.
    doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::No);
    // The copies are all taken before any is written, so that overlapping ranges read the
    // cells as they were.
    std::map<std::pair<int, int>, std::unique_ptr<CKoumokuData>> copies;
    for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
        for (int row = span.firstRow; row <= span.lastRow; ++row) {
            // operator[] makes an entry for every target even when its source is empty, so the
            // second loop can empty a target whose source had no cell.
            std::unique_ptr<CKoumokuData>& copy = copies[{row + rows, column + columns}];
            CKoumokuData* source = doc.GetKoumokuCells().GetKoumokuCell(row, column);
            if (source == nullptr) {
                continue;
            }
            copy = doc.GetKoumokuCells().CopyKoumokuData(row + rows, column + columns, source);
            if (copy) {
                copy->SetSelected(0);
            }
            // A move empties each source right after reading it. A source that is also a target is
            // refilled by the second loop.
            if (operation == Op::kOpMove) {
                doc.GetKoumokuCells().SetKoumokuCell(row, column, nullptr);
            }
        }
    }
    // A target is written when it has a copy, or emptied when its source was empty but it holds a
    // cell; an empty target with no copy is left alone.
    for (auto& [place, copy] : copies) {
        if (copy || doc.GetKoumokuCells().GetKoumokuCell(place.first, place.second) != nullptr) {
            doc.GetKoumokuCells().SetKoumokuCell(place.first, place.second, std::move(copy));
        }
    }
}

// The old inversion is always removed first; show false stops there.
void CKoumokuGesture::DrawMoveFeedback(CDC* dc, bool show) {
    CMouseEvent& mouse = Mouse();
    if (m_drawn) {
        InvertFeedback(dc, false);
        m_drawn = FALSE;
    }
    if (!show) {
        return;
    }
    const CPoint point = mouse.GetPoint();
    m_view.ScrollForCursor(dc, point.x, point.y);
    // This uses the same offset rule as CommitMove, so the rectangle stands where the commit would
    // write.
    const int rows = Layout().YToRow(point.y) - m_span.firstRow;
    const int columns = m_span.wholeRows ? 0 : Layout().XToColumn(point.x - 1) - m_span.firstColumn;
    m_rect = SpanRect(m_span, rows, columns);
    mouse.SetLastPoint(point);
    InvertFeedback(dc, false);
    m_drawn = TRUE;
}

} // namespace tembra
