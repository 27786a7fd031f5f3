/*
 * Drives one new process through the draw operation's mouse steps. Begin starts a gesture on a
 * left press or double click in the time area, and OnMouse hands the first event to Press and each
 * later one to the handler for the current Step. DrawStart creates the process, which m_drawing
 * holds while its span follows the pointer; the document takes it only in Commit, inside one edit
 * transaction. The feedback is an inversion: Show draws it and sets m_drawn, and Erase draws it
 * again to remove it, so every change to m_span or m_bendRow must fall between an Erase and a
 * Show.
 */
#include "view/core/KouteiDrawGesture.h"

#include "document/AppState.h"
#include "document/DocProcessEngine.h"
#include "document/TembraDoc.h"
#include "document/requests/PositionRequest.h"
#include "document/state/EditTransaction.h"
#include "model/ConfigOperation.h"
#include "model/Koutei.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "view/core/GestureSupport.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

namespace tembra {

namespace {

constexpr UINT kNoDrawing = 5004;      // "参考線データが異常です"
constexpr UINT kRelationEnd = 5041;    // the end must lie on a start node
constexpr UINT kRelationStart = 5042;  // the start must lie on an end node
constexpr WORD kLinkedSubStyle = 0x80; // a node's connection mark
constexpr WORD kLinkedSize = 100;
// The term bar's shown flag the focus is asked with.
constexpr int kFocusKouteiCombo = 1;

// The low byte of the chart's configured process style is the line shape; a gate shape adds the
// bend steps and the bend offset.
WORD LineShapeOf(const CTembraDoc& doc) {
    return static_cast<WORD>(doc.GetState().GetSyokiSet().GetChart().GetKouteiAttr().m_style &
                             0xFF);
}

} // namespace

BOOL CKouteiDrawGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse) {
    const MouseCode code = mouse.GetCode();
    const bool inChart = InTimeArea(view.GetLayout(), mouse.GetPoint());
    // Moves with no button or with the left button only refresh the cursor date label, which shows
    // only while the pointer is over the view and in the time area, and leave the event untaken.
    if (code == CMouseEvent::kMoveNoButton || code == CMouseEvent::kMoveLeft) {
        view.FormatCursorDate(dc, view.IsCursorOverView() && inChart ? 1 : 0);
        return FALSE;
    }
    // A double click on a date only deselects and is not taken; one whose cursor date is zero
    // falls through and, inside the chart, begins a draw as a left press does.
    if (code == CMouseEvent::kDoubleClick && mouse.GetCursorDate().GetTime() != 0) {
        if (view.GetDocument()->GetState().GetSelCount() > 0) {
            view.GetDocument()->GetState().UnselectAll();
        }
        return FALSE;
    }
    if ((code != CMouseEvent::kLeftPress && code != CMouseEvent::kDoubleClick) || !inChart) {
        return FALSE;
    }
    // The gesture's first OnMouse call goes to Press whatever event it carries, because m_begun is
    // still false.
    return view.StartGesture(std::make_unique<CKouteiDrawGesture>(view), dc);
}

CKouteiDrawGesture::CKouteiDrawGesture(CTembraView& view) : CViewGesture(view) {}

CKouteiDrawGesture::~CKouteiDrawGesture() = default;

CTembraDoc& CKouteiDrawGesture::Doc() const {
    return *m_view.GetDocument();
}

// ---- Feedback -----------------------------------------------------------------------------------

void CKouteiDrawGesture::Invert(CDC* dc) {
    // The span is written into the process at every inversion, so m_drawing always holds the
    // position last shown.
    CKoutei* process = m_drawing.get();
    if (process == nullptr) {
        AfxMessageBox(kNoDrawing);
        return;
    }
    CTembraDoc& doc = Doc();
    process->SetStartDate(m_span.GetStartDate());
    process->SetEndDate(m_span.GetEndDate());
    process->SetStartRow(m_span.GetStartRow());
    process->SetEndRow(m_span.GetEndRow());
    const WORD shape = LineShapeOf(doc);
    process->SetLineShape(shape);
    // The bend is stored as an offset from the row of the earlier end: a start at row 3 on day 10,
    // an end at row 8 on day 12 and a bend at row 6 give 3. When the dates are equal, the end row
    // is the base.
    if (shape == kLineShapeGate) {
        const int earlier =
            m_span.GetStartDate() < m_span.GetEndDate() ? m_span.GetStartRow() : m_span.GetEndRow();
        process->GetLines()->SetBendOffset(static_cast<short>(m_bendRow - earlier));
    }
    const WORD defaultSize = doc.GetState().GetSyokiSet().GetChart().GetLandAttr().m_size;
    // Linked ends take the fixed connection size and mark; the others take the chart's default
    // node size and no sub-style.
    const auto mark = [&](CLand* land, bool linked) {
        land->SetSubStyle(linked ? kLinkedSubStyle : 0);
        land->SetSize(linked ? kLinkedSize : defaultSize);
    };
    mark(process->GetStartLand(), m_startLinked);
    mark(process->GetEndLand(), m_endLinked);
    m_view.GetLayout().DrawChartObject(dc, process, ChartDrawMode::Feedback);
    m_view.DrawTrackDate(dc, process, &m_span);
}

void CKouteiDrawGesture::Erase(CDC* dc) {
    // Erase inverts only when the feedback is marked drawn, so a second Erase leaves the window
    // alone. It clears m_drawn even without a dc.
    if (m_drawn && m_drawing && dc != nullptr) {
        Invert(dc);
    }
    m_drawn = false;
}

void CKouteiDrawGesture::Show(CDC* dc) {
    Invert(dc);
    m_drawn = true;
}

void CKouteiDrawGesture::DrawFeedback(CDC* dc) {
    // This redraw does not change m_drawn, so the mark stays in step with what is on the window.
    if (m_drawn && m_drawing) {
        Invert(dc);
    }
}

void CKouteiDrawGesture::Cancel(CDC* dc) {
    Erase(dc);
    // Only an existing process can have picked nodes, so the selection is left alone before
    // DrawStart.
    if (m_drawing) {
        // The nodes the ends snapped to were selected by their picks.
        Doc().GetState().UnselectAll();
    }
    m_drawing.reset();
}

// ---- The steps ----------------------------------------------------------------------------------

BOOL CKouteiDrawGesture::Press(CDC* dc) {
    CMouseEvent& mouse = Mouse();
    m_view.FormatCursorDate(dc, 0);
    // The press puts both ends at the cursor's date and row, so the span starts with no length.
    m_span = CChartPos();
    m_span.SetStartDate(mouse.GetCursorDate());
    m_span.SetStartRow(static_cast<WORD>(mouse.GetCursorRow()));
    m_span.SetEndDate(mouse.GetCursorDate());
    m_span.SetEndRow(static_cast<WORD>(mouse.GetCursorRow()));
    const bool typed = mouse.IsAlt();
    // If the Alt dialog is cancelled, the gesture ends before any process is created.
    if (typed) {
        if (!m_view.AskPosition(PositionRequest::TemplateFor(true, m_view.IsElapsedChart()),
                                m_span)) {
            Finish();
            return TRUE;
        }
        // The start is where the dialog put the span's end: the press fixes it there at once,
        // as its release would.
        m_span.SetStartDate(m_span.GetEndDate());
        m_span.SetStartRow(m_span.GetEndRow());
        m_view.PointAt(dc, m_view.SpanEndPoint(m_span), 0);
    }
    // DrawStart picks at the stored start point, so the snap uses the press position even if the
    // pointer has moved before the release.
    mouse.StoreStart();
    mouse.StoreLast();
    m_drawn = false;
    Go(Step::Pressed);
    // Without Alt, the process is created at the release or at the first left-button move, in the
    // Pressed step.
    return typed ? DrawStart(dc) : TRUE;
}

BOOL CKouteiDrawGesture::DrawStart(CDC* dc) {
    CTembraDoc& doc = Doc();
    CMouseEvent& mouse = Mouse();
    // The process gets no number yet; AssignSeqNumber gives it one in Commit. If creation fails,
    // the gesture ends and the event is not taken.
    m_drawing = doc.GetState().CreateKouteiNoNumber(nullptr);
    if (!m_drawing) {
        Finish();
        return FALSE;
    }
    // A plain process needs no link. A relation line meets its link only when the start pick lands
    // on another process's end node.
    const bool relation = m_drawing->IsRelationLine() != 0;
    bool linkMet = !relation;
    CKoutei* hit = nullptr;
    const CPoint start = mouse.GetStartPoint();
    const int bits = m_view.Picker().PickKouteiNode(dc, mouse, start, relation ? 1 : 0, &hit);
    // The bits must equal kPickedLine exactly, so a pick that also reports a node does not count
    // as starting on a line.
    m_startOnLine = bits == CTembraView::kPickedLine;
    if ((bits & CTembraView::kPickedLine) != 0) {
        m_startLinked = true;
    }
    // The start snaps to the node that was hit. If both bits are set, the end node is applied
    // second and wins.
    if ((bits & CTembraView::kPickedStart) != 0 && hit != nullptr) {
        m_span.SetStartDate(hit->GetStartTime());
        m_span.SetStartRow(hit->GetStartRow());
    }
    if ((bits & CTembraView::kPickedEnd) != 0 && hit != nullptr) {
        m_span.SetStartDate(hit->GetEndTime());
        m_span.SetStartRow(hit->GetEndRow());
        if (relation) {
            const CObSeqNumber& number = hit->GetSeqNumber();
            m_drawing->SetStartLandNo(number.GetHigh(), number.GetLow());
            if ((hit->GetEndLand()->GetSubStyle() & kLinkedSubStyle) != 0) {
                m_startLinked = true;
            }
            linkMet = true;
        }
    }
    if (!linkMet) {
        Ui().Beep(MB_ICONEXCLAMATION);
        AfxMessageBox(kRelationStart);
        Abandon(dc);
        return TRUE;
    }
    // The end and the bend row begin at the current cursor, so the first feedback is drawn from
    // the snapped start to the pointer.
    m_span.SetEndDate(mouse.GetCursorDate());
    m_span.SetEndRow(static_cast<WORD>(mouse.GetCursorRow()));
    m_bendRow = static_cast<WORD>(mouse.GetCursorRow());
    // Any pending repaint is painted first, so it cannot paint over the inverted feedback.
    m_view.Host().UpdateWindow();
    Show(dc);
    Go(LineShapeOf(doc) == kLineShapeGate ? Step::BendFollowing : Step::EndFollowing);
    return TRUE;
}

BOOL CKouteiDrawGesture::DrawEndPress(CDC* dc) {
    CTembraDoc& doc = Doc();
    CMouseEvent& mouse = Mouse();
    const bool typed = mouse.IsAlt();
    if (typed) {
        // The feedback is erased while the dialog is up. If the dialog is cancelled, it is shown
        // again and the step stays EndFollowing.
        Erase(dc);
        const bool ok = m_view.AskPosition(
            PositionRequest::TemplateFor(false, m_view.IsElapsedChart()), m_span);
        if (!ok) {
            Show(dc);
            return TRUE;
        }
        // The end is where the dialog put it.
        m_view.PointAt(dc, m_view.SpanEndPoint(m_span), 0);
    }
    const WORD shape = LineShapeOf(doc);
    // A process started on another's line and ended on that row would lie along the line: a
    // link of no height. One started on a node and ended later on its row continues the chain.
    if (IsUnmoved(m_span) ||
        (shape != kLineShapeGate && m_startOnLine && m_span.GetStartRow() == m_span.GetEndRow())) {
        Ui().Beep(MB_ICONEXCLAMATION);
        if (!m_drawn) {
            Show(dc);
        }
        return TRUE;
    }
    Erase(dc);
    // The end's pick selects the node it lands on. This count lets takeBack unselect back to it,
    // and the loop stops if CancelLastSel fails.
    m_selCount = doc.GetState().GetSelCount();
    m_endLinked = false;
    const bool relation = m_drawing->IsRelationLine() != 0;
    bool linkMet = !relation;
    CKoutei* hit = nullptr;
    const CPoint point = mouse.GetPoint();
    const int bits = m_view.Picker().PickKouteiNode(dc, mouse, point, relation ? 2 : 0, &hit);
    const auto takeBack = [&] {
        while (doc.GetState().GetSelCount() > m_selCount &&
               doc.GetState().CancelLastSel() != FALSE) {
        }
    };
    bool confirm = false;
    if ((bits & CTembraView::kPickedLine) != 0) {
        if (m_span.GetStartRow() == m_span.GetEndRow()) {
            // A level process ending on another's line would lie along it.
            takeBack();
            Ui().Beep(MB_ICONEXCLAMATION);
            Show(dc);
            return TRUE;
        }
        m_endLinked = true;
        confirm = true;
    }
    if ((bits & CTembraView::kPickedStart) != 0 && hit != nullptr) {
        m_span.SetEndDate(hit->GetStartTime());
        m_span.SetEndRow(hit->GetStartRow());
        if (relation) {
            const CObSeqNumber& number = hit->GetSeqNumber();
            m_drawing->SetEndLandNo(number.GetHigh(), number.GetLow());
            linkMet = true;
        }
    }
    // An end node only moves the span. For a relation line it does not meet the link, so unless a
    // line was also hit, the end is refused with kRelationEnd.
    if ((bits & CTembraView::kPickedEnd) != 0 && hit != nullptr) {
        m_span.SetEndDate(hit->GetEndTime());
        m_span.SetEndRow(hit->GetEndRow());
    }
    m_view.Host().UpdateWindow();
    Show(dc);
    // The release in the EndPressed step commits; a typed end commits here.
    if (linkMet || confirm) {
        Go(Step::EndPressed);
        // A typed end needs no release: the process is made at once.
        if (typed) {
            Commit(dc);
        }
        return TRUE;
    }
    // A refused end keeps the feedback and the EndFollowing step, so the user can press again
    // elsewhere.
    takeBack();
    Ui().Beep(MB_ICONEXCLAMATION);
    AfxMessageBox(kRelationEnd);
    return TRUE;
}

BOOL CKouteiDrawGesture::Follow(CDC* dc, bool bendToo) {
    CMouseEvent& mouse = Mouse();
    // A pointer still on the same date and row over the view changes nothing, so nothing is
    // redrawn and the event is not taken.
    if (m_view.IsCursorOverView() && mouse.GetCursorDate() == m_span.GetEndDate() &&
        mouse.GetCursorRow() == m_span.GetEndRow()) {
        return FALSE;
    }
    Erase(dc);
    m_view.ScrollForCursor(dc, mouse.GetPoint().x, mouse.GetPoint().y);
    m_span.SetEndDate(mouse.GetCursorDate());
    m_span.SetEndRow(static_cast<WORD>(mouse.GetCursorRow()));
    if (bendToo) {
        m_bendRow = static_cast<WORD>(mouse.GetCursorRow());
    }
    Show(dc);
    return TRUE;
}

void CKouteiDrawGesture::Commit(CDC* dc) {
    CTembraDoc& doc = Doc();
    CConfigOperation& config = doc.GetState().GetOperation();
    Erase(dc);
    bool failed = false;
    {
        // The transaction's block closes before the failure check, so Forget acts on the finished
        // step.
        const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Objects);
        CKoutei* process = m_drawing.get();
        // The nodes the end's pick selected get their new mark before UnselectAll clears the
        // selection.
        if (doc.GetState().GetSelCount() > m_selCount) {
            // The nodes the end landed on become connection nodes of the new process's size.
            doc.SetLandAttr(kLinkedSubStyle, static_cast<int>(process->GetEndLand()->GetSize()));
            process->SetLineShape(LineShapeOf(doc));
        }
        doc.GetState().UnselectAll();
        doc.GetState().AssignSeqNumber(process);
        const bool relation = process->IsRelationLine() != 0;
        // A relation line is always added unselected. A plain one is added selected only when the
        // template style is set. From here the document owns the object, and process is a borrowed
        // pointer.
        if (!relation && config.GetKouTempStyle() != 0) {
            process->Select();
            doc.GetState().AddSel(m_drawing.release());
        } else {
            process->Deselect();
            doc.GetState().AddObj(m_drawing.release());
        }
        doc.GetState().GetUndoHistory().AddNew(process);
        if (relation) {
            // Spare days are the calendar-free span minus the holidays between the ends: 10 days
            // with 3 holidays give 7. A negative span becomes zero, and no holidays are subtracted
            // from it.
            CTimeSpan span = process->CalcSpan(static_cast<const CCalendar*>(nullptr));
            if (span.GetTimeSpan() < 0) {
                span = CTimeSpan();
            } else {
                span -= doc.GetState().GetWorkCalendar().GetHolidayTime(process->GetStartTime(),
                                                                        process->GetEndTime());
            }
            process->SetSpareDays(span);
            failed = PropagateKankei(doc) == 0;
        }
    }
    if (failed) {
        // The numbers could not be carried along the chain: the step is dropped, not undone.
        doc.GetState().GetUndoHistory().Forget();
    }
    // The next thing to type is the new process's term.
    GetAppState()->FocusYogoCombo(kFocusKouteiCombo);
    // With the term setting on, the mode and operation are saved before the view switches to term
    // mode.
    if (config.GetWithYogo() != 0) {
        config.SaveMode();
        config.SaveOperation();
        m_view.ChangeToTermMode();
    }
    Finish();
}

BOOL CKouteiDrawGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    CTembraDoc& doc = Doc();
    const MouseCode code = mouse.GetCode();
    if (!m_begun) {
        m_begun = true;
        return Press(dc);
    }
    const Step step = At<Step>();
    // While a repaint is pending in the drawing steps, events are left untaken so the inversion is
    // not drawn onto a stale window.
    if (step >= Step::BendFollowing && step <= Step::EndPressed) {
        CRect pending;
        if (m_view.Host().GetUpdateRect(pending)) {
            return FALSE;
        }
    }
    switch (step) {
    case Step::Pressed:
        // A right release before the process exists ends the gesture with nothing made.
        if (code == CMouseEvent::kRightRelease) {
            Finish();
            return TRUE;
        }
        if (code != CMouseEvent::kLeftRelease && code != CMouseEvent::kMoveLeft) {
            return FALSE;
        }
        return DrawStart(dc);
    case Step::BendFollowing:
        if (code == CMouseEvent::kLeftPress) {
            // A bend press is refused when the span has not moved, or when a linked start would
            // give a flat line.
            if (IsUnmoved(m_span) ||
                (m_startLinked && m_drawing->GetStartRow() == m_drawing->GetEndRow())) {
                Ui().Beep(MB_ICONEXCLAMATION);
                return TRUE;
            }
            Go(Step::BendPressed);
            return TRUE;
        }
        if (code == CMouseEvent::kRightRelease) {
            Abandon(dc);
            return TRUE;
        }
        if (code == CMouseEvent::kMoveNoButton || code == CMouseEvent::kMoveLeft) {
            return Follow(dc, true);
        }
        return FALSE;
    case Step::BendPressed:
        // After this release, Follow no longer moves m_bendRow. A right release returns to placing
        // the bend.
        if (code == CMouseEvent::kLeftRelease) {
            Go(Step::EndFollowing);
            return TRUE;
        }
        if (code == CMouseEvent::kRightRelease) {
            Go(Step::BendFollowing);
            return TRUE;
        }
        return FALSE;
    case Step::EndFollowing:
        if (code == CMouseEvent::kLeftPress) {
            return DrawEndPress(dc);
        }
        if (code == CMouseEvent::kRightRelease) {
            Abandon(dc);
            return TRUE;
        }
        if (code == CMouseEvent::kMoveNoButton || code == CMouseEvent::kMoveLeft) {
            return Follow(dc, false);
        }
        return FALSE;
    case Step::EndPressed:
        if (code == CMouseEvent::kLeftRelease) {
            Commit(dc);
            return TRUE;
        }
        // Stepping back unselects the nodes the end snapped to. The span keeps the snapped end
        // until the next move.
        if (code == CMouseEvent::kRightRelease) {
            Erase(dc);
            m_endLinked = false;
            while (doc.GetState().GetSelCount() > m_selCount &&
                   doc.GetState().CancelLastSel() != FALSE) {
            }
            m_view.Host().UpdateWindow();
            Show(dc);
            Go(Step::EndFollowing);
            return TRUE;
        }
        return FALSE;
    // Any other step abandons the gesture and leaves the event untaken.
    default:
        Abandon(dc);
        return FALSE;
    }
}

} // namespace tembra
