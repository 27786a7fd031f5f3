// What the chart window shows while processes are dragged through it: the feedback of a drag that
// has come to a place over many steps is the feedback of a drag that went there at once, and a
// drag given up leaves the window as it was before the press. The feedback of each step is drawn
// with what the steps before it kept (the copies of the processes drawn, the regions of their
// inverted figures); the window's own pictures are the oracle.
#include "ViewWindowFixture.h"

#include "document/ChartLayers.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiEngine.h"
#include "model/Koutei.h"
#include "model/OperationState.h"

#include <QImage>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace tembra {
namespace {

constexpr int kRow = 4;

class ProcessDragPictureTest : public test::ViewWindowFixture {
protected:
    // A chart of its own over a quarter: a chain of three processes on one row, joined by
    // relation lines, with a process hanging on the end of each (a row below), so that a drag
    // of the chain pushes them.
    ProcessDragPictureTest() {
        doc->OnCloseDocument();
        doc = std::make_unique<CTembraDoc>();
        doc->OnNewDocument();
        doc->GetChartLayers().CreateLayers();
        CSyokiSet& set = doc->GetState().GetSyokiSet();
        set.SetStartDate(CTime(2027, 4, 1));
        set.SetEndDate(CTime(2027, 6, 30));
        set.CalcDateThinning();
        CKoutei* before = nullptr;
        for (int i = 0; i < 3; ++i) {
            const int start = 10 + 8 * i;
            CKoutei* process = Add(start, start + 3, kRow, kRow);
            Add(start + 3, start + 5, kRow, kRow + 1);
            if (before != nullptr) {
                CKoutei* line = Add(start - 5, start, kRow, kRow);
                line->SetRelationLine(1);
                line->SetLineShape(kLineShapeRelation);
                line->SetStartLandNo(before->GetSeqNumber().GetHigh(),
                                     before->GetSeqNumber().GetLow());
                line->SetEndLandNo(process->GetSeqNumber().GetHigh(),
                                   process->GetSeqNumber().GetLow());
            }
            chain.push_back(process);
            before = process;
        }
        doc->GetProcessEngine().GetKouteiChains().PropagateKankei();
        doc->GetState().GetUndoHistory().Forget();
    }

    CKoutei* Add(int start, int end, int startRow, int endRow) {
        CChartPos pos;
        pos.SetStartDate(ChartDay(start));
        pos.SetEndDate(ChartDay(end));
        pos.SetStartRow(static_cast<WORD>(startRow));
        pos.SetEndRow(static_cast<WORD>(endRow));
        std::unique_ptr<CKoutei> process = doc->GetState().CreateKoutei(&pos, AssignNumber::Yes);
        process->GetLines()->GetAttr().m_holiday = 0;
        if (startRow != endRow) {
            process->SetLineShape(kLineShapeElbowVH);
        }
        CKoutei* raw = process.get();
        doc->GetState().AddObj(process.release(), FALSE);
        return raw;
    }

    // The pointer pressed on the first process of the chain on the day given, handed to the
    // drag, and taken to each place in turn (days after the press); what the window shows then.
    QImage DragThrough(int pressDay, const std::vector<int>& days) {
        const QPoint press = Pixel(pressDay, kRow);
        Send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, press + QPoint(0, 1), Qt::NoButton, Qt::LeftButton);
        for (const int day : days) {
            Send(QEvent::MouseMove, QPoint(Pixel(pressDay + day, kRow).x(), press.y()),
                 Qt::NoButton, Qt::LeftButton);
        }
        EXPECT_EQ(doc->GetState().GetOperation().GetState(), 2) << "the drag runs";
        return Picture(Pane());
    }
    // The drag given up with Escape, and the button let go.
    void GiveUp(int pressDay) {
        QTest::keyClick(Pane().viewport(), Qt::Key_Escape);
        QApplication::processEvents();
        Send(QEvent::MouseButtonRelease, Pixel(pressDay, kRow), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(doc->GetState().GetOperation().GetState(), 0);
    }

    std::vector<CKoutei*> chain;
};

TEST_F(ProcessDragPictureTest, AFeedbackDrawnOverManyStepsIsTheOneOfASingleStep) {
    struct Case {
        const char* name;
        std::function<void(CKoutei&)> select;
        int pressDay;
    };
    const Case cases[] = {
        // The whole processes, taken on a line: the picked one and every process the chain
        // pushes are drawn.
        {"whole processes", [](CKoutei& p) { p.Select(); }, 11},
        // Their ends alone, taken at the first one's end: each selected process is drawn as the
        // drag stretches it.
        {"ends alone",
         [](CKoutei& p) {
             p.SelectLines();
             p.SelectEndLand();
         },
         13},
    };
    Show(QSize(900, 600));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->GetState().UnselectAll(FALSE);
        for (CKoutei* process : chain) {
            c.select(*process);
            doc->GetState().SelectAt(doc->GetState().FindObj(process));
        }
        doc->GetState().GetOperation().SetMode(COperationState::kModeKoutei);
        doc->GetState().GetOperation().SetOperation(COperationState::kOpMove);
        Pane().UpdateWindow();
        QApplication::processEvents();
        const QImage before = Picture(Pane());

        const QImage walked = DragThrough(c.pressDay, {3, 6, 2, 9, 5, 1, 4});
        EXPECT_NE(walked, before) << "the drag showed no feedback";
        GiveUp(c.pressDay);
        EXPECT_EQ(Picture(Pane()), before) << "the feedback given up left pixels behind";

        const QImage direct = DragThrough(c.pressDay, {4});
        EXPECT_EQ(walked, direct);
        GiveUp(c.pressDay);
        EXPECT_EQ(Picture(Pane()), before);
        EXPECT_FALSE(doc->GetState().GetUndoHistory().CanUndo());
    }
}

} // namespace
} // namespace tembra
