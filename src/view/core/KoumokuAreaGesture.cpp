/*
 * Handles presses in the item area of the chart view. A plain left click in draw operation marks
 * one cell selected inside an edit transaction; a gesture object tracks either a drag across
 * cells, to select a range or whole rows, or a drag of a column border, to set new column widths.
 * Begin picks this gesture, the move gesture or nothing from the mode and operation, and the
 * gesture's first event runs Press, which anchors the start point and switches into item mode.
 * Each move records the span or border position through TakeArea and redraws feedback; a left
 * release commits what was recorded, and a right release drops it.
 */
#include "view/core/KoumokuAreaGesture.h"

#include "document/AppState.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/state/EditTransaction.h"
#include "model/ConfigOperation.h"
#include "model/Koumoku.h"
#include "model/KoumokuData.h"
#include "platform/DC.h"
#include "view/core/GestureSupport.h"
#include "view/core/KoumokuMoveGesture.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <algorithm>

namespace tembra {

namespace {

using Op = COperationState;

// The selected word of a cell taken alone and of a cell taken as part of a whole row.
constexpr WORD kCellSelected = 1;
constexpr WORD kRowSelected = 255;

// HitZone returns bit flags, so the test masks in the item-area bit rather than comparing for
// equality.
bool InItemArea(const CPageLayout& layout, const CPoint& point) {
    return (layout.HitZone(point) & CPageLayout::kZoneKoumoku) != 0;
}

} // namespace

// Returns FALSE only when the event is not a left press in the item area during draw operation
// outside kModeZukei. Once past that test it returns TRUE even when no cell can be created or
// copied, so the press is consumed. The device context is unused.
BOOL CKoumokuAreaGesture::CellInput(CTembraView& view, CDC* dc, CMouseEvent& mouse) {
    static_cast<void>(dc);
    CTembraDoc& doc = *view.GetDocument();
    CConfigOperation& config = doc.GetState().GetOperation();
    const CPoint point = mouse.GetPoint();
    const CPageLayout& layout = view.GetLayout();
    if (mouse.GetCode() != CMouseEvent::kLeftPress || !InItemArea(layout, point) ||
        config.GetOperation() != Op::kOpDraw || config.GetMode() == Op::kModeZukei) {
        return FALSE;
    }
    // Selections are cleared before the cell lookup, so a press whose cell cannot be created still
    // drops any existing selection.
    doc.ClearAllSelections(RestoreSavedMode::No);
    const int row = layout.YToRow(point.y);
    const int column = layout.XToColumn(point.x);
    CKoumokuData* cell = doc.GetKoumokuCells().GetKoumokuCell(row, column);
    if (cell == nullptr) {
        cell = doc.GetKoumokuCells().CreateKoumokuData(row, column);
    }
    if (cell == nullptr) {
        return TRUE;
    }
    // The stored cell is not marked in place: a copy is marked and then replaces it in the table.
    std::unique_ptr<CKoumokuData> copy = doc.GetKoumokuCells().CopyKoumokuData(row, column, cell);
    if (!copy) {
        return TRUE;
    }
    // Mode and operation are saved only when entering from another mode, so a later RestoreMode
    // returns to the state from before item mode.
    if (config.GetMode() != Op::kModeKoumoku) {
        config.SaveMode();
        config.SaveOperation();
        config.ChangeMode(Op::kModeKoumoku);
        config.ChangeOperation(Op::kOpDraw);
    }
    if (CAppState* state = GetAppState(); state != nullptr && state->IsYogoBarVisible()) {
        state->SetYogoText(copy->GetText());
    }
    // The transaction is open while the copy is marked and stored, so the replacement happens
    // inside a Cells edit.
    const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Cells);
    copy->SetSelected(kCellSelected);
    doc.GetKoumokuCells().SetKoumokuCell(row, column, std::move(copy));
    return TRUE;
}

// Returns TRUE when it handled the press, including a copy or move with nothing selected, and
// FALSE when the press is not for this gesture.
BOOL CKoumokuAreaGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse) {
    CTembraDoc& doc = *view.GetDocument();
    CConfigOperation& config = doc.GetState().GetOperation();
    const LONG mode = config.GetMode();
    const LONG operation = config.GetOperation();
    if (mode == Op::kModeZukei || mode == Op::kModeObject || mode == Op::kModeChart) {
        return FALSE;
    }
    if (mode == Op::kModeKoumoku && (operation == Op::kOpCopy || operation == Op::kOpMove)) {
        int firstRow = -1;
        int lastRow = -1;
        int firstColumn = -1;
        int lastColumn = -1;
        // Both the row range and the column range must be nonempty; a zero count from either means
        // there is nothing to carry.
        if (doc.GetKoumokuCells().GetSelectedKoumokuRows(firstRow, lastRow) == 0 ||
            doc.GetKoumokuCells().GetSelectedKoumokuCols(firstColumn, lastColumn) == 0) {
            // Nothing to carry: the operation ends as it began.
            if (config.GetSavedMode() != 0) {
                config.RestoreMode();
            }
            return TRUE;
        }
        return view.StartGesture(std::make_unique<CKoumokuMoveGesture>(view), dc);
    }
    // Outside item mode only the edit operation passes; inside item mode only edit and draw reach
    // here, because copy and move were handled above.
    if (mode != Op::kModeKoumoku && operation != Op::kOpEdit) {
        return FALSE;
    }
    if (mode == Op::kModeKoumoku && operation != Op::kOpEdit && operation != Op::kOpDraw) {
        return FALSE;
    }
    const MouseCode code = mouse.GetCode();
    const CPageLayout& layout = view.GetLayout();
    const CPoint point = mouse.GetPoint();
    // A right press on a selection starts the right-click variant, which only waits for the right
    // release and then drops the selection.
    if (code == CMouseEvent::kRightPress && InItemArea(layout, point) &&
        doc.GetKoumokuCells().IsKoumokuSelected() != FALSE) {
        return view.StartGesture(std::make_unique<CKoumokuAreaGesture>(view, true), dc);
    }
    if (code != CMouseEvent::kLeftPress) {
        return FALSE;
    }
    const bool selected = doc.GetKoumokuCells().IsKoumokuSelected() != FALSE;
    // A left press starts the gesture on a column border, in the item area, or with Shift held
    // over the time area while cells are selected. A press anywhere else clears any selection and
    // is declined.
    if (layout.HitColumnBorder(point.x, point.y) < 0 && !InItemArea(layout, point) &&
        !(mouse.IsShift() && selected && InTimeArea(layout, point))) {
        if (selected) {
            doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::No);
        }
        return FALSE;
    }
    return view.StartGesture(std::make_unique<CKoumokuAreaGesture>(view, false), dc);
}

CKoumokuAreaGesture::CKoumokuAreaGesture(CTembraView& view, bool rightClick)
    : CKoumokuGesture(view), m_rightClick(rightClick) {}

// First event of the gesture. On a border, all three mouse points snap to that border's x so the
// drag starts exactly on the line; otherwise they snap to the reference point of the pressed cell.
BOOL CKoumokuAreaGesture::Press(CDC* dc) {
    CTembraDoc& doc = Doc();
    CConfigOperation& config = doc.GetState().GetOperation();
    const LONG mode = config.GetMode();
    const CPoint point = Mouse().GetPoint();
    const CRect items = Layout().GetKoumokuRect();
    m_border = Layout().HitColumnBorder(point.x, point.y);
    const bool selected = doc.GetKoumokuCells().IsKoumokuSelected() != FALSE;
    // A press at or past the right edge of the item area counts as whole rows (TakeArea applies
    // the same test).
    const bool rightOfItems = point.x >= items.right;
    if (m_border >= 0) {
        const CPoint edge(Layout().ColumnToX(m_border, 1), point.y);
        Mouse().SetStartPoint(edge);
        Mouse().SetLastPoint(edge);
        Mouse().SetPoint(edge);
    } else {
        const int row = Layout().YToRow(point.y);
        const int column = Layout().XToColumn(point.x);
        // The middle of the column: its left edge counts to the column before.
        const CPoint cell(Layout().ColumnToX(column, 0), Layout().RowToY(row, 0));
        // Shift with a selection extends from the stored range start, whose x holds the row and
        // whose y holds the column, as TakeArea stores it. Past the item area the start x is the
        // area's left edge, and the current point stays unsnapped so that it still lies right of
        // the items.
        if (Mouse().IsShift() && selected) {
            const CPoint anchor = doc.GetKoumokuCells().GetKoumokuRangeStart();
            const int startX = rightOfItems ? items.left : Layout().ColumnToX(anchor.y, 0);
            Mouse().SetStartPoint(CPoint(startX, Layout().RowToY(anchor.x, 0)));
            const CPoint current = rightOfItems ? point : cell;
            Mouse().SetLastPoint(current);
            Mouse().SetPoint(current);
        } else {
            Mouse().SetStartPoint(cell);
            Mouse().SetLastPoint(cell);
            Mouse().SetPoint(cell);
        }
    }
    if (mode != Op::kModeKoumoku) {
        config.SaveMode();
        config.SaveOperation();
        config.ChangeMode(Op::kModeKoumoku);
        config.ChangeOperation(Op::kOpEdit);
    }
    m_rect.SetRectEmpty();
    Go(Step::Tracking);
    if (CAppState* state = GetAppState()) {
        state->SetEditModify(false);
    }
    // The tracking takes its first move where the press was, within this event.
    m_view.PointAt(dc, Mouse().GetPoint(), MK_LBUTTON);
    DrawAreaFeedback(dc, true);
    return TRUE;
}

// The right-click variant ignores every event until the right release. Otherwise the first event
// runs Press, and m_begun keeps that to a single call.
BOOL CKoumokuAreaGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    CTembraDoc& doc = Doc();
    const MouseCode code = mouse.GetCode();
    if (m_rightClick) {
        // A right click on selected cells lets them go.
        if (code != CMouseEvent::kRightRelease) {
            return TRUE;
        }
        CConfigOperation& config = doc.GetState().GetOperation();
        if ((Layout().HitZone(mouse.GetPoint()) & CPageLayout::kZoneKoumoku) != 0 &&
            doc.GetKoumokuCells().IsKoumokuSelected() != FALSE) {
            doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::No);
        }
        // The mode is restored only when item mode is active and a saved mode exists.
        if (config.GetMode() == Op::kModeKoumoku && config.GetSavedMode() != 0) {
            config.RestoreMode();
        }
        Finish();
        return TRUE;
    }
    if (!m_begun) {
        m_begun = true;
        return Press(dc);
    }
    // Events arriving while the view waits for a paint are swallowed without moving the feedback.
    if (m_view.WaitsForPaint()) {
        return TRUE;
    }
    switch (code) {
    case CMouseEvent::kLeftRelease:
        // Let go where the button came up: the range or the line goes there, as a move would
        // have taken it, and the commit gives what it stands for.
        DrawAreaFeedback(dc, false);
        TakeArea();
        Commit();
        Finish();
        return TRUE;
    // A right release cancels: the feedback is erased and nothing is committed.
    case CMouseEvent::kRightRelease:
        DrawAreaFeedback(dc, false);
        Finish();
        return TRUE;
    case CMouseEvent::kMoveLeft:
        DrawAreaFeedback(dc, true);
        return TRUE;
    default:
        return TRUE;
    }
}

// Widths are percentages of the item area's width; column border is the one whose right edge is
// dragged to x. Example: widths 30, 30, 40 over 1000 units from 0, border 1, x 200: column 0 spans
// 0..300 and contains x, so it becomes 20; column 1 now starts at 200 and is the border, so it
// becomes 0; the last column takes 100 - 20 = 80.
std::vector<WORD> CKoumokuAreaGesture::DraggedColumnWidths(int border, int x) const {
    const CKoumoku& table = Doc().GetState().GetKoumokuTable();
    const int count = table.GetColumnCount();
    std::vector<WORD> widths(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        widths[static_cast<size_t>(i)] = table.GetColumnWidth(i);
    }
    const CRect items = Layout().GetKoumokuRect();
    // At least 1, so an empty item area cannot cause a division by zero below.
    const long long width = std::max(items.Width(), 1);
    // The left edge of column i from the widths as they stand (those before it already changed).
    const auto leftOf = [&](int column) {
        long long sum = 0;
        for (int i = 0; i < column; ++i) {
            sum += widths[static_cast<size_t>(i)];
        }
        return static_cast<int>(items.left + width * sum / 100);
    };
    const auto percent = [&](long long span) {
        return static_cast<WORD>(std::max<long long>(span * 100 / width, 0));
    };
    // The last column is left out here and takes the remainder afterwards.
    for (int i = 0; i < count - 1; ++i) {
        WORD& w = widths[static_cast<size_t>(i)];
        const int left = leftOf(i);
        const int right = static_cast<int>(left + width * w / 100);
        if (i <= border) {
            if (left >= x) {
                w = 0;
            } else if (i == border || x <= right) {
                w = percent(x - left);
            }
        } else if (left >= items.right) {
            w = 0;
        } else if (right > items.right) {
            w = percent(items.right - left);
        }
    }
    if (count > 0) {
        int others = 0;
        for (int i = 0; i < count - 1; ++i) {
            others += widths[static_cast<size_t>(i)];
        }
        // The last column takes whatever percentage remains, and never less than 0.
        widths.back() = static_cast<WORD>(std::max(100 - others, 0));
    }
    return widths;
}

// Only a cell drag whose feedback was shown has a span. For whole rows the columns widen to the
// full table, and to column 0 alone when the table has no columns.
std::optional<CKoumokuGesture::Span> CKoumokuAreaGesture::GetShownSpan() const {
    if (!m_shown || m_border >= 0) {
        return std::nullopt;
    }
    Span span = m_span;
    if (span.wholeRows) {
        span.firstColumn = 0;
        span.lastColumn = std::max<int>(Doc().GetState().GetKoumokuTable().GetColumnCount() - 1, 0);
    }
    return span;
}

// Only a border drag yields widths, computed from the last clamped border x.
std::optional<std::vector<WORD>> CKoumokuAreaGesture::GetShownWidths() const {
    if (!m_shown || m_border < 0) {
        return std::nullopt;
    }
    return DraggedColumnWidths(m_border, m_borderX);
}

// m_border decides which getter returns a value, so at most one branch runs, and nothing happens
// if no feedback was shown.
void CKoumokuAreaGesture::Commit() {
    CTembraDoc& doc = Doc();
    // What the feedback stands for.
    if (const std::optional<std::vector<WORD>> widths = GetShownWidths()) {
        // Unlike a selection, new widths restore the saved mode when selections are cleared.
        doc.ClearAllSelections(RestoreSavedMode::Yes);
        // New column widths: nothing before them can be undone (the edit is a step of its own).
        const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Cells);
        CKoumoku& table = *doc.GetState().GetKoumoku();
        for (size_t i = 0; i < widths->size(); ++i) {
            table.SetColumnWidth(static_cast<int>(i), (*widths)[i]);
        }
        return;
    }
    if (const std::optional<Span> span = GetShownSpan()) {
        doc.ClearAllSelections(RestoreSavedMode::No);
        const WORD word = span->wholeRows ? kRowSelected : kCellSelected;
        doc.GetKoumokuCells().SetKoumokuRangeStart(m_rangeStart);
        CKoumokuData* first = nullptr;
        // Missing cells in the span are created so that each cell of the rectangle can carry the
        // selected word; a cell that cannot be created is skipped. Each marked cell is redrawn
        // through the notifier.
        for (int column = span->firstColumn; column <= span->lastColumn; ++column) {
            for (int row = span->firstRow; row <= span->lastRow; ++row) {
                CKoumokuData* cell = doc.GetKoumokuCells().GetKoumokuCell(row, column);
                if (cell == nullptr) {
                    cell = doc.GetKoumokuCells().CreateKoumokuData(row, column);
                }
                if (cell == nullptr) {
                    continue;
                }
                cell->SetSelected(word);
                doc.GetState().GetNotifier().RedrawObject(cell);
                if (row == span->firstRow && column == span->firstColumn) {
                    first = cell;
                }
            }
        }
        CAppState* state = GetAppState();
        // The status text comes from the top-left cell, and only when that cell has text.
        if (first != nullptr && state != nullptr && state->IsYogoBarVisible() &&
            !first->GetText().empty()) {
            state->SetYogoText(first->GetText());
        }
        // A selection: nothing before it can be undone.
        OpenEmptyStep(doc.GetState().GetUndoHistory());
    }
}

// With show false it only erases; the release uses this to remove the feedback before committing.
// Otherwise the view may scroll for the pointer, and then TakeArea runs before ShowFeedback so
// that the feedback matches the recorded state.
void CKoumokuAreaGesture::DrawAreaFeedback(CDC* dc, bool show) {
    EraseFeedback(dc);
    if (!show) {
        return;
    }
    const CPoint point = Mouse().GetPoint();
    m_view.ScrollForCursor(dc, point.x, point.y);
    TakeArea();
    ShowFeedback(dc, m_border >= 0);
}

// Records the state that Commit and the Shown getters read: m_borderX for a border drag, m_span
// and m_rangeStart for a cell drag, and m_shown in both cases.
void CKoumokuAreaGesture::TakeArea() {
    CMouseEvent& mouse = Mouse();
    CPoint point = mouse.GetPoint();
    const CRect items = Layout().GetKoumokuRect();
    if (m_border >= 0) {
        // The border stays within the item area.
        point.x = std::clamp<int>(point.x, items.left, items.right);
        mouse.SetPoint(point);
        // A zero-width vertical line down the item area at the border's x.
        m_rect = CRect(point.x, items.top, point.x, items.bottom);
        m_borderX = point.x;
    } else {
        const CPoint start = mouse.GetStartPoint();
        Span span;
        span.firstRow = Layout().YToRow(start.y);
        span.lastRow = Layout().YToRow(point.y);
        span.firstColumn = Layout().XToColumn(start.x);
        span.lastColumn = Layout().XToColumn(point.x);
        span.wholeRows = point.x >= items.right;
        // Normalized so the span runs top-left to bottom-right whichever way the drag went.
        // m_rangeStart keeps the unnormalized start cell for a later Shift extension.
        if (span.firstRow > span.lastRow) {
            std::swap(span.firstRow, span.lastRow);
        }
        if (span.firstColumn > span.lastColumn) {
            std::swap(span.firstColumn, span.lastColumn);
        }
        m_rect = SpanRect(span, 0, 0);
        m_span = span;
        m_rangeStart = CPoint(Layout().YToRow(start.y), Layout().XToColumn(start.x));
    }
    m_shown = true;
    // The last point becomes the clamped point, not the raw pointer position.
    mouse.SetLastPoint(point);
}

} // namespace tembra
