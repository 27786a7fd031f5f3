// The print dialog's printer settings (プロパティ) for a CUPS queue whose own paper is A4: for an
// A3 landscape chart they open on A3 landscape, and the print keeps the chart's paper unless
// the user changes it there.
#include "PrivateCupsServer.h"

#include "platform/Ui.h"
#include "support/qt/DialogControls.h"
#include "view/TembraPrintDialog.h"
#include "view/core/PrinterSelection.h"

#include <QComboBox>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::PrivateCupsServer;

// The server's queue, beside the PDF printer.
class OfficeCatalog : public IPrinterCatalog {
public:
    std::vector<std::string> PrinterNames() const override {
        return {PrivateCupsServer::kQueue, kPdfPrinterName};
    }
    std::optional<std::string> DefaultPrinter() const override { return PrivateCupsServer::kQueue; }
    std::optional<PrinterDevMode> DefaultDevMode(const std::string& printer) const override {
        return PrinterDevMode{printer, kPaperCodeA4, "A4", PrinterDevMode::kPortrait};
    }
    std::vector<int> PaperSizes(const std::string&) const override {
        return {kPaperCodeA3, kPaperCodeA4};
    }
};

class PrinterPropertiesTest : public ::testing::Test {
protected:
    // One server for the binary: the CUPS library keeps the first server it was pointed at.
    static void SetUpTestSuite() { s_server = std::make_unique<PrivateCupsServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override {
        ASSERT_EQ(s_server->Failure(), "");
        // The queue as the print dialog finds it: a CUPS printer whose own paper is A4.
        const QPrinterInfo queue =
            QPrinterInfo::printerInfo(QString::fromLatin1(PrivateCupsServer::kQueue));
        ASSERT_FALSE(queue.isNull()) << "Qt does not list the server's queue";
        ASSERT_EQ(queue.defaultPageSize().id(), QPageSize::A4);
    }

    static inline std::unique_ptr<PrivateCupsServer> s_server;
};

TEST_F(PrinterPropertiesTest, TheQueuesSettingsKeepTheChartsPaperUnlessChangedThere) {
    OfficeCatalog catalog;
    const std::string queue = PrivateCupsServer::kQueue;
    struct Case {
        const char* what;
        const char* choose; // the orientation button chosen there, or nullptr
        const char* paper;  // the paper chosen there, or nullptr
        PrinterDevMode printed;
    };
    const Case cases[] = {
        {"OK without a change",
         nullptr,
         nullptr,
         {queue, kPaperCodeA3, "A3", PrinterDevMode::kLandscape}},
        {"portrait chosen there",
         "portrait",
         nullptr,
         {queue, kPaperCodeA3, "A3", PrinterDevMode::kPortrait}},
        {"A4 chosen there", nullptr, "A4", {queue, kPaperCodeA4, "A4", PrinterDevMode::kLandscape}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTembraPrintDialog dialog(catalog, nullptr);
        PrinterDevMode mode{queue, kPaperCodeA3, "A3", PrinterDevMode::kLandscape};
        QString paperShown;
        bool landscapeShown = false;
        QTimer::singleShot(0, &dialog, [&] {
            test::WhenShown<QPageSetupDialog>([&](QPageSetupDialog& setup) {
                auto* paper = setup.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                auto* landscape = setup.findChild<QRadioButton*>(QStringLiteral("landscape"));
                ASSERT_NE(paper, nullptr);
                ASSERT_NE(landscape, nullptr);
                paperShown = paper->currentText();
                landscapeShown = landscape->isChecked();
                if (c.choose != nullptr) {
                    setup.findChild<QRadioButton*>(QString::fromLatin1(c.choose))->click();
                }
                if (c.paper != nullptr) {
                    const int at = paper->findText(QString::fromLatin1(c.paper));
                    ASSERT_GE(at, 0) << c.paper;
                    paper->setCurrentIndex(at);
                }
                setup.accept();
            });
            dialog.PropertiesButton()->click();
            dialog.OkButton()->click();
        });
        EXPECT_EQ(dialog.DoModal(mode), IDOK);
        EXPECT_EQ(paperShown, QStringLiteral("A3"));
        EXPECT_TRUE(landscapeShown);
        EXPECT_EQ(mode, c.printed);
    }
}

} // namespace
} // namespace tembra
