// The drawing of the whole chart into any device context: the window, a printed or previewed
// page. The order of the layers: the white band of the page, the item table, the header cells,
// the resource charts, the shapes, the item cells, the unselected and then the selected chart
// objects and the progress lines; the fixed rows of a chart scrolled down are drawn once more
// in a second, clipped pass. Each layer is clipped to its band and skipped when the band shows
// nothing of the part being painted; each object is drawn only when its bounds meet the band.
// The chart objects the band shows are found in the layout's index of their bounds, which is
// made once per change of the chart, not per paint.
#include "chart/Chart.h"
#include "chart/ChartDocument.h"
#include "document/ChartLayers.h"
#include "document/ChartShapes.h"
#include "document/KoumokuCells.h"
#include "document/state/DocumentState.h"
#include "model/Koumoku.h"
#include "model/Koutei.h"
#include "model/LayerSet.h"
#include "model/Shincyoku.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/ChartDrawMode.h"
#include "render/ChartObjectIndex.h"
#include "render/ChartOverview.h"
#include "render/KouteiDraw.h"
#include "render/ShincyokuDraw.h"
#include "render/StyledDraw.h"
#include "shapes/Zukei.h"
#include "view/core/NormalizedRect.h"
#include "view/core/ShincyokuGesture.h"
#include "view/core/TembraView.h"
#include "view/core/ViewGesture.h"
#include "view/core/ViewHost.h"

#include <algorithm>
#include <optional>

namespace tembra {

namespace {

// Bounds in device units (normalised) meet the box when they share an area or touch it.
bool Overlaps(const CRect& bounds, const CRect& box) {
    return bounds.left <= box.right && box.left <= bounds.right && bounds.top <= box.bottom &&
           box.top <= bounds.bottom;
}

// How far the bounds an object index files for an object that moves with the rows may lie from
// its exact bounds (the rows' heights are truncated), with a unit for the rounding to pixels.
constexpr int kIndexSlack = 10;

// One band of the drawing: the device context's state saved, the clip reduced to the part to
// paint and the band's rectangle; the band's clip box in device units. Restored when it goes.
class Band {
public:
    Band(CDC* dc, const CRect& paint, const CRect& rect) : m_dc(dc), m_saved(dc->SaveDC()) {
        dc->SelectClipRgn(nullptr);
        dc->IntersectClipRect(&paint);
        dc->IntersectClipRect(&rect);
        CRect box;
        dc->GetClipBox(&box);
        m_logical = Normalized(box);
        dc->LPtoDP(&box);
        m_box = Normalized(box);
    }
    ~Band() { m_dc->RestoreDC(m_saved); }
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    bool IsVisible() const { return !m_box.IsRectEmpty() && !m_box.IsRectNull(); }
    const CRect& Box() const { return m_box; }
    // The clip box in logical units grown by grow on every side, top above bottom, as the
    // layout's rectangles and the index of the objects have them.
    CRect LogicalBox(int grow = 0) const {
        return CRect(m_logical.left - grow, m_logical.bottom + grow, m_logical.right + grow,
                     m_logical.top - grow);
    }
    bool Shows(CDC* dc, const CPageLayout& layout, const CDataHeader* object, int index) const {
        return Overlaps(Normalized(layout.GetObjectBounds(dc, object, index)), m_box);
    }
    // Whether bounds the object index filed (logical, top above bottom) meet the clip box well
    // inside its edges, where the object's exact bounds on the device meet it too: those are
    // within kIndexSlack units of the filed ones and a device context widens them further.
    bool SurelyShows(const CRect& filed) const {
        const CRect inner = LogicalBox(-kIndexSlack);
        return inner.left <= inner.right && inner.bottom <= inner.top &&
               filed.left <= inner.right && inner.left <= filed.right &&
               filed.bottom <= inner.top && inner.bottom <= filed.top;
    }

private:
    CDC* m_dc;
    int m_saved;
    CRect m_box;
    CRect m_logical;
};

// The draw mode of an object by the state of its layer; none when the layer hides it.
std::optional<ChartDrawMode> LayerMode(const CDocumentState& state, const CDataHeader* object) {
    switch (state.GetChartObjects().GetLayerState(object)) {
    case CLayerSet::kShown:
        return ChartDrawMode::Normal;
    case CLayerSet::kReference:
        return ChartDrawMode::Reference;
    default:
        return std::nullopt;
    }
}

// The band of the process area across the page: from the outer rectangle's left to its right
// less 2, between the given top and bottom (the bottom moved up by 3).
CRect ProcessBand(const CPageLayout& layout, LONG top, LONG bottom) {
    const CRect outer = layout.GetRect();
    return CRect(outer.left, top, outer.right - 2, bottom + 3);
}

bool IsProcess(const CDataHeader& object) {
    return object.GetType() == kTypeKoutei && object.GetKind() == kKindKoutei &&
           dynamic_cast<const CKoutei*>(&object) != nullptr;
}

CRect ObjectBand(CRect r) {
    r.right -= 2;
    r.bottom += 3;
    return r;
}

// The resource charts the band shows.
void DrawResourceCharts(CDC* dc, const CRect& paint, const CRect& rect, CPageLayout& layout,
                        CDocumentState& state, const IZukeiView& view) {
    IChartDocument* charts = DocumentSeam<IChartDocument>(&state.GetDocument());
    const Band band(dc, paint, rect);
    if (!band.IsVisible() || charts == nullptr) {
        return;
    }
    OwnedObList<CDataHeader>& list = state.GetChartList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CDataHeader* record = list.GetNext(pos);
        auto* chart = record != nullptr && record->GetType() == kTypeChart
                          ? DynamicDowncast<CChart>(record)
                          : nullptr;
        if (chart != nullptr && band.Shows(dc, layout, chart, 1)) {
            chart->Draw(*charts, view, *dc, 0);
        }
    }
}

// The item cells of the displayed rows firstRow .. lastRow the band shows, column by column.
void DrawItemCells(CDC* dc, const CRect& paint, const CRect& rect, CPageLayout& layout,
                   const CDocumentState& state, CKoumokuCells& cells, int firstRow, int lastRow,
                   int index) {
    const Band band(dc, paint, rect);
    if (!band.IsVisible()) {
        return;
    }
    const CKoumoku& table = state.GetKoumokuTable();
    const CRect shown = band.LogicalBox();
    firstRow = std::max(firstRow, layout.YToRow(shown.top));
    lastRow = std::min(lastRow, layout.YToRow(shown.bottom));
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        if (table.GetColumnWidth(column) <= 0) {
            continue;
        }
        for (int row = firstRow; row <= lastRow; ++row) {
            CKoumokuData* cell = cells.GetKoumokuCell(row, column);
            if (cell != nullptr && band.Shows(dc, layout, cell, index)) {
                layout.DrawChartObject(dc, cell, ChartDrawMode::Normal);
            }
        }
    }
}

} // namespace

void CTembraView::OnDraw(CDC* dc) {
    CDocumentState* state = GetChartState();
    if (state == nullptr || dc == nullptr) {
        return;
    }
    const CPageLayout::DrawPass pass(m_layout);

    CRect paint;
    dc->GetClipBox(&paint);

    m_layout.FillWhiteBand(dc);
    {
        // The item table leaves its clip set.
        const int saved = dc->SaveDC();
        m_layout.DrawDateHeader(dc);
        dc->RestoreDC(saved);
    }
    {
        CRect header = m_layout.GetBodyRect();
        header.right = m_layout.GetKoumokuRect().right;
        const Band band(dc, paint, header);
        if (band.IsVisible()) {
            m_layout.DrawHeaderCells(dc);
        }
    }

    const CRect process = m_layout.GetKouteiRect();
    const CRect fixed = m_layout.GetKouteiGridRect();
    const CRect processBand = ProcessBand(m_layout, process.top, process.bottom);
    const CRect fixedBand = ProcessBand(m_layout, fixed.top, fixed.bottom);
    const bool scrolled = m_layout.IsScrolledDown() != FALSE;

    // The resource charts, then (once more for the fixed rows) in the clip pass.
    const auto drawCharts = [&](const CRect& rect) {
        DrawResourceCharts(dc, paint, rect, m_layout, *state, *this);
    };
    drawCharts(processBand);
    if (scrolled) {
        m_layout.SetClipPass(TRUE);
        drawCharts(fixedBand);
        m_layout.SetClipPass(FALSE);
    }

    // The shapes, head of the list first (the back), with the edit window of a framed text laid
    // over its shape and the handles of the shape selection.
    const bool screen = !dc->IsPrinting() && !dc->IsMetafile();
    const auto drawShapes = [&](const CRect& rect) {
        const Band band(dc, paint, rect);
        if (!band.IsVisible()) {
            return;
        }
        if (screen && m_layout.GetClipPass() == FALSE) {
            PlaceStringEdit(dc, *state);
        }
        for (POSITION pos = GetChartShapes().GetHeadZukeiPosition(); pos != nullptr;) {
            CZukei* shape = GetChartShapes().GetNextZukei(pos);
            if (shape == nullptr || !band.Shows(dc, m_layout, shape, 1)) {
                continue;
            }
            // A shape takes the chart objects' codes of its layer's state.
            if (const std::optional<ChartDrawMode> mode = LayerMode(*state, shape)) {
                shape->Draw(*this, *dc, static_cast<int>(*mode));
            }
        }
        if (screen) {
            DrawZukeiHandles(dc, *state);
        }
    };
    if (screen) {
        EndLeftStringEdit(*state);
    }
    drawShapes(processBand);
    if (scrolled) {
        m_layout.SetClipPass(TRUE);
        drawShapes(fixedBand);
        m_layout.SetClipPass(FALSE);
    }

    // The item cells of the displayed rows the band shows, column by column.
    const auto drawCells = [&](const CRect& rect, int firstRow, int lastRow, int index) {
        DrawItemCells(dc, paint, rect, m_layout, *state, GetKoumokuCells(), firstRow, lastRow,
                      index);
    };
    drawCells(m_layout.GetKoumokuRect(), m_layout.GetFirstRow(), m_layout.GetLastRow(), 1);
    if (scrolled) {
        m_layout.SetClipPass(TRUE);
        drawCells(m_layout.GetGridRect(), m_layout.GetAltFirstRow(), m_layout.GetAltLastRow(), -1);
        m_layout.SetClipPass(FALSE);
    }

    // The chart objects and the progress lines; a right click during a preview stops here.
    bool aborted = false;
    DrawObjects(dc, paint, aborted);
    // The feedback of the mouse edits and the edit window of a framed text, on the screen only.
    if (m_layout.GetOutputMode() == OutputMode::Screen && !dc->IsPrinting() && m_hoverEvent.shown) {
        // The frame of the text to place, which a paint covered.
        const int saved = dc->SaveDC();
        DrawStyledRect(dc, m_eventFrameRect, 2, 0, RGB(0, 0, 0), -1, RGB(255, 255, 255), R2_NOT,
                       TRANSPARENT);
        dc->RestoreDC(saved);
    }
    if (screen) {
        ShowStringEdit(*state);
        if (m_running && m_layout.GetOutputMode() == OutputMode::Screen) {
            m_running->DrawFeedback(dc);
        }
    }
}

void CTembraView::DrawObjects(CDC* dc, const CRect& paint, bool& aborted) {
    CDocumentState& state = *GetChartState();
    // The progress lines are tested against the part to paint, so that one that meets it is
    // drawn even where the band shows nothing of the process area.
    CRect paintBox = paint;
    dc->LPtoDP(&paintBox);
    paintBox.NormalizeRect();
    const auto pass = [&](const CRect& rect) {
        const Band band(dc, paint, rect);
        if (band.IsVisible()) {
            // Rows too low to show a process's parts: the unselected processes are drawn as an
            // overview, before the selected objects, which keep their parts.
            std::optional<CChartOverview> overview;
            if (CChartOverview::Applies(dc, m_layout)) {
                overview.emplace(*dc);
            }
            if (const CChartObjectIndex* index = m_layout.GetObjectIndex()) {
                // The index files the bounds without the widening of 10 units that a device
                // context adds; a unit more covers the rounding to pixels.
                index->ForEachObjectIn(
                    band.LogicalBox(11), [&](const CChartObjectIndex::Entry& entry) {
                        if (aborted) {
                            return;
                        }
                        // The index refers to the document's own objects, which
                        // drawing marks.
                        auto* object = const_cast<CDataHeader*>(entry.object);
                        const bool selected = object->IsSelected() != 0;
                        if (!selected && m_layout.GetOutputMode() == OutputMode::Preview &&
                            m_host.TakePreviewAbort()) {
                            Ui().Beep(MB_ICONEXCLAMATION);
                            aborted = true;
                            return;
                        }
                        // Only an object near the band's edges has its exact bounds worked out:
                        // its labels' extents cost a layout of their texts.
                        if (!band.SurelyShows(entry.bounds)) {
                            m_layout.SetDrawPassFlag(TRUE);
                            const bool shown = band.Shows(dc, m_layout, object, 1);
                            m_layout.SetDrawPassFlag(FALSE);
                            if (!shown) {
                                return;
                            }
                        }
                        // Selected or not, an object of a hidden layer is
                        // not drawn; a selected one for reference is drawn
                        // in full.
                        std::optional<ChartDrawMode> mode = LayerMode(state, object);
                        if (selected && mode.has_value()) {
                            mode = ChartDrawMode::Normal;
                        }
                        if (!mode.has_value()) {
                            return;
                        }
                        if (overview && !selected && IsProcess(*object)) {
                            AddToOverview(static_cast<CKoutei&>(*object), m_layout,
                                          static_cast<int>(*mode), *overview);
                            return;
                        }
                        if (overview && selected) {
                            overview->Flush();
                        }
                        m_layout.DrawChartObject(dc, object, *mode);
                    });
            }
            if (overview) {
                overview->Flush();
            }
        }
        if (aborted) {
            return;
        }
        // The progress lines, whether or not the band shows anything of the process area.
        OwnedObList<CDataHeader>& lines = state.GetShincyokuList();
        for (POSITION pos = lines.GetHeadPosition(); pos != nullptr;) {
            auto* line = dynamic_cast<CShincyoku*>(lines.GetNext(pos));
            if (line == nullptr ||
                (!ReferenceLineMeets(*line, *dc, m_layout, paintBox) &&
                 !Overlaps(Normalized(m_layout.GetObjectBounds(dc, line, 1)), paintBox))) {
                continue;
            }
            Draw(*line, dc, m_layout, 0);
        }
        // The copy of a line the progress gesture edits, which the chart does not hold yet.
        if (const CViewGesture* gesture = GetRunningGesture()) {
            gesture->DrawAmongObjects(dc, paintBox);
        }
    };
    pass(ObjectBand(m_layout.GetKouteiRect()));
    if (m_layout.IsScrolledDown() && !aborted) {
        m_layout.SetClipPass(TRUE);
        pass(ObjectBand(m_layout.GetKouteiGridRect()));
        m_layout.SetClipPass(FALSE);
    }
}

} // namespace tembra
