// The sample chart the program ships (data/sample.tbr), made from this fixture: a small building
// site of three months on A3, with item cells, a chain of processes with terms and resources, a
// relation line, events, a progress line, shapes and a resource-loading chart. The test of the
// file writes it anew and compares it byte for byte.
#pragma once

namespace tembra {

class CChartEvents;
class CChartShapes;
class CDocumentState;
class CKoumokuCells;

namespace test {

// Fills a new chart of the application's defaults (OnNewDocument done) with the sample, through
// its state and the parts that make its item cells, events and shapes. The title the settings
// give is the document's to refresh after.
void BuildSampleChart(CDocumentState& state, CKoumokuCells& cells, CChartEvents& chartEvents,
                      CChartShapes& shapes);

} // namespace test
} // namespace tembra
