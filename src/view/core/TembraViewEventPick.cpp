// Picking events with a click or a band, as the event gestures (CEventPickGesture,
// CEventDragGesture) ask for it.
#include "document/AppState.h"
#include "document/ChartLayers.h"
#include "document/menus/CommandIds.h"
#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "model/Event.h"
#include "model/LayerSet.h"
#include "model/RecordCast.h"
#include "model/UndoStep.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "view/core/ClickSelection.h"
#include "view/core/EventDragGesture.h"
#include "view/core/EventPickBounds.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <algorithm>

namespace tembra {

namespace {

using Op = COperationState;

// Half the side of a click's test square, device pixels.
constexpr LONG kClickPixels = 1;

// Takes the bounds by value so it can normalize its own copy; the test rectangle is already
// normalized by the caller, and rectangles that do not overlap give FALSE.
bool BoxesTouch(CRect bounds, const CRect& test) {
    bounds.NormalizeRect();
    CRect common;
    return common.IntersectRect(bounds, test) != FALSE;
}

} // namespace

// Returns 1 when an event was taken and 0 otherwise, with the first event taken in out. The object
// pass picks from the unselected objects, and the selection pass then changes the selection. A
// click stops at its first hit, while a band takes every hit.
int CTembraView::PickEvent(CDC* dc, const CMouseEvent& mouse, CEvent** out, UINT flags,
                           int keepOrder) {
    CDocumentState& doc = *GetChartState();
    if (out != nullptr) {
        *out = nullptr;
    }
    const CPoint start = mouse.GetStartPoint();
    const CPoint point = mouse.GetPoint();
    // A press released where it began is a click; any movement makes the pick a band.
    const bool click = start == point;
    // The test rectangle in device pixels.
    CRect test;
    if (click) {
        CPoint device = point;
        dc->LPtoDP(&device);
        // Example: a click at device (100, 50) gives the square from 99 to 102 across and 49 to 52
        // down, three pixels a side because CRect leaves out its right and bottom edges.
        test = CRect(device.x - kClickPixels, device.y - kClickPixels, device.x + kClickPixels + 1,
                     device.y + kClickPixels + 1);
    } else {
        CRect band(std::min(start.x, point.x), std::max(start.y, point.y),
                   std::max(start.x, point.x), std::min(start.y, point.y));
        // When the chart is scrolled down, the band's top and bottom are widened with the chart
        // rectangle's, so the drag reaches over the chart's full height.
        if (m_layout.IsScrolledDown() != FALSE) {
            const CRect chart = m_layout.GetChartRect();
            band.top = std::min(band.top, chart.top);
            band.bottom = std::max(band.bottom, chart.bottom);
        }
        test = band;
        dc->LPtoDP(&test);
        test.NormalizeRect();
        // Widened by one pixel to the right and bottom, so the band's own last column and row of
        // pixels meet what lies on them.
        test.InflateRect(0, 0, 1, 1);
    }
    // An event counts when the bounds of both drawing passes meet the test. Their layout is
    // kept from the last pick for the events that have not changed since.
    m_eventBounds->BeginPick(dc, m_layout,
                             static_cast<std::size_t>(doc.GetObjCount() + doc.GetSelCount()));
    // The event must meet the test with both sets of bounds; meeting only one of them is not
    // enough.
    const auto hit = [&](const CEvent& event) {
        const CEventPickBounds::Bounds bounds = m_eventBounds->Get(dc, m_layout, event);
        return BoxesTouch(bounds.pass, test) && BoxesTouch(bounds.plain, test);
    };
    CEvent* first = nullptr;
    const auto take = [&](CEvent* event) {
        if (first == nullptr) {
            first = event;
        }
    };
    // Only events on a layer in the kShown state count. A hit event is selected and moved into the
    // selection list by SelectAt.
    if ((flags & kPickObjects) != 0) {
        for (POSITION pos = doc.GetHeadObjPosition(); pos != nullptr;) {
            const POSITION at = pos;
            CEvent* event = AsEvent(doc.GetNextObj(pos));
            if (event == nullptr ||
                doc.GetChartObjects().GetLayerState(event) != CLayerSet::kShown || !hit(*event)) {
                continue;
            }
            event->Select();
            doc.SelectAt(at);
            take(event);
            if (click) {
                break;
            }
        }
    }
    // A click that already took an event in the object pass leaves the selection as it is.
    if ((flags & kPickSelection) != 0 && !(click && first != nullptr) && doc.GetSelCount() > 0) {
        const bool deselect = (flags & kPickDeselect) != 0;
        // The tail is read before the loop because MoveSelToTail pushes hits behind it; stopping
        // at it means no event is visited twice.
        const CDataHeader* last = doc.GetSelAt(doc.GetTailSelPosition());
        for (POSITION pos = doc.GetHeadSelPosition(); pos != nullptr;) {
            const POSITION at = pos;
            CDataHeader* object = doc.GetNextSel(pos);
            const bool end = object == last;
            CEvent* event = AsEvent(object);
            if (event != nullptr && hit(*event)) {
                // A deselecting pick only takes events that are selected now, and it removes them
                // from the selection list.
                if (deselect) {
                    if (event->IsSelected() != 0) {
                        event->Deselect();
                        doc.UnselectAt(at, TRUE);
                        take(event);
                        if (click) {
                            break;
                        }
                    }
                } else if (event->IsSelected() == 0 || flags == kPickSelection) {
                    event->Select();
                    take(event);
                    // With keepOrder zero, a taken event moves to the end of the selection.
                    if (keepOrder == 0) {
                        doc.MoveSelToTail(at);
                    }
                    if (click) {
                        break;
                    }
                }
            }
            if (end) {
                break;
            }
        }
    }
    if (out != nullptr) {
        *out = first;
    }
    return first != nullptr ? 1 : 0;
}

// True only while an event drag is running and its feedback is on the screen.
bool CTembraView::IsEventMoveFeedbackDrawn() const {
    const CViewGesture* drag = RunningOf(GestureKind::EventDrag);
    return drag != nullptr && drag->IsFeedbackDrawn();
}

} // namespace tembra
