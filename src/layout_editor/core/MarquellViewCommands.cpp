// The layout editor view's commands: the table of what each runs and how its menu entry shows,
// and the operations behind them.
#include "layout_editor/core/MarquellView.h"

#include "layout_editor/core/AppSettings.h"
#include "layout_editor/core/CommandIds.h"
#include "layout_editor/core/EditorRequests.h"
#include "layout_editor/core/EditorTexts.h"
#include "layout_editor/core/FormEditDone.h"
#include "layout_editor/core/LayoutGeometry.h"
#include "layout_editor/core/MarquellDoc.h"
#include "layout_editor/core/MenuCmdUI.h"
#include "layout_editor/core/PHeadInputArea.h"
#include "layout_editor/core/PHeadLineData.h"
#include "layout_editor/core/TextValues.h"
#include "model/Utility.h"
#include "platform/NumberText.h"
#include "platform/Sjis.h"
#include "render/StyledDraw.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace marquell {

namespace {

using namespace tembra;

// The rectangle an area code's remembered size is kept in, and its size that counts (the
// footer's height, the side areas' width).
struct SideArea {
    // Builds one lookup table of the view's menu commands and carries out the operations those
    // commands call. Each entry pairs a command id with a run action and an update action that
    // enables, checks or relabels the menu entry. OnCommand and OnUpdateCommand first match the
    // zoom-level ids, then search the table. Entries with no run action are left to the
    // application, so OnCommand returns false for them. Most operations work on the current paper
    // through m_doc's owner, reset the mouse state so no gesture outlives the change, and end with
    // a redraw and the modified flag. This struct's area field is the area code passed to OnArea
    // and MoveAreaElements.
    int area;
    // Index of the area's current rectangle, as read by GetArea and written by SetArea on the
    // paper size.
    int rect;
    // Index where the area's last sized rectangle is kept, so an area shrunk to nothing and later
    // given a size again takes its elements from where they stood.
    int old;
    // True when the height (top != bottom) decides whether the area has a size; false when the
    // width (left != right) does.
    bool height;
};
// Read only by OnSizeSet. The header is not listed: its elements are moved on any change, and it
// is the area OnSizeSet falls back to.
constexpr SideArea kSideAreas[] = {
    {kAreaFooter, kLayoutFooterArea, kLayoutFooterAreaOld, true},
    {kAreaLeft, kLayoutLeftArea, kLayoutLeftAreaOld, false},
    {kAreaRight, kLayoutRightArea, kLayoutRightAreaOld, false},
};
// The rectangles whose change only resets the display.
constexpr int kResettingRects[] = {kLayoutDateArea, kLayoutEditArea, kLayoutOffsetLTop,
                                   kLayoutOffsetRBottom};

} // namespace

// ---- Commands ----------------------------------------------------------------------------------

const std::vector<CMarquellView::Command>& CMarquellView::Commands() {
    // Built once, on the first call, and never changed afterwards, so the pointers FindCommand
    // returns stay valid. The parts are appended in this order; if an id occurred twice,
    // FindCommand would return the earlier entry.
    static const std::vector<Command> table = [] {
        std::vector<Command> all;
        // Each part is a static member returning a fresh vector; only the concatenation is kept.
        for (std::vector<Command> (*part)() : {&ModeCommands, &ElementCommands, &SettingsCommands,
                                               &DisplayCommands, &FileCommands}) {
            std::vector<Command> commands = part();
            all.insert(all.end(), commands.begin(), commands.end());
        }
        return all;
    }();
    return table;
}

// Edit modes.
std::vector<CMarquellView::Command> CMarquellView::ModeCommands() {
    using V = CMarquellView;
    using Cmd = CMenuCmdUI;
    // Every mode entry runs SetMode and checks the menu item of the current mode, so exactly one
    // of these items shows a check mark.
    return {
        {ID_MODE_TEXT, [](V& v) { v.SetMode(kModeText); },
         [](V& v, Cmd& c) { v.UpdateMode(c, kModeText); }},
        {ID_MODE_INPUT, [](V& v) { v.SetMode(kModeInput); },
         [](V& v, Cmd& c) { v.UpdateMode(c, kModeInput); }},
        {ID_MODE_LINE, [](V& v) { v.SetMode(kModeLine); },
         [](V& v, Cmd& c) { v.UpdateMode(c, kModeLine); }},
        {ID_MODE_BOX, [](V& v) { v.SetMode(kModeBox); },
         [](V& v, Cmd& c) { v.UpdateMode(c, kModeBox); }},
        {ID_MODE_EDIT, [](V& v) { v.SetMode(kModeEdit); },
         [](V& v, Cmd& c) { v.UpdateMode(c, kModeEdit); }},
        {ID_MODE_COPY, [](V& v) { v.SetMode(kModeCopy); },
         [](V& v, Cmd& c) { v.UpdateMode(c, kModeCopy); }},
        {ID_MODE_MOVE, [](V& v) { v.SetMode(kModeMove); },
         [](V& v, Cmd& c) { v.UpdateMode(c, kModeMove); }},
        {ID_MODE_TRANSFORM, [](V& v) { v.SetMode(kModeTransform); },
         [](V& v, Cmd& c) { v.UpdateMode(c, kModeTransform); }},
    };
}

// Elements.
std::vector<CMarquellView::Command> CMarquellView::ElementCommands() {
    using V = CMarquellView;
    using Cmd = CMenuCmdUI;
    // The update actions enable entries from the paper's counts and the mode. Copy and cut are
    // enabled in kModeEdit and every mode after it, whether or not anything is selected.
    return {
        {ID_DELETE,
         [](V& v) {
             // The mouse state is reset after deleting, so no feedback, capture or drag state
             // still refers to the removed elements.
             v.Paper().DeleteSelected(v.m_doc.GetOwner());
             v.ResetMouse();
             v.m_dragState = kDragIdle;
         },
         [](V& v, Cmd& c) { c.Enable(v.Paper().CountSelected() > 0 ? TRUE : FALSE); }},
        {ID_DELETE_ALL, [](V& v) { v.OnDeleteAll(); },
         [](V& v, Cmd& c) { c.Enable(v.Paper().CountElements() > 0 ? TRUE : FALSE); }},
        {ID_SELECT_ALL, [](V& v) { v.OnSelectAll(); },
         [](V& v, Cmd& c) {
             // Select all needs elements and a mode at or after kModeEdit. OnSelectAll toggles, so
             // the same entry also clears a selection.
             c.Enable(v.Paper().CountElements() > 0 && v.m_mode >= kModeEdit ? TRUE : FALSE);
         }},
        {ID_EDIT_UNDO, [](V& v) { v.OnUndo(); },
         [](V& v, Cmd& c) { c.Enable(v.m_doc.CanUndo() || v.m_doc.CanRedo() ? TRUE : FALSE); }},
        {ID_EDIT_COPY, [](V& v) { v.m_doc.CopySelected(); },
         [](V& v, Cmd& c) { c.Enable(v.m_mode >= kModeEdit ? TRUE : FALSE); }},
        {ID_EDIT_CUT, [](V& v) { v.m_doc.CutSelected(); },
         [](V& v, Cmd& c) { c.Enable(v.m_mode >= kModeEdit ? TRUE : FALSE); }},
        {ID_EDIT_PASTE, [](V& v) { v.OnPaste(); },
         [](V& v, Cmd& c) { c.Enable(v.m_doc.GetCopyCount() > 0 ? TRUE : FALSE); }},
        {ID_CHANGE_TEXT, [](V& v) { v.OnChangeText(); },
         [](V& v, Cmd& c) { v.UpdateSelectedKind(c, kTypeText); }},
        {ID_CHANGE_INPUT_NAME, [](V& v) { v.OnChangeInputName(); },
         [](V& v, Cmd& c) { v.UpdateSelectedKind(c, kTypeInput); }},
    };
}

// Settings of the layout and of new elements.
std::vector<CMarquellView::Command> CMarquellView::SettingsCommands() {
    using V = CMarquellView;
    using Cmd = CMenuCmdUI;
    // The dialog commands are always enabled. Base input names is disabled while the document is a
    // temporary edit.
    return {
        {ID_SIZE_SET, [](V& v) { v.OnSizeSet(); }, EnableAlways},
        {ID_GRID_SET, [](V& v) { v.OnGridSet(); }, EnableAlways},
        {ID_INIT_SET_STORED, [](V& v) { v.OnInitSet(CInitSetData::kStoredForm); }, EnableAlways},
        {ID_INIT_SET_RUNNING, [](V& v) { v.OnInitSet(CInitSetData::kRunningForm); }, EnableAlways},
        {ID_FORMAT_NAME, [](V& v) { v.OnFormatName(); }, EnableAlways},
        {ID_BASE_INPUT_NAMES, [](V& v) { v.OnBaseInputNames(); },
         [](V& v, Cmd& c) { c.Enable(v.m_doc.IsTemporaryEdit() ? FALSE : TRUE); }},
        {ID_GRID_SNAP,
         [](V& v) {
             // Only the view's flag changes; the whole window is repainted to show the new
             // setting.
             v.m_gridSnap = !v.m_gridSnap;
             v.m_host.InvalidateAll();
         },
         [](V& v, Cmd& c) { c.SetCheck(v.m_gridSnap ? 1 : 0); }},
        {ID_CENTER_VERTICAL, [](V& v) { v.OnCentring(true); },
         [](V& v, Cmd& c) { v.UpdateCentring(c, true); }},
        {ID_CENTER_HORIZONTAL, [](V& v) { v.OnCentring(false); },
         [](V& v, Cmd& c) { v.UpdateCentring(c, false); }},
        {ID_WIDTH_NORMAL, [](V& v) { v.OnLineWidth(kWidthNormal); },
         [](V& v, Cmd& c) { v.UpdateWidth(c, kWidthNormal); }},
        {ID_WIDTH_THIN, [](V& v) { v.OnLineWidth(kWidthThin); },
         [](V& v, Cmd& c) { v.UpdateWidth(c, kWidthThin); }},
        {ID_WIDTH_BOLD, [](V& v) { v.OnLineWidth(kWidthBold); },
         [](V& v, Cmd& c) { v.UpdateWidth(c, kWidthBold); }},
    };
}

// Display.
std::vector<CMarquellView::Command> CMarquellView::DisplayCommands() {
    using V = CMarquellView;
    using Cmd = CMenuCmdUI;
    // The zoom steps use the index in m_zoom, one step per command.
    return {
        {ID_ZOOM_IN,
         [](V& v) {
             // The run repeats the update's check, so ZoomTo only ever receives an index that
             // IsZoomAllowed accepts.
             if (v.IsZoomAllowed(v.m_zoom + 1)) {
                 v.ZoomTo(v.m_zoom + 1);
             }
         },
         [](V& v, Cmd& c) { c.Enable(v.IsZoomAllowed(v.m_zoom + 1) ? TRUE : FALSE); }},
        {ID_ZOOM_RESET, [](V& v) { v.ZoomTo(kDefaultZoom); },
         [](V& v, Cmd& c) { c.Enable(v.m_zoom != kDefaultZoom ? TRUE : FALSE); }},
        {ID_ZOOM_OUT,
         [](V& v) {
             // Same guard as zooming in, one step down.
             if (v.IsZoomAllowed(v.m_zoom - 1)) {
                 v.ZoomTo(v.m_zoom - 1);
             }
         },
         [](V& v, Cmd& c) { c.Enable(v.IsZoomAllowed(v.m_zoom - 1) ? TRUE : FALSE); }},
        {ID_AREA_HEADER, [](V& v) { v.OnArea(kAreaHeader); },
         [](V& v, Cmd& c) { v.UpdateArea(c, kAreaHeader); }},
        {ID_AREA_FOOTER, [](V& v) { v.OnArea(kAreaFooter); },
         [](V& v, Cmd& c) { v.UpdateArea(c, kAreaFooter); }},
        {ID_AREA_LEFT, [](V& v) { v.OnArea(kAreaLeft); },
         [](V& v, Cmd& c) { v.UpdateArea(c, kAreaLeft); }},
        {ID_AREA_RIGHT, [](V& v) { v.OnArea(kAreaRight); },
         [](V& v, Cmd& c) { v.UpdateArea(c, kAreaRight); }},
        {ID_DEFAULT_TEXT,
         [](V& v) {
             // A view-only toggle that needs a repaint and nothing else.
             v.m_defaultText = !v.m_defaultText;
             v.m_host.InvalidateAll();
         },
         [](V& v, Cmd& c) { c.SetCheck(v.m_defaultText ? 1 : 0); }},
        {ID_WHOLE_PAPER,
         [](V& v) {
             // Showing the whole paper changes the scrollable extent, so the scroll sizes are
             // recomputed before the repaint.
             v.m_wholePaper = !v.m_wholePaper;
             v.ComputeScrollSizes();
             v.m_host.InvalidateAll();
         },
         [](V& v, Cmd& c) { c.SetCheck(v.m_wholePaper ? 1 : 0); }},
    };
}

// File commands the application runs; the view shows them.
std::vector<CMarquellView::Command> CMarquellView::FileCommands() {
    using V = CMarquellView;
    using Cmd = CMenuCmdUI;
    // The run actions are null, so OnCommand returns false and the application handles these
    // commands. The update actions still decide how the entries show.
    return {
        {ID_FILE_SAVE_AS, nullptr, EnableAlways},
        {ID_FILE_NEW, nullptr, [](V& v, Cmd& c) { v.UpdateFileCommand(c); }},
        {ID_FILE_OPEN, nullptr, [](V& v, Cmd& c) { v.UpdateFileCommand(c); }},
        {ID_FILE_SAVE, nullptr, [](V& v, Cmd& c) { v.UpdateFileCommand(c); }},
        {ID_APP_EXIT, nullptr,
         [](V& v, Cmd& c) {
             // During a temporary edit, the exit entry gets a different label. Otherwise its text
             // is left alone.
             if (v.m_doc.IsTemporaryEdit()) {
                 c.SetText(Sjis::FromUtf8("戻る"));
             }
         }},
    };
}

// A linear search of the table; it returns the first entry with this id, or null if there is none.
const CMarquellView::Command* CMarquellView::FindCommand(UINT id) {
    for (const Command& command : Commands()) {
        if (command.id == id) {
            return &command;
        }
    }
    return nullptr;
}

// Shared update action for entries that are never disabled.
void CMarquellView::EnableAlways(CMarquellView& /*view*/, CMenuCmdUI& cmd) {
    cmd.Enable(TRUE);
}

// Zoom commands are looked up by position: kZoomCommands[i] selects zoom index i. The command
// counts as handled even when that zoom is not allowed.
bool CMarquellView::OnCommand(UINT id) {
    for (int i = 0; i < kZoomCount; ++i) {
        if (id == kZoomCommands[i]) {
            if (IsZoomAllowed(i)) {
                ZoomTo(i);
            }
            return true;
        }
    }
    const Command* command = FindCommand(id);
    // Unknown ids, and entries with no run action, go back to the caller as unhandled.
    if (command == nullptr || command->run == nullptr) {
        return false;
    }
    command->run(*this);
    return true;
}

// Mirrors OnCommand. A zoom entry is enabled when its index is allowed and checked when it is the
// current zoom.
bool CMarquellView::OnUpdateCommand(CMenuCmdUI& cmd) {
    const UINT id = cmd.m_nID;
    for (int i = 0; i < kZoomCount; ++i) {
        if (id == kZoomCommands[i]) {
            cmd.Enable(IsZoomAllowed(i) ? TRUE : FALSE);
            cmd.SetCheck(m_zoom == i ? 1 : 0);
            return true;
        }
    }
    const Command* command = FindCommand(id);
    if (command == nullptr) {
        return false;
    }
    // Every entry shown in the table has an update action.
    command->update(*this, cmd);
    return true;
}

void CMarquellView::UpdateMode(CMenuCmdUI& cmd, int mode) const {
    cmd.SetCheck(m_mode == mode ? 1 : 0);
}

// An area can be chosen only if its rectangle has an area, and its entry is checked while it is
// the paper's current area.
void CMarquellView::UpdateArea(CMenuCmdUI& cmd, int area) const {
    const CPHeadSizeData& size = Paper().GetSize();
    cmd.Enable(LayoutRectHasArea(size.GetAreaRect(area)) ? TRUE : FALSE);
    cmd.SetCheck(size.GetCurrentArea() == area ? 1 : 0);
}

// With a selected line, the check shows whether the last selected line's width equals the
// application's width for this kind. Without one, it shows the width class that new lines get. For
// example, with no line selected and m_widthClass equal to kWidthBold, only the bold entry is
// checked.
void CMarquellView::UpdateWidth(CMenuCmdUI& cmd, int kind) const {
    const CPHeadLineData* line = LastSelectedLine();
    const bool on =
        line != nullptr ? line->GetWidth() == m_app.GetLineWidth(kind) : m_widthClass == kind;
    cmd.SetCheck(on ? 1 : 0);
}

// Like UpdateWidth: the last selected text's centring, or otherwise the view's switch for new
// texts. Any non-zero value counts as on.
void CMarquellView::UpdateCentring(CMenuCmdUI& cmd, bool vertical) const {
    const CPHeadMojiData* text = LastSelectedText();
    const int on = text != nullptr ? (vertical ? text->GetVCenter() : text->GetHCenter())
                                   : (vertical ? m_vCenter : m_hCenter);
    cmd.SetCheck(on != 0 ? 1 : 0);
}

// Enabled only in kModeEdit with exactly one selected element of the given type. With a count of
// one, the first selected element find_if returns is that element.
void CMarquellView::UpdateSelectedKind(CMenuCmdUI& cmd, int type) const {
    const CPaperData& paper = Paper();
    const bool one = m_mode == kModeEdit && paper.CountSelected() == 1;
    const auto it = std::find_if(paper.GetElements().begin(), paper.GetElements().end(),
                                 [](const auto& e) { return e->IsSelected(); });
    cmd.Enable(one && it != paper.GetElements().end() && (*it)->GetType() == type ? TRUE : FALSE);
}

// New, Open and Save wait while the main program's temporary layout is edited; the application
// reads from the update what kind of layout it would save.
void CMarquellView::UpdateFileCommand(CMenuCmdUI& cmd) {
    // Each update also writes m_app.temporaryEdit, so the application always reads the value from
    // the latest update.
    const bool temporary = m_doc.IsTemporaryEdit();
    m_app.temporaryEdit = temporary ? kTemporaryLayout : m_doc.GetLayout().GetMasterFlag();
    cmd.Enable(temporary ? FALSE : TRUE);
}

// Copy and move modes with a selection keep the mouse state, because the selection is what they
// will place. Every other switch resets it.
void CMarquellView::SetMode(int mode) {
    const bool keepsSelection =
        (mode == kModeCopy || mode == kModeMove) && Paper().CountSelected() > 0;
    if (!keepsSelection) {
        ResetMouse();
    }
    m_mode = mode;
    switch (mode) {
    case kModeText:
    case kModeInput:
    case kModeLine:
    case kModeBox:
        // The last drawing mode is what a right click in a non-drawing mode returns to (see
        // OnRButtonUp).
        m_lastDrawMode = mode;
        m_dragState = kDragIdle;
        if (Paper().CountSelected() > 0) {
            Paper().DeselectAll(m_doc.GetOwner());
        }
        break;
    case kModeCopy:
    case kModeMove:
        // With a selection, the drag state is kept, so an existing selection can be placed at
        // once.
        if (Paper().CountSelected() == 0) {
            m_dragState = kDragIdle;
        }
        break;
    default:
        m_dragState = kDragIdle;
        break;
    }
}

// Setting the index and calling ZoomChanged is all it does. The modified flag is not touched.
void CMarquellView::ZoomTo(int index) {
    m_zoom = index;
    // The zoom is this window's own: no document change.
    ZoomChanged();
}

void CMarquellView::CopyGridFromDocument() {
    // The grid partitions are read back from the document into the view's own copies.
    m_doc.GetPartitions(m_gridAcross, m_gridDown);
}

// Returns to the default zoom and the top-left scroll position, with the scroll sizes recomputed
// for the current settings first.
void CMarquellView::ResetDisplay() {
    m_zoom = kDefaultZoom;
    ComputeScrollSizes();
    ScrollToPosition(CPoint());
}

void CMarquellView::OnArea(int area) {
    // Elements are deselected before the area changes, so no selection is left in the area that
    // was current.
    Paper().DeselectAll(m_doc.GetOwner());
    Paper().GetSize().SetCurrentArea(area);
    // The partitions are read again after the switch.
    CopyGridFromDocument();
    // While the whole paper is shown, the scroll sizes are left unchanged.
    if (!m_wholePaper) {
        ComputeScrollSizes();
    }
    m_doc.RedrawElement();
}

void CMarquellView::OnPaperSelected(int paper) {
    CLayoutFileData& layout = m_doc.GetLayout();
    // An index out of range, or the paper already current, changes nothing.
    if (paper < 0 || paper >= CLayoutFileData::kPaperCount ||
        paper == layout.GetCurrentPaperIndex()) {
        return;
    }
    layout.SetCurrentPaperIndex(paper);
    // Any gesture is dropped before the paper changes, so feedback is hidden against the elements
    // it was drawn from.
    ResetMouse();
    ResetDisplay();
    Paper().DeselectAll(m_doc.GetOwner());
    // The records refer to the other paper's elements.
    m_doc.Forget();
    CopyGridFromDocument();
    m_drawOffset = CPoint();
    m_dragState = kDragIdle;
    m_handle = 0;
    // The current paper index belongs to the layout, so switching papers marks the document as
    // modified.
    m_doc.SetModifiedFlag(TRUE);
    m_doc.RedrawElement();
}

void CMarquellView::OnSizeSet() {
    CLayoutFileData& layout = m_doc.GetLayout();
    // The view's grid is written to the document before the dialog's data is copied from the
    // layout.
    m_doc.SetPartitions(m_gridAcross, m_gridDown);
    const int paperBefore = layout.GetCurrentPaperIndex();
    // A snapshot of every layout rectangle, compared after the dialog to decide which areas'
    // elements move and whether the display resets.
    std::array<CRect, kLayoutRectCount> before;
    for (int i = 0; i < kLayoutRectCount; ++i) {
        before[static_cast<std::size_t>(i)] = Paper().GetSize().GetArea(i);
    }
    SizeSetRequest request(CSizeSetData(layout), m_doc.IsTemporaryEdit());
    // On cancel nothing else happens, though the partitions were already written back.
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    request.data.Apply(layout);
    ResetMouse();
    // After an accepted dialog, the view returns to text mode with no gesture.
    m_mode = kModeText;
    m_dragState = kDragIdle;
    if (layout.GetCurrentPaperIndex() == paperBefore) {
        CPHeadSizeData& size = Paper().GetSize();
        const auto old = [&](int index) { return before[static_cast<std::size_t>(index)]; };
        bool reset = false;
        // Header elements follow any change of the header rectangle, moved from the old rectangle
        // to the new one.
        if (size.GetArea(kLayoutHeaderArea) != old(kLayoutHeaderArea)) {
            m_doc.MoveAreaElements(kAreaHeader, old(kLayoutHeaderArea),
                                   size.GetArea(kLayoutHeaderArea));
            reset = true;
        }
        // Example: the footer was top 100, bottom 80 and becomes 80, 80. Because it was sized and
        // now is not, the view switches to the header and the old rectangle is stored in side.old.
        // If the footer later becomes 120, 80, its elements move from the stored rectangle to the
        // new one and the display resets. A change that keeps the size state moves them from the
        // old rectangle to the new one.
        for (const SideArea& side : kSideAreas) {
            const CRect was = old(side.rect);
            const CRect now = size.GetArea(side.rect);
            if (now == was) {
                continue;
            }
            const auto sized = [&](const CRect& r) {
                return side.height ? r.top != r.bottom : r.left != r.right;
            };
            CRect taken = was;
            if (sized(was) && !sized(now)) {
                OnArea(kAreaHeader);
            } else if (!sized(was) && sized(now)) {
                taken = size.GetArea(side.old);
                m_doc.MoveAreaElements(side.area, taken, now);
                reset = true;
            } else {
                m_doc.MoveAreaElements(side.area, was, now);
            }
            // The stored rectangle is replaced in every branch except the one that reuses it,
            // where taken already equals it.
            size.SetArea(side.old, taken);
        }
        // These rectangles move no elements; any change to one only resets the display.
        for (int index : kResettingRects) {
            if (size.GetArea(index) != old(index)) {
                reset = true;
            }
        }
        if (reset) {
            ResetDisplay();
        }
    } else {
        // A different paper: nothing is compared, the display resets and the selection and records
        // are dropped.
        ResetDisplay();
        Paper().DeselectAll(m_doc.GetOwner());
        // The records refer to the other paper's elements.
        m_doc.Forget();
    }
    // In every accepted case, the grid is reread, the draw offset and grabbed mark are cleared,
    // the document is marked modified and the view is redrawn.
    CopyGridFromDocument();
    m_drawOffset = CPoint();
    m_handle = 0;
    m_doc.SetModifiedFlag(TRUE);
    ComputeScrollSizes();
    m_doc.RedrawElement();
}

void CMarquellView::OnGridSet() {
    GridSetRequest request;
    request.data.snap = m_gridSnap ? 1 : 0;
    request.data.across = m_gridAcross;
    request.data.down = m_gridDown;
    const CRect area = GetCurrentAreaRect();
    // The area's extent is passed as absolute values, so a rectangle stored with either edge order
    // gives a positive width and height.
    request.data.areaWidth = std::abs(area.right - area.left);
    request.data.areaHeight = std::abs(area.top - area.bottom);
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    // An accepted grid goes into both the view and the document, and marks the document as
    // modified.
    m_gridSnap = request.data.snap != 0;
    m_gridAcross = request.data.across;
    m_gridDown = request.data.down;
    m_doc.SetPartitions(m_gridAcross, m_gridDown);
    m_doc.SetModifiedFlag(TRUE);
    m_doc.RedrawElement();
}

CPHeadMojiData* CMarquellView::LastSelectedText() const {
    const auto& elements = Paper().GetElements();
    // Searching from the end finds the selected text that comes last in element order. Input areas
    // are also found here (they are handled as CPHeadMojiData), which is why OnChangeText checks
    // the type.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (auto* text = dynamic_cast<CPHeadMojiData*>(it->get());
            text != nullptr && text->IsSelected()) {
            return text;
        }
    }
    return nullptr;
}

CPHeadLineData* CMarquellView::LastSelectedLine() const {
    const auto& elements = Paper().GetElements();
    // Same reverse search as LastSelectedText, for line elements.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (auto* line = dynamic_cast<CPHeadLineData*>(it->get());
            line != nullptr && line->IsSelected()) {
            return line;
        }
    }
    return nullptr;
}

void CMarquellView::OnCentring(bool vertical) {
    // With nothing selected, LastSelectedText is not even searched.
    const CPHeadMojiData* text = Paper().CountSelected() > 0 ? LastSelectedText() : nullptr;
    if (text == nullptr) {
        // Nothing selected, or only lines and boxes: the switch of new texts.
        int& own = vertical ? m_vCenter : m_hCenter;
        // Flips the switch between 0 and 1; any non-zero value counts as on.
        own = own != 0 ? 0 : 1;
        return;
    }
    // The last selected text decides: if its centring is on, every selected element gets 0,
    // otherwise 1. Selected texts with mixed values all end up the same.
    const int on = vertical ? text->GetVCenter() : text->GetHCenter();
    m_doc.SetCentringOfSelected(vertical, on != 0 ? 0 : 1);
}

void CMarquellView::OnLineWidth(int kind) {
    // With a selection, the width goes to the selected elements, and the class for new lines is
    // left alone. Without one, only the class for new lines changes.
    if (Paper().CountSelected() > 0) {
        Paper().SetLineWidthOfSelected(m_doc.GetOwner(), m_app.editor, kind);
    } else {
        m_widthClass = kind;
    }
}

void CMarquellView::OnUndo() {
    // One command for both directions: it undoes when it can, and redoes only when there is
    // nothing to undo.
    if (m_doc.CanUndo()) {
        m_doc.Undo();
    } else if (m_doc.CanRedo()) {
        m_doc.Redo();
    }
}

void CMarquellView::OnDeleteAll() {
    // Deletes only after a yes answer in the question box.
    const int answer = AfxMessageBox(Sjis::FromUtf8("全てのデータを消去します。よろしいですか？"),
                                     MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES) {
        Paper().DeleteAll(m_doc.GetOwner());
    }
}

void CMarquellView::OnSelectAll() {
    // A toggle: any selection is cleared; otherwise everything in the area is selected.
    if (Paper().CountSelected() > 0) {
        Paper().DeselectAll(m_doc.GetOwner());
    } else {
        Paper().SelectInArea(m_doc.GetOwner());
    }
}

void CMarquellView::OnPaste() {
    // The mouse state and old selection are cleared first. The view then enters edit mode in
    // kDragSelected, so the next press starts on the selection.
    ResetMouse();
    Paper().DeselectAll(m_doc.GetOwner());
    m_doc.Paste();
    m_mode = kModeEdit;
    m_dragState = kDragSelected;
}

void CMarquellView::OnInitSet(int form) {
    InitSetRequest request(form);
    // The dialog starts from the application's settings and writes them back only on OK.
    request.data.Load(m_app);
    if (Ui().RunDialog(request) == IDOK) {
        request.data.Store(m_app);
    }
}

void CMarquellView::OnFormatName() {
    LayoutFormatNameRequest request;
    // The layout name is changed only on OK, with a repaint.
    request.name = m_doc.GetLayout().GetLayoutName();
    if (Ui().RunDialog(request) == IDOK) {
        m_doc.GetLayout().SetLayoutName(request.name);
        m_host.InvalidateAll();
    }
}

void CMarquellView::OnBaseInputNames() {
    BaseInputAreaNamesRequest request;
    // The dialog's result is not used.
    Ui().RunDialog(request);
}

void CMarquellView::OnChangeText() {
    CPHeadMojiData* text = LastSelectedText();
    // Plain text elements only. LastSelectedText can also return an input area, which has its own
    // command.
    if (text != nullptr && text->GetType() == kTypeText) {
        EditTextElement(*text);
    }
}

void CMarquellView::OnChangeInputName() {
    // The cast leaves out plain text elements and the case where no text is selected.
    if (auto* area = dynamic_cast<CPHeadInputArea*>(LastSelectedText())) {
        EditTextElement(*area);
    }
}

void CMarquellView::EditTextElement(CPHeadMojiData& element) {
    // The clone keeps the element's state from before the dialog, which edits the element itself.
    // On OK, the clone becomes the old state of the recorded change.
    std::unique_ptr<CLayoutData> copy = element.Clone();
    if (!copy) {
        return;
    }
    int answer = IDCANCEL;
    if (auto* area = dynamic_cast<CPHeadInputArea*>(&element)) {
        InputAreaNameRequest request(
            CInputAreaNameData(Paper(), m_doc.GetOwner(), *area, m_baseName));
        answer = Ui().RunDialog(request);
    } else {
        FixedTextRequest request(element);
        answer = Ui().RunDialog(request);
    }
    if (answer == IDOK) {
        // The step object spans the recording of the change.
        const CLayoutEditStep step(m_doc);
        CLayoutData* old = copy.release();
        // When AddChange returns 0, the copy is deleted here. Otherwise the document keeps it, and
        // its former place is redrawn.
        if (m_doc.AddChange(old, &element) == 0) {
            delete old;
        } else {
            m_doc.RedrawElement(old);
        }
        m_doc.SetModifiedFlag(TRUE);
    }
    // The element is redrawn whether the dialog was accepted or cancelled; on cancel the clone is
    // freed with the unique_ptr.
    m_doc.RedrawElement(&element);
}

} // namespace marquell
