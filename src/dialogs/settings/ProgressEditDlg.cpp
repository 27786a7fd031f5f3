/*
 * Asks whether a clicked progress line should be erased, redrawn or given new attributes. Each
 * answer button ends the question dialog with its own id. RunProgressEdit turns an erase or redraw
 * answer straight into the request's result. For the attribute answer it opens the attribute
 * dialog on the line's current attributes. After OK there, it writes back only the ticked groups
 * and sets the request's apply flags.
 */
#include "dialogs/settings/ProgressEditDlg.h"

#include "dialogs/settings/ProgressAttr2Dlg.h"
#include "dialogs/settings/core/ShinAttrFields.h"
#include "document/requests/EventRequests.h"
#include "model/ConfigBase.h"
#include "platform/qt/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tembra {

CProgressEditDlg::CProgressEditDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("進捗編集"));
    auto* icon = new QLabel(this);
    // The standard question icon of the current style is shown at 32 by 32 pixels.
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* question = new QHBoxLayout;
    question->addWidget(icon);
    question->addWidget(new QLabel(QString::fromUtf8("消去しますか、変更しますか？"), this));
    question->addStretch();
    auto* buttons = new QHBoxLayout;
    const struct {
        int id;
        const char* text;
    } answers[] = {{IDC_ERASE, "消去(&D)"},
                   {IDC_DRAW, "変更(&E)"},
                   {IDC_ATTRIBUTES, "属性設定(&A)"},
                   {IDCANCEL, "取消(&C)"}};
    for (const auto& answer : answers) {
        auto* button = new QPushButton(QString::fromUtf8(answer.text), this);
        button->setObjectName(IdName(answer.id));
        // With no auto-default button, Enter does not pick an answer by itself.
        button->setAutoDefault(false);
        const int code = answer.id;
        // The id is copied into the lambda, so each button ends exec with its own code.
        connect(button, &QPushButton::clicked, this, [this, code] { done(code); });
        buttons->addWidget(button);
    }
    // The join button is created under its id, then disabled and hidden, and is never added to a
    // layout.
    auto* join = new QPushButton(QString::fromUtf8("結線変更"), this);
    join->setObjectName(IdName(IDC_JOIN));
    join->setEnabled(false);
    join->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(question);
    layout->addLayout(buttons);
}

int RunProgressEdit(ProgressEditRequest& request, QWidget* parent) {
    // exec returns the clicked button's id through done(code), or the rejection code when the
    // window is closed without a button.
    const int answer = CProgressEditDlg(parent).exec();
    switch (answer) {
    case ProgressEditRequest::kErase:
    case ProgressEditRequest::kDraw:
        request.result = answer;
        return IDOK;
    case ProgressEditRequest::kAttributes:
        break;
    // Cancel, closing the window, or any other code returns IDCANCEL and leaves the request
    // unchanged.
    default:
        return IDCANCEL;
    }
    // Without the chart's settings the program's defaults stand in for them.
    const CConfigShin& settings =
        request.settings != nullptr ? *request.settings : GetAppConfig()->GetShin();
    CProgressAttr2Dlg dialog(ShinAttrFields::FromLine(request.lineAttr, request.labelAttr),
                             request.font, settings, parent);
    // Cancelling the attribute dialog also cancels the whole edit.
    if (dialog.exec() != QDialog::Accepted) {
        return IDCANCEL;
    }
    const ShinApplyGroups groups = dialog.Groups();
    dialog.Fields().WriteLine(groups, request.lineAttr, request.labelAttr);
    request.result = ProgressEditRequest::kAttributes;
    // The line's attributes are applied if any of type, width, colour or join is ticked, and its
    // label only if dates is ticked.
    request.applyLine = groups.type || groups.width || groups.color || groups.join;
    request.applyLabel = groups.dates;
    // The font is applied only when dates is ticked and the panel keeps its own font, though the
    // chosen font is always copied back.
    request.applyFont = groups.dates && dialog.Fields().ownFont;
    request.font = dialog.Font();
    return IDOK;
}

} // namespace tembra
