// A mouse gesture of the chart view while it runs, as the view sees it. The view holds one
// (CTembraView::GetActiveGesture), a CTrackGesture that an edit function of the dispatch tables
// started. The tables only start gestures: while one runs, the view hands every mouse event to
// its OnMouse. The view ends it from outside, as a cancel ends it: before an event when the mode
// or operation is no longer the one it runs under, when they are chosen anew from outside it,
// when the right releases of EndGesture left it running, and when its view closes. A drag that a
// pick function began on a selected object goes on in the gesture of the operation that carries
// it, started within the same event (CTembraView::HandOverDrag).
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
    // just chosen anew): what it drew is taken back; the view lets the mouse go after it.
    virtual void Abort(CDC* dc) = 0;

protected:
    IChartGesture() = default;
};

} // namespace tembra
