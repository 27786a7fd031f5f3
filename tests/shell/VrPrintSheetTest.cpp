// The print settings sheet driven through its widgets over a chart's print header and settings:
// the choices of every page reaching the chart, the refused fields that keep the sheet open, the
// page never opened, the elapsed-day chart, the texts under the pages, the dotted-line options,
// the printer set-up and the preview.
#include "shell/VrPrintSheet.h"

#include "dialogs/attributes/DotLineDlg.h"
#include "dialogs/attributes/FineDotLineDlg.h"
#include "model/ConfigPath.h"
#include "model/SyokiSet.h"
#include "platform/ColorRequest.h"
#include "platform/Profile.h"
#include "platform/RangeMessage.h"
#include "platform/Sjis.h"
#include "print/LayoutFileChange.h"
#include "print/PrHeader.h"
#include "shell/VrPrint1.h"
#include "shell/VrPrint2.h"
#include "shell/VrPrint3.h"
#include "support/ScriptedUi.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"
#include "support/qt/DialogControls.h"
#include "view/core/PrintSheetRequest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Control;
using test::WhenShown;

// Fixture that opens a print settings sheet over a request pointing at its own header, settings
// and printer. Tests read those objects back after the sheet's buttons run, and `ui` records the
// message ids and boxes and answers dialogs by name.
class VrPrintSheetTest : public ::testing::Test {
protected:
    // The settings period runs from 2001-04-01 to 2002-03-31, which the first page shows as its
    // period fields. The request holds pointers to members declared before it, so they stay valid
    // for the fixture's life.
    VrPrintSheetTest() {
        settings.SetStartDate(CTime(2001, 4, 1));
        settings.SetEndDate(CTime(2002, 3, 31));
        settings.GetPageSetting().SetPaperKind(2);
        request.devMode = &printer;
        request.header = &header;
        request.settings = &settings;
    }
    // The sheet, shown, with every page opened when asked.
    CVrPrintSheet& Open(bool everyPage = true) {
        // Replacing the pointer destroys any sheet from an earlier `Open`, which lets a test open
        // the sheet again inside a loop.
        sheet = std::make_unique<CVrPrintSheet>(request, nullptr);
        sheet->show();
        if (everyPage) {
            // Visits the tabs from last to first so that every page has been shown and the sheet
            // ends on page 0; `Open(false)` leaves pages 2 and 3 never shown.
            for (int i = sheet->Tabs()->count() - 1; i >= 0; --i) {
                sheet->Tabs()->setCurrentIndex(i);
            }
        }
        return *sheet;
    }
    // Sets the text directly rather than by key events, so no check made while typing runs here.
    void Type(QWidget* page, int id, const char* text) {
        Control<QLineEdit>(*page, id)->setText(QString::fromUtf8(text));
    }
    std::vector<CVrPrintPage*> Pages() const {
        return {sheet->Page1(), sheet->Page2(), sheet->Page3()};
    }

    test::ScopedPaths paths;
    test::ScopedUi ui;
    CPrHeader header;
    CSyokiSet settings;
    // The printer starts as "office"; the printer set-up callback in a later test writes into this
    // same object.
    PrinterDevMode printer{"office", 9, "A4", PrinterDevMode::kPortrait};
    PrintSheetRequest request;
    std::unique_ptr<CVrPrintSheet> sheet;
};

TEST_F(VrPrintSheetTest, TheChoicesOfEveryPageReachTheChart) {
    Open();
    CVrPrint1* p1 = sheet->Page1();
    Control<QRadioButton>(*p1, CVrPrint1::IDC_KIKAN_OFF)->click();
    // `kPeriodIds[2]` is the start day: the period fields start from the settings' dates, so after
    // this the header texts read 2001, 4, 15, 2002, 3, 31.
    Type(p1, CVrPrint1::kPeriodIds[2], "15");
    // Clears the date fields first, so only the typed year comes back and the date texts are
    // {"2001", "", ""}.
    Control<QPushButton>(*p1, CVrPrint1::IDC_DATE_CLEAR)->click();
    Type(p1, CVrPrint1::kDateIds[0], "2001");
    CVrPrint2* p2 = sheet->Page2();
    Control<QRadioButton>(*p2, CVrPrint2::kAmikakeIds[3])->click();
    Control<QComboBox>(*p2, CVrPrint2::IDC_HOLIDAY_LINE)->setCurrentIndex(1);
    Control<QRadioButton>(*p2, CVrPrint2::kVerticalIds[2])->click();
    Control<QRadioButton>(*p2, CVrPrint2::kHorizontalIds[3])->click();
    Type(p2, CVrPrint2::IDC_MARGIN_LEFT, "120");
    Type(p2, CVrPrint2::IDC_MARGIN_TOP, "80");
    Type(p2, CVrPrint2::IDC_FROM_PAGE, "2");
    Type(p2, CVrPrint2::IDC_TO_PAGE, "3");
    // The one answer serves both colour buttons, the line colour here and the Sunday colour on
    // page 3, so both expect RGB(1, 2, 3).
    ui->OnDialog("Color", [](DialogRequest& r) {
        static_cast<ColorRequest&>(r).color = RGB(1, 2, 3);
        return IDOK;
    });
    Control<QPushButton>(*p2, CVrPrint2::IDC_LINE_COLOR)->click();
    CVrPrint3* p3 = sheet->Page3();
    Control<QCheckBox>(*p3, CVrPrint3::IDC_BOLD_LINE_FIX)->setChecked(true);
    Control<QComboBox>(*p3, CVrPrint3::IDC_LINE_RATE)->setEditText("2.5");
    Control<QCheckBox>(*p3, CVrPrint3::IDC_ZOOM_PRINTING)->setChecked(false);
    Control<QRadioButton>(*p3, CVrPrint3::kCrossIds[2])->click();
    Type(p3, CVrPrint3::IDC_ARC_RAY, "999");
    Control<QPushButton>(*p3, CVrPrint3::IDC_SUNDAY_COLOR)->click();
    Control<QRadioButton>(*p3, CVrPrint3::kHatchIds[0])->click();

    sheet->OkButton()->click();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_TRUE(request.applied);
    EXPECT_EQ(header.GetKikan(), 0);
    EXPECT_EQ(header.GetHeaderTexts(),
              (CConfigPrint::PeriodTexts{"2001", "4", "15", "2002", "3", "31"}));
    EXPECT_EQ(header.GetPeriodSetFlag(), 1);
    EXPECT_EQ(header.GetHeaderTexts2(), (CConfigPrint::DateTexts{"2001", "", ""}));
    EXPECT_EQ(header.GetDateSetFlag(), 1);
    EXPECT_EQ(header.GetAmikake(), 3);
    EXPECT_EQ(header.GetHolidayLine(), 1);
    // The vertical choice goes in the high byte and the horizontal in the low: vertical index 2
    // and horizontal index 3 give 0x0203.
    EXPECT_EQ(header.GetKeisen(), 0x0203);
    EXPECT_EQ(header.GetColor(), RGB(1, 2, 3));
    // The top margin is stored negated: typed left 120 and top 80 give (120, -80).
    EXPECT_EQ(settings.GetPageSetting().GetMarginShift(), CPoint(120, -80));
    // The page range goes to the request for the print job, not to the header.
    EXPECT_EQ(request.fromPage, 2u);
    EXPECT_EQ(request.toPage, 3u);
    EXPECT_EQ(header.GetVoldLineEx(), 1);
    EXPECT_EQ(header.GetLineRate(), "2.5");
    EXPECT_EQ(header.GetZoomPrinting(), 0);
    EXPECT_EQ(header.GetCrossType(), 2);
    EXPECT_EQ(header.GetArcRay(), 999);
    EXPECT_EQ(header.GetSundayColor(), RGB(1, 2, 3));
    EXPECT_EQ(header.GetHatch(), 0);
}

TEST_F(VrPrintSheetTest, ARefusedFieldKeepsItsPageOpenAndWritesNothing) {
    struct Case {
        const char* name;
        int page;
        int id;
        const char* text;
        std::vector<UINT> messages; // the warning of the factor has no string id
    };
    const std::vector<Case> cases = {
        {"left margin", 1, CVrPrint2::IDC_MARGIN_LEFT, "501", {IDS_VALUE_RANGE}},
        {"top margin", 1, CVrPrint2::IDC_MARGIN_TOP, "-1", {IDS_VALUE_RANGE}},
        {"radius", 2, CVrPrint3::IDC_ARC_RAY, "4", {IDS_VALUE_RANGE}},
        {"factor", 2, CVrPrint3::IDC_LINE_RATE, "3.1", {0}},
    };
    // A known radius, so the test can see that an unchanged header still holds 30 after a refusal.
    header.SetArcRay(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui->ClearRecords();
        Open();
        // Starts on page 0 so that keeping the sheet open must also switch to the refused field's
        // page.
        sheet->Tabs()->setCurrentIndex(0);
        // `c.page` is a tab index: 1 is the second page and 2 the third.
        QWidget* page = sheet->Tabs()->widget(c.page);
        // Fields are found by their id as object name; the line factor is an editable combo, so it
        // falls to `setEditText`.
        if (auto* edit = page->findChild<QLineEdit*>(QString::number(c.id))) {
            edit->setText(QString::fromUtf8(c.text));
        } else {
            Control<QComboBox>(*page, c.id)->setEditText(QString::fromUtf8(c.text));
        }
        // A valid change pending on another page: the shade staying 0 shows that nothing was
        // written on a refusal.
        Control<QRadioButton>(*sheet->Page2(), CVrPrint2::kAmikakeIds[3])->click();
        sheet->OkButton()->click();
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->Tabs()->currentIndex(), c.page);
        EXPECT_EQ(ui->MessageIds(), c.messages);
        EXPECT_FALSE(request.applied);
        EXPECT_EQ(header.GetAmikake(), 0);
        EXPECT_EQ(header.GetArcRay(), 30);
        EXPECT_EQ(settings.GetPageSetting().GetMarginShift(), CPoint(0, 0));
    }
    // Checked over the records left after the loop: one message box, with the exclamation icon.
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_NE(ui->MessageBoxes()[0].type & MB_ICONEXCLAMATION, 0u);
}

TEST_F(VrPrintSheetTest, APageTakesItsFieldsWhenItIsLeft) {
    Open();
    // `kPeriodIds[4]` is the end month; leaving page 1 takes it into the header before the preview
    // runs.
    Type(sheet->Page1(), CVrPrint1::kPeriodIds[4], "5");
    sheet->Tabs()->setCurrentIndex(1);
    Type(sheet->Page2(), CVrPrint2::IDC_MARGIN_TOP, "501");
    sheet->Tabs()->setCurrentIndex(2);
    // Leaving page 2 with a top margin of 501 is refused with the range message, and the tab stays
    // on page 2.
    EXPECT_EQ(sheet->Tabs()->currentIndex(), 1);
    EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{IDS_VALUE_RANGE});
    Type(sheet->Page2(), CVrPrint2::IDC_MARGIN_TOP, "50");
    Control<QPushButton>(*sheet->Page2(), CVrPrintPage::IDC_PREVIEW)->click();
    // Preview ends the sheet with its own result, after taking the corrected top margin of 50 as
    // the shift (0, -50).
    EXPECT_EQ(sheet->result(), CVrPrintSheet::kPreviewResult);
    EXPECT_EQ(header.GetHeaderTexts()[4], "5");
    EXPECT_EQ(settings.GetPageSetting().GetMarginShift(), CPoint(0, -50));
}

TEST_F(VrPrintSheetTest, AFactorOutsideItsBoundsOnAPageNeverOpenedIsClamped) {
    // A factor above its bounds on the third page, never shown, is clamped to 3.0 on OK without a
    // message, whereas 3.1 typed on a shown page is refused.
    header.SetLineRate("5.0");
    Open(false);
    sheet->OkButton()->click();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_TRUE(ui->MessageBoxes().empty());
    EXPECT_EQ(header.GetLineRate(), "3.0");
}

TEST_F(VrPrintSheetTest, AnElapsedDayChartHasNoPeriodOfDates) {
    // In mode 1 the fill button is hidden and the period fields are empty. In mode 0 they show the
    // settings' start year 2001 and end day 31.
    for (const short mode : {0, 1}) {
        SCOPED_TRACE(mode);
        settings.SetNobeMode(mode);
        Open();
        CVrPrint1* p1 = sheet->Page1();
        EXPECT_EQ(Control<QPushButton>(*p1, CVrPrint1::IDC_PERIOD_FILL)->isVisible(), mode == 0);
        EXPECT_EQ(Control<QLineEdit>(*p1, CVrPrint1::kPeriodIds[0])->text(),
                  mode == 0 ? QStringLiteral("2001") : QString());
        EXPECT_EQ(Control<QLineEdit>(*p1, CVrPrint1::kPeriodIds[5])->text(),
                  mode == 0 ? QStringLiteral("31") : QString());
    }
}

TEST_F(VrPrintSheetTest, ThePeriodButtonsClearAndRefillTheFields) {
    // The layout period differs from both the settings and the header, so the fill is seen to take
    // months 6 and 9 from it.
    request.layout = LayoutPeriod{CTime(2001, 6, 1), CTime(2001, 9, 30)};
    // With the period flag set, the header's stored texts, not the settings' dates, are shown
    // first.
    header.SetHeaderTexts({"1999", "1", "1", "1999", "2", "2"});
    header.SetPeriodSetFlag(1);
    Open();
    CVrPrint1* p1 = sheet->Page1();
    EXPECT_EQ(Control<QLineEdit>(*p1, CVrPrint1::kPeriodIds[0])->text(), QStringLiteral("1999"));
    Control<QPushButton>(*p1, CVrPrint1::IDC_PERIOD_CLEAR)->click();
    EXPECT_EQ(Control<QLineEdit>(*p1, CVrPrint1::kPeriodIds[3])->text(), QString());
    Control<QPushButton>(*p1, CVrPrint1::IDC_PERIOD_FILL)->click();
    EXPECT_EQ(Control<QLineEdit>(*p1, CVrPrint1::kPeriodIds[1])->text(), QStringLiteral("6"));
    EXPECT_EQ(Control<QLineEdit>(*p1, CVrPrint1::kPeriodIds[4])->text(), QStringLiteral("9"));
}

// The first page says of the chart's layout file what the preview says: damaged (with the
// entry and its line), missing from the layout folder, or nothing for a sound one.
TEST_F(VrPrintSheetTest, TheFirstPageSaysWhatThePreviewSaysOfTheLayoutFile) {
    // Reads the path settings so that the layout folder and file name point where the sheet looks.
    settings.GetPath().Read(FALSE);
    const std::filesystem::path file =
        ConfigPathToFs(settings.GetPath().GetFolder()) / settings.GetPath().GetLayoutFileName();
    const std::string sound =
        test::TempDir::Read(std::filesystem::path(test::DataDir()) / "MASTER01.LYT");
    ASSERT_FALSE(sound.empty());
    std::string damaged = sound;
    // Puts a stray byte into the paper area entry of a sound copy, replacing its 27 characters.
    // The literal is split so the hex escape ends after two digits instead of taking the following
    // 7 and 0.
    damaged.replace(damaged.find("PaperArea= 0, 0, 2970, 2100"), 27,
                    "PaperArea= 0, 0, 2\x9f"
                    "70, 2100");
    struct Case {
        const char* what;
        std::optional<std::string> bytes; // none: no such file
        const char* said;                 // a part of the notice; null: none shown
    };
    const Case cases[] = {
        {"sound", sound, nullptr},
        {"damaged", damaged, "は壊れています。"},
        {"missing", std::nullopt, "が書式フォルダ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed before each case, so the missing case finds no file; `remove` on an absent file
        // returns false without throwing.
        std::filesystem::remove(file);
        if (c.bytes) {
            std::ofstream(file, std::ios::binary) << *c.bytes;
        }
        Open();
        const auto* notice = sheet->Page1()->findChild<QLabel*>(QStringLiteral("layoutNotice"));
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->isVisible(), c.said != nullptr);
        const std::string shown = notice->text().toStdString();
        // The label holds exactly the notice `ChartLayoutNotice` builds, converted from Shift-JIS
        // to UTF-8.
        EXPECT_EQ(shown, Sjis::ToUtf8(ChartLayoutNotice(header, settings)));
        if (c.said != nullptr) {
            EXPECT_NE(shown.find(c.said), std::string::npos) << shown;
        }
        // True only for the damaged case; the notice then names the section, the entry and its
        // line.
        if (c.bytes == damaged) {
            EXPECT_NE(shown.find("[_A4_] PaperArea（"), std::string::npos) << shown;
        }
        // Closes the sheet before the next case's `Open` replaces it.
        sheet->reject();
    }
}

TEST_F(VrPrintSheetTest, WithoutADocumentThePageRangeStillReachesTheJob) {
    // With no header or settings, OK applies nothing to a chart but still passes pages 2 to 4 to
    // the request.
    request.header = nullptr;
    request.settings = nullptr;
    Open();
    Type(sheet->Page2(), CVrPrint2::IDC_FROM_PAGE, "2");
    Type(sheet->Page2(), CVrPrint2::IDC_TO_PAGE, "4");
    sheet->OkButton()->click();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_FALSE(request.applied);
    EXPECT_EQ(request.fromPage, 2u);
    EXPECT_EQ(request.toPage, 4u);
    EXPECT_EQ(sheet->Page1()->PaperLabel()->text(), QString());
}

TEST_F(VrPrintSheetTest, TheTextsUnderEveryPageFollowThePaperTheScaleAndThePrinter) {
    // Paper kind 6 and zoom printing on: every page shows an empty paper label and the scale label
    // ON.
    settings.GetPageSetting().SetPaperKind(6);
    header.SetZoomPrinting(1);
    bool confirm = true;
    // The set-up writes a plotter on A1 into the printer and returns `confirm`, which decides
    // whether the sheet takes it.
    request.printerSetup = [&confirm](PrinterDevMode& chosen) {
        chosen.deviceName = "plotter";
        chosen.formName = "A1";
        return confirm;
    };
    Open();
    for (CVrPrintPage* page : Pages()) {
        EXPECT_EQ(page->PaperLabel()->text(), QString());
        EXPECT_EQ(page->ScaleLabel()->text(), QStringLiteral("ON"));
        EXPECT_EQ(page->PrinterLabel()->text(), QStringLiteral("office"));
    }
    Control<QCheckBox>(*sheet->Page3(), CVrPrint3::IDC_ZOOM_PRINTING)->setChecked(false);
    // The set-up reloads the page's fields from what the sheet holds.
    Type(sheet->Page2(), CVrPrint2::IDC_MARGIN_LEFT, "77");
    Control<QPushButton>(*sheet->Page2(), CVrPrintPage::IDC_PRINTER_SETUP)->click();
    EXPECT_EQ(printer.deviceName, "plotter");
    for (CVrPrintPage* page : Pages()) {
        EXPECT_EQ(page->ScaleLabel()->text(), QStringLiteral("OFF"));
        EXPECT_EQ(page->PrinterLabel()->text(), QStringLiteral("plotter"));
        EXPECT_EQ(page->FormLabel()->text(), QStringLiteral("A1"));
    }
    EXPECT_EQ(Control<QLineEdit>(*sheet->Page2(), CVrPrint2::IDC_MARGIN_LEFT)->text(),
              QStringLiteral("0"));
    // A set-up cancelled leaves the texts as they were.
    confirm = false;
    // Changed behind the sheet: with the set-up cancelled, the labels keep "plotter" rather than
    // reading the printer again.
    printer.deviceName = "other";
    Control<QPushButton>(*sheet->Page1(), CVrPrintPage::IDC_PRINTER_SETUP)->click();
    EXPECT_EQ(sheet->Page3()->PrinterLabel()->text(), QStringLiteral("plotter"));
}

TEST_F(VrPrintSheetTest, PreviewAndStoreTakeThePagesFieldsFirst) {
    Open();
    // A left margin of 600 is out of range, so the preview is refused: the sheet stays open and
    // nothing is applied.
    Type(sheet->Page2(), CVrPrint2::IDC_MARGIN_LEFT, "600");
    Control<QPushButton>(*sheet->Page2(), CVrPrintPage::IDC_PREVIEW)->click();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(request.applied);

    Type(sheet->Page2(), CVrPrint2::IDC_MARGIN_LEFT, "60");
    Control<QRadioButton>(*sheet->Page2(), CVrPrint2::kVerticalIds[1])->click();
    Control<QPushButton>(*sheet->Page2(), CVrPrintPage::IDC_STORE)->click();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(request.applied);
    EXPECT_EQ(settings.GetPageSetting().GetMarginShift(), CPoint(60, 0));
    // Storing writes the line choice to the profile as well: vertical index 1 in the high byte
    // gives 0x0100, 256.
    EXPECT_EQ(GetProfileString(CConfigPrint::kSection, "Keisen", ""), "256");

    // With valid fields the preview now closes the sheet with its own result.
    Control<QPushButton>(*sheet->Page2(), CVrPrintPage::IDC_PREVIEW)->click();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), CVrPrintSheet::kPreviewResult);
}

TEST_F(VrPrintSheetTest, TheDottedLineOptionsShowStoredValuesOutsideTheirRangesAsDefaults) {
    // Stored width 7, interval 0, length 25 and fine width 9 lie outside the dialogs' ranges, so
    // the dialogs open on defaults, {1, 1, 9, 9} and fine index 1.
    header.SetKeisenDotFlag(1);
    header.SetKeisenDotWidth(7);
    header.SetKeisenDotItv(0);
    header.SetKeisenDotLen(25);
    header.SetKeisenDot2Width(9);
    Open();
    DotLineFields shown;
    // Registered before the button is clicked, so the modal dialog is answered when it shows.
    WhenShown<CDotLineDlg>([&shown](CDotLineDlg& dialog) {
        shown = dialog.fields;
        dialog.accept();
    });
    Control<QPushButton>(*sheet->Page2(), CVrPrint2::IDC_DOT_OPTION)->click();
    EXPECT_EQ(shown, (DotLineFields{1, 1, 9, 9}));
    int fine = -1;
    WhenShown<CFineDotLineDlg>([&fine](CFineDotLineDlg& dialog) {
        fine = dialog.index;
        dialog.accept();
    });
    Control<QPushButton>(*sheet->Page2(), CVrPrint2::IDC_FINE_DOT_OPTION)->click();
    EXPECT_EQ(fine, 1);
    sheet->OkButton()->click();
    // Accepting both dialogs on those defaults writes back width 1, interval 10, length 10 and
    // fine width 2.
    EXPECT_EQ(header.GetKeisenDotWidth(), 1);
    EXPECT_EQ(header.GetKeisenDotItv(), 10);
    EXPECT_EQ(header.GetKeisenDotLen(), 10);
    EXPECT_EQ(header.GetKeisenDot2Width(), 2);
}

} // namespace
} // namespace tembra
