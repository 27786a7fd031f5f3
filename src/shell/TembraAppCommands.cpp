// The application's own commands: options, about, opening, the recent files and the layout
// editor.
#include "shell/TembraApp.h"

#include "document/menus/CommandIds.h"
#include "document/state/DocumentState.h"
#include "exchange/QkrImport.h"
#include "exchange/SafetyAsciiExport.h"
#include "model/OptionDialogRequest.h"
#include "model/SearchUrlRequest.h"
#include "platform/Paths.h"
#include "shell/AboutDlg.h"
#include "shell/ChartViewWindow.h"
#include "shell/ChartWindowFactory.h"
#include "shell/FloatWnd.h"
#include "shell/MainFrame.h"
#include "shell/TembraAppInternal.h"
#include "shell/core/ChartDocuments.h"
#include "shell/core/DocumentCommands.h"
#include "shell/core/LayoutEditorCommand.h"
#include "shell/core/MenuTable.h"
#include "shell/core/OptionCommands.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"

#include <QAction>

#include <algorithm>
#include <iostream>

namespace tembra {

using namespace appinternal;

// Each command is registered with m_commands as an action, and optionally an update handler that
// sets the menu item's enabled or checked state through CCmdUI; commands given no update handler
// are registered with the action alone.
void CTembraApp::AddAppCommands() {
    // canRun builds the update handler for a command that shows a named dialog: it is enabled when
    // m_options.ui is set, or when m_qtUi has a dialog registered under that name.
    const auto canRun = [this](const char* dialog) {
        return [this, dialog](CCmdUI& ui) {
            ui.Enable(m_options.ui != nullptr || m_qtUi.HasDialog(dialog));
        };
    };
    m_commands.On(ID_APP_ABOUT, [this] { OnAbout(); });
    m_commands.On(ID_FILE_NEW, [this] { NewDocument(); });
    m_commands.On(ID_FILE_OPEN, [this] { OnFileOpen(); });
    // The converting opens are the document's commands: there while a chart is.
    const auto whileChart = [this](CCmdUI& ui) {
        // whileChart enables a command only while there is an active document, so these file
        // commands grey out when no chart is open.
        ui.Enable(ActiveDocument() != nullptr ? TRUE : FALSE);
    };
    // The two converting opens share one handler and differ only in the argument passed to
    // OpenConverting.
    m_commands.On(
        ID_FILE_OPEN_AS_SAFETY, [this] { OpenConverting(1); }, whileChart);
    m_commands.On(
        ID_FILE_OPEN_AS_MONTHLY_SAFETY, [this] { OpenConverting(2); }, whileChart);
    // The ASCII import and export of the active chart.
    m_commands.On(
        ID_FILE_READ_QKR_ASCII,
        [this] {
            // The action checks for an active document again instead of relying on the enabled
            // state, and does nothing when there is none.
            if (CTembraDoc* document = ActiveDocument()) {
                OnQkrAsciiImport(*document);
            }
        },
        whileChart);
    m_commands.On(
        ID_FILE_WRITE_SAFETY_ASCII,
        [this] {
            if (CTembraDoc* document = ActiveDocument()) {
                OnSafetyAsciiExport(*document);
            }
        },
        whileChart);
    // Slot i gets the command ID_FILE_MRU_FILE1 + i, so the recent-file IDs must be consecutive. A
    // slot is enabled only while the list holds more than i paths: with 2 paths, slots 0 and 1 are
    // enabled and slot 2 is not.
    for (int i = 0; i < kRecentFileCount; ++i) {
        m_commands.On(
            ID_FILE_MRU_FILE1 + static_cast<UINT>(i), [this, i] { OnOpenRecent(i); },
            [this, i](CCmdUI& ui) {
                ui.Enable(i < static_cast<int>(m_recent.Paths().size()) ? TRUE : FALSE);
            });
    }
    // Exit closes the main frame rather than ending the program directly; with no frame, it does
    // nothing.
    m_commands.On(ID_APP_EXIT, [this] {
        if (m_mainFrame) {
            m_mainFrame->close();
        }
    });
    // The id is copied into each lambda, so every option command dispatches to OnOptionCommand
    // with its own id.
    for (const OptionCommand& command : OptionCommands()) {
        const UINT id = command.id;
        m_commands.On(
            id, [this, id] { OnOptionCommand(id); }, canRun(command.dialog));
    }
    m_commands.On(
        ID_OPTION_CALENDAR,
        [this] {
            OptionDialogRequest request("SpecialHolidays", &m_config);
            Ui().RunDialog(request);
        },
        canRun("SpecialHolidays"));
    // Full and half scroll share m_bHalfScroll as a radio pair, so exactly one of the two shows as
    // checked.
    m_commands.On(
        ID_FULL_SCROLL, [this] { m_bHalfScroll = FALSE; },
        [this](CCmdUI& ui) { ui.SetCheck(m_bHalfScroll == FALSE ? 1 : 0); });
    m_commands.On(
        ID_HALF_SCROLL, [this] { m_bHalfScroll = TRUE; },
        [this](CCmdUI& ui) { ui.SetCheck(m_bHalfScroll != FALSE ? 1 : 0); });
    m_commands.On(ID_LAYOUT_EDIT, [this] { OnLayoutEditor(); });
    m_commands.On(ID_AUTO_SAVE, [this] { RunAutoSaveCommand(m_config, m_timeLastAutoSave); });
    m_commands.On(
        ID_TOOLBAR_EDIT,
        [this] {
            OptionDialogRequest request("ToolBarSettings", &m_config);
            // The toolbar settings are reloaded only when the dialog is accepted, but the bars are
            // recreated in either case.
            if (Ui().RunDialog(request) == IDOK) {
                m_toolBars.LoadToolBarSettings(0xFFFF, FALSE);
            }
            if (m_mainFrame) {
                m_mainFrame->RecreateBars();
            }
        },
        canRun("ToolBarSettings"));
    m_commands.On(
        ID_LAYOUT_COPY,
        [this] {
            OptionDialogRequest request("LayoutCopy", &m_config);
            Ui().RunDialog(request);
        },
        canRun("LayoutCopy"));
    // The online search works without m_config and has no update handler, so it is always enabled.
    m_commands.On(ID_YOGO_ONLINE_SEARCH, [] {
        SearchUrlRequest request;
        Ui().RunDialog(request);
    });
    m_commands.On(
        ID_DUTY_WORKERS,
        [this] {
            OptionDialogRequest request("DutyStaff", &m_config);
            Ui().RunDialog(request);
        },
        canRun("DutyStaff"));
}

// An id with no matching option command does nothing, and so does an empty result from
// RunOptionCommand. Otherwise ApplySettings runs even without a main frame, and the result's bits
// choose the follow-ups. For example, kAfterRecreateBars | kAfterRepaint rebuilds the bars and
// then repaints.
void CTembraApp::OnOptionCommand(UINT id) {
    const OptionCommand* command = FindOptionCommand(id);
    if (command == nullptr) {
        return;
    }
    const std::optional<unsigned> after = RunOptionCommand(*command, m_config);
    if (!after) {
        return;
    }
    ApplySettings();
    if (!m_mainFrame) {
        return;
    }
    if ((*after & kAfterRecreateBars) != 0) {
        m_mainFrame->RecreateBars();
    }
    if ((*after & kAfterRepaint) != 0) {
        // The chart windows paint from a picture of their own: it is drawn anew, so that a
        // setting of the look (the black background) shows at once.
        for (CTembraViewWnd* pane : m_mainFrame->findChildren<CTembraViewWnd*>()) {
            // The chart panes are invalidated first, so the update and repaint that follow draw
            // their pictures anew.
            pane->InvalidateRect(nullptr, true);
        }
        m_mainFrame->update();
        for (QWidget* child : m_mainFrame->findChildren<QWidget*>()) {
            child->update();
        }
        // After every child is marked for update, repaint() redraws the frame at once rather than
        // waiting for the event loop.
        m_mainFrame->repaint();
        // The floating overview window is refreshed through its own call, when it exists.
        if (CFloatWnd* overview = m_mainFrame->FloatWnd(); overview != nullptr) {
            overview->Refresh();
        }
    }
}

void CTembraApp::OnAbout() {
    CAboutDlg dialog(m_mainFrame.get());
    dialog.exec();
}

void CTembraApp::OnFileOpen() {
    std::string path;
    // The path starts empty, so the dialog opens in the start folder with no file name filled in.
    if (DoFileDialog(path, IDS_OPENFILE, true, false)) {
        OpenDocumentFile(path);
    }
}

void CTembraApp::OnOpenRecent(int index) {
    // The index is checked against the list as it is now, because the list can shrink between the
    // menu update and the click.
    if (index < 0 || index >= static_cast<int>(m_recent.Paths().size())) {
        return;
    }
    // The path is copied so it stays valid if the list changes while the document opens. A failed
    // open drops the entry and rebuilds the menu.
    const std::string path = m_recent.Paths()[static_cast<std::size_t>(index)];
    if (OpenDocumentFile(path) == nullptr) {
        m_recent.Remove(index);
        UpdateRecentFileMenu();
    }
}

void CTembraApp::UpdateRecentFileMenu() {
    if (!m_mainFrame) {
        return;
    }
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = m_mainFrame->Action(ID_FILE_MRU_FILE1 + static_cast<UINT>(i));
        if (action == nullptr) {
            continue;
        }
        const bool used = i < static_cast<int>(m_recent.Paths().size());
        if (used) {
            // Labels are numbered from 1 with a mnemonic, e.g. slot 0 reads "&1 " followed by its
            // path.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
                QString::fromStdString(m_recent.Paths()[static_cast<std::size_t>(i)])));
        }
        // The first entry stays as the empty list's placeholder.
        action->setVisible(used || i == 0);
        // When the list is empty, slot 0 stays visible with a fixed label. Other unused slots keep
        // their old text but are hidden.
        if (!used && i == 0) {
            action->setText(QString::fromUtf8("最近使ったファイル"));
        }
    }
}

void CTembraApp::OnLayoutEditor() {
    std::optional<int> paper;
    if (const CDocumentState* state = ActiveChartState()) {
        // The paper comes from the active chart's page setting; with no active chart, the editor
        // gets no paper value.
        paper = state->GetSyokiSet().GetPageSetting().GetPaper();
    }
    RunLayoutEditorCommand(m_options.programFolder, m_config.GetPath().GetFolder(), paper,
                           [this](const ProcessCommand& command) {
                               // The editor is launched through m_options.startProcess with the
                               // program and arguments that RunLayoutEditorCommand puts together.
                               return m_options.startProcess(command.program, command.args);
                           });
}

} // namespace tembra
