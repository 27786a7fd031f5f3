// The dialogs of the insert, the QKR import and the hyperlinks, offscreen: what their boxes give
// and the insert command as they drive it.
#include "document/files/DocFileFormat.h"
#include "document/requests/DocFileRequests.h"
#include "document/requests/HyperLinkRequest.h"
#include "exchange/ExchangeFixture.h"
#include "exchange/QkrImport.h"
#include "exchange/ui/HyperLinkDlg.h"
#include "exchange/ui/InsertConfirmDlg.h"
#include "exchange/ui/InsertSelDlg.h"
#include "exchange/ui/QkrImportSelDlg.h"
#include "model/RecordCast.h"
#include "support/qt/DialogControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace tembra {
namespace {

using namespace DocFile;

using test::WhenShown;

// Sends only a key press, with no release, and sends it synchronously, so the target's key
// handling has run by the time this returns.
void PressEnter(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Ticks one box per pass and checks the bit it adds to the request's mask; the layer-choice box
// adds no bit and sets chooseLayer instead.
TEST(InsertSelDlgTest, EachBoxGivesItsPart) {
    struct Case {
        int id;
        int mask;
    };
    for (const Case& c : {Case{CInsertSelDlg::IDC_CALENDAR, kInsertCalendar},
                          {CInsertSelDlg::IDC_SETTINGS, 0x2},
                          {CInsertSelDlg::IDC_HEADER, 0x4},
                          {CInsertSelDlg::IDC_ITEMS, 0x8},
                          {CInsertSelDlg::IDC_PROCESSES, 0x10},
                          {CInsertSelDlg::IDC_OBJECTS, 0x20},
                          {CInsertSelDlg::IDC_EVENTS, 0x80},
                          {CInsertSelDlg::IDC_SHAPES, 0x100},
                          {CInsertSelDlg::IDC_LAYERS, 0x200},
                          {CInsertSelDlg::IDC_CHOOSE_LAYER, 0}}) {
        InsertSelectRequest request;
        // The callback scripts the next CInsertSelDlg once it is shown; Run below then returns the
        // result of the button the callback clicked.
        WhenShown<CInsertSelDlg>([&c](CInsertSelDlg& dialog) {
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
                EXPECT_FALSE(box->isChecked()) << "all clear at the start";
            }
            // Each box is found by its object name, which is its control id written as decimal
            // text.
            QCheckBox* box = dialog.findChild<QCheckBox*>(QString::number(c.id));
            ASSERT_NE(box, nullptr) << c.id;
            box->setChecked(true);
            // The button named "1" gives IDOK and the one named "2" gives IDCANCEL, as the Run
            // results in these tests show.
            dialog.findChild<QPushButton*>("1")->click();
        });
        EXPECT_EQ(CInsertSelDlg::Run(request, nullptr), IDOK);
        EXPECT_EQ(request.mask, c.mask) << c.id;
        EXPECT_EQ(request.chooseLayer, c.id == CInsertSelDlg::IDC_CHOOSE_LAYER);
    }
    // The request starts with mask 7 and the dialog ticks the items box before cancelling, yet the
    // mask ends at 0: a cancel keeps neither the old value nor the tick.
    InsertSelectRequest cancelled;
    cancelled.mask = 7;
    WhenShown<CInsertSelDlg>([](CInsertSelDlg& dialog) {
        dialog.CheckBox(CInsertSelDlg::IDC_ITEMS)->setChecked(true);
        dialog.findChild<QPushButton*>("2")->click();
    });
    EXPECT_EQ(CInsertSelDlg::Run(cancelled, nullptr), IDCANCEL);
    EXPECT_EQ(cancelled.mask, 0);
}

// Run once keeping the adjust box's starting tick and once clearing it; request.adjust takes the
// box's state on OK. The box's object name is "1973".
TEST(InsertConfirmDlgTest, TheBoxStartsTickedAndYesTakesIt) {
    for (const bool clear : {false, true}) {
        InsertConfirmRequest request;
        WhenShown<CInsertConfirmDlg>([clear](CInsertConfirmDlg& dialog) {
            EXPECT_TRUE(dialog.AdjustBox()->isChecked());
            EXPECT_EQ(dialog.AdjustBox()->objectName(), "1973");
            if (clear) {
                dialog.AdjustBox()->setChecked(false);
            }
            dialog.findChild<QPushButton*>("1")->click();
        });
        EXPECT_EQ(CInsertConfirmDlg::Run(request, nullptr), IDOK);
        EXPECT_EQ(request.adjust, !clear);
    }
    InsertConfirmRequest refused;
    WhenShown<CInsertConfirmDlg>(
        [](CInsertConfirmDlg& dialog) { dialog.findChild<QPushButton*>("2")->click(); });
    EXPECT_EQ(CInsertConfirmDlg::Run(refused, nullptr), IDCANCEL);
}

// ---- The insert command with the dialogs --------------------------------------------------------

class InsertDialogsTest : public test::ExchangeFixture {
protected:
    // Routes the named requests of the insert command: the selection and confirmation go to the
    // real dialogs with no parent, and "FileDialog" is answered without a dialog, with the path
    // WriteChart saved. The lambda reads m_file when it is called, so WriteChart must run before
    // OnFileInsert.
    InsertDialogsTest() {
        ui->OnDialog("InsertSelect",
                     [](DialogRequest& r) { return CInsertSelDlg::Run(r, nullptr); });
        ui->OnDialog("InsertConfirm",
                     [](DialogRequest& r) { return CInsertConfirmDlg::Run(r, nullptr); });
        ui->OnDialog("FileDialog", [this](DialogRequest& r) {
            static_cast<FileDialogRequest&>(r).path = m_file;
            return IDOK;
        });
    }

    // A chart of one process on 2010-06-10..12, saved.
    void WriteChart() {
        // A process on row 30 from June 10 to 12; released ownership passes to AddObj. If the save
        // fails, ASSERT_TRUE only leaves WriteChart, and the calling test goes on.
        auto source = NewChart();
        CChartPos pos;
        pos.SetStartDate(CTime(2010, 6, 10));
        pos.SetEndDate(CTime(2010, 6, 12));
        pos.SetStartRow(30);
        pos.SetEndRow(30);
        source->GetState().AddObj(
            source->GetState().CreateKoutei(&pos, AssignNumber::Yes).release(), FALSE);
        m_file = files.File("source.tbr").string();
        ASSERT_TRUE(source->OnSaveDocument(m_file));
    }

    // Scripts the next selection dialog to tick the given ids and press OK. The ids are copied
    // into the lambda because the callback runs later, when the dialog is shown.
    static void Tick(std::vector<int> ids) {
        WhenShown<CInsertSelDlg>([ids](CInsertSelDlg& dialog) {
            for (const int id : ids) {
                dialog.CheckBox(id)->setChecked(true);
            }
            dialog.findChild<QPushButton*>("1")->click();
        });
    }

    // Names of the dialog requests the fixture has recorded, in the order they were asked.
    std::vector<std::string> Asked() {
        std::vector<std::string> names;
        for (const auto& call : ui->Dialogs()) {
            names.push_back(call.name);
        }
        return names;
    }

    std::string m_file;
};

// With only the settings box ticked, the insert stops after the selection with message 5091 and
// never asks for a file.
TEST_F(InsertDialogsTest, SettingsWithoutThePrintHeaderEndTheInsert) {
    WriteChart();
    auto chart = NewChart();
    Tick({CInsertSelDlg::IDC_SETTINGS});
    chart->OnFileInsert();
    EXPECT_EQ(Messages(), std::vector<UINT>{5091});
    EXPECT_EQ(Asked(), std::vector<std::string>{"InsertSelect"});
}

// After InitNewDocument(1) the confirmation is skipped: the file is asked for straight after the
// selection, and the one process is inserted.
TEST_F(InsertDialogsTest, AnElapsedDayChartIsNotAskedToConfirm) {
    WriteChart();
    auto chart = NewChart();
    ASSERT_TRUE(chart->InitNewDocument(1));
    Tick({CInsertSelDlg::IDC_PROCESSES});
    chart->OnFileInsert();
    EXPECT_EQ(Asked(), (std::vector<std::string>{"InsertSelect", "FileDialog"}));
    chart->GetState().UnselectAll(FALSE);
    EXPECT_EQ(chart->GetState().GetObjCount(), 1);
}

// ClearRecords on each pass keeps the names from the previous pass out of Asked(). With adjust
// ticked, the process moves to the chart's start date; with it cleared, it keeps June 10 and row
// 30.
TEST_F(InsertDialogsTest, AConfirmationWithoutAdjustingKeepsThePlaces) {
    WriteChart();
    for (const bool adjust : {true, false}) {
        auto chart = NewChart();
        ui->ClearRecords();
        Tick({CInsertSelDlg::IDC_PROCESSES});
        WhenShown<CInsertConfirmDlg>([adjust](CInsertConfirmDlg& dialog) {
            // The next dialog's turn comes after this one closes.
            dialog.AdjustBox()->setChecked(adjust);
            dialog.findChild<QPushButton*>("1")->click();
        });
        chart->OnFileInsert();
        EXPECT_EQ(Asked(),
                  (std::vector<std::string>{"InsertSelect", "InsertConfirm", "FileDialog"}));
        chart->GetState().UnselectAll(FALSE);
        POSITION pos = chart->GetState().GetHeadObjPosition();
        const CKoutei* process = AsKoutei(chart->GetState().GetNextObj(pos));
        ASSERT_NE(process, nullptr);
        if (adjust) {
            EXPECT_EQ(process->GetStartTime(), chart->GetState().GetSyokiSet().GetStartDate());
        } else {
            EXPECT_EQ(process->GetStartTime(), CTime(2010, 6, 10)) << "flag 0x8000";
            EXPECT_EQ(process->GetStartRow(), 30);
        }
    }
}

// ---- The QKR selection -------------------------------------------------------------------------

TEST(QkrImportSelDlgTest, TheCalendarStaysWithProcessesAndEvents) {
    // ScopedUi records message boxes instead of showing them. kQkrAll starts every box ticked.
    test::ScopedUi ui;
    DWORD flags = kQkrAll;
    CQkrImportSelDlg dialog(flags);
    QCheckBox* calendar = dialog.CheckBox(CQkrImportSelDlg::IDC_CALENDAR);
    QCheckBox* processes = dialog.CheckBox(CQkrImportSelDlg::IDC_PROCESSES);
    QCheckBox* events = dialog.CheckBox(CQkrImportSelDlg::IDC_EVENTS);
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    }
    // The calendar cannot be unticked while processes or events are ticked: each refused click
    // keeps the tick and records one message box. Unticking processes first still leaves the
    // second click refused, which is the second message. Once events are unticked, unticking the
    // calendar succeeds and adds no message.
    calendar->click();
    EXPECT_TRUE(calendar->isChecked()) << "refused";
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].stringId, IDS_QKR_CALENDAR_NEEDED);

    processes->click();
    calendar->click();
    EXPECT_TRUE(calendar->isChecked()) << "the events still need it";
    events->click();
    calendar->click();
    EXPECT_FALSE(calendar->isChecked());
    EXPECT_EQ(ui->MessageBoxes().size(), 2u);
    // Ticking events again ticks the calendar with it, so OK gives the calendar, header, items and
    // events, without processes.
    events->click();
    EXPECT_TRUE(calendar->isChecked()) << "ticked with the events";

    dialog.OkButton()->click();
    EXPECT_EQ(flags, DWORD{kQkrCalendar | kQkrHeader | kQkrItems | kQkrEvents});
}

// The same dialog is shown twice. The items box unticked at the start is still unticked when OK
// finally takes the choice, so the flags end as the header alone.
TEST(QkrImportSelDlgTest, EnterTakesTheChoiceOnlyOnItsButton) {
    DWORD flags = kQkrItems;
    CQkrImportSelDlg dialog(flags);
    dialog.show();
    QCheckBox* items = dialog.CheckBox(CQkrImportSelDlg::IDC_ITEMS);
    items->setFocus();
    items->setChecked(false);
    // Enter on a check box neither closes the dialog nor writes the flags; the focus only moves
    // on.
    PressEnter(items);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.focusWidget(), items) << "the focus moved on";
    EXPECT_EQ(flags, DWORD{kQkrItems});

    dialog.CancelButton()->setFocus();
    // Enter on the focused Cancel button rejects the dialog, and the flags keep kQkrItems.
    PressEnter(dialog.CancelButton());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(flags, DWORD{kQkrItems});

    dialog.show();
    dialog.CheckBox(CQkrImportSelDlg::IDC_HEADER)->setChecked(true);
    dialog.OkButton()->setFocus();
    PressEnter(dialog.OkButton());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(flags, DWORD{kQkrHeader});
}

// ---- The hyperlink dialog -----------------------------------------------------------------------

class ChosenFileHyperLinkDlg : public CHyperLinkDlg {
public:
    using CHyperLinkDlg::CHyperLinkDlg;
    // The value ChooseFile returns, in place of a real file chooser; an empty string stands for a
    // cancelled choice.
    QString chosen;

protected:
    QString ChooseFile() override { return chosen; }
};

TEST(HyperLinkDlgTest, TheLabelFollowsTheKind) {
    // The caption id sets the window title. Kind 1 shows the target as an e-mail address, and
    // clicking kind 0 relabels it as a file or Web page name.
    CHyperLinkDlg dialog(CHyperLinkDlg::IDS_EDIT_LINK);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("ハイパーリンクの編集"));
    dialog.m_nKind = 1;
    dialog.m_strTarget = "someone@example.com";
    WhenShown<CHyperLinkDlg>([](CHyperLinkDlg& shown) {
        EXPECT_EQ(shown.TargetLabel()->text(), QString::fromUtf8("電子メールアドレス:"));
        EXPECT_EQ(shown.TargetEdit()->text(), "someone@example.com");
        EXPECT_TRUE(shown.KindButton(1)->isChecked());
        shown.KindButton(0)->click();
        EXPECT_EQ(shown.TargetLabel()->text(), QString::fromUtf8("ファイル名またはWebページ名:"));
        shown.TextEdit()->setText(QString::fromUtf8("図面"));
        shown.TargetEdit()->setText("http://example.com/");
        shown.findChild<QPushButton*>("1")->click();
    });
    // exec() writes the dialog's fields back only on accept: the kind, the text and the target as
    // they were edited.
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nKind, 0);
    EXPECT_EQ(dialog.m_strText, test::J("図面"));
    EXPECT_EQ(dialog.m_strTarget, "http://example.com/");
}

// The document's request: what it carries is shown, OK hands the edit back, Cancel keeps it.
TEST(HyperLinkDlgTest, TheRequestGoesInAndComesBackOnOk) {
    // One pass accepts and one cancels. mail=true selects kind button 1; on OK the address and
    // mail come back from the edits, with kind 0 making mail false. On Cancel the request is left
    // unchanged, and the text stays "a" either way.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        HyperLinkRequest request;
        request.captionId = CHyperLinkDlg::IDS_EDIT_LINK;
        request.text = "a";
        request.address = "x@example.com";
        request.mail = true;
        WhenShown<CHyperLinkDlg>([ok](CHyperLinkDlg& shown) {
            EXPECT_EQ(shown.windowTitle(), QString::fromUtf8("ハイパーリンクの編集"));
            EXPECT_EQ(shown.TargetEdit()->text(), "x@example.com");
            EXPECT_TRUE(shown.KindButton(1)->isChecked());
            shown.KindButton(0)->click();
            shown.TargetEdit()->setText("https://example.com/");
            shown.findChild<QPushButton*>(ok ? "1" : "2")->click();
        });
        EXPECT_EQ(CHyperLinkDlg::Run(request, nullptr), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(request.address, ok ? "https://example.com/" : "x@example.com");
        EXPECT_EQ(request.mail, !ok);
        EXPECT_EQ(request.text, "a");
    }
}

TEST(HyperLinkDlgTest, BrowsingPutsTheFileChosenInTheTarget) {
    ChosenFileHyperLinkDlg dialog(CHyperLinkDlg::IDS_INSERT_LINK);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("ハイパーリンクの挿入"));
    dialog.m_nKind = 0;
    dialog.m_strText = "keep";
    WhenShown<CHyperLinkDlg>([](CHyperLinkDlg& dialogShown) {
        // WhenShown passes the base type, so the callback casts back to the subclass to reach
        // chosen.
        auto& shown = static_cast<ChosenFileHyperLinkDlg&>(dialogShown);
        shown.chosen = "/tmp/plan.pdf";
        // The browse button is found by its object name "1048". The chosen file replaces the
        // target and leaves the text alone; an empty choice leaves the target as it was.
        QPushButton* browse = shown.findChild<QPushButton*>("1048");
        browse->click();
        EXPECT_EQ(shown.TargetEdit()->text(), "/tmp/plan.pdf");
        EXPECT_EQ(shown.TextEdit()->text(), "keep");
        shown.chosen.clear();
        browse->click();
        EXPECT_EQ(shown.TargetEdit()->text(), "/tmp/plan.pdf") << "cancelled: unchanged";
        shown.findChild<QPushButton*>("1")->click();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strTarget, "/tmp/plan.pdf");
}

} // namespace
} // namespace tembra
