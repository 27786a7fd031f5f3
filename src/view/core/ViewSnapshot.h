// What a chart view's layout was last built from: the initial update and every re-layout write
// it, and the update compares it with the document to tell whether the layout must be built anew.
#pragma once

#include "platform/Time.h"
#include "render/PageLayout.h"

#include <array>
#include <string>

namespace tembra {

struct CViewSnapshot {
    int nobeMode = 0;
    int paper = 0;
    std::string layoutFile;
    int zoomIndex = CPageLayout::kDefaultZoomIndex;
    int zoomPercent = 0;
    CTime startDate;
    CTime endDate;
    CTimeSpan maeYohaku;
    CTimeSpan atoYohaku;
    CTimeSpan nobeOffset;
    CTimeSpan nobeOrigin;
    int firstRow = 0;
    int lastRow = 0;
    std::array<WORD, 5> layoutWords{};
    CTime layoutStart;
    CTime layoutEnd;
    int layoutFirstRow = 0;
    int layoutLastRow = 0;
};

} // namespace tembra
