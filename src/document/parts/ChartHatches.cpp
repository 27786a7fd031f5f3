// The hatchings of row bands and date ranges: creation, clipping against a cleared region, and
// following the rows and dates that the chart's row and column edits delete or insert.
#include "document/parts/ChartHatches.h"

#include <new>

namespace tembra {

namespace {

// Modes of ClipHatch: the kinds of hatching.
constexpr int kClipRows = CKtkmHatch::kRowBand;
// Each mode equals a hatch kind, which is why ClipHatches can pass a hatching's kind straight
// through as the mode.
constexpr int kClipDates = CKtkmHatch::kDateBand;
constexpr int kClipCells = CKtkmHatch::kKoumokuCells;

// Moves both ends by the same count, so the band keeps its height; a negative count moves it up.
void ShiftRows(CKtkmHatch& hatch, int rows) {
    hatch.SetFirstRow(hatch.GetFirstRow() + rows);
    hatch.SetLastRow(hatch.GetLastRow() + rows);
}

void ShiftDates(CKtkmHatch& hatch, const CTimeSpan& delta) {
    hatch.SetStartDate(hatch.GetStartDate() + delta);
    hatch.SetEndDate(hatch.GetEndDate() + delta);
}

} // namespace

// ---- Records ------------------------------------------------------------------------------------

std::unique_ptr<CKtkmHatch> CChartHatches::CreateHatch(WORD kind, WORD pattern, COLORREF color,
                                                       const CTime& start, const CTime& end,
                                                       int firstRow, int lastRow, LONG firstColumn,
                                                       LONG lastColumn) {
    // Allocates without throwing; on failure the caller gets null and no hatching exists.
    std::unique_ptr<CKtkmHatch> hatch(new (std::nothrow) CKtkmHatch);
    if (hatch == nullptr) {
        return nullptr;
    }
    hatch->SetKind(kind);
    hatch->SetPattern(pattern);
    hatch->SetColor(color);
    hatch->SetStartDate(start);
    hatch->SetEndDate(end);
    hatch->SetFirstRow(firstRow);
    hatch->SetLastRow(lastRow);
    hatch->SetFirstColumn(firstColumn);
    hatch->SetLastColumn(lastColumn);
    return hatch;
}

void CChartHatches::RecordHatchChange(std::unique_ptr<CKtkmHatch> before, CKtkmHatch* after) {
    // The old area and the new one are redrawn; the history keeps the old state (or it goes).
    m_notifier.RedrawObject(before.get());
    m_notifier.RedrawObject(after);
    // A nonzero result means the history now holds the copy, so it is released; on zero the
    // unique_ptr deletes it when the call ends.
    if (m_undo.AddChange(before.get(), after) != 0) {
        before.release();
    }
}

void CChartHatches::RecordHatchAdded(CKtkmHatch* hatch) {
    m_notifier.RedrawObject(hatch);
    m_undo.AddNew(hatch);
}

// Takes the hatching out of the list into a unique_ptr, so it is freed unless the history keeps
// it. Its follower is looked up before RemoveAt, while pos still leads to it.
void CChartHatches::RemoveHatchAt(POSITION pos) {
    OwnedObList<CKtkmHatch>& list = m_objects.GetHatchList();
    std::unique_ptr<CKtkmHatch> hatch(list.GetAt(pos));
    POSITION after = pos;
    list.GetNext(after);
    const CKtkmHatch* next = list.GetAt(after);
    list.RemoveAt(pos);
    m_notifier.RedrawObject(hatch.get());
    // Recorded with its place: undo puts it back in its order among the hatchings.
    if (m_undo.AddDeleteAt(hatch.get(), next) != 0) {
        hatch.release();
    }
}

// ---- Clipping -----------------------------------------------------------------------------------

int CChartHatches::ClipHatch(CKtkmHatch* hatch, POSITION pos, int mode, const CTime& start,
                             const CTime& end, int firstRow, int lastRow, LONG firstColumn,
                             LONG lastColumn) {
    OwnedObList<CKtkmHatch>& list = m_objects.GetHatchList();
    // pos must lead to this very hatching; otherwise nothing is changed.
    if (hatch == nullptr || list.GetAt(pos) != hatch) {
        return kHatchUntouched;
    }
    // The second half of a split: a copy of the hatching, listed right after it before the
    // hatching itself is cut, so that a split that cannot be made leaves it untouched.
    const auto split = [&](auto cutRest, auto cutHatch) {
        std::unique_ptr<CKtkmHatch> rest = hatch->Clone();
        if (rest == nullptr) {
            return kHatchUntouched;
        }
        // rest is cut while the unique_ptr still owns it. If InsertAfter throws, the copy is
        // freed, and hatch, not yet cut, stays whole.
        cutRest(*rest);
        try {
            list.InsertAfter(pos, rest.get());
        } catch (const std::bad_alloc&) {
            return kHatchUntouched;
        }
        rest.release();
        cutHatch(*hatch);
        return kHatchSplit;
    };

    // a and b are the cleared rows and r1 and r2 the hatching's, all inclusive. Example with rows
    // 3..10: clearing 1..12 removes it, 8..12 cuts it to 3..7, 1..4 cuts it to 5..10, 5..7 splits
    // it into 3..4 and 8..10, and 11..12 leaves it alone.
    const int a = firstRow;
    const int b = lastRow;
    const int r1 = hatch->GetFirstRow();
    const int r2 = hatch->GetLastRow();
    switch (mode) {
    case kClipRows:
        // Full cover is tested first, so a hatching equal to the cleared rows is removed rather
        // than cut to nothing.
        if (a <= r1 && r2 <= b) {
            RemoveHatchAt(pos);
            return kHatchRemoved;
        }
        if (r1 <= a && a <= r2 && r2 <= b) {
            hatch->SetLastRow(a - 1);
            return kHatchCut;
        }
        if (r1 <= b && b <= r2 && a <= r1) {
            hatch->SetFirstRow(b + 1);
            return kHatchCut;
        }
        if (r1 < a && b < r2) {
            return split([&](CKtkmHatch& rest) { rest.SetFirstRow(b + 1); },
                         [&](CKtkmHatch& kept) { kept.SetLastRow(a - 1); });
        }
        return kHatchUntouched;
    case kClipDates: {
        // Dates are points in time: the parts meet the cleared range exactly.
        const CTime d1 = hatch->GetStartDate();
        const CTime d2 = hatch->GetEndDate();
        // Example with a hatching from day 0 to day 10: clearing 3..5 splits it into 0..3 and
        // 5..10, clearing 3..12 ends it at 3, and clearing 0..5 starts it at 5. The strict bounds
        // keep any part from shrinking to a single instant.
        if (start <= d1 && d2 <= end) {
            RemoveHatchAt(pos);
            return kHatchRemoved;
        }
        if (d1 < start && start < d2 && d2 <= end) {
            hatch->SetEndDate(start);
            return kHatchCut;
        }
        if (start <= d1 && d1 < end && end < d2) {
            hatch->SetStartDate(end);
            return kHatchCut;
        }
        if (d1 < start && end < d2) {
            return split([&](CKtkmHatch& rest) { rest.SetStartDate(end); },
                         [&](CKtkmHatch& kept) { kept.SetEndDate(start); });
        }
        return kHatchUntouched;
    }
    case kClipCells:
        // A block of cells goes only as a whole.
        if (a <= r1 && r2 <= b && firstColumn <= hatch->GetFirstColumn() &&
            hatch->GetLastColumn() <= lastColumn) {
            RemoveHatchAt(pos);
            return kHatchRemoved;
        }
        return kHatchUntouched;
    default:
        return kHatchUntouched;
    }
}

// Works through each hatching of the kind in turn. It copies the hatching for the history and
// clips it with the kind as mode. A cut or split is recorded as a change and a split's second half
// as an addition, while a removal records itself in RemoveHatchAt. If a copy cannot be made, the
// walk stops and later hatchings stay as they were.
void CChartHatches::ClipHatches(int kind, const CTime& start, const CTime& end, int firstRow,
                                int lastRow, LONG firstColumn, LONG lastColumn) {
    OwnedObList<CKtkmHatch>& list = m_objects.GetHatchList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        // pos moves on before clipping, so removing the current entry leaves it valid. A split's
        // second half, inserted right after the current entry, is not visited again.
        CKtkmHatch* hatch = list.GetNext(pos);
        if (hatch->GetKind() != kind) {
            continue;
        }
        std::unique_ptr<CKtkmHatch> before = hatch->Clone();
        if (before == nullptr) {
            return;
        }
        const int result =
            ClipHatch(hatch, current, kind, start, end, firstRow, lastRow, firstColumn, lastColumn);
        if (result == kHatchCut || result == kHatchSplit) {
            RecordHatchChange(std::move(before), hatch);
        }
        if (result == kHatchSplit) {
            POSITION rest = current;
            list.GetNext(rest);
            RecordHatchAdded(list.GetAt(rest));
        }
    }
}

// ---- Row and date edits -------------------------------------------------------------------------

template <class Clip, class StartsInside, class Shift>
void CChartHatches::HatchesDeleted(WORD kind, BandRemoval removal, Clip clip,
                                   StartsInside startsInside, Shift shift) {
    // Example with rows 5..7 deleted (3 rows): 3..10 splits into 3..4 and 8..10, and the latter
    // moves to 5..7. 8..12 is untouched and moves to 5..9. 6..12 is cut to 8..12 and moves to
    // 5..9. 1..6 is cut to 1..4 and stays. With ClearOnly nothing moves.
    OwnedObList<CKtkmHatch>& list = m_objects.GetHatchList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        CKtkmHatch* hatch = list.GetNext(pos);
        if (hatch->GetKind() != kind) {
            continue;
        }
        std::unique_ptr<CKtkmHatch> before = hatch->Clone();
        if (before == nullptr) {
            return;
        }
        const int result = clip(hatch, current);
        // What lay after the deleted rows or dates closes up, unless they were only cleared.
        const auto follows = [&](const CKtkmHatch& h) {
            return removal == BandRemoval::Delete && startsInside(h);
        };
        // An untouched hatching is recorded only when it moved; a cut one is recorded even when it
        // stays in place.
        switch (result) {
        case kHatchCut:
            if (follows(*hatch)) {
                shift(*hatch);
            }
            RecordHatchChange(std::move(before), hatch);
            break;
        case kHatchUntouched:
            if (follows(*hatch)) {
                shift(*hatch);
                RecordHatchChange(std::move(before), hatch);
            }
            break;
        case kHatchSplit: {
            RecordHatchChange(std::move(before), hatch);
            // The second half was inserted after current, behind pos, so the loop will not reach
            // it; it is moved and recorded here.
            POSITION at = current;
            list.GetNext(at);
            CKtkmHatch* rest = list.GetAt(at);
            if (follows(*rest)) {
                shift(*rest);
            }
            RecordHatchAdded(rest);
            break;
        }
        default:
            break; // removed
        }
    }
}

// Example with rows 5..7 inserted (3 rows): 8..10 does not start before 5 and moves to 11..13.
// 2..4 ends before 5 and stays. 3..6 is stretched to 3..9 and then split around 5..7 into 3..4 and
// 8..9. The new rows stay unhatched, and the old rows 5..6 keep their hatching at 8..9.
template <class StartsBefore, class Reaches, class Stretch, class Clip, class Shift>
void CChartHatches::HatchesInserted(WORD kind, StartsBefore startsBefore, Reaches reaches,
                                    Stretch stretch, Clip clip, Shift shift) {
    OwnedObList<CKtkmHatch>& list = m_objects.GetHatchList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        CKtkmHatch* hatch = list.GetNext(pos);
        if (hatch->GetKind() != kind) {
            continue;
        }
        std::unique_ptr<CKtkmHatch> before = hatch->Clone();
        if (before == nullptr) {
            return;
        }
        if (!startsBefore(*hatch)) {
            shift(*hatch);
            RecordHatchChange(std::move(before), hatch);
            continue;
        }
        if (!reaches(*hatch)) {
            continue; // wholly before the inserted ones
        }
        // Stretched over the inserted rows or dates, then split around them.
        stretch(*hatch);
        // The change is recorded whatever clip returns, since the stretch alone has already
        // altered the hatching.
        const int result = clip(hatch, current);
        RecordHatchChange(std::move(before), hatch);
        if (result == kHatchSplit) {
            POSITION at = current;
            list.GetNext(at);
            RecordHatchAdded(list.GetAt(at));
        }
    }
}

void CChartHatches::RowHatchesDeleted(BandRemoval removal, int first, int last) {
    // Inclusive count: rows 5..7 give 3. Row clipping ignores dates and columns, hence the empty
    // CTime values and zeros.
    const int rows = last - first + 1;
    HatchesDeleted(
        CKtkmHatch::kRowBand, removal,
        [&](CKtkmHatch* hatch, POSITION pos) {
            return ClipHatch(hatch, pos, kClipRows, CTime(), CTime(), first, last, 0, 0);
        },
        [&](const CKtkmHatch& hatch) { return hatch.GetFirstRow() >= first; },
        [&](CKtkmHatch& hatch) { ShiftRows(hatch, -rows); });
}

void CChartHatches::RowHatchesInserted(int first, int last) {
    const int rows = last - first + 1;
    HatchesInserted(
        CKtkmHatch::kRowBand, [&](const CKtkmHatch& hatch) { return hatch.GetFirstRow() < first; },
        [&](const CKtkmHatch& hatch) { return hatch.GetLastRow() >= first; },
        [&](CKtkmHatch& hatch) { hatch.SetLastRow(hatch.GetLastRow() + rows); },
        [&](CKtkmHatch* hatch, POSITION pos) {
            return ClipHatch(hatch, pos, kClipRows, CTime(), CTime(), first, last, 0, 0);
        },
        [&](CKtkmHatch& hatch) { ShiftRows(hatch, rows); });
}

void CChartHatches::DateHatchesDeleted(BandRemoval removal, const CTime& start, const CTime& end) {
    // The span end - start is how far later hatchings move back. Date clipping ignores rows and
    // columns, hence the zeros.
    const CTimeSpan delta = end - start;
    HatchesDeleted(
        CKtkmHatch::kDateBand, removal,
        [&](CKtkmHatch* hatch, POSITION pos) {
            return ClipHatch(hatch, pos, kClipDates, start, end, 0, 0, 0, 0);
        },
        [&](const CKtkmHatch& hatch) { return hatch.GetStartDate() >= start; },
        [&](CKtkmHatch& hatch) { ShiftDates(hatch, -delta); });
}

void CChartHatches::DateHatchesInserted(const CTime& start, const CTime& end) {
    // A hatching must end strictly after start to reach the insertion point, since one ending
    // exactly at start lies wholly before it.
    const CTimeSpan delta = end - start;
    HatchesInserted(
        CKtkmHatch::kDateBand,
        [&](const CKtkmHatch& hatch) { return hatch.GetStartDate() < start; },
        [&](const CKtkmHatch& hatch) { return hatch.GetEndDate() > start; },
        [&](CKtkmHatch& hatch) { hatch.SetEndDate(hatch.GetEndDate() + delta); },
        [&](CKtkmHatch* hatch, POSITION pos) {
            return ClipHatch(hatch, pos, kClipDates, start, end, 0, 0, 0, 0);
        },
        [&](CKtkmHatch& hatch) { ShiftDates(hatch, delta); });
}

} // namespace tembra
