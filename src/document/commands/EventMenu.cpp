// The commands of 属性 > 行事 that take more than their id, the date snapping of new events, the
// move to a typed position and the fills of 設定 > 塗り潰し設定; the value commands of the menu
// run through their table (AttrCommands.h), the hyperlinks in HyperlinkMenu.cpp.
#include "document/commands/EventMenu.h"

#include "document/AppState.h"
#include "document/ChartEvents.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/commands/DocCommandTable.h"
#include "document/commands/HyperlinkMenu.h"
#include "document/menus/AttrCommands.h"
#include "document/menus/CommandIds.h"
#include "document/parts/ChartHatches.h"
#include "document/requests/AttrDialogRequests.h"
#include "document/requests/FontSelDlgRequest.h"
#include "document/requests/PositionRequest.h"
#include "document/state/EditTransaction.h"
#include "model/RecordCast.h"
#include "model/Utility.h"
#include "platform/Ui.h"

#include <array>

namespace tembra {

namespace {

using Op = COperationState;

// The snapping bits of new events: the start of the day, its middle, the middle of the row.
constexpr WORD kSnapDay = 0x001;
constexpr WORD kSnapDayMiddle = 0x002;
// The day and day-middle bits are exclusive when switched on by the commands below, because
// setting one keeps only kSnapRow beside it; kSnapRow is toggled on its own and survives either
// day switch.
constexpr WORD kSnapRow = 0x100;

// The first selected event, or null.
const CEvent* FirstSelectedEvent(const CTembraDoc& doc) {
    // Walks the selection in order and skips anything AsEvent does not accept, so a mixed
    // selection still yields its earliest event.
    for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
        if (const CEvent* event = AsEvent(doc.GetState().GetNextSel(pos))) {
            return event;
        }
    }
    // Null when the selection is empty or holds no event; the callers then fall back to the
    // default event settings.
    return nullptr;
}

// The chart's date range as a fill target: days of the supported dates, not none. The range ends
// where its last day ends, so the last supported day ends it the next midnight.
bool FillableRange(const CChartPos& range) {
    const CTime start = range.GetStartDate();
    const CTime end = range.GetEndDate();
    // last is the midnight after the maximum date, so a range ending exactly there is still
    // accepted.
    const CTime last = GetMaxDate() + kOneDay;
    // Both ends must lie within the minimum date and last, and a zero-length range (start equal to
    // end) is rejected even when it is in bounds; start is not required to come before end.
    return start != end && GetMinDate() <= start && start <= last && GetMinDate() <= end &&
           end <= last;
}

// The pattern code of a fill index of the dialog.
WORD FillPattern(int index) {
    constexpr int kPatterns = 9;
    // Indexes 0 to 8 map to 200 to 208, for example index 3 gives 203; any other index, including
    // a negative one, gives 99.
    return static_cast<WORD>(index >= 0 && index < kPatterns ? 200 + index : 99);
}

void OnEventOtherColor(CTembraDoc& doc) {
    // The custom color is held in the application state, not the document, so the picker opens on
    // the last color chosen.
    COLORREF color = GetAppState()->GetEventCustomColor();
    if (ChooseOtherColor(color)) {
        GetAppState()->SetEventCustomColor(color);
        // Reached only when the picker returns true; a cancelled picker leaves both the stored
        // color and the events untouched.
        doc.GetEvents().SetSelectedAttributes({.color = color});
    }
}

void OnEventBatch(CTembraDoc& doc) {
    EventAttrBulkDlgRequest request;
    const CEvent* event = FirstSelectedEvent(doc);
    // The dialog is seeded from the first selected event's attributes, or from the default event
    // text attributes when no event is selected; fromSelection tells the dialog which.
    request.attr = TextAttrValues::From(
        event != nullptr ? event->GetAttr()
                         : doc.GetState().GetSyokiSet().GetEvent().GetTextAttr());
    request.fromSelection = event != nullptr;
    request.settings = &doc.GetState().GetSyokiSet();
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    // kWholeFlagWord is OR-ed into the flags before they pass through DialogValue, and the
    // dialog's flagMask goes along with the values.
    doc.GetEvents().SetSelectedAttributes(
        {.form = DialogValue<WORD>(request.attr.form),
         .color = DialogColor(request.attr.color),
         .flags = DialogValue<WORD>(static_cast<WORD>(request.attr.flags | kWholeFlagWord)),
         .size = DialogValue<WORD>(request.attr.SizeCode()),
         .flagMask = request.flagMask});
}

void OnEventFont(CTembraDoc& doc) {
    FontSelDlgRequest request;
    const CEvent* event = FirstSelectedEvent(doc);
    // The event's font is offered only when it has its own; otherwise the default event font is
    // shown with the base-font box checked (1).
    const bool own = event != nullptr && event->HasOwnFont();
    request.font = own ? event->GetLogFont() : doc.GetState().GetSyokiSet().GetEvent().GetLogFont();
    request.baseFontCheck = own ? 0 : 1;
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    // Mirrors the seeding above: a checked base-font box (1) writes ownFont 0, any other value
    // writes 1.
    doc.GetEvents().SetSelectedAttributes(
        {.ownFont = static_cast<short>(request.baseFontCheck == 1 ? 0 : 1), .font = request.font});
}

void OnUpdateEventTextEdit(CTembraDoc& doc, CCmdUI* cmdUI) {
    // The bar's text state is refreshed through the events' attribute update.
    UpdateBarTextEdit(cmdUI, [&doc](CCmdUI* ui) { doc.GetEvents().UpdateEventAttrUI(ui); });
}

void OnEventSnapDay(CTembraDoc& doc) {
    CConfigEvent& settings = doc.GetState().GetSyokiSet().GetEvent();
    const WORD flags = settings.GetRevice();
    // If the day bit was set, only that bit is cleared; otherwise the word becomes kSnapRow (when
    // it was set) plus kSnapDay, which drops kSnapDayMiddle. For example 0x102 becomes 0x101, and
    // 0x101 becomes 0x100.
    settings.SetRevice((flags & kSnapDay) != 0 ? static_cast<WORD>(flags & ~kSnapDay)
                                               : static_cast<WORD>((flags & kSnapRow) | kSnapDay));
    // The form is reset to 0 whichever way the bit went.
    settings.GetTextAttr().m_form = 0;
}

void OnEventSnapDayMiddle(CTembraDoc& doc) {
    CConfigEvent& settings = doc.GetState().GetSyokiSet().GetEvent();
    const WORD flags = settings.GetRevice();
    // Same toggle as the day snap, but the form follows the bit: 0 when switching off, 1 when
    // switching on; for example 0x101 becomes 0x102 with form 1.
    if ((flags & kSnapDayMiddle) != 0) {
        settings.SetRevice(static_cast<WORD>(flags & ~kSnapDayMiddle));
        settings.GetTextAttr().m_form = 0;
    } else {
        settings.SetRevice(static_cast<WORD>((flags & kSnapRow) | kSnapDayMiddle));
        settings.GetTextAttr().m_form = 1;
    }
}

void OnEventSnapRow(CTembraDoc& doc) {
    CConfigEvent& settings = doc.GetState().GetSyokiSet().GetEvent();
    // XOR flips only the row bit, for example 0x001 becomes 0x101, and leaves both day bits as
    // they were.
    settings.SetRevice(static_cast<WORD>(settings.GetRevice() ^ kSnapRow));
}

void OnUpdateEventSnapDay(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->SetCheck((doc.GetState().GetSyokiSet().GetEvent().GetRevice() & kSnapDay) != 0 ? 1 : 0);
}

void OnUpdateEventSnapDayMiddle(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->SetCheck(
        (doc.GetState().GetSyokiSet().GetEvent().GetRevice() & kSnapDayMiddle) != 0 ? 1 : 0);
}

void OnUpdateEventSnapRow(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->SetCheck((doc.GetState().GetSyokiSet().GetEvent().GetRevice() & kSnapRow) != 0 ? 1 : 0);
}

void OnUpdateEventMoveToPosition(CTembraDoc& doc, CCmdUI* cmdUI) {
    // Enabled only with exactly one selected object while in event mode with the edit operation;
    // the command itself re-checks the count and also that the object is an event.
    cmdUI->Enable(doc.GetState().GetSelCount() == 1 &&
                          doc.GetState().GetOperation().GetMode() == Op::kModeEvent &&
                          doc.GetState().GetOperation().GetOperation() == Op::kOpEdit
                      ? TRUE
                      : FALSE);
}

void OnEventMoveToPosition(CTembraDoc& doc) {
    if (doc.GetState().GetSelCount() != 1) {
        return;
    }
    const POSITION pos = doc.GetState().GetHeadSelPosition();
    // pos is kept so the moved copy can be put back in the same slot of the selection.
    const CEvent* event = AsEvent(doc.GetState().GetSelAt(pos));
    if (event == nullptr) {
        return;
    }
    PositionRequest request;
    // The dialog template depends on whether the chart settings are in elapsed mode.
    request.templateId =
        PositionRequest::TemplateFor(true, doc.GetState().GetSyokiSet().IsElapsed());
    request.state = &doc.GetState();
    // Both ends of the span start at the event's start date and row, so the dialog opens on the
    // event's current place.
    request.span.SetStartDate(event->GetStartDate());
    request.span.SetEndDate(event->GetStartDate());
    request.span.SetStartRow(event->GetStartRow());
    request.span.SetEndRow(event->GetStartRow());
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    // The transaction, under ChartChange::Objects, spans the copy and the replacement below.
    const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Objects);
    std::unique_ptr<CEvent> moved = doc.GetEvents().CopyEvent(*event);
    if (moved == nullptr) {
        return;
    }
    // The old object is redrawn before the copy takes its place, so the area it leaves is
    // repainted.
    doc.GetState().RedrawObject(doc.GetState().GetSelAt(pos));
    // The new place is read from the span's end values as the dialog left them.
    moved->SetStartDate(request.span.GetEndDate());
    moved->SetStartRow(request.span.GetEndRow());
    // The selection takes ownership of the copy through release.
    doc.GetState().ReplaceSelAt(pos, moved.release(), SelReplaceMode::KeepAtTail);
}

void OnUpdateFillSettings(CTembraDoc& doc, CCmdUI* cmdUI) {
    // Enabled when the selected date range is fillable or when any item cells are selected.
    cmdUI->Enable(FillableRange((*doc.GetSelectedDateRange())) ||
                          doc.GetKoumokuCells().IsKoumokuSelected()
                      ? TRUE
                      : FALSE);
}

void OnFillSettings(CTembraDoc& doc) {
    constexpr WORD kRows = 1;
    constexpr WORD kDates = 2;
    constexpr WORD kCells = 12;
    FillSetDlgRequest request;
    // The dialog starts from whether whole item rows are selected and may hand back a different
    // choice.
    request.wholeRows = doc.GetKoumokuCells().WholeKoumokuRowsSelected();
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    const bool range = FillableRange((*doc.GetSelectedDateRange()));
    const CTime start = (*doc.GetSelectedDateRange()).GetStartDate();
    const CTime end = (*doc.GetSelectedDateRange()).GetEndDate();
    int firstRow = -1;
    int lastRow = -1;
    int firstColumn = -1;
    int lastColumn = -1;
    // Cells count only when item cells are selected and both the row and column spans are
    // nonempty; these calls also fill firstRow through lastColumn.
    const bool cells = doc.GetKoumokuCells().IsKoumokuSelected() != FALSE &&
                       doc.GetKoumokuCells().GetSelectedKoumokuRows(firstRow, lastRow) > 0 &&
                       doc.GetKoumokuCells().GetSelectedKoumokuCols(firstColumn, lastColumn) > 0;
    // The whole-row choice applies only when there are selected cells.
    const bool wholeRows = cells && request.wholeRows;
    const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Hatches);
    // With any other action the matching fills are only clipped and no new fill is added.
    const bool set = request.action == FillSetDlgRequest::kSet;
    const WORD pattern = FillPattern(request.pattern);
    // Appends a new fill, recorded; false when it could not be made (the command stops).
    const auto add = [&](WORD kind, int rowA, int rowB, int columnA, int columnB) {
        // Every fill of one run shares the pattern, color and date bounds; only the kind and the
        // row and column span differ.
        std::unique_ptr<CKtkmHatch> hatch = doc.GetHatches().CreateHatch(
            kind, pattern, request.color, start, end, rowA, rowB, columnA, columnB);
        if (hatch == nullptr) {
            return false;
        }
        CKtkmHatch* raw = hatch.release();
        // The hatch list receives the released pointer, and the addition is then recorded with the
        // hatches part.
        doc.GetState().GetChartObjects().GetHatchList().AddTail(raw);
        doc.GetHatches().RecordHatchAdded(raw);
        return true;
    };
    bool ok = true;
    if (range) {
        // Existing date fills are clipped against the dates before any new one is added.
        doc.GetHatches().ClipHatches(kDates, start, end, 0, 0, 0, 0);
        // When not setting, ok stays true; a failed add makes it false and skips all the cell
        // steps.
        ok = !set || add(kDates, 0, 0, 0, 0);
        doc.RedrawColumnRange(ColumnRangeAfter::Clear);
    }
    if (ok && cells) {
        if (wholeRows) {
            doc.GetHatches().ClipHatches(kRows, start, end, firstRow, lastRow, 0, 0);
            ok = !set || add(kRows, firstRow, lastRow, 0, 0);
        }
        // Per-cell fills are made when whole rows are not chosen, or in addition to them when
        // cellsToo is set.
        if (!wholeRows || request.cellsToo) {
            doc.GetHatches().ClipHatches(kCells, start, end, firstRow, lastRow, firstColumn,
                                         lastColumn);
            // One fill per cell: rows 2 to 3 by columns 0 to 1 makes four fills. Both loops stop
            // at the first failed add, and with set false the body never runs.
            for (int row = firstRow; ok && set && row <= lastRow; ++row) {
                for (int column = firstColumn; ok && column <= lastColumn; ++column) {
                    ok = add(kCells, row, row, column, column);
                }
            }
        }
        // The cell selection is cleared after the fills, even when an add has failed.
        doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::Yes);
    }
    if (range || cells) {
        // The document is marked changed whenever either target existed, even if an add failed or
        // only clipping ran.
        doc.GetState().MarkChanged();
    }
}

// Each entry holds an id, a handler, an update handler (nullptr for none) and, for some, a dialog
// name.
constexpr std::array kEventMenu{
    DocCommand{ID_EVENT_COLOR_OTHER, &OnEventOtherColor,
               [](CTembraDoc& doc, CCmdUI* cmdUI) { doc.GetEvents().UpdateEventAttrUI(cmdUI); }},
    DocCommand{ID_EVENT_ATTR_BULK, &OnEventBatch, nullptr, "EventAttrBulkDlg"},
    DocCommand{ID_EVENT_FONT, &OnEventFont, nullptr, "FontSelDlg"},
    DocCommand{ID_EVENT_TEXT_EDIT, &OnEventTextEdit, &OnUpdateEventTextEdit},
    DocCommand{ID_EVENT_FORMAT_DATE_ALIGNED, &OnEventSnapDay, &OnUpdateEventSnapDay},
    DocCommand{ID_EVENT_FORMAT_DAY_CENTER, &OnEventSnapDayMiddle, &OnUpdateEventSnapDayMiddle},
    DocCommand{ID_EVENT_FORMAT_ROW_ALIGNED, &OnEventSnapRow, &OnUpdateEventSnapRow},
    DocCommand{
        ID_EVENT_LINK_INSERT,
        [](CTembraDoc& doc) { OnEventLinkInsert(doc.GetState(), doc.GetEvents()); },
        [](CTembraDoc& doc, CCmdUI* cmdUI) { OnUpdateEventLinkInsert(doc.GetState(), cmdUI); },
        "HyperLink"},
    DocCommand{ID_EVENT_LINK_EDIT,
               [](CTembraDoc& doc) { OnEventLinkEdit(doc.GetState(), doc.GetEvents()); },
               [](CTembraDoc& doc, CCmdUI* cmdUI) { OnUpdateEventLinkEdit(doc.GetState(), cmdUI); },
               "HyperLink"},
    DocCommand{
        ID_EVENT_LINK_OPEN, [](CTembraDoc& doc) { OnEventLinkOpen(doc.GetState()); },
        [](CTembraDoc& doc, CCmdUI* cmdUI) { OnUpdateEventLinkEdit(doc.GetState(), cmdUI); }},
    DocCommand{ID_EVENT_MOVE_TO, &OnEventMoveToPosition, &OnUpdateEventMoveToPosition, "Position"},
    DocCommand{ID_SET_FILL, &OnFillSettings, &OnUpdateFillSettings, "FillSetDlg"},
};

} // namespace

void OnEventTextEdit(CTembraDoc& doc) {
    CAppState& app = *GetAppState();
    // Nothing happens when the term bar is hidden or refuses its text.
    if (!app.IsYogoBarVisible() || app.RefusesYogoText()) {
        return;
    }
    const std::string text = app.GetYogoText();
    // An empty text leaves the selected events as they are.
    if (!text.empty()) {
        doc.GetEvents().SetSelectedAttributes({.text = text});
    }
}

std::span<const DocCommand> DocEventMenu() {
    // The returned span views the static table, which outlives every caller.
    return kEventMenu;
}

} // namespace tembra
