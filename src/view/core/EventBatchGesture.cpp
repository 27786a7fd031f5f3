/*
 * Runs a batch input of events: Run clears the chosen kind's table in the application state, needs
 * the term bar to hold text, runs the dialog through AskBatch, builds the sample event and makes a
 * CEventBatchGesture the view's gesture. The gesture then takes mouse events through OnMouse:
 * moves draw the inverted sample at the pointer, a press and release place a copy on each date
 * ChosenDates yields for the displayed period, and a right release returns to the dialog step.
 * Steps are stored as the date-batch values, plus 10 for the weekday batch, so GoTo and DateStep
 * let one switch serve both batches. m_drawn records whether the sample is on the window, so it is
 * inverted an even number of times.
 */
#include "view/core/EventBatchGesture.h"

#include "document/AppState.h"
#include "document/ChartEvents.h"
#include "document/requests/EventRequests.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "model/Event.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/EventGeometry.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

namespace tembra {

namespace {

// Shown when the term bar has no text to place; the focus then goes to its combo.
constexpr UINT kNoEventText = 5006; // "先に行事入力を行ってください"
constexpr int kFocusCombo = 1;
// The step from a date step to the weekday step of the same meaning.
constexpr WORD kWeekStep = 10;

// A sample does not balloon: it stands as a plain text on its date.
constexpr WORD kPlainForm = kEventFormCenter;
constexpr WORD kSampleFlag = 0x1000;

// Runs the dialog of the batch on the application's table: true on OK (the table taken over).
bool AskBatch(bool byWeekday, const std::string& text, const CTime& start, const CTime& end) {
    CAppState& app = *GetAppState();
    if (byWeekday) {
        EventBatchWeekRequest request;
        request.text = text;
        request.table = app.GetEventBatchWeeks();
        request.start = start;
        request.end = end;
        if (Ui().RunDialog(request) != IDOK) {
            return false;
        }
        // Only an OK writes the edited table back; a cancelled dialog leaves the stored table as
        // it was.
        app.GetEventBatchWeeks() = request.table;
        return true;
    }
    EventBatchDateRequest request;
    request.text = text;
    request.table = app.GetEventBatchDates();
    request.start = start;
    request.end = end;
    if (Ui().RunDialog(request) != IDOK) {
        return false;
    }
    app.GetEventBatchDates() = request.table;
    return true;
}

} // namespace

void CEventBatchGesture::Run(CTembraView& view, bool byWeekday) {
    CAppState& app = *GetAppState();
    // Each command starts from an empty table of its kind, so the first dialog never shows a
    // previous batch's choices.
    if (byWeekday) {
        app.GetEventBatchWeeks().Clear();
    } else {
        app.GetEventBatchDates().Clear();
    }
    std::string text;
    // A refused text ends the command at once, with no message and no dialog.
    if (app.RefusesYogoText()) {
        return;
    }
    // EventTextPending fills text; false means there is nothing to place yet.
    if (!view.EventTextPending(text)) {
        AfxMessageBox(kNoEventText);
        app.FocusYogoCombo(kFocusCombo);
        return;
    }
    const CPageLayout& layout = view.GetLayout();
    if (!AskBatch(byWeekday, text, layout.GetStartDate(), layout.GetEndDate())) {
        return;
    }
    // When no event can be made, the command ends after the dialog without beginning a gesture.
    std::unique_ptr<CEvent> sample = view.GetChartEvents().CreateEvent();
    if (!sample) {
        return;
    }
    sample->SetText(text);
    // Only the two balloon forms are replaced; any other form the new event has stays on the
    // sample.
    if (sample->GetForm() == kEventFormBalloonRight || sample->GetForm() == kEventFormBalloonLeft) {
        sample->SetForm(kPlainForm);
    }
    sample->GetAttr().AddFlags(kSampleFlag);
    view.BeginGesture(std::make_unique<CEventBatchGesture>(view, std::move(sample), byWeekday));
    IViewHost& host = view.Host();
    // The posted move with no button reaches the new gesture's placing step, so the sample appears
    // at the pointer before the user moves.
    host.PostMouseEvent(CMouseEvent::kMoveNoButton, 0, host.GetCursorPos());
    view.OnSetCursor();
}

CEventBatchGesture::CEventBatchGesture(CTembraView& view, std::unique_ptr<CEvent> sample,
                                       bool byWeekday)
    : CViewGesture(view), m_sample(std::move(sample)), m_byWeekday(byWeekday) {
    // The first step is placing: 101 for the date batch, 111 for the weekday batch.
    GoTo(Step::DatePlacing);
}

CEventBatchGesture::~CEventBatchGesture() = default;

void CEventBatchGesture::GoTo(Step dateStep) {
    // For example GoTo(Step::DatePressed) in the weekday batch stores 102 + 10 = 112, which is
    // WeekPressed.
    SetStep(static_cast<WORD>(static_cast<WORD>(dateStep) + (m_byWeekday ? kWeekStep : 0)));
}

CEventBatchGesture::Step CEventBatchGesture::DateStep() const {
    // The inverse of GoTo: a stored 112 in the weekday batch reads back as DatePressed.
    return static_cast<Step>(GetStep() - (m_byWeekday ? kWeekStep : 0));
}

void CEventBatchGesture::ShowSample(CDC* dc, bool show) {
    // The old sample is erased first, because inverting the same box again removes it; without a
    // dc the erase is skipped but the sample still counts as gone.
    if (m_drawn && m_sample && dc != nullptr) {
        m_view.InvertEventBox(dc, *m_sample, false);
    }
    m_drawn = false;
    if (!show || !m_sample) {
        return;
    }
    const CMouseEvent& mouse = Mouse();
    // The sample takes the cursor's date and row and an offset from the pointer within that cell
    // before it is drawn.
    m_sample->SetStartDate(mouse.GetCursorDate());
    m_sample->SetStartRow(static_cast<WORD>(mouse.GetCursorRow()));
    SetOffsetFromPoint(*m_sample, m_view.GetLayout(), mouse.GetPoint());
    m_view.InvertEventBox(dc, *m_sample, false);
    m_drawn = true;
}

void CEventBatchGesture::DrawFeedback(CDC* dc) {
    if (m_drawn && m_sample) {
        m_view.InvertEventBox(dc, *m_sample, false);
    }
}

void CEventBatchGesture::Cancel(CDC* dc) {
    ShowSample(dc, false);
    // With the sample gone, ShowSample, DrawFeedback and the dialog step have nothing to show.
    m_sample.reset();
}

void CEventBatchGesture::Place() {
    CDocumentState& state = *m_view.GetChartState();
    CAppState& app = *GetAppState();
    const CEvent& sample = *m_sample;
    const CTime start = m_view.GetLayout().GetStartDate();
    const CTime end = m_view.GetLayout().GetEndDate();
    const std::vector<CTime> dates = m_byWeekday
                                         ? ChosenDates(app.GetEventBatchWeeks(), start, end)
                                         : ChosenDates(app.GetEventBatchDates(), start, end);
    const CTime day = sample.GetStartDate();
    // The time of day is the sample's distance from midnight of its own date: a sample at 9:30
    // gives nine and a half hours, added to each chosen date.
    const CTimeSpan timeOfDay = day - CTime(day.GetYear(), day.GetMonth(), day.GetDay());
    CUndoHistory& undo = state.GetUndoHistory();
    // The transaction lives to the end of Place, so every event added in the loop belongs to one
    // undo step.
    const CEditTransaction edit(state.GetUndoHistory(), ChartChange::Objects);
    int placed = 0;
    for (const CTime& date : dates) {
        std::unique_ptr<CEvent> copy = m_view.GetChartEvents().CopyEvent(sample);
        // A copy that cannot be made is skipped; the other dates are still placed.
        if (!copy) {
            continue;
        }
        copy->SetStartDate(date + timeOfDay);
        CEvent* raw = copy.get();
        // Only when AddObj gives a non-null result is the event recorded for undo and counted.
        if (state.AddObj(copy.release(), TRUE) != nullptr) {
            undo.AddNew(raw);
            ++placed;
        }
    }
    if (!m_byWeekday) {
        // Only the date table records the count: five chosen dates with one copy failing give 4.
        app.GetEventBatchDates().count = placed;
    }
}

BOOL CEventBatchGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    const MouseCode code = mouse.GetCode();
    IViewHost& host = m_view.Host();
    switch (DateStep()) {
    case Step::DateDialog: {
        // The dialog again, on the tables as the last OK left them.
        const CPageLayout& layout = m_view.GetLayout();
        if (!AskBatch(m_byWeekday, m_sample->GetText(), layout.GetStartDate(),
                      layout.GetEndDate())) {
            // The sample waiting to be placed goes with the batch.
            Abandon(dc);
            return TRUE;
        }
        GoTo(Step::DatePlacing);
        // Posted events carry device coordinates, so the logical point is converted; the move then
        // shows the sample at once in the placing step.
        CPoint device = mouse.GetPoint();
        dc->LPtoDP(&device);
        host.PostMouseEvent(CMouseEvent::kMoveNoButton, 0, device);
        m_view.OnSetCursor();
        return TRUE;
    }
    case Step::DatePlacing:
        switch (code) {
        case CMouseEvent::kMoveNoButton:
        case CMouseEvent::kMoveLeft:
            ShowSample(dc, true);
            return TRUE;
        case CMouseEvent::kLeftPress:
            // The press moves the sample to the press point; the release only erases it, so the
            // copies take the date, row and offset set here.
            ShowSample(dc, true);
            GoTo(Step::DatePressed);
            return TRUE;
        case CMouseEvent::kRightRelease:
            // The dialog does not open now: it runs at the next mouse event, in the dialog step.
            ShowSample(dc, false);
            GoTo(Step::DateDialog);
            return TRUE;
        default:
            return FALSE;
        }
    case Step::DatePressed:
        if (code == CMouseEvent::kLeftRelease) {
            ShowSample(dc, false);
            GoTo(Step::DatePlaced);
            // Place reads the sample, so it is dropped only after the copies are made.
            Place();
            m_sample.reset();
            Finish();
            return TRUE;
        }
        if (code == CMouseEvent::kRightRelease) {
            // The sample stays drawn at the press point and follows the pointer again from the
            // next move.
            GoTo(Step::DatePlacing);
            return TRUE;
        }
        return FALSE;
    default:
        // Any other stored step drops the gesture and leaves the event untaken.
        Abandon(dc);
        return FALSE;
    }
}

} // namespace tembra
