#include "platform/qt/TypedTextRefusal.h"

#include "platform/TypedText.h"
#include "platform/Ui.h"
#include "platform/qt/Cp932Text.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <QValidator>

#include <utility>

namespace tembra {

namespace {

// The mark of a field that refuses already.
constexpr const char* kRefusing = "tembraRefusesUnstorable";
// A text edit's limit in CP932 bytes.
constexpr const char* kByteLimit = "tembraByteLimit";

// Where a text put into a field goes: the field's text, and the selection it replaces (the
// cursor when nothing is selected), in UTF-16 units.
struct Insertion {
    QString text;
    int start = 0;
    int length = 0;
};

Insertion InsertionOf(const QWidget* field) {
    Insertion at;
    QTextCursor cursor;
    if (const auto* edit = qobject_cast<const QLineEdit*>(field)) {
        at.text = edit->text();
        at.start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        at.length = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
        return at;
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field)) {
        at.text = plain->toPlainText();
        cursor = plain->textCursor();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(field)) {
        at.text = rich->toPlainText();
        cursor = rich->textCursor();
    } else {
        return at;
    }
    at.start = cursor.selectionStart();
    at.length = cursor.selectionEnd() - cursor.selectionStart();
    return at;
}

// CP932 bytes of a text as a record keeps it: each line break (LF, CR, CR LF, or the paragraph
// separator of a selection) as CR LF.
std::size_t RecordBytes(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ToCp932(text).size();
}

// Whether a key's text puts something into a field (Backspace, Delete and the other control
// keys give a control character that removes or moves).
bool Inserts(const QString& text) {
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') ||
            (c.unicode() >= 0x20 && c.unicode() != 0x7F)) {
            return true;
        }
    }
    return false;
}

// Refuses the characters of the text that CP932 cannot hold, named by their places in the
// field's text: the text's own place plus the characters before it.
bool RefuseUnstorableAt(QWidget* field, const QString& text, std::size_t charsBefore) {
    std::vector<UnstorableChar> found = FindUnstorable(text.toStdString());
    if (found.empty()) {
        return false;
    }
    for (UnstorableChar& c : found) {
        c.position += charsBefore;
    }
    Ui().MessageBox(UnstorableMessage(found), MB_OK | MB_ICONEXCLAMATION, IDS_UNSTORABLE_TEXT);
    if (field != nullptr) {
        field->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

bool MarkRefusing(QWidget* field) {
    if (field->property(kRefusing).toBool()) {
        return false;
    }
    field->setProperty(kRefusing, true);
    return true;
}

// A one-line field's validator: text with a character CP932 lacks is invalid, so the field drops
// the edit that brought it (typed, committed, pasted or dropped alike); any other text is the
// field's own validator's to judge.
class CStorableTextValidator : public QValidator {
public:
    CStorableTextValidator(QValidator* own, QObject* parent) : QValidator(parent), m_own(own) {}

    State validate(QString& input, int& pos) const override {
        if (!FindUnstorable(input.toStdString()).empty()) {
            m_refused = input;
            return Invalid;
        }
        return m_own != nullptr ? m_own->validate(input, pos) : Acceptable;
    }
    void fixup(QString& input) const override {
        if (m_own != nullptr) {
            m_own->fixup(input);
        }
    }
    // The text refused last for its characters (empty: none since), forgotten as it is taken.
    QString TakeRefused() { return std::exchange(m_refused, QString()); }

private:
    QPointer<QValidator> m_own;
    mutable QString m_refused;
};

void RefuseInLineEdit(QLineEdit* edit) {
    if (!MarkRefusing(edit)) {
        return;
    }
    auto* validator = new CStorableTextValidator(const_cast<QValidator*>(edit->validator()), edit);
    edit->setValidator(validator);
    QObject::connect(edit, &QLineEdit::inputRejected, validator, [validator, edit] {
        const QString refused = validator->TakeRefused();
        if (refused.isEmpty()) {
            return; // the field's own limit: refused as it always was
        }
        // Said once the field has its text back, outside the edit that was dropped. The
        // validator saw the field's whole text: the places are its own.
        QMetaObject::invokeMethod(
            edit, [edit, refused] { RefuseUnstorableAt(edit, refused, 0); }, Qt::QueuedConnection);
    });
}

// A text edit's refusal: the keys, the input method, the paste keys, the middle button's paste,
// drops and the context menu's 貼り付け are looked at before the edit takes their text.
class CTextEditRefusal : public QObject {
public:
    explicit CTextEditRefusal(QAbstractScrollArea* edit) : QObject(edit), m_edit(edit) {
        edit->installEventFilter(this);
        edit->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            QString text = key->matches(QKeySequence::Paste) ? QGuiApplication::clipboard()->text()
                                                             : key->text();
            // Enter puts a line break in, whatever text its event carries.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                text = QStringLiteral("\n");
            }
            return RefuseTypedText(m_edit, text);
        }
        case QEvent::InputMethod: {
            auto* input = static_cast<QInputMethodEvent*>(event);
            if (!RefuseTypedText(m_edit, input->commitString())) {
                return false;
            }
            // The composition ends without its text.
            QInputMethodEvent none;
            QCoreApplication::sendEvent(m_edit, &none);
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData() == nullptr || !drop->mimeData()->hasText() ||
                !RefuseTypedText(m_edit, drop->mimeData()->text())) {
                return false;
            }
            drop->ignore();
            return true;
        }
        case QEvent::MouseButtonRelease:
            return watched == m_edit->viewport() &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                   RefuseTypedText(m_edit,
                                   QGuiApplication::clipboard()->text(QClipboard::Selection));
        case QEvent::ContextMenu:
            return ShowContextMenu(static_cast<QContextMenuEvent*>(event));
        default:
            return false;
        }
    }

private:
    // The edit's own menu, whose 貼り付け looks at the clipboard first.
    bool ShowContextMenu(QContextMenuEvent* event) {
        QMenu* menu = nullptr;
        const auto paste = [edit = m_edit] {
            if (RefuseTypedText(edit, QGuiApplication::clipboard()->text())) {
                return;
            }
            if (auto* plain = qobject_cast<QPlainTextEdit*>(edit.data())) {
                plain->paste();
            } else if (auto* rich = qobject_cast<QTextEdit*>(edit.data())) {
                rich->paste();
            }
        };
        if (auto* plain = qobject_cast<QPlainTextEdit*>(m_edit.data())) {
            menu = plain->createStandardContextMenu(event->pos());
        } else if (auto* rich = qobject_cast<QTextEdit*>(m_edit.data())) {
            menu = rich->createStandardContextMenu(event->pos());
        }
        if (menu == nullptr) {
            return false;
        }
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QStringLiteral("edit-paste")) {
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                QObject::connect(action, &QAction::triggered, m_edit, paste);
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        return true;
    }

    QPointer<QAbstractScrollArea> m_edit;
};

// Makes the fields of a window refuse each time it is shown.
class CRefuseOnShow : public QObject {
public:
    explicit CRefuseOnShow(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            QList<QWidget*> fields = window->findChildren<QWidget*>();
            fields.prepend(window);
            for (QWidget* field : fields) {
                RefuseUnstorableAsTyped(field);
            }
        }
        return false;
    }
};

// Refuses a field's text that would take more CP932 bytes than its limit.
bool RefuseBytes(QWidget* field, const QString& text, std::size_t limit) {
    const std::size_t bytes = RecordBytes(text);
    if (bytes <= limit) {
        return false;
    }
    Ui().MessageBox(TooLongMessage(limit, bytes), MB_OK | MB_ICONEXCLAMATION, IDS_TEXT_TOO_LONG);
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace

bool RefuseTypedText(QWidget* field, const QString& text) {
    if (text.isEmpty() || !Inserts(text)) {
        return false;
    }
    const Insertion at = InsertionOf(field);
    if (RefuseUnstorableAt(field, text,
                           static_cast<std::size_t>(at.text.left(at.start).toUcs4().size()))) {
        return true;
    }
    const QVariant limit = field != nullptr ? field->property(kByteLimit) : QVariant();
    if (!limit.isValid()) {
        return false;
    }
    return RefuseBytes(field, at.text.left(at.start) + text + at.text.mid(at.start + at.length),
                       limit.value<qulonglong>());
}

bool RefuseOverLimit(QWidget* field) {
    const QVariant limit = field != nullptr ? field->property(kByteLimit) : QVariant();
    return limit.isValid() &&
           RefuseBytes(field, InsertionOf(field).text, limit.value<qulonglong>());
}

void SetTextByteLimit(QWidget* edit, std::size_t bytes) {
    if (edit == nullptr) {
        return;
    }
    edit->setProperty(kByteLimit, QVariant::fromValue(static_cast<qulonglong>(bytes)));
    RefuseUnstorableAsTyped(edit);
}

void RefuseUnstorableAsTyped(QWidget* field) {
    if (field == nullptr) {
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        // A spin box's edit holds a number its own validator keeps.
        if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) == nullptr) {
            RefuseInLineEdit(edit);
        }
    } else if (auto* box = qobject_cast<QComboBox*>(field)) {
        if (box->lineEdit() != nullptr) {
            RefuseInLineEdit(box->lineEdit());
        }
    } else if (qobject_cast<QPlainTextEdit*>(field) != nullptr ||
               qobject_cast<QTextEdit*>(field) != nullptr) {
        if (MarkRefusing(field)) {
            new CTextEditRefusal(static_cast<QAbstractScrollArea*>(field));
        }
    }
}

void RefuseUnstorableAsTypedOnShow(QWidget* window) {
    if (window != nullptr && MarkRefusing(window)) {
        new CRefuseOnShow(window);
    }
}

} // namespace tembra
