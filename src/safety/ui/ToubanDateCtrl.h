// The date picker of the duty roster pages: "yyyy年 MM月 dd日", each part picked as a whole. A
// click on a part (on its digits or on the word behind them, or right of the text for the day)
// selects that part, so that digits typed replace it and the arrow keys and the spin buttons step
// it; a cursor left behind the day's word, where no part begins, still steps and types into the
// day.
#pragma once

#include <QDateEdit>

namespace tembra {

class CToubanDateCtrl : public QDateEdit {
public:
    explicit CToubanDateCtrl(QWidget* parent);

    void stepBy(int steps) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The part that the cursor is in or whose word it is on; the last part behind the text.
    int PartAtCursor() const;
    // Makes the part at the cursor current when the cursor sits where no part begins.
    void SettleOnPart();
};

} // namespace tembra
