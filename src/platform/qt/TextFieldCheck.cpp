/*
 * Reads a widget's typed text by its kind and runs up to three refusals on it in turn: characters
 * CP932 cannot hold, a line break in a one-line field, then a byte limit. A refused field has its
 * tab and stacked pages brought to the front, gets the focus and has all its text selected.
 * CheckTextFields puts the container first and then its descendants. It skips widgets that are not
 * text fields, the inner edits of combo and spin boxes, and read-only fields, and it stops at the
 * first refusal.
 */
#include "platform/qt/TextFieldCheck.h"
#include "platform/qt/TypedTextRefusal.h"

#include "platform/StringTable.h"
#include "platform/TypedText.h"
#include "platform/Ui.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

namespace tembra {

namespace {

// The line edit of a combo box or spin box is checked through its owner's text.
bool IsInnerEdit(const QWidget* field) {
    // A spin box is matched by class name, so any QAbstractSpinBox subclass counts.
    const QWidget* parent = field->parentWidget();
    return parent != nullptr && (qobject_cast<const QComboBox*>(parent) != nullptr ||
                                 parent->inherits("QAbstractSpinBox"));
}

bool IsReadOnly(const QWidget* field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(field)) {
        return edit->isReadOnly();
    }
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(field)) {
        return edit->isReadOnly();
    }
    if (const auto* edit = qobject_cast<const QTextEdit*>(field)) {
        return edit->isReadOnly();
    }
    if (const auto* box = qobject_cast<const QComboBox*>(field)) {
        return !box->isEditable();
    }
    // A widget of none of these kinds counts as read-only.
    return true;
}

// Brings to the front the tab pages and stacked pages on the way from the container to the
// field, so that the focus can go to it.
void ShowPagesOf(QWidget* field) {
    // Walks up from the field itself. Each ancestor whose parent is a stacked widget becomes that
    // stack's current page, so nested pages open from the inside out.
    for (QWidget* child = field; child != nullptr; child = child->parentWidget()) {
        QWidget* parent = child->parentWidget();
        if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
            stack->setCurrentWidget(child);
            // When the stack sits directly inside a tab widget, the page is also made the tab
            // widget's current one, so its tab is shown selected.
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
                tabs->setCurrentWidget(child);
            }
        }
    }
}

} // namespace

QString TypedText(const QWidget* field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(field)) {
        return edit->text();
    }
    if (const auto* box = qobject_cast<const QComboBox*>(field)) {
        // A non-editable combo box yields empty text, so none of the refusals fires for it.
        return box->isEditable() ? box->currentText() : QString();
    }
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(field)) {
        return edit->toPlainText();
    }
    if (const auto* edit = qobject_cast<const QTextEdit*>(field)) {
        return edit->toPlainText();
    }
    return {};
}

namespace {

// A line edit or a combo box's edit keeps one line; a pasted line break has no place there.
bool RefuseLineBreak(const QWidget* field, const QString& text) {
    const bool oneLine = qobject_cast<const QLineEdit*>(field) != nullptr ||
                         qobject_cast<const QComboBox*>(field) != nullptr;
    // A lone CR counts as well as LF, so CR LF from a paste is caught either way.
    if (!oneLine || (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))) {
        return false;
    }
    Ui().MessageBox(LoadString(IDS_LINE_BREAK_IN_LINE), MB_OK | MB_ICONEXCLAMATION,
                    IDS_LINE_BREAK_IN_LINE);
    return true;
}

} // namespace

bool CheckTextField(QWidget* field) {
    if (field == nullptr) {
        return true;
    }
    const QString text = TypedText(field);
    // The && chain stops at the first refusal, so at most one message is shown per field.
    if (!RefuseUnstorable(text.toStdString()) && !RefuseLineBreak(field, text) &&
        !RefuseOverLimit(field)) {
        return true;
    }
    ShowPagesOf(field);
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->selectAll();
    } else if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit()) {
        box->lineEdit()->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        plain->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(field)) {
        rich->selectAll();
    }
    return false;
}

bool CheckTextFields(QWidget* container) {
    if (container == nullptr) {
        return true;
    }
    // The container may be a field itself (a page that is one edit).
    QList<QWidget*> fields = container->findChildren<QWidget*>();
    // findChildren returns every descendant, not only direct children; prepending lets a container
    // that is itself an edit be checked first.
    fields.prepend(container);
    for (QWidget* field : fields) {
        const bool textField = qobject_cast<QLineEdit*>(field) != nullptr ||
                               qobject_cast<QComboBox*>(field) != nullptr ||
                               qobject_cast<QPlainTextEdit*>(field) != nullptr ||
                               qobject_cast<QTextEdit*>(field) != nullptr;
        // Inner edits are skipped because their owning combo box is checked with the same text. A
        // spin box is not one of the four field kinds, so its edit goes unchecked.
        if (!textField || IsInnerEdit(field) || IsReadOnly(field)) {
            continue;
        }
        if (!CheckTextField(field)) {
            return false;
        }
    }
    return true;
}

} // namespace tembra
