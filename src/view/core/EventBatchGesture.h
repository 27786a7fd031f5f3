// The placing of the sample of a batch input of events (属性 > 行事 > 一括入力 > 日付指定 and 曜日
// 指定): begun by the command, after its dialog, with the sample made from the term bar's text;
// the sample follows the pointer, a click places it, and a copy of it stands on every chosen date
// of the displayed period at the sample's row, time of day and offsets, all in one undo step. A
// right click while placing goes back to the dialog, shown at the next mouse event.
#pragma once

#include "view/core/ViewGesture.h"

#include <memory>

namespace tembra {

class CEvent;

class CEventBatchGesture : public CViewGesture {
public:
    // The steps of the two batch inputs, as the status bar's guide names them: the dialog,
    // placing the sample, pressed, placed.
    enum class Step : WORD {
        DateDialog = 100,
        DatePlacing = 101,
        DatePressed = 102,
        DatePlaced = 103,
        WeekDialog = 110,
        WeekPlacing = 111,
        WeekPressed = 112,
        WeekPlaced = 113,
    };

    // The command: the dialog on the application's tables; with OK the gesture begins.
    static void Run(CTembraView& view, bool byWeekday);

    CEventBatchGesture(CTembraView& view, std::unique_ptr<CEvent> sample, bool byWeekday);
    ~CEventBatchGesture() override;

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    void DrawFeedback(CDC* dc) override;
    // The sample is dropped with its frame.
    void Cancel(CDC* dc) override;

    const CEvent* GetSample() const { return m_sample.get(); }
    GestureKind Kind() const override { return GestureKind::EventBatch; }
    const CEvent* PendingEvent() const override { return m_sample.get(); }

private:
    // A step of the date batch as this batch's own (the weekday batch's lie 10 above).
    void GoTo(Step dateStep);
    Step DateStep() const;
    // The sample at the pointer: show false removes it, true moves it there.
    void ShowSample(CDC* dc, bool show);
    void Place();

    std::unique_ptr<CEvent> m_sample;
    bool m_byWeekday;
    bool m_drawn = false;
};

} // namespace tembra
