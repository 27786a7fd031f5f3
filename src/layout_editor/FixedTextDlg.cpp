/*
 * Edits the text of one fixed-text element taken from the request. The text is shown with LF line
 * ends and stored with CR LF, and typing is limited to what the layout file can hold. On OK the
 * text is re-encoded to CP932 and checked with CheckFixedText. A refusal shows the message,
 * empties the field and keeps the dialog open. Only a text that passes is written into the
 * element.
 */
#include "layout_editor/FixedTextDlg.h"

#include "layout_editor/core/EditorTexts.h"
#include "layout_editor/core/PHeadMojiData.h"
#include "model/LayoutFile.h"
#include "platform/Ui.h"
#include "platform/qt/Cp932Text.h"
#include "platform/qt/TextFieldCheck.h"
#include "platform/qt/TypedTextRefusal.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace marquell {

CFixedTextDlg::CFixedTextDlg(FixedTextRequest& request, QWidget* parent)
    : QDialog(parent), m_request(request), m_text(new QPlainTextEdit(this)) {
    // A character the files cannot hold is refused where it is typed.
    tembra::RefuseUnstorableAsTypedOnShow(this);
    // Nor a text longer than the layout file gives back.
    tembra::SetTextByteLimit(m_text, tembra::kLayoutTextLimit);
    setWindowTitle(QString::fromUtf8("固定文字の入力"));
    // Lines end with CR LF in the element, with LF in the field.
    QString text = tembra::FromCp932(request.element.GetText());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text->setPlainText(text);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("決定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(420, 220);
}

void CFixedTextDlg::accept() {
    if (!tembra::CheckTextFields(this)) {
        return;
    }
    QString text = m_text->toPlainText();
    // Line ends are converted back before encoding, so the check and the element both see CR LF:
    // "a\nb" becomes "a\r\nb".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const std::string bytes = tembra::ToCp932(text);
    // CheckFixedText returns a nonzero message id for a refused text and 0 for an accepted one.
    if (const tembra::UINT message = CheckFixedText(bytes)) {
        tembra::AfxMessageBox(message, tembra::MB_OK | tembra::MB_ICONEXCLAMATION);
        // The whole field is cleared, not only the part that was refused.
        m_text->clear();
        m_text->setFocus();
        return;
    }
    // The element changes only here, after every check has passed; Cancel leaves it as it was.
    m_request.element.SetText(bytes);
    QDialog::accept();
}

} // namespace marquell
