// The owner-drawn controls on the frame's bars: the process colour list redrawn only for a new
// custom colour, the layer list left alone when told its own layer, and the function bar's
// coloured state buttons following their commands.
#include "ShellFixture.h"

#include "controls/ColorComboBox.h"
#include "controls/ModeButton.h"
#include "shell/LayerBar.h"
#include "shell/ModeBar.h"
#include "shell/ProcessColorBar.h"
#include "shell/YogoBar.h"
#include "support/qt/WaitUntil.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace tembra {
namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    // Count of Paint events the filter has seen; the tests set it back to 0 before each step they
    // judge alone.
    int paints = 0;

protected:
    // Adds one for each Paint event and returns false, so the watched widget still gets every
    // event and paints as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Each test starts with the shell started, its frame shown at 2400 x 800 and active, and the
// window exposed, so paints, grabs and focus changes happen as they would on screen.
class BarControlsTest : public test::ShellFixture {
protected:
    void SetUp() override {
        // Start() must return false here before the frame is touched.
        ASSERT_FALSE(Start());
        Frame().resize(2400, 800);
        Frame().show();
        QApplication::setActiveWindow(&Frame());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    }
    CAppState& State() { return app->State(); }
};

// Turns a pixel's red, green and blue into a COLORREF, leaving alpha out, so it compares directly
// with the colours the cases list.
COLORREF Pixel(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return RGB(c.red(), c.green(), c.blue());
}

// The custom colour RGB(1, 2, 3) is set before the filter is installed, so only paints caused by
// telling the list a colour are counted.
TEST_F(BarControlsTest, OtherIsRedrawnOnlyWhenTheColourToldIsNotTheCustomColourShown) {
    CColorComboBox* colors = Frame().KouteiBar()->ColorCombo();
    ASSERT_NE(colors, nullptr);
    ASSERT_TRUE(colors->isVisible());
    State().SetKouteiCustomColor(RGB(1, 2, 3));
    PaintCounter counter;
    colors->installEventFilter(&counter);

    // Telling the custom colour selects the custom entry and causes a repaint that caches that
    // colour.
    State().SetKouteiColor(RGB(1, 2, 3));
    EXPECT_EQ(colors->currentIndex(), CColorComboBox::kCustomIndex);
    test::WaitUntil([&counter] { return counter.paints > 0; });
    EXPECT_EQ(colors->CachedCustomColor(), RGB(1, 2, 3));

    // FlushPosted lets any queued repaint arrive, so a zero count means the repeated colour caused
    // none.
    counter.paints = 0;
    State().SetKouteiColor(RGB(1, 2, 3));
    test::FlushPosted();
    EXPECT_EQ(counter.paints, 0) << "the custom colour shown is the colour told";

    // RGB(4, 5, 6) is not a listed colour, so the list stays on the custom entry but must repaint
    // exactly once to show it.
    State().SetKouteiColor(RGB(4, 5, 6));
    test::WaitUntil([&counter] { return counter.paints > 0; });
    EXPECT_EQ(counter.paints, 1) << "another colour of entry 6";
    EXPECT_EQ(colors->currentIndex(), CColorComboBox::kCustomIndex);

    // Pure red is listed at entry 1, so the list leaves the custom entry.
    State().SetKouteiColor(RGB(255, 0, 0));
    EXPECT_EQ(colors->currentIndex(), 1);
    EXPECT_EQ(State().GetKouteiColor(), RGB(255, 0, 0));
}

// Both colour lists, on the process bar and the term bar, are checked: 7 entries, starting on
// entry 0; picking entry 6 hands the custom colour to the state.
TEST_F(BarControlsTest, TheBarsColourListsAreTheOwnerDrawnOnes) {
    for (QComboBox* combo : {static_cast<QComboBox*>(Frame().KouteiBar()->ColorCombo()),
                             static_cast<QComboBox*>(Frame().YogoBar()->ColorCombo())}) {
        ASSERT_NE(qobject_cast<CColorComboBox*>(combo), nullptr)
            << combo->objectName().toStdString();
        EXPECT_EQ(combo->count(), 7);
        EXPECT_EQ(combo->currentIndex(), 0);
    }
    State().SetYogoCustomColor(RGB(7, 8, 9));
    Frame().YogoBar()->ColorCombo()->setCurrentIndex(6);
    EXPECT_EQ(State().GetYogoColor(), RGB(7, 8, 9));
}

TEST_F(BarControlsTest, SelectingTheLayerAlreadySelectedChangesNothing) {
    QComboBox* layers = Frame().LayerBar()->LayerCombo();
    // The spy counts index changes: the first selection of layer 3 emits one, the repeated one
    // must emit none.
    QSignalSpy changed(layers, &QComboBox::currentIndexChanged);
    State().SelectBarLayer(3);
    EXPECT_EQ(changed.count(), 1);
    State().SelectBarLayer(3);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(State().GetBarLayer(), 3);
}

// Four cyan buttons, six green and one yellow; each unchecked colour is its checked colour at
// about half brightness.
TEST_F(BarControlsTest, ElevenFunctionBarButtonsShowTheirCommandsStateInTheirColours) {
    CModeBar* bar = Frame().FunctionBar();
    bar->show();
    struct Case {
        UINT id;
        COLORREF checked;
        COLORREF unchecked;
    } cases[] = {
        {32922, RGB(0, 255, 255), RGB(0, 128, 128)}, {32923, RGB(0, 255, 255), RGB(0, 128, 128)},
        {32924, RGB(0, 255, 255), RGB(0, 128, 128)}, {32925, RGB(0, 255, 255), RGB(0, 128, 128)},
        {32927, RGB(0, 255, 0), RGB(0, 128, 0)},     {32930, RGB(0, 255, 0), RGB(0, 128, 0)},
        {32926, RGB(0, 255, 0), RGB(0, 128, 0)},     {32929, RGB(0, 255, 0), RGB(0, 128, 0)},
        {32928, RGB(0, 255, 0), RGB(0, 128, 0)},     {32931, RGB(0, 255, 0), RGB(0, 128, 0)},
        {32994, RGB(255, 255, 0), RGB(128, 128, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CModeButton* button = bar->ModeButton(c.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(bar->Button(c.id), button);
        EXPECT_EQ(button->CheckedColor(), c.checked);
        EXPECT_EQ(button->UncheckedColor(), c.unchecked);
        QAction* action = Frame().Action(c.id);
        EXPECT_EQ(button->GetCheck(), action->isChecked() ? 1 : 0);
        EXPECT_EQ(button->isEnabled(), action->isEnabled());
        const QImage image = button->grab().toImage();
        // The pixel 6 px in from the left edge, at mid height, samples the button face, which must
        // show the colour for the action's current check state.
        EXPECT_EQ(Pixel(image, 6, image.height() / 2),
                  action->isChecked() ? c.checked : c.unchecked);
    }
    // These commands sit on the bar as ordinary buttons: Button finds each one, while ModeButton
    // returns null.
    for (const UINT plain : {57600U, 57643U, 32784U, 33004U, 33017U}) {
        EXPECT_EQ(bar->ModeButton(plain), nullptr) << plain;
        EXPECT_NE(bar->Button(plain), nullptr) << plain;
    }
}

TEST_F(BarControlsTest, AModeButtonFollowsItsActionAndAClickRunsIt) {
    CModeBar* bar = Frame().FunctionBar();
    bar->show();
    CModeButton* button = bar->ModeButton(32994);
    QAction* action = Frame().Action(32994);
    ASSERT_NE(button, nullptr);
    const bool wasChecked = action->isChecked();
    QSignalSpy triggered(action, &QAction::triggered);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);
    // Events are processed so the button has taken up the action's new state before the two are
    // compared; only a checkable action must flip.
    QApplication::processEvents();
    EXPECT_EQ(button->GetCheck(), action->isChecked() ? 1 : 0);
    if (action->isCheckable()) {
        EXPECT_NE(action->isChecked(), wasChecked);
    }
}

TEST_F(BarControlsTest, AFloatingFunctionBarKeepsItsColouredButtons) {
    CModeBar* bar = Frame().FunctionBar();
    // The tool and frameless flags take the bar out of its dock, as the next assertion requires;
    // the face must still show one of command 32922's two colours, whichever its state.
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    bar->show();
    ASSERT_TRUE(bar->isFloating());
    CModeButton* button = bar->ModeButton(32922);
    ASSERT_NE(button, nullptr);
    const QImage image = button->grab().toImage();
    const COLORREF face = Pixel(image, 6, image.height() / 2);
    EXPECT_TRUE(face == RGB(0, 255, 255) || face == RGB(0, 128, 128));
}

TEST_F(BarControlsTest, AListClosedWithoutAChoiceHandsTheKeysBackToTheTermInput) {
    ASSERT_NE(app->NewDocument(), nullptr);
    struct Case {
        const char* what;
        QComboBox* list;
    };
    // The three lists: the layer list and both colour lists; each must give focus back to the term
    // input when closed with Escape.
    const Case cases[] = {
        {"layer list", Frame().LayerBar()->LayerCombo()},
        {"process colour list", Frame().KouteiBar()->ColorCombo()},
        {"term colour list", Frame().YogoBar()->ColorCombo()},
    };
    QComboBox* terms = Frame().YogoBar()->YogoCombo();
    // Where the frame's keys go (the list's popup may have taken the activation offscreen).
    const auto typingGoesToTheTerms = [this, terms] {
        QWidget* focus = Frame().focusWidget();
        return focus == terms || focus == terms->lineEdit();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = c.list->currentIndex();
        c.list->setFocus(Qt::MouseFocusReason);
        // Focus must start away from the terms, so that focus landing there later can only come
        // from the Escape.
        ASSERT_FALSE(typingGoesToTheTerms());
        c.list->showPopup();
        // The popup's view must be visible before the Escape key is sent to it.
        test::WaitUntil([&] { return c.list->view()->isVisible(); });
        ASSERT_TRUE(c.list->view()->isVisible());
        QTest::keyClick(c.list->view(), Qt::Key_Escape);
        test::WaitUntil(typingGoesToTheTerms);
        EXPECT_TRUE(typingGoesToTheTerms());
        EXPECT_EQ(c.list->currentIndex(), before) << "nothing chosen";
    }
}

} // namespace
} // namespace tembra
