/*
 * Shows sixteen layers in two halves of eight rows. Each row has the layer's heading, a disabled
 * layer button, a destination combo and a state text, all drawn from LayerMoveValues loaded from
 * the chart's layers. Choosing a destination updates m_values and redraws every row through Show.
 * accept reads all the combos into the destinations and copies them into the caller's table when
 * one was given.
 */
#include "dialogs/attributes/LayerMoveDlg.h"

#include "controls/LayerButton.h"
#include "platform/qt/Cp932Text.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tembra {

CLayerMoveDlg::CLayerMoveDlg(const CChartLayers& layers, Table* table, QWidget* parent)
    : QDialog(parent), m_table(table), m_values(LoadLayerMove(layers)) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("レイヤーデータ一括移動"));
    auto* enter = new CEnterMovesFocus(this);
    auto* grid = new QGridLayout;
    // Each half spans five grid columns. The labels sit over the button column (+1) and the
    // destination column (+3).
    for (int column = 0; column < 2; ++column) {
        grid->addWidget(new QLabel(QString::fromUtf8("元ﾚｲﾔｰ"), this), 0, column * 5 + 1);
        grid->addWidget(new QLabel(QString::fromUtf8("移動先"), this), 0, column * 5 + 3);
    }
    for (int n = 0; n < kLayers; ++n) {
        // Layer n goes on row 1 + n % 8 of half n / 8. Layer 11 lands on row 4, grid columns 5 to
        // 9.
        const int row = 1 + n % 8;
        const int column = (n / 8) * 5;
        auto* heading = new QLineEdit(FromCp932(m_values.heading[n]), this);
        heading->setObjectName(IdName(HeadingId(n)));
        heading->setEnabled(false);
        // Captions are hexadecimal capitals, so layer 10 shows "A". The destination items use the
        // same scheme, so a combo index equals a layer number.
        auto* button = new CLayerButton(QString::number(n, 16).toUpper(), this);
        button->setObjectName(IdName(ButtonId(n)));
        button->setFixedWidth(32);
        button->SetKeepColors(true);
        button->setEnabled(false);
        auto* destination = new QComboBox(this);
        destination->setObjectName(IdName(DestinationId(n)));
        for (int to = 0; to < kLayers; ++to) {
            destination->addItem(QString::number(to, 16).toUpper());
        }
        // activated fires only on a user choice. The new destination is stored, then Show redraws
        // all rows from m_values.
        connect(destination, &QComboBox::activated, this, [this, n](int index) {
            m_values.destination[n] = index;
            Show();
        });
        auto* state = new QLabel(this);
        state->setObjectName(IdName(StateTextId(n)));
        enter->Watch({destination});
        m_buttons[n] = button;
        m_destinations[n] = destination;
        m_stateTexts[n] = state;
        grid->addWidget(heading, row, column);
        grid->addWidget(button, row, column + 1);
        grid->addWidget(new QLabel(QString::fromUtf8("→"), this), row, column + 2);
        grid->addWidget(destination, row, column + 3);
        grid->addWidget(state, row, column + 4);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(MakeOkCancel(this, enter));
    Show();
}

void CLayerMoveDlg::Show() {
    for (int n = 0; n < kLayers; ++n) {
        m_buttons[n]->SetState(m_values.button[n]);
        m_destinations[n]->setCurrentIndex(m_values.destination[n]);
        m_stateTexts[n]->setText(QString::fromUtf8(m_values.RowStateText(n)));
    }
}

void CLayerMoveDlg::accept() {
    for (int n = 0; n < kLayers; ++n) {
        // Every combo is read again, so m_values and the table get exactly what is on screen.
        m_values.destination[n] = m_destinations[n]->currentIndex();
    }
    // With a null table nothing is written, but the dialog still closes as accepted.
    if (m_table != nullptr) {
        *m_table = m_values.destination;
    }
    QDialog::accept();
}

} // namespace tembra
