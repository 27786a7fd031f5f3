// A mouse gesture of the chart view while it runs, as the view sees it. The view holds one
// (CTembraView::GetActiveGesture): an edit function built on CEditGesture, or one of the view's
// own functions of processes, terms, resources, event drags and progress lines (CTrackGesture). Its
// mouse events come through the view's dispatch tables, which choose the function by the document's
// mode and operation. The view ends it from outside, as a cancel ends it: before an event when the
// mode or operation is no longer the one it runs under, when they are chosen anew from outside it,
// when the right releases of EndGesture left it running, and when its view closes. A drag that a
// pick function began on a selected object is not a gesture of its own: the pick hands it over to
// the function of the operation that carries it (CTembraView::HandOverDrag).
#pragma once

#include "platform/Types.h"

namespace tembra {

class CDC;
class COperationState;

class IChartGesture {
public:
    virtual ~IChartGesture() = default;
    IChartGesture(const IChartGesture&) = delete;
    IChartGesture& operator=(const IChartGesture&) = delete;

    // One mouse event of the view's record (logical units); non-zero when taken.
    virtual BOOL OnMouse(CDC* dc) = 0;
    // Whether it holds the view's capture now.
    virtual bool IsActive() const = 0;
    // Whether the document's mode and operation are those it runs under.
    virtual bool RunsUnder(const COperationState& state) const = 0;
    // Ends it as a cancel does, without restoring a saved operation (the mode or operation was
    // just chosen anew); dc null: nothing is drawn (the view is going).
    virtual void Abort(CDC* dc) = 0;

protected:
    IChartGesture() = default;
};

} // namespace tembra
