/*
 * Shows a seven-by-five grid of check boxes, one per weekday and week of the month, filled from
 * the caller's table. The weekday header buttons toggle a whole row. On 決定 the grid is copied into
 * a fresh table and checked; it replaces the caller's table only if both checks pass. The start
 * and end times serve only the period check.
 */
#include "dialogs/attributes/EventBatchWeekDlg.h"

#include "dialogs/attributes/EnterAcceptsButtons.h"
#include "dialogs/attributes/core/EventBatchChecks.h"
#include "platform/Ui.h"
#include "platform/qt/DialogParts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tembra {

namespace {

// Ids of the messages shown when a check fails.
constexpr UINT kNoWeekdayChosen = 5097;
constexpr UINT kWeekNotInPeriod = 5096;

} // namespace

CEventBatchWeekDlg::CEventBatchWeekDlg(EventBatchWeekTable* table, const CTime& start,
                                       const CTime& end, QWidget* parent)
    : QDialog(parent), m_table(table), m_start(start), m_end(end) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("行事一括入力設定（曜日指定）"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QString::fromUtf8("毎週"), this), 0, 0);
    // Week labels head columns 1 to 5; column 0 holds the weekday buttons.
    const char* weeks[] = {"第１", "第２", "第３", "第４", "第５"};
    for (int n = 0; n < 5; ++n) {
        grid->addWidget(new QLabel(QString::fromUtf8(weeks[n]), this), 0, n + 1, Qt::AlignCenter);
    }
    const char* weekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int w = 0; w < 7; ++w) {
        auto* header = new QPushButton(QString::fromUtf8(weekdays[w]), this);
        header->setObjectName(IdName(kHeaderIds[w]));
        header->setAutoDefault(false);
        grid->addWidget(header, w + 1, 0);
        for (int n = 0; n < 5; ++n) {
            auto* box = new QCheckBox(this);
            // Box ids run from each weekday's first id: Monday week 3 is 1442 + 2 = 1444.
            box->setObjectName(IdName(kFirstBoxIds[w] + n));
            // A null table starts with every box clear; any nonzero entry counts as ticked.
            box->setChecked(table != nullptr && table->weeks[w][n] != 0);
            m_boxes[w][n] = box;
            grid->addWidget(box, w + 1, n + 1, Qt::AlignCenter);
        }
        // If all five boxes of the row are ticked, the click clears them; otherwise it ticks all
        // five. With 2 of 5 ticked, all 5 end up ticked.
        connect(header, &QPushButton::clicked, this, [this, w] {
            const auto& row = m_boxes[w];
            const bool all =
                std::all_of(row.begin(), row.end(), [](QCheckBox* b) { return b->isChecked(); });
            for (QCheckBox* box : row) {
                box->setChecked(!all);
            }
        });
    }
    QDialogButtonBox* buttons = MakeEnterAcceptsButtons(this);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons, 0, Qt::AlignTop);
}

EventBatchWeekTable CEventBatchWeekDlg::Taken() const {
    EventBatchWeekTable table;
    for (int w = 0; w < 7; ++w) {
        for (int n = 0; n < 5; ++n) {
            table.weeks[w][n] = m_boxes[w][n]->isChecked() ? 1 : 0;
        }
    }
    return table;
}

void CEventBatchWeekDlg::accept() {
    const EventBatchWeekTable table = Taken();
    // The empty check runs first, so an empty grid gets the no-weekday message rather than the
    // period one.
    if (!AnyWeekdayChosen(table)) {
        AfxMessageBox(kNoWeekdayChosen, MB_OK | MB_ICONEXCLAMATION);
        // Returning without accepting keeps the dialog open with the user's ticks.
        return;
    }
    if (!WeekPeriodHolds(table, m_start, m_end)) {
        AfxMessageBox(kWeekNotInPeriod, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // With a null table the dialog still closes with 決定, and nothing is written.
    if (m_table != nullptr) {
        *m_table = table;
    }
    QDialog::accept();
}

} // namespace tembra
