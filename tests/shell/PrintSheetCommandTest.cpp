// The print settings sheet as the print command runs it on an open chart: the preview applies
// the settings and marks the chart modified, the print header button runs the print header
// command, and the printer set-up chooses the printer the sheet then shows.
#include "ShellFixture.h"

#include "document/menus/CommandIds.h"
#include "shell/VrPrint1.h"
#include "shell/VrPrint2.h"
#include "shell/VrPrint3.h"
#include "shell/VrPrintSheet.h"
#include "support/qt/DialogControls.h"
#include "support/qt/MenuKeys.h"
#include "support/qt/WaitUntil.h"
#include "view/TembraPrintDialog.h"
#include "view/core/PrintSheetRequest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace tembra {
namespace {

using test::Control;
using test::WhenShown;

// The PDF printer and an office printer.
class TwoPrinters : public IPrinterCatalog {
public:
    static constexpr const char* kOffice = "office";
    std::vector<std::string> PrinterNames() const override { return {kOffice, kPdfPrinterName}; }
    std::optional<std::string> DefaultPrinter() const override { return kPdfPrinterName; }
    std::optional<PrinterDevMode> DefaultDevMode(const std::string& printer) const override {
        return PrinterDevMode{printer, 9, "A4", PrinterDevMode::kPortrait};
    }
    std::vector<int> PaperSizes(const std::string&) const override { return {8, 9, 12, 66}; }
};

class PrintSheetCommandTest : public test::ShellFixture {
protected:
    PrintSheetCommandTest() { printers = &catalog; }
    // Opens the sample and prints it; act works the real sheet and answers for it.
    CTembraDoc& PrintWith(const std::function<int(CVrPrintSheet&)>& act) {
        EXPECT_FALSE(Start());
        CTembraDoc* document = app->OpenDocumentFile(test::CopyOfSample(files, "a.tbr").string());
        EXPECT_NE(document, nullptr);
        before(*document);
        ui.OnDialog("PrintSheet", [act](DialogRequest& r) {
            CVrPrintSheet sheet(static_cast<PrintSheetRequest&>(r), nullptr);
            sheet.show();
            for (int i = sheet.Tabs()->count() - 1; i >= 0; --i) {
                sheet.Tabs()->setCurrentIndex(i);
            }
            return act(sheet);
        });
        app->Router().Execute(kPrintCommand);
        return *document;
    }

    static constexpr UINT kPrintCommand = 57607;
    TwoPrinters catalog;
    test::TempDir files;
    std::function<void(CTembraDoc&)> before = [](CTembraDoc&) {};
};

TEST_F(PrintSheetCommandTest, ThePreviewAppliesTheSettingsAndMarksTheChartModified) {
    CTembraDoc& document = PrintWith([](CVrPrintSheet& sheet) {
        Control<QLineEdit>(*sheet.Page2(), CVrPrint2::IDC_MARGIN_LEFT)->setText("150");
        Control<QPushButton>(*sheet.Page2(), CVrPrintPage::IDC_PREVIEW)->click();
        return sheet.result();
    });
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetState().GetSyokiSet().GetPageSetting().GetMarginShift().x, 150);
    EXPECT_EQ(document.GetState().GetPrHeader().GetPeriodSetFlag(), 1);
}

// A plain print, the sheet confirmed as it offered itself and the printer's OK, is no edit: the
// chart stays unmarked and closing it asks nothing; the texts the sheet offered are still the
// chart's to offer again (its period and date not confirmed). A value changed in the sheet is an
// edit (the preview's test above).
TEST_F(PrintSheetCommandTest, APlainPrintLeavesTheChartUnmarked) {
    const std::filesystem::path pdf = files.File("printed.pdf");
    CTembraDoc& document = PrintWith([&pdf](CVrPrintSheet& sheet) {
        WhenShown<CTembraPrintDialog>([pdf](CTembraPrintDialog& dialog) {
            dialog.FileEdit()->setText(QString::fromStdString(pdf.string()));
            dialog.OkButton()->click();
        });
        sheet.OkButton()->click();
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
        return IDOK;
    });
    EXPECT_TRUE(std::filesystem::exists(pdf)) << "printed";
    EXPECT_FALSE(document.IsModified());
    app->UpdateCommandStates();
    EXPECT_FALSE(Frame().MdiArea()->subWindowList().front()->isWindowModified());
    EXPECT_EQ(document.GetState().GetPrHeader().GetPeriodSetFlag(), 0);
    EXPECT_EQ(document.GetState().GetPrHeader().GetDateSetFlag(), 0);
    bool asked = false;
    ui.OnDialog("SaveChanges", [&asked](DialogRequest&) {
        asked = true;
        return IDCANCEL;
    });
    EXPECT_TRUE(app->CloseDocument(&document));
    EXPECT_FALSE(asked);
}

TEST_F(PrintSheetCommandTest, CancelLeavesTheChartAsItWas) {
    CTembraDoc& document = PrintWith([](CVrPrintSheet& sheet) {
        Control<QLineEdit>(*sheet.Page2(), CVrPrint2::IDC_MARGIN_LEFT)->setText("150");
        sheet.CancelButton()->click();
        EXPECT_EQ(sheet.result(), QDialog::Rejected);
        return IDCANCEL;
    });
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetState().GetPrHeader().GetPeriodSetFlag(), 0);
}

TEST_F(PrintSheetCommandTest, ThePrintHeaderButtonOpensThePlanSheetOfASafetyPlanChart) {
    before = [](CTembraDoc& document) { document.GetState().GetPrHeader().SetLayoutKind(1); };
    bool plan = false;
    ui.OnDialog("PrhMst03Sheet", [&plan](DialogRequest&) {
        plan = true;
        return IDCANCEL;
    });
    PrintWith([](CVrPrintSheet& sheet) {
        Control<QPushButton>(*sheet.Page1(), CVrPrintPage::IDC_PRINT_HEADER)->click();
        return IDCANCEL;
    });
    EXPECT_TRUE(plan);
}

// ﾌｧｲﾙ > ﾌﾟﾘﾝﾀの設定 opens the print settings sheet filled from the chart as Ctrl+P opens it: the
// format's name, the period, the print date and the chart's paper.
TEST_F(PrintSheetCommandTest, ThePrinterSettingsOpenTheSheetFilledAsThePrintDoes) {
    ASSERT_FALSE(Start());
    ASSERT_NE(app->OpenDocumentFile(test::CopyOfSample(files, "a.tbr").string()), nullptr);
    std::optional<std::vector<QString>> seen;
    ui.OnDialog("PrintSheet", [&seen](DialogRequest& r) {
        CVrPrintSheet sheet(static_cast<PrintSheetRequest&>(r), nullptr);
        sheet.show();
        std::vector<QString> fields = {
            Control<QLabel>(*sheet.Page1(), CVrPrint1::IDC_FORMAT)->text(),
            sheet.Page1()->PaperLabel()->text(),
        };
        for (const auto& ids :
             {std::vector<int>(CVrPrint1::kPeriodIds.begin(), CVrPrint1::kPeriodIds.end()),
              std::vector<int>(CVrPrint1::kDateIds.begin(), CVrPrint1::kDateIds.end())}) {
            for (int id : ids) {
                fields.push_back(Control<QLineEdit>(*sheet.Page1(), id)->text());
            }
        }
        seen = fields;
        return IDCANCEL;
    });
    struct Way {
        const char* name;
        std::function<void()> open;
    };
    const Way ways[] = {
        {"Ctrl+P", [this] { QTest::keyClick(&Frame(), Qt::Key_P, Qt::ControlModifier); }},
        {"ﾌｧｲﾙ > ﾌﾟﾘﾝﾀの設定", [this] { test::OpenMenuByKeys(Frame(), QStringLiteral("FR")); }},
    };
    std::vector<std::vector<QString>> shown;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        seen.reset();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        way.open();
        QApplication::processEvents();
        ASSERT_TRUE(seen) << "the sheet opened";
        for (const QString& field : *seen) {
            EXPECT_FALSE(field.isEmpty()) << ::testing::PrintToString(seen->size());
        }
        shown.push_back(*seen);
    }
    EXPECT_EQ(shown[1], shown[0]);
}

// The sheet's プレビュー under ﾌﾟﾘﾝﾀの設定, as under the print: the settings go to the chart and
// the preview takes the main window once the sheet is closed.
TEST_F(PrintSheetCommandTest, ThePreviewOfThePrinterSettingsSheetShowsThePreview) {
    ASSERT_FALSE(Start());
    CTembraDoc* document = app->OpenDocumentFile(test::CopyOfSample(files, "a.tbr").string());
    ASSERT_NE(document, nullptr);
    ui.OnDialog("PrintSheet", [](DialogRequest& r) {
        CVrPrintSheet sheet(static_cast<PrintSheetRequest&>(r), nullptr);
        sheet.show();
        sheet.Tabs()->setCurrentIndex(1);
        Control<QLineEdit>(*sheet.Page2(), CVrPrint2::IDC_MARGIN_LEFT)->setText("150");
        Control<QPushButton>(*sheet.Page2(), CVrPrintPage::IDC_PREVIEW)->click();
        return sheet.result();
    });
    Choose(ID_FILE_PRINT_SETUP);
    test::WaitUntil([this] { return Frame().Preview() != nullptr; });
    EXPECT_NE(Frame().Preview(), nullptr);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetState().GetSyokiSet().GetPageSetting().GetMarginShift().x, 150);
}

TEST_F(PrintSheetCommandTest, ThePrinterSetUpChoosesThePrinterTheSheetShows) {
    QString shown;
    PrintWith([&shown](CVrPrintSheet& sheet) {
        WhenShown<CTembraPrintDialog>([](CTembraPrintDialog& dialog) {
            EXPECT_FALSE(dialog.PreviewButton()->isVisible()) << "the set-up form";
            dialog.PrinterCombo()->setCurrentText(QString::fromUtf8(TwoPrinters::kOffice));
            dialog.OkButton()->click();
        });
        Control<QPushButton>(*sheet.Page3(), CVrPrintPage::IDC_PRINTER_SETUP)->click();
        shown = sheet.Page1()->PrinterLabel()->text();
        return IDCANCEL;
    });
    EXPECT_EQ(shown, QString::fromUtf8(TwoPrinters::kOffice));
    EXPECT_EQ(GetProfileString("PrinterSetting", "DeviceName"), TwoPrinters::kOffice);
}

TEST_F(PrintSheetCommandTest, ThePrinterSetUpGivesTheChartItsOrientation) {
    PrintWith([](CVrPrintSheet& sheet) {
        WhenShown<CTembraPrintDialog>([](CTembraPrintDialog& dialog) {
            WhenShown<QPageSetupDialog>([](QPageSetupDialog& page) {
                auto* portrait = page.findChild<QRadioButton*>(QStringLiteral("portrait"));
                ASSERT_NE(portrait, nullptr);
                portrait->click();
                page.accept();
            });
            dialog.PropertiesButton()->click();
            dialog.OkButton()->click();
        });
        Control<QPushButton>(*sheet.Page2(), CVrPrintPage::IDC_PRINTER_SETUP)->click();
        return IDCANCEL;
    });
    // The sample's A3 chart is landscape; the next print opens in the orientation set up.
    ui.OnDialog("PrintSheet", [](DialogRequest&) { return IDOK; });
    QString paper;
    WhenShown<CTembraPrintDialog>([&paper](CTembraPrintDialog& dialog) {
        paper = dialog.PaperLabel()->text();
        dialog.reject();
    });
    app->Router().Execute(kPrintCommand);
    EXPECT_EQ(paper, QString::fromUtf8("A3 縦"));
}

} // namespace
} // namespace tembra
