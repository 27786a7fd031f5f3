/*
 * Sends the layout editor's single page to a printer. PrintLayoutPage opens a painter on the
 * printer, wraps it in a device context made for that printer, and has the view's OnPrint draw
 * into it. The print dialog, the PDF export and each repaint of the preview all draw through that
 * one function. RunPrintJob pairs the drawing with a CPdfOutputFile whose Commit is reached only
 * after the drawing succeeded. PutPrinterOnPaper sets the printer's paper size and orientation
 * from a layout paper number.
 */
#include "layout_editor/LayoutPrint.h"

#include "layout_editor/core/MarquellView.h"
#include "model/LayoutFile.h"
#include "platform/Ui.h"
#include "platform/qt/PdfOutputFile.h"
#include "platform/qt/PrintFailure.h"
#include "platform/qt/QtDC.h"

#include <QAction>
#include <QDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace marquell {

namespace {

// "Could not start the print preview", the framework's message.
constexpr tembra::UINT kPreviewFailed = 61705;

// The page as a print job or a PDF file; a PDF takes its name only once it is whole.
bool RunPrintJob(QPrinter& printer, CMarquellView& view) {
    // The output object is made before any drawing starts. The && means Commit is called only when
    // PrintLayoutPage returned true.
    tembra::CPdfOutputFile output(printer);
    return PrintLayoutPage(printer, view) && output.Commit();
}

} // namespace

void PutPrinterOnPaper(QPrinter& printer, int paper) {
    const tembra::CSize extent = tembra::LayoutPaperExtent(paper);
    // A paper number for which LayoutPaperExtent gives no positive width and height leaves the
    // printer's page as it was.
    if (extent.cx <= 0 || extent.cy <= 0) {
        return;
    }
    // The file's extent in 0.1 mm names the paper, whichever way it lies (B4 is the JIS one).
    const QPageSize size(QSizeF(extent.cx / 10.0, extent.cy / 10.0), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyOrientationMatch);
    // Fuzzy orientation matching lets an extent lying across still match a standard size. For
    // example, 4200 by 2970 tenths of a millimetre becomes 420 by 297 mm, which matches A3. The
    // orientation set next then turns the page across.
    printer.setPageSize(size);
    // A square extent counts as portrait.
    printer.setPageOrientation(extent.cx > extent.cy ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait);
}

bool PrintLayoutPage(QPrinter& printer, CMarquellView& view) {
    QPainter painter;
    // When the painter cannot start on the printer, the view is never asked to draw.
    if (!painter.begin(&printer)) {
        return false;
    }
    {
        // The device context lives in its own block so that it is gone before painter.end() runs.
        tembra::CQtDC dc(&painter, tembra::CQtDC::ForPrinter(printer));
        view.OnPrint(&dc);
    }
    // The printer finishes its file or job here.
    return painter.end();
}

bool PrintLayout(QWidget* owner, QPrinter& printer, CMarquellView& view) {
    QPrintDialog dialog(&printer, owner);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The document has a single page, so the only range the dialog offers is 1 to 1.
    dialog.setMinMax(1, 1);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // A failed job is reported here, but the function still returns true. True only means the
    // dialog was accepted.
    if (!RunPrintJob(printer, view)) {
        tembra::ReportPrintFailure(printer);
    }
    return true;
}

void PreviewLayout(QWidget* owner, QPrinter& printer, CMarquellView& view) {
    // An invalid printer gets the framework's message, and no preview opens.
    if (!printer.isValid()) {
        tembra::AfxMessageBox(kPreviewFailed);
        return;
    }
    QDialog dialog(owner);
    dialog.setWindowTitle(QString::fromUtf8("印刷プレビュー"));
    // The preview widget is owned by the dialog, so it goes when the dialog leaves scope.
    auto* preview = new QPrintPreviewWidget(&printer, &dialog);
    preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    // The preview asks for its page whenever it lays it out, and each request draws the page again
    // on the preview's own printer. The success flag is dropped here. Capturing the view by
    // reference holds only because the modal dialog ends before this function returns.
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, &dialog,
                     [&view](QPrinter* target) { PrintLayoutPage(*target, view); });
    auto* bar = new QToolBar(&dialog);
    QAction* print = bar->addAction(QString::fromUtf8("印刷(&P)..."));
    QAction* zoomIn = bar->addAction(QString::fromUtf8("拡大(&I)"));
    QAction* zoomOut = bar->addAction(QString::fromUtf8("縮小(&O)"));
    QAction* close = bar->addAction(QString::fromUtf8("閉じる(&C)"));
    // Printing from the preview closes it only when the print dialog was accepted. If printing was
    // cancelled, the preview stays open.
    QObject::connect(print, &QAction::triggered, &dialog, [&]() {
        if (PrintLayout(&dialog, printer, view)) {
            dialog.accept();
        }
    });
    QObject::connect(zoomIn, &QAction::triggered, preview, [preview]() { preview->zoomIn(); });
    QObject::connect(zoomOut, &QAction::triggered, preview, [preview]() { preview->zoomOut(); });
    QObject::connect(close, &QAction::triggered, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(preview);
    dialog.resize(900, 700);
    dialog.exec();
}

bool PrintLayoutToPdf(const QString& path, QPrinter& printer, CMarquellView& view) {
    // The format and file name stay set on the printer after this call.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return RunPrintJob(printer, view);
}

} // namespace marquell
