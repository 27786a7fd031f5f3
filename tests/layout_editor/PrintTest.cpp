// ファイル > 印刷 in the layout editor's window: the print dialog opens on a printer set to the
// paper shown in the paper box, across or upright as that paper lies, the job is named after the
// layout's file, and the page goes out on that paper with the whole title block on it.
#include "layout_editor/MainFrame.h"
#include "layout_editor/MarquellApp.h"
#include "layout_editor/PaperFontBar.h"
#include "layout_editor/core/CommandIds.h"

#include "EditorFixture.h"

#include "support/qt/DialogControls.h"

#include <QComboBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <sys/stat.h>

#include <filesystem>

namespace marquell {
namespace {

namespace fs = std::filesystem;
using test::RunTool;

class PrintTest : public test::EditorFixture {
protected:
    PrintTest() {
        const fs::path runtime = paths.Dir().File("run");
        fs::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        app.SetRuntimeFolder(QString::fromStdString(runtime.string()));
        app.SetUiServices(&ui.Get());
    }

    CMarquellApp app;
};

TEST_F(PrintTest, EachPaperPrintsOnItsOwnSheetInAJobNamedAfterTheFile) {
    struct Case {
        const char* what;
        int paper;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        const char* pdfSize; // pdfinfo's "Page size", points
    };
    const Case cases[] = {
        {"Ａ４, the first paper", 0, QPageSize::A4, QPageLayout::Landscape, "842 x 595 pts"},
        {"Ａ３", 2, QPageSize::A3, QPageLayout::Landscape, "1191 x 842 pts"},
        {"Ａ３縦", 3, QPageSize::A3, QPageLayout::Portrait, "842 x 1191 pts"},
        {"Ｂ４ (JIS)", 1, QPageSize::JisB4, QPageLayout::Landscape, "1032 x 729 pts"},
    };
    ASSERT_EQ(app.InitInstance({QString::fromStdString(Layout("own.lyt", 0, 0).string())}), -1);
    CMainFrame* frame = app.GetMainFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Chosen in the paper box, as the user does.
        emit frame->PaperFontBar()->PaperList()->activated(c.paper);
        ASSERT_EQ(app.GetDoc().GetLayout().GetCurrentPaperIndex(), c.paper);

        const QString pdf = QString::fromStdString(
            paths.Dir().File("paper" + std::to_string(c.paper) + ".pdf").string());
        QPageSize size;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        QString job;
        bool shown = false;
        tembra::test::WhenShown<QPrintDialog>([&](QPrintDialog& dialog) {
            shown = true;
            QPrinter* printer = dialog.printer();
            size = printer->pageLayout().pageSize();
            orientation = printer->pageLayout().orientation();
            job = printer->docName();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            dialog.done(QDialog::Accepted);
        });
        frame->RunCommand(ID_FILE_PRINT);
        ASSERT_TRUE(shown);
        EXPECT_EQ(size.id(), c.size) << size.name().toStdString();
        EXPECT_EQ(orientation, c.orientation);
        EXPECT_EQ(job, QStringLiteral("own.lyt"));

        const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QString::fromUtf8(c.pdfSize))) << info.toStdString();
        // The title block's boxes at the right edge are on the sheet.
        const QString text =
            RunTool(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QString::fromUtf8("承認"))) << text.toStdString();
    }
}

} // namespace
} // namespace marquell
