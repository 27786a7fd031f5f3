// How a band of rows or dates leaves the chart, for the shapes and the hatchings that follow it
// (CChartShapes, CChartHatches): deleted, so that what lies after it moves up or earlier by the
// band, or only cleared, so that everything else keeps its place.
#pragma once

namespace tembra {

enum class BandRemoval {
    Delete,
    ClearOnly,
};

} // namespace tembra
