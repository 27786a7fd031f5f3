/*
 * Sizes the scroll space from the current paper's layout rectangles at the chosen zoom, keeps a
 * device-pixel scroll position clamped to it, and draws the paper and its selection marks on the
 * screen or a printer. Every measurement uses a fresh MM_LOMETRIC device context from the host, so
 * logical y runs upward and the logical scroll position has y <= 0. OnInitialUpdate must run
 * first: it resets the editing state and computes the scroll sizes and the hit tolerance that
 * mouse handling reads. The font bar handlers apply a face or height to the selection when there
 * is one, and otherwise keep it for new texts.
 */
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

// The message resource shown when the current area has no extent after the initial update.
constexpr UINT kNoPaperInfo = 61245;
// The cursor resources of the edit modes 1 to 8.
constexpr int kModeCursors[] = {106, 108, 104, 111, 113, 115, 117, 118};
// How far the clip reaches beyond the area shown, and an element's repaint beyond its extent.
constexpr int kAreaClipMargin = 4;
constexpr int kPaperClipMargin = 2;
// Device pixels, turned into logical units on each call, added around an element's rectangle when
// it is repainted.
constexpr int kRepaintPixels = 3;
// Device pixels of hit tolerance, turned into 0.1 mm once in OnInitialUpdate.
constexpr int kHitPixels = 2;

// Widens a rectangle by `by` on every side; y runs upward, so top grows by adding and bottom by
// subtracting. For example, (0,100,50,0) widened by 4 gives (-4,104,54,-4).
CRect Grown(CRect r, int by) {
    r = NormalizedLayoutRect(r);
    r.left -= by;
    r.top += by;
    r.right += by;
    r.bottom -= by;
    return r;
}

} // namespace

CMarquellView::CMarquellView(CMarquellDoc& doc, CAppSettings& app, IMarquellViewHost& host)
    : m_doc(doc), m_app(app), m_host(host) {
    // Registers with the document as one of its views.
    m_doc.AddView(this);
    m_faceName = kDefaultFaceName;
}

CMarquellView::~CMarquellView() = default;

CPaperData& CMarquellView::Paper() const {
    return m_doc.GetCurrentPaper();
}

const CEditorSettings& CMarquellView::GetSettings() const {
    return m_app.editor;
}

int CMarquellView::GetZoomPercent() const {
    // An index outside the table falls back to kDefaultZoom (entry 3, 100 %) rather than reading
    // past the table.
    return kZoomTable[m_zoom >= 0 && m_zoom < kZoomCount ? m_zoom : kDefaultZoom];
}

CRect CMarquellView::GetCurrentAreaRect() const {
    return m_doc.GetCurrentAreaRect();
}

bool CMarquellView::IsLineEndMode() const {
    const CPaperData& paper = Paper();
    // Line-end mode needs exactly one selected element, and that element must be a line.
    if (paper.CountSelected() != 1) {
        return false;
    }
    const CPHeadLineData* line = paper.FindSelectedLine();
    return line != nullptr && line->IsLine();
}

bool CMarquellView::IsAdditiveSelection() const {
    // "随時複数選択" ("Hukusu" 1) while CTRL is up, "CTRLｷｰで複数" while it is down.
    const bool ctrl = (m_keys & MK_CONTROL) != 0;
    // CTRL inverts the setting: with multiple == 1 and CTRL down, true != true gives false.
    return (m_app.multiple == 1) != ctrl;
}

bool CMarquellView::IsInsideFrameSelection() const {
    // "枠内限定あり" ("Wakunai" 0) while SHIFT is up, "枠内限定なし" while it is down.
    const bool shift = (m_keys & MK_SHIFT) != 0;
    return (m_app.insideFrame == 0) != shift;
}

// ---- Geometry ----------------------------------------------------------------------------------

std::unique_ptr<CDC> CMarquellView::MappedDC() const {
    // No viewport origin is set, so conversions through this context only rescale sizes and
    // offsets.
    std::unique_ptr<CDC> dc = m_host.CreateMeasureDC();
    dc->SetMapMode(MM_LOMETRIC);
    return dc;
}

CSize CMarquellView::ClientLogicalSize() const {
    CSize size = m_host.GetClientSize();
    MappedDC()->DPtoLP(&size);
    // In MM_LOMETRIC, DPtoLP makes cy negative; abs gives a positive size.
    return CSize(std::abs(size.cx), std::abs(size.cy));
}

CRect CMarquellView::GetWholePaperRect() const {
    const CPHeadSizeData& size = Paper().GetSize();
    const CRect footer = size.GetArea(kLayoutFooterArea);
    return CRect(size.GetArea(kLayoutLeftArea).left, size.GetArea(kLayoutHeaderArea).top,
                 size.GetArea(kLayoutRightArea).right,
                 footer.bottom != 0 ? footer.bottom : size.GetArea(kLayoutPaperArea).bottom);
}

CRect CMarquellView::GetDisplayedRect() const {
    return m_wholePaper ? GetWholePaperRect() : GetCurrentAreaRect();
}

bool CMarquellView::IsZoomAllowed(int index) const {
    if (index < 0 || index >= kZoomCount) {
        return false;
    }
    const int area = Paper().GetSize().GetCurrentArea();
    // For the footer and the right area, the check uses the whole paper's rectangle even when only
    // that area is shown.
    const CRect rect = m_wholePaper || area == kAreaFooter || area == kAreaRight
                           ? GetWholePaperRect()
                           : GetCurrentAreaRect();
    // Lengths are multiplied as long long so that length * 400 cannot overflow. For example, 10000
    // at 400 % gives 40000, which is rejected; 2100 at 400 % gives 8400, which passes.
    const auto within = [&](long long length) {
        const long long scaled = length * kZoomTable[index] / 100;
        return scaled >= -kMaxLogical && scaled <= kMaxLogical;
    };
    return within(static_cast<long long>(rect.right) - rect.left) &&
           within(static_cast<long long>(rect.bottom) - rect.top);
}

// ---- Scrolling ---------------------------------------------------------------------------------

CPoint CMarquellView::GetScrollPosition() const {
    CPoint position = m_scroll;
    // m_scroll is in device pixels; converting it without an origin makes y come out <= 0.
    MappedDC()->DPtoLP(&position);
    return position;
}

void CMarquellView::ScrollToPosition(const CPoint& logical) {
    CPoint device = logical;
    MappedDC()->LPtoDP(&device);
    // OnScroll clamps the position and repaints; the scroll bars follow afterwards.
    OnScroll(device);
    m_host.UpdateScrollBars();
}

void CMarquellView::OnScroll(const CPoint& devicePosition) {
    const CSize client = m_host.GetClientSize();
    // Clamps to [0, total - client]. When the drawing is smaller than the window, max with 0 pins
    // the range to 0: total 800 and client 1000 give [0,0].
    const CPoint clamped(
        std::clamp<LONG>(devicePosition.x, 0, std::max<LONG>(0, m_totalDevice.cx - client.cx)),
        std::clamp<LONG>(devicePosition.y, 0, std::max<LONG>(0, m_totalDevice.cy - client.cy)));
    // Repaints only when the clamped position actually changes.
    if (clamped != m_scroll) {
        m_scroll = clamped;
        m_host.InvalidateAll();
    }
}

void CMarquellView::OnSize() {
    // The largest scroll position depends on the client size, so the current position is clamped
    // again.
    OnScroll(m_scroll);
    m_host.UpdateScrollBars();
    m_host.InvalidateAll();
}

void CMarquellView::SetScrollSizes(const CSize& total) {
    m_total = total;
    CSize device = total;
    MappedDC()->LPtoDP(&device);
    // m_total stays logical as given; m_totalDevice holds positive pixels for clamping and for the
    // scroll bars.
    m_totalDevice = CSize(std::abs(device.cx), std::abs(device.cy));
    // The current position is clamped again to the new size.
    OnScroll(m_scroll);
    m_host.UpdateScrollBars();
}

void CMarquellView::ComputeScrollSizes() {
    const CRect shown = GetDisplayedRect();
    const CRect margin = Paper().GetSize().GetArea(kLayoutOffsetLTop);
    // The LTop offset area gives the left and top margins, which count on both sides. For example,
    // a width of 2000 with a 100 margin gives Scale(2200).
    const int left = std::abs(margin.right - margin.left);
    const int top = std::abs(margin.top - margin.bottom);
    SetScrollSizes(CSize(std::abs(Scale(std::abs(shown.right - shown.left) + 2 * left)),
                         std::abs(Scale(std::abs(shown.top - shown.bottom) + 2 * top))));
}

CPoint CMarquellView::ComputeDrawOffset() const {
    CPoint offset;
    if (!m_wholePaper) {
        const CPHeadSizeData& size = Paper().GetSize();
        const CRect header = size.GetArea(kLayoutHeaderArea);
        // Shifts the drawing so the current area's top, and for the right area also its left,
        // lands where the header's would. The header area needs no shift.
        switch (size.GetCurrentArea()) {
        case kAreaFooter:
            offset.y = Scale(header.top - size.GetArea(kLayoutFooterArea).top);
            break;
        case kAreaLeft:
            offset.y = Scale(header.top - size.GetArea(kLayoutLeftArea).top);
            break;
        case kAreaRight: {
            const CRect right = size.GetArea(kLayoutRightArea);
            offset.x = Scale(header.left - right.left);
            offset.y = Scale(header.top - right.top);
            break;
        }
        default:
            break;
        }
    }
    // A drawing smaller than the window stands in its middle.
    const CSize client = ClientLogicalSize();
    // With y upward, centring vertically subtracts. For example, client 3000 and total 2000 add
    // 500 to x.
    if (client.cx > m_total.cx) {
        offset.x += (client.cx - m_total.cx) / 2;
    }
    if (client.cy > m_total.cy) {
        offset.y -= (client.cy - m_total.cy) / 2;
    }
    return offset;
}

// ---- The framework's steps ---------------------------------------------------------------------

void CMarquellView::ResetState() {
    // Drops any gesture in progress before the state it reads is cleared.
    ResetMouse();
    m_keys = 0;
    m_lButton = false;
    m_rButton = false;
    m_mode = kModeText;
    m_lastDrawMode = kModeText;
    m_dragState = kDragIdle;
    m_zoom = kDefaultZoom;
    m_vCenter = 1;
    m_hCenter = 1;
    m_gridSnap = true;
    m_widthClass = kWidthNormal;
    m_drawOffset = CPoint();
    m_handle = 0;
    m_transformFrom = CRect();
    m_transformTo = CRect();
    m_faceName = kDefaultFaceName;
    m_heightText = "24";
    m_baseName = 0;
    m_defaultText = false;
    m_wholePaper = false;
    m_scroll = CPoint();
}

void CMarquellView::OnInitialUpdate() {
    ResetState();
    // A temporary edit keeps the paper it has; otherwise paper 0 is shown.
    if (!m_doc.IsTemporaryEdit()) {
        m_doc.GetLayout().SetCurrentPaperIndex(0);
    }
    ComputeScrollSizes();
    // Only warns; the view goes on with an empty area.
    if (!LayoutRectHasArea(GetCurrentAreaRect())) {
        AfxMessageBox(kNoPaperInfo);
    }
    CopyGridFromDocument();
    // The pixel tolerance is converted once here; mouse handling reads it through GetHitTolerance.
    CSize tolerance(kHitPixels, kHitPixels);
    MappedDC()->DPtoLP(&tolerance);
    m_hitTolerance = std::abs(tolerance.cx);
    EnumFontFaces(m_font, m_faceName, 0, 0);
    m_host.InvalidateAll();
}

void CMarquellView::OnLayoutChange(const CLayoutData* element) {
    if (element != nullptr) {
        // Repaints only that element's neighbourhood instead of the whole window.
        InvalidateElement(*element);
        return;
    }
    m_host.InvalidateAll();
}

void CMarquellView::ZoomChanged() {
    // The point at the window's centre stays at its centre.
    const CSize client = ClientLogicalSize();
    const CPoint position = GetScrollPosition();
    // The window's centre in logical units; y lies below the scroll position, so half the height
    // is subtracted.
    CPoint centre(position.x + client.cx / 2, position.y - client.cy / 2);
    const CSize before = m_total;
    ComputeScrollSizes();
    const CSize after = m_total;
    // Rescales the centre by the ratio of new to old total; the zero check covers the first
    // sizing. For example, 1000 with totals 2000 and then 4000 becomes 2000.
    if (before.cx != 0) {
        centre.x = MulDiv(centre.x, after.cx, before.cx);
    }
    if (before.cy != 0) {
        centre.y = MulDiv(centre.y, after.cy, before.cy);
    }
    CPoint target(centre.x - client.cx / 2, centre.y + client.cy / 2);
    // Keeps the target inside the new scroll space: right edge within the total, bottom (y
    // negative) within it, then x >= 0 and y <= 0.
    if (target.x + client.cx > after.cx) {
        target.x = after.cx - client.cx;
    }
    if (-target.y + client.cy > after.cy) {
        target.y = client.cy - after.cy;
    }
    target.x = std::max<LONG>(target.x, 0);
    target.y = std::min<LONG>(target.y, 0);
    ScrollToPosition(target);
    m_host.InvalidateAll();
}

void CMarquellView::InvalidateElement(const CLayoutData& element) {
    std::unique_ptr<CDC> dc = MappedDC();
    // Applies the scroll origin, so the LPtoDP below yields client pixels.
    OnPrepareDC(dc.get());
    CSize pixels(kRepaintPixels, kRepaintPixels);
    dc->DPtoLP(&pixels);
    // The element's line kind value is added to the margin as well.
    CRect rect = Grown(ToView(element.GetRect()), std::abs(pixels.cx) + element.GetLineKind());
    dc->LPtoDP(&rect);
    // LPtoDP flips y, so the rectangle is normalised before it is invalidated.
    rect.NormalizeRect();
    m_host.Invalidate(rect);
}

void CMarquellView::OnPrepareDC(CDC* dc) const {
    dc->SetMapMode(MM_LOMETRIC);
    if (!dc->IsPrinting()) {
        // A printer page is never scrolled.
        dc->SetViewportOrg(-m_scroll.x, -m_scroll.y);
    }
    // The editor's colours are its own, and every line one pen.
    SetColorMatchEnable(dc, 0);
    SetStyledDrawEnable(dc, 0);
}

void CMarquellView::OnPaint(CDC* dc) {
    OnPrepareDC(dc);
    CRect clip;
    dc->GetClipBox(&clip);
    dc->FillSolidRect(&clip, m_host.GetWorkspaceColor());
    OnDraw(dc);
    // The feedback of a drag stays on top of what was painted again.
    DrawFeedback(dc);
}

void CMarquellView::RefreshTitle() {
    const std::string title =
        BuildFrameTitle(LayoutTemplatePart(0), m_doc.GetLayout().GetLayoutName(),
                        m_doc.GetLayout().GetCurrentPaperIndex());
    // OnDraw calls this on every paint, so the title is set only when it differs.
    if (m_host.GetFrameTitle() != title) {
        m_host.SetFrameTitle(title);
    }
}

void CMarquellView::OnDraw(CDC* dc) {
    RefreshTitle();
    const CPaperData& paper = Paper();
    // Recomputed on every draw; elements read it through GetDrawOffset while paper.Draw runs.
    m_drawOffset = ComputeDrawOffset();
    // SaveDC/RestoreDC undo the clip, so the feedback that OnPaint draws afterwards is not limited
    // to the area.
    const int saved = dc->SaveDC();
    const CRect clip = m_wholePaper ? Grown(ToView(GetWholePaperRect()), kPaperClipMargin)
                                    : Grown(ToView(GetCurrentAreaRect()), kAreaClipMargin);
    dc->IntersectClipRect(&clip);
    paper.Draw(dc, *this, kDrawElement);
    for (const auto& element : paper.GetElements()) {
        if (element->IsSelected()) {
            element->DrawSelectionMarks(dc, *this);
        }
    }
    dc->RestoreDC(saved);
}

void CMarquellView::OnPrint(CDC* dc) {
    dc->SetMapMode(MM_LOMETRIC);
    SetColorMatchEnable(dc, 0);
    SetStyledDrawEnable(dc, 0);
    // The paper's corner at the sheet's corner, whatever the printer leaves unprinted.
    CPoint printable;
    CSize offset;
    // Where the escape is not supported, the offset stays 0.
    if (dc->Escape(GETPRINTINGOFFSET, 0, nullptr, &printable) > 0) {
        offset = CSize(printable.x, printable.y);
        dc->DPtoLP(&offset);
    }
    const CPoint screenOffset = m_drawOffset;
    const int zoom = m_zoom;
    // Signs are fixed as x <= 0 and y >= 0, whatever DPtoLP returned.
    m_drawOffset = CPoint(-std::abs(offset.cx), std::abs(offset.cy));
    // Zoom and offset are swapped for the print and restored below, so the screen view is
    // unchanged afterwards.
    m_zoom = kDefaultZoom;
    const CPaperData& paper = Paper();
    paper.Draw(dc, *this, kDrawElement);
    for (const auto& element : paper.GetElements()) {
        if (element->IsSelected()) {
            element->DrawSelectionMarks(dc, *this);
        }
    }
    m_zoom = zoom;
    m_drawOffset = screenOffset;
}

void CMarquellView::OnDestroy() {
    // A second call does nothing.
    if (m_destroyed) {
        return;
    }
    m_destroyed = true;
    ResetMouse();
    // The history refers to the elements: it goes before them.
    m_doc.Forget();
    // Every one of the kPaperCount papers is emptied, not just the one shown.
    for (int paper = 0; paper < CLayoutFileData::kPaperCount; ++paper) {
        m_doc.GetLayout().GetPaper(paper).RemoveAllElements();
    }
    m_doc.ClearCopyBuffer();
    // Reported only for a temporary edit, and only once the seam has been set.
    if (m_doc.IsTemporaryEdit() && m_done != nullptr) {
        m_done->FormEditDone(m_doc.GetLayout().GetWindowHandle(), m_doc.GetPathName());
    }
}

int CMarquellView::GetCursorShape(const CPoint& devicePoint) const {
    const CSize client = m_host.GetClientSize();
    // Outside the client area, 0 leaves the window's own cursor.
    if (devicePoint.x < 0 || devicePoint.y < 0 || devicePoint.x >= client.cx ||
        devicePoint.y >= client.cy) {
        return 0;
    }
    const CPoint point = DeviceToLayout(devicePoint);
    if (!PtInLogRect(point, NormalizedLayoutRect(GetCurrentAreaRect()))) {
        return 0;
    }
    if (m_mode == kModeEdit || m_mode == kModeTransform) {
        // The mark is hit-tested at m_lastMouse, not at the point passed in; opposite marks (1 and
        // 5, 2 and 6, and so on) share a cursor.
        switch (HitSelectionMark(m_lastMouse)) {
        case 1:
        case 5:
            return kCursorSizeNWSE;
        case 2:
        case 6:
            return kCursorSizeNS;
        case 3:
        case 7:
            return kCursorSizeNESW;
        case 4:
        case 8:
            return kCursorSizeWE;
        default:
            break;
        }
    }
    // Modes 1 to 8 index kModeCursors at mode - 1; for example, mode 5 gives 113.
    return m_mode >= kModeText && m_mode <= kModeTransform ? kModeCursors[m_mode - 1] : 0;
}

// ---- The paper/font bar
// --------------------------------------------------------------------------

void CMarquellView::OnFontNameSelected(const LOGFONT& font) {
    // With a selection, the face goes to the selected elements and the face for new texts is left
    // unchanged.
    if (Paper().CountSelected() > 0) {
        Paper().SetFontOfSelected(m_doc.GetOwner(), font);
        return;
    }
    m_faceName = std::string(font.FaceName());
    m_font = font;
}

void CMarquellView::OnFontHeightChosen(std::string_view text) {
    const int height = NumberText::AtoI(text);
    // Heights below 1 are ignored.
    if (height < 1) {
        return;
    }
    if (Paper().CountSelected() > 0) {
        m_doc.SetFontHeightOfSelected(height);
    } else {
        // The text is kept in its parsed form, so "24mm" is stored as "24".
        m_heightText = std::to_string(height);
    }
}

std::string CMarquellView::GetBarFaceName() const {
    if (const CPHeadMojiData* text = Paper().FindSelectedText()) {
        return std::string(text->GetFont().FaceName());
    }
    return m_faceName;
}

int CMarquellView::GetBarHeight() const {
    if (const CPHeadMojiData* text = Paper().FindSelectedText()) {
        // lfHeight may be negative, so its magnitude is shown.
        return std::abs(text->GetFont().lfHeight);
    }
    return NumberText::AtoI(m_heightText);
}

} // namespace marquell
