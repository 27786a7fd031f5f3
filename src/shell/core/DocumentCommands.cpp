/*
 * Runs a menu or bar command id against the open document and answers the enable query for the
 * same ids; each method returns true when it claims the id and false to let the frame route it on.
 * Both test in nearly the same order: a few ids handled here, then the document command table,
 * then the attribute tables of events, items, processes and land shapes, terms and line shapes,
 * then layers. A command that needs a dialog is claimed but does nothing, and shows disabled, when
 * HasDialog does not find that dialog. An id added to one chain therefore needs its place in the
 * other.
 */
#include "shell/core/DocumentCommands.h"

#include "document/CalendarUpdate.h"
#include "document/ChartEvents.h"
#include "document/ChartTerms.h"
#include "document/DayCountingChange.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/commands/DocCommandTable.h"
#include "document/commands/EditMenu.h"
#include "document/commands/KouteiMenu.h"
#include "document/commands/LayerMenu.h"
#include "document/commands/YogoMenu.h"
#include "document/commands/ZukeiMenu.h"
#include "document/menus/AttrCommands.h"
#include "document/menus/CommandIds.h"
#include "document/menus/KouteiAttrCommands.h"
#include "document/menus/YogoAttrCommands.h"
#include "document/menus/ZukeiAttrCommands.h"

namespace tembra {

namespace {

// The layer bar's combo, which shows the layer of the selection.
constexpr UINT kLayerBarComboId = 1665;

// The attribute commands that carry their value (the text and the bar colour come from the term
// bar and are run there).
bool CarriesValue(const AttrCommand* command) {
    // A null pointer means the id is not in that table. Text and bar-colour commands also give
    // false, so neither method claims them at this test and both go on to the later ones.
    return command != nullptr && command->arg != AttrArg::Text && command->arg != AttrArg::BarColor;
}

} // namespace

// A claimed id returns true even when nothing ran for want of a dialog; for the attribute tables
// the result is the handler's own BOOL.
bool CDocumentCommands::OnCommand(UINT id) {
    switch (id) {
    case ID_FILE_SAVE:
        m_document.OnFileSave();
        return true;
    case ID_FILE_SAVE_AS:
        m_document.OnFileSaveAs();
        return true;
    case ID_FILE_INSERT:
        // Without the dialog the command is still claimed, and OnUpdateCommand disables it in the
        // same case.
        if (HasDialog("InsertSelect")) {
            m_document.OnFileInsert();
        }
        return true;
    case ID_FILE_DATA_INFO:
        if (HasDialog("DataInfo")) {
            m_document.OnDataInfo();
        }
        return true;
    case ID_SELECT_ALL:
        OnEditSelectAll(m_document);
        return true;
    case ID_SET_INITIAL:
        m_document.GetDayCounting().OnSyokiSet();
        return true;
    case ID_SET_CALENDAR_MODE:
        m_document.GetDayCounting().OnChangeNobeReki();
        return true;
    case ID_SET_CALENDAR:
        if (HasDialog("CalendarSet")) {
            m_document.GetCalendarUpdate().OnCalendar();
        }
        return true;
    default:
        break;
    }
    // A table entry with no run function is claimed and does nothing; an entry with no dialog name
    // needs no dialog.
    if (const DocCommand* command = FindDocCommand(id)) {
        if (command->run != nullptr && (command->dialog == nullptr || HasDialog(command->dialog))) {
            command->run(m_document);
        }
        return true;
    }
    // Events are tried before items, so an id found in both value-carrying tables goes to the
    // events.
    if (CarriesValue(FindAttrCommand(EventAttrCommands(), id))) {
        return m_document.GetEvents().OnEventAttrCommand(id) != FALSE;
    }
    if (CarriesValue(FindAttrCommand(KoumokuAttrCommands(), id))) {
        return m_document.GetKoumokuCells().OnKoumokuAttrCommand(id) != FALSE;
    }
    // Process attribute and land-shape ids share one handler here, while OnUpdateCommand sends
    // them to two different update handlers.
    if (FindKouteiAttrCommand(id) != nullptr || FindLandShapeCommand(id) != nullptr) {
        return OnKouteiAttrCommand(m_document, id) != FALSE;
    }
    if (FindYogoAttrCommand(id) != nullptr) {
        return OnYogoAttrCommand(m_document, id) != FALSE;
    }
    if (FindZukeiAttrCommand(id) != nullptr) {
        return OnZukeiAttrCommand(m_document, id) != FALSE;
    }
    // OnLayerCommand itself decides whether the id is a layer command; its false leaves the id
    // unclaimed.
    if (OnLayerCommand(m_document, id) != FALSE) {
        return true;
    }
    return false;
}

bool CDocumentCommands::OnUpdateCommand(CCmdUI& cmdUI) {
    switch (cmdUI.m_nID) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
        cmdUI.Enable(TRUE);
        return true;
    case ID_FILE_INSERT:
        cmdUI.Enable(HasDialog("InsertSelect") ? TRUE : FALSE);
        return true;
    case ID_FILE_DATA_INFO:
        cmdUI.Enable(HasDialog("DataInfo") ? TRUE : FALSE);
        return true;
    case ID_SELECT_ALL:
        OnUpdateEditSelectAll(m_document, &cmdUI);
        return true;
    case ID_SET_INITIAL:
    case ID_SET_CALENDAR_MODE:
        cmdUI.Enable(TRUE);
        return true;
    case ID_SET_CALENDAR:
        // The calendar's own update runs first and the missing dialog then forces it off; in the
        // other order OnUpdateCalendar could enable it again.
        m_document.GetCalendarUpdate().OnUpdateCalendar(&cmdUI);
        if (!HasDialog("CalendarSet")) {
            cmdUI.Enable(FALSE);
        }
        return true;
    default:
        break;
    }
    if (const DocCommand* command = FindDocCommand(cmdUI.m_nID)) {
        if (command->update != nullptr) {
            command->update(m_document, &cmdUI);
        }
        if (command->dialog != nullptr && !HasDialog(command->dialog)) {
            cmdUI.Enable(FALSE);
        }
        return true;
    }
    if (CarriesValue(FindAttrCommand(EventAttrCommands(), cmdUI.m_nID))) {
        m_document.GetEvents().UpdateEventAttrUI(&cmdUI);
        return true;
    }
    if (CarriesValue(FindAttrCommand(KoumokuAttrCommands(), cmdUI.m_nID))) {
        m_document.GetKoumokuCells().UpdateKoumokuAttrUI(&cmdUI);
        return true;
    }
    if (FindKouteiAttrCommand(cmdUI.m_nID) != nullptr) {
        m_document.UpdateKouteiAttrUI(&cmdUI);
        return true;
    }
    if (FindLandShapeCommand(cmdUI.m_nID) != nullptr) {
        m_document.UpdateLandAttrUI(&cmdUI);
        return true;
    }
    if (const YogoAttrCommand* command = FindYogoAttrCommand(cmdUI.m_nID)) {
        // 1. 全解除 has no update handler.
        if (!(command->arg == YogoAttrArg::Flags && command->value == 0)) {
            m_document.GetTerms().UpdateYogoAttrUI(&cmdUI);
        }
        return true;
    }
    if (FindZukeiAttrCommand(cmdUI.m_nID) != nullptr) {
        UpdateZukeiAttrUI(m_document, &cmdUI);
        return true;
    }
    // Layer ids form a range of kLayerCount ids from ID_LAYER_0; ID_LAYER_0 + kLayerCount is
    // already outside it and falls through.
    if (cmdUI.m_nID >= ID_LAYER_0 && cmdUI.m_nID < ID_LAYER_0 + CLayerSet::kLayerCount) {
        OnUpdateLayerCommand(m_document, &cmdUI);
        return true;
    }
    // The combo is refreshed from the document and always left enabled.
    if (cmdUI.m_nID == kLayerBarComboId) {
        OnUpdateLayerCombo(m_document);
        cmdUI.Enable(TRUE);
        return true;
    }
    return false;
}

} // namespace tembra
