// Text CP932 cannot hold (𠮷, emoji, é), refused where it is typed: a key, an input method's
// commit, a paste (keys, context menu, the middle button) or a drop that would put such a
// character into a field is dropped at once, the message names its characters
// (IDS_UNSTORABLE_TEXT, through Ui()) and the field keeps its text and the focus. The 決定 check
// of the dialogs (TextFieldCheck.h) stays behind it for what reaches a field otherwise.
//
// A one-line field (a line edit, an editable combo box's edit) refuses through its validator: the
// field's own one (a byte limit, a number) is asked after this check. A text edit refuses through
// an event filter of its own. A field is made to refuse once, however often it is asked.
//
// A text edit may also hold a limit in CP932 bytes (its line breaks counted as CR LF, as the
// records keep them): a key, a paste or a drop that would take the text past it is refused alike,
// with the limit in the message (IDS_TEXT_TOO_LONG).
#pragma once

#include <cstddef>

class QString;
class QWidget;

namespace tembra {

// When the text (what the user is putting into the field at its cursor, over its selection)
// holds characters CP932 cannot hold: names them with their places in the field's text as it
// would read, gives the focus back to the field and returns true; the caller drops the text. The
// same when the field is a text edit with a byte limit the text would pass.
bool RefuseTypedText(QWidget* field, const QString& text);

// When the field is a text edit whose text is past its byte limit: says so with the limit,
// gives the field the focus and returns true (the 決定 check of the dialogs).
bool RefuseOverLimit(QWidget* field);

// The most CP932 bytes a text edit (QPlainTextEdit, QTextEdit) takes; the field is also made to
// refuse what CP932 cannot hold.
void SetTextByteLimit(QWidget* edit, std::size_t bytes);

// The field (a line edit, an editable combo box, a plain or rich text edit) refuses such text
// where it is typed; any other widget is left as it is.
void RefuseUnstorableAsTyped(QWidget* field);

// Every text field in the window (as CheckTextFields walks them: not the edits of spin boxes) is
// made to refuse it, each time the window is shown, so that fields made after this call are
// taken too. Called by the dialogs' 決定 and 取消 row (MakeOkCancel), the property sheets and the
// dialogs with buttons of their own.
void RefuseUnstorableAsTypedOnShow(QWidget* window);

} // namespace tembra
