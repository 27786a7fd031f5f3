// Printing a chart named on the command line, without showing it: in the running program's
// window when the command was handed to it, else with no window at all.
#include "shell/TembraApp.h"

#include "document/TembraDoc.h"
#include "exchange/QkrImport.h"
#include "exchange/SafetyAsciiExport.h"
#include "shell/ChartViewServices.h"
#include "shell/ChartViewWindow.h"
#include "shell/ChartWindowFactory.h"
#include "shell/MainFrame.h"
#include "shell/TembraAppInternal.h"
#include "shell/core/ChartDocuments.h"
#include "shell/core/CommandLineInfo.h"
#include "shell/core/DocumentCommands.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"

#include <QFileInfo>

#include <algorithm>
#include <iostream>

namespace tembra {

using namespace appinternal;

namespace {

// The print of the chart through a view of its frame: to the printer the command names, or to
// the default one, whose PDF printer writes beside the chart.
bool PrintWith(CTembraFrame& frame, const CTembraDoc& document, const CCommandLineInfo& command) {
    CTembraViewWnd* pane = frame.ActivePane();
    if (pane == nullptr) {
        return false;
    }
    const QFileInfo chart(QString::fromStdString(document.GetPathName()));
    const std::string pdf =
        chart.dir().filePath(chart.completeBaseName() + QStringLiteral(".pdf")).toStdString();
    const std::string printer = command.m_nShellCommand == CCommandLineInfo::FilePrintTo
                                    ? command.m_strPrinterName
                                    : std::string();
    return pane->PrintDirect(printer, pdf);
}

} // namespace

bool CTembraApp::PrintFromCommandLine(const CCommandLineInfo& command) {
    if (!m_mainFrame) {
        return PrintWithoutWindow(command);
    }
    const std::vector<CTembraDoc*> open = Documents();
    CTembraDoc* document = OpenDocumentFile(command.m_strFileName);
    if (document == nullptr) {
        return false;
    }
    auto* window = dynamic_cast<CChartViewWindow*>(ActiveChart());
    CTembraFrame* frame = window != nullptr ? window->Frame() : nullptr;
    const bool printed = frame != nullptr && PrintWith(*frame, *document, command);
    // A chart the user had open stays. One the print opened goes as it came, without a question:
    // what its open changed (a text data file read into a chart) is nobody's work, and leaves no
    // window, lock or auto-saved copy behind.
    if (std::find(open.begin(), open.end(), document) == open.end()) {
        document->SetModifiedFlag(FALSE);
        document->GetState().SetChangedFlag(FALSE);
        CloseDocument(document);
    }
    return printed;
}

bool CTembraApp::PrintWithoutWindow(const CCommandLineInfo& command) {
    const std::string path =
        QFileInfo(QString::fromStdString(command.m_strFileName)).absoluteFilePath().toStdString();
    CTembraDoc document;
    if (!document.OnOpenDocument(path)) {
        return false;
    }
    document.SetPathName(path);
    bool printed = false;
    {
        // Laid out in a frame that is never shown: the view prints as it prints from a window.
        CChartViewServices services(*this);
        CTembraFrame frame(document, services);
        printed = PrintWith(frame, document, command);
    }
    // Its lock goes with it.
    document.OnCloseDocument();
    return printed;
}

} // namespace tembra
