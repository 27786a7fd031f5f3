// What lies outside a gesture waiting for its click, in the program's window offscreen: in the
// move operation a process is picked with a click and taken with a second one, the pointer
// carries it on, and the user then clicks a tool-bar button or the menu bar instead of the chart.
// The click is the button's or the menu's own: the move ends as if never begun (the chart's bytes
// as they were), the button's command runs or the menu opens, and nothing holds the mouse.
#include "ChartGestureFixture.h"

#include "support/ArchiveBytes.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <functional>

namespace tembra {
namespace {

using test::Day;
using test::kEditOperation;
using test::kMoveOperation;
using Op = COperationState;

class GestureOutsideTest : public test::ChartGestureFixture {
protected:
    // The bar button of a command, on whichever tool bar shows it.
    QToolButton* BarButton(UINT id) {
        QAction* action = Frame().Action(id);
        if (action == nullptr) {
            return nullptr;
        }
        for (QToolBar* bar : Frame().findChildren<QToolBar*>()) {
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                button != nullptr && button->isVisible()) {
                return button;
            }
        }
        return nullptr;
    }
    // A click of the window system's at a point of the widget: it goes where the program's
    // window sends it, to the widget under the point or to a widget that holds the mouse.
    void ClickInWindow(QWidget* widget, const QPoint& at) {
        QWindow* window = widget->window()->windowHandle();
        ASSERT_NE(window, nullptr);
        const QPoint inWindow = widget->mapTo(widget->window(), at);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
        QApplication::processEvents();
    }
    // The chart as a save writes its objects: deselected first.
    test::Bytes Saved() {
        doc->GetState().UnselectAll(FALSE);
        test::Bytes all;
        for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
            const test::Bytes record = test::Store(*doc->GetState().GetNextObj(pos), *doc);
            all.insert(all.end(), record.begin(), record.end());
        }
        return all;
    }
};

TEST_F(GestureOutsideTest, AClickOnABarOrTheMenuEndsAMoveWaitingForItsTarget) {
    Open();
    Draw("外装", 2, Day(6, 10), Day(7, 15));
    const test::Place drawn = PlaceOf("外装");
    const test::Bytes before = Saved();
    struct Case {
        const char* what;
        // Clicks outside the chart; checks that what was clicked answered.
        std::function<void()> click;
    };
    const Case cases[] = {
        {"the bar button 編",
         [this] {
             QToolButton* button = BarButton(kEditOperation);
             ASSERT_NE(button, nullptr);
             ClickInWindow(button, button->rect().center());
             QApplication::processEvents();
             EXPECT_EQ(doc->GetState().GetOperation().GetOperation(), Op::kOpEdit)
                 << "the mode changed";
         }},
        {"the menu ﾌｧｲﾙ",
         [this] {
             QMenuBar* bar = Frame().menuBar();
             ASSERT_NE(bar, nullptr);
             ASSERT_FALSE(bar->actions().isEmpty());
             const QRect title = bar->actionGeometry(bar->actions().front());
             ClickInWindow(bar, title.center());
             QApplication::processEvents();
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             EXPECT_NE(menu, nullptr) << "the menu opened";
             if (menu != nullptr) {
                 menu->close();
                 QApplication::processEvents();
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Command(kEditOperation);
        doc->GetState().UnselectAll();
        Command(kMoveOperation);
        const CKoutei* process = Find("外装");
        ASSERT_NE(process, nullptr);
        const QPoint grab = LineMiddle(*process);
        Click(grab);
        ASSERT_EQ(doc->GetState().GetSelCount(), 1) << "picked";
        // 「移動先で左クリック」: the second click takes it, the pointer carries it on.
        Click(grab);
        Move(grab + QPoint(40, 30));
        Move(grab + QPoint(80, 60));
        ASSERT_NE(doc->GetState().GetOperation().GetState(), 0) << "the move waits for its target";
        c.click();
        EXPECT_EQ(PlaceOf("外装"), drawn);
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_FALSE(pane->HasCapture());
        EXPECT_EQ(doc->GetState().GetOperation().GetState(), 0);
        EXPECT_TRUE(ui.MessageBoxes().empty());
    }
    doc->SetModifiedFlag(FALSE);
}

} // namespace
} // namespace tembra
