// The settings dialogs of 設定, run from the menu and closed with 決定: one that changed nothing
// leaves the chart alone (no undo step, the history as it was, no modified mark, the same bytes);
// one that changed something is one undo step, whose undo gives back the chart's bytes.
#include "ShellFixture.h"

#include "dialogs/attributes/LayerSetDlg.h"
#include "dialogs/settings/NafudaDlg.h"
#include "dialogs/settings/SyokiSetRekiDlg.h"
#include "document/menus/CommandIds.h"
#include "model/ui/CalendarSetDlg.h"
#include "support/qt/DialogControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Control;
using test::WhenShown;

// What is done in the dialog before 決定; nothing for an OK that changes nothing.
using Touch = std::function<void(QDialog&)>;

struct SettingsDialog {
    const char* name;
    UINT command;
    const char* request;
    // Arms the dialog's answer: touch, then 決定.
    std::function<void(Touch)> answer;
    // A change that makes the OK an edit.
    Touch change;
    // Whether that edit is an undo step (the initial settings and the layers are none: a change
    // of them empties the history).
    bool undoable;
};

template <class Dialog> std::function<void(Touch)> PressOk() {
    return [](Touch touch) {
        WhenShown<Dialog>([touch](Dialog& dialog) {
            if (touch) {
                touch(dialog);
            }
            Control<QPushButton>(dialog, IDOK)->click();
        });
    };
}

const std::vector<SettingsDialog>& Dialogs() {
    static const std::vector<SettingsDialog> dialogs{
        {"print header", ID_SET_PRINT_HEADER, "NafudaDlg", PressOk<CNafudaDlg>(),
         [](QDialog& d) {
             Control<QLineEdit>(d, CNafudaDlg::IDC_CHART_NAME)
                 ->setText(QString::fromUtf8("新しい工程表"));
         },
         true},
        {"calendar", ID_SET_CALENDAR, "CalendarSet", PressOk<CCalendarSetDlg>(),
         [](QDialog& d) {
             QTest::mouseClick(Control<QPushButton>(d, CCalendarSetDlg::IDC_FIRST_DAY + 10),
                               Qt::LeftButton);
         },
         true},
        {"initial settings", ID_SET_INITIAL, "SyokiSetRekiDlg", PressOk<CSyokiSetRekiDlg>(),
         [](QDialog& d) {
             QComboBox* paper = Control<QComboBox>(d, CSyokiSetRekiDlg::IDC_PAPER);
             const int other = paper->currentIndex() == 0 ? 1 : 0;
             paper->setCurrentIndex(other);
             emit paper->activated(other); // as a choice in its list
         },
         false},
        {"layers", ID_SET_LAYERS, "LayerSetDlg", PressOk<CLayerSetDlg>(),
         [](QDialog& d) {
             Control<QLineEdit>(d, CLayerSetDlg::HeadingId(1))->setText(QStringLiteral("B2"));
         },
         false},
    };
    return dialogs;
}

class SettingsOkTest : public test::ShellFixture {
protected:
    CTembraDoc* NewChart() {
        clock.Set(CTime(2027, 4, 1, 9, 0, 0));
        EXPECT_FALSE(Start());
        for (const SettingsDialog& d : Dialogs()) {
            RealDialog(d.request);
        }
        ui.OnDialog("AutoAdjust", [](DialogRequest&) { return IDCANCEL; });
        CTembraDoc* doc = app->NewDocument();
        EXPECT_NE(doc, nullptr);
        return doc;
    }
    bool UndoOn() {
        app->UpdateCommandStates();
        return Frame().Action(ID_EDIT_UNDO)->isEnabled();
    }
    static std::vector<BYTE> Bytes(CTembraDoc& doc) {
        std::vector<BYTE> bytes;
        EXPECT_EQ(doc.WriteNativeBytes(kCurrentFileVersion, bytes), 0);
        return bytes;
    }
    void Run(const SettingsDialog& d, Touch touch) {
        d.answer(std::move(touch));
        Choose(d.command);
        test::FlushPosted();
    }
};

TEST_F(SettingsOkTest, AnOkThatChangesNothingLeavesTheChartAndItsHistoryAlone) {
    CTembraDoc* doc = NewChart();
    ASSERT_NE(doc, nullptr);
    for (const SettingsDialog& d : Dialogs()) {
        SCOPED_TRACE(d.name);
        const std::vector<BYTE> before = Bytes(*doc);
        ASSERT_FALSE(UndoOn());
        Run(d, nullptr);
        EXPECT_FALSE(UndoOn()) << "an undo step for nothing";
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(Bytes(*doc), before);
    }

    // After an edit, an unchanged OK keeps that edit's step: its undo gives back the chart
    // before it.
    const std::vector<BYTE> beforeEdit = Bytes(*doc);
    Run(Dialogs().front(), Dialogs().front().change);
    ASSERT_TRUE(UndoOn());
    doc->SetModifiedFlag(FALSE);
    for (const SettingsDialog& d : Dialogs()) {
        SCOPED_TRACE(d.name);
        Run(d, nullptr);
        EXPECT_TRUE(UndoOn()) << "the earlier step is gone";
        EXPECT_FALSE(doc->IsModified());
    }
    Choose(ID_EDIT_UNDO);
    EXPECT_EQ(Bytes(*doc), beforeEdit);
    doc->SetModifiedFlag(FALSE);
}

// Each change is still an edit: the chart modified, and where the edit is an undo step, its undo
// gives back the bytes.
TEST_F(SettingsOkTest, AnOkThatChangesOneThingIsOneStepWhoseUndoGivesTheBytesBack) {
    CTembraDoc* doc = NewChart();
    ASSERT_NE(doc, nullptr);
    for (const SettingsDialog& d : Dialogs()) {
        SCOPED_TRACE(d.name);
        const std::vector<BYTE> before = Bytes(*doc);
        Run(d, d.change);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_NE(Bytes(*doc), before);
        ASSERT_EQ(UndoOn(), d.undoable);
        if (d.undoable) {
            Choose(ID_EDIT_UNDO);
            EXPECT_EQ(Bytes(*doc), before);
        }
        doc->SetModifiedFlag(FALSE);
    }
}

} // namespace
} // namespace tembra
