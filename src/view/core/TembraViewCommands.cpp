// The commands the chart view handles and the states of their menu entries.
#include "document/ChartShapes.h"
#include "document/menus/CommandIds.h"
#include "document/menus/ZukeiAttrCommands.h"
#include "document/state/DocumentState.h"
#include "shapes/ZukeiString.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <array>

namespace tembra {

namespace {

// The tools of the line-drawing bar that choose a shape (and a text's frame).
bool IsShapeTool(UINT id) {
    // FindZukeiAttrCommand can return null for ids outside the attribute commands, so the pointer
    // is checked before its field is read. The text tool counts on its own because it is matched
    // by id, not by a Style field.
    const ZukeiAttrCommand* command = FindZukeiAttrCommand(id);
    return id == ID_ZUKEI_STYLE_TEXT ||
           (command != nullptr && command->field == ZukeiAttrField::Style);
}

// The maker's link a help command opens (1 home page, 2 support, 3 updates), 0 for none.
int MakerLinkOf(UINT id) {
    switch (id) {
    case ID_MAKER_HOME:
        return 1;
    case ID_MAKER_SUPPORT:
        return 2;
    case ID_MAKER_UPDATES:
        return 3;
    default:
        return 0;
    }
}

// The fixed zoom levels: 25 %, 50 %, 75 %, 100 %, 150 %, 200 %, 300 %, 400 %.
constexpr std::array<UINT, CPageLayout::kZoomCount> kZoomLevels = {
    ID_ZOOM_25,  ID_ZOOM_50,  ID_ZOOM_75,  ID_ZOOM_100,
    ID_ZOOM_150, ID_ZOOM_200, ID_ZOOM_300, ID_ZOOM_400};

// Linear search of the fixed table, giving the table position as the zoom index. For example,
// ID_ZOOM_100 gives 3, and any id not in the table gives -1.
int ZoomLevelOf(UINT id) {
    for (std::size_t i = 0; i < kZoomLevels.size(); ++i) {
        if (kZoomLevels[i] == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

// Without chart state it returns false so the command goes elsewhere. Otherwise the checks run in
// order (zoom levels, browser range, maker links, drop-downs, the switch, then the fallback
// handlers), and true means some stage took the id.
bool CTembraView::OnCommand(UINT id) {
    if (GetChartState() == nullptr) {
        return false;
    }
    // A shape tool chosen while a new framed text was typed into: the text was finished as
    // text on the way here, and its drawing is over; the tool applies to what is drawn next.
    if (CZukeiString* finished = std::exchange(m_textJustFinished, nullptr);
        finished != nullptr && IsShapeTool(id)) {
        // Each command clears m_textJustFinished through the exchange. The text is deselected only
        // if it is still in the shape list and still selected, so a text already removed is never
        // touched.
        CDocumentState& state = *GetChartState();
        if (state.GetZukeiList().Find(finished) != nullptr && finished->IsSelected() != 0) {
            GetChartShapes().DeselectZukei(finished);
        }
    }
    if (const int level = ZoomLevelOf(id); level >= 0) {
        SetZoomIndexCommand(level);
        return true;
    }
    if (id >= ID_BROWSER_FIRST && id <= ID_BROWSER_LAST) {
        // The browser commands form a contiguous id range. The offset from its first id is the
        // entry index, so ID_BROWSER_FIRST + 2 opens entry 2.
        ExecURL(static_cast<int>(id - ID_BROWSER_FIRST));
        return true;
    }
    if (const int maker = MakerLinkOf(id); maker > 0) {
        ExecMakerURL(maker);
        return true;
    }
    // The drop-down handler sees the id before the switch, so an id it accepts never reaches the
    // cases below.
    if (OnZukeiDropDown(id)) {
        return true;
    }
    switch (id) {
    case ID_CANCEL_EDIT_CNTR:
    case ID_CANCEL_EDIT_SRVR:
        // No object of another program is edited in place in a chart: nothing to cancel.
        return true;
    case ID_EDIT_UNDO:
        OnEditUndo();
        return true;
    case ID_EDIT_CUT:
        OnEditCut();
        return true;
    case ID_EDIT_COPY:
        OnEditCopy();
        return true;
    case ID_EDIT_PASTE:
        OnEditPaste();
        return true;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
        m_host.Print();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        OnFilePrintPreview();
        return true;
    case ID_FILE_PRINT_SETUP:
        OnFilePrintSetup();
        return true;
    case ID_AREA_ZOOM:
        OnAreaZoom();
        return true;
    case ID_ZOOM_IN:
        OnZoomIn();
        return true;
    case ID_ZOOM_OUT:
        OnZoomOut();
        return true;
    case ID_ZOOM_NORMAL:
        SetZoomIndexCommand(CPageLayout::kDefaultZoomIndex);
        return true;
    case ID_SHIFT_LEFT:
        // A framed text being typed into keeps what was typed before the chart moves.
        EndStringEdit();
        OnShiftLeft();
        return true;
    case ID_SHIFT_RIGHT:
        EndStringEdit();
        OnShiftRight();
        return true;
    case ID_SHIFT_UP:
        EndStringEdit();
        OnShiftUp();
        return true;
    case ID_SHIFT_DOWN:
        EndStringEdit();
        OnShiftDown();
        return true;
    case ID_SHIFT_RESET:
        EndStringEdit();
        OnShiftReset();
        return true;
    case ID_EVENT_ALIGN:
        OnEventAlign();
        return true;
    case ID_EVENT_BATCH_DATE:
    case ID_EVENT_BATCH_WEEK:
        OnEventBatch(id == ID_EVENT_BATCH_WEEK);
        return true;
    default:
        // The three handlers short-circuit: the first to return true claims the command, and false
        // from all three leaves it unhandled.
        return OnChartCommand(id) || OnDisplayCommand(id) || OnZukeiCommand(id);
    }
}

bool CTembraView::OnUpdateCommand(CCmdUI& cmdUI) {
    const CDocumentState* state = GetChartState();
    if (state == nullptr) {
        return false;
    }
    // The current zoom index is read once and used for the level check marks and for zoom in and
    // out.
    const int index = m_layout.GetZoomIndex();
    if (const int level = ZoomLevelOf(cmdUI.m_nID); level >= 0) {
        // A fixed level is enabled only if the layout allows it, and it is checked only when it is
        // the current index.
        cmdUI.Enable(m_layout.IsZoomPossible(level));
        cmdUI.SetCheck(index == level ? 1 : 0);
        return true;
    }
    if ((cmdUI.m_nID >= ID_BROWSER_FIRST && cmdUI.m_nID <= ID_BROWSER_LAST) ||
        MakerLinkOf(cmdUI.m_nID) > 0) {
        // Browser and maker entries are claimed without changing their enabled or checked state.
        return true;
    }
    if (OnUpdateZukeiDropDown(cmdUI)) {
        return true;
    }
    // Calendar days hold unless the initial settings count elapsed time. Horizontal shifts and the
    // batch entries depend on this.
    const bool calendarDays = !state->GetSyokiSet().IsElapsed();
    switch (cmdUI.m_nID) {
    case ID_CANCEL_EDIT_CNTR:
    case ID_CANCEL_EDIT_SRVR:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_PRINT_SETUP:
    case ID_SHIFT_UP:
    case ID_SHIFT_DOWN:
    case ID_SHIFT_RESET:
        // These entries are claimed and keep their default state.
        return true;
    case ID_EDIT_UNDO:
        OnUpdateEditUndo(cmdUI);
        return true;
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
        OnUpdateEditCutCopy(cmdUI);
        return true;
    case ID_EDIT_PASTE:
        OnUpdateEditPaste(cmdUI);
        return true;
    case ID_AREA_ZOOM:
        cmdUI.SetCheck(state->GetOperation().GetOperation() == kOpAreaZoom ? 1 : 0);
        return true;
    case ID_ZOOM_IN:
        // Zoom in and out ask the layout about the neighbouring index, so each turns off when no
        // further step is possible.
        cmdUI.Enable(m_layout.IsZoomPossible(index + 1));
        return true;
    case ID_ZOOM_OUT:
        cmdUI.Enable(m_layout.IsZoomPossible(index - 1));
        return true;
    case ID_ZOOM_NORMAL:
        // Zoom normal is disabled only when the index is already the default one and the
        // snapshot's zoom percent is 0.
        cmdUI.Enable(!(index == CPageLayout::kDefaultZoomIndex && m_snapshot.zoomPercent == 0));
        return true;
    case ID_SHIFT_LEFT:
    case ID_SHIFT_RIGHT:
        cmdUI.Enable(calendarDays);
        return true;
    case ID_EVENT_ALIGN:
        // Aligning needs the event mode and at least two selected objects.
        cmdUI.Enable(state->GetOperation().GetMode() == COperationState::kModeEvent &&
                     state->GetSelCount() > 1);
        return true;
    case ID_EVENT_BATCH_DATE:
    case ID_EVENT_BATCH_WEEK:
        // Batch entries need all three at once: the draw operation, the event mode and calendar
        // days.
        cmdUI.Enable(state->GetOperation().GetOperation() == COperationState::kOpDraw &&
                     state->GetOperation().GetMode() == COperationState::kModeEvent &&
                     calendarDays);
        return true;
    default:
        // The same fallback chain as in OnCommand. An entry none of them claims returns false.
        return OnUpdateChartCommand(cmdUI) || OnUpdateDisplayCommand(cmdUI) ||
               OnUpdateZukeiCommand(cmdUI);
    }
}

} // namespace tembra
