/*
 * Gives the layout editor its user-interface services. It turns Windows-style message-box flags
 * into a QMessageBox and maps the clicked button back to an ID answer. It also handles the owner's
 * status bar, the wait cursor, opening URLs and a registry of dialogs keyed by request name.
 * MessageBox builds the button set and icon from the type bits, picks the default button from the
 * DEFBUTTON bits, and returns the ID of the clicked button. RunDialog dispatches a request to the
 * dialog registered under its name through AddDialog.
 */
#include "layout_editor/EditorUi.h"

#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/qt/FittedMessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

#include <vector>

namespace marquell {

namespace {

using namespace tembra;

// String-table id of the application name, used as every message box title.
constexpr UINT kAppName = 57344;

struct Answer {
    QMessageBox::StandardButton button;
    int id;
};

// The buttons are listed in display order, and where Cancel appears it is last. Any type not
// listed gets a single OK.
std::vector<Answer> Buttons(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT},
                {QMessageBox::Retry, IDRETRY},
                {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

// Icon bits not listed give no icon.
QMessageBox::Icon IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

QString EditorTitle() {
    return QString::fromUtf8(LoadStringUtf8(kAppName));
}

void CEditorUi::AddDialog(const std::string& name, Dialog dialog) {
    // Registering a name a second time replaces the earlier dialog.
    m_dialogs[name] = std::move(dialog);
}

int CEditorUi::MessageBox(const std::string& text, UINT type, UINT stringId) {
    static_cast<void>(stringId);
    QMessageBox box(IconOf(type), EditorTitle(), QString::fromStdString(Sjis::ToUtf8(text)),
                    QMessageBox::NoButton, m_owner);
    const std::vector<Answer> answers = Buttons(type);
    for (const Answer& answer : answers) {
        box.addButton(answer.button);
    }
    // MB_DEFBUTTON3 gives index 2 and MB_DEFBUTTON2 gives index 1; otherwise the index is 0. The
    // index is clamped to the last button: MB_YESNO | MB_DEFBUTTON3 gives 2, which becomes 1, so
    // No is the default.
    const std::size_t preferred = (type & MB_DEFBUTTON3) != 0   ? 2
                                  : (type & MB_DEFBUTTON2) != 0 ? 1
                                                                : 0;
    box.setDefaultButton(answers[std::min(preferred, answers.size() - 1)].button);
    FitMessageBoxToScreen(box);
    // exec returns the standard button that was clicked.
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Answer& answer : answers) {
        if (answer.button == clicked) {
            return answer.id;
        }
    }
    // Closed without a button: the box's escape answer.
    return answers.size() > 1 ? answers.back().id : answers.front().id;
}

void CEditorUi::SetStatusText(const std::string& text) {
    // The text is shown only when the owner is a QMainWindow; otherwise it is dropped.
    if (auto* frame = qobject_cast<QMainWindow*>(m_owner.data())) {
        frame->statusBar()->showMessage(QString::fromStdString(Sjis::ToUtf8(text)));
    }
}

void CEditorUi::Beep(UINT type) {
    static_cast<void>(type);
    QApplication::beep();
}

void CEditorUi::BeginWaitCursor() {
    // Override cursors stack in Qt, so each BeginWaitCursor needs exactly one EndWaitCursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CEditorUi::EndWaitCursor() {
    QApplication::restoreOverrideCursor();
}

void CEditorUi::ModeChanged() {
    // The editor has no modes that its main window follows.
}

bool CEditorUi::OpenUrl(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

int CEditorUi::RunDialog(DialogRequest& request) {
    const auto it = m_dialogs.find(request.Name());
    // A request with no registered dialog shows nothing and answers IDCANCEL.
    return it != m_dialogs.end() ? it->second(request) : IDCANCEL;
}

} // namespace marquell
