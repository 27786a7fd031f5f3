// The edit operation of the chart mode with the mouse: a click selects or deselects a resource
// chart, a drag of a selected chart moves its band of rows (stopping at the displayed rows), a drag
// of its top or bottom edge moves that edge. A press on a chart's totals box is the box's
// (CChartBoxPickGesture). Between gestures a chart picked is the mode's resting state (the guide's
// sub-state 4), where a right click opens the chart's menu.
#pragma once

#include "view/core/RowBand.h"
#include "view/core/ViewGesture.h"

#include <utility>

namespace tembra {

class CChartBandGesture : public CViewGesture {
public:
    // The steps of the chart mode, as the status bar's guide names them.
    enum class Step : WORD { Idle = 0, Pressed = 1, Dragging = 2, Released = 3, Picked = 4 };

    // The entry of the dispatch tables: a left press on a totals box begins the box's pick, one
    // beside a selected box lets the box go, one on the chart begins a band; a right click with a
    // chart picked opens the chart's menu. Non-zero when the event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    explicit CChartBandGesture(CTembraView& view) : CViewGesture(view) {}

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    void DrawFeedback(CDC* dc) override { m_band.DrawOver(dc); }
    void Cancel(CDC* dc) override { m_band.Erase(dc); }
    const CRowBand& GetBand() const { return m_band; }
    GestureKind Kind() const override { return GestureKind::ChartBand; }
    const CRowBand* GetRowBand() const override { return &m_band; }
    // The rows the band shows, in the drag's order (the rows a release at the pointer gives the
    // chart); meaningful while the band is drawn.
    std::pair<int, int> GetShownRows() const { return {m_firstRow, m_lastRow}; }

private:
    // A click at the point: the chart under it deselected, or the charts deselected and the one
    // under it picked.
    void Click(CDC* dc, const CPoint& point);
    // The rows the drag gives the chart (the record's start and last rows).
    void DragRows();
    void CommitRows();

    CRowBand m_band;
    bool m_begun = false;
    // The row of the press, the part of the chart the drag took, the rows it gives.
    int m_pressRow = 0;
    int m_hit = 0;
    int m_firstRow = 0;
    int m_lastRow = 0;
};

} // namespace tembra
