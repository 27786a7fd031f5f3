// A row field of the plan batch dialogs: an editable list of the rows 1 .. N. A typed row is
// taken when the focus leaves the field for another field, or when the dialog's 決定 reads it,
// if it lies in 1 .. N. Any other text (a row past the chart, 0, no number) is refused as every
// number field refuses it: the range message (1 から N), the focus back on the field with its
// text selected, and the field keeps the row it held.
#pragma once

#include "safety/PlanBandRows.h"

#include <QComboBox>

class QGroupBox;

namespace tembra {

class CPlanRowCombo : public QComboBox {
public:
    CPlanRowCombo(int rowCount, int value, QWidget* parent);

    int Value() const { return m_value; }
    void SetValue(int value);
    // Takes the typed text now (as leaving the field does); false when it was refused.
    bool Commit();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_rowCount;
    int m_value;
    // A refusal is being shown: the message box takes the focus from the field.
    bool m_refusing = false;
};

// The four row fields of a two-band batch: start and end row of the upper band, then of the
// lower one.
using BandRowFields = CPlanRowCombo* [4];

// The fields set to rows, out of the chart's rowCount rows.
void MakeBandRowFields(BandRowFields& fields, int rowCount, const PlanBandRows& rows,
                       QWidget* parent);
// Their group box "枠高さ": a line per band with its name, start row and end row.
QGroupBox* MakeBandRowsBox(const BandRowFields& fields, const char* upperName,
                           const char* lowerName, QWidget* parent);
// Takes what is typed in the four (as leaving them does) into rows; false, with rows left as
// they were, when a field refuses its text (the first one that does).
bool CommitBandRows(const BandRowFields& fields, PlanBandRows& rows);

} // namespace tembra
