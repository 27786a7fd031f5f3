// A chart's state and seams of their own with the document's parts the shape, layer and plan tests
// work through: the shapes, the events and the layers, each built on the state as the schedule
// document builds it. A test that wants a new chart sets it up on the state with InitNewChart, as
// the schedule document's new chart does.
#pragma once

#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/ChartShapes.h"
#include "document_seams/SeamsDocument.h"

namespace tembra::test {

class PartsDocument : public SeamsDocument {
public:
    CChartShapes& GetShapes() { return m_shapes; }
    const CChartShapes& GetShapes() const { return m_shapes; }
    CChartEvents& GetEvents() { return m_events; }
    CChartLayers& GetChartLayers() { return m_layers; }
    const CChartLayers& GetChartLayers() const { return m_layers; }

private:
    CChartShapes m_shapes{*this,
                          GetState().GetChartObjects(),
                          GetState().GetSelection(),
                          GetState().GetUndoHistory(),
                          GetState().GetNotifier(),
                          GetState().GetSyokiSet(),
                          GetState().GetOperation(),
                          GetState().GetObjectFactory()};
    CChartEvents m_events{GetState()};
    CChartLayers m_layers{GetState(), m_events};
};

} // namespace tembra::test
