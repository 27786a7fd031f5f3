/*
 * Measures chart objects as boxes of dates and rows. ObjectExtent picks the record's class and
 * builds its box through BoxOf, which orders each pair so that the start never passes the end.
 * ListExtent folds a list's measured objects into one extent, starting from EmptyExtent and
 * widening through WidenExtent, so a list with none returns the empty extent unchanged.
 */
#include "document/state/ObjectExtent.h"

#include "model/Event.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "model/Utility.h"
#include "platform/Time.h"
#include "shapes/Zukei.h"

#include <algorithm>
#include <cmath>

namespace tembra {

namespace {

// Clamps to the range 0 to kLastChartRow before the cast, so a negative or oversized row never
// wraps around in the WORD.
WORD ClampRow(double row) {
    return static_cast<WORD>(std::clamp(row, 0.0, static_cast<double>(kLastChartRow)));
}

// The dates and the rows may come in either order; the third row is taken as given and only cast.
CObjectBox BoxOf(const CTime& first, const CTime& last, int rowA, int rowB, int third) {
    CObjectBox box;
    box.span.SetStartDate(std::min(first, last));
    box.span.SetEndDate(std::max(first, last));
    box.span.SetStartRow(static_cast<WORD>(std::min(rowA, rowB)));
    box.span.SetEndRow(static_cast<WORD>(std::max(rowA, rowB)));
    box.thirdRow = static_cast<WORD>(third);
    return box;
}

} // namespace

// Rounds up by hand: 3.25 has floor 3 and a fraction, so it gives 4; 3.0 stays 3; -0.5 gives 0
// after clamping.
WORD ShapeBoxRow(double row) {
    const double whole = std::floor(row);
    return ClampRow(row > whole ? whole + 1 : whole);
}

CChartPos EmptyExtent() {
    CChartPos extent;
    extent.SetStartDate(GetMaxDate());
    extent.SetEndDate(GetMinDate());
    extent.SetStartRow(kLastChartRow);
    extent.SetEndRow(0);
    return extent;
}

// Only the span is read; the third row never widens the extent.
void WidenExtent(CChartPos& extent, const CObjectBox& object) {
    const CChartPos& box = object.span;
    extent.SetStartDate(std::min(extent.GetStartDate(), box.GetStartDate()));
    extent.SetEndDate(std::max(extent.GetEndDate(), box.GetEndDate()));
    extent.SetStartRow(std::min(extent.GetStartRow(), box.GetStartRow()));
    extent.SetEndRow(std::max(extent.GetEndRow(), box.GetEndRow()));
}

// Null and any kind not listed count for nothing, so ListExtent skips them rather than widening
// the extent with a zero box.
bool IsMeasuredObject(const CDataHeader* object) {
    if (object == nullptr) {
        return false;
    }
    switch (object->GetType()) {
    case kTypeKoutei:
        return object->GetKind() == kKindKoutei || object->GetKind() == kKindKouteiLines ||
               object->GetKind() == kKindLand;
    case kTypeZukei:
        return true;
    case kTypeEvent:
        return object->GetKind() == kKindEvent;
    default:
        return false;
    }
}

CObjectBox ObjectExtent(const CDataHeader* object) {
    if (const CKoutei* process = AsKoutei(object)) {
        // A gate's crossbar belongs to the box; other lines turn between their nodes.
        const bool gate = process->GetLineShape() == kLineShapeGate;
        // A gate with rows 5 and 8 and its crossbar at row 12 gets span rows 5 to 12 and third row
        // 12; any other line's bend of -3 is clamped to 0.
        const int bend =
            gate ? process->CalcGateRow() : std::clamp(process->GetBendRow(), 0, kLastChartRow);
        CObjectBox box = BoxOf(process->GetStartTime(), process->GetEndTime(),
                               process->GetStartRow(), process->GetEndRow(), bend);
        if (gate) {
            CChartPos& span = box.span;
            span.SetStartRow(static_cast<WORD>(std::min<int>(span.GetStartRow(), bend)));
            span.SetEndRow(static_cast<WORD>(std::max<int>(span.GetEndRow(), bend)));
        }
        return box;
    }
    if (const auto* lines = DynamicDowncast<CKouteiLines>(const_cast<CDataHeader*>(object))) {
        const CChartPos& pos = lines->GetPos();
        return BoxOf(pos.GetStartDate(), pos.GetEndDate(), pos.GetStartRow(), pos.GetEndRow(),
                     pos.GetEndRow());
    }
    if (const auto* land = DynamicDowncast<CLand>(const_cast<CDataHeader*>(object))) {
        const CChartPos& pos = land->GetPos();
        // A node is a point: its start date and start row serve as both ends and as the third row.
        return BoxOf(pos.GetStartDate(), pos.GetStartDate(), pos.GetStartRow(), pos.GetStartRow(),
                     pos.GetStartRow());
    }
    if (const CZukei* shape = AsZukei(object)) {
        const WORD bottom = ShapeBoxRow(shape->GetBottomRow(0));
        return BoxOf(shape->GetStartDate(0), shape->GetEndDate(0), ShapeBoxRow(shape->GetTopRow(0)),
                     bottom, bottom);
    }
    if (const CEvent* event = AsEvent(const_cast<CDataHeader*>(object))) {
        return BoxOf(event->GetStartDate(), event->GetStartDate(), event->GetStartRow(),
                     event->GetStartRow(), event->GetStartRow());
    }
    return CObjectBox();
}

CChartPos ListExtent(const ObList<CDataHeader>& list) {
    CChartPos extent = EmptyExtent();
    // GetNext advances pos before the object is tested, so the loop moves on whether the object is
    // measured or not.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (const CDataHeader* object = list.GetNext(pos); IsMeasuredObject(object)) {
            WidenExtent(extent, ObjectExtent(object));
        }
    }
    return extent;
}

} // namespace tembra
