// The commands of 属性 > 用語 that take more than their id, and the term bar's text and colour,
// which go to the events, the item cells or the terms by the object mode.
#include "document/commands/YogoMenu.h"

#include "document/AppState.h"
#include "document/ChartEvents.h"
#include "document/ChartTerms.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/YogoBarInput.h"
#include "document/commands/DocCommandTable.h"
#include "document/commands/EventMenu.h"
#include "document/commands/HyperlinkMenu.h"
#include "document/commands/KoumokuMenu.h"
#include "document/menus/AttrCommands.h"
#include "document/menus/CommandIds.h"
#include "document/menus/YogoAttrCommands.h"
#include "document/requests/AttrDialogRequests.h"
#include "document/requests/FontSelDlgRequest.h"
#include "model/RecordCast.h"
#include "platform/Ui.h"

#include <array>

namespace tembra {

namespace {

using Op = COperationState;

// The colour bar's entry index at which OnYogoBarColor opens the colour dialog instead of taking
// the bar's own colour.
constexpr int kOtherEntry = 6;
constexpr UINT kZukeiTextEditCommand = ID_ZUKEI_TEXT_EDIT; // 文字編集 of the active chart view

// The first selected term of the selected processes, or null.
const CYogo* FirstSelectedYogo(const CTembraDoc& doc) {
    // Walks the selection in order and stops at the first process that has any selected term, so
    // later processes are never looked at. A selected object that is not a process gives null from
    // AsKoutei and is passed over by the inner loop's guard.
    for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
        const CKoutei* process = AsKoutei(doc.GetState().GetNextSel(pos));
        for (int i = 0; process != nullptr && i < process->GetYogoCount(); ++i) {
            if (process->IsYogoSelected(i) != 0) {
                return process->GetYogo(i);
            }
        }
    }
    return nullptr;
}

// The menu's colour entries, the "その他" dialog and the bar's colour all come through here, and each
// sets only the colour field of the request.
void ApplyYogoColor(CTembraDoc& doc, COLORREF color) {
    doc.GetTerms().SetYogoAttr({.color = color});
}

// Nothing happens while the term bar is hidden or the app refuses term text. An empty bar text is
// not passed on, so the terms never receive an empty text from here.
void ApplyBarTextToYogo(CTembraDoc& doc) {
    CAppState& app = *GetAppState();
    if (!app.IsYogoBarVisible() || app.RefusesYogoText()) {
        return;
    }
    const std::string text = app.GetYogoText();
    if (!text.empty()) {
        doc.GetTerms().SetYogoAttr({.text = text});
    }
}

// The dialog starts from the last custom term colour. On OK the choice is stored as the new custom
// colour before it is applied; on cancel nothing changes.
void OnYogoOtherColor(CTembraDoc& doc) {
    COLORREF color = GetAppState()->GetYogoCustomColor();
    if (ChooseOtherColor(color)) {
        GetAppState()->SetYogoCustomColor(color);
        ApplyYogoColor(doc, color);
    }
}

// The dialog is seeded from the first selected term, or from the chart's default term attributes
// when no term is selected. fromSelection tells the dialog which of the two it shows.
void OnYogoBatch(CTembraDoc& doc) {
    YogoAttr2DlgRequest request;
    const CYogo* term = FirstSelectedYogo(doc);
    const CElemAttr& attr =
        term != nullptr ? term->GetAttr() : doc.GetState().GetSyokiSet().GetChart().GetYogoAttr();
    request.attr = {attr.m_form, attr.m_color, attr.m_attrb, attr.m_fontHeigh, attr.m_fontWidth};
    request.position = attr.m_linkPosition;
    request.fromSelection = term != nullptr;
    request.settings = &doc.GetState().GetSyokiSet();
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    // Each value is wrapped by DialogValue or DialogColor before it reaches the terms. The
    // decoration word carries kWholeFlagWord in addition to the flags the dialog returned.
    doc.GetTerms().SetYogoAttr(
        {.form = DialogValue<WORD>(request.attr.form),
         .color = DialogColor(request.attr.color),
         .decoration = DialogValue<WORD>(static_cast<WORD>(request.attr.flags | kWholeFlagWord)),
         .size = DialogValue<WORD>(request.attr.SizeCode()),
         .linkPosition = DialogValue<short>(request.position)});
}

void OnYogoFont(CTembraDoc& doc) {
    FontSelDlgRequest request;
    const CYogo* term = FirstSelectedYogo(doc);
    // A term with its own font shows that font. A term on the base font, or no selected term at
    // all, shows the chart's default term font.
    request.font = term != nullptr && term->GetAttr().m_ownFont != 0
                       ? term->GetAttr().GetLogFont()
                       : doc.GetState().GetSyokiSet().GetChart().GetYogoAttr().GetLogFont();
    // The base-font check starts ticked only for a selected term that has no font of its own; with
    // no term selected it starts unticked.
    request.baseFontCheck = term != nullptr && term->GetAttr().m_ownFont == 0 ? 1 : 0;
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    // A ticked base-font check sets ownFont to 0 and an unticked one sets it to 1; the chosen font
    // is sent either way.
    doc.GetTerms().SetYogoAttr(
        {.ownFont = static_cast<short>(request.baseFontCheck == 1 ? 0 : 1), .font = request.font});
}

// The term bar's text to the events, the cells or the terms by mode; with termModeOnly the
// terms take it only in the term mode.
void BarTextByMode(CTembraDoc& doc, bool termModeOnly) {
    // The event and item modes hand the text to their own edit commands, and the term mode writes
    // it to the terms. The shape mode matters only to the bar's command.
    switch (doc.GetState().GetOperation().GetMode()) {
    case Op::kModeEvent:
        OnEventTextEdit(doc);
        return;
    case Op::kModeKoumoku:
        OnKoumokuTextEdit(doc);
        return;
    case Op::kModeYogo:
        ApplyBarTextToYogo(doc);
        return;
    case Op::kModeZukei:
        // The bar's text edit of a framed text is the active chart view's 文字編集.
        if (termModeOnly) {
            Ui().PostCommand(kZukeiTextEditCommand);
            return;
        }
        break;
    default:
        break;
    }
    // The bar's own text edit acts on terms only in the term mode; the menu's in any other.
    if (!termModeOnly) {
        ApplyBarTextToYogo(doc);
    }
}

// This is the menu form: in any mode other than event, item and term, the bar text still goes to
// the terms.
void OnYogoTextEdit(CTembraDoc& doc) {
    BarTextByMode(doc, false);
}

void OnUpdateYogoTextEdit(CTembraDoc& doc, CCmdUI* cmdUI) {
    UpdateBarTextEdit(cmdUI, [&doc](CCmdUI* ui) { doc.GetTerms().UpdateYogoAttrUI(ui); });
}

// This is the bar form: in the shape mode it posts the view's 文字編集, and outside the event, item,
// term and shape modes it does nothing.
void OnYogoBarTextEdit(CTembraDoc& doc) {
    BarTextByMode(doc, true);
}

// Only the chart's default changes here, not any existing term. m_stack 0 is the value the up
// entry checks for, and 1 is the value the down entry checks for.
void OnYogoStackUp(CTembraDoc& doc) {
    doc.GetState().GetSyokiSet().GetChart().GetYogoAttr().m_stack = 0;
}

void OnYogoStackDown(CTembraDoc& doc) {
    doc.GetState().GetSyokiSet().GetChart().GetYogoAttr().m_stack = 1;
}

void OnUpdateYogoStackUp(CTembraDoc& doc, CCmdUI* cmdUI) {
    // Each of the two entries checks itself only for its own m_stack value, so any value other
    // than 0 or 1 leaves both entries unchecked.
    cmdUI->SetCheck(doc.GetState().GetSyokiSet().GetChart().GetYogoAttr().m_stack == 0 ? 1 : 0);
}

void OnUpdateYogoStackDown(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->SetCheck(doc.GetState().GetSyokiSet().GetChart().GetYogoAttr().m_stack == 1 ? 1 : 0);
}

// Uses the same mode split as OnYogoBarColor: the event and item modes show their own attributes,
// and every other mode shows the terms'.
void OnUpdateYogoBarColor(CTembraDoc& doc, CCmdUI* cmdUI) {
    switch (doc.GetState().GetOperation().GetMode()) {
    case Op::kModeEvent:
        doc.GetEvents().UpdateEventAttrUI(cmdUI);
        return;
    case Op::kModeKoumoku:
        doc.GetKoumokuCells().UpdateKoumokuAttrUI(cmdUI);
        return;
    default:
        doc.GetTerms().UpdateYogoAttrUI(cmdUI);
        return;
    }
}

void OnUpdateYogoCombo(CTembraDoc& doc, CCmdUI* cmdUI) {
    // The combo counts as active only during the draw operation in the item, term or event mode.
    const LONG mode = doc.GetState().GetOperation().GetMode();
    const bool active =
        (mode == Op::kModeKoumoku || mode == Op::kModeYogo || mode == Op::kModeEvent) &&
        doc.GetState().GetOperation().GetOperation() == Op::kOpDraw;
    // The app state is told only when NoteYogoComboActive returns true. The command itself is
    // enabled whatever the result.
    if (doc.GetYogoBarInput().NoteYogoComboActive(active)) {
        GetAppState()->SetYogoComboActive(active);
    }
    cmdUI->Enable(TRUE);
}

// Lookup table for the document's commands. A trailing string names the dialog a command needs,
// and a null second handler means the entry has no update handler. The link-open entry reuses the
// link-edit update handler.
constexpr std::array kYogoMenu{
    DocCommand{ID_YOGO_COLOR_OTHER, &OnYogoOtherColor,
               [](CTembraDoc& doc, CCmdUI* cmdUI) { doc.GetTerms().UpdateYogoAttrUI(cmdUI); }},
    DocCommand{ID_YOGO_ATTR_BULK, &OnYogoBatch, nullptr, "YogoAttr2Dlg"},
    DocCommand{ID_YOGO_FONT, &OnYogoFont, nullptr, "FontSelDlg"},
    DocCommand{ID_YOGO_TEXT_EDIT, &OnYogoTextEdit, &OnUpdateYogoTextEdit},
    DocCommand{ID_YOGO_BAR_TEXT_EDIT, &OnYogoBarTextEdit, nullptr},
    DocCommand{ID_YOGO_STACK_UP, &OnYogoStackUp, &OnUpdateYogoStackUp},
    DocCommand{ID_YOGO_STACK_DOWN, &OnYogoStackDown, &OnUpdateYogoStackDown},
    DocCommand{
        ID_YOGO_LINK_INSERT, [](CTembraDoc& doc) { OnYogoLinkInsert(doc.GetState()); },
        [](CTembraDoc& doc, CCmdUI* cmdUI) { OnUpdateYogoLinkInsert(doc.GetState(), cmdUI); },
        "HyperLink"},
    DocCommand{ID_YOGO_LINK_EDIT, [](CTembraDoc& doc) { OnYogoLinkEdit(doc.GetState()); },
               [](CTembraDoc& doc, CCmdUI* cmdUI) { OnUpdateYogoLinkEdit(doc.GetState(), cmdUI); },
               "HyperLink"},
    DocCommand{ID_YOGO_LINK_OPEN, [](CTembraDoc& doc) { OnYogoLinkOpen(doc.GetState()); },
               [](CTembraDoc& doc, CCmdUI* cmdUI) { OnUpdateYogoLinkEdit(doc.GetState(), cmdUI); }},
    DocCommand{kYogoBarColorId, &OnYogoBarColor, &OnUpdateYogoBarColor},
    DocCommand{kYogoComboId, &OnYogoComboEdit, &OnUpdateYogoCombo},
};

} // namespace

// Handles the table-driven value commands. It returns FALSE for an unknown id and for the kinds
// that have handlers of their own, so the caller can route those elsewhere.
BOOL OnYogoAttrCommand(CTembraDoc& doc, UINT id) {
    const YogoAttrCommand* command = FindYogoAttrCommand(id);
    if (command == nullptr) {
        return FALSE;
    }
    // Colour passes command->value unchanged; every other kind narrows the value through int to
    // the width of its field.
    const auto value = static_cast<int>(command->value);
    switch (command->arg) {
    case YogoAttrArg::Form:
        doc.GetTerms().SetYogoAttr({.form = static_cast<WORD>(value)});
        return TRUE;
    case YogoAttrArg::LinkPosition:
        doc.GetTerms().SetYogoAttr({.linkPosition = static_cast<short>(value)});
        return TRUE;
    case YogoAttrArg::Color:
        ApplyYogoColor(doc, command->value);
        return TRUE;
    case YogoAttrArg::Flags:
        doc.GetTerms().SetYogoAttr({.decoration = static_cast<WORD>(value)});
        return TRUE;
    case YogoAttrArg::Size:
        doc.GetTerms().SetYogoAttr({.size = static_cast<WORD>(value)});
        return TRUE;
    case YogoAttrArg::OtherColor:
    case YogoAttrArg::Text:
    case YogoAttrArg::BarColor:
        break; // they have handlers of their own
    }
    return FALSE;
}

void OnYogoBarColor(CTembraDoc& doc) {
    CAppState& app = *GetAppState();
    const LONG mode = doc.GetState().GetOperation().GetMode();
    // The bar's current colour is used unless the "その他" entry is chosen. In that case the dialog
    // starts from the custom colour kept for the kind the mode edits (events, item cells,
    // otherwise terms), and the choice is stored back to that same kind.
    COLORREF color = app.GetYogoColor();
    if (app.GetYogoColorIndex() == kOtherEntry) {
        // The colour dialog starts from the colour remembered for the kind the mode works on.
        COLORREF (CAppState::*get)() const = &CAppState::GetYogoCustomColor;
        void (CAppState::*set)(COLORREF) = &CAppState::SetYogoCustomColor;
        if (mode == Op::kModeEvent) {
            get = &CAppState::GetEventCustomColor;
            set = &CAppState::SetEventCustomColor;
        } else if (mode == Op::kModeKoumoku) {
            get = &CAppState::GetKoumokuCustomColor;
            set = &CAppState::SetKoumokuCustomColor;
        }
        color = (app.*get)();
        if (!ChooseOtherColor(color)) {
            // On cancel, focus returns to the combo and no colour is applied.
            app.FocusYogoCombo(1);
            return;
        }
        (app.*set)(color);
    }
    // The colour goes to whatever the mode edits: the selected events, the item cells, or the
    // terms in every other mode.
    if (mode == Op::kModeEvent) {
        doc.GetEvents().SetSelectedAttributes({.color = color});
    } else if (mode == Op::kModeKoumoku) {
        doc.GetKoumokuCells().SetKoumokuAttr({.color = color});
    } else {
        ApplyYogoColor(doc, color);
    }
    // Focus goes back to the combo on the applied path as well as on the cancelled one.
    app.FocusYogoCombo(1);
}

// Cancelling the bar's colour only returns focus to the combo.
void OnYogoBarColorCancel(CTembraDoc& /*doc*/) {
    GetAppState()->FocusYogoCombo(1);
}

void OnYogoComboEdit(CTembraDoc& doc) {
    doc.GetYogoBarInput().BeginTermInput();
}

std::span<const DocCommand> DocYogoMenu() {
    return kYogoMenu;
}

} // namespace tembra
