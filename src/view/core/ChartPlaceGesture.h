// The placing of a new resource chart (属性 > 山積 > グラフ表示, 出来高線表示): begun by the
// command with the chart made, its settings sheet shown first, then the band of rows between two
// clicks, the first fixing one edge and the second the other; the chart then goes into the
// document. The chart is the gesture's until then; the right button steps back.
#pragma once

#include "view/core/ChartPlaceStep.h"
#include "view/core/RowBand.h"
#include "view/core/ViewGesture.h"

#include <memory>
#include <utility>

namespace tembra {

class CChart;

class CChartPlaceGesture : public CViewGesture {
public:
    using Step = ChartPlaceStep;

    // The chart to place; its sheet is shown at the next mouse event.
    CChartPlaceGesture(CTembraView& view, std::unique_ptr<CChart> chart);
    ~CChartPlaceGesture() override;

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    void DrawFeedback(CDC* dc) override { m_band.DrawOver(dc); }
    // The chart waiting to be placed is dropped with its band.
    void Cancel(CDC* dc) override;

    const CChart* GetChart() const { return m_chart.get(); }
    const CRowBand& GetBand() const { return m_band; }
    GestureKind Kind() const override { return GestureKind::ChartPlace; }
    const CChart* PendingChart() const override { return m_chart.get(); }
    const CRowBand* GetRowBand() const override { return &m_band; }
    // The rows the band shows, first and last as the clicks fixed them (either order): the
    // rows the chart is placed on.
    std::pair<int, int> GetShownRows() const { return {m_firstRow, m_lastRow}; }

private:
    Step SheetStep() const;
    // The document takes the chart over the rows.
    void Place();

    std::unique_ptr<CChart> m_chart;
    CRowBand m_band;
    int m_firstRow = 0;
    int m_lastRow = 0;
};

} // namespace tembra
