// The chart view: one schedule document shown as a chart in one window (or one pane of a window's
// splitter), drawn through the painters of the page layout, brought up to date by the hints the
// document sends, scrolled, zoomed by steps or to a dragged area, shifted by pages of days and
// rows, printed a band of rows per page and previewed, and the Edit menu's undo, cut, copy and
// paste. The view owns only display state: its page layout, a copy of it kept while a page
// prints, the snapshot of the settings the layout was built from, the mouse-event record and
// the scroll state of a scrolling view (total size, position, centring of a chart smaller than
// the window). Everything it draws belongs to the document.
//
// The window around it (IViewHost) gives the client area, repaints, the capture, the splitter
// panes and the printer; the view works in the logical units of MM_LOMETRIC (0.1 mm at 100 %,
// y upwards) and converts through device contexts the host makes.
//
// The view's files: TembraView.cpp (construction, initial update, scrolling, background, the
// hyperlink under the mouse), TembraViewDraw.cpp (OnDraw), TembraViewUpdate.cpp
// (the change notices), TembraViewPrint.cpp (printing), TembraViewEdit.cpp (undo, cut,
// copy, paste), TembraViewZoom.cpp (zoom, shifts, area zoom, automatic scrolling) and
// TembraViewCommands.cpp (the command table). The mouse: TembraViewDispatch.cpp (the object
// action message and the mouse entry, the dispatch tables, the hand-over of a drag, the
// right-click rule, and how a gesture starts, takes its events and ends), TembraViewPointer.cpp
// (where the pointer is: the Shift lock, the date snap, the hover evaluation),
// TembraViewPopup.cpp (the context menus and the web links in them), TembraViewDateBand.cpp (the
// date range of the date band) and TembraViewCursor.cpp (the cursor and the cross-hair). The
// gestures are objects of their own (ViewGesture.h): the tables only start them, each in its own
// header (the pick of processes KouteiPickGesture.h, their drag KouteiDragGesture.h, and so on);
// docs/GESTURES.md shows the smallest. Resources: TembraViewShigen.cpp.
#pragma once

#include "document/ChartViewLayout.h"
#include "document/ObjectActionView.h"
#include "document/state/ChartChangeListener.h"
#include "model/ChartPos.h"
#include "model/HolidayUse.h"
#include "model/ObList.h"
#include "platform/CmdUI.h"
#include "platform/Time.h"
#include "platform/Types.h"
#include "platform/View.h"
#include "render/PageLayout.h"
#include "render/PrintPageCaches.h"
#include "shapes/DatePos.h"
#include "shapes/ZukeiEditHost.h"
#include "shapes/ZukeiView.h"
#include "view/core/ChartPicker.h"
#include "view/core/HoverFeedback.h"
#include "view/core/KouteiPickFlags.h"
#include "view/core/MouseEvent.h"
#include "view/core/ViewEditSlot.h"
#include "view/core/ViewSnapshot.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tembra {

class CChart;
class CChartEvents;
class CChartLayers;
class CChartProgressLines;
class CChartShapes;
class CChartTerms;
class CDC;
class CDataHeader;
class CDocumentSeams;
class CKoumokuCells;
class CKoumokuGesture;
class CKouteiDragGesture;
class CEvent;
class CEventDragGesture;
class CEventPickBounds;
class CKoutei;
class CKtkmHatch;
class CShigen;
class CShincyokuGesture;
class CViewGesture;
enum class GestureKind;
class CYogo;
class CYogoPickBounds;
class CShincyoku;
class PopupMenuRequest;
class CObject;
class CProcessRowIndex;
class CResourceCharts;
class CDocumentState;
class CTembraDoc;
class CZukeiString;
class IViewHost;
struct CDatePos;
struct CPrintInfo;

class CTembraView : public CView,
                    public KouteiPickFlags,
                    public IPageLayoutView,
                    public IZukeiView,
                    public IChartViewLayout,
                    public IZukeiEditHost,
                    public IObjectActionView,
                    public IChartChangeListener {
public:
    // The operation of the document's editing state while an area is dragged to zoom to.
    static constexpr LONG kOpAreaZoom = 11;
    // The smallest area zoom.
    static constexpr int kMinAreaZoom = 10;

    // What the layout was last built from.
    using Snapshot = CViewSnapshot;

    explicit CTembraView(IViewHost& host);
    ~CTembraView() override;

    // Shows the document (attaches the view to it); the initial update follows.
    void SetDocument(CTembraDoc& document);
    CTembraDoc* GetDocument() const;
    // The state of the view's chart (its lists, selection, undo, notices), for what reads it
    // without the whole document; null without a document.
    CDocumentState* GetChartState() const;
    // The parts of the view's chart a gesture or painter reads or edits through their own
    // operations, for what needs no more of the document (the view shows one).
    CChartShapes& GetChartShapes() const;
    CKoumokuCells& GetKoumokuCells() const;
    CChartEvents& GetChartEvents() const;
    CChartTerms& GetChartTerms() const;
    CChartLayers& GetChartLayers() const;
    CChartProgressLines& GetProgressLines() const;
    CResourceCharts& GetResourceCharts() const;
    CDocumentSeams& GetDocumentSeams() const;
    IViewHost& Host() const { return m_host; }

    // ---- The interfaces the painters, shapes and document ask -----------------------------------
    IPageLayoutDocument* GetLayoutDocument() const override;
    const CPageLayout& GetPageLayout() const override { return m_layout; }
    int GetSelCount() const override;
    const CDataHeader* GetFirstSel() const override;
    void RedrawObject(CObject* object) override;
    const CZukei* GetEditingZukei() const override;
    bool IsTextSuppressed() const override { return false; }
    const CPageLayout* GetChartLayout() const override { return &m_layout; }
    // Ends the in-place edit of the framed text this view edits: the typed text becomes the
    // shape's, the edit window is disabled and hidden, every view redraws the shape.
    void EndStringEdit() override;

    CPageLayout& GetLayout() { return m_layout; }
    const Snapshot& GetSnapshot() const { return m_snapshot; }
    CMouseEvent& GetMouseEvent() { return m_mouse; }
    BOOL IsPrinting() const { return m_bPrinting; }
    BOOL IsZoomFit() const { return m_bZoomFit; }

    // ---- Life -------------------------------------------------------------------------------
    // Lays the chart out for the window (see the .cpp for the steps).
    void OnInitialUpdate();
    // The view's own repaints, which no edit causes (TembraViewUpdate.cpp): the layout checked
    // and everything repainted; the layout built anew; the layout checked and the header's areas
    // repainted; the layout just copied from another pane taken (no scrolling, no copying back).
    void Refresh();
    void LayOutAnew();
    void RefreshHeader();
    void TakeLayoutOfPane();
    // The one way a change of the document reaches the view, a notice (TembraViewUpdate.cpp):
    // what each object it names covers is taken as the object is redrawn, and repainted once
    // when the notice comes, with what its kinds touch.
    void TakeObjectArea(CObject& object) override;
    void OnChartChange(const ChartChangeNotice& notice) override;
    // The window became the active one (or stopped being it).
    void OnActivateView(bool active);

    // ---- Scrolling ----------------------------------------------------------------------------
    // Mapping mode MM_LOMETRIC, the viewport moved by the scroll position (or to centre a chart
    // smaller than the window); a printer's device context is left at its origin.
    void OnPrepareDC(CDC* dc) const;
    // Where the chart's logical origin lies in the client area (device pixels): the viewport
    // origin OnPrepareDC sets.
    CPoint GetDeviceOrigin() const;
    // The logical size the window scrolls over; sets the scroll bars.
    void SetScrollSizes(const CSize& totalLogical);
    CSize GetTotalSize() const { return m_totalLog; }
    CSize GetTotalDeviceSize() const { return m_totalDev; }
    // The logical point at the client area's top-left corner.
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const { return m_scrollDev; }
    // Scrolls so that the logical point is at the top-left corner (as far as the chart goes).
    void ScrollToPosition(const CPoint& logical);
    // Scrolls so that the logical point lies under the client pixel (as far as the chart goes).
    void KeepPointAt(const CPoint& logical, const CPoint& devicePoint);
    // The scroll bars moved the window (device pixels).
    void OnScroll(const CPoint& devicePosition);
    // The window's size changed.
    void OnSize();
    void SetCenter(bool center) { m_bCenter = center; }
    bool IsCenter() const { return m_bCenter; }
    // The client area in logical units (top-left, bottom-right corners as converted).
    CRect GetClientLogicalRect() const;
    // The size the window scrolls over: the whole page of the layout.
    CSize GetChartScrollSize() const;

    // ---- Painting ---------------------------------------------------------------------------
    // A paint of the window: the background outside the page, then the chart.
    void OnPaint(CDC* dc);
    // Whether a paint of the window draws the chart alone, the same wherever the window shows
    // it: no gesture's feedback, cross-hair or frame of a text to place, no edit window of a
    // framed text to place over its shape. Only then may a paint be served from a picture of the
    // chart kept from an earlier one.
    bool PaintsOnlyChart() const;
    // The background of the part to paint (dc not prepared): filled with the workspace colour
    // only when part of it lies outside the page. Always TRUE.
    BOOL OnEraseBkgnd(CDC* dc);
    // The whole chart into any device context (see TembraViewDraw.cpp).
    void OnDraw(CDC* dc);

    // ---- Mouse -----------------------------------------------------------------------------
    // The object action message (0x2B10): wParam kHoverOnly asks for the hover evaluation only,
    // any other value runs the dispatcher; record null evaluates the pointer where it is (event
    // code 0), else a copy of a record whose point is in client pixels. Returns the result of
    // either, 0 before the view has its scroll sizes.
    static constexpr int kHoverOnly = -1;
    LONG OnObjectAction(int wParam, const CMouseEvent* record);
    // A mouse message at a client point (device pixels), the forwarders' entry: the record is
    // filled and the dispatcher runs; non-zero when it took the message.
    BOOL ObjectActionAt(MouseCode action, UINT keyFlags, const CPoint& devicePoint);
    // The dispatcher on a prepared client device context (the record filled, logical units).
    BOOL ObjectAction(CDC* dc);
    // The cursor for the pointer (overView false: another window lies under it, nothing is set).
    // TRUE when a cursor of the view was set; otherwise the window's own cursor was.
    BOOL OnSetCursor(bool overView = true);
    // show 0 erases the cross-hair, 1 erases it and draws it at the record's point; returns 1
    // (0 for any other show).
    int DrawCrossCursor(CDC* dc, int show, const CMouseEvent& mouse);
    bool IsCrossShown() const { return m_cross.shown; }
    bool IsCursorOverView() const;
    // Erases the draw-mode feedback that follows the pointer where it no longer belongs; 1 when
    // something was erased.
    BOOL EndHoverFeedback(CDC* dc);
    // The context menu of the object under the record's point (0 for none).
    UINT GetPopupMenuId(CDC* dc);
    // Shows the menu; true when a command was chosen (it is posted).
    bool ShowPopupMenu(UINT id);
    // The user's web links (entries of the request) for menus 141 and 143.
    static void AppendExecURLMenu(PopupMenuRequest& request, UINT id);
    // The date range of the date band (see TembraViewDateBand.cpp); non-zero when taken.
    BOOL TrackDateRange(CDC* dc);
    // A right click on the date band: the menu of what acts on a range of dates; non-zero when
    // taken.
    BOOL DateBandMenu(CDC* dc);
    // The precision argument of the x-to-date conversion for the Ctrl key.
    int GetDateSnap(bool ctrl) const;
    // The event or term whose hyperlink lies under the client point (device pixels), with its
    // link (the record's own text, valid while the record is); null when none.
    CObject* HitTestHyperlink(const CPoint& devicePoint, std::string_view* link) const;
    // The display of hours and minutes on the time axis (the display options).
    void SetHourMode(BOOL on) { m_bHourMode = on; }
    void SetMinuteMode(BOOL on) { m_bMinuteMode = on; }
    // The anchor of the date band's range (where its last new range began).
    const CTime& GetDateAnchor() const { return m_dateAnchor; }

    using EditSlot = ViewEditSlot;
    using EditFunction = std::function<BOOL(CDC*)>;
    // The entry of a slot of the dispatch tables: it takes the event between gestures (an empty
    // slot answers 0).
    void SetEditFunction(EditSlot slot, EditFunction function);
    // The entry of a slot is a gesture's: its Begin (static BOOL Begin(CTembraView&, CDC*,
    // CMouseEvent&)) is handed the event between gestures and starts the gesture when the event
    // begins one. A new gesture is its class and this one line in the view's constructor.
    using GestureBegin = BOOL (*)(CTembraView&, CDC*, CMouseEvent&);
    void RegisterGesture(EditSlot slot, GestureBegin begin) {
        SetEditFunction(slot, [this, begin](CDC* dc) { return begin(*this, dc, m_mouse); });
    }
    template <class Gesture> void RegisterGesture(EditSlot slot) {
        RegisterGesture(slot, &Gesture::Begin);
    }
    // Later hit tests the cursor and the menus ask: the handle of a selected resource chart
    // under the record's point (1 its corner, other non-zero values its edges), the process
    // picking's hit.
    void SetChartHandleHit(std::function<int(CDC*)> hit) { m_chartHandleHit = std::move(hit); }

    // The cursor date text of the process drawing and the placement frame of the event input.
    HoverFeedback& DateTextFeedback() { return m_hoverDate; }
    HoverFeedback& EventPreviewFeedback() { return m_hoverEvent; }

    void PostObjectAction(const std::optional<CPoint>& leftPressAt) override;

    // The gesture that runs now (ViewGesture.h), or none: it takes every mouse event of the view
    // until it is over, and anything outside it ends it (EndGesture).
    CViewGesture* GetRunningGesture() const { return m_running.get(); }
    // The running gesture when it is of the kind (CViewGesture::Kind), or none.
    const CViewGesture* RunningOf(GestureKind kind) const;
    // A gesture begins with the event being run, which it takes at once; then it runs until it
    // is over or ended from outside. The result is its answer to the event.
    BOOL StartGesture(std::unique_ptr<CViewGesture> gesture, CDC* dc);
    // The begin of most gestures: a left press in the chart's time area starts a Gesture made of
    // the view and args; non-zero when the event was taken.
    template <class Gesture, class... Args> BOOL StartOnPress(CDC* dc, Args&&... args) {
        if (!IsTimeAreaPress()) {
            return FALSE;
        }
        return StartGesture(std::make_unique<Gesture>(*this, std::forward<Args>(args)...), dc);
    }
    // Whether the event being run is a left press in the chart's time area.
    bool IsTimeAreaPress() const;
    // A gesture a command begins: it waits for the mouse's next event.
    void BeginGesture(std::unique_ptr<CViewGesture> gesture);
    // The running gesture hands its drag to the gesture of the operation that carries it (copy,
    // move or deform), within the event being run: the operation the drag began in is saved
    // (restored when the carrying gesture ends), the carrying one set, and the next gesture
    // takes the drag over at once, as a move with the left button held at the logical point,
    // with the pointer evaluated there.
    void HandOver(CDC* dc, LONG operation, std::unique_ptr<CViewGesture> next, const CPoint& at);
    // The document's mode or operation changed (a key, a menu): the running gesture, when it
    // runs under another one and the change is not one its own event makes, ends (EndGesture).
    void OnModeChanged();
    // The one path that ends the running gesture from outside it (a command or another program's
    // call before it changes the document, a mode chosen anew, Escape, a press outside the chart,
    // the program losing the focus): its feedback erased, what it half made dropped, the chart
    // as before it began, a drag handed over by a pick back in the pick's operation, the mouse
    // let go. A framed text being typed into is finished as text first. Within an event of the
    // gesture's own (a dialog of its own open), it ends when that event has.
    void EndGesture() override;

    // ---- Picking processes and terms (ChartPicker.h) -------------------------------------------
    // The picker of the chart as the view shows it (its document and page layout), with the
    // boxes of the terms the view keeps from one pick to the next.
    CChartPicker Picker() const;

    // ---- Processes with the mouse (TembraViewKouteiMove.cpp, TembraViewKouteiDraw.cpp,
    // TrackDateLabel.cpp) -----------------------------------------------------------------------
    // While part of the window waits for a repaint, a move draws no feedback (true: the event
    // is left); a button is taken after the pending part is painted, so that a gesture is not
    // left hanging on a release that came before the paint.
    bool WaitsForPaint();
    // The capture and the scrolling for the pointer end.
    void EndMoveCapture();
    // Whether the chart counts elapsed days (no calendar dates).
    bool IsElapsedChart() const;
    // The position request on a tracked span: true on OK, the span as the dialog left it.
    bool AskPosition(int templateId, CChartPos& span);
    // The end of the span in logical units.
    CPoint SpanEndPoint(const CChartPos& span) const;
    // The date label at the end of the span and the duration label of the process (each
    // optional), inverted.
    void DrawTrackDate(CDC* dc, const CKoutei* process, const CChartPos* span);
    // The date text at the cursor: show 1 draws it (replacing an older one), 0 removes it.
    void FormatCursorDate(CDC* dc, int show);
    // The term mode, keeping the sub-state.
    void ChangeToTermMode();
    // The span of the process being drawn (empty between drawings), the drag of the selected
    // processes that runs (null for none), its holiday use, and whether the drawing's or the
    // drag's feedback is drawn (the tests read them).
    const CChartPos& GetTrackPos() const;
    const CKouteiDragGesture* GetKouteiDrag() const;
    HolidayUse GetRefKind() const;
    bool IsMoveFeedbackDrawn() const;
    // The record's point moved to a logical point as the window would report it (whole device
    // pixels) with the key flags, and evaluated as the dispatcher evaluates a pointer (a point
    // typed in a dialog stands for the click's own).
    void PointAt(CDC* dc, const CPoint& logical, UINT keyFlags);

    // ---- Terms with the mouse (TembraViewYogoPick.cpp; the operations in CYogoGesture) -------
    // Where the term's text box may stand for the point: the point shifted as far as the box
    // must move to stay in the process area; the box itself through outBox.
    CPoint GetYogoBoxAt(CDC* dc, const CYogo& term, const CPoint& point,
                        CRect* outBox = nullptr) const;
    // Whether the lead line and box of a term being placed are drawn (the tests read it).
    bool IsYogoFeedbackDrawn() const;

    // ---- Resources with the mouse (TembraViewShigen*.cpp) --------------------------------------
    // Selects the processes with resources under the record's point (flags as PickKoutei; 0x1000
    // halves the width): the hit bits, the first process hit in out.
    int HitResourceProcess(CDC* dc, const CMouseEvent& mouse, CKoutei** out, UINT flags);
    // The same over the band from the start to the last point (a click: around the point).
    int HitResourceArea(CDC* dc, const CMouseEvent& mouse, CKoutei** out, UINT flags);
    // The resource edit window shows the first selected process.
    void ShowFirstShigenProcess();
    // The chart's processes by their rows, for the hits of processes with resources.
    CProcessRowIndex& ProcessRows();
    // The last step of a resource copy or move: the target (and for a move the source, left with
    // an empty list) replaced by copies in one undo step. FALSE, with nothing changed, when a
    // copy cannot be made (the resource list's with message 5108).
    BOOL CarryResources(CKoutei* source, CKoutei* target, bool moving);
    // ---- Events with the mouse (TembraViewEventInput.cpp, TembraViewEventPick.cpp,
    // TembraViewEventAlign.cpp; the gestures EventInputGesture.h, EventBatchGesture.h,
    // EventPickGesture.h, EventDragGesture.h) ----------------------------------------------------
    // Whether the term bar holds a text to place as an event (into text).
    bool EventTextPending(std::string& text) const;
    // The record's point snapped by the event settings' "Attrb" (0x1 the date's start, 0x2 the
    // middle of the day or hour, 0x100 the middle of the row); resnap works the date out anew.
    void SnapEventPoint(CDC* dc, bool resnap);
    // The frame of the pending text at the pointer: mode 0 removes it, 1 moves it there.
    void DrawEventFrame(CDC* dc, int mode);
    // Picks events at the record's press and current point (a click when equal, else a band):
    // 1 when one was taken, that event in out. Flags as PickKoutei (1, 2, 0x1000).
    int PickEvent(CDC* dc, const CMouseEvent& mouse, CEvent** out, UINT flags, int keepOrder);
    // An event's frame (with the line from its date and row to a balloon), inverted.
    void InvertEventBox(CDC* dc, const CEvent& event, bool line);
    // 属性 > 行事 > 整列 (ID_EVENT_ALIGN), 一括入力 > 日付指定 (ID_EVENT_BATCH_DATE) and 曜日指定
    // (ID_EVENT_BATCH_WEEK).
    void OnEventAlign();
    void OnEventBatch(bool byWeekday);
    // The event waiting to be placed (the new event, or the batch sample), or null.
    const CEvent* GetPendingEvent() const;
    bool IsEventFrameShown() const { return m_hoverEvent.shown; }
    bool IsEventMoveFeedbackDrawn() const;

    // ---- Progress lines with the mouse (TembraViewShincyoku.cpp; ShincyokuGesture.h) --------
    // The line's stretch in the tracked row and date, inverted (message 5004 without a line).
    void DrawProgressFeedback(CDC* dc, CShincyoku* line, const CChartPos& tracked);
    // The copy of the progress line the running gesture edits, and whether its feedback shows.
    const CShincyoku* GetEditedLine() const;
    bool IsProgressFeedbackShown() const;
    // ---- Shapes with the mouse (TembraViewZukeiDraw.cpp, TembraViewZukeiPick.cpp,
    // TembraViewZukeiText.cpp, TembraViewZukeiBoard.cpp; the gestures ZukeiDrawGesture.h,
    // ZukeiPickGesture.h, ZukeiPlaceGesture.h) ---------------------------------------------------
    // Pick flags of PickZukei.
    enum : UINT {
        kZukeiPickList = 1,         // the shape list, front to back
        kZukeiPickSelection = 2,    // the selection (a test: nothing changes)
        kZukeiPickDeselect = 0x1000 // a selected shape under the point is unselected
    };
    // The record's current point as a chart position snapped to the shape grid, written back
    // as the record's chart position and (with the grid on) its point.
    void SnapZukeiPos(CDocumentState& doc);
    // The record's point and chart position as a shape's anchor takes them.
    CDatePos ZukeiDatePos() const;
    // A left press (or a double click) where shape gestures begin: the item area or the chart.
    bool ZukeiPressInZone(bool doubleClickToo = false) const;
    // Where this view's edit windows of framed texts live: the window's widget when it hosts
    // them, else the view itself (no window can be made there).
    IZukeiEditHost* EditHost();
    // The shape being drawn (the drawing gesture's until the document takes it), or null.
    const CZukei* GetDrawingZukei() const;
    // Picks shapes at the record's start point (a click) or in the band to its current point;
    // non-zero when something was picked or found.
    BOOL PickZukei(CDC* dc, const CMouseEvent& mouse, UINT flags);
    // The handle of the selection under a logical point (0 none); keeps the handle rectangle
    // and the index.
    int HitZukeiHandle(CDC* dc, const CPoint& point);
    // The handles of the shape selection (inverted), with the handle rectangle kept.
    void DrawZukeiHandles(CDC* dc, const CDocumentState& state);
    const CRect& GetZukeiHandleRect() const { return m_zukeiHandleRect; }
    // The in-place edit of a framed text (called by OnDraw): the window laid over the shape,
    // then shown and focused, or the edit ended.
    void PlaceStringEdit(CDC* dc, const CDocumentState& state);
    void ShowStringEdit(const CDocumentState& state);
    // Ends, before the shapes are drawn, an edit whose shape is no longer the one selected
    // framed text being typed into (an operation or a selection changed without a click).
    void EndLeftStringEdit(const CDocumentState& state);
    // 文字編集: the selected box-like shape becomes a framed text, typed into in place.
    void OnZukeiTextEdit();
    void OnUpdateZukeiTextEdit(CCmdUI& cmdUI) const;
    // The safety-board commands: the frame sets from their dialogs, the texts of a pair.
    void OnDisasterFrames();
    void OnDisasterText();
    void OnWeekTargetFrames();
    void OnWeekTargetText();
    void OnSafetyDutyFrames();
    // The shape and safety-board commands of the command table.
    bool OnZukeiCommand(UINT id);
    bool OnUpdateZukeiCommand(CCmdUI& cmdUI) const;

    // ---- Commands --------------------------------------------------------------------------
    // The view's commands; false for an id the view does not handle.
    bool OnCommand(UINT id);
    bool OnUpdateCommand(CCmdUI& cmdUI);
    // The drop-downs of the line-drawing bar (TembraViewDropDowns.cpp): a button's command opens
    // its menu under the button (at the pointer where the button does not show); the chosen
    // item is posted as a command. False for another id.
    bool OnZukeiDropDown(UINT id);
    bool OnUpdateZukeiDropDown(CCmdUI& cmdUI);

    // ---- Zoom, shifts and area zoom (TembraViewZoom.cpp) --------------------------------------
    void SetZoomIndexCommand(int index);
    void OnZoomIn();
    void OnZoomOut();
    // One zoom step in or out that keeps the chart point under the client pixel where it is
    // (the wheel, a click of the area zoom); nothing when the layout allows no such step.
    void ZoomStepAt(bool in, const CPoint& devicePoint);
    void OnShiftLeft();
    void OnShiftRight();
    void OnShiftUp();
    void OnShiftDown();
    void OnShiftReset();
    void OnAreaZoom();
    BOOL AreaZoomAction(CDC* dc);
    void ZoomToArea(CDC* dc);
    // Every other pane of the splitter takes a copy of this layout (TakeLayoutOfPane).
    void CopyLayoutToPanes();
    // Mode 0 removes the rubber band when it is drawn; mode 1 removes it, scrolls for the
    // cursor, takes the current point as the last and draws the band from the start point.
    void DrawTrackRect(CDC* dc, int mode, CMouseEvent& mouse, BOOL& drawn);
    // Scrolls towards a logical point outside the client area, by the overshoot.
    void ScrollForCursor(CDC* dc, int x, int y);
    // The area zoom ends: the saved operation, tool and sub-state come back.
    void EndAreaZoom();
    // Whether the band between two logical points is too small to be an area (a click).
    bool IsClickBand(CDC* dc, CPoint from, CPoint to) const;
    // The band from the press to the release point is zoomed to (a click zooms in one step at
    // the point), and the area zoom ends.
    void CloseAreaZoom(CDC* dc, const CPoint& release);

    // The steps of the pick gestures of processes, events and shapes, as the guide names them: a
    // press waits for its release (a click) or a drag (handed over when it took a selected
    // object); else the rubber band follows the pointer until a click closes it.
    enum SelectStep : WORD {
        kSelectIdle = 0,
        kSelectPressed = 1,
        kSelectBand = 2,
        kSelectBandClosed = 3,
    };
    // The steps of the shape placing (copy, move and deform of shapes, the move and resize of the
    // chart mode's totals boxes): the press picks, the feedback follows the pointer, a click at
    // the target waits for its release.
    enum ZukeiPlaceStep : WORD {
        kZukeiPlaceIdle = 0,
        kZukeiPlacePressed = 1,
        kZukeiPlaceFollowing = 2,
        kZukeiPlacePlaced = 3,
    };

    // ---- Printing (TembraViewPrint.cpp) ---------------------------------------------------------
    // The pages of the chart: the rows its objects and item cells need, a band of the settings'
    // rows per page, at least one.
    UINT CountPrintPages() const;
    BOOL OnPreparePrinting(CPrintInfo& info);
    void OnBeginPrinting();
    void OnPrint(CDC* dc, CPrintInfo& info);
    void OnEndPrinting();
    void OnFilePrintPreview();
    void OnFilePrintSetup();

    // ---- Undo, cut, copy, paste (TembraViewEdit.cpp) --------------------------------------------
    void OnEditUndo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnUpdateEditUndo(CCmdUI& cmdUI) const;
    void OnUpdateEditCutCopy(CCmdUI& cmdUI) const;
    void OnUpdateEditPaste(CCmdUI& cmdUI) const;

    // ---- Web links (TembraViewLinks.cpp) --------------------------------------------------------
    // The user's web link 0 to 9 ("ExecURL\0000".. of the profile), with the document's keyword
    // as a query unless its "ExecFlag" says otherwise; nothing for an empty address.
    void ExecURL(int number);
    // The maker's link 1 to 3 ("ExecURLNRD\0001".. of the program's own key).
    void ExecMakerURL(int number);
    // The keyword as a query text: letters and digits stay, a blank becomes "+", every other
    // character is sent byte by byte as "%XX" (both bytes of a double-byte character).
    static std::string EncodeURL(const std::string& keyword);

    // ---- Resource charts with the mouse (TembraViewChart.cpp, TembraViewChartEdit.cpp) --------
    // 属性 > 山積: a new chart of the kind (1 resource loading, 2 earned value) placed by two
    // clicks after its settings sheet; the settings of the selected chart of the kind; every
    // chart built anew.
    void OnChartNew(WORD kind);
    void OnChartEdit(WORD kind);
    void OnChartRecalc();
    bool OnChartCommand(UINT id);
    bool OnUpdateChartCommand(CCmdUI& cmdUI) const;
    // The settings sheet of a chart; true on OK (a chart without a sheet goes on as it is).
    bool AskChartSettings(CChart& chart);
    // What a press hit of a chart: its band, its top edge, its bottom edge.
    enum ChartHit : int { kHitNone = 0, kHitBand = 1, kHitTop = 2, kHitBottom = 3 };
    // The chart under the point (its ChartHit): selected and made current, or with kPickDeselect
    // deselected when selected (else kHitNone).
    int HitChart(CDC* dc, const CPoint& point, UINT flags);
    // The same among the selected charts, changing nothing.
    int HitSelectedChart(CDC* dc, const CPoint& point) const;
    // The chart whose totals box lies under the point, or null.
    CChart* HitChartBox(CDC* dc, const CPoint& point) const;
    // The totals box under the record's point: kPickDeselect deselects it when selected,
    // kPickTestOnly tests that it is selected, kPickSelection selects it; 1 when that held.
    BOOL PickChartBox(CDC* dc, UINT flags);
    // The charts of the document whose rectangle meets the pick box of the point, tail first.
    CChart* ChartAt(CDC* dc, const CPoint& point, bool selectedOnly, int* part) const;
    // The chart waiting to be placed (the placing gesture's), or null.
    const CChart* GetPendingChart() const;
    // The document's resource charts built on another layout (another window may have built
    // them last on its own) follow this window's (CChart::FollowLayout).
    void FollowChartLayouts();
    // The chart last picked, when it is still one of the document's.
    CChart* GetCurrentChart() const { return CheckedCurrentChart(); }
    void SetCurrentChart(CChart* chart) { m_currentChart = chart; }
    // The band of rows a chart gesture drags, when one runs and has drawn it.
    bool IsChartBandDrawn() const;
    CRect GetChartBandRect() const;

    // ---- Display options (TembraViewDisplay.cpp)
    // ------------------------------------------------- The display, header-row and layer commands;
    // false for an id the group does not handle.
    bool OnDisplayCommand(UINT id);
    bool OnUpdateDisplayCommand(CCmdUI& cmdUI);
    // 工程欄ヘッダ指定／解除: with header rows they are cleared; else, with item cells selected and
    // the display at row 0, the rows above the first selected one become the header.
    void OnKouteiHeader();
    // The number of rows heading the process column (0 for none).
    int GetKouteiHeaderRows() const;
    // レイヤー一括移動: the layer-move dialog, then the objects moved between layers by its map.
    void OnLayerMove();
    BOOL IsHourMode() const { return m_bHourMode; }
    BOOL IsMinuteMode() const { return m_bMinuteMode; }

private:
    void CutOrCopy(bool cut);
    // The snapshot of the document's settings and the layout's period and rows.
    void TakeSnapshot();
    // Whether the document's settings still match the snapshot.
    bool SettingsMatch() const;
    // The layout bound to this view and its document anew, with its on-screen header kept; with
    // keepZoom, at the zoom it had (when that zoom is possible on the new layout).
    void Relayout(bool keepZoom = false);
    // The tail of every re-layout: the panes, the resource charts, the day scale, the window
    // and the overview.
    void UpdateCommonTail(bool fromPane);
    // How the layout is checked against the document: as it stands, built anew whatever it
    // is, taken from the settings again after a change of them (at the window's zoom, unless
    // the period, the rows or the paper changed), or as just copied from another pane.
    enum class LayoutCheck { Current, Anew, Settings, FromPane };
    // Lays the chart out anew, refreshes its period, or re-scales it, as the document and the
    // zoom ask; true when it did (and repainted everything), false when the layout is current.
    bool CheckLayout(LayoutCheck check);
    // The zoom changed: the layout current, the scroll sizes set, the window centred on the
    // logical point (scaled from the old to the new total size).
    void ApplyZoom(CPoint centre, const CSize& oldTotal);
    // The parts of CheckLayout: a new zoom (from a pane: no scrolling, no copying back).
    void ZoomToExplicit(bool fromPane, int explicitZoom);
    void ZoomByStep(bool fromPane);
    void ZoomTail();
    // The window and the overview repainted: everything; the item column.
    void RepaintWhole();
    void RepaintItemColumn();
    // The repaint of an area a notice names (the union rule with a pending region).
    void InvalidateUnion(CRect deviceRect);
    // The device rectangles a record covers: where it shows in the row band when the chart is
    // scrolled down (when it does), then its bounds.
    std::pair<std::optional<CRect>, CRect> ObjectDeviceAreas(CDC& dc, CDataHeader* object);
    CRect HatchDeviceArea(CDC& dc, const CKtkmHatch& hatch) const;
    // What a redrawn object covers in the window, in device units: empty when nothing (no
    // window), nullopt for an object this view cannot place (the whole window). Taken with the
    // device context given (left as it was), or with one made for it.
    std::optional<CRect> RedrawnObjectArea(CObject& object, CDC* kept = nullptr);
    // The device context of the open edit's areas: made at its first object and kept until its
    // notice, or made anew once the window has scrolled; null without a window.
    CDC* EditAreaDC();
    // Whether the layout still matches the snapshot: a hint would only repaint what it names.
    bool IsLayoutCurrent() const;
    // A device context of the client area, prepared.
    std::unique_ptr<CDC> PreparedClientDC() const;
    // Device pixels per logical unit of the window (the screen's resolution).
    CSize ToDevice(const CSize& logical) const;
    void ClampScroll();
    // The overview, when there is one, moves the frame of the visible area (and repaints now).
    void TellOverviewFrame(bool repaint);
    // Every shift ends with this: the view's update.
    void AfterShift();
    // The period shift by days (negative: back).
    void ShiftPeriod(bool forward);
    // A step of the zoom clears the area zoom's percentage, and the snapshot's with it.
    void ForgetAreaZoom();
    // The draw-order steps (TembraViewDraw.cpp).
    void DrawObjects(CDC* dc, const CRect& paint, bool& aborted);

    // The shape and safety-board command that fills a pair of framed texts (0 disaster, 1 weekly
    // target).
    void ZukeiTextCommand(int pair);

    // The dispatcher's steps (TembraViewDispatch.cpp, TembraViewPointer.cpp).
    void ApplyShiftLock();
    void UpdateCursorPosition(CDC* dc);
    BOOL ItemHeaderAction();
    BOOL Dispatch(CDC* dc);
    BOOL DispatchDraw(CDC* dc);
    BOOL DispatchEdit(CDC* dc);
    // After an event of the edit and pick operations (the operation it ran under): a pick that
    // ended with a selection goes on in the operation it picked for.
    void AfterEditEvent(LONG operation, LONG mode);
    BOOL DispatchPlace(CDC* dc);
    BOOL DispatchTransform(CDC* dc);
    BOOL CallEdit(EditSlot slot, CDC* dc);
    // The right-click rule: whether it applies to the event, and running it.
    bool IsRightClick() const;
    // The record's point evaluated as the dispatcher does before it chooses a function: the
    // guide text, the cross-hair, the Shift axis lock and the chart position under the point.
    void EvaluatePointer(CDC* dc);
    BOOL RightClickRule(CDC* dc);
    void CancelByRightClick();
    void DeselectForCancel();
    bool IsDateBandActive() const;
    bool IsDateBandMenuActive() const;
    // The date band's range becomes [from, to]; all other selections go.
    void ChooseDateRange(const CTime& from, const CTime& to);
    // The hit tests of the context menus (TembraViewPopup.cpp).
    UINT KouteiPopupId(CDC* dc) const;
    bool HitZukei(CDC* dc) const;
    CDataHeader* HitLabelObject(CDC* dc, bool events, bool terms) const;
    // The cursor's rules (TembraViewCursor.cpp).
    BOOL HandleCursor(CDC* dc);
    bool CrossBounds(const CPoint& point, CRect& arms) const;
    void DrawCrossArms(CDC* dc) const;

    IViewHost& m_host;
    CPageLayout m_layout;
    CPageLayout m_savedLayout;
    CMouseEvent m_mouse;
    Snapshot m_snapshot;
    // What the objects redrawn within the open edit cover, repainted when its notice comes.
    struct EditRepaint {
        // The device areas of the objects redrawn, each as it came.
        std::vector<CRect> areas;
        bool whole = false;
        // One device context for the edit's areas rather than one per object (an edit may
        // redraw thousands), with the origin it was prepared for.
        std::unique_ptr<CDC> dc;
        CPoint dcOrigin;
    };
    EditRepaint m_editRepaint;
    BOOL m_bZoomFit = FALSE;
    BOOL m_bPrinting = FALSE;
    // What the print job's pages hand on to each other.
    CPrintPageCaches m_printCaches;
    BOOL m_bHourMode = FALSE;
    BOOL m_bMinuteMode = FALSE;

    // The scroll state.
    CSize m_totalLog;
    CSize m_totalDev;
    CPoint m_scrollDev;
    bool m_bCenter = true;

    // The client pixel whose chart point the next change of the zoom index keeps in place;
    // none: the window's top-left corner.
    std::optional<CPoint> m_zoomAnchor;

    // The area zoom: the rubber band and what the area zoom put aside.
    CRect m_trackRect;
    BOOL m_bTrackDrawn = FALSE;
    struct AreaZoomSaved {
        bool held = false;
        LONG operation = 0;
        LONG toolCode = 0;
        WORD state = 0;
    };
    AreaZoomSaved m_areaZoom;

    // The mouse: the edit functions, the hover feedback, the cross-hair, the date band's anchor,
    // the gesture holding the capture.
    std::array<EditFunction, static_cast<std::size_t>(EditSlot::Count)> m_edit;
    std::function<int(CDC*)> m_chartHandleHit;
    HoverFeedback m_hoverDate;
    HoverFeedback m_hoverEvent;
    struct Cross {
        bool shown = false;
        CPoint point;
        CRect arms; // left, top, right, bottom ends of the four arms
    };
    Cross m_cross;
    CTime m_dateAnchor;

    // The tracked span of the event input and the cursor date text.
    CChartPos m_trackPos;
    struct CursorDate {
        bool shown = false;
        CPoint point;
        CTime date;
        int row = 0;
        CRect rect;
    };
    CursorDate m_cursorDate;
    BOOL m_bandDrawn = FALSE;

    // The gesture that runs now, a gesture that gave way to another within the event being run
    // (kept until the event ends), and an end asked for from outside while the gesture was in its
    // own event (a dialog of its own open), run when that event ends.
    std::unique_ptr<CViewGesture> m_running;
    std::vector<std::unique_ptr<CViewGesture>> m_retired;
    // Made at the first hit of processes with resources, kept from change to change.
    std::unique_ptr<CProcessRowIndex> m_processRows;
    bool m_endAfterEvent = false;
    // One event of the running gesture, then whether it goes on.
    BOOL RunViewGesture(CDC* dc);
    // The running gesture is over (its own event ended it, or the one path ended it): the guide's
    // sub-state back to the mode's resting one, the mouse let go.
    void LetGestureGo(WORD rest = 0);
    // The view holds the mouse while a button is down in a running gesture, never while the
    // gesture waits for a click: after each event the capture follows.
    void HoldMouseFor(MouseCode code);
    // What follows the outermost mouse event of the view: the gestures that gave way go, an end
    // asked for meanwhile runs, the capture follows the buttons.
    void AfterEvent(MouseCode code);
    // How deep the view is in a mouse event: a mode or operation changed within one is the
    // running gesture's own and does not end it.
    int m_eventDepth = 0;
    // The view is going: what its gesture's end tells the views passes it by.
    bool m_closing = false;

    // The boxes of the processes' terms as the last pick of terms measured them.
    std::unique_ptr<CYogoPickBounds> m_yogoBounds;

    // Events under the mouse: the frame of the text to place at the pointer between gestures.
    CPoint m_eventFramePoint;
    CRect m_eventFrameRect;
    // The events' bounds as the last pick laid them out.
    std::unique_ptr<CEventPickBounds> m_eventBounds;

    // Shapes: the handle rectangle of the selection with the index of the handle hit last, the
    // framed text edited in place, and the one the one path last finished as text (a shape tool
    // chosen while it was typed into applies to what is drawn next, not to it).
    CRect m_zukeiHandleRect;
    int m_zukeiHandle = 0;
    CZukeiString* m_textJustFinished = nullptr;
    CZukeiString* m_editingZukei = nullptr;
    // The item table under the mouse.
    std::unique_ptr<CKoumokuGesture> m_koumoku;
    // The resource chart picked last.
    CChart* m_currentChart = nullptr;
    // The current chart when it is still one of the document's, else null.
    CChart* CheckedCurrentChart() const;
};

} // namespace tembra
