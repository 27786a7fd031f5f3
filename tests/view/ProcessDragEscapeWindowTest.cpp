// A process of calendar days and one of working days, joined and selected, dragged with the mouse
// in a chart window whose dates move round the holidays, and given up with Escape: neither while
// the drag goes on nor after it has the chart changed, and the mouse is let go.
#include "ViewWindowFixture.h"

#include "model/Calendar.h"
#include "model/Koutei.h"
#include "model/OperationState.h"
#include "support/ArchiveBytes.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <vector>

namespace tembra {
namespace {

class ProcessDragEscapeWindowTest : public test::ViewWindowFixture {
protected:
    CKoutei* AddSelected(int startDay, int endDay, int row, bool workingDays) {
        CChartPos pos;
        pos.SetStartDate(ChartDay(startDay));
        pos.SetEndDate(ChartDay(endDay));
        pos.SetStartRow(static_cast<WORD>(row));
        pos.SetEndRow(static_cast<WORD>(row));
        std::unique_ptr<CKoutei> process = doc->GetState().CreateKoutei(&pos, AssignNumber::Yes);
        process->GetLines()->GetAttr().m_holiday = workingDays ? 1 : 0;
        process->Select();
        CKoutei* raw = process.get();
        doc->GetState().SelectAt(doc->GetState().AddObj(process.release(), FALSE));
        return raw;
    }
    // Every object where it stands and as it is saved.
    std::vector<const CDataHeader*> Places() const {
        std::vector<const CDataHeader*> all;
        for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
            all.push_back(doc->GetState().GetNextObj(pos));
        }
        all.push_back(nullptr);
        for (POSITION pos = doc->GetState().GetHeadSelPosition(); pos != nullptr;) {
            all.push_back(doc->GetState().GetNextSel(pos));
        }
        return all;
    }
    std::vector<test::Bytes> Stored() {
        std::vector<test::Bytes> all;
        for (auto* list : {&doc->GetState().GetObjList(), &doc->GetState().GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                all.push_back(test::Store(*list->GetNext(pos), *doc));
            }
            all.emplace_back();
        }
        return all;
    }
};

TEST_F(ProcessDragEscapeWindowTest, EscapeLeavesTheChartAsItWas) {
    const int row =
        doc->GetObjectsExtent(ObjectSets::Unselected | ObjectSets::Selection, LineSelection::Any)
            .GetEndRow() +
        2;
    doc->GetState().GetOperation().SetHolidayAuto(1);
    for (const int day : {9, 10, 16, 17}) {
        const CTime date = ChartDay(day);
        doc->GetState().GetWorkCalendar().AddDayFlag(date.GetYear(), date.GetMonth(), date.GetDay(),
                                                     CCalendar::kRuleHoliday);
    }
    AddSelected(4, 7, row, false);
    AddSelected(7, 12, row, true);
    ASSERT_FALSE(doc->GetState().GetUndoHistory().CanUndo());

    Show(QSize(900, 700));
    QApplication::processEvents();
    QWidget* port = Pane().viewport();
    ASSERT_TRUE(port->rect().contains(Pixel(20, row))) << "the row lies in the window";
    doc->GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    doc->GetState().GetOperation().SetOperation(COperationState::kOpMove);
    QApplication::processEvents();
    const std::vector<const CDataHeader*> places = Places();
    const std::vector<test::Bytes> stored = Stored();

    // The first process taken on its line and carried over both weekends and back.
    const QPoint on = Pixel(5, row) + QPoint(2, 0);
    Send(QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
    for (const int day : {6, 9, 13, 11}) {
        Send(QEvent::MouseMove, on + Pixel(day, row) - Pixel(5, row), Qt::NoButton, Qt::LeftButton);
    }
    ASSERT_EQ(doc->GetState().GetOperation().GetState(), 2);
    EXPECT_EQ(Pane().View().GetRefKind(), HolidayUse::Mixed);
    EXPECT_EQ(Places(), places);
    EXPECT_EQ(Stored(), stored) << "the chart stays while the drag goes on";

    QTest::keyClick(port, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(doc->GetState().GetOperation().GetState(), 0);
    EXPECT_FALSE(Pane().HasCapture());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(Places(), places) << "the same objects in the same places";
    EXPECT_EQ(Stored(), stored);
    EXPECT_FALSE(doc->GetState().GetUndoHistory().CanUndo());
}

} // namespace
} // namespace tembra
