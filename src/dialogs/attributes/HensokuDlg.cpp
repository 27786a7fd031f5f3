/*
 * Edits the CHensokuData entries of a CHensoku record on a copy, m_copy, and writes that copy back
 * to the record only when OK passes validation. The upper controls show one entry at a time: a
 * whole or specified range (dates, or hours in hour mode), a day class with weekday checks, a
 * ratio, and the date column and ruled line choices. Selecting a list row loads that entry into
 * the controls through LoadSelected. The side buttons build an entry from the controls through
 * TakeFields, then add, insert or overwrite it, or delete or move the selected one. After each
 * change the list is rebuilt with FillList and the selection is reloaded.
 */
#include "dialogs/attributes/HensokuDlg.h"

#include "model/Utility.h"
#include "platform/RangeMessage.h"
#include "platform/Ui.h"
#include "platform/qt/Cp932Text.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"
#include "platform/qt/IntField.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tembra {

namespace {
// The weekday checks from 月 to 日 and their bits.
constexpr std::array<std::pair<const char*, WORD>, 7> kWeekdays = {{
    {"月", HensokuFields::kMon},
    {"火", HensokuFields::kTue},
    {"水", HensokuFields::kWed},
    {"木", HensokuFields::kThu},
    {"金", HensokuFields::kFri},
    {"土", HensokuFields::kSat},
    {"日", HensokuFields::kSun},
}};

// The position in this array is the day class value: it is the button id in BuildDays, the offset
// from IDC_CLASS_ALL, and the index that ShowFields and ReadFields use for
// HensokuFields::dayClass.
constexpr std::array<const char*, 4> kDayClasses = {"なし（全て）", "平日限定", "休日限定",
                                                    "曜日限定"};

// The literals in this file are UTF-8 source text, so every caption goes through this conversion.
QString Utf8Text(const char* text) {
    return QString::fromUtf8(text);
}

// A drop-down list of the numbers first .. last; position = number - first.
QComboBox* RangeCombo(QWidget* parent, int id, int first, int last) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(IdName(id));
    for (int n = first; n <= last; ++n) {
        combo->addItem(QString::number(n));
    }
    return combo;
}

// Position 0 and 1 of this combo are the values 0 and 1 that ShowFields and ReadFields map to
// dateColumn and ruledLine.
QComboBox* NoneAutoCombo(QWidget* parent, int id) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(IdName(id));
    combo->addItems({Utf8Text("なし"), Utf8Text("自動")});
    return combo;
}

// The object name carries the control id, so the label can be found by its id like the other
// controls.
QLabel* IdLabel(QWidget* parent, int id, const char* text) {
    auto* label = new QLabel(Utf8Text(text), parent);
    label->setObjectName(IdName(id));
    return label;
}

} // namespace

// m_copy starts as a copy of the record, so Cancel leaves the record untouched.
CHensokuDlg::CHensokuDlg(CHensoku& record, QWidget* parent)
    : QDialog(parent), m_record(record), m_copy(record) {
    setObjectName(IdName(IDD));
    setWindowTitle(Utf8Text("変則期間設定"));

    auto* grid = new QGridLayout(this);
    BuildRange(grid);
    BuildDays(grid);
    BuildButtons(grid);

    (m_copy.GetPrecedence() != 0 ? m_upperFirst : m_lowerFirst)->setChecked(true);
    // The precedence radio was set just above from the copy. The list then selects the first
    // entry, or row -1 when the copy is empty; in that case LoadSelected fills the controls with
    // the fields of a new entry.
    FillList(m_copy.GetDataCount() > 0 ? 0 : -1);
    LoadSelected();
}

CHensokuDlg::~CHensokuDlg() = default;

void CHensokuDlg::BuildRange(QGridLayout* grid) {
    // In hour mode the range radios read as a day range and the ratio unit is hours rather than
    // days; the date combos are built anyway and are only hidden by UpdateControls.
    const bool hours = HourMode();
    auto* box = new QGroupBox(Utf8Text("期間"), this);
    auto* layout = new QGridLayout(box);
    m_whole = new QRadioButton(Utf8Text(hours ? "終日" : "全期間"), box);
    m_whole->setObjectName(IdName(IDC_WHOLE));
    m_specified = new QRadioButton(Utf8Text(hours ? "時間指定:" : "期間指定:"), box);
    m_specified->setObjectName(IdName(IDC_SPECIFIED));
    // The ids 0 and 1 are not read: any click on either radio goes to OnRangeClicked, which checks
    // m_specified itself.
    auto* range = new QButtonGroup(this);
    range->addButton(m_whole, 0);
    range->addButton(m_specified, 1);
    connect(range, &QButtonGroup::idClicked, this, [this](int) { OnRangeClicked(); });
    layout->addWidget(m_whole, 0, 0);
    layout->addWidget(m_specified, 1, 0);

    const std::array<int, 3> startIds = {IDC_YEAR_START, IDC_MONTH_START, IDC_DAY_START};
    const std::array<int, 3> endIds = {IDC_YEAR_END, IDC_MONTH_END, IDC_DAY_END};
    // Years run from kMinDateYear to the year of GetMaxDate; months and days take the full ranges
    // 1..12 and 1..31, and a date such as the 31st of a short month is left to CheckHensokuFields.
    const std::array<std::pair<int, int>, 3> ranges = {
        {{kMinDateYear, GetMaxDate().GetYear()}, {1, 12}, {1, 31}}};
    const std::array<const char*, 3> units = {"年", "月", "日"};
    auto* dates = new QGridLayout;
    for (std::size_t i = 0; i < 3; ++i) {
        m_start[i] = RangeCombo(box, startIds[i], ranges[i].first, ranges[i].second);
        m_end[i] = RangeCombo(box, endIds[i], ranges[i].first, ranges[i].second);
        // Label ids run from IDC_DATE_LABEL_FIRST: offsets 0..2 are the start row's units and 3..5
        // the end row's, matching the m_dateLabels indices.
        m_dateLabels[i] = IdLabel(box, IDC_DATE_LABEL_FIRST + static_cast<int>(i), units[i]);
        m_dateLabels[i + 3] =
            IdLabel(box, IDC_DATE_LABEL_FIRST + 3 + static_cast<int>(i), units[i]);
        // Combos take the even columns 0, 2 and 4 and their unit labels the odd ones, so row 0
        // reads start year, month, day and row 1 reads end year, month, day.
        const int column = static_cast<int>(i) * 2;
        dates->addWidget(m_start[i], 0, column);
        dates->addWidget(m_dateLabels[i], 0, column + 1);
        dates->addWidget(m_end[i], 1, column);
        dates->addWidget(m_dateLabels[i + 3], 1, column + 1);
    }
    // Start hours are 0..23 and end hours 1..24, so combo position equals the start hour but is
    // one less than the end hour; for example, end hour 24 is position 23.
    m_startHour = RangeCombo(box, IDC_HOUR_START, 0, 23);
    m_endHour = RangeCombo(box, IDC_HOUR_END, 1, 24);
    m_hourLabels[0] = IdLabel(box, IDC_HOUR_LABEL_START, "時から");
    m_hourLabels[1] = IdLabel(box, IDC_HOUR_LABEL_END, "時まで");
    dates->addWidget(m_startHour, 2, 0);
    dates->addWidget(m_hourLabels[0], 2, 1);
    dates->addWidget(m_endHour, 2, 2);
    dates->addWidget(m_hourLabels[1], 2, 3);
    // The date and hour grid sits in column 1 beside the m_specified radio's row.
    layout->addLayout(dates, 1, 1);
    grid->addWidget(box, 0, 0, 1, 2);
}

void CHensokuDlg::BuildDays(QGridLayout* grid) {
    auto* box = new QGroupBox(Utf8Text("曜日"), this);
    auto* layout = new QGridLayout(box);
    auto* classes = new QButtonGroup(this);
    for (std::size_t i = 0; i < kDayClasses.size(); ++i) {
        m_dayClass[i] = new QRadioButton(Utf8Text(kDayClasses[i]), box);
        m_dayClass[i]->setObjectName(IdName(IDC_CLASS_ALL + static_cast<int>(i)));
        classes->addButton(m_dayClass[i], static_cast<int>(i));
        layout->addWidget(m_dayClass[i], 0, static_cast<int>(i));
    }
    // Any class click only refreshes which weekday checks are enabled; the chosen class is read
    // later by ReadFields.
    connect(classes, &QButtonGroup::idClicked, this, [this](int) { UpdateControls(); });
    auto* checks = new QHBoxLayout;
    for (std::size_t i = 0; i < kWeekdays.size(); ++i) {
        m_weekdays[i] = new QCheckBox(Utf8Text(kWeekdays[i].first), box);
        m_weekdays[i]->setObjectName(IdName(IDC_WEEKDAY_FIRST + static_cast<int>(i)));
        checks->addWidget(m_weekdays[i]);
    }
    layout->addLayout(checks, 1, 0, 1, 4);
    grid->addWidget(box, 1, 0, 1, 2);

    auto* ratio = new QHBoxLayout;
    m_numerator = new QLineEdit(this);
    m_numerator->setObjectName(IdName(IDC_NUMERATOR));
    m_denominator = new QLineEdit(this);
    m_denominator->setObjectName(IdName(IDC_DENOMINATOR));
    for (QLineEdit* edit : {m_numerator, m_denominator}) {
        edit->setMaxLength(4);
        // Each field holds at most four characters and is limited to the width of five zeros.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    }
    m_dateColumn = NoneAutoCombo(this, IDC_DATE_COLUMN);
    m_ruledLine = NoneAutoCombo(this, IDC_RULED_LINE);
    ratio->addWidget(new QLabel(Utf8Text("変則指定"), this));
    ratio->addWidget(m_numerator);
    ratio->addWidget(new QLabel(Utf8Text("／"), this));
    ratio->addWidget(m_denominator);
    ratio->addWidget(new QLabel(Utf8Text(HourMode() ? "時" : "日"), this));
    ratio->addSpacing(12);
    ratio->addWidget(new QLabel(Utf8Text("日付欄"), this));
    ratio->addWidget(m_dateColumn);
    ratio->addWidget(new QLabel(Utf8Text("罫線"), this));
    ratio->addWidget(m_ruledLine);
    ratio->addStretch();
    grid->addLayout(ratio, 2, 0, 1, 2);
}

void CHensokuDlg::BuildButtons(QGridLayout* grid) {
    // The header's spacing is meant to sit over the columns of the list lines. Both use the system
    // fixed-pitch font so every character has the same width.
    auto* header = new QLabel(Utf8Text("  期間                 曜日    変則   日付欄  罫線"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(IdName(IDC_LIST));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    header->setFont(fixed);
    m_list->setFont(fixed);
    // The list is made at least as wide as the header plus a margin of 40 pixels.
    m_list->setMinimumWidth(header->sizeHint().width() + 40);
    // Row changes made by the user load the chosen entry into the controls; FillList blocks this
    // signal while it rebuilds.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int) { LoadSelected(); });
    grid->addWidget(header, 3, 0);
    grid->addWidget(m_list, 4, 0);

    auto* side = new QVBoxLayout;
    const std::array<std::pair<int, const char*>, 6> edits = {{{IDC_ADD, "追加"},
                                                               {IDC_INSERT, "挿入"},
                                                               {IDC_MODIFY, "修正"},
                                                               {IDC_DELETE, "削除"},
                                                               {IDC_UP, "上へ"},
                                                               {IDC_DOWN, "下へ"}}};
    // The first four entries of edits pair by position with these four handlers; the last two, up
    // and down, go to OnMove, so the two arrays must stay in the same order.
    const std::array<void (CHensokuDlg::*)(), 4> actions = {
        &CHensokuDlg::OnAdd, &CHensokuDlg::OnInsert, &CHensokuDlg::OnModify,
        &CHensokuDlg::OnDelete};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        auto* button = new QPushButton(Utf8Text(edits[i].second), this);
        button->setObjectName(IdName(edits[i].first));
        // Turning off auto-default keeps Enter from clicking a focused button, so Enter is left to
        // CEnterMovesFocus.
        button->setAutoDefault(false);
        if (i < actions.size()) {
            connect(button, &QPushButton::clicked, this, actions[i]);
        } else {
            const bool up = edits[i].first == IDC_UP;
            connect(button, &QPushButton::clicked, this, [this, up] { OnMove(up); });
        }
        side->addWidget(button);
    }
    m_lowerFirst = new QRadioButton(Utf8Text("下優先"), this);
    m_lowerFirst->setObjectName(IdName(IDC_LOWER_FIRST));
    m_upperFirst = new QRadioButton(Utf8Text("上優先"), this);
    m_upperFirst->setObjectName(IdName(IDC_UPPER_FIRST));
    auto* priority = new QButtonGroup(this);
    priority->addButton(m_lowerFirst, 0);
    priority->addButton(m_upperFirst, 1);
    // The button id is the precedence value, 0 for lower first and 1 for upper first. It goes
    // straight into the copy, so it takes effect only if OK is pressed.
    connect(priority, &QButtonGroup::idClicked, this,
            [this](int precedence) { m_copy.SetPrecedence(precedence); });
    side->addWidget(m_lowerFirst);
    side->addWidget(m_upperFirst);
    side->addStretch();

    auto* enter = new CEnterMovesFocus(this);
    enter->Watch({m_whole, m_specified, m_start[0], m_start[1], m_start[2], m_end[0], m_end[1],
                  m_end[2], m_startHour, m_endHour, m_numerator, m_denominator, m_dateColumn,
                  m_ruledLine, m_list, m_lowerFirst, m_upperFirst});
    // The day class radios and weekday checks are arrays, so they are registered one by one after
    // the named controls.
    for (QWidget* control : m_dayClass) {
        enter->Watch({control});
    }
    for (QWidget* control : m_weekdays) {
        enter->Watch({control});
    }
    side->addWidget(MakeOkCancel(this, enter, Qt::Vertical));
    grid->addLayout(side, 0, 2, 5, 1);
}

void CHensokuDlg::LoadSelected() {
    // currentRow is -1 when nothing is selected; LoadSelected then shows new-entry fields because
    // GetAt yields null for that row.
    const CHensokuData* data = m_copy.GetAt(m_list->currentRow());
    ShowFields(data != nullptr ? LoadHensokuFields(*data, HourMode()) : NewHensokuFields());
}

void CHensokuDlg::ShowFields(const HensokuFields& fields) {
    (fields.specified != 0 ? m_specified : m_whole)->setChecked(true);
    // In hour mode the date combos are cleared to no selection, since the entry has no dates to
    // show.
    if (HourMode()) {
        for (QComboBox* combo :
             {m_start[0], m_start[1], m_start[2], m_end[0], m_end[1], m_end[2]}) {
            combo->setCurrentIndex(-1);
        }
    } else {
        // Combo positions are the values less each combo's first number; for example, year
        // kMinDateYear + 3 is position 3 and month 1 is position 0.
        const std::array<int, 3> start = {fields.startYear - kMinDateYear, fields.startMonth - 1,
                                          fields.startDay - 1};
        const std::array<int, 3> end = {fields.endYear - kMinDateYear, fields.endMonth - 1,
                                        fields.endDay - 1};
        for (std::size_t i = 0; i < 3; ++i) {
            m_start[i]->setCurrentIndex(start[i]);
            m_end[i]->setCurrentIndex(end[i]);
        }
    }
    m_startHour->setCurrentIndex(fields.startHour);
    m_endHour->setCurrentIndex(fields.endHour - 1);
    // A day class outside 0..3 is clamped so that one radio is always checked.
    m_dayClass[static_cast<std::size_t>(std::clamp(fields.dayClass, 0, 3))]->setChecked(true);
    for (std::size_t i = 0; i < kWeekdays.size(); ++i) {
        m_weekdays[i]->setChecked((fields.weekdays & kWeekdays[i].second) != 0);
    }
    m_numerator->setText(QString::number(fields.numerator));
    m_denominator->setText(QString::number(fields.denominator));
    m_dateColumn->setCurrentIndex(fields.dateColumn != 0 ? 1 : 0);
    m_ruledLine->setCurrentIndex(fields.ruledLine != 0 ? 1 : 0);
    // Visibility and the enabled state of the weekday checks follow the radios just set.
    UpdateControls();
}

HensokuFields CHensokuDlg::ReadFields() const {
    // Starting from a new entry's fields means the date fields keep those defaults in hour mode,
    // where the date combos are not read.
    HensokuFields fields = NewHensokuFields();
    fields.specified = m_specified->isChecked() ? 1 : 0;
    if (!HourMode()) {
        fields.startYear = m_start[0]->currentIndex() + kMinDateYear;
        fields.startMonth = m_start[1]->currentIndex() + 1;
        fields.startDay = m_start[2]->currentIndex() + 1;
        fields.endYear = m_end[0]->currentIndex() + kMinDateYear;
        fields.endMonth = m_end[1]->currentIndex() + 1;
        fields.endDay = m_end[2]->currentIndex() + 1;
    }
    fields.startHour = m_startHour->currentIndex();
    fields.endHour = m_endHour->currentIndex() + 1;
    // The class radios share one exclusive group, so at most one matches; if none is checked,
    // dayClass keeps its new-entry default.
    for (std::size_t i = 0; i < m_dayClass.size(); ++i) {
        if (m_dayClass[i]->isChecked()) {
            fields.dayClass = static_cast<int>(i);
        }
    }
    fields.weekdays = 0;
    for (std::size_t i = 0; i < kWeekdays.size(); ++i) {
        if (m_weekdays[i]->isChecked()) {
            fields.weekdays = static_cast<WORD>(fields.weekdays | kWeekdays[i].second);
        }
    }
    // toInt yields 0 for text that is not a number; TakeFields reads both parts again with range
    // checking.
    fields.numerator = m_numerator->text().trimmed().toInt();
    fields.denominator = m_denominator->text().trimmed().toInt();
    fields.dateColumn = m_dateColumn->currentIndex() == 1 ? 1 : 0;
    fields.ruledLine = m_ruledLine->currentIndex() == 1 ? 1 : 0;
    return fields;
}

// Returns null after telling the user what is wrong, and otherwise an entry built from the
// controls; callers keep their state unchanged on null.
std::unique_ptr<CHensokuData> CHensokuDlg::TakeFields() {
    HensokuFields fields = ReadFields();
    // The ratio parts first, with the range message and the focus on the part.
    for (auto [edit, part] : {std::pair{m_numerator, &fields.numerator},
                              std::pair{m_denominator, &fields.denominator}}) {
        // On the first part out of kMinRatio..kMaxRatio, ReadIntField reports the range and the
        // method stops, so the denominator is not checked while the numerator is bad.
        if (!ReadIntField(edit, HensokuFields::kMinRatio, HensokuFields::kMaxRatio, *part,
                          kRangeMessages)) {
            return nullptr;
        }
    }
    // A nonzero result is the id of the message to show; zero means the fields make a valid entry
    // for the current mode.
    if (const UINT refused = CheckHensokuFields(fields, HourMode()); refused != 0) {
        AfxMessageBox(refused, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return MakeHensokuData(fields, HourMode());
}

void CHensokuDlg::FillList(int select) {
    // Signals are blocked so that clearing and reselecting do not call LoadSelected part-way
    // through; each caller calls LoadSelected itself once the list is complete.
    const QSignalBlocker block(m_list);
    m_list->clear();
    std::string line;
    for (int i = 0; i < m_copy.GetDataCount(); ++i) {
        // FormatPeriod writes CP932 text into line, which is converted for display.
        m_copy.FormatPeriod(i, line);
        m_list->addItem(FromCp932(line));
    }
    m_list->setCurrentRow(select);
}

void CHensokuDlg::UpdateControls() {
    const bool specified = m_specified->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(m_start[0]), static_cast<QWidget*>(m_start[1]),
                            static_cast<QWidget*>(m_start[2]), static_cast<QWidget*>(m_end[0]),
                            static_cast<QWidget*>(m_end[1]), static_cast<QWidget*>(m_end[2])}) {
        // Date combos show only for a specified range outside hour mode; the hour combos below
        // show only for a specified range in hour mode, so a whole range hides both.
        widget->setVisible(!HourMode() && specified);
    }
    for (QLabel* label : m_dateLabels) {
        label->setVisible(!HourMode() && specified);
    }
    for (QWidget* widget :
         {static_cast<QWidget*>(m_startHour), static_cast<QWidget*>(m_endHour),
          static_cast<QWidget*>(m_hourLabels[0]), static_cast<QWidget*>(m_hourLabels[1])}) {
        widget->setVisible(HourMode() && specified);
    }
    // The weekday checks can be changed only while the weekday class is chosen; their states are
    // kept, not cleared, when they are disabled.
    const bool chosen = m_dayClass[CHensokuData::kChosenWeekdays]->isChecked();
    for (QCheckBox* check : m_weekdays) {
        check->setEnabled(chosen);
    }
}

void CHensokuDlg::OnRangeClicked() {
    // A specified range starts over with every day.
    if (m_specified->isChecked()) {
        // Only a switch to a specified range resets the class; choosing the whole range leaves it
        // as it was.
        m_dayClass[CHensokuData::kAllDays]->setChecked(true);
    }
    UpdateControls();
}

void CHensokuDlg::OnAdd() {
    std::unique_ptr<CHensokuData> data = TakeFields();
    if (!data) {
        return;
    }
    // AddData returns the position of the new entry, which becomes the selection.
    const int index = m_copy.AddData(std::move(data));
    FillList(index);
    LoadSelected();
}

void CHensokuDlg::OnInsert() {
    const int row = m_list->currentRow();
    // With no row selected, Insert behaves like Add.
    if (row < 0) {
        OnAdd();
        return;
    }
    std::unique_ptr<CHensokuData> data = TakeFields();
    if (!data) {
        return;
    }
    // The new entry goes in at the selected row, so the selected entry and those after it move
    // down one.
    const int index = m_copy.InsertAt(row, std::move(data));
    FillList(index);
    LoadSelected();
}

void CHensokuDlg::OnModify() {
    const int row = m_list->currentRow();
    // Nothing is done when no entry is selected.
    if (m_copy.GetAt(row) == nullptr) {
        return;
    }
    // The entry's contents are overwritten in place, so its position in the list stays the same.
    std::unique_ptr<CHensokuData> data = TakeFields();
    if (!data) {
        return;
    }
    *m_copy.GetAt(row) = *data;
    FillList(row);
    LoadSelected();
}

void CHensokuDlg::OnDelete() {
    const int row = m_list->currentRow();
    if (m_copy.GetAt(row) == nullptr) {
        return;
    }
    m_copy.RemoveAt(row);
    // The same row stays selected; when the last row is deleted, the new last row is selected. For
    // example, deleting row 2 of three leaves two entries and selects min(2, 1) = 1. An emptied
    // list selects -1.
    FillList(std::min(row, m_copy.GetDataCount() - 1));
    LoadSelected();
}

void CHensokuDlg::OnMove(bool up) {
    const int row = m_list->currentRow();
    // A negative result means the row could not move, for example the top row moving up, and the
    // list is left as it is.
    const int moved = up ? m_copy.MoveUp(row) : m_copy.MoveDown(row);
    if (moved < 0) {
        return;
    }
    FillList(moved);
    LoadSelected();
}

void CHensokuDlg::accept() {
    // TakeFields is called only to check that the fields are valid. The entry it builds is
    // discarded, so fields not added or modified do not enter the list. Only the copy's entries
    // and precedence are written to the record.
    if (!TakeFields()) {
        return;
    }
    m_record = m_copy;
    QDialog::accept();
}

} // namespace tembra
