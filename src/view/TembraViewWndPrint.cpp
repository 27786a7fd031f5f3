// The chart window's printing: the printer and its dialog, the print job, printing straight to a
// printer or a file, and the print preview in the window.
#include "view/TembraViewWnd.h"

#include "document/menus/CommandIds.h"
#include "document/state/DocumentState.h"
#include "platform/Document.h"
#include "platform/GdiObjects.h"
#include "platform/Sjis.h"
#include "platform/qt/PdfOutputFile.h"
#include "platform/qt/PrintFailure.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/QtDC.h"
#include "platform/qt/QtRects.h"
#include "print/LayoutFileChange.h"
#include "render/DrawCacheKey.h"
#include "view/ModeCursors.h"
#include "view/PreviewViewEx.h"
#include "view/TembraFrame.h"
#include "view/TembraPrintDialog.h"
#include "view/ViewApplication.h"
#include "view/core/MouseEvent.h"
#include "view/core/PrintInfo.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>
#include <vector>

namespace tembra {

namespace {

// How long a preview draws between two looks at the mouse, milliseconds.
constexpr qint64 kAbortCheckMs = 100;

// While a preview draws: user input is held back, except that a right press is noted.
class PreviewInputFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                rightPressed = true;
            }
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Close:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
    bool rightPressed = false;
};

} // namespace

// ---- Printing -----------------------------------------------------------------------------------

void CTembraViewWnd::MakePrinter(const PrinterDevMode& devMode, const QString& file) {
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    CTembraPrintDialog::ConfigurePrinter(*m_printer, devMode, file);
    // A printer queue shows whose chart a job is by its name: the chart's file's name as the file
    // system has it, or the chart's title while it has no file.
    const CDocument& chart = m_view->GetChartState()->GetDocument();
    const std::string& path = chart.GetPathName();
    m_printer->setDocName(path.empty()
                              ? QString::fromStdString(Sjis::ToUtf8(chart.GetTitle())).trimmed()
                              : QFileInfo(QString::fromStdString(path)).fileName());
}

void CTembraViewWnd::PaperOf(CPrintInfo& info) const {
    if (!m_printer) {
        return;
    }
    // The printable area, 0.1 mm.
    const QRectF area = m_printer->pageLayout().paintRect(QPageLayout::Millimeter);
    info.m_paperSize = CSize(static_cast<LONG>(std::lround(area.width() * 10)),
                             static_cast<LONG>(std::lround(area.height() * 10)));
}

bool CTembraViewWnd::GetPrinterDefaults(CPrintInfo& info) {
    if (info.m_bDirect && m_printer) {
        // The command line named the printer.
        PaperOf(info);
        return true;
    }
    PrinterDevMode devMode;
    if (!m_app.GetPrinterDefaults(m_document, devMode)) {
        return false;
    }
    MakePrinter(devMode, QString());
    PaperOf(info);
    return true;
}

int CTembraViewWnd::RunPrintDialog(CPrintInfo& info) {
    CTembraPrintDialog dialog(m_app.GetPrinters(), window());
    dialog.SetPageRange(info.m_nMinPage, info.m_nMaxPage, info.m_nFromPage, info.m_nToPage);
    // The PDF printer proposes a file beside the chart's (or in the home folder, untitled).
    const QString path =
        QString::fromStdString(m_view->GetChartState()->GetDocument().GetPathName());
    const QFileInfo chart(path.isEmpty() ? QDir::home().filePath(QStringLiteral("chart.tbr"))
                                         : path);
    dialog.SetOutputFile(chart.dir().filePath(chart.completeBaseName() + QStringLiteral(".pdf")));
    PrinterDevMode devMode;
    QPointer<CTembraViewWnd> self(this);
    const int result = m_app.DoPrintDialog(m_document, dialog, devMode, [self] {
        // The preview starts once the dialogs are closed.
        QTimer::singleShot(0, self, [self] {
            if (self) {
                self->m_view->OnFilePrintPreview();
            }
        });
    });
    if (result != IDOK) {
        return IDCANCEL;
    }
    MakePrinter(devMode, dialog.OutputFile());
    m_printer->setCopyCount(dialog.Copies());
    info.m_nFromPage = dialog.FromPage();
    info.m_nToPage = dialog.ToPage();
    PaperOf(info);
    return IDOK;
}

bool CTembraViewWnd::HasPrinterDevice(CPrintInfo& info) {
    static_cast<void>(info);
    return m_printer != nullptr && m_printer->isValid();
}

bool CTembraViewWnd::PrintPages(QPrinter& printer, CPrintInfo& info) {
    // A file that cannot be written, or a printer that is gone, does not start.
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    {
        CQtDC dc(&painter, CQtDC::ForPrinter(printer));
        m_view->OnBeginPrinting();
        const UINT first = std::max(info.m_nFromPage, info.m_nMinPage);
        const UINT last = std::min(info.m_nToPage, info.m_nMaxPage);
        for (UINT page = first; page <= last; ++page) {
            if (page != first) {
                dc.Flush();
                printer.newPage();
            }
            info.m_nCurPage = page;
            const int saved = dc.SaveDC();
            m_view->OnPrepareDC(&dc);
            m_view->OnPrint(&dc, info);
            dc.RestoreDC(saved);
        }
        m_view->OnEndPrinting();
    }
    // The printer finishes its file or job here.
    return painter.end();
}

bool CTembraViewWnd::RunPrintJob(CPrintInfo& info) {
    CPdfOutputFile output(*m_printer);
    if (!PrintPages(*m_printer, info) || !output.Commit()) {
        ReportPrintFailure(*m_printer);
        return false;
    }
    return true;
}

void CTembraViewWnd::Print() {
    CPrintInfo info;
    if (!m_view->OnPreparePrinting(info) || !m_printer) {
        return;
    }
    RunPrintJob(info);
}

bool CTembraViewWnd::PrintDirect(const std::string& printerName, const std::string& pdfFile) {
    PrinterDevMode devMode;
    if (!m_app.GetPrinterDefaults(m_document, devMode)) {
        return false;
    }
    if (!printerName.empty()) {
        devMode.deviceName = printerName;
    }
    MakePrinter(devMode, QString::fromStdString(pdfFile));
    CPrintInfo info;
    info.m_bDirect = true;
    if (!m_view->OnPreparePrinting(info)) {
        return false;
    }
    return RunPrintJob(info);
}

bool CTembraViewWnd::StartPreview() {
    if (m_preview) {
        return true;
    }
    auto info = std::make_unique<CPrintInfo>();
    info->m_bPreview = true;
    if (!m_view->OnPreparePrinting(*info) || !m_printer) {
        return false;
    }
    m_previewInfo = std::move(info);
    m_view->OnBeginPrinting();
    auto* preview = new CPreviewViewEx(m_printer.get());
    m_preview = preview;
    // The pages show the chart's own copy of its title block: a layout file saved again since
    // is said here too, not only in the print settings sheet the preview may be reached without,
    // and so is a layout file the folder lacks or that is damaged (said at the open as well).
    const CDocumentState& state = *m_view->GetChartState();
    if (const std::string notice = ChartLayoutNotice(state.GetPrHeader(), state.GetSyokiSet());
        !notice.empty()) {
        preview->SetNotice(QString::fromStdString(Sjis::ToUtf8(notice)));
    }
    connect(preview, &CPreviewViewEx::paintRequested, this,
            [this](QPrinter* printer) { PaintPreview(printer); });
    connect(preview, &CPreviewViewEx::closeRequested, this, [this] { LeavePreview(0); });
    connect(preview, &CPreviewViewEx::setupRequested, this,
            [this] { LeavePreview(ID_FILE_PRINT_SETUP); });
    connect(preview, &CPreviewViewEx::printRequested, this,
            [this] { LeavePreview(ID_FILE_PRINT); });
    m_app.ShowPreview(preview);
    preview->UpdatePreview();
    return true;
}

void CTembraViewWnd::PaintPreview(QPrinter* printer) {
    if (m_previewDrawing || !m_previewInfo) {
        return;
    }
    m_previewDrawing = true;
    m_previewAbort = false;
    m_lastAbortCheck = QDateTime::currentMSecsSinceEpoch();
    CPrintInfo info = *m_previewInfo;
    // Each page is drawn at the scale the preview shows it, through the printer's page set-up,
    // and laid on the preview's page: drawn at the printer's resolution and shrunk on the
    // screen, pens of one device pixel and their dash patterns would keep their printer sizes
    // in screen pixels, so that thin dotted lines would show as heavy bars.
    const double dpi = m_preview ? m_preview->PageDpi() : printer->resolution();
    const QRect full = printer->pageLayout().fullRectPixels(printer->resolution());
    const QRect paint = printer->pageLayout().paintRectPixels(printer->resolution());
    const QRect sheet(full.topLeft() - paint.topLeft(), full.size());
    m_view->OnBeginPrinting();
    QPainter painter(printer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (UINT page = info.m_nMinPage; page <= info.m_nMaxPage; ++page) {
        if (page != info.m_nMinPage) {
            printer->newPage();
        }
        painter.drawImage(sheet, DrawPreviewPage(*printer, info, page, dpi));
    }
    painter.end();
    m_view->OnEndPrinting();
    m_view->OnBeginPrinting();
    m_previewDrawing = false;
}

QImage CTembraViewWnd::DrawPreviewPage(const QPrinter& printer, CPrintInfo& info, UINT page,
                                       double dpi) {
    const int resolution = std::max(1, static_cast<int>(std::lround(dpi)));
    const QPageLayout layout = printer.pageLayout();
    const QRect full = layout.fullRectPixels(resolution);
    const QRect paint = layout.paintRectPixels(resolution);
    QImage image(full.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(paint.topLeft() - full.topLeft());
    // The printer's device context at the preview's resolution.
    CQtDC::Options options = CQtDC::ForPrinter(printer);
    options.dpiX = resolution;
    options.dpiY = resolution;
    options.size = paint.size();
    options.physicalOffset = paint.topLeft() - full.topLeft();
    options.physicalSize = full.size();
    CQtDC dc(&painter, options);
    info.m_nCurPage = page;
    const int saved = dc.SaveDC();
    m_view->OnPrepareDC(&dc);
    m_view->OnPrint(&dc, info);
    dc.RestoreDC(saved);
    return image;
}

bool CTembraViewWnd::TakePreviewAbort() {
    if (!m_previewDrawing) {
        return false;
    }
    if (!m_previewAbort) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (now - m_lastAbortCheck >= kAbortCheckMs) {
            m_lastAbortCheck = now;
            // Only a right press gets through while the page is drawn.
            PreviewInputFilter filter;
            qApp->installEventFilter(&filter);
            QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
            qApp->removeEventFilter(&filter);
            m_previewAbort = filter.rightPressed;
        }
    }
    const bool abort = m_previewAbort;
    m_previewAbort = false;
    return abort;
}

void CTembraViewWnd::EndPreview() {
    if (!m_preview) {
        return;
    }
    CPreviewViewEx* preview = m_preview.data();
    m_preview.clear();
    m_previewInfo.reset();
    m_view->OnEndPrinting();
    m_app.EndPreview(preview);
    preview->hide();
    preview->deleteLater();
}

void CTembraViewWnd::LeavePreview(UINT command) {
    EndPreview();
    // While the preview was shown no chart window was active; the one that started it becomes
    // active again, so that its document's commands are enabled and the button's command
    // reaches this view rather than whichever window the application would pick.
    for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(up)) {
            if (QMdiArea* area = sub->mdiArea()) {
                area->setActiveSubWindow(sub);
            }
            break;
        }
    }
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    emit activated();
    if (command != 0) {
        m_view->OnCommand(command);
    }
}

void CTembraViewWnd::RunPrinterSetup() {
    m_app.RunPrinterSetup(m_document);
}

} // namespace tembra
