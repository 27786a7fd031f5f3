// The commands of 属性 > 工程線 that take more than their id: the batch, node size, relation-line,
// change-of-days and "その他" commands, the pattern popup and the tool bar's colour list; the
// value commands of the menu run through their table (KouteiAttrCommands.h).
#include "document/commands/KouteiMenu.h"

#include "document/AppState.h"
#include "document/DocProcessEngine.h"
#include "document/KouteiAttrChange.h"
#include "document/TembraDoc.h"
#include "document/commands/DocCommandTable.h"
#include "document/menus/AttrCommands.h"
#include "document/menus/CommandIds.h"
#include "document/menus/KouteiAttrCommands.h"
#include "document/requests/AttrDialogRequests.h"
#include "document/seams/DocumentSeams.h"
#include "document/state/EditTransaction.h"
#include "model/RecordCast.h"
#include "platform/PopupMenuRequest.h"
#include "platform/Ui.h"

#include <array>
#include <optional>

namespace tembra {

namespace {

using Op = COperationState;

// The command OnKouteiBatch posts when its dialog asked for a change of days, so OnChangeDays runs
// as a command of its own after the batch dialog has closed.
constexpr UINT kChangeDaysCommand = ID_KOUTEI_CHANGE_DAYS;
// The owner-drawn popup of the nine patterns.
constexpr UINT kPatternMenu = 222;
// The style of a slanted line, which relation lines take.
constexpr WORD kSlantedStyle = 5;
// The sub-style flag word that stands for leaving the sub style as it is; GivenFlags turns it into
// none.
constexpr WORD kUnchangedSubStyle = 0xFFFF;

// A value of a dialog or a menu command as a field of the change: none for one below 0, the
// value that leaves the attribute as it is.
template <class T> std::optional<T> Given(int value) {
    // For example, Given<WORD>(-1) gives none and the attribute keeps its value, while
    // Given<WORD>(3) gives 3; zero counts as a real value.
    return value < 0 ? std::nullopt : std::optional<T>(static_cast<T>(value));
}

// The flag code and the colour that leave their attributes as they are give none.
std::optional<WORD> GivenFlags(WORD code) {
    // The comparison is on the whole word, so only exactly kUnchangedSubStyle leaves the sub style
    // alone.
    return code == kUnchangedSubStyle ? std::nullopt : std::optional<WORD>(code);
}
std::optional<COLORREF> GivenColor(COLORREF color) {
    // Only kLeaveColor gives none; every other COLORREF, black included, is applied.
    return color == kLeaveColor ? std::nullopt : std::optional<COLORREF>(color);
}

void ApplyColor(CTembraDoc& doc, COLORREF color) {
    // Only the colour field is given; the fields left out of the designated initializer stay at
    // their defaults.
    doc.SetKouteiAttr({.color = GivenColor(color)});
}

// The one selected object when it is a relation line, else null.
CKoutei* OnlyRelationLine(const CTembraDoc& doc) {
    // With two or more objects selected this gives null, even when the first of them is a relation
    // line.
    if (doc.GetState().GetSelCount() != 1) {
        return nullptr;
    }
    // A null cast result, for an object that is not a process, falls through to null below.
    CKoutei* process = AsKoutei(doc.GetState().GetSelAt(doc.GetState().GetHeadSelPosition()));
    return process != nullptr && process->IsRelationLine() != 0 ? process : nullptr;
}

void OnKouteiOtherColor(CTembraDoc& doc) {
    // The chooser starts from the last custom colour; the new one is stored only when it is
    // chosen, so a cancel keeps both the stored colour and the chart as they were.
    COLORREF color = GetAppState()->GetKouteiCustomColor();
    if (!ChooseOtherColor(color)) {
        return;
    }
    GetAppState()->SetKouteiCustomColor(color);
    ApplyColor(doc, color);
}

void OnKouteiBatch(CTembraDoc& doc) {
    KouteiAttr2DlgRequest request;
    // The chart configuration's line and node attributes are the start values when no selected
    // process supplies its own.
    request.line = doc.GetState().GetSyokiSet().GetChart().GetKouteiAttr();
    request.node = doc.GetState().GetSyokiSet().GetChart().GetLandAttr();
    bool lineFound = false;
    bool nodeFound = false;
    // The loop stops once both kinds are found: the first process with its lines selected gives
    // the line values, and the first with a selected node gives the node values.
    for (POSITION pos = doc.GetState().GetHeadSelPosition();
         pos != nullptr && !(lineFound && nodeFound);) {
        const CKoutei* process = AsKoutei(doc.GetState().GetNextSel(pos));
        if (process == nullptr) {
            // GetNextSel has already advanced pos, so skipping a non-process cannot loop forever.
            continue;
        }
        if (!lineFound && process->IsLinesSelected() != 0) {
            request.line = process->GetLines()->GetAttr();
            lineFound = true;
        }
        if (!nodeFound &&
            (process->IsStartLandSelected() != 0 || process->IsEndLandSelected() != 0)) {
            // When both ends of a process are selected, the start node is the one whose attributes
            // are shown.
            const CLand* land = process->IsStartLandSelected() != 0 ? process->GetStartLand()
                                                                    : process->GetEndLand();
            request.node = land->GetAttr();
            nodeFound = true;
        }
    }
    // The flag is set when either group came from the selection, even if the other group still
    // holds the chart's values.
    request.fromSelection = lineFound || nodeFound;
    // 日数変更 closes the dialog as a cancel does; the change of days follows instead.
    const int answer = Ui().RunDialog(request);
    // This is checked before the answer because this button closes the dialog as a cancel would.
    // The command is posted, so the change of days runs after this handler has returned.
    if (request.changeDaysAsked) {
        Ui().PostCommand(kChangeDaysCommand);
        return;
    }
    if (answer != IDOK) {
        return;
    }
    // The transaction is held to the end of the function, so both the node change and the line
    // change below fall inside this one edit.
    const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Objects);
    // ValueOrLeave's result goes straight to SetLandAttr, which takes -1 to leave a value, as
    // OnNodeSize shows.
    doc.SetLandAttr(ValueOrLeave(request.node.m_style), ValueOrLeave(request.node.m_size));
    const CKouteiAttr& line = request.line;
    // Each line value goes through ValueOrLeave and then Given, so a value left unset in the
    // dialog becomes none and keeps that attribute on the selected processes.
    doc.SetKouteiAttr({.style = Given<WORD>(ValueOrLeave(line.m_style)),
                       .subStyle = GivenFlags(static_cast<WORD>(line.m_subStyle | kWholeFlagWord)),
                       .type = Given<WORD>(ValueOrLeave(line.m_type)),
                       .width = Given<short>(ValueOrLeave(line.m_width)),
                       .holiday = Given<WORD>(ValueOrLeave(line.m_holiday)),
                       .hatch = Given<WORD>(ValueOrLeave(line.m_hatch)),
                       .color = GivenColor(line.m_color)});
}

void OnNodeSize(CTembraDoc& doc) {
    NodeSizeDlgRequest request;
    // The chart's node size is the start value. The first selected node replaces it, and within
    // one process the start node is checked before the end node.
    request.size = doc.GetState().GetSyokiSet().GetChart().GetLandAttr().m_size;
    for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
        const CKoutei* process = AsKoutei(doc.GetState().GetNextSel(pos));
        if (process == nullptr) {
            continue;
        }
        if (process->IsStartLandSelected() != 0) {
            request.size = process->GetStartLand()->GetSize();
            break;
        }
        if (process->IsEndLandSelected() != 0) {
            request.size = process->GetEndLand()->GetSize();
            break;
        }
    }
    if (Ui().RunDialog(request) == IDOK) {
        // A shape of -1 leaves every node's shape and changes only the size; a cancel changes
        // nothing.
        doc.SetLandAttr(-1, request.size);
    }
}

void OnRelationLine(CTembraDoc& doc) {
    // In process mode, with exactly one relation line selected, the command turns that line into a
    // plain process. In every other case it toggles the chart's spare setting instead.
    if (doc.GetState().GetOperation().GetMode() == Op::kModeKoutei) {
        if (const CKoutei* relation = OnlyRelationLine(doc)) {
            const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Objects);
            // The command works on a copy that keeps the process number; if no copy can be made,
            // the selection stays as it was.
            std::unique_ptr<CKoutei> plain = doc.GetState().CopyKoutei(relation, KeepNumber::Yes);
            if (plain == nullptr) {
                return;
            }
            plain->ClearRelation();
            // release hands ownership of the copy to ReplaceSelAt, which puts it in the selected
            // object's place and deselects it.
            doc.GetState().ReplaceSelAt(doc.GetState().GetHeadSelPosition(), plain.release(),
                                        SelReplaceMode::Deselect);
            return;
        }
    }
    CConfigChart& chart = doc.GetState().GetSyokiSet().GetChart();
    // The setting flips between 0 and 1; any non-zero value counts as on.
    chart.SetKouteiSpare(chart.GetKouteiSpare() != 0 ? 0 : 1);
    // Turning the setting on also sets the line style for new lines to slanted; turning it off
    // leaves the style as it is.
    if (chart.GetKouteiSpare() != 0 && chart.GetKouteiAttr().m_style != kSlantedStyle) {
        chart.GetKouteiAttr().m_style = kSlantedStyle;
    }
}

void OnUpdateRelationLine(CTembraDoc& doc, CCmdUI* cmdUI) {
    // Outside process edit, the item is the spare-setting toggle and shows its state. In process
    // edit, it is enabled and checked only while exactly one relation line is selected.
    if (doc.GetState().GetOperation().GetMode() != Op::kModeKoutei ||
        doc.GetState().GetOperation().GetOperation() != Op::kOpEdit) {
        cmdUI->Enable(TRUE);
        cmdUI->SetCheck(doc.GetState().GetSyokiSet().GetChart().GetKouteiSpare() != 0 ? 1 : 0);
        return;
    }
    const bool one = OnlyRelationLine(doc) != nullptr;
    cmdUI->Enable(one ? TRUE : FALSE);
    cmdUI->SetCheck(one ? 1 : 0);
}

void OnUpdateChangeDays(CTembraDoc& doc, CCmdUI* cmdUI) {
    // Enabled only with exactly one selected object, in process mode, in edit operation.
    cmdUI->Enable(doc.GetState().GetSelCount() == 1 &&
                          doc.GetState().GetOperation().GetMode() == Op::kModeKoutei &&
                          doc.GetState().GetOperation().GetOperation() == Op::kOpEdit
                      ? TRUE
                      : FALSE);
}

void OnChangeDays(CTembraDoc& doc) {
    if (doc.GetState().GetSelCount() != 1) {
        return;
    }
    const POSITION pos = doc.GetState().GetHeadSelPosition();
    CKoutei* process = AsKoutei(doc.GetState().GetSelAt(pos));
    if (process == nullptr) {
        return;
    }
    // The duration is recalculated before anything else, so this also happens for a relation line
    // or a dialog that is cancelled.
    process->RecalcDuration(&doc.GetSeams().Koutei(), CTime(), FALSE);
    if (process->IsRelationLine() != 0) {
        // A relation line gets the message with resource id 5040 and no dialog.
        AfxMessageBox(5040, MB_OK);
        return;
    }
    // The dialog edits a copy, so a cancel leaves the real process untouched.
    std::unique_ptr<CKoutei> work = doc.GetState().CopyKoutei(process, KeepNumber::Yes);
    if (work == nullptr) {
        return;
    }
    ChangeDaysDlgRequest calendarDays;
    ChangeDaysExDlgRequest elapsedDays;
    // The elapsed-days setting picks the extended request. The reference binds to its base part,
    // and both requests live until the function ends.
    ChangeDaysDlgRequest& request = doc.GetState().GetSyokiSet().IsElapsed()
                                        ? static_cast<ChangeDaysDlgRequest&>(elapsedDays)
                                        : calendarDays;
    request.koutei = work.get();
    request.state = &doc.GetState();
    request.holidayConsidered = doc.GetState().GetOperation().GetHolidayAuto() != 0;
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    const CWaitCursor wait;
    const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Objects);
    // When the dialog did not change by days, the copy's values always replace the process.
    bool replace = !request.changeByDays;
    if (request.changeByDays) {
        // If the end date is unchanged, the process is replaced only when the spare days differ.
        // If the end moved, for example three days later with two spare days, shift is 3 + 2 = 5
        // days, ChangeKouteiDays applies it, and replace stays false.
        if (work->GetEndTime() == process->GetEndTime()) {
            replace = work->GetSpareDays() != process->GetSpareDays();
        } else {
            CTimeSpan shift = work->GetEndTime() - process->GetEndTime();
            if (process->GetSpareDays() != CTimeSpan()) {
                shift += process->GetSpareDays();
            }
            ChangeKouteiDays(doc, shift);
        }
    }
    if (replace) {
        // A fresh copy of the original takes only the dates, rows and spare days from the edited
        // copy; KeepAtTail keeps it selected in place of the old one.
        std::unique_ptr<CKoutei> changed = doc.GetState().CopyKoutei(process, KeepNumber::Yes);
        if (changed != nullptr) {
            changed->SetStartDate(work->GetStartTime());
            changed->SetEndDate(work->GetEndTime());
            changed->SetStartRow(work->GetStartRow());
            changed->SetEndRow(work->GetEndRow());
            changed->SetSpareDays(work->GetSpareDays());
            doc.GetState().ReplaceSelAt(pos, changed.release(), SelReplaceMode::KeepAtTail);
        }
    }
    // This runs on every path that got past the dialog's OK, whether the process was replaced or
    // shifted.
    PropagateKankei(doc);
}

void OnPatternPopup(CTembraDoc& /*doc*/) {
    PopupMenuRequest request;
    request.menuId = kPatternMenu;
    // A chosen id of 0 means no pattern was picked. Any other id is posted as its own command,
    // which OnKouteiAttrCommand's table can then handle.
    if (Ui().RunDialog(request) == IDOK && request.chosen != 0) {
        Ui().PostCommand(request.chosen);
    }
}

// Each entry pairs a command id with its handler and optional update handler; the string, where
// given, names the dialog the command opens.
constexpr std::array kKouteiMenu{
    DocCommand{ID_KOUTEI_COLOR_OTHER, &OnKouteiOtherColor,
               [](CTembraDoc& doc, CCmdUI* cmdUI) { doc.UpdateKouteiAttrUI(cmdUI); }},
    DocCommand{ID_KOUTEI_ATTR_BULK, &OnKouteiBatch, nullptr, "KouteiAttr2Dlg"},
    DocCommand{ID_KOUTEI_NODE_SIZE, &OnNodeSize, nullptr, "NodeSizeDlg"},
    DocCommand{ID_KOUTEI_STYLE_RELATION, &OnRelationLine, &OnUpdateRelationLine},
    DocCommand{ID_KOUTEI_CHANGE_DAYS, &OnChangeDays, &OnUpdateChangeDays},
    DocCommand{ID_KOUTEI_HATCH_POPUP, &OnPatternPopup, nullptr},
};

} // namespace

BOOL OnKouteiAttrCommand(CTembraDoc& doc, UINT id) {
    // Node shape commands are looked up first; their size of -1 leaves the node size as it is.
    if (const LandShapeCommand* land = FindLandShapeCommand(id)) {
        doc.SetLandAttr(land->shape, -1);
        return TRUE;
    }
    const KouteiAttrCommand* command = FindKouteiAttrCommand(id);
    if (command == nullptr) {
        return FALSE;
    }
    // The table value becomes an int, so a negative value leaves the attribute through Given.
    const auto value = static_cast<int>(command->value);
    switch (command->arg) {
    case KouteiAttrArg::Style:
        doc.SetKouteiAttr({.style = Given<WORD>(value)});
        return TRUE;
    case KouteiAttrArg::SubStyle:
        doc.SetKouteiAttr({.subStyle = GivenFlags(static_cast<WORD>(value))});
        return TRUE;
    case KouteiAttrArg::Type:
        doc.SetKouteiAttr({.type = Given<WORD>(value)});
        return TRUE;
    case KouteiAttrArg::Width:
        doc.SetKouteiAttr({.width = Given<short>(value)});
        return TRUE;
    case KouteiAttrArg::Color:
        // The colour goes through unconverted, so a table entry holding kLeaveColor changes
        // nothing.
        ApplyColor(doc, command->value);
        return TRUE;
    case KouteiAttrArg::Holiday:
        doc.SetKouteiAttr({.holiday = Given<WORD>(value)});
        return TRUE;
    case KouteiAttrArg::Hatch:
        doc.SetKouteiAttr({.hatch = Given<WORD>(value)});
        return TRUE;
    case KouteiAttrArg::Reverse:
        doc.SetKouteiAttr({.reverse = true});
        return TRUE;
    case KouteiAttrArg::OtherColor:
    case KouteiAttrArg::BarColor:
        // Returning FALSE for these lets the caller handle them by the routes that choose a colour
        // first.
        break; // they ask for their colour first
    }
    return FALSE;
}

void OnKouteiBarColor(CTembraDoc& doc, int index, COLORREF color) {
    // Entries 0 to 5 carry their colour in the argument. Entry 6 and later open the chooser,
    // starting from the stored custom colour.
    constexpr int kOtherEntry = 6;
    if (index >= kOtherEntry) {
        color = GetAppState()->GetKouteiCustomColor();
        if (!ChooseOtherColor(color)) {
            // The focus goes back to the term bar on the cancel path too, and the chart is left
            // unchanged.
            GetAppState()->FocusYogoCombo(1);
            return;
        }
        GetAppState()->SetKouteiCustomColor(color);
    }
    ApplyColor(doc, color);
    GetAppState()->FocusYogoCombo(1);
}

void OnKouteiBarColorCancel(CTembraDoc& /*doc*/) {
    GetAppState()->FocusYogoCombo(1);
}

std::span<const DocCommand> DocKouteiMenu() {
    // The span views the static table, so it stays valid for the whole program.
    return kKouteiMenu;
}

} // namespace tembra
