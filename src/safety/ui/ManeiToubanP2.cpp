/*
 * Builds the partner page of the duty roster sheet. Two radio buttons choose how wide a frame is:
 * either by weeks (a start weekday and one or two weeks) or by working days (a start date and 1 to
 * 14 days). Start and end row fields set the band's height. EnableMode greys out the controls of
 * the mode not chosen; it runs once at construction and again on each click. Apply commits both
 * row fields first and copies the controls into the DutyPartners values only if both are accepted.
 */
#include "safety/ui/ManeiToubanP2.h"

#include "model/SyokiSet.h"
#include "safety/ui/ManeiToubanP1.h"
#include "safety/ui/PlanRowCombo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace tembra {

CManeiToubanP2::CManeiToubanP2(const CSyokiSet& settings, const PlanRowRange& rows, QWidget* parent)
    : QWidget(parent) {
    // Seeded here so that Values() carries the default rows even when the page is hidden and Apply
    // never runs.
    m_values.rows = rows;
    m_mode[0] = new QRadioButton(QString::fromUtf8("週指定"), this);
    m_mode[1] = new QRadioButton(QString::fromUtf8("実日数指定"), this);
    m_mode[0]->setChecked(true);
    m_weekday = new QComboBox(this);
    m_weekday->addItems({QString::fromUtf8("日曜日"), QString::fromUtf8("月曜日")});
    m_weeks = new QComboBox(this);
    m_weeks->addItems({"1", "2"});
    m_date = MakeToubanDateField(settings, this);
    m_shift = new QComboBox(this);
    for (int i = 1; i <= 14; ++i) {
        m_shift->addItem(QString::number(i));
    }
    // Both row fields list rows 1 to GetRowSpan(); a default outside that range is still shown as
    // text.
    const int rowCount = settings.GetRowSpan();
    m_rows[0] = new CPlanRowCombo(rowCount, rows.first, this);
    m_rows[1] = new CPlanRowCombo(rowCount, rows.last, this);
    for (QRadioButton* mode : m_mode) {
        connect(mode, &QRadioButton::clicked, this, [this] { EnableMode(); });
    }
    EnableMode();

    auto* widthBox = new QGroupBox(QString::fromUtf8("枠幅間隔"), this);
    auto* width = new QGridLayout(widthBox);
    width->addWidget(m_mode[0], 0, 0);
    width->addWidget(m_weekday, 0, 1);
    width->addWidget(new QLabel(QString::fromUtf8("から"), this), 0, 2);
    width->addWidget(m_weeks, 0, 3);
    width->addWidget(new QLabel(QString::fromUtf8("週交代"), this), 0, 4);
    width->addWidget(m_mode[1], 1, 0);
    width->addWidget(m_date, 1, 1);
    width->addWidget(new QLabel(QString::fromUtf8("から"), this), 1, 2);
    width->addWidget(m_shift, 1, 3);
    width->addWidget(new QLabel(QString::fromUtf8("日交代"), this), 1, 4);
    auto* heightBox = new QGroupBox(QString::fromUtf8("枠高さ"), this);
    auto* heights = new QGridLayout(heightBox);
    heights->addWidget(new QLabel(QString::fromUtf8("開始行"), this), 0, 0);
    heights->addWidget(m_rows[0], 0, 1);
    heights->addWidget(new QLabel(QString::fromUtf8("終了行"), this), 0, 2);
    heights->addWidget(m_rows[1], 0, 3);
    auto* grid = new QGridLayout(this);
    grid->addWidget(widthBox, 0, 0);
    grid->addWidget(heightBox, 1, 0);
    grid->setRowStretch(2, 1);
}

void CManeiToubanP2::EnableMode() {
    const bool weeks = m_mode[0]->isChecked();
    m_weekday->setEnabled(weeks);
    m_weeks->setEnabled(weeks);
    m_date->setEnabled(!weeks);
    m_shift->setEnabled(!weeks);
}

bool CManeiToubanP2::Apply() {
    for (CPlanRowCombo* field : m_rows) {
        if (!field->Commit()) {
            return false;
        }
    }
    m_values.rows = {m_rows[0]->Value(), m_rows[1]->Value()};
    // Radio button 0 is week mode, stored as 0; working-day mode is stored as 1.
    m_values.widthMode = m_mode[0]->isChecked() ? 0 : 1;
    // Index 1 of the weekday list is Monday, so false means a Sunday start.
    m_values.mondayStart = m_weekday->currentIndex() == 1;
    // The list is zero-based, so index 0 gives 1 week and index 1 gives 2 weeks.
    m_values.weeks = m_weeks->currentIndex() + 1;
    m_values.startDate = ToubanDate(m_date);
    // The same shift applies here: index 0 to 13 maps to 1 to 14 days, so the seventh entry gives
    // 7.
    m_values.shiftDays = m_shift->currentIndex() + 1;
    return true;
}

} // namespace tembra
