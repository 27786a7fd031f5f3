// A box moved by the mouse on the main window's chart in the move operation of the shape mode: the
// outline that follows the pointer is the box where the drop will put it, and the drop puts it
// there, on the dates and rows the drag covered.
#include "ChartGestureFixture.h"

#include "document/ChartShapes.h"
#include "document/menus/CommandIds.h"
#include "shapes/Zukei2.h"
#include "support/ArchiveBytes.h"
#include "view/core/ZukeiPlaceGesture.h"

#include <QApplication>

namespace tembra {
namespace {

using test::Day;
using test::kDrawOperation;
using test::kEditOperation;
using test::kMoveOperation;
using test::kSelectAll;

inline constexpr UINT kMoveZukeiMode = 32931; // ﾓｰﾄﾞ > 線画
inline constexpr UINT kMoveRectStyle = 32906; // 属性 > 線画 > スタイル > 四角

class ShapeMoveWindowTest : public test::ChartGestureFixture {
protected:
    // The shape's bytes with nothing of it selected.
    test::Bytes Unselected(const CZukei& shape) {
        std::unique_ptr<CZukei> copy = shape.Clone();
        EXPECT_NE(copy, nullptr);
        if (copy == nullptr) {
            return {};
        }
        copy->Deselect();
        return test::Store(*copy, *doc);
    }
};

TEST_F(ShapeMoveWindowTest, TheBoxLandsWhereItsMovingOutlineShowedIt) {
    Open();
    Command(kMoveZukeiMode);
    Command(kMoveRectStyle);
    Command(kDrawOperation);
    ScrollTo(Day(6, 1), 12);
    const QPoint from = At(Day(6, 1), 12, true);
    const QPoint to = At(Day(6, 15), 14, true);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Move((from + to) / 2, Qt::LeftButton);
    Move(to, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(doc->GetState().GetZukeiCount(), 1);
    auto* box = dynamic_cast<CZukei2*>(doc->GetState().GetZukeiList().GetHead());
    ASSERT_NE(box, nullptr);
    const CZukeiPoint before1 = box->GetAnchor1();
    const CZukeiPoint before2 = box->GetAnchor2();

    Command(kEditOperation);
    Command(kSelectAll);
    ASSERT_NE(box->IsSelected(), 0);
    Command(kMoveOperation);
    Shot("shape-move-0-selected");
    // Grabbed by its corner and carried a week on and two rows down, let go a pixel off (a day is
    // a few pixels wide here): the outline and the drop snap to the drawing grid.
    const QPoint grab = from;
    const QPoint week = At(Day(6, 8), 14, true) - At(Day(6, 1), 12, true);
    const QPoint target = grab + week + QPoint(1, 1);
    Send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    Move(grab + week / 2, Qt::LeftButton);
    Move(target, Qt::LeftButton);
    auto* moving = dynamic_cast<const CZukeiPlaceGesture*>(View().GetRunningGesture());
    ASSERT_NE(moving, nullptr) << "the press took the box";
    ASSERT_EQ(moving->GetShownShapes().size(), 1U);
    const test::Bytes shown = Unselected(*moving->GetShownShapes().front());
    Shot("shape-move-1-following");
    Send(QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
    Shot("shape-move-2-dropped");
    EXPECT_EQ(View().GetRunningGesture(), nullptr);
    ASSERT_EQ(doc->GetState().GetZukeiCount(), 1);

    EXPECT_EQ(Unselected(*box), shown) << "the box is where its outline stood";
    // A week on and two rows down, to the drawing grid nearest the pointer: both corners alike.
    const CTimeSpan days = box->GetAnchor1().GetDate() - before1.GetDate();
    EXPECT_EQ(box->GetAnchor2().GetDate() - before2.GetDate(), days);
    EXPECT_GT(days, CTimeSpan(6, 0, 0, 0));
    EXPECT_LT(days, CTimeSpan(8, 0, 0, 0));
    const double rows = box->GetAnchor1().GetRow() - before1.GetRow();
    EXPECT_DOUBLE_EQ(box->GetAnchor2().GetRow() - before2.GetRow(), rows);
    EXPECT_NEAR(rows, 2, 0.5);
    // One step: the undo gives the box back where it was.
    Command(ID_EDIT_UNDO);
    ASSERT_EQ(doc->GetState().GetZukeiCount(), 1);
    const auto* undone = dynamic_cast<const CZukei2*>(doc->GetState().GetZukeiList().GetHead());
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->GetAnchor1().GetDate(), before1.GetDate());
    EXPECT_EQ(undone->GetAnchor2().GetRow(), before2.GetRow());
}

} // namespace
} // namespace tembra
