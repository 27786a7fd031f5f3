/*
 * Builds the print dialog, or in its kSetup form the printer settings alone, with the file row,
 * page range, copies and preview hidden. DoModal loads a PrinterDevMode into the controls and runs
 * the dialog. On OK or preview it writes the settings back, giving a newly chosen printer its own
 * default paper. The properties button runs Qt's page set-up dialog on a QPrinter prepared by
 * ConfigurePrinter and prefilled with the chart's paper, and takes back only what the user changed
 * there. ShowPaper keeps the paper line in step with m_devMode.
 */
#include "view/TembraPrintDialog.h"

#include "platform/StringTable.h"
#include "platform/Ui.h"
#include "view/PrinterPaper.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <optional>

namespace tembra {

namespace {

// "ﾌﾟﾚﾋﾞｭｰ"
constexpr UINT IDS_PREVIEW_BUTTON = 5133;

QString Utf(const char* text) {
    return QString::fromUtf8(text);
}

// The paper and orientation controls of the stock page set-up dialog, by the names Qt gives them;
// a control not found is null.
struct PageControls {
    QComboBox* paper = nullptr;
    QRadioButton* landscape = nullptr;
    QRadioButton* portrait = nullptr;
};

// Each lookup yields null when the dialog has no child of that name and type; every caller checks
// each one.
PageControls PageControlsOf(QPageSetupDialog& dialog) {
    PageControls controls;
    controls.paper = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    controls.landscape = dialog.findChild<QRadioButton*>(QStringLiteral("landscape"));
    controls.portrait = dialog.findChild<QRadioButton*>(QStringLiteral("portrait"));
    return controls;
}

// Sets the controls to the chart's paper and orientation: a printer queue's own settings would
// otherwise show its default paper (A4 for an A3 chart), and OK would take it.
void ShowChartPaper(const PageControls& controls, const PrinterDevMode& devMode) {
    if (controls.paper != nullptr) {
        const std::optional<QPageSize::PageSizeId> id = PageSizeOfCode(devMode.paperSize);
        const QString form = QString::fromStdString(devMode.formName);
        for (int i = 0; i < controls.paper->count(); ++i) {
            const QPageSize size = controls.paper->itemData(i).value<QPageSize>();
            // A paper with a known code matches by page size id, one without by its form name; the
            // first match is selected, and a paper found nowhere leaves the list's choice as it
            // was.
            if (size.isValid() && (id ? size.id() == *id : size.name() == form)) {
                controls.paper->setCurrentIndex(i);
                break;
            }
        }
    }
    QRadioButton* orientation =
        devMode.orientation == PrinterDevMode::kLandscape ? controls.landscape : controls.portrait;
    if (orientation != nullptr) {
        orientation->setChecked(true);
    }
}

} // namespace

CTembraPrintDialog::CTembraPrintDialog(const IPrinterCatalog& printers, QWidget* parent, Form form)
    : QDialog(parent), m_printers(printers), m_form(form) {
    setWindowTitle(form == kSetup ? Utf("プリンタの設定") : Utf("印刷"));
    auto* layout = new QVBoxLayout(this);
    // A label's mnemonic moves the focus to its field: the label needs the field as its buddy.
    const auto label = [](const char* text, QWidget* buddy, QWidget* parent) {
        auto* l = new QLabel(Utf(text), parent);
        l->setBuddy(buddy);
        return l;
    };

    auto* printerBox = new QGroupBox(Utf("プリンタ"), this);
    auto* printerLayout = new QFormLayout(printerBox);
    auto* printerRow = new QHBoxLayout;
    m_printer = new QComboBox(printerBox);
    for (const std::string& name : printers.PrinterNames()) {
        m_printer->addItem(QString::fromStdString(name));
    }
    m_properties = new QPushButton(Utf("プロパティ(&P)..."), printerBox);
    printerRow->addWidget(m_printer, 1);
    printerRow->addWidget(m_properties);
    printerLayout->addRow(label("プリンタ名(&N):", m_printer, printerBox), printerRow);
    m_paper = new QLabel(printerBox);
    // Filled by ShowPaper from m_devMode, not from a control, so it shows the paper DoModal will
    // hand back.
    printerLayout->addRow(Utf("用紙:"), m_paper);
    auto* fileRow = new QHBoxLayout;
    m_file = new QLineEdit(printerBox);
    m_browse = new QPushButton(Utf("参照(&B)..."), printerBox);
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(m_browse);
    printerLayout->addRow(label("出力ファイル(&L):", m_file, printerBox), fileRow);
    layout->addWidget(printerBox);

    // Group box 1 (control 1072): the pages.
    auto* pagesBox = new QGroupBox(Utf("印刷範囲"), this);
    pagesBox->setObjectName(QStringLiteral("1072"));
    auto* pagesLayout = new QHBoxLayout(pagesBox);
    m_all = new QRadioButton(Utf("すべて(&A)"), pagesBox);
    m_range = new QRadioButton(Utf("ページ指定(&G)"), pagesBox);
    m_from = new QSpinBox(pagesBox);
    m_to = new QSpinBox(pagesBox);
    m_all->setChecked(true);
    pagesLayout->addWidget(m_all);
    pagesLayout->addWidget(m_range);
    pagesLayout->addWidget(label("から(&F)", m_from, pagesBox));
    pagesLayout->addWidget(m_from);
    pagesLayout->addWidget(label("まで(&T)", m_to, pagesBox));
    pagesLayout->addWidget(m_to);
    layout->addWidget(pagesBox);

    auto* copiesBox = new QWidget(this);
    auto* copiesRow = new QHBoxLayout(copiesBox);
    copiesRow->setContentsMargins(0, 0, 0, 0);
    m_copies = new QSpinBox(copiesBox);
    m_copies->setRange(1, 999);
    copiesRow->addWidget(label("部数(&C):", m_copies, copiesBox));
    copiesRow->addWidget(m_copies);
    copiesRow->addStretch();
    layout->addWidget(copiesBox);

    // The preview button stands where OK stands, moved to the left edge of the page group.
    auto* buttons = new QHBoxLayout;
    m_preview = new QPushButton(QString::fromStdString(LoadStringUtf8(IDS_PREVIEW_BUTTON)), this);
    m_preview->setObjectName(QString::number(kPreviewButtonId));
    m_ok = new QPushButton(Utf("OK"), this);
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(Utf("キャンセル"), this);
    buttons->addWidget(m_preview);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    if (form == kSetup) {
        // The printer settings print nothing: no file, no pages, no copies, no preview.
        printerLayout->setRowVisible(2, false);
        pagesBox->hide();
        copiesBox->hide();
        m_preview->hide();
    }

    // OK and preview both accept, so exec returns Accepted for either; m_result tells DoModal
    // which one it was.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_result = 0;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_preview, &QPushButton::clicked, this, [this] {
        m_result = kPreviewResult;
        accept();
    });
    connect(m_properties, &QPushButton::clicked, this, [this] { OnProperties(); });
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_printer, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    connect(m_range, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    connect(m_file, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    // Gives the spin boxes a first range and, through UpdateControls, sets every control's enabled
    // state before the dialog is shown.
    SetPageRange(1, 1, 1, 1);
}

CTembraPrintDialog::~CTembraPrintDialog() = default;

bool CTembraPrintDialog::IsPdf() const {
    // The PDF printer is told by its shown name matching kPdfPrinterName, the same name
    // ConfigurePrinter tests.
    return m_printer->currentText() == QString::fromUtf8(kPdfPrinterName);
}

void CTembraPrintDialog::UpdateControls() {
    const bool pdf = IsPdf();
    m_file->setEnabled(pdf);
    m_browse->setEnabled(pdf);
    m_from->setEnabled(m_range->isChecked());
    m_to->setEnabled(m_range->isChecked());
    // The PDF printer needs the file it writes (when it prints).
    m_ok->setEnabled(m_form == kSetup || !pdf || !m_file->text().trimmed().isEmpty());
}

void CTembraPrintDialog::ShowPaper() {
    const std::optional<QPageSize::PageSizeId> id = PageSizeOfCode(m_devMode.paperSize);
    // A code Qt knows gives Qt's name for the paper; otherwise the printer's own form name is
    // shown, which may be empty.
    const QString name = id ? QPageSize::name(*id) : QString::fromStdString(m_devMode.formName);
    m_paper->setText(name + QLatin1Char(' ') +
                     (m_devMode.orientation == PrinterDevMode::kLandscape ? Utf("横") : Utf("縦")));
}

void CTembraPrintDialog::SetPageRange(UINT minPage, UINT maxPage, UINT fromPage, UINT toPage) {
    m_from->setRange(static_cast<int>(minPage), static_cast<int>(maxPage));
    m_to->setRange(static_cast<int>(minPage), static_cast<int>(maxPage));
    // QSpinBox clamps each value into the range just set, so a first or last page outside it lands
    // on the nearest end.
    m_from->setValue(static_cast<int>(fromPage));
    m_to->setValue(static_cast<int>(toPage));
    UpdateControls();
}

UINT CTembraPrintDialog::FromPage() const {
    // With all pages chosen, the range's ends are returned, not the spin boxes' values.
    return static_cast<UINT>(m_all->isChecked() ? m_from->minimum() : m_from->value());
}

UINT CTembraPrintDialog::ToPage() const {
    // A reversed range is not swapped: from 5 to 3 gives FromPage 5 and ToPage 5, which prints
    // page 5 alone.
    return static_cast<UINT>(m_all->isChecked() ? m_to->maximum()
                                                : std::max(m_from->value(), m_to->value()));
}

int CTembraPrintDialog::Copies() const {
    return m_copies->value();
}

QString CTembraPrintDialog::OutputFile() const {
    // Empty for any printer but PDF, whatever the field still holds.
    return IsPdf() ? m_file->text().trimmed() : QString();
}

void CTembraPrintDialog::SetOutputFile(const QString& file) {
    m_file->setText(file);
}

int CTembraPrintDialog::DoModal(PrinterDevMode& settings) {
    m_devMode = settings;
    // A device name not in the list leaves the list's current printer selected.
    const int index = m_printer->findText(QString::fromStdString(settings.deviceName));
    if (index >= 0) {
        m_printer->setCurrentIndex(index);
    }
    UpdateControls();
    ShowPaper();
    m_result = 0;
    if (exec() != QDialog::Accepted) {
        // On cancel, settings is left as given, including anything chosen through properties.
        return IDCANCEL;
    }
    const std::string chosen = m_printer->currentText().toStdString();
    // After OnProperties, m_devMode names the printer it was run for, so a paper chosen there for
    // the printer now selected is kept; only a printer changed without properties takes the
    // defaults.
    if (chosen != m_devMode.deviceName) {
        // Another printer starts from its own paper unless the properties chose one.
        if (std::optional<PrinterDevMode> defaults = m_printers.DefaultDevMode(chosen)) {
            const int orientation = m_devMode.orientation;
            m_devMode = *defaults;
            m_devMode.orientation = orientation;
        }
        m_devMode.deviceName = chosen;
    }
    settings = m_devMode;
    return m_result == kPreviewResult ? kPreviewResult : IDOK;
}

void CTembraPrintDialog::OnProperties() {
    // Works on a copy so that a cancelled set-up changes nothing; the name is the printer selected
    // now, not the one last confirmed.
    PrinterDevMode devMode = m_devMode;
    devMode.deviceName = m_printer->currentText().toStdString();
    QPrinter printer;
    // An empty file name: this printer only supplies the set-up dialog's starting page, and
    // nothing is printed with it.
    ConfigurePrinter(printer, devMode, QString());
    QPageSetupDialog dialog(&printer, this);
    const PageControls controls = PageControlsOf(dialog);
    ShowChartPaper(controls, devMode);
    // What the controls show after prefilling, compared after OK to tell which of them the user
    // changed.
    const int paperShown = controls.paper != nullptr ? controls.paper->currentIndex() : -1;
    const bool landscapeShown = controls.landscape != nullptr && controls.landscape->isChecked();
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // What the user changed there, and only that, is taken.
    const QPageLayout page = printer.pageLayout();
    m_devMode = devMode;
    // A missing paper control counts as a change, and the paper then comes from the printer's page
    // layout; a missing landscape button below works the same way.
    if (controls.paper == nullptr || controls.paper->currentIndex() != paperShown) {
        // A CUPS queue's settings keep the paper chosen there among the queue's options and
        // leave the printer's page as it was: the paper is the one the control shows.
        const QPageSize shown = controls.paper != nullptr
                                    ? controls.paper->currentData().value<QPageSize>()
                                    : QPageSize();
        // An item without a valid QPageSize in its data also falls back to the printer's page
        // size.
        const QPageSize paper = shown.isValid() ? shown : page.pageSize();
        m_devMode.paperSize = PaperCodeOf(paper.id());
        m_devMode.formName = paper.name().toStdString();
    }
    if (controls.landscape == nullptr || controls.landscape->isChecked() != landscapeShown) {
        m_devMode.orientation = page.orientation() == QPageLayout::Landscape
                                    ? PrinterDevMode::kLandscape
                                    : PrinterDevMode::kPortrait;
    }
    ShowPaper();
}

void CTembraPrintDialog::OnBrowse() {
    const QString file =
        QFileDialog::getSaveFileName(this, Utf("出力ファイル"), m_file->text(), Utf("PDF (*.pdf)"));
    // An empty result means the user cancelled, and the field keeps its text.
    if (!file.isEmpty()) {
        m_file->setText(file);
    }
}

void CTembraPrintDialog::ConfigurePrinter(QPrinter& printer, const PrinterDevMode& devMode,
                                          const QString& file) {
    // The PDF name writes to the given file, possibly empty; any other name selects that printer
    // natively.
    if (devMode.deviceName == kPdfPrinterName) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QString::fromStdString(devMode.deviceName));
    }
    if (const std::optional<QPageSize::PageSizeId> id = PageSizeOfCode(devMode.paperSize)) {
        printer.setPageSize(QPageSize(*id));
    } else if (!devMode.formName.empty()) {
        // A paper without a code (a printer's own form) goes by its name.
        const QString form = QString::fromStdString(devMode.formName);
        // Qt's standard sizes are scanned by name; no match leaves the printer's own page size as
        // it was.
        for (int size = 0; size <= QPageSize::LastPageSize; ++size) {
            const auto candidate = static_cast<QPageSize::PageSizeId>(size);
            if (QPageSize::name(candidate) == form) {
                printer.setPageSize(QPageSize(candidate));
                break;
            }
        }
    }
    printer.setPageOrientation(devMode.orientation == PrinterDevMode::kLandscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
}

} // namespace tembra
