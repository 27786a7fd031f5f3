/*
 * Builds and wires the event text controls that both event attribute dialogs use. The constructor
 * creates the radio groups, check boxes and colour combo as children of the parent. It hooks each
 * user action to the used callback with its group bit and disables the day and row radios in bulk
 * mode. AddTo lays them out as titled rows with the change boxes in a left column. Show and Take
 * copy EventAttrFields to and from the controls, and Changes, Tick and TickAll reach the change
 * boxes through kGroups, whose order must match m_changes and the rows in AddTo.
 */
#include "dialogs/attributes/EventAttrControls.h"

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

// The groups with their change boxes, in the order of m_changes.
constexpr struct {
    // id names the group's change box; bit is what Changes reports and Tick matches.
    int id;
    unsigned bit;
    const char* title;
} kGroups[] = {
    {EventAttrControls::IDC_CHANGE_FORM, kEventChangeForm, "書式"},
    {EventAttrControls::IDC_CHANGE_SIZE, kEventChangeSize, "サイズ"},
    {EventAttrControls::IDC_CHANGE_STYLE, kEventChangeStyle, "属性"},
    {EventAttrControls::IDC_CHANGE_COLOR, kEventChangeColor, "色"},
    {EventAttrControls::IDC_CHANGE_HALF, kEventChangeHalfWidth, "半角文字"},
};

// Button ids inside the group are positions 0 to N-1, while template ids go only into object
// names. This lets Show and Take use indices: in the size group, ４倍角 has id 3.
template <std::size_t N>
QButtonGroup* MakeRadioGroup(QWidget* parent, const std::array<int, N>& ids,
                             const std::array<const char*, N>& texts) {
    auto* group = new QButtonGroup(parent);
    for (std::size_t i = 0; i < N; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(texts[i]), parent);
        radio->setObjectName(IdName(ids[i]));
        group->addButton(radio, static_cast<int>(i));
    }
    return group;
}

// Moving each control into the box keeps its signal connections and, for radios, its button group
// membership.
QWidget* TitledRow(QWidget* parent, const char* title, std::initializer_list<QWidget*> controls) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    auto* row = new QHBoxLayout(box);
    for (QWidget* control : controls) {
        control->setParent(box);
        row->addWidget(control);
    }
    row->addStretch();
    return box;
}

QWidget* RowOf(QWidget* parent, const char* title, const QButtonGroup* group) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    auto* row = new QHBoxLayout(box);
    for (QAbstractButton* button : group->buttons()) {
        button->setParent(box);
        row->addWidget(button);
    }
    row->addStretch();
    return box;
}

} // namespace

EventAttrControls::EventAttrControls(QWidget* parent, bool bulk, std::function<void(unsigned)> used,
                                     std::function<void(int)> dayChosen)
    : m_parent(parent), m_bulk(bulk) {
    m_form =
        MakeRadioGroup<5>(parent, kFormIds, {"左寄せ", "中央寄", "右寄せ", "左吹出", "右吹出"});
    m_size = MakeRadioGroup<4>(parent, kSizeIds, {"標準", "縦倍角", "横倍角", "４倍角"});
    m_day = MakeRadioGroup<3>(parent, kDayIds, {"しない", "日左寄", "日中央"});
    m_row = MakeRadioGroup<2>(parent, kRowIds, {"しない", "行中央"});
    m_frame = MakeCheck(parent, IDC_FRAME, "囲み");
    m_outline = MakeCheck(parent, IDC_OUTLINE, "白抜");
    m_bold = MakeCheck(parent, IDC_BOLD, "強調");
    m_vertical = MakeCheck(parent, IDC_VERTICAL, "縦書");
    m_horizontal = MakeCheck(parent, IDC_HORIZONTAL, "常に横書き");
    // The combo gets m_custom's address and reports a colour change as the 色 group.
    m_color = MakeColorCombo(parent, IDC_COLOR, &m_custom, [used] { used(kEventChangeColor); });
    // Change boxes have no text; their meaning comes from the row beside them. Box i takes
    // kGroups[i].id, so the index ties it to its group bit.
    for (std::size_t i = 0; i < m_changes.size(); ++i) {
        m_changes[i] = MakeCheck(parent, kGroups[i].id, "");
        m_changes[i]->setVisible(bulk);
    }
    QObject::connect(m_form, &QButtonGroup::idClicked, parent,
                     [used](int) { used(kEventChangeForm); });
    QObject::connect(m_size, &QButtonGroup::idClicked, parent,
                     [used](int) { used(kEventChangeSize); });
    // All four style boxes report the same 属性 group bit.
    for (QCheckBox* check : {m_frame, m_outline, m_bold, m_vertical}) {
        QObject::connect(check, &QCheckBox::clicked, parent, [used] { used(kEventChangeStyle); });
    }
    QObject::connect(m_horizontal, &QCheckBox::clicked, parent,
                     [used] { used(kEventChangeHalfWidth); });
    // dayChosen receives the clicked position (0 to 2). Because it does not go through used,
    // picking a day alignment never ticks a change box.
    QObject::connect(m_day, &QButtonGroup::idClicked, parent, std::move(dayChosen));
    // In bulk mode the alignment radios only show a value and cannot be changed.
    for (QAbstractButton* button : m_day->buttons() + m_row->buttons()) {
        button->setEnabled(!bulk);
    }
}

void EventAttrControls::AddTo(QGridLayout* grid) const {
    QWidget* rows[] = {
        RowOf(m_parent, "書式", m_form),
        RowOf(m_parent, "サイズ", m_size),
        TitledRow(m_parent, "属性", {m_frame, m_outline, m_bold, m_vertical}),
        TitledRow(m_parent, "色", {m_color}),
        TitledRow(m_parent, "半角文字", {m_horizontal}),
    };
    // Five is the size of both rows and m_changes. Grid row i holds change box i beside group i,
    // in kGroups order.
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(m_changes[static_cast<std::size_t>(i)], i, 0, Qt::AlignTop);
        grid->addWidget(rows[i], i, 1);
    }
    // The alignment rows sit below in column 1 with no change box, since they have no group bit.
    grid->addWidget(RowOf(m_parent, "日合わせ", m_day), 5, 1);
    grid->addWidget(RowOf(m_parent, "行合わせ", m_row), 6, 1);
}

void EventAttrControls::Show(const EventAttrFields& f) {
    // f.form, f.size and f.dayAlign must be valid positions (0–4, 0–3, 0–2), because button()
    // returns null for an unknown id.
    m_form->button(f.form)->setChecked(true);
    m_size->button(f.size)->setChecked(true);
    m_frame->setChecked(f.frame);
    m_outline->setChecked(f.outline);
    m_bold->setChecked(f.bold);
    m_vertical->setChecked(f.vertical);
    m_custom = f.customColor;
    m_color->setCurrentIndex(f.color);
    m_horizontal->setChecked(f.horizontal);
    m_day->button(f.dayAlign)->setChecked(true);
    // rowCentre true checks position 1, 行中央.
    m_row->button(f.rowCentre ? 1 : 0)->setChecked(true);
}

void EventAttrControls::Take(EventAttrFields& f) const {
    // Once Show has checked one button per group, checkedId returns a position rather than -1.
    f.form = m_form->checkedId();
    f.size = m_size->checkedId();
    f.frame = m_frame->isChecked();
    f.outline = m_outline->isChecked();
    f.bold = m_bold->isChecked();
    f.vertical = m_vertical->isChecked();
    f.color = m_color->currentIndex();
    f.customColor = m_custom;
    f.horizontal = m_horizontal->isChecked();
    f.dayAlign = m_day->checkedId();
    f.rowCentre = m_row->checkedId() == 1;
}

// Example: with boxes 0 and 3 ticked, the result is kEventChangeForm | kEventChangeColor.
unsigned EventAttrControls::Changes() const {
    unsigned changes = 0;
    for (std::size_t i = 0; i < m_changes.size(); ++i) {
        if (m_changes[i]->isChecked()) {
            changes |= kGroups[i].bit;
        }
    }
    return changes;
}

void EventAttrControls::TickAll() {
    for (QCheckBox* check : m_changes) {
        check->setChecked(true);
    }
}

// change is compared for equality with each group bit, so it ticks the one box whose bit it
// equals; the callbacks pass a single bit constant.
void EventAttrControls::Tick(unsigned change) {
    for (std::size_t i = 0; i < m_changes.size(); ++i) {
        if (kGroups[i].bit == change) {
            m_changes[i]->setChecked(true);
        }
    }
}

// Order: the form, size, day and row radios, then the six other controls, then the five change
// boxes.
std::vector<QWidget*> EventAttrControls::Controls() const {
    std::vector<QWidget*> controls;
    for (const QButtonGroup* group : {m_form, m_size, m_day, m_row}) {
        for (QAbstractButton* button : group->buttons()) {
            controls.push_back(button);
        }
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_frame, m_outline, m_bold, m_vertical,
                                                      m_color, m_horizontal}) {
        controls.push_back(w);
    }
    for (QCheckBox* check : m_changes) {
        controls.push_back(check);
    }
    return controls;
}

} // namespace tembra
