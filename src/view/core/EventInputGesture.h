// The draw operation of the event mode with the mouse: the text of the term bar becomes an event
// placed at a click (snapped by the event settings' "Attrb"); a balloon takes a second click for
// its box; Alt with the click types the date and row in (once there is a text to place), and the
// event stands there at once. Each event placed is one undo step. Between gestures the frame of
// the text follows the pointer over the chart (CTembraView::DrawEventFrame).
#pragma once

#include "model/ChartPos.h"
#include "view/core/ViewGesture.h"

#include <memory>

namespace tembra {

class CEvent;

class CEventInputGesture : public CViewGesture {
public:
    enum class Step : WORD {
        Pressed = 1,        // the click's release places the event
        Balloon = 2,        // a balloon's box follows the pointer
        BalloonPressed = 3, // its release places the balloon
    };

    // The entry of the dispatch tables: moves show the frame of the text to place, a left press
    // in the chart begins an event. Non-zero when the event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    explicit CEventInputGesture(CTembraView& view);
    ~CEventInputGesture() override;

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    void DrawFeedback(CDC* dc) override;
    // The event waiting to be placed is dropped with its balloon.
    void Cancel(CDC* dc) override;

    const CEvent* GetEvent() const { return m_event.get(); }
    GestureKind Kind() const override { return GestureKind::EventInput; }
    const CEvent* PendingEvent() const override { return m_event.get(); }

private:
    BOOL Press(CDC* dc);
    // The release: the event is made from the bar's text (a balloon waits for its box).
    BOOL Released(CDC* dc);
    BOOL BalloonStep(CDC* dc, bool pressed);
    // The balloon's box at the pointer with its line to the tip: show false erases it; true
    // moves it there; false when there is no balloon to draw.
    bool ShowBalloon(CDC* dc, bool show);
    void InvertBalloon(CDC* dc) const;
    // The document takes the event, the text at the record's last point.
    void Commit();

    std::unique_ptr<CEvent> m_event;
    // The date and row of the click (or as typed).
    CChartPos m_span;
    bool m_begun = false;
    bool m_balloonDrawn = false;
    CRect m_balloonRect;
    CPoint m_balloonTip;
    CPoint m_balloonAnchor;
};

} // namespace tembra
