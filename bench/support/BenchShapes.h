// The shapes of a benchmark chart: boxes, ellipses and lines in turn, spread over the chart's
// first year and its rows so that a window shows a few dozen of them at any scroll position.
#pragma once

#include "model/ConfigZukei.h"
#include "model/SyokiSet.h"
#include "shapes/ZukeiBox.h"
#include "shapes/ZukeiEllipse.h"
#include "shapes/ZukeiLine.h"

#include <memory>

namespace tembra::bench {

// The i-th shape of a chart of the given rows.
inline std::unique_ptr<CZukei2> ChartShape(const CSyokiSet& set, int i, int rows) {
    std::unique_ptr<CZukei2> shape;
    switch (i % 3) {
    case 0:
        shape = std::make_unique<CZukeiBox>();
        break;
    case 1:
        shape = std::make_unique<CZukeiEllipse>();
        break;
    default:
        shape = std::make_unique<CZukeiLine>();
        break;
    }
    shape->SetAttr(CZukeiAttr{static_cast<short>(i % 3 == 0   ? 3
                                                 : i % 3 == 1 ? 6
                                                              : 0),
                              kPlaceOnChart, 0, 0, RGB(0, 0, 255), kHatchNone, 0, 0});
    shape->SetKind();
    const int day = (i * 37) % 340;
    const double row = (i * 7) % (rows - 4);
    shape->SetAnchors(set.GetStartDate() + CTimeSpan(day, 0, 0, 0), row,
                      set.GetStartDate() + CTimeSpan(day + 2 + i % 10, 0, 0, 0), row + 1.5 + i % 3);
    return shape;
}

} // namespace tembra::bench
