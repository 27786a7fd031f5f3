/*
 * The application object starts the editor, owns the document, settings, recent-file list, printer
 * and main frame, and answers the file, print and about commands. InitInstance installs the string
 * table, font catalog, screen DC and UI services. When a lock in the user's runtime folder is
 * already held, it hands this start on to the running editor and goes no further. Otherwise it
 * builds the frame, gives it the application's command and update handlers and callbacks, and
 * opens the command-line file or a new layout. The destructor removes the frame before restoring
 * what InitInstance replaced.
 */
#include "layout_editor/MarquellApp.h"

#include "layout_editor/AboutDlg.h"
#include "layout_editor/BaseInputAreaNameDlg.h"
#include "layout_editor/FixedTextDlg.h"
#include "layout_editor/GridSetDlg.h"
#include "layout_editor/InitSetDlg.h"
#include "layout_editor/InputAreaNameDlg.h"
#include "layout_editor/LayoutFormatNameDlg.h"
#include "layout_editor/LayoutPrint.h"
#include "layout_editor/LayoutViewWnd.h"
#include "layout_editor/MainFrame.h"
#include "layout_editor/SingleInstance.h"
#include "layout_editor/SizeSetDlg.h"
#include "layout_editor/core/CommandIds.h"
#include "layout_editor/core/CommandLine.h"
#include "layout_editor/core/EditorRequests.h"
#include "layout_editor/core/EditorTexts.h"
#include "layout_editor/core/MarquellDoc.h"
#include "layout_editor/core/MenuCmdUI.h"
#include "layout_editor/core/PaperIntoLayout.h"
#include "model/LayoutFile.h"
#include "platform/FontCatalog.h"
#include "platform/Paths.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/qt/Cp932Text.h"
#include "platform/qt/FormEditChannel.h"
#include "platform/qt/QtDC.h"
#include "platform/qt/UserRuntimeFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>

#include <filesystem>
#include <iostream>

namespace marquell {

namespace {

constexpr tembra::UINT kOpenFileTitle = 61440;
constexpr tembra::UINT kTemporaryEdit = 61253;
// Ctrl+S on the main program's temporary copy, whose File > Save waits: where the changes go.
constexpr const char* kTemporarySave =
    "一時編集中です。\n上書き保存はできません。\n編集内容は「ファイル」の「戻る」で図面に渡ります。"
    "\n"
    "書式ファイルとして残すには「名前を付けて保存」を使ってください。";
// Which part of the layout template text names the file dialog's filter.
constexpr int kFilterNamePart = 3;
// The standard layout that InitInstance asks to have in the program folder.
constexpr const char* kStandardLayout = "MASTER01.LYT";

// The program's base name, which the lock and the socket are named after.
QString ProgramName() {
    // completeBaseName drops only the last suffix, so "a.b.exe" gives "a.b"; an empty result falls
    // back to a fixed name.
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return name.isEmpty() ? QStringLiteral("marquell") : name;
}

// The command line of a start, this one's or one handed on by a later start.
CCommandLineInfo ParsedArguments(const QStringList& arguments) {
    std::vector<std::string> args;
    for (const QString& argument : arguments) {
        args.push_back(argument.toStdString());
    }
    CCommandLineInfo info;
    info.Parse(args);
    return info;
}

// The question before a save over an existing file: the whole file is replaced, or (the main
// program's copy put into a layout file) the one paper of it.
std::string ReplaceQuestion(const PromptFileNameRequest& request,
                            const std::filesystem::path& file) {
    const std::string path = tembra::Sjis::FromUtf8(file.string());
    if (request.onePaper >= 0 && IsLayoutFile(file)) {
        return tembra::FormatString(tembra::LoadString(IDS_REPLACE_ONE_PAPER),
                                    {path, PaperListName(request.onePaper)});
    }
    return tembra::FormatString(tembra::Sjis::FromUtf8("%1 は既に存在します。\n置き換えますか？"),
                                {path});
}

// Builds a runner that casts the generic request to Request, so it must be registered under the
// name whose requests have that type; the runner captures ui by reference and relies on it
// outliving the registration.
template <class Dialog, class Request> CEditorUi::Dialog Runs(CEditorUi& ui) {
    return [&ui](tembra::DialogRequest& request) {
        Dialog dialog(static_cast<Request&>(request), ui.Owner());
        return dialog.exec() == QDialog::Accepted ? tembra::IDOK : tembra::IDCANCEL;
    };
}

} // namespace

// By default, command-line messages for a start that was handed on go to stderr with a prefix.
CMarquellApp::CMarquellApp() : m_printer(QPrinter::HighResolution) {
    m_commandLineMessage = [](const QString& line) {
        std::cerr << "marquell: " << line.toStdString() << std::endl;
    };
    m_doc.SetServices(&m_settings, &m_recent);
}

// The frame goes first, while the installed services are still in place; each service is restored
// only if InitInstance installed it, as its flag records.
CMarquellApp::~CMarquellApp() {
    m_frame.reset();
    if (m_uiInstalled) {
        tembra::SetUiServices(m_previousUi);
    }
    if (m_fontsInstalled) {
        tembra::SetFontCatalog(m_previousFonts);
    }
}

CMarquellView& CMarquellApp::View() {
    return m_frame->ViewWnd().View();
}

// Returns -1 to keep running, or an exit code: the one from BringRunningForward, or 1 when the
// command-line file fails to open.
int CMarquellApp::InitInstance(const QStringList& arguments) {
    // The editor's own texts and with them its own profile.
    tembra::SelectStringTable(tembra::StringTableProgram::Marquell);
    tembra::InstallFontSubstitutions();
    m_previousFonts = tembra::SetFontCatalog(&m_fonts);
    m_fontsInstalled = true;
    tembra::InstallQtScreenDC();

    // A folder set before this call is kept. A refusal text is only recorded here and shown below,
    // once the UI services exist to show it.
    if (m_runtimeFolder.isEmpty()) {
        const tembra::RuntimeFolder folder = tembra::FindUserRuntimeFolder();
        m_runtimeFolder = folder.path;
        m_folderRefusal = folder.refusal;
    }
    // Without a folder of the user's own this editor runs on its own: no lock, no socket.
    if (!m_runtimeFolder.isEmpty()) {
        m_instance = std::make_unique<CSingleInstance>(
            Folder(), m_instanceName.isEmpty() ? ProgramName() : m_instanceName);
    }
    const CCommandLineInfo info = ParsedArguments(arguments);
    // A held lock ends this start before any UI is installed or frame is built.
    if (m_instance && !m_instance->Acquire()) {
        return BringRunningForward(info.fileName);
    }
    if (m_instance) {
        // What a later start triggers in this running editor: the window comes forward and the
        // answer is the open path, which the later start compares with its own file.
        m_instance->SetHandler([this]() {
            Raise();
            emit Activated();
            return QString::fromStdString(m_doc.GetPathName());
        });
    }

    // A UI given from outside is installed in place of m_ui; the one it replaces is kept so the
    // destructor can put it back.
    m_previousUi = tembra::SetUiServices(m_givenUi != nullptr ? m_givenUi : &m_ui);
    m_uiInstalled = true;
    if (!m_folderRefusal.isEmpty()) {
        tembra::AfxMessageBox(tembra::Sjis::FromUtf8(m_folderRefusal.toStdString()),
                              tembra::MB_OK | tembra::MB_ICONEXCLAMATION);
    }
    RegisterDialogs();
    // The standard layout in the program folder, from the shipped one on first use.
    tembra::Paths::GetShippedExeDirFile(kStandardLayout);
    m_recent.ReadList();

    // The frame needs the UI services in place. Setting it as m_ui's owner parents the dialogs to
    // it.
    m_frame = std::make_unique<CMainFrame>(m_doc, m_settings);
    m_ui.SetOwner(m_frame.get());
    // The application's handlers come after the view's and the frame's, so those get each command
    // first.
    m_frame->AddCommandTarget({[this](unsigned id) { return OnCommand(id); },
                               [this](CMenuCmdUI& cmd) { return OnUpdateCommand(cmd); }});
    m_frame->SetRecentFiles([this]() { return m_recent.GetEntries(); });
    m_frame->SetCloseQuery([this]() { return m_doc.SaveModified() != FALSE; });
    m_frame->SetDropHandler([this](const QStringList& files) { OnDropFiles(files); });
    m_frame->SetWaitingSaveHandler([this] { OnWaitingSave(); });
    View().SetFormEditDone(&m_notifier);

    // A file that fails to open ends the start with 1 before any window is shown.
    if (info.fileName.empty()) {
        m_doc.OnNewDocument();
    } else {
        const std::string path =
            QFileInfo(QString::fromStdString(info.fileName)).absoluteFilePath().toStdString();
        if (!m_doc.OnOpenDocument(path)) {
            return 1;
        }
        m_doc.SetPathName(path, TRUE);
    }
    View().OnInitialUpdate();
    m_frame->SyncBarsToView();
    m_settings.ReadProfile();
    // The profile is read only after the document is set up. The leftover cleanup is told whether
    // this start holds the single-instance lock.
    RemoveKilledSaveLeftovers(m_settings.layoutFolder, m_instance != nullptr);
    m_frame->ShowWithPlacement(m_showCommand);
    // Gives the actions their states before the first input is awaited.
    m_frame->UpdateCommands();
    return -1;
}

QString CMarquellApp::Folder() const {
    return m_runtimeFolder;
}

void CMarquellApp::CFormEditNotifier::FormEditDone(int windowHandle, const std::string& path) {
    tembra::SendFormEditDone(m_app.Folder(), windowHandle, QString::fromStdString(path));
}

int CMarquellApp::BringRunningForward(const std::string& file) const {
    // Waits at most m_answerLimitMs. With no answer, a reported signal becomes 128 plus its
    // number, as shells do (signal 15 gives 143); otherwise the result is 1.
    const CSingleInstance::Outcome outcome = m_instance->PassOn(m_answerLimitMs);
    if (!outcome.answered) {
        m_commandLineMessage(outcome.failure + QStringLiteral(": nothing done"));
        return outcome.signal != 0 ? 128 + outcome.signal : 1;
    }
    if (file.empty()) {
        return 0;
    }
    // The running editor keeps what it has open; this start's file is shown only when it is
    // that one.
    const QString asked = QFileInfo(QString::fromStdString(file)).absoluteFilePath();
    // On an error, such as a missing file, equivalent gives false, so the start reports that the
    // file was not opened and returns 1.
    std::error_code error;
    if (!outcome.openPath.isEmpty() &&
        std::filesystem::equivalent(asked.toStdString(), outcome.openPath.toStdString(), error)) {
        return 0;
    }
    m_commandLineMessage(
        QStringLiteral("%1 was not opened: Marquell is already running with %2 (its window was "
                       "brought forward; close it first to edit another layout)")
            .arg(asked,
                 outcome.openPath.isEmpty() ? QStringLiteral("a new layout") : outcome.openPath));
    return 1;
}

void CMarquellApp::OnDropFiles(const QStringList& files) {
    // Dropped files are refused during a temporary edit.
    if (m_doc.IsTemporaryEdit()) {
        tembra::AfxMessageBox(kTemporaryEdit, tembra::MB_OK | tembra::MB_ICONEXCLAMATION);
        return;
    }
    // Only the first dropped file is opened; the rest are ignored.
    if (!files.isEmpty()) {
        OpenDocumentFile(QFileInfo(files.front()).absoluteFilePath().toStdString());
    }
}

void CMarquellApp::OnWaitingSave() {
    // Outside a temporary edit this does nothing.
    if (m_doc.IsTemporaryEdit()) {
        tembra::AfxMessageBox(tembra::Sjis::FromUtf8(kTemporarySave),
                              tembra::MB_OK | tembra::MB_ICONINFORMATION);
    }
}

void CMarquellApp::RegisterDialogs() {
    // The file prompt is handled here rather than by a dialog class. Every registration goes to
    // m_ui, even when a UI given from outside was installed.
    m_ui.AddDialog("PromptFileName", [this](tembra::DialogRequest& request) {
        return DoPromptFileName(static_cast<PromptFileNameRequest&>(request)) ? tembra::IDOK
                                                                              : tembra::IDCANCEL;
    });
    m_ui.AddDialog("LayoutFormatName", Runs<CLayoutFormatNameDlg, LayoutFormatNameRequest>(m_ui));
    m_ui.AddDialog("SizeSet", Runs<CSizeSetDlg, SizeSetRequest>(m_ui));
    m_ui.AddDialog("GridSet", Runs<CGridSetDlg, GridSetRequest>(m_ui));
    m_ui.AddDialog("FixedText", Runs<CFixedTextDlg, FixedTextRequest>(m_ui));
    m_ui.AddDialog("InitSet", Runs<CInitSetDlg, InitSetRequest>(m_ui));
    m_ui.AddDialog("InputAreaName", Runs<CInputAreaNameDlg, InputAreaNameRequest>(m_ui));
    m_ui.AddDialog("BaseInputAreaNames",
                   Runs<CBaseInputAreaNameDlg, BaseInputAreaNamesRequest>(m_ui));
}

void CMarquellApp::Raise() {
    if (!m_frame) {
        return;
    }
    // A minimized frame is restored first, since raising alone would not show it.
    if (m_frame->isMinimized()) {
        m_frame->showNormal();
    }
    m_frame->raise();
    m_frame->activateWindow();
    // An open modal dialog is raised above the frame so it keeps the focus.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

bool CMarquellApp::DoPromptFileName(PromptFileNameRequest& request) {
    // The title comes from the string table by the request's id.
    QFileDialog dialog(m_ui.Owner(), QString::fromUtf8(tembra::LoadStringUtf8(request.titleId)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // "*.lyt" in any case; the pattern itself stays out of sight.
    dialog.setNameFilter(tembra::FromCp932(LayoutTemplatePart(kFilterNamePart)) +
                         QStringLiteral(" (*.[lL][yY][tT])"));
    // In save mode, a name typed without a suffix gets ".lyt".
    dialog.setDefaultSuffix(QStringLiteral("lyt"));
    const QString path = QString::fromStdString(request.path);
    // "/home/u/x.lyt" opens in "/home/u" with "x.lyt" selected. A path with no slash, or whose
    // only slash is at position 0, opens the layout folder and selects the whole text.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash > 0) {
        dialog.setDirectory(path.left(slash));
        dialog.selectFile(path.mid(slash + 1));
    } else {
        dialog.setDirectory(QString::fromStdString(request.layoutFolder.string()));
        if (!path.isEmpty()) {
            dialog.selectFile(path);
        }
    }
    // A master layout is refused (61242) before anything asks whether to replace it; any other
    // file there is asked about here.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The dialog reopens when the user answers No to replacing a file; Cancel or an empty
    // selection returns false. request.path changes only on acceptance.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return false;
        }
        const QString chosen = dialog.selectedFiles().constFirst();
        const std::filesystem::path file(chosen.toStdString());
        std::error_code error;
        if (request.open || !std::filesystem::exists(file, error) ||
            tembra::ReadLayoutMasterFlag(file) == kMasterLayout ||
            tembra::AfxMessageBox(ReplaceQuestion(request, file),
                                  tembra::MB_YESNO | tembra::MB_ICONEXCLAMATION |
                                      tembra::MB_DEFBUTTON2) == tembra::IDYES) {
            request.path = chosen.toStdString();
            return true;
        }
    }
}

bool CMarquellApp::OpenDocumentFile(const std::string& path) {
    // SaveModified returning false, when the user cancels, leaves the current document untouched.
    if (!m_doc.SaveModified()) {
        return false;
    }
    if (!m_doc.OnOpenDocument(path)) {
        return false;
    }
    // The view and the paper/font bar are refreshed only after a successful open.
    m_doc.SetPathName(path, TRUE);
    View().OnInitialUpdate();
    m_frame->SyncBarsToView();
    return true;
}

void CMarquellApp::OnFileNew() {
    if (!m_doc.SaveModified()) {
        return;
    }
    m_doc.OnNewDocument();
    View().OnInitialUpdate();
    m_frame->SyncBarsToView();
}

void CMarquellApp::OnFileOpen() {
    PromptFileNameRequest request;
    // The title is the one kOpenFileTitle names, and the dialog starts in the settings' layout
    // folder.
    request.titleId = kOpenFileTitle;
    request.open = true;
    request.layoutFolder = m_settings.layoutFolder;
    if (tembra::Ui().RunDialog(request) == tembra::IDOK) {
        OpenDocumentFile(request.path);
    }
}

bool CMarquellApp::OnCommand(unsigned id) {
    // Recent entries use consecutive ids from ID_FILE_MRU_FILE1, kSize of them. An index past the
    // list's end is consumed silently. An entry is removed only when opening fails and the file no
    // longer exists, so a cancelled save keeps it.
    if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + CRecentFileList::kSize) {
        const std::size_t index = id - ID_FILE_MRU_FILE1;
        if (index < m_recent.GetEntries().size()) {
            const std::string path = m_recent.GetEntries()[index];
            // An entry that cannot be opened any more leaves the list.
            if (!OpenDocumentFile(path) && !QFileInfo::exists(QString::fromStdString(path))) {
                m_recent.Remove(index);
            }
        }
        return true;
    }
    switch (id) {
    case ID_FILE_NEW:
        OnFileNew();
        break;
    case ID_FILE_OPEN:
        OnFileOpen();
        break;
    case ID_FILE_SAVE:
        m_doc.OnFileSave();
        // The element is redrawn after each save or save-as.
        m_doc.RedrawElement();
        break;
    case ID_FILE_SAVE_AS:
        m_doc.OnFileSaveAs();
        m_doc.RedrawElement();
        break;
    case ID_FILE_PRINT_SETUP: {
        // The printer is prepared before the page set-up opens, so the dialog starts on the
        // layout's paper.
        PreparePrinter();
        QPageSetupDialog dialog(&m_printer, m_frame.get());
        dialog.exec();
        break;
    }
    case ID_FILE_PRINT:
        PreparePrinter();
        PrintLayout(m_frame.get(), m_printer, View());
        break;
    case ID_FILE_PRINT_PREVIEW:
        PreparePrinter();
        // The bars are hidden only while the preview runs; PreviewLayout returns before they come
        // back.
        m_frame->HideBarsForPreview();
        PreviewLayout(m_frame.get(), m_printer, View());
        m_frame->ShowBarsAfterPreview();
        break;
    case ID_APP_ABOUT: {
        CAboutDlg dialog(m_frame.get());
        dialog.exec();
        break;
    }
    case ID_APP_EXIT:
        // Exit goes through close, so the frame's close query and profile saving apply.
        m_frame->close();
        break;
    default:
        // An unknown id returns false, marking it unhandled.
        return false;
    }
    return true;
}

void CMarquellApp::PreparePrinter() {
    // The paper the user chose in the page set-up or the print dialog stays while the layout's
    // paper does.
    const int paper = m_doc.GetLayout().GetCurrentPaperIndex();
    // The paper is applied only when the layout's paper index differs from the last one applied.
    // Until it changes, a paper picked in a dialog stays for the following prints.
    if (paper != m_printerPaper) {
        PutPrinterOnPaper(m_printer, paper);
        m_printerPaper = paper;
    }
    // A printer queue shows whose layout a job is by its name: the layout's file name as the
    // file system has it, or the layout's title while it has no file.
    const std::string& path = m_doc.GetPathName();
    m_printer.setDocName(
        path.empty() ? QString::fromStdString(tembra::Sjis::ToUtf8(m_doc.GetTitle())).trimmed()
                     : QFileInfo(QString::fromStdString(path)).fileName());
}

bool CMarquellApp::OnUpdateCommand(CMenuCmdUI& cmd) {
    if (cmd.m_nID >= ID_FILE_MRU_FILE1 && cmd.m_nID < ID_FILE_MRU_FILE1 + CRecentFileList::kSize) {
        // Recent-file entries are disabled while the temporary-edit setting is kTemporaryLayout;
        // any other id is left to other handlers by returning false.
        cmd.Enable(m_settings.temporaryEdit != kTemporaryLayout ? TRUE : FALSE);
        return true;
    }
    return false;
}

} // namespace marquell
