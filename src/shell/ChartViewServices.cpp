/*
 * Implements the chart views' application services, passing most calls to the application and
 * keeping, per document, a count of its open chart windows and the print orientation given to the
 * printer code. Printing runs through RunPrintDialogs: it fills a print settings sheet from the
 * document, wraps the given printer dialog so that it opens on the sheet's pages, and runs the
 * application's print dialog; when the sheet was applied the document is marked modified and its
 * windows are told. The printer set-up and the sheet's own set-up form store the chosen
 * orientation in the same per-document entry.
 */
#include "shell/ChartViewServices.h"

#include "document/TembraDoc.h"
#include "document/state/ChartNotifier.h"
#include "platform/Ui.h"
#include "shell/MainFrame.h"
#include "shell/TembraApp.h"
#include "view/TembraPrintDialog.h"
#include "view/core/PrintSheetRequest.h"
#include "view/core/TembraView.h"

#include <QApplication>
#include <QSpinBox>

#include <cstdlib>

namespace tembra {

bool CChartViewServices::IsHalfScroll() const {
    return m_app.IsHalfScroll() != FALSE;
}

bool CChartViewServices::HasDialog(const char* name) const {
    return m_app.HasDialogHandler(name);
}

const IPrinterCatalog& CChartViewServices::GetPrinters() const {
    return m_app.PrinterCatalog();
}

void CChartViewServices::AttachChart(const CTembraDoc& document) {
    // operator[] creates the entry with zero windows at the first attach.
    ++m_charts[&document].windows;
}

void CChartViewServices::DetachChart(const CTembraDoc& document) {
    const auto it = m_charts.find(&document);
    // A document never attached changes nothing; the entry and its remembered orientation go once
    // the count reaches zero or below.
    if (it != m_charts.end() && --it->second.windows <= 0) {
        m_charts.erase(it);
    }
}

PrintOrientation& CChartViewServices::OrientationOf(const CTembraDoc& document) {
    // Direction and paper are worked out again on every call, while remembered keeps what the last
    // set-up stored.
    PrintOrientation& orientation = m_charts[&document].orientation;
    // The chart's page: portrait when it is higher than wide.
    const CRect page = document.GetState().GetSyokiSet().GetPageSetting().GetPageRect();
    // A page 2100 wide and 2970 high gives 1; a square or wider page gives 0.
    orientation.direction = std::abs(page.Height()) > std::abs(page.Width()) ? 1 : 0;
    const ChartPaper paper =
        PaperOfChart(document.GetState().GetSyokiSet().GetPageSetting().GetPaper());
    orientation.paperSize = paper.paperSize;
    orientation.formName = paper.formName;
    return orientation;
}

bool CChartViewServices::GetPrinterDefaults(CTembraDoc& document, PrinterDevMode& out) {
    return m_app.Printers().GetPrinterDeviceDefaults(out, &OrientationOf(document)) != FALSE;
}

namespace {

// The printer dialog of the print, opened on the pages the print settings sheet chose.
class PagesFromSheet : public IPrinterDialog {
public:
    PagesFromSheet(IPrinterDialog& dialog, const PrintSheetRequest& sheet)
        : m_dialog(dialog), m_sheet(sheet) {}
    int DoModal(PrinterDevMode& settings) override {
        // Only a CTembraPrintDialog gets a range: its spin boxes' own limits, with the sheet's
        // from and to pages as they stand when DoModal is called.
        if (auto* print = dynamic_cast<CTembraPrintDialog*>(&m_dialog)) {
            print->SetPageRange(static_cast<UINT>(print->FromSpin()->minimum()),
                                static_cast<UINT>(print->FromSpin()->maximum()), m_sheet.fromPage,
                                m_sheet.toPage);
        }
        return m_dialog.DoModal(settings);
    }

private:
    IPrinterDialog& m_dialog;
    // Holds references only, so it must not outlive the dialog and the sheet it was built on.
    const PrintSheetRequest& m_sheet;
};

} // namespace

int CChartViewServices::RunPrintDialogs(CTembraDoc& document, IPrinterDialog& dialog,
                                        const std::function<void()>& preview) {
    PrintSheetRequest sheet;
    sheet.header = &document.GetState().GetPrHeader();
    sheet.settings = &document.GetState().GetSyokiSet();
    // The period is set only when the active view is a CTembraView; otherwise the sheet's layout
    // keeps its default.
    if (const auto* view = dynamic_cast<const CTembraView*>(document.GetActiveView())) {
        const CPageLayout& layout = view->GetPageLayout();
        sheet.layout = LayoutPeriod{layout.GetStartDate(), layout.GetEndDate()};
    }
    // The sheet's printer button opens the set-up form through RunSheetPrinterSetup on this
    // document.
    sheet.printerSetup = [this, &document](PrinterDevMode& printer) {
        return RunSheetPrinterSetup(document, printer);
    };
    sheet.printHeader = [this] { m_app.Router().Execute(kPrintHeaderCommand); };
    PagesFromSheet pages(dialog, sheet);
    const int result =
        m_app.Printers().DoPrintDialog(false, &OrientationOf(document), pages, preview, &sheet);
    // Whatever the dialog's result, a sheet that wrote its values marks the chart modified.
    if (sheet.applied) {
        document.SetModifiedFlag();
        // The sheet writes the print values into the header and the settings.
        document.GetState().GetNotifier().Tell(ChartChange::Settings | ChartChange::Header);
    }
    return result;
}

int CChartViewServices::DoPrintDialog(CTembraDoc& document, IPrinterDialog& dialog,
                                      PrinterDevMode& devMode,
                                      const std::function<void()>& preview) {
    const int result = RunPrintDialogs(document, dialog, preview);
    // devMode is overwritten only on IDOK and only when the printers hold a device mode; otherwise
    // the caller's value stays.
    if (result == IDOK && m_app.Printers().GetDevMode()) {
        devMode = *m_app.Printers().GetDevMode();
    }
    return result;
}

bool CChartViewServices::RunSheetPrinterSetup(CTembraDoc& document, PrinterDevMode& printer) {
    // Parented to the modal window that is up, so it opens over the sheet.
    CTembraPrintDialog dialog(GetPrinters(), QApplication::activeModalWidget(),
                              CTembraPrintDialog::kSetup);
    PrinterDevMode choice = printer;
    const int result = dialog.DoModal(choice);
    // The chart prints in the orientation the printer was set to.
    OrientationOf(document).remembered = choice.orientation;
    // The orientation is stored even on cancel; the printer and the saved setting change only on
    // IDOK.
    if (result != IDOK) {
        return false;
    }
    printer = choice;
    CPrinterSelection::SavePrinterSetting(printer);
    return true;
}

void CChartViewServices::RunPrinterSetup(CTembraDoc& document) {
    // The print settings sheet of the chart, as its print opens it, then the printer dialog in
    // its set-up form: the printer, its paper and its orientation, kept for the chart's next
    // prints. The sheet's preview asks the main window for the preview once the dialogs are
    // closed.
    CTembraPrintDialog dialog(GetPrinters(), m_app.MainFrame(), CTembraPrintDialog::kSetup);
    const int result =
        RunPrintDialogs(document, dialog, [] { Ui().PostCommand(ID_FILE_PRINT_PREVIEW); });
    // The orientation the printer ends with becomes the chart's remembered one.
    if (result == IDOK && m_app.Printers().GetDevMode()) {
        OrientationOf(document).remembered = m_app.Printers().GetDevMode()->orientation;
    }
}

void CChartViewServices::ShowPreview(QWidget* preview) {
    // Without a main frame the preview calls do nothing.
    if (CMainFrame* frame = m_app.MainFrame()) {
        frame->ShowPreview(preview);
    }
}

void CChartViewServices::EndPreview(QWidget* preview) {
    if (CMainFrame* frame = m_app.MainFrame()) {
        frame->EndPreview(preview);
    }
}

void CChartViewServices::SendCommand(UINT id) {
    m_app.Router().Execute(id);
}

} // namespace tembra
