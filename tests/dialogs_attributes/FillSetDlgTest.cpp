// The fill dialog offscreen: what 決定 hands back for no choice, a colour and the removal, the
// run's custom colour changed only by the colour dialog's OK, and the sample as it is drawn.
#include "dialogs/attributes/FillSetDlg.h"
#include "dialogs/attributes/ColorButton.h"
#include "dialogs/attributes/FillSample.h"
#include "dialogs/attributes/RegisterAttributeDialogs.h"
#include "dialogs/attributes/core/FillPattern.h"

#include "dialogs_attributes/DialogTestSupport.h"
#include "document/AppState.h"
#include "document/requests/AttrDialogRequests.h"
#include "document/requests/EditDialogRequests.h"
#include "platform/ColorRequest.h"
#include "support/ScriptedUi.h"

#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace tembra {
namespace {

using test::Control;
using test::Ok;

// The widget is resized to a fixed 64 by 32 before grabbing, so the pixel positions the tests
// probe, up to (40, 20), always fall inside the drawn area whatever size the dialog layout gave
// it.
QImage Grab(QWidget& widget) {
    widget.resize(64, 32);
    return widget.grab().toImage();
}

// The fill custom colour lives in the shared AppState and the tests below change it. The
// constructor saves it and the destructor puts it back, so one test's colour never becomes the
// next test's starting colour.
class FillSetDlgTest : public ::testing::Test {
protected:
    FillSetDlgTest() : m_custom(GetAppState()->GetFillCustomColor()) {}
    ~FillSetDlgTest() override { GetAppState()->SetFillCustomColor(m_custom); }
    // The scripted UI answers the colour dialogs through OnDialog instead of showing them.
    test::ScopedUi ui;

private:
    // This is the custom colour as it was before the test, restored by the destructor.
    COLORREF m_custom;
};

// What the caller is answered: nothing chosen counts as cancelled, so it changes nothing.
TEST_F(FillSetDlgTest, WhatOkHandsBack) {
    // The button value 0 means no button is clicked. A code of 0 skips the colour and pattern
    // checks, because no pattern is expected to come back in that case.
    struct Case {
        const char* name;
        int button; // 0: none
        int slider;
        int answer;
        int action;
        COLORREF color;
        WORD code;
    };
    // In the "nothing chosen" case OK is still pressed, yet the dialog must answer IDCANCEL. Its
    // action is then not compared, since only IDOK answers are checked for it.
    const Case cases[] = {
        {"nothing chosen", 0, 4, IDCANCEL, FillSetDlgRequest::kSet, 0, 0},
        {"red 10 %", 2078, 0, IDOK, FillSetDlgRequest::kSet, RGB(255, 0, 0), 200},
        {"light green solid", 1056, 9, IDOK, FillSetDlgRequest::kSet, RGB(192, 255, 192), 99},
        {"removal", kFillRemoveButton, 5, IDOK, FillSetDlgRequest::kClear, 0, 0},
    };
    // The registry built here lets Run(request) reach CFillSetDlg the way the application would,
    // and WhenShown drives the dialog once it appears.
    test::KeepingRegistry registry;
    RegisterAttributeDialogs(registry);
    for (const Case& c : cases) {
        FillSetDlgRequest request;
        test::WhenShown<CFillSetDlg>([&c](CFillSetDlg& d) {
            // Every case first checks that the slider opens at 2, before any button is touched.
            // Only then does it click, move the slider and press OK.
            EXPECT_EQ(Control<QSlider>(d, CFillSetDlg::IDC_SLIDER)->value(), 2);
            if (c.button != 0) {
                Control<QPushButton>(d, c.button)->click();
            }
            Control<QSlider>(d, CFillSetDlg::IDC_SLIDER)->setValue(c.slider);
            Ok(d);
        });
        EXPECT_EQ(registry.Run(request), c.answer) << c.name;
        if (c.answer == IDOK) {
            EXPECT_EQ(request.action, c.action) << c.name;
        }
        // The "nothing chosen" and "removal" cases carry code 0, so neither their colour nor their
        // FillCode is compared.
        if (c.code != 0) {
            EXPECT_EQ(request.color, c.color) << c.name;
            EXPECT_EQ(FillCode(request.pattern), c.code) << c.name;
        }
    }
}

TEST_F(FillSetDlgTest, TheCustomColourChangesAtTheColourDialogsOkOnly) {
    // A known starting colour lets the test check what the first colour dialog was offered.
    GetAppState()->SetFillCustomColor(RGB(10, 10, 10));
    std::vector<COLORREF> asked;
    // The first scripted colour dialog records the colour it was asked with and cancels.
    ui->OnDialog("Color", [&asked](DialogRequest& r) {
        asked.push_back(static_cast<ColorRequest&>(r).color);
        return IDCANCEL;
    });
    FillSetDlgRequest request;
    {
        // The inner scope destroys this dialog before the stored custom colour is checked after
        // it.
        CFillSetDlg dialog(request);
        Control<QPushButton>(dialog, CFillSetDlg::IDC_OTHER_COLOR)->click();
        // A cancelled colour dialog leaves both the stored colour and the custom button's
        // selection untouched.
        EXPECT_EQ(GetAppState()->GetFillCustomColor(), RGB(10, 10, 10));
        EXPECT_FALSE(Control<CColorButton>(dialog, kFillCustomButton)->IsSelected());
        // This replaces the handler, so the second colour dialog answers IDOK with RGB(1, 2, 3)
        // and records nothing.
        ui->OnDialog("Color", [](DialogRequest& r) {
            static_cast<ColorRequest&>(r).color = RGB(1, 2, 3);
            return IDOK;
        });
        Control<QPushButton>(dialog, CFillSetDlg::IDC_OTHER_COLOR)->click();
        EXPECT_TRUE(Control<CColorButton>(dialog, kFillCustomButton)->IsSelected());
        dialog.reject();
    }
    // Only one colour is recorded, because the second handler does not push. The vector therefore
    // shows what the first dialog was offered.
    EXPECT_EQ(asked, std::vector<COLORREF>{RGB(10, 10, 10)});
    // Kept although the fill dialog was cancelled; the next one starts from it.
    EXPECT_EQ(GetAppState()->GetFillCustomColor(), RGB(1, 2, 3));
    // The same request is reused. A fresh dialog must show the stored colour on its custom button,
    // and clicking that button then OK copies the colour into request.color.
    CFillSetDlg next(request);
    EXPECT_EQ(Control<CColorButton>(next, kFillCustomButton)->GetColor(), RGB(1, 2, 3));
    Control<QPushButton>(next, kFillCustomButton)->click();
    Ok(next);
    EXPECT_EQ(request.color, RGB(1, 2, 3));
}

TEST_F(FillSetDlgTest, TheTargetsFollowTheCallersFlag) {
    // With wholeRows false the both-areas radio is disabled and cellsToo comes back false. With it
    // true the radio is enabled, clicked, and cellsToo comes back true.
    for (bool enabled : {false, true}) {
        FillSetDlgRequest request;
        request.wholeRows = enabled;
        CFillSetDlg dialog(request);
        EXPECT_EQ(Control<QRadioButton>(dialog, CFillSetDlg::IDC_BOTH_AREAS)->isEnabled(), enabled);
        if (enabled) {
            Control<QRadioButton>(dialog, CFillSetDlg::IDC_BOTH_AREAS)->click();
        }
        Ok(dialog);
        EXPECT_EQ(request.cellsToo, enabled);
    }
}

TEST_F(FillSetDlgTest, TheSampleIsEmptySolidOrThePatternOnWhite) {
    FillSetDlgRequest request;
    CFillSetDlg dialog(request);
    auto* sample = Control<CFillSample>(dialog, CFillSetDlg::IDC_SAMPLE);
    // On a fresh request the sample starts empty.
    EXPECT_TRUE(sample->IsEmpty());
    Control<QPushButton>(dialog, 2078)->click();
    Control<QSlider>(dialog, CFillSetDlg::IDC_SLIDER)->setValue(9);
    const QImage solid = Grab(*sample);
    // The three probe points cover the corner and the interior, so the solid fill is checked as
    // covering the whole sample.
    for (QPoint p : {QPoint(0, 0), QPoint(5, 3), QPoint(40, 20)}) {
        EXPECT_EQ(solid.pixelColor(p), QColor(255, 0, 0)) << p.x() << "," << p.y();
    }
    Control<QSlider>(dialog, CFillSetDlg::IDC_SLIDER)->setValue(0);
    const QImage light = Grab(*sample);
    // The pattern is 8 rows of 8 bits, with the most significant bit leftmost, tiled every 8
    // pixels. For example pixel (9, 3) reads bit 0x80 >> 1 of row 3. Checking 16 by 16 pixels
    // covers two tiles in each direction, so the pattern must repeat rather than stretch.
    const FillPatternBits bits = FillPattern(0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool set = (bits[static_cast<std::size_t>(y % 8)] & (0x80 >> (x % 8))) != 0;
            EXPECT_EQ(light.pixelColor(x, y), set ? QColor(255, 0, 0) : QColor(Qt::white))
                << x << "," << y;
        }
    }
    // After the removal the sample is empty again and draws nothing but the palette's button
    // colour.
    Control<QPushButton>(dialog, kFillRemoveButton)->click();
    EXPECT_TRUE(sample->IsEmpty());
    EXPECT_EQ(Grab(*sample).pixelColor(3, 3), sample->palette().color(QPalette::Button));
}

// The caption's pixels inside the colour field are lighter than the field on dark colours and
// darker on light ones.
TEST_F(FillSetDlgTest, CaptionsOnDarkColoursAreWhite) {
    // Each colour is drawn behind the same caption. The pixels more than 5 pixels from the edge
    // are then counted by HSV value against the field colour's value.
    CColorButton button;
    button.SetCaption(QString::fromUtf8("黒黒黒"));
    for (COLORREF color : {RGB(0, 0, 0), RGB(99, 99, 99), RGB(255, 255, 192)}) {
        button.SetColor(color);
        const QImage image = Grab(button);
        const QColor field(GetRValue(color), GetGValue(color), GetBValue(color));
        int lighter = 0;
        int darker = 0;
        for (int y = 5; y < image.height() - 5; ++y) {
            for (int x = 5; x < image.width() - 5; ++x) {
                const int value = image.pixelColor(x, y).value();
                lighter += value > field.value() ? 1 : 0;
                darker += value < field.value() ? 1 : 0;
            }
        }
        // A caption in white may only add lighter pixels and a dark caption only darker ones. One
        // count must be positive and the other zero.
        EXPECT_GT(CaptionInWhite(color) ? lighter : darker, 0) << color;
        EXPECT_EQ(CaptionInWhite(color) ? darker : lighter, 0) << color;
    }
    // These assertions pin CaptionInWhite directly for two given colours.
    EXPECT_TRUE(CaptionInWhite(RGB(99, 99, 99)));
    EXPECT_FALSE(CaptionInWhite(RGB(100, 0, 0)));
}

TEST_F(FillSetDlgTest, TheRequestIsAnsweredByTheDialog) {
    test::KeepingRegistry registry;
    RegisterAttributeDialogs(registry);
    FillSetDlgRequest request;
    // Button 1052 then OK must come back through Run as IDOK with RGB(0, 255, 255).
    test::WhenShown<CFillSetDlg>([](CFillSetDlg& d) {
        Control<QPushButton>(d, 1052)->click();
        Ok(d);
    });
    EXPECT_EQ(registry.Run(request), IDOK);
    EXPECT_EQ(request.color, RGB(0, 255, 255));
}

} // namespace
} // namespace tembra
