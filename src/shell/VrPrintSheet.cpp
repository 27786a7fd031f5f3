/*
 * Runs the print settings sheet over a working copy of the print values built from the request's
 * header, settings, the application's print config, the layout and the current time. A const copy
 * of the offered values is kept for change detection. The three pages hold m_values by reference
 * and edit it together. Leaving a tab makes that page take its fields, and the switch is undone if
 * it refuses. The page buttons route to handlers that take that page's fields first. Applying
 * copies the page range into the request always, but writes the document only when something
 * changed or was already applied.
 */
#include "shell/VrPrintSheet.h"

#include "model/ConfigBase.h"
#include "model/SyokiSet.h"
#include "platform/StringTable.h"
#include "platform/qt/DialogRegistry.h"
#include "print/PrHeader.h"
#include "shell/VrPrint1.h"
#include "shell/VrPrint2.h"
#include "shell/VrPrint3.h"
#include "view/core/PrintSheetRequest.h"

#include <QLabel>
#include <QTabWidget>

namespace tembra {

// m_values can be initialised from m_offered because m_offered is declared before it.
CVrPrintSheet::CVrPrintSheet(PrintSheetRequest& request, QWidget* parent)
    : CPropertySheet(QString::fromStdString(LoadStringUtf8(IDS_CAPTION)), parent),
      m_request(request),
      m_offered(CopyInPrintValues(request.header, request.settings, GetAppConfig()->GetPrint(),
                                  request.layout, CTime::GetCurrentTime())),
      m_values(m_offered) {
    m_page1 = new CVrPrint1(m_values, this);
    m_page2 = new CVrPrint2(m_values, this);
    m_page3 = new CVrPrint3(m_values, this);
    // Without settings the paper text stays empty.
    const QString paper =
        request.settings != nullptr
            ? QString::fromStdString(PaperText(request.settings->GetPageSetting().GetPaper()))
            : QString();
    for (CVrPrintPage* page : Pages()) {
        // Every page shows the same paper and scale text.
        page->SetChartTexts(paper, QString::fromStdString(ScaleText(m_values.zoomPrinting)));
        connect(page, &CVrPrintPage::previewClicked, this, [this, page] { OnPreview(page); });
        connect(page, &CVrPrintPage::storeClicked, this, [this, page] { OnStore(page); });
        connect(page, &CVrPrintPage::printHeaderClicked, this,
                [this, page] { OnPrintHeader(page); });
        // Printer setup is the one button that does not need the page's fields taken first.
        connect(page, &CVrPrintPage::printerSetupClicked, this, [this] { OnPrinterSetup(); });
    }
    ShowPrinter();
    // Ticking zoom printing on page 3 updates the scale text on all pages at once.
    connect(m_page3, &CVrPrint3::zoomPrintingToggled, this, &CVrPrintSheet::ShowScale);
    AddPage(m_page1, QString::fromUtf8("日付設定"), [this] { return m_page1->TakeFields(); });
    AddPage(m_page2, QString::fromUtf8("印刷表現設定"), [this] { return m_page2->TakeFields(); });
    AddPage(m_page3, QString::fromUtf8("特殊設定"), [this] { return m_page3->TakeFields(); });
    connect(Tabs(), &QTabWidget::currentChanged, this, &CVrPrintSheet::OnPageChanged);
}

CVrPrintSheet::~CVrPrintSheet() = default;

std::vector<CVrPrintPage*> CVrPrintSheet::Pages() const {
    return {m_page1, m_page2, m_page3};
}

// kPreviewResult is passed through unchanged, and every other non-Accepted result becomes
// IDCANCEL.
int CVrPrintSheet::DoModal() {
    const int result = exec();
    if (result == kPreviewResult) {
        return kPreviewResult;
    }
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}

// Ignores changes this code makes itself (m_switching) and reselections of the current tab. If the
// page being left refuses its fields, its tab is put back under m_switching so this handler does
// not run again, and m_current keeps pointing at it.
void CVrPrintSheet::OnPageChanged(int index) {
    if (m_switching || index == m_current) {
        return;
    }
    const std::vector<CVrPrintPage*> pages = Pages();
    if (m_current >= 0 && m_current < static_cast<int>(pages.size()) &&
        !pages[static_cast<std::size_t>(m_current)]->TakeFields()) {
        m_switching = true;
        Tabs()->setCurrentIndex(m_current);
        m_switching = false;
        return;
    }
    m_current = index;
}

void CVrPrintSheet::accept() {
    // 決定 checks every page itself and brings the refusing one to the front.
    m_switching = true;
    CPropertySheet::accept();
    m_switching = false;
    m_current = Tabs()->currentIndex();
}

// Only an accepted close applies here. A preview close has already applied in OnPreview.
void CVrPrintSheet::done(int result) {
    if (result == QDialog::Accepted) {
        Apply();
    }
    CPropertySheet::done(result);
}

// The document is written only when both header and settings exist. Once it has been applied,
// later applies write again even when the values match those offered, so a change that is reverted
// after a preview still reaches the document.
void CVrPrintSheet::Apply() {
    if (m_request.header != nullptr && m_request.settings != nullptr &&
        (m_request.applied || ChangesDocument(m_offered, m_values))) {
        ApplyPrintValues(m_values, *m_request.header, *m_request.settings);
        m_request.applied = true;
    }
    m_request.fromPage = m_values.fromPage;
    m_request.toPage = m_values.toPage;
}

// Closes the sheet with kPreviewResult after applying; done does not apply again because the
// result is not Accepted.
void CVrPrintSheet::OnPreview(CVrPrintPage* page) {
    if (!page->TakeFields()) {
        return;
    }
    Apply();
    done(kPreviewResult);
}

// Applies to the document, then stores the values as print defaults in the application config. The
// sheet stays open.
void CVrPrintSheet::OnStore(CVrPrintPage* page) {
    if (!page->TakeFields()) {
        return;
    }
    Apply();
    StorePrintDefaults(m_values, GetAppConfig()->GetPrint());
}

// Takes the page's fields but applies nothing before calling the optional callback.
void CVrPrintSheet::OnPrintHeader(CVrPrintPage* page) {
    if (!page->TakeFields()) {
        return;
    }
    if (m_request.printHeader) {
        m_request.printHeader();
    }
}

// The printer texts refresh only when setup ran and reported success. Every page already shown
// reloads from m_values regardless, so edits that a page has not yet taken are replaced.
void CVrPrintSheet::OnPrinterSetup() {
    if (m_request.printerSetup && m_request.devMode != nullptr &&
        m_request.printerSetup(*m_request.devMode)) {
        ShowPrinter();
    }
    for (CVrPrintPage* page : Pages()) {
        page->ReloadFields();
    }
}

void CVrPrintSheet::ShowScale(bool zoomPrinting) {
    // The tick is the sheet's value at once, so a page that reloads its fields keeps it.
    m_values.zoomPrinting = zoomPrinting ? 1 : 0;
    // Builds the scale text from the flag as 1 or 0, the same way the constructor does from
    // m_values.
    const QString scale = QString::fromStdString(ScaleText(zoomPrinting ? 1 : 0));
    for (CVrPrintPage* page : Pages()) {
        // Each page keeps its own paper text, which is read back from its label.
        page->SetChartTexts(page->PaperLabel()->text(), scale);
    }
}

// Without a devMode both printer texts are empty.
void CVrPrintSheet::ShowPrinter() {
    const PrinterDevMode* printer = m_request.devMode;
    for (CVrPrintPage* page : Pages()) {
        page->SetPrinterTexts(
            printer != nullptr ? QString::fromStdString(printer->formName) : QString(),
            printer != nullptr ? QString::fromStdString(printer->deviceName) : QString());
    }
}

// The request is downcast to PrintSheetRequest, so the registry must give this handler only
// requests of that type.
void CVrPrintSheet::Register(IDialogRegistry& registry) {
    registry.Register("PrintSheet", [&registry](DialogRequest& r) {
        CVrPrintSheet sheet(static_cast<PrintSheetRequest&>(r), registry.DialogParent());
        return sheet.DoModal();
    });
}

} // namespace tembra
