/*
 * Shows one button and one label for each element font, in the order given by ElementFontOrder,
 * plus a 有効 check box. SetFonts copies the fonts both into m_fonts and into the working copy
 * m_work. Each button runs a font selection dialog through Choose, which edits only m_work. accept
 * stores the check box into the header font of m_work and copies m_work over m_fonts, so a cancel
 * leaves m_fonts as it was last set.
 */
#include "dialogs/settings/ElementFontDlg.h"

#include "document/requests/FontSelDlgRequest.h"
#include "platform/Ui.h"
#include "platform/qt/Cp932Text.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tembra {

namespace {

// The button texts by font kind.
const char* ButtonText(int kind) {
    // kFontHeader and any other kind fall through to "ヘッダー".
    switch (kind) {
    case kFontDate:
        return "日付";
    case kFontKoumoku:
        return "項目";
    case kFontYogo:
        return "用語";
    case kFontEvent:
        return "行事";
    case kFontShigen:
        return "資源";
    case kFontZukei:
        return "線画";
    case kFontShin:
        return "進捗";
    default:
        return "ヘッダー";
    }
}

} // namespace

CElementFontDlg::CElementFontDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("フォント設定"));

    auto* enter = new CEnterMovesFocus(this);
    auto* grid = new QGridLayout;
    int row = 0;
    for (const int kind : ElementFontOrder()) {
        auto* button = new QPushButton(QString::fromUtf8(ButtonText(kind)), this);
        // Object names are offset by kind, not by row, so they keep the same name whatever order
        // the rows come in.
        button->setObjectName(IdName(IDC_FIRST_BUTTON + kind));
        button->setAutoDefault(false);
        // kind is captured by value, so each button chooses its own font.
        connect(button, &QPushButton::clicked, this, [this, kind] { Choose(kind); });
        auto* text = new QLabel(this);
        text->setObjectName(IdName(IDC_FIRST_TEXT + kind));
        text->setFrameShape(QFrame::StyledPanel);
        text->setMinimumWidth(200);
        grid->addWidget(button, row, 0);
        grid->addWidget(text, row, 1);
        // Labels are kept by kind so that ShowFont can find them by kind.
        m_texts[kind] = text;
        ++row;
    }
    m_headerOn = new QCheckBox(QString::fromUtf8("有効"), this);
    m_headerOn->setObjectName(IdName(IDC_HEADER_ON));
    // row has already been advanced past the last row, so row - 1 puts the check box in the third
    // column of the last row added.
    grid->addWidget(m_headerOn, row - 1, 2);
    enter->Watch({m_headerOn});

    QDialogButtonBox* buttons = MakeOkCancel(this, enter, Qt::Vertical);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons, 0, Qt::AlignTop);
    // Fills the labels and the check box from whatever m_fonts holds at construction, until the
    // caller calls SetFonts again.
    SetFonts(m_fonts);
}

CElementFontDlg::~CElementFontDlg() = default;

void CElementFontDlg::SetFonts(const ElementFontSet& fonts) {
    m_fonts = fonts;
    m_work = fonts;
    for (int kind = 0; kind < kFontKindCount; ++kind) {
        ShowFont(kind);
    }
    m_headerOn->setChecked(IsHeaderFontEnabled(m_work[kFontHeader]));
}

int CElementFontDlg::DoModal() {
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CElementFontDlg::ShowFont(int kind) {
    m_texts[kind]->setText(FromCp932(ElementFontLabel(kind, m_work[kind])));
}

void CElementFontDlg::Choose(int kind) {
    FontSelDlgRequest request;
    // A reference, so the assignment below writes straight into the working copy.
    LOGFONT& font = m_work[kind];
    // The header font is converted for the choice, and on return it is merged with its previous
    // value by HeaderFontChosen.
    request.font = kind == kFontHeader ? HeaderFontForChoice(font) : font;
    // Anything but IDOK leaves the working font and its label untouched.
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    font = kind == kFontHeader ? HeaderFontChosen(request.font, font) : request.font;
    ShowFont(kind);
}

void CElementFontDlg::accept() {
    // The header check box reaches the font only here, so toggling it and then cancelling changes
    // nothing.
    SetHeaderFontEnabled(m_work[kFontHeader], m_headerOn->isChecked());
    m_fonts = m_work;
    QDialog::accept();
}

} // namespace tembra
