// The layout editor's dialogs on the offscreen platform: the limits of their fields, the checks
// made when a field is left and at OK, and what they hand back; the two dialogs that name input
// areas among them.
#include "layout_editor/BaseInputAreaNameDlg.h"
#include "layout_editor/FixedTextDlg.h"
#include "layout_editor/GridSetDlg.h"
#include "layout_editor/GridSizeButton.h"
#include "layout_editor/InitSetDlg.h"
#include "layout_editor/InputAreaNameDlg.h"
#include "layout_editor/LayoutFormatNameDlg.h"
#include "layout_editor/SizeSetDlg.h"
#include "layout_editor/core/AppSettings.h"
#include "layout_editor/core/LayoutFileData.h"
#include "layout_editor/core/MarquellDoc.h"
#include "layout_editor/core/PHeadInputArea.h"
#include "layout_editor/core/PHeadMojiData.h"
#include "platform/Profile.h"
#include "platform/Sjis.h"
#include "platform/qt/Cp932Text.h"

#include "EditorFixture.h"
#include "support/qt/WaitUntil.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace marquell {
namespace {

using test::J;

// Shows a dialog as the active window, so that focus moves as a user's would.
void ShowActive(QDialog& dialog) {
    // The dialog is shown and made the active window before any keys are sent, so focus moves and
    // the checks run when a field is left, as they do for a user; the assertion fails the test if
    // the window never becomes active.
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Messages gives the ids of the message boxes the fixture's user interface has recorded, in order;
// tests call ClearRecords first wherever a case must see only its own messages.
class DialogTest : public test::EditorFixture {
protected:
    std::vector<UINT> Messages() { return ui->MessageIds(); }
};

// The name's limit is counted in CP932 bytes, not characters: 14 of a two-byte character make 28
// bytes, and so do 28 one-byte letters. An empty name is refused at OK and the dialog stays open;
// a valid one is handed back in request.name.
TEST_F(DialogTest, AFormatNameHoldsTwentyEightBytesAndNotNothing) {
    LayoutFormatNameRequest request;
    CLayoutFormatNameDlg dialog(request);
    ShowActive(dialog);
    QLineEdit* field = dialog.NameField();
    // Cleared first so that the name the dialog starts with does not count toward the limit.
    field->clear();
    // 書 takes two bytes: the fifteenth is not taken.
    for (int i = 0; i < 15; ++i) {
        field->insert(QString(QChar(0x66F8)));
    }
    // 15 inserts of a two-byte character: 14 × 2 = 28 bytes fill the field, so the 15th is dropped
    // rather than cutting the text.
    EXPECT_EQ(field->text(), QString(14, QChar(0x66F8)));
    field->clear();
    // 29 one-byte keystrokes: the 29th would make 29 bytes and is not taken, leaving 28.
    QTest::keyClicks(field, QString(29, QLatin1Char('a')));
    EXPECT_EQ(field->text().size(), 28);

    field->clear();
    // OK on an empty name gives one message and leaves the dialog open.
    dialog.accept();
    EXPECT_EQ(Messages(), (std::vector<UINT>{61241}));
    EXPECT_TRUE(dialog.isVisible());
    field->setText(QString::fromUtf8("新書式"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(request.name, J("新書式"));
}

// The fixed text starts with a stored value, so each refusal can be seen to leave it untouched; an
// accepted text replaces it with its line breaks as CR LF.
TEST_F(DialogTest, AFixedTextNeedsVisibleTextThatTheLayoutFileKeeps) {
    struct Case {
        const char* typed;
        bool accepted;
        const char* stored;
        // Zero where the case is accepted, since no message is checked then.
        UINT message = 0;
    };
    const Case cases[] = {
        {"A\"B", false, "工事名", 61250},
        {"　　\n ", false, "工事名", 61250},
        // Backslash and n would come back from the file as a line break.
        {"A\\nB", false, "工事名", 61251},
        {"AB\nCD", true, "AB\r\nCD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui->ClearRecords();
        CPHeadMojiData text;
        text.SetText(J("工事名"));
        FixedTextRequest request(text);
        CFixedTextDlg dialog(request);
        ShowActive(dialog);
        EXPECT_EQ(dialog.TextField()->toPlainText(), QString::fromUtf8("工事名"));
        dialog.TextField()->setPlainText(QString::fromUtf8(c.typed));
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(text.GetText(), J(c.stored));
        if (!c.accepted) {
            EXPECT_EQ(Messages(), (std::vector<UINT>{c.message}));
            // After a refusal the field is emptied, not given back its stored text.
            EXPECT_TRUE(dialog.TextField()->toPlainText().isEmpty());
        }
    }
}

// A text the layout file would give back cut (past 1,024 bytes) is refused where it is pasted or
// typed, in the fixed text and in an input area's default text, with the limit in the message;
// up to the limit it is taken whole.
TEST_F(DialogTest, ATextLongerThanTheLayoutFileGivesBackIsRefusedAtInput) {
    // The input area dialog needs the current paper and owner of an opened document, so one is
    // opened before that dialog is built.
    CMarquellDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Layout("a.lyt", 0, 0).string()));
    CPHeadMojiData moji;
    FixedTextRequest textRequest(moji);
    CFixedTextDlg textDialog(textRequest);
    int chosen = 0;
    CPHeadInputArea area;
    area.SetFrameRect(CRect(100, -100, 600, -200));
    InputAreaNameRequest areaRequest(
        CInputAreaNameData(doc.GetCurrentPaper(), doc.GetOwner(), area, chosen));
    CInputAreaNameDlg areaDialog(areaRequest);
    // Both dialogs go through one loop body, each paired with its multi-line text field, so each
    // limit is checked the same way in each.
    const std::pair<QDialog*, QPlainTextEdit*> fields[] = {
        {&textDialog, textDialog.TextField()}, {&areaDialog, areaDialog.DefaultTextField()}};
    for (const auto& [dialog, field] : fields) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        ShowActive(*dialog);
        // Focus is put in the field so that Ctrl+V pastes there.
        field->setFocus();
        field->clear();
        ui->ClearRecords();
        // 600 full-width characters: 1,200 bytes.
        QGuiApplication::clipboard()->setText(QString(600, QChar(0x5DE5)));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(field->toPlainText().isEmpty());
        ASSERT_EQ(Messages(), (std::vector<UINT>{5940}));
        EXPECT_NE(ui->MessageTexts()[0].find("1024 バイト（全角 512 文字）"), std::string::npos)
            << ui->MessageTexts()[0];
        // 511 of them and a line break fill it; one more letter does not go in.
        ui->ClearRecords();
        // 511 × 2 = 1,022 bytes plus the line break, kept as CR LF (two bytes), make exactly
        // 1,024; the typed "A" would make 1,025 and is refused with the same message.
        QGuiApplication::clipboard()->setText(QString(511, QChar(0x5DE5)) + QLatin1Char('\n'));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("A"));
        EXPECT_EQ(field->toPlainText(), QString(511, QChar(0x5DE5)) + QLatin1Char('\n'));
        EXPECT_EQ(Messages(), (std::vector<UINT>{5940}));
        // Rejected so the next dialog in the loop can become the active window.
        dialog->reject();
    }
}

// Each hostile text typed into each text the editor's dialogs store: a text CP932 cannot hold is
// refused at OK with the message naming its characters and nothing is stored; any other is
// stored as the field holds it (line breaks as CR LF) or refused with the dialog's own message.
TEST_F(DialogTest, EveryTypedTextIsStoredAsTypedOrRefusedWithAMessage) {
    // Some of these texts hold characters CP932 has no code for (the ideograph outside it, the
    // emoji, the accented letter); the others test blanks, emptiness, length, line breaks and the
    // characters a layout file's syntax uses.
    const std::vector<std::pair<const char*, QString>> hostile = {
        {"outside CP932", QString::fromUtf8("A𠮷B")},
        {"emoji", QString::fromUtf8("😀")},
        {"accent", QString::fromUtf8("josé")},
        {"half-width kana", QString::fromUtf8("ｹﾞﾝﾊﾞ")},
        {"1,000 characters", QString(1000, QChar(0x5DE5))},
        {"empty", QString()},
        {"bracket", QStringLiteral("第1班]")},
        {"equals", QStringLiteral("a=b")},
        {"line break", QStringLiteral("a\nb")},
        {"blanks", QStringLiteral(" x ")},
    };
    CMarquellDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Layout("a.lyt", 0, 0).string()));
    // One field of one dialog: made with its stored text, the field, the stored text read back.
    struct Field {
        const char* what;
        std::function<void(const QString& text, bool& accepted, QString& held, std::string& before,
                           std::string& after)>
            run;
    };
    // settle puts the text in whichever kind of field it is given (plain text, editable combo box
    // through its line edit, or line edit) and returns what the field then holds, which a length
    // limit may have cut.
    const auto settle = [](QDialog& dialog, QWidget* field, const QString& text) {
        ShowActive(dialog);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
            plain->setPlainText(text);
            return plain->toPlainText();
        }
        auto* box = qobject_cast<QComboBox*>(field);
        QLineEdit* edit = box != nullptr ? box->lineEdit() : qobject_cast<QLineEdit*>(field);
        edit->clear();
        edit->insert(text);
        return edit->text();
    };
    const std::vector<Field> fields = {
        {"format name",
         [&](const QString& text, bool& accepted, QString& held, std::string& before,
             std::string& after) {
             LayoutFormatNameRequest request;
             request.name = J("書式");
             before = request.name;
             CLayoutFormatNameDlg dialog(request);
             // The field starts with the stored name, so the field and the text called before
             // agree.
             dialog.NameField()->setText(QString::fromUtf8("書式"));
             held = settle(dialog, dialog.NameField(), text);
             dialog.accept();
             accepted = dialog.result() == QDialog::Accepted;
             // On refusal the request's name is not read: after is set to before, and only an
             // accepted name is compared with the field.
             after = accepted ? request.name : before;
         }},
        {"fixed text",
         [&](const QString& text, bool& accepted, QString& held, std::string& before,
             std::string& after) {
             CPHeadMojiData moji;
             moji.SetText(J("工事名"));
             before = moji.GetText();
             FixedTextRequest request(moji);
             CFixedTextDlg dialog(request);
             held = settle(dialog, dialog.TextField(), text);
             dialog.accept();
             accepted = dialog.result() == QDialog::Accepted;
             after = moji.GetText();
         }},
        {"input area name and default text",
         [&](const QString& text, bool& accepted, QString& held, std::string& before,
             std::string& after) {
             int chosen = 0;
             CPHeadInputArea area;
             area.SetFrameRect(CRect(100, -100, 600, -200));
             InputAreaNameRequest request(
                 CInputAreaNameData(doc.GetCurrentPaper(), doc.GetOwner(), area, chosen));
             CInputAreaNameDlg dialog(request);
             // The name box is given a valid name so that only the default text typed decides
             // whether OK is accepted.
             dialog.NameBox()->setEditText(QString::fromUtf8("担当者"));
             before = area.GetDefaultText();
             held = settle(dialog, dialog.DefaultTextField(), text);
             dialog.accept();
             accepted = dialog.result() == QDialog::Accepted;
             after = area.GetDefaultText();
         }},
    };
    for (const Field& field : fields) {
        for (const auto& [what, text] : hostile) {
            SCOPED_TRACE(::testing::Message() << field.what << ", " << what);
            ui->ClearRecords();
            bool accepted = false;
            QString held;
            std::string before;
            std::string after;
            field.run(text, accepted, held, before, after);
            bool lacks = false;
            // The check is made on what the field held, not on the text typed, because a field's
            // limit may already have cut the characters OK would see; toUcs4 turns a surrogate
            // pair into one code point, checked once.
            for (const char32_t c : held.toUcs4()) {
                lacks = lacks || !tembra::Sjis::CanEncode(c);
            }
            // Three outcomes: a character CP932 lacks is always refused with 5930 and nothing
            // stored; an accepted text must be stored as held; any other refusal needs some
            // message and leaves the stored text as it was.
            if (lacks) {
                EXPECT_FALSE(accepted);
                EXPECT_EQ(Messages(), (std::vector<UINT>{5930}));
                EXPECT_EQ(after, before);
            } else if (accepted) {
                // A text of lines keeps them as CR LF (a one-line name has none).
                QString crlf = held;
                crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
                EXPECT_EQ(tembra::Sjis::ToUtf8(after), tembra::Sjis::ToUtf8(tembra::ToCp932(crlf)));
            } else {
                // Any message id is enough here, since each dialog refuses with its own.
                EXPECT_FALSE(Messages().empty());
                EXPECT_EQ(after, before);
            }
        }
    }
}

// The counts divide the area into pitches: 1000 across by 50 is 20 units, shown as 2.0mm, so a
// unit shows as 0.1 mm; 300 down by 6 is 50 units, 5.0mm.
class GridDialogTest : public DialogTest {
protected:
    GridDialogTest() {
        request.data.snap = 1;
        request.data.across = 50;
        request.data.down = 6;
        request.data.areaWidth = 1000;
        request.data.areaHeight = 300;
    }
    GridSetRequest request;
};

TEST_F(GridDialogTest, ThePitchesFollowTheCounts) {
    CGridSetDlg dialog(request);
    // The count boxes and pitch texts are right-aligned with leading blanks to a fixed width.
    EXPECT_EQ(dialog.CountBox(0)->currentText(), QStringLiteral(" 50"));
    EXPECT_EQ(dialog.CountBox(1)->currentText(), QStringLiteral("  6"));
    EXPECT_EQ(dialog.PitchButton(0)->PitchText(), QStringLiteral(" 2.0mm"));
    EXPECT_EQ(dialog.PitchButton(1)->PitchText(), QStringLiteral(" 5.0mm"));
    struct Case {
        const char* count;
        const char* pitch;
    };
    // 1000 / 3 = 333.3 units shows 33.3mm, 1000 / 6 = 166.7 shows 16.7mm, 1000 / 8 = 125 shows
    // 12.5mm; the none entry shows no pitch.
    const Case cases[] = {
        {"3", "33.3mm"},
        {"6", "16.7mm"},
        {"8", "12.5mm"},
        {"なし", ""},
    };
    for (const Case& c : cases) {
        dialog.CountBox(0)->setEditText(QString::fromUtf8(c.count));
        EXPECT_EQ(dialog.PitchButton(0)->PitchText(), QString::fromUtf8(c.pitch)) << c.count;
    }
    // A count picked from the list.
    dialog.CountBox(1)->setCurrentIndex(dialog.CountBox(1)->findText(QStringLiteral("10")));
    EXPECT_EQ(dialog.PitchButton(1)->PitchText(), QStringLiteral(" 3.0mm"));
}

// Counts of 1 and 2001 are each refused with their own message when focus leaves the box, and
// focus is put back in it; the none entry and 20 pass silently.
TEST_F(GridDialogTest, ACountIsCheckedWhenItsBoxIsLeft) {
    struct Case {
        const char* count;
        std::vector<UINT> messages;
    };
    const Case cases[] = {
        {"1", {61214}},
        {"2001", {61215}},
        {"なし", {}},
        {"20", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ui->ClearRecords();
        CGridSetDlg dialog(request);
        ShowActive(dialog);
        dialog.CountBox(0)->setFocus();
        dialog.CountBox(0)->setEditText(QString::fromUtf8(c.count));
        dialog.CountBox(1)->setFocus();
        // Posted events are flushed before the records are read, so a check queued by the focus
        // change has run.
        tembra::test::FlushPosted();
        EXPECT_EQ(Messages(), c.messages);
        if (!c.messages.empty()) {
            EXPECT_TRUE(dialog.CountBox(0)->hasFocus());
        }
    }
}

// Enter in a count box moves focus on without closing or checking; Enter on OK accepts and hands
// back the typed count.
TEST_F(GridDialogTest, EnterMovesOnAndClosesOnlyOnOk) {
    CGridSetDlg dialog(request);
    ShowActive(dialog);
    dialog.CountBox(0)->setFocus();
    dialog.CountBox(0)->setEditText(QStringLiteral("20"));
    QTest::keyClick(dialog.CountBox(0), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.CountBox(0)->hasFocus());
    tembra::test::FlushPosted();
    EXPECT_TRUE(Messages().empty());
    QTest::keyClick(dialog.OkButton(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(request.data.across, 20);
}

// The snap switch off hands back 0, the none entry a count of 0, and a typed 12 is handed back as
// 12.
TEST_F(GridDialogTest, OkHandsBackTheSwitchAndTheCounts) {
    CGridSetDlg dialog(request);
    ShowActive(dialog);
    dialog.SnapButton(false)->setChecked(true);
    dialog.CountBox(0)->setEditText(QString::fromUtf8("なし"));
    dialog.CountBox(1)->setEditText(QStringLiteral("12"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(request.data.snap, 0);
    EXPECT_EQ(request.data.across, 0);
    EXPECT_EQ(request.data.down, 12);
}

class SizeDialogTest : public DialogTest {
protected:
    // InitNew gives the sizes a new layout starts with: a header of 300 and a process row of 1480.
    SizeDialogTest() { layout.InitNew(); }
    CLayoutFileData layout;
};

// The process row takes what is left of 2100 after the header, footer, date and two other fields
// of 100: with footer 200 and date 100, 2100 - 300 - 200 - 100 - 100 - 100 = 1300.
TEST_F(SizeDialogTest, LeavingAHeightChecksWhatIsLeftForTheProcessRow) {
    SizeSetRequest request(CSizeSetData(layout), false);
    CSizeSetDlg dialog(request);
    ShowActive(dialog);
    QLineEdit* header = dialog.Field(kSizeHeader);
    QLineEdit* footer = dialog.Field(kSizeFooter);
    EXPECT_EQ(header->text(), QStringLiteral("300"));
    EXPECT_EQ(dialog.Field(kSizeProcess)->text(), QStringLiteral("1480"));

    footer->setFocus();
    footer->setText(QStringLiteral("200"));
    dialog.Field(kSizeDate)->setFocus();
    dialog.Field(kSizeDate)->setText(QStringLiteral("100"));
    header->setFocus();
    tembra::test::FlushPosted();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(dialog.Field(kSizeProcess)->text(), QStringLiteral("1300"));

    // 2100 - 1101 - 200 - 100 - 100 - 100 leaves 499.
    header->setText(QStringLiteral("1101"));
    dialog.Field(kSizeDate)->setFocus();
    tembra::test::FlushPosted();
    EXPECT_EQ(Messages(), (std::vector<UINT>{61206}));
    // A remainder of 499 is refused with 61206 and focus goes to the process row field, not back
    // to the header.
    EXPECT_TRUE(dialog.Field(kSizeProcess)->hasFocus());

    // Back in the header, 1100 leaves the process row 500.
    header->setFocus();
    header->setText(QStringLiteral("1100"));
    dialog.Field(kSizeDate)->setFocus();
    tembra::test::FlushPosted();
    // Still one message: 1100 leaves 500, which is accepted and shown.
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(dialog.Field(kSizeProcess)->text(), QStringLiteral("500"));
}

// 49 is below the range 50 to 5940 named in the message; focus stays on the field and OK is
// refused while the value stands.
TEST_F(SizeDialogTest, AValueOutsideItsRangeIsRefusedOnItsField) {
    SizeSetRequest request(CSizeSetData(layout), false);
    CSizeSetDlg dialog(request);
    ShowActive(dialog);
    dialog.Field(kSizeHeader)->setFocus();
    dialog.Field(kSizeHeader)->setText(QStringLiteral("49"));
    dialog.Field(kSizeDate)->setFocus();
    tembra::test::FlushPosted();
    ASSERT_EQ(Messages(), (std::vector<UINT>{61715}));
    EXPECT_EQ(ui->MessageBoxes()[0].text, "50 から 5940 までの整数を入力してください。");
    EXPECT_TRUE(dialog.Field(kSizeHeader)->hasFocus());
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// Enter in the header moves focus to the date field; Enter on OK accepts and the values are handed
// back indexed by the same field constants.
TEST_F(SizeDialogTest, EnterMovesOnAndOkHandsTheValuesBack) {
    SizeSetRequest request(CSizeSetData(layout), false);
    CSizeSetDlg dialog(request);
    ShowActive(dialog);
    dialog.Field(kSizeHeader)->setFocus();
    QTest::keyClick(dialog.Field(kSizeHeader), Qt::Key_Return);
    EXPECT_TRUE(dialog.Field(kSizeDate)->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
    dialog.Field(kSizeProcessLeft)->setText(QStringLiteral("50"));
    dialog.OkButton()->setFocus();
    QTest::keyClick(dialog.OkButton(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(request.data.GetValues()[kSizeProcessLeft], 50);
}

// The second argument fixes the paper: its list is disabled; otherwise all 6 papers can be picked.
TEST_F(SizeDialogTest, TheTemporaryCopysPaperCannotBeChanged) {
    SizeSetRequest temporary(CSizeSetData(layout), true);
    CSizeSetDlg fixed(temporary);
    EXPECT_FALSE(fixed.PaperList()->isEnabled());
    SizeSetRequest ordinary(CSizeSetData(layout), false);
    CSizeSetDlg free(ordinary);
    EXPECT_TRUE(free.PaperList()->isEnabled());
    EXPECT_EQ(free.PaperList()->count(), 6);
    EXPECT_EQ(free.PaperList()->itemText(3), QString::fromUtf8("Ａ３縦"));
}

// Loaded from default settings the bold width is 6, and Reset makes it 5; a thin width of 51 is
// refused at OK with the same range message the size dialog gives, and a valid one is accepted
// together with the reset width and the choice of button.
TEST_F(DialogTest, TheInitialSettingsResetAndCheckTheirWidths) {
    InitSetRequest request(CInitSetData::kStoredForm);
    CAppSettings app;
    request.data.Load(app);
    CInitSetDlg dialog(request);
    ShowActive(dialog);
    EXPECT_TRUE(dialog.BandButton(1)->isChecked());
    EXPECT_EQ(dialog.WidthField(kWidthBold)->text(), QStringLiteral("6"));
    dialog.ResetButton()->click();
    EXPECT_EQ(dialog.WidthField(kWidthBold)->text(), QStringLiteral("5"));

    dialog.WidthField(kWidthThin)->setText(QStringLiteral("51"));
    dialog.accept();
    EXPECT_EQ(Messages(), (std::vector<UINT>{61715}));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.WidthField(kWidthThin)->setText(QStringLiteral("2"));
    dialog.MultipleButton(1)->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(request.data.thinWidth, 2);
    EXPECT_EQ(request.data.boldWidth, 5);
    EXPECT_EQ(request.data.multiple, 1);
}

// Enter in a width field moves focus on and checks nothing; Enter on OK checks, refuses with the
// range message, keeps the dialog open and puts focus on the bad field.
TEST_F(DialogTest, TheInitialSettingsMoveOnWithEnterAndCloseOnlyOnOk) {
    InitSetRequest request(CInitSetData::kStoredForm);
    CAppSettings app;
    request.data.Load(app);
    CInitSetDlg dialog(request);
    ShowActive(dialog);
    dialog.WidthField(kWidthNormal)->setFocus();
    QTest::keyClick(dialog.WidthField(kWidthNormal), Qt::Key_Return);
    EXPECT_TRUE(dialog.WidthField(kWidthThin)->hasFocus());
    EXPECT_TRUE(dialog.isVisible());

    dialog.WidthField(kWidthThin)->setText(QStringLiteral("51"));
    QTest::keyClick(dialog.WidthField(kWidthThin), Qt::Key_Return);
    EXPECT_TRUE(Messages().empty()) << "Enter in a field checks nothing";
    QTest::keyClick(dialog.OkButton(), Qt::Key_Return);
    EXPECT_EQ(Messages(), (std::vector<UINT>{61715}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.WidthField(kWidthThin)->hasFocus());
    dialog.WidthField(kWidthThin)->setText(QStringLiteral("2"));
    QTest::keyClick(dialog.OkButton(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(request.data.thinWidth, 2);
}

// chosen is held by the dialog's data, not copied: the index picked from the list is written back
// to it, and opening the list on an empty name selects the index it holds.
TEST_F(DialogTest, AnInputAreaIsNamedFromTheBaseNamesOrByATypedName) {
    CMarquellDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Layout("a.lyt", 0, 0).string()));
    CPaperData& paper = doc.GetCurrentPaper();
    int chosen = 1;
    CPHeadInputArea created;
    created.SetFrameRect(CRect(100, -100, 600, -200));
    InputAreaNameRequest request(CInputAreaNameData(paper, doc.GetOwner(), created, chosen));
    CInputAreaNameDlg dialog(request);
    ShowActive(dialog);
    QComboBox* names = dialog.NameBox();
    ASSERT_EQ(names->count(), 5);
    EXPECT_EQ(names->itemText(0), QString::fromUtf8("工事名称"));
    EXPECT_EQ(names->itemText(4), QString::fromUtf8("部署名"));
    EXPECT_EQ(names->lineEdit()->maxLength(), 50);
    // Opening the list on an empty name shows the name chosen last.
    names->showPopup();
    EXPECT_EQ(names->currentIndex(), 1);
    names->hidePopup();
    emit names->activated(3);
    EXPECT_EQ(chosen, 3);

    struct Case {
        const char* typed;
        UINT message;
        const char* left; // the name box afterwards
    };
    // An empty name, blanks only, a backslash and n, and a name already placed on the paper are
    // each refused with a message; only the duplicate stays in the name box, the others leave it
    // empty.
    const Case cases[] = {
        {"", 61216, ""},
        {"　 ", 61251, ""},
        {"A\\nB", 61251, ""},
        {"工事名称", 61213, "工事名称"}, // placed on the standard layout's paper
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui->ClearRecords();
        names->setEditText(QString::fromUtf8(c.typed));
        dialog.accept();
        EXPECT_EQ(Messages(), (std::vector<UINT>{c.message}));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(names->currentText(), QString::fromUtf8(c.left));
    }
    // A default text the file cannot keep is refused where it stands; the name stays.
    ui->ClearRecords();
    names->setEditText(QString::fromUtf8("担当者"));
    dialog.DefaultTextField()->setPlainText(QStringLiteral("a\\nb"));
    dialog.accept();
    EXPECT_EQ(Messages(), (std::vector<UINT>{61251}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(names->currentText(), QString::fromUtf8("担当者"));
    EXPECT_TRUE(dialog.DefaultTextField()->hasFocus());

    ui->ClearRecords();
    // Once both are valid, OK writes the name and the default text, with its line break as CR LF,
    // to the area being created.
    dialog.DefaultTextField()->setPlainText(QStringLiteral("a\nb"));
    dialog.accept();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(created.GetName(), J("担当者"));
    EXPECT_EQ(created.GetDefaultText(), "a\r\nb");
}

// An area whose base flag is 0 cannot be renamed: the name box is disabled.
TEST_F(DialogTest, AnAreaReadAsNoBaseAreaKeepsItsName) {
    CMarquellDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Layout("a.lyt", 0, 0).string()));
    int chosen = 0;
    CPHeadInputArea area;
    area.SetBaseFlag(0);
    InputAreaNameRequest request(
        CInputAreaNameData(doc.GetCurrentPaper(), doc.GetOwner(), area, chosen));
    CInputAreaNameDlg dialog(request);
    EXPECT_FALSE(dialog.NameBox()->isEnabled());
}

// Add is enabled only while the new name field holds text, and each add empties the field; "abc"
// after "ABC" is refused with 61243, so names differing only in letter case count as the same and
// the list grows from 2 to 4.
TEST_F(DialogTest, TheBaseNamesListAddsDeletesAndIsStoredForTheNextStart) {
    BaseInputAreaNamesRequest request;
    CBaseInputAreaNameDlg dialog(request);
    ShowActive(dialog);
    ASSERT_EQ(dialog.List()->count(), 2); // from the editor's key
    EXPECT_FALSE(dialog.AddButton()->isEnabled());
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    const auto add = [&](const char* name) {
        dialog.NewNameField()->setFocus();
        QTest::keyClicks(dialog.NewNameField(), QString::fromUtf8(name));
        EXPECT_TRUE(dialog.AddButton()->isEnabled());
        dialog.AddButton()->click();
        EXPECT_FALSE(dialog.AddButton()->isEnabled());
        EXPECT_TRUE(dialog.NewNameField()->text().isEmpty());
    };
    add("ABC");
    add("AB");
    add("abc");
    EXPECT_EQ(Messages(), (std::vector<UINT>{61243}));
    ASSERT_EQ(dialog.List()->count(), 4);
    // Enter in the field moves on; it does not store the list.
    dialog.NewNameField()->setFocus();
    QTest::keyClick(dialog.NewNameField(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // The company's name goes.
    dialog.List()->setCurrentIndex(0);
    // Activating an entry enables Delete; after deleting the first entry the list shows the next
    // one.
    emit dialog.List()->activated(0);
    EXPECT_TRUE(dialog.DeleteButton()->isEnabled());
    dialog.DeleteButton()->click();
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    EXPECT_EQ(dialog.List()->currentText(), QString::fromUtf8("部署名"));

    // OK stores the list in the profile: entries numbered from 1 in list order (the deleted first
    // entry gone, so "AB" is third) and no fourth entry, with a message (61249) and CurUser
    // written as 1.
    ui->ClearRecords();
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Messages(), (std::vector<UINT>{61249}));
    EXPECT_EQ(tembra::GetProfileInt(J("固定Ｂ"), "CurUser", 0), 1u);
    EXPECT_EQ(tembra::GetProfileString(J("固定Ｂ"), "InputArea1", ""),
              J("\"部署名\", 0, 0, 0, 0, \"ＭＳ 明朝\", 24, 12, 1, 1, 0"));
    EXPECT_EQ(tembra::GetProfileString(J("固定Ｂ"), "InputArea3", ""),
              J("\"AB\", 0, 0, 0, 0, \"ＭＳ 明朝\", 24, 12, 1, 1, 0"));
    EXPECT_EQ(tembra::GetProfileString(J("固定Ｂ"), "InputArea4", ""), "");
}

// Cancel writes nothing: CurUser stays at its default of 0 and the first entry stays empty,
// although a name was added.
TEST_F(DialogTest, TheBaseNamesListCancelledWritesNothing) {
    BaseInputAreaNamesRequest request;
    CBaseInputAreaNameDlg dialog(request);
    ShowActive(dialog);
    QTest::keyClicks(dialog.NewNameField(), QStringLiteral("X"));
    dialog.AddButton()->click();
    dialog.reject();
    EXPECT_EQ(tembra::GetProfileInt(J("固定Ｂ"), "CurUser", 0), 0u);
    EXPECT_EQ(tembra::GetProfileString(J("固定Ｂ"), "InputArea1", ""), "");
}

} // namespace
} // namespace marquell
