// A process joined to two others by relation lines, dragged with the mouse in a chart window: as
// the drag ends, the lines into it and out of it are drawn again to its new place, and one undo
// takes the drag and the lines back. A drag onto the process a line comes from, after which the
// line cannot be mended, is shown crossed out while it is held and refused when it is let go.
#include "ViewWindowFixture.h"

#include "document/state/ObjectSets.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiEngine.h"
#include "model/Koutei.h"
#include "model/OperationState.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace tembra {
namespace {

class RelationDragWindowTest : public test::ViewWindowFixture {
protected:
    CKoutei* AddProcess(int startDay, int endDay, int row) {
        CChartPos pos;
        pos.SetStartDate(ChartDay(startDay));
        pos.SetEndDate(ChartDay(endDay));
        pos.SetStartRow(static_cast<WORD>(row));
        pos.SetEndRow(static_cast<WORD>(row));
        std::unique_ptr<CKoutei> process = doc->GetState().CreateKoutei(&pos, AssignNumber::Yes);
        // Calendar days: the drag moves plain days, and a line's spare days are its days.
        process->GetLines()->GetAttr().m_holiday = 0;
        CKoutei* raw = process.get();
        doc->GetState().AddObj(process.release(), FALSE);
        return raw;
    }
    // A relation line from the end of one to the start of the other, drawn somewhere else.
    CObSeqNumber AddRelation(const CKoutei& from, const CKoutei& to) {
        CKoutei* line = AddProcess(0, 1, from.GetEndRow());
        line->SetRelationLine(1);
        line->SetStartLandNo(from.GetSeqNumber().GetHigh(), from.GetSeqNumber().GetLow());
        line->SetEndLandNo(to.GetSeqNumber().GetHigh(), to.GetSeqNumber().GetLow());
        return line->GetSeqNumber();
    }
    const CKoutei* Find(const CObSeqNumber& number) const {
        const CKoutei* found = doc->GetState().FindKouteiByNumber(number, 0);
        return found != nullptr ? found : doc->GetState().FindSelKouteiByNumber(number, 0);
    }
};

TEST_F(RelationDragWindowTest, TheLinesOfADraggedProcessFollowItAndOneUndoTakesAllBack) {
    // Three rows below everything the sample chart holds.
    const int row =
        doc->GetObjectsExtent(ObjectSets::Unselected | ObjectSets::Selection, LineSelection::Any)
            .GetEndRow() +
        2;
    const CKoutei* a = AddProcess(3, 5, row);
    const CKoutei* b = AddProcess(8, 10, row + 1);
    const CKoutei* c = AddProcess(16, 18, row + 2);
    const CObSeqNumber intoB = AddRelation(*a, *b);
    const CObSeqNumber outOfB = AddRelation(*b, *c);
    const CObSeqNumber numberB = b->GetSeqNumber();
    doc->GetProcessEngine().GetKouteiChains().PropagateKankei();
    ASSERT_EQ(Find(intoB)->GetEndTime(), ChartDay(8));
    ASSERT_EQ(Find(outOfB)->GetStartTime(), ChartDay(10));
    doc->GetState().GetUndoHistory().Forget();

    Show(QSize(900, 700));
    QApplication::processEvents();
    QWidget* port = Pane().viewport();
    ASSERT_LE(row + 2, Pane().View().GetPageLayout().GetLastRow());
    ASSERT_TRUE(port->rect().contains(Pixel(18, row + 2))) << "the rows lie in the window";
    doc->GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    doc->GetState().GetOperation().SetOperation(COperationState::kOpEdit);
    QApplication::processEvents();

    // B, picked on its line inside its second day and clear of its nodes, dragged three days
    // later. (A day's first pixel can belong to the day before: the pointer's day is the day
    // whose cell it is in.)
    const QPoint on = Pixel(9, row + 1) + QPoint(2, 0);
    QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, on);
    QApplication::processEvents();
    ASSERT_EQ(doc->GetState().GetSelCount(), 1);
    // Measured where the drag happens: the chart's scale need not give every day one width.
    const QPoint shift = Pixel(12, row + 1) - Pixel(9, row + 1);
    Send(QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, on + shift, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseMove, on + shift, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, on + shift, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(doc->GetState().GetOperation().GetState(), 0);

    EXPECT_EQ(Find(numberB)->GetStartTime(), ChartDay(11));
    EXPECT_EQ(Find(numberB)->GetEndTime(), ChartDay(13));
    EXPECT_EQ(Find(intoB)->GetStartTime(), ChartDay(5));
    EXPECT_EQ(Find(intoB)->GetEndTime(), ChartDay(11));
    EXPECT_EQ(Find(outOfB)->GetStartTime(), ChartDay(13));
    EXPECT_EQ(Find(outOfB)->GetStartRow(), row + 1);
    EXPECT_EQ(Find(outOfB)->GetEndTime(), ChartDay(16));
    EXPECT_EQ(Find(outOfB)->GetSpareDays(), CTimeSpan(3, 0, 0, 0));

    Pane().View().OnEditUndo();
    QApplication::processEvents();
    // The drag put copies in the place of B as it went: B is found again by its number.
    ASSERT_NE(Find(numberB), nullptr);
    EXPECT_EQ(Find(numberB)->GetStartTime(), ChartDay(8));
    EXPECT_EQ(Find(numberB)->GetEndTime(), ChartDay(10));
    EXPECT_EQ(Find(intoB)->GetEndTime(), ChartDay(8));
    EXPECT_EQ(Find(outOfB)->GetStartTime(), ChartDay(10));
    EXPECT_EQ(Find(outOfB)->GetSpareDays(), CTimeSpan(6, 0, 0, 0));
}

TEST_F(RelationDragWindowTest, ADropThatALineCannotFollowIsShownCrossedOutAndRefused) {
    test::ScopedUi ui;
    // Two rows below the sample chart's processes, above its event.
    int row = 0;
    for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
        if (const auto* process = dynamic_cast<const CKoutei*>(doc->GetState().GetNextObj(pos))) {
            row = std::max<int>(row, std::max(process->GetStartRow(), process->GetEndRow()) + 2);
        }
    }
    // B right after A on one row, the line from A's end to B's start.
    const CKoutei* a = AddProcess(5, 6, row);
    const CKoutei* b = AddProcess(7, 10, row);
    const CObSeqNumber numberB = b->GetSeqNumber();
    const CObSeqNumber line = AddRelation(*a, *b);
    doc->GetProcessEngine().GetKouteiChains().PropagateKankei();
    doc->GetState().GetUndoHistory().Forget();

    Show(QSize(900, 700));
    QApplication::processEvents();
    QWidget* port = Pane().viewport();
    ASSERT_TRUE(port->rect().contains(Pixel(10, row))) << "the row lies in the window";
    doc->GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    doc->GetState().GetOperation().SetOperation(COperationState::kOpEdit);
    QApplication::processEvents();
    const QPoint on = Pixel(8, row) + QPoint(2, 0);
    QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, on);
    QApplication::processEvents();
    ASSERT_EQ(doc->GetState().GetSelCount(), 1);
    const QImage before = Picture(Pane());

    // B held two days earlier, onto A: lengthening the line back would push B, which then
    // starts where A starts, and A's end is the line's start.
    const QPoint shift = Pixel(6, row) - Pixel(8, row);
    Send(QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, on + shift, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseMove, on + shift, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(doc->GetState().GetOperation().GetState(), 2) << "dragging";
    const QImage held = Picture(Pane());
    if (const char* keep = std::getenv("TEMBRA_KEEP_IMAGES")) {
        held.save(QString::fromUtf8(keep) + "/refused_drop.png");
    }
    EXPECT_NE(held, before) << "the feedback is on the window";
    Send(QEvent::MouseButtonRelease, on + shift, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(doc->GetState().GetOperation().GetState(), 0);

    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].stringId, 5039u);
    EXPECT_EQ(Find(numberB)->GetStartTime(), ChartDay(7)) << "B stays";
    EXPECT_EQ(Find(line)->GetEndTime(), ChartDay(7));
    EXPECT_FALSE(doc->GetState().GetUndoHistory().CanUndo()) << "nothing recorded";
    // The drag took B whole, its nodes with its line, and the refused drop leaves it so: the
    // window shows that as it paints the chart without its kept picture.
    const QImage after = Picture(Pane());
    Pane().SetPictureKept(false);
    EXPECT_EQ(after, Picture(Pane())) << "the feedback, its cross included, is gone";
}

} // namespace
} // namespace tembra
