// A framed text typed into on the main window's chart and left by a change of operation on the
// tool bar: the text goes into the shape and the shape stays on the screen, frame and text,
// without a click on the chart first.
#include "ChartGestureFixture.h"

#include "platform/Sjis.h"
#include "shapes/ZukeiString.h"
#include "shapes/ui/ZukeiEditCtrl.h"

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>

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
    const int shapes = doc->GetZukeiCount();
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Move((from + to) / 2, Qt::LeftButton);
    Move(to, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(doc->GetZukeiCount(), shapes + 1);
    auto* text = dynamic_cast<CZukeiString*>(
        doc->GetZukeiList().GetAt(doc->GetZukeiList().GetTailPosition()));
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

} // namespace
} // namespace tembra
