// The open charts: their documents and windows, opening, closing and converting.
#include "shell/TembraApp.h"

#include "automation/dbus/AutomationBus.h"
#include "document/TembraDoc.h"
#include "exchange/QkrImport.h"
#include "exchange/SafetyAsciiExport.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "shell/ChartViewWindow.h"
#include "shell/ChartWindowFactory.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/MdiClientWnd.h"
#include "shell/TembraAppInternal.h"
#include "shell/core/ChartDocuments.h"
#include "shell/core/DocumentCommands.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"
#include <QLabel>
#include <QMessageBox>

#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>

#include <algorithm>
#include <iostream>

namespace tembra {

using namespace appinternal;

// The entry's state refers to the document's own GetState(), so the document moved in must not be
// null.
CTembraApp::Chart::Chart(std::unique_ptr<CTembraDoc> opened)
    : document(std::move(opened)), state(document->GetState()) {}

CTembraApp::Chart::~Chart() = default;

// Compares by pointer identity, so a document that has already been removed gives null;
// CloseDocument treats that as already closed.
CTembraApp::Chart* CTembraApp::FindChart(const CTembraDoc* document) const {
    for (const auto& chart : m_openCharts) {
        if (chart->document.get() == document) {
            return chart.get();
        }
    }
    return nullptr;
}

// A snapshot in opening order, so a caller may close charts while it walks the list, as
// CloseIdleCharts does.
std::vector<CTembraDoc*> CTembraApp::Documents() const {
    std::vector<CTembraDoc*> documents;
    for (const auto& chart : m_openCharts) {
        documents.push_back(chart->document.get());
    }
    return documents;
}

std::vector<CDocumentState*> CTembraApp::ChartStates() const {
    std::vector<CDocumentState*> states;
    for (const auto& chart : m_openCharts) {
        states.push_back(&chart->state);
    }
    return states;
}

// Maps the MDI area's current chart sub-window back to its window entry. The result is null
// without a main frame, or when the current sub-window belongs to no chart here.
IChartWindow* CTembraApp::ActiveChart() const {
    if (!m_mainFrame) {
        return nullptr;
    }
    QMdiSubWindow* current = m_mainFrame->MdiArea()->CurrentChart();
    for (const auto& chart : m_openCharts) {
        for (const ChartWindow& w : chart->windows) {
            if (w.sub == current) {
                return w.window.get();
            }
        }
    }
    return nullptr;
}

CTembraDoc* CTembraApp::ActiveDocument() const {
    IChartWindow* chart = ActiveChart();
    return chart != nullptr ? &chart->Document() : nullptr;
}

CDocumentState* CTembraApp::ActiveChartState() const {
    CTembraDoc* document = ActiveDocument();
    return document != nullptr ? &document->GetState() : nullptr;
}

// The reference is taken before the unique_ptr moves into m_openCharts; the Chart object itself
// stays where it is, so the reference stays valid if the vector reallocates.
CTembraDoc* CTembraApp::AddChart(std::unique_ptr<CTembraDoc> document, Placement placement) {
    auto chart = std::make_unique<Chart>(std::move(document));
    chart->commands =
        std::make_unique<CDocumentCommands>(*chart->document, [this](const char* dialog) {
            // The same test as HasDialogHandler: options' services answer every dialog, otherwise
            // only the ones the Qt services have.
            return m_options.ui != nullptr || m_qtUi.HasDialog(dialog);
        });
    Chart& entry = *chart;
    entry.listedPath = entry.document->GetPathName();
    m_openCharts.push_back(std::move(chart));
    ShowChartWindow(entry, placement);
    return entry.document.get();
}

// Without a main frame (a print with no window), the chart stays listed but gets no window. Each
// sub-window asks OnChartWindowClosing before it closes, so that call may keep it open.
void CTembraApp::ShowChartWindow(Chart& chart, Placement placement) {
    if (!m_mainFrame) {
        return;
    }
    CMdiClientWnd* area = m_mainFrame->MdiArea();
    ChartWindow w;
    w.window = m_chartFactory->CreateChartWindow(*chart.document);
    auto* sub = new CChartSubWindow([this](QMdiSubWindow* s) { return OnChartWindowClosing(s); });
    sub->setWidget(w.window->Widget());
    sub->setWindowTitle(WindowTitle(*chart.document));
    sub->setWindowModified(chart.document->IsModified() != FALSE);
    area->addSubWindow(sub);
    m_mainFrame->PlaceNewWindow(sub);
    w.sub = sub;
    chart.windows.push_back(std::move(w));
    // A client's chart opens behind the user's and never takes the user's keys; the user's own
    // is the user's choice.
    if (placement == Placement::Behind) {
        area->ShowBehind(sub);
    } else {
        area->ShowChosen(sub);
    }
}

// The order matters: the windows go first, then the bus forgets the chart, then the document
// closes. Erasing the entry destroys the Chart and its document, so the chart pointer is dangling
// afterwards.
void CTembraApp::RemoveChart(Chart* chart, QMdiSubWindow* closing) {
    for (ChartWindow& w : chart->windows) {
        if (w.sub != nullptr) {
            // Out of the area first: the window active after it is the user's choice.
            if (m_mainFrame) {
                m_mainFrame->MdiArea()->Forget(w.sub);
            }
            w.sub->setWidget(nullptr);
            // The window that is closing is deleted as it closes.
            if (w.sub != closing) {
                w.sub->deleteLater();
            }
        }
        w.window.reset();
    }
    chart->windows.clear();
    if (m_bus) {
        m_bus->ChartClosed(chart->document.get());
    }
    chart->document->OnCloseDocument();
    auto it = std::find_if(m_openCharts.begin(), m_openCharts.end(),
                           [chart](const auto& c) { return c.get() == chart; });
    if (it != m_openCharts.end()) {
        m_openCharts.erase(it);
    }
}

// Returning false keeps the window open. A chart with two windows loses the closing one without a
// question and keeps the other. Closing that last window then asks through MayClose. A window that
// belongs to no chart may close.
bool CTembraApp::OnChartWindowClosing(QMdiSubWindow* window) {
    for (const auto& chart : m_openCharts) {
        auto w = std::find_if(chart->windows.begin(), chart->windows.end(),
                              [window](const ChartWindow& c) { return c.sub == window; });
        if (w == chart->windows.end()) {
            continue;
        }
        if (chart->windows.size() > 1) {
            if (m_mainFrame) {
                m_mainFrame->MdiArea()->Forget(window);
            }
            window->setWidget(nullptr);
            chart->windows.erase(w);
            return true;
        }
        if (!MayClose(chart->document.get())) {
            return false;
        }
        RemoveChart(chart.get(), window);
        return true;
    }
    return true;
}

// m_asking is set only while SaveModified runs, so AskSaveChanges and AskSaveAs can read the
// read-only flag of the chart they ask about.
bool CTembraApp::MayClose(CTembraDoc* document) {
    m_asking = &document->GetState();
    const BOOL mayClose = document->SaveModified();
    m_asking = nullptr;
    return mayClose != FALSE;
}

bool CTembraApp::CloseDocument(CTembraDoc* document) {
    Chart* chart = FindChart(document);
    if (chart == nullptr) {
        return true;
    }
    if (!MayClose(document)) {
        return false;
    }
    RemoveChart(chart);
    return true;
}

// Closes from the most recently added chart backwards and stops at the first one the user keeps;
// that chart and every earlier one stay open.
bool CTembraApp::CloseAllDocuments() {
    while (!m_openCharts.empty()) {
        if (!CloseDocument(m_openCharts.back()->document.get())) {
            return false;
        }
    }
    return true;
}

// The name is the second '\n'-separated field of string 118 plus a counter. For example, "a\nb\nc"
// gives first=1 and a length of 3-1-1=1, so "b", and the titles are "b1", then "b2". The counter
// is never reset, so numbers keep rising after charts close.
CTembraDoc* CTembraApp::NewDocument(Placement placement) {
    auto document = std::make_unique<CTembraDoc>();
    if (!document->OnNewDocument()) {
        return nullptr;
    }
    const std::string untitled = LoadString(118);
    const std::size_t first = untitled.find('\n');
    const std::string name = untitled.substr(first + 1, untitled.find('\n', first + 1) - first - 1);
    document->SetTitle(name + std::to_string(++m_untitled));
    return AddChart(std::move(document), placement);
}

// A further view on the same document; nothing happens when no chart is active.
void CTembraApp::NewWindow() {
    IChartWindow* active = ActiveChart();
    if (active == nullptr) {
        return;
    }
    if (Chart* chart = FindChart(&active->Document())) {
        ShowChartWindow(*chart);
    }
}

CTembraDoc* CTembraApp::OpenDocumentFile(const std::string& path) {
    return OpenChart(path, true);
}

// The absolute path is the key, so the same file reached by another relative path is chosen
// instead of read twice. A listed chart without windows does not match. The recovery passes
// addToRecent false, so neither the recent list nor the last folder changes.
CTembraDoc* CTembraApp::OpenChart(const std::string& path, bool addToRecent) {
    const std::string absolute =
        QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    for (const auto& chart : m_openCharts) {
        if (chart->document->GetPathName() == absolute && !chart->windows.empty()) {
            m_mainFrame->MdiArea()->Choose(chart->windows.front().sub);
            return chart->document.get();
        }
    }
    auto document = std::make_unique<CTembraDoc>();
    if (!document->OnOpenDocument(absolute)) {
        return nullptr;
    }
    document->SetPathName(absolute);
    if (addToRecent) {
        m_recent.Add(document->GetPathName());
        UpdateRecentFileMenu();
        // The next file dialog starts where this chart is, however it was opened.
        m_strLastFolder = SplitAtLastSlash(absolute).first;
    }
    CTembraDoc* opened = AddChart(std::move(document));

    // The new chart takes the place of the untouched empty ones, but not of a client's: that one
    // is the client's to close.
    std::vector<CTembraDoc*> closing = DocumentsToClose(Documents(), opened);
    // DocumentsToClose's choice is narrowed: a chart that belongs to a bus client stays even when
    // it is empty.
    std::erase_if(closing,
                  [this](const CTembraDoc* d) { return m_bus && m_bus->IsClientChart(d); });
    // These charts go through RemoveChart directly, with no save question, since they are
    // unmodified and empty.
    for (CTembraDoc* d : closing) {
        RemoveChart(FindChart(d));
    }
    // The windows are retiled only when at least one empty chart actually went.
    if (!closing.empty() && m_mainFrame) {
        m_mainFrame->TileHorizontally();
    }
    return opened;
}

// The conversion kind holds only for this one open and goes back to 0 afterwards, whether or not a
// file was chosen.
void CTembraApp::OpenConverting(int kind) {
    m_state.SetPlanConversion(kind);
    std::string path;
    if (DoFileDialog(path, IDS_OPENFILE, true, false)) {
        OpenDocumentFile(QDir::cleanPath(QString::fromStdString(path)).toStdString());
    }
    m_state.SetPlanConversion(0);
}

void CTembraApp::InstallAutoSaveHooks() {
    // The hooks capture this, so they may run only while the application object lives.
    m_hooks.autoSave = [this] {
        // The run's own text stands in the status bar meanwhile; what stood there comes back.
        CMainStatusBar* bar = m_mainFrame ? m_mainFrame->StatusBar() : nullptr;
        // The status text is read before the run writes its own, so ShowAutoSaveOutcome can put it
        // back.
        const QString kept = bar != nullptr ? bar->Pane(0)->text() : QString();
        ShowAutoSaveOutcome(m_state.AutoSave(Documents()), kept);
    };
    m_hooks.recover = [this] {
        if (!m_state.HasAutoSaveFiles()) {
            return false;
        }
        m_state.RecoverAutoSaveFiles(
            [this](const std::string& copy) { return OpenChart(copy, false); });
        return true;
    };
    m_hooks.removeAll = [this] { m_state.RemoveAllAutoSaveFiles(); };
}

// A spell lasts from the first failed run until a run succeeds. For example, a first failure
// "X\nY" puts "X" in the status bar and the full text in one box. A second failure updates that
// box if it is still open; if the user closed it, no new box opens, because m_autoSaveFailure is
// not empty. A success clears the status only when it still shows the failure line; otherwise the
// kept text comes back.
void CTembraApp::ShowAutoSaveOutcome(const std::string& failure, const QString& kept) {
    CMainStatusBar* bar = m_mainFrame ? m_mainFrame->StatusBar() : nullptr;
    QString status = kept;
    if (failure.empty()) {
        // The spell is over: its text goes, and its box if the user left it open.
        if (!m_autoSaveFailure.isEmpty() && status == m_autoSaveFailure) {
            status.clear();
        }
        m_autoSaveFailure.clear();
        if (m_autoSaveFailureBox) {
            m_autoSaveFailureBox->close();
        }
    } else {
        // The failure report arrives in Shift-JIS and is converted to UTF-8 for Qt.
        const QString text = QString::fromStdString(Sjis::ToUtf8(failure));
        const bool newSpell = m_autoSaveFailure.isEmpty();
        // Only the first line fits in the status bar; the box gets all of it.
        m_autoSaveFailure = text.section(QLatin1Char('\n'), 0, 0);
        status = m_autoSaveFailure;
        if (m_autoSaveFailureBox) {
            m_autoSaveFailureBox->setText(text);
        } else if (newSpell && m_mainFrame) {
            // Not modal: the user works on (and may save elsewhere) with it open, and nothing
            // waits on it.
            auto* box = new QMessageBox(QMessageBox::Warning, m_mainFrame->windowTitle(), text,
                                        QMessageBox::Ok, m_mainFrame.get());
            // The box deletes itself on close, and the QPointer then turns null, which the next
            // failure or success checks.
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setWindowModality(Qt::NonModal);
            box->show();
            m_autoSaveFailureBox = box;
        }
    }
    if (bar != nullptr) {
        bar->Pane(0)->setText(status);
        bar->UpdateNow();
    }
}

} // namespace tembra
