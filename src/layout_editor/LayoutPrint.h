// Printing the layout editor's paper: one page, drawn by the editing view on the printer's
// device context (the paper at 100 %, placed by the printer's printing offset), from the print
// dialog, into a PDF, or in a one-page print preview.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace marquell {

class CMarquellView;

// The printer put on a paper of the layout (0..5, the sizes of its "PaperArea": A4, B4, A3
// across, A3 upright, A2, A1), so that the print dialog, the page set-up and the preview open on
// it and the job goes out on it.
void PutPrinterOnPaper(QPrinter& printer, int paper);

// Draws the page on the printer (a print job, a PDF file or the preview's pages). False when the
// printer did not start or did not finish.
bool PrintLayoutPage(QPrinter& printer, CMarquellView& view);
// The print dialog (all pages only: no range, selection or current page; printing to a file
// stays, as it may be the only printer), then the job. False when it was cancelled; a job that
// fails is reported with the print-failure message, and a PDF cut short leaves no half file.
bool PrintLayout(QWidget* owner, QPrinter& printer, CMarquellView& view);
// The print preview of the one page, with its own print button.
void PreviewLayout(QWidget* owner, QPrinter& printer, CMarquellView& view);
// The page written as a PDF file, which takes the name only once it is whole. False when it
// was not written.
bool PrintLayoutToPdf(const QString& path, QPrinter& printer, CMarquellView& view);

} // namespace marquell
