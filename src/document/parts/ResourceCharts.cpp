// The resource charts' walk and edits (see ResourceCharts.h).
#include "document/parts/ResourceCharts.h"

#include "chart/Chart.h"

namespace tembra {

namespace {

// The chart a record of the chart list is (null for a record that is no chart).
CChart* AsChart(CDataHeader* record) {
    // The record's type is checked first, so the downcast is only tried on chart records; any
    // other record, or a null one, gives null.
    return record != nullptr && record->GetType() == kTypeChart ? DynamicDowncast<CChart>(record)
                                                                : nullptr;
}

} // namespace

// Records of the list that are no chart are skipped; a kind of 0 counts selected charts of every
// kind, so two selected loading charts and one earned-value chart give 3.
int CResourceCharts::CountSelectedCharts(WORD kind) const {
    int count = 0;
    for (POSITION pos = GetHeadChartPosition(); pos != nullptr;) {
        const CChart* chart = GetNextChart(pos);
        if (chart != nullptr && chart->IsSelected() != 0 &&
            (kind == 0 || chart->GetKind() == kind)) {
            ++count;
        }
    }
    return count;
}

CChart* CResourceCharts::GetNextChart(POSITION& pos) const {
    return AsChart(m_objects.GetChartList().GetNext(pos));
}

CChart* CResourceCharts::GetPrevChart(POSITION& pos) const {
    return AsChart(m_objects.GetChartList().GetPrev(pos));
}

void CResourceCharts::UnselectCharts() {
    for (POSITION pos = GetHeadChartPosition(); pos != nullptr;) {
        CChart* chart = GetNextChart(pos);
        if (chart != nullptr && chart->IsSelected() != 0) {
            chart->Deselect();
            m_notifier.RedrawObject(chart, ChartChange::Selection);
        }
    }
}

void CResourceCharts::DeleteSelectedCharts() {
    OwnedObList<CDataHeader>& charts = m_objects.GetChartList();
    for (POSITION pos = charts.GetHeadPosition(); pos != nullptr;) {
        // GetNext has already moved pos past this record, so the record's own position is kept
        // here for RemoveAt, and pos stays usable after the removal.
        const POSITION at = pos;
        CDataHeader* record = charts.GetNext(pos);
        if (record == nullptr || record->IsSelected() == 0) {
            continue;
        }
        // Any selected record of the list goes, chart or not: it leaves the list before it is
        // freed, and each deletion is told as a change of the whole chart.
        charts.RemoveAt(at);
        delete record;
        m_notifier.Tell(ChartChange::Whole);
    }
}

} // namespace tembra
