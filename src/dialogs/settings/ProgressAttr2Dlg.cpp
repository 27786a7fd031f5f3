/*
 * Edits the line and label attributes of one progress line. Five checkboxes mark which attribute
 * groups should be applied. The embedded panel holds the values and ticks the matching checkbox
 * through its changed callback whenever a group is edited. The font is kept apart in m_font and is
 * chosen through a separate font dialog request. Reset ticks every group and reloads the panel and
 * font from the chart settings. After OK, the caller reads Groups, Fields and Font.
 */
#include "dialogs/settings/ProgressAttr2Dlg.h"

#include "dialogs/attributes/AttrDialogControls.h"
#include "dialogs/settings/AttrDlgParts.h"
#include "dialogs/settings/ShinAttrPanel.h"
#include "document/requests/FontSelDlgRequest.h"
#include "model/ConfigShin.h"
#include "platform/Ui.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tembra {

CProgressAttr2Dlg::CProgressAttr2Dlg(const ShinAttrFields& fields, const LOGFONT& font,
                                     const CConfigShin& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_font(font) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("進捗属性"));
    // The panel gets the three line widths of the settings' width set through this callback, which
    // reads them each time it runs.
    m_panel = new CShinAttrPanel(this, [this] {
        std::array<WORD, 3> widths{};
        for (int i = 0; i < 3; ++i) {
            widths[static_cast<std::size_t>(i)] = m_settings.GetWidthSet().GetAt(i);
        }
        return widths;
    });
    auto* applyBox = new QGroupBox(QString::fromUtf8("設定する項目"), this);
    auto* applyRow = new QHBoxLayout(applyBox);
    const struct {
        int id;
        const char* text;
    } boxes[] = {{IDC_APPLY_TYPE, "線種"},
                 {IDC_APPLY_WIDTH, "線幅"},
                 {IDC_APPLY_COLOR, "線色"},
                 {IDC_APPLY_JOIN, "頂点結線"},
                 {IDC_APPLY_DATES, "頂点日付"}};
    // The checkbox order here sets the m_apply indices, and the panel's Group values are used as
    // those same indices.
    for (int i = 0; i < 5; ++i) {
        m_apply[i] = MakeCheck(applyBox, boxes[i].id, boxes[i].text);
        applyRow->addWidget(m_apply[i]);
    }
    // Any edit in a panel group ticks that group's checkbox, so a changed value is also applied.
    m_panel->changed = [this](CShinAttrPanel::Group group) { m_apply[group]->setChecked(true); };
    auto* fontButton = new QPushButton(QString::fromUtf8("フォントの設定"), this);
    fontButton->setObjectName(IdName(IDC_FONT));
    connect(fontButton, &QPushButton::clicked, this, &CProgressAttr2Dlg::ChooseFont);
    auto* reset = new QPushButton(QString::fromUtf8("初期化"), this);
    reset->setObjectName(IdName(IDC_RESET));
    connect(reset, &QPushButton::clicked, this, &CProgressAttr2Dlg::Reset);
    auto* enter = new CEnterMovesFocus(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(applyBox);
    layout->addWidget(m_panel);
    // Font and reset sit on the bottom row beside OK and Cancel, and Enter moves the focus between
    // the fields.
    AddBottomRow(this, layout, enter, {fontButton, reset});
    WatchFields(enter, this);
    // The panel is loaded last, after its changed callback and the checkboxes exist.
    m_panel->Load(fields);
}

// The five flags come back in checkbox order: type, width, colour, join, dates.
ShinApplyGroups CProgressAttr2Dlg::Groups() const {
    return {m_apply[0]->isChecked(), m_apply[1]->isChecked(), m_apply[2]->isChecked(),
            m_apply[3]->isChecked(), m_apply[4]->isChecked()};
}

const ShinAttrFields& CProgressAttr2Dlg::Fields() const {
    return m_panel->Fields();
}

void CProgressAttr2Dlg::ChooseFont() {
    const bool own = m_panel->Fields().ownFont;
    FontSelDlgRequest request;
    // An own font starts the font dialog from this line's font; otherwise it starts from the
    // settings' font, and baseFontCheck 1 asks for the base font.
    request.font = own ? m_font : m_settings.GetLogFont();
    request.baseFontCheck = own ? 0 : 1;
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    m_font = request.font;
    // A dialog answer of baseFontCheck 0 means the line keeps its own font.
    m_panel->SetOwnFont(request.baseFontCheck == 0);
    // The font belongs to the dates group, so choosing one ticks that checkbox.
    m_apply[CShinAttrPanel::kDates]->setChecked(true);
}

// Reset ticks all five groups, so every reloaded default is applied on OK.
void CProgressAttr2Dlg::Reset() {
    for (QCheckBox* box : m_apply) {
        box->setChecked(true);
    }
    m_font = m_settings.GetLogFont();
    m_panel->Load(ShinAttrFields::FromSettings(m_settings));
}

} // namespace tembra
