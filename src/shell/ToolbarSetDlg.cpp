/*
 * Edits the button lists of the stored toolbar sets in a modal dialog, one bar at a time. On
 * construction it snapshots every set. For the bar shown it builds a CToolBarListEditor, and two
 * list widgets display the editor's available and set lists through a delegate that draws button
 * images. Each editing button calls the editor and rebuilds both lists only when the editor
 * reports a change. The shown bar's list is written back into CToolBarSets when another bar is
 * shown, when Apply runs and when the dialog is accepted, while cancelling puts every snapshot
 * back.
 */
#include "shell/ToolbarSetDlg.h"

#include "model/OptionDialogRequest.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/DialogRegistry.h"
#include "platform/qt/EnterMovesFocus.h"
#include "shell/ButtonImages.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace tembra {

namespace {

// The tab button and the label of each bar.
struct BarNames {
    const char* tab;
    const char* label;
};
// One entry per stored set, in bar order: entry bar-1 gives the tab text and the label for the
// 1-based bar number used everywhere else in the dialog.
constexpr std::array<BarNames, CToolBarSets::kStoredSetCount> kBars{{
    {"メイン", "[メインツールバー]"},
    {"項目", "[項目ツールバー]"},
    {"用語", "[用語ツールバー]"},
    {"行事", "[行事ツールバー]"},
    {"工程", "[工程ツールバー]"},
    {"線画", "[線画ツールバー]"},
}};

// Row height of both lists. The 16x15 image drawn 3 pixels in, with its frame starting 1 pixel
// above it, ends at row offset 18 and so fits inside 22.
constexpr int kRowHeight = 22;
// Item data role that holds the 1-based command number (or separator value); the delegate reads it
// back to find the image.
constexpr int kNumberRole = Qt::UserRole;

// True when n, a 1-based number into bar set's command table, names one of the three combo
// placeholders. Any n outside 1..table size gives false. ShowBar passes this test to the editor,
// bound to its bar.
bool IsComboPlace(int set, int n) {
    const auto table = CToolBarSets::CommandTable(set);
    if (n < 1 || n > static_cast<int>(table.size())) {
        return false;
    }
    const UINT id = table[static_cast<std::size_t>(n) - 1].id;
    return id == kLayerComboPlace || id == kYogoComboPlace || id == kColorComboPlace;
}

// An item of either list: the button's image framed like a button, then its name; a separator
// shows only its name.
class CButtonItemDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the dialog's m_bar rather than a value, so after ShowBar changes the
    // bar the same delegate draws the new bar's images; that int must outlive the delegate.
    CButtonItemDelegate(const int& bar, QObject* parent)
        : QStyledItemDelegate(parent), m_bar(bar) {}

    // Keeps the style's width but forces every row to kRowHeight.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight);
    }

    // Fills the row with highlight or base colour, then, for a number inside the command table,
    // draws the image with a one-pixel frame lit with Light on top and left and shaded with Dark
    // on bottom and right. The text always starts 24 pixels in, so separator captions line up with
    // button names.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QPalette& palette = option.palette;
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter->save();
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        const int n = index.data(kNumberRole).toInt();
        const QRect rect = option.rect;
        const auto table = CToolBarSets::CommandTable(m_bar);
        // Numbers outside 1..table size get no image and only their text is painted.
        const bool button = n >= 1 && static_cast<std::size_t>(n) <= table.size();
        if (button) {
            const QPoint at(rect.left() + 3, rect.top() + 3);
            const ToolBarCommand& command = table[static_cast<std::size_t>(n) - 1];
            painter->drawPixmap(at, ButtonImage(m_bar, command).pixmap(16, 15));
            // The 18x17 rectangle starts one pixel above and left of the 16x15 image, so its right
            // and bottom lines fall just outside the image (x+17 and y+16).
            const QRect frame(at.x() - 1, at.y() - 1, 18, 17);
            painter->setPen(palette.color(QPalette::Light));
            painter->drawLine(frame.topLeft(), frame.topRight());
            painter->drawLine(frame.topLeft(), frame.bottomLeft());
            painter->setPen(palette.color(QPalette::Dark));
            painter->drawLine(frame.bottomLeft(), frame.bottomRight());
            painter->drawLine(frame.topRight(), frame.bottomRight());
        }
        painter->setPen(selected ? palette.color(QPalette::HighlightedText)
                                 : palette.color(QPalette::Text));
        painter->drawText(rect.adjusted(24, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data(Qt::DisplayRole).toString());
        // Restores the pen and other state changed above before the next item is painted.
        painter->restore();
    }

private:
    const int& m_bar;
};

// Numbers below 1 and kSeparatorItem show the separator caption, which is indented by two spaces;
// any other number is looked up by name in bar's set.
QString ItemText(int bar, int n) {
    if (n < 1 || n == CToolBarListEditor::kSeparatorItem) {
        return QString::fromUtf8("  区切り");
    }
    return QString::fromStdString(CToolBarSets::ButtonName(bar, n));
}

// Rebuilds a list with its signals blocked, so clear() and setCurrentRow() do not feed
// currentRowChanged back into the editor that produced these numbers. A selection of -1 leaves no
// current row. The caller refreshes the buttons itself.
void FillList(QListWidget* list, int bar, const std::vector<int>& numbers, int selection) {
    const QSignalBlocker block(list);
    list->clear();
    for (const int n : numbers) {
        auto* item = new QListWidgetItem(ItemText(bar, n), list);
        item->setData(kNumberRole, n);
    }
    list->setCurrentRow(selection);
}

// Turning autoDefault off keeps a button that has focus from becoming the default button. The
// object name comes from the id.
QPushButton* PushButton(const char* text, int id, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(IdName(id));
    button->setAutoDefault(false);
    return button;
}

} // namespace

CToolbarSetDlg::CToolbarSetDlg(CToolBarSets& sets, std::function<void()> recreateBars,
                               QWidget* parent)
    : QDialog(parent), m_sets(sets), m_recreateBars(std::move(recreateBars)) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("ツールバー編集"));
    // Snapshot of every stored set, indexed by bar-1, which reject writes back.
    for (int bar = 1; bar <= CToolBarSets::kStoredSetCount; ++bar) {
        m_copies[static_cast<std::size_t>(bar) - 1] = sets.GetToolBarArray(bar);
    }
    m_label = new QLabel(this);
    m_label->setObjectName(IdName(IDC_LABEL));
    m_available = new QListWidget(this);
    m_set = new QListWidget(this);
    m_available->setObjectName(IdName(IDC_AVAILABLE));
    m_set->setObjectName(IdName(IDC_SET));
    for (QListWidget* list : {m_available, m_set}) {
        // Both delegates read m_bar by reference, so they need no replacing when ShowBar switches
        // bars.
        list->setItemDelegate(new CButtonItemDelegate(m_bar, list));
        list->setMinimumSize(220, 330);
        // The dialog sees focus-in events on both lists, which arm Add and Remove (see
        // eventFilter).
        list->installEventFilter(this);
    }
    m_add = PushButton("追加→", IDC_ADD, this);
    m_remove = PushButton("←削除", IDC_REMOVE, this);
    m_up = PushButton("移動 ↑", IDC_UP, this);
    m_down = PushButton("移動 ↓", IDC_DOWN, this);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton* button : {m_add, m_remove, m_up, m_down}) {
        middle->addWidget(button);
    }
    middle->addStretch();

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QString::fromUtf8("使用できるボタン"), this), 0, 0);
    lists->addWidget(new QLabel(QString::fromUtf8("作成ツールバー"), this), 0, 2);
    lists->addWidget(m_available, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(m_set, 1, 2);

    auto* tabs = new QHBoxLayout;
    auto* enter = new CEnterMovesFocus(this);
    enter->Watch({m_available, m_set, m_add, m_remove, m_up, m_down});
    for (int bar = 1; bar <= CToolBarSets::kStoredSetCount; ++bar) {
        QPushButton* tab =
            PushButton(kBars[static_cast<std::size_t>(bar) - 1].tab, IDC_FIRST_TAB + bar - 1, this);
        // Each tab shows its 1-based bar number; ShowBar first stores the list of the bar being
        // left.
        connect(tab, &QPushButton::clicked, this, [this, bar] { ShowBar(bar); });
        tabs->addWidget(tab);
        enter->Watch({tab});
    }
    auto* batch = new QGroupBox(QString::fromUtf8("一括変更"), this);
    auto* resets = new QHBoxLayout(batch);
    // Each reset button pairs its id with the preset that Reset passes to ApplyPreset.
    const std::array<std::pair<int, CToolBarSets::Preset>, 3> presets{{
        {IDC_RESET_SHORT, CToolBarSets::kPresetShort},
        {IDC_RESET_MEDIUM, CToolBarSets::kPresetMedium},
        {IDC_RESET_LONG, CToolBarSets::kPresetLong},
    }};
    const std::array<const char*, 3> presetNames{"初期化(短)", "初期化(中)", "初期化(長)"};
    for (std::size_t i = 0; i < presets.size(); ++i) {
        QPushButton* reset = PushButton(presetNames[i], presets[i].first, batch);
        const CToolBarSets::Preset preset = presets[i].second;
        connect(reset, &QPushButton::clicked, this, [this, preset] { Reset(preset); });
        resets->addWidget(reset);
        enter->Watch({reset});
    }
    QPushButton* apply = PushButton("更新", IDC_APPLY, this);
    enter->Watch({apply});
    connect(apply, &QPushButton::clicked, this, [this] { Apply(); });

    // The editor is asked first, and only a reported change rebuilds the lists, which also resyncs
    // their selections and the enabled buttons.
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_editor->Add()) {
            Refill();
        }
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (m_editor->Remove()) {
            Refill();
        }
    });
    connect(m_up, &QPushButton::clicked, this, [this] {
        if (m_editor->MoveUp()) {
            Refill();
        }
    });
    connect(m_down, &QPushButton::clicked, this, [this] {
        if (m_editor->MoveDown()) {
            Refill();
        }
    });
    // Only user-driven row changes reach here, because FillList blocks these signals while
    // refilling.
    connect(m_available, &QListWidget::currentRowChanged, this, [this](int row) {
        m_editor->SelectAvailable(row);
        UpdateButtons();
    });
    connect(m_set, &QListWidget::currentRowChanged, this, [this](int row) {
        m_editor->SelectSet(row);
        UpdateButtons();
    });
    // A double-click in the available list is routed through the Add button, while a double-click
    // in the set list calls the editor's Remove directly without the armed check.
    connect(m_available, &QListWidget::itemDoubleClicked, m_add, &QPushButton::click);
    connect(m_set, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_editor->Remove()) {
            Refill();
        }
    });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(batch);
    bottom->addStretch();
    bottom->addWidget(apply);
    bottom->addWidget(MakeOkCancel(this, enter));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tabs);
    layout->addWidget(m_label);
    layout->addLayout(lists);
    layout->addLayout(bottom);
    // m_editor is still empty at this point, so the StoreList inside ShowBar writes nothing.
    ShowBar(1);
}

CToolbarSetDlg::~CToolbarSetDlg() = default;

// Writes the editor's set list into the stored set for the bar shown. It does nothing when m_bar
// is 0, as Reset sets it, or before any editor exists.
void CToolbarSetDlg::StoreList() {
    if (m_bar != 0 && m_editor) {
        m_sets.SetToolBarArray(m_bar, m_editor->Set());
    }
}

// Stores the bar being left, then builds a new editor sized to the new bar's command table, with
// IsComboPlace bound to this bar, and loads it from the stored list. bar must be in
// 1..kStoredSetCount because it indexes kBars. Add and Remove stay disarmed until their list gets
// focus again.
void CToolbarSetDlg::ShowBar(int bar) {
    StoreList();
    m_bar = bar;
    m_label->setText(QString::fromUtf8(kBars[static_cast<std::size_t>(bar) - 1].label));
    m_editor = std::make_unique<CToolBarListEditor>(
        static_cast<int>(CToolBarSets::CommandTable(bar).size()),
        [bar](int n) { return IsComboPlace(bar, n); });
    m_editor->Load(m_sets.GetToolBarArray(bar));
    m_addArmed = false;
    m_removeArmed = false;
    Refill();
    // Overrides what Refill's UpdateButtons just set, so a newly shown bar starts with Up off
    // until a selection changes.
    m_up->setEnabled(false);
}

void CToolbarSetDlg::Refill() {
    FillList(m_available, m_bar, m_editor->Available(), m_editor->AvailableSelection());
    FillList(m_set, m_bar, m_editor->Set(), m_editor->SetSelection());
    UpdateButtons();
}

// Add needs the available list to have had focus since the bar was shown, plus a selection there.
// Remove needs the same for the set list, plus the editor's permission. Up and Down follow the
// editor alone.
void CToolbarSetDlg::UpdateButtons() {
    m_add->setEnabled(m_addArmed && m_editor->AvailableSelection() >= 0);
    m_remove->setEnabled(m_removeArmed && m_editor->CanRemove());
    m_up->setEnabled(m_editor->CanMoveUp());
    m_down->setEnabled(m_editor->CanMoveDown());
}

// Arming happens only on focus-in and lasts until the next ShowBar. Every event is still passed on
// to the base filter.
bool CToolbarSetDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_available) {
            m_addArmed = true;
        } else if (watched == m_set) {
            m_removeArmed = true;
        }
        UpdateButtons();
    }
    return QDialog::eventFilter(watched, event);
}

// After the preset replaces the stored sets, m_bar is zeroed so that ShowBar's StoreList cannot
// write the old list over the preset. The same bar then reloads from the new data.
void CToolbarSetDlg::Reset(CToolBarSets::Preset preset) {
    m_sets.ApplyPreset(preset);
    const int bar = m_bar;
    m_bar = 0; // the lists show the old set: nothing to store
    ShowBar(bar);
}

// m_applied tells reject that the bars were rebuilt from edited sets and must be rebuilt again
// once the snapshots are restored.
void CToolbarSetDlg::Apply() {
    StoreList();
    m_applied = true;
    if (m_recreateBars) {
        m_recreateBars();
    }
}

// Each bar was already written into the sets as it was left; only the bar shown remains to store
// before saving.
void CToolbarSetDlg::accept() {
    StoreList();
    m_sets.SaveToolBarSettings();
    QDialog::accept();
}

// Every set goes back to its snapshot. The bars are rebuilt only when Apply had rebuilt them from
// edited data.
void CToolbarSetDlg::reject() {
    for (int bar = 1; bar <= CToolBarSets::kStoredSetCount; ++bar) {
        m_sets.SetToolBarArray(bar, m_copies[static_cast<std::size_t>(bar) - 1]);
    }
    if (m_applied && m_recreateBars) {
        m_recreateBars();
    }
    QDialog::reject();
}

// Each request builds the dialog on the stack and maps Accepted to IDOK and anything else to
// IDCANCEL. registry and sets are captured by reference and must outlive the registration, while
// recreateBars is captured by value.
void CToolbarSetDlg::Register(IDialogRegistry& registry, CToolBarSets& sets,
                              std::function<void()> recreateBars) {
    registry.Register(kRequestName, [&registry, &sets, recreateBars](DialogRequest&) {
        CToolbarSetDlg dialog(sets, recreateBars, registry.DialogParent());
        return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    });
}

} // namespace tembra
