/*
 * A toolbar of three drop-down boxes (paper, font face, font height) that mirrors the view and
 * passes the user's choices to it. Fill loads the paper names, the catalogue's faces and the
 * height texts, keeping one LOGFONT record in m_records for each face item at the same index.
 * Connect routes user choices to the view. UpdateFromView and SyncView bring the boxes in line
 * with the view's paper, face and height. NormalizeHeight rewrites a bare typed height in its
 * formatted form.
 */
#include "layout_editor/PaperFontBar.h"

#include "layout_editor/core/EditorTexts.h"
#include "layout_editor/core/LayoutFileData.h"
#include "layout_editor/core/MarquellDoc.h"
#include "layout_editor/core/MarquellView.h"
#include "layout_editor/core/TextValues.h"
#include "model/Utility.h"
#include "platform/FontCatalog.h"
#include "platform/NumberText.h"
#include "platform/Sjis.h"
#include "platform/qt/Cp932Text.h"

#include <QLineEdit>

namespace marquell {

namespace {

// The font of the boxes themselves: "ＭＳ 明朝", 14 pixels.
QFont BoxFont() {
    QFont font(QString::fromUtf8("ＭＳ 明朝"));
    font.setPixelSize(14);
    return font;
}

// The number a height text begins with.
int HeightOf(const QString& text) {
    return tembra::NumberText::AtoI(tembra::ToCp932(text));
}

// The box takes three digits while it holds a bare number, else the whole "%3d x0.1mm".
void LimitHeightText(QComboBox* box) {
    const QString text = box->currentText();
    // Any 'x', '.' or 'm' marks the formatted form: "12" limits typing to 3 characters, while "12
    // x0.1mm" gets 10.
    const bool unit = text.contains(QLatin1Char('x')) || text.contains(QLatin1Char('.')) ||
                      text.contains(QLatin1Char('m'));
    box->lineEdit()->setMaxLength(unit ? 10 : 3);
}

// Shows a height text as it is (a limit that was set for typing would cut it).
void ShowHeightText(QComboBox* box, const std::string& text) {
    // The limit is raised first because QLineEdit cuts text to its maxLength. LimitHeightText then
    // picks the limit that suits the new text.
    box->lineEdit()->setMaxLength(10);
    box->setEditText(QString::fromStdString(text));
    LimitHeightText(box);
}

} // namespace

CFontHeightBox::CFontHeightBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Typed heights never join the list, so its items stay the texts from FontHeightTexts.
    setInsertPolicy(QComboBox::NoInsert);
}

void CFontHeightBox::showPopup() {
    const QString number = QString::number(HeightOf(currentText()));
    const int index = findText(number);
    // An item whose text is exactly the leading number is selected, so the list opens on it. For
    // "12 x0.1mm", that is an item "12".
    if (index >= 0) {
        setCurrentIndex(index);
    } else {
        const QString text = currentText();
        // With no match, the selection is cleared, but the typed text (which clearing would wipe)
        // is put back and selected, so the next keystroke replaces it.
        setCurrentIndex(-1);
        setEditText(text);
        lineEdit()->selectAll();
    }
    QComboBox::showPopup();
}

CPaperFontBar::CPaperFontBar(QWidget* parent)
    : QToolBar(parent), m_paper(new QComboBox(this)), m_font(new QComboBox(this)),
      m_height(new CFontHeightBox(this)) {
    setWindowTitle(QString::fromUtf8("用紙・フォントバー"));
    m_paper->setFixedWidth(kPaperWidth);
    m_font->setFixedWidth(kFontWidth);
    m_height->setFixedWidth(kHeightWidth);
    m_font->setMaxVisibleItems(8);
    m_height->setMaxVisibleItems(12);
    // The cast gives the initializer list one element type.
    for (QComboBox* box : {m_paper, m_font, static_cast<QComboBox*>(m_height)}) {
        box->setFont(BoxFont());
    }
    // Places 0, 2 and 4 of five.
    addWidget(m_paper);
    addSeparator();
    addWidget(m_font);
    addSeparator();
    addWidget(m_height);
    connect(m_height, &QComboBox::editTextChanged, this, [this]() { LimitHeightText(m_height); });
}

const LOGFONT* CPaperFontBar::FontOf(int index) const {
    // Gives null for any index outside m_records, such as -1.
    return index >= 0 && index < static_cast<int>(m_records.size())
               ? &m_records[static_cast<std::size_t>(index)]
               : nullptr;
}

void CPaperFontBar::Fill(const tembra::IFontCatalog& fonts) {
    m_paper->clear();
    // Item i is paper index i, so the layout's current paper index can select the item directly.
    for (int paper = 0; paper < CLayoutFileData::kPaperCount; ++paper) {
        m_paper->addItem(tembra::FromCp932(PaperListName(paper)));
    }
    m_font->clear();
    m_records.clear();
    for (const std::string& face : FontListNames(fonts)) {
        LOGFONT record;
        // When the catalogue has no record for the face, EnumFontFaces fills one from the name.
        if (!fonts.FindFace(face, record)) {
            tembra::EnumFontFaces(record, face, 0, 0);
        }
        // Every change to m_font is mirrored in m_records, so item i always matches m_records[i].
        m_records.push_back(record);
        m_font->addItem(tembra::FromCp932(face));
    }
    ShowFace(tembra::Sjis::FromUtf8("ＭＳ 明朝"));
    m_height->clear();
    for (const std::string& height : FontHeightTexts()) {
        m_height->addItem(QString::fromStdString(height));
    }
    // Starts with no height chosen and a 3-character limit for a bare number.
    m_height->setCurrentIndex(-1);
    m_height->lineEdit()->setMaxLength(3);
}

void CPaperFontBar::ShowFace(const std::string& face) {
    int index = m_font->findText(tembra::FromCp932(face));
    if (index < 0 && !face.empty()) {
        // A face the machine has no font for is still the one the layout stores: the box shows
        // it (drawn with whatever the font catalogue maps it to), never another face.
        LOGFONT record;
        tembra::EnumFontFaces(record, face, 0, 0);
        // Inserting at the front shifts every later index by one in both lists, so they stay
        // paired.
        m_records.insert(m_records.begin(), record);
        m_font->insertItem(0, tembra::FromCp932(face));
        index = 0;
    }
    if (index >= 0 && index != m_font->currentIndex()) {
        m_font->setCurrentIndex(index);
    }
    // The face is remembered even when it is empty or unmatched, so UpdateFromView does not search
    // again while the view's face is unchanged.
    m_shownFace = face;
}

void CPaperFontBar::Connect(CMarquellView& view) {
    // The activated signal fires only on a user's choice, not on setCurrentIndex, so the updates
    // from the view never loop back into it.
    connect(m_paper, &QComboBox::activated, this,
            [&view](int index) { view.OnPaperSelected(index); });
    connect(m_font, &QComboBox::activated, this, [this, &view](int index) {
        if (const LOGFONT* record = FontOf(index)) {
            view.OnFontNameSelected(*record);
        }
    });
    connect(m_height, &QComboBox::activated, this, [this, &view](int index) {
        const QString text = m_height->itemText(index);
        view.OnFontHeightChosen(tembra::ToCp932(text));
        // The box then shows the formatted form of the chosen number rather than the item's text.
        ShowHeightText(m_height, FormatHeightText(HeightOf(text)));
    });
    // The textEdited signal, unlike textChanged, fires only on typing, so the text that
    // ShowHeightText sets is not sent back to the view.
    connect(m_height->lineEdit(), &QLineEdit::textEdited, this,
            [&view](const QString& text) { view.OnFontHeightChosen(tembra::ToCp932(text)); });
}

void CPaperFontBar::UpdateFromView(const CMarquellView& view, bool temporaryEdit) {
    m_paper->setEnabled(!temporaryEdit);
    const int paper = view.GetDoc().GetLayout().GetCurrentPaperIndex();
    // Which paper is edited, and which one a chart prints with: each paper has a title block of
    // its own.
    const QString name = tembra::FromCp932(PaperListName(paper));
    m_paper->setToolTip(
        temporaryEdit
            ? QString::fromUtf8("図面が印刷する用紙（%1）の書式を編集しています").arg(name)
            : QString::fromUtf8("編集する用紙。用紙ごとに別の書式があり、図面はその図面の用紙"
                                "（設定 > 初期設定 の用紙）の書式で印刷されます"));
    if (m_paper->currentIndex() != paper) {
        m_paper->setCurrentIndex(paper);
    }
    const std::string face = view.GetBarFaceName();
    if (face != m_shownFace) {
        ShowFace(face);
    }
    // While the user types in the height field, that text is left alone, so a half-typed number is
    // not overwritten.
    if (!m_height->lineEdit()->hasFocus()) {
        const int height = view.GetBarHeight();
        // The text is rewritten when its number differs from the view's or when it is still bare.
        // For example, "12" becomes FormatHeightText(12) even when the view's height is 12.
        if (HeightOf(m_height->currentText()) != height ||
            !m_height->currentText().contains(QLatin1Char('m'))) {
            ShowHeightText(m_height, FormatHeightText(height));
        }
    }
}

void CPaperFontBar::SyncView(CMarquellView& view) {
    const int index = m_font->findText(tembra::FromCp932(view.GetFaceName()));
    // A face missing from the list leaves the box and the view's font as they were.
    if (index >= 0) {
        m_font->setCurrentIndex(index);
        m_shownFace = view.GetFaceName();
        view.OnFontNameSelected(m_records[static_cast<std::size_t>(index)]);
    }
    m_paper->setCurrentIndex(view.GetDoc().GetLayout().GetCurrentPaperIndex());
    ShowHeightText(m_height, FormatHeightText(view.GetBarHeight()));
}

void CPaperFontBar::NormalizeHeight(const CMarquellView& view) {
    const QString text = m_height->currentText();
    // Text that has an 'm' is taken as already formatted and is left as it is.
    if (text.contains(QLatin1Char('m'))) {
        return;
    }
    int height = HeightOf(text);
    // An empty or zero height (a result below 1) falls back to the view's own height text.
    if (height < 1) {
        height = tembra::NumberText::AtoI(view.GetHeightText());
    }
    ShowHeightText(m_height, FormatHeightText(height));
}

} // namespace marquell
