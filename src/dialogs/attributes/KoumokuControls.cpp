/*
 * Builds and drives the item-text controls shared by the attribute dialogs: radio groups for size
 * and for horizontal and vertical alignment, an emphasis check and a colour combo. The constructor
 * creates the widgets and wires each one to the `used` callback with its group's change bit.
 * AddRows places them in a caller's grid, optionally with a change box per group. Show and Take
 * copy a KoumokuAttrFields into and out of the widgets, where a radio's index is the field value.
 * Controls lists the widgets in layout order for Enter-key focus moves, and m_custom carries the
 * custom colour between Show and Take.
 */
#include "dialogs/attributes/KoumokuControls.h"

#include "dialogs/attributes/AttrDialogControls.h"
#include "platform/qt/DialogParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace tembra {

namespace {

// Makes N radios in one exclusive QButtonGroup, named by ids. Each reports `change` to `used` on
// clicked, which fires on user action but not on setChecked, so Show never ticks a change box.
template <std::size_t N>
void MakeChangeRadios(QWidget* parent, std::array<QRadioButton*, N>& radios,
                      const std::array<int, N>& ids, const std::array<const char*, N>& texts,
                      std::function<void(unsigned)> used, unsigned change) {
    auto* group = new QButtonGroup(parent);
    for (std::size_t i = 0; i < N; ++i) {
        radios[i] = new QRadioButton(QString::fromUtf8(texts[i]), parent);
        radios[i]->setObjectName(IdName(ids[i]));
        group->addButton(radios[i]);
        QObject::connect(radios[i], &QRadioButton::clicked, parent,
                         [used, change] { used(change); });
    }
}

// Wraps the radios in a titled box laid out in a single row.
template <std::size_t N>
QGroupBox* Group(QWidget* parent, const char* title, const std::array<QRadioButton*, N>& radios) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    auto* layout = new QHBoxLayout(box);
    for (QRadioButton* radio : radios) {
        layout->addWidget(radio);
    }
    return box;
}

// Returns the index of the first checked radio, or 0 when none is checked, so an untouched group
// reads as its first choice.
template <std::size_t N> int CheckedRadio(const std::array<QRadioButton*, N>& radios) {
    for (std::size_t i = 0; i < N; ++i) {
        if (radios[i]->isChecked()) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

} // namespace

KoumokuControls::KoumokuControls(QWidget* parent, std::function<void(unsigned)> used) {
    // The four size captions come from the first four entries of TextSizeTable, one per size
    // radio.
    std::array<const char*, 4> sizeTexts{};
    for (std::size_t i = 0; i < sizeTexts.size(); ++i) {
        sizeTexts[i] = TextSizeTable()[i].text;
    }
    MakeChangeRadios(parent, m_size, kSizeIds, sizeTexts, used, kChangeTextSize);
    MakeChangeRadios(parent, m_horizontal, kHorizontalIds, {"左寄せ", "中央寄", "右寄せ"}, used,
                     kChangeFormat);
    MakeChangeRadios(parent, m_vertical, kVerticalIds, {"上寄せ", "行中央", "下寄せ"}, used,
                     kChangeFormat);
    m_emphasis = MakeCheck(parent, IDC_EMPHASIS, "強調");
    QObject::connect(m_emphasis, &QCheckBox::clicked, parent, [used] { used(kChangeAttrib); });
    // The combo gets m_custom's address, so it can update the custom colour in place.
    m_color = MakeColorCombo(parent, IDC_COLOR, &m_custom, [used] { used(kChangeTextColor); });
}

int KoumokuControls::AddRows(QGridLayout* grid, int row, QWidget* parent,
                             std::function<QWidget*(unsigned)> changeBox) const {
    // Places a group's change box in column 1 of the given row. Nothing is placed when changeBox
    // is empty or returns null.
    const auto side = [&](unsigned change, int at) {
        if (QWidget* box = changeBox ? changeBox(change) : nullptr) {
            grid->addWidget(box, at, 1, Qt::AlignTop);
        }
    };
    // Starting at row 0, horizontal goes on row 0, vertical on 1, size on 2, emphasis on 3 and
    // colour on 4, and 5 is returned as the next free row.
    grid->addWidget(Group(parent, "書式 横", m_horizontal), row, 0);
    // Vertical alignment shares kChangeFormat, so the one box beside the horizontal row covers
    // both groups.
    side(kChangeFormat, row);
    grid->addWidget(Group(parent, "書式 縦", m_vertical), row + 1, 0);
    grid->addWidget(Group(parent, "サイズ", m_size), row + 2, 0);
    side(kChangeTextSize, row + 2);
    grid->addWidget(m_emphasis, row + 3, 0);
    side(kChangeAttrib, row + 3);
    auto* color = new QGroupBox(QString::fromUtf8("色"), parent);
    (new QHBoxLayout(color))->addWidget(m_color);
    grid->addWidget(color, row + 4, 0);
    side(kChangeTextColor, row + 4);
    return row + 5;
}

// Each field value indexes its radio array directly, so it must lie within the array: 0 to 3 for
// size and 0 to 2 for each alignment.
void KoumokuControls::Show(const KoumokuAttrFields& f) {
    m_size[static_cast<std::size_t>(f.size)]->setChecked(true);
    m_horizontal[static_cast<std::size_t>(f.horizontal)]->setChecked(true);
    m_vertical[static_cast<std::size_t>(f.vertical)]->setChecked(true);
    m_emphasis->setChecked(f.emphasis);
    m_color->setCurrentIndex(f.color);
    m_custom = f.customColor;
}

void KoumokuControls::Take(KoumokuAttrFields& f) const {
    // Take reads back the same index representation that Show wrote.
    f.size = CheckedRadio(m_size);
    f.horizontal = CheckedRadio(m_horizontal);
    f.vertical = CheckedRadio(m_vertical);
    f.emphasis = m_emphasis->isChecked();
    f.color = m_color->currentIndex();
    f.customColor = m_custom;
}

// The order is horizontal, vertical, size, emphasis, then colour, matching the rows top to bottom.
std::vector<QWidget*> KoumokuControls::Controls() const {
    std::vector<QWidget*> controls(m_horizontal.begin(), m_horizontal.end());
    controls.insert(controls.end(), m_vertical.begin(), m_vertical.end());
    controls.insert(controls.end(), m_size.begin(), m_size.end());
    controls.push_back(m_emphasis);
    controls.push_back(m_color);
    return controls;
}

} // namespace tembra
