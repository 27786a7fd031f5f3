// A framed text typed into on the main window's chart and left by a change of operation on the
// tool bar: the text goes into the shape and the shape stays on the screen, frame and text,
// without a click on the chart first.
#include "ChartGestureFixture.h"

#include "document/ChartShapes.h"
#include "document/menus/CommandIds.h"
#include "platform/Sjis.h"
#include "shapes/ZukeiString.h"
#include "shapes/ui/ZukeiEditCtrl.h"
#include "shell/ZukeiToolBar.h"

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QToolBar>
#include <QToolButton>

namespace tembra {
namespace {

using test::Day;
using test::kDrawOperation;
using test::kEditOperation;

inline constexpr UINT kZukeiMode = 32931; // ﾓｰﾄﾞ > 線画
inline constexpr UINT kRectStyle = 32906; // 属性 > 線画 > スタイル > 四角
inline constexpr UINT kTextStyle = 33081; // 文字入力: the shapes drawn next are framed texts

class FramedTextEditTest : public test::ChartGestureFixture {
protected:
    // The bar button of a command.
    QToolButton* BarButton(QToolBar* bar, UINT id) {
        QAction* action = Frame().Action(id);
        return action != nullptr ? qobject_cast<QToolButton*>(bar->widgetForAction(action))
                                 : nullptr;
    }
    // The pixels of the window's picture inside the rectangle that are nearly black: the frame
    // and the text, not the chart's grey rules or its holiday dots.
    int DarkPixels(const QRect& rect) {
        const QImage image = pane->BackingImage().convertToFormat(QImage::Format_RGB32);
        int dark = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() < 60 && c.green() < 60 && c.blue() < 60) {
                    ++dark;
                }
            }
        }
        return dark;
    }
};

TEST_F(FramedTextEditTest, TheTypedTextStaysShownWhenTheToolBarChangesTheOperation) {
    Open();
    Command(kZukeiMode);
    Command(kRectStyle);
    Command(kTextStyle);
    Command(kDrawOperation);
    ScrollTo(Day(6, 1), 12);
    const QPoint from = At(Day(6, 1), 12, false);
    const QPoint to = At(Day(6, 29), 14, false);
    const int shapes = doc->GetState().GetZukeiCount();
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Move((from + to) / 2, Qt::LeftButton);
    Move(to, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(doc->GetState().GetZukeiCount(), shapes + 1);
    auto* text = dynamic_cast<CZukeiString*>(
        doc->GetState().GetZukeiList().GetAt(doc->GetState().GetZukeiList().GetTailPosition()));
    ASSERT_NE(text, nullptr);

    // The paint opens the edit window over the new shape; what is typed goes there.
    test::WaitUntil([this] {
        auto* edit = Port()->findChild<CZukeiEditCtrl*>();
        return edit != nullptr && edit->isVisible();
    });
    auto* edit = Port()->findChild<CZukeiEditCtrl*>();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("夜間作業あり"));
    QApplication::sendEvent(edit, &commit);

    // The tool bar's 編集 takes no focus: the edit ends with the paint that follows.
    Command(kEditOperation);
    test::WaitUntil([&] { return !edit->isVisible(); });
    QApplication::processEvents();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(text->GetText(), Sjis::FromUtf8("夜間作業あり"));
    const QRect box = QRect(from, to).normalized();
    EXPECT_GT(DarkPixels(box), box.width()) << "the frame and the text are drawn";
    Shot("framed-text-after-edit-operation");
}

// A shape tool chosen on the bar while a new framed text is still being typed into: the text is
// finished as text first, with the frame it was drawn with, and its drawing is over; the tool
// applies to what is drawn next (the arrow becomes the frame of the next text, the line the next
// shape), not to the box the text stands in, which keeps its text on the screen.
TEST_F(FramedTextEditTest, AShapeToolChosenWhileATextIsTypedFinishesTheTextFirst) {
    Open();
    Command(kZukeiMode);
    struct Case {
        const char* what;
        UINT tool;
    };
    const Case cases[] = {
        {"矢印(←→)", ID_ZUKEI_STYLE_ARROW_H},
        {"直線", ID_ZUKEI_STYLE_LINE},
    };
    int row = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Command(kRectStyle);
        Command(kDrawOperation);
        QToolButton* textTool = BarButton(Frame().ZukeiBar(), kTextStyle);
        ASSERT_NE(textTool, nullptr);
        if (!doc->GetShapes().GetZukeiTextMode()) {
            textTool->click();
        }
        ScrollTo(Day(6, 1), row);
        const QPoint from = At(Day(6, 1), row, false);
        const QPoint to = At(Day(6, 29), row + 3, false);
        row += 6;
        const int shapes = doc->GetState().GetZukeiCount();
        Click(from);
        Move(to);
        Click(to);
        ASSERT_EQ(doc->GetState().GetZukeiCount(), shapes + 1);
        auto* text = dynamic_cast<CZukeiString*>(
            doc->GetState().GetZukeiList().GetAt(doc->GetState().GetZukeiList().GetTailPosition()));
        ASSERT_NE(text, nullptr);
        const WORD frame = text->GetFrameKind();
        // The paint opens the new text's edit window (an earlier text's stays hidden).
        const auto shownEdit = [this]() -> CZukeiEditCtrl* {
            for (CZukeiEditCtrl* edit : Port()->findChildren<CZukeiEditCtrl*>()) {
                if (edit->isVisible()) {
                    return edit;
                }
            }
            return nullptr;
        };
        test::WaitUntil([&] { return shownEdit() != nullptr; });
        CZukeiEditCtrl* edit = shownEdit();
        ASSERT_NE(edit, nullptr);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("雨天順延あり"));
        QApplication::sendEvent(edit, &commit);

        QToolButton* tool = BarButton(Frame().ZukeiBar(), c.tool);
        ASSERT_NE(tool, nullptr);
        tool->click();
        QApplication::processEvents();
        test::WaitUntil([&] { return !edit->isVisible(); });
        QApplication::processEvents();
        EXPECT_EQ(text->GetText(), Sjis::FromUtf8("雨天順延あり"));
        EXPECT_EQ(text->GetEditState(), 0u) << "finished";
        EXPECT_EQ(text->GetFrameKind(), frame) << "the box it was typed into";
        EXPECT_EQ(text->IsSelected(), 0) << "its drawing is over";
        // The middle of the box holds the text alone: the frame's lines run along its edges.
        const QRect box = QRect(from, to).normalized();
        const QRect middle(box.left() + box.width() / 4, box.top() + box.height() / 3,
                           box.width() / 2, box.height() / 3);
        EXPECT_GT(DarkPixels(middle), 0) << "the text is drawn";
        Shot(std::string("framed-text-then-tool-") + std::to_string(c.tool));
    }
    // The tool applied to what comes next: the line is the style of the next shape.
    EXPECT_EQ(doc->GetState().GetSyokiSet().GetZukei().GetAttr().m_style, 0);
}

} // namespace
} // namespace tembra
