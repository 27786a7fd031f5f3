// The parts every dialog of both programs is built from: number fields, CP932 fields, Enter,
// the colour dialog and the property-sheet frame, driven through real widgets offscreen.
#include "platform/ColorRequest.h"
#include "platform/RangeMessage.h"
#include "platform/StringTable.h"
#include "platform/qt/ColorDialog.h"
#include "platform/qt/Cp932Text.h"
#include "platform/qt/Cp932Validator.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"
#include "platform/qt/IntField.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/TextFieldCheck.h"
#include "platform/qt/TypedTextRefusal.h"

#include "support/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tembra {
namespace {

// A shown, active dialog with two fields, so that the focus can move between them.
class TwoFields : public QDialog {
public:
    // Builds two line edits in a vertical layout, then shows and activates the dialog and waits
    // until it is the active window, since checks such as hasFocus only hold in an active window.
    // The wait's result is dropped, so a window that never becomes active shows up as failed focus
    // expectations later, not here.
    TwoFields() {
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(first);
        layout->addWidget(second);
        show();
        activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(this));
    }
    // Both fields are owned by the dialog through the parent passed to new; tests reach them
    // directly to set text and focus.
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
};

// Every text is tried under both string tables. A taken text stores its value, shows nothing and
// leaves the focus on the second field; a refused one shows one exclamation box and puts the focus
// back on the first field with its whole text selected.
TEST(ReadIntFieldTest, TakesAnIntegerInRangeElseShowsItsMessageAndReturnsToTheField) {
    constexpr int kMin = 3;
    constexpr int kMax = 60;
    enum Outcome { kTaken, kNotInteger, kOutOfRange };
    struct Case {
        const char* text;
        Outcome outcome;
        int value;
    };
    // The bounds are inclusive: "3" and "60" are taken, "2" and "61" are out of range. " 12 "
    // gives 12, so surrounding spaces do not count against a text, while "" and "abc" are not
    // integers.
    const std::vector<Case> cases = {
        {"12", kTaken, 12},    {" 12 ", kTaken, 12},   {"3", kTaken, 3},
        {"60", kTaken, 60},    {"", kNotInteger, 0},   {"abc", kNotInteger, 0},
        {"2", kOutOfRange, 0}, {"61", kOutOfRange, 0},
    };
    // Each program keeps its messages: the layout editor the framework's two, Tembra one.
    struct Program {
        // Which string table is selected while the row's cases run.
        StringTableProgram table;
        // The ids passed to ReadIntField; Marquell's row gives 61712 and 61715, Tembra's
        // kRangeMessages.
        IntFieldMessages messages;
        // Tembra's not-integer text is the range text itself, so for that row both refusals read
        // the same.
        const char* notInteger;
    };
    const std::string range = "3 から 60 までの整数を入力してください。";
    const std::vector<Program> programs = {
        {StringTableProgram::Marquell, {61712, 61715}, "整数を入力してください。"},
        {StringTableProgram::Tembra, kRangeMessages, range.c_str()},
    };
    TwoFields dialog;
    test::ScopedUi ui;
    for (const Program& program : programs) {
        SelectStringTable(program.table);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("'") + c.text + "' with message " +
                         std::to_string(program.messages.outOfRange));
            // Cleared per case so MessageBoxes holds only what this call showed.
            ui->ClearRecords();
            dialog.first->setText(QString::fromUtf8(c.text));
            // The focus is moved away first, so a refusal can be seen bringing it back to the
            // first field and a taken text seen leaving it on the second.
            dialog.second->setFocus();
            // -1 lies outside 3..60, so it can only survive if ReadIntField did not write the
            // value.
            int value = -1;
            EXPECT_EQ(ReadIntField(dialog.first, kMin, kMax, value, program.messages),
                      c.outcome == kTaken);
            if (c.outcome == kTaken) {
                EXPECT_EQ(value, c.value);
                EXPECT_TRUE(ui->MessageBoxes().empty());
                EXPECT_TRUE(dialog.second->hasFocus());
                continue;
            }
            EXPECT_EQ(value, -1) << "a refused text leaves the value alone";
            ASSERT_EQ(ui->MessageBoxes().size(), 1u);
            const auto& box = ui->MessageBoxes()[0];
            if (c.outcome == kNotInteger) {
                EXPECT_EQ(box.stringId, program.messages.notInteger);
                EXPECT_EQ(box.text, program.notInteger);
            } else {
                EXPECT_EQ(box.stringId, program.messages.outOfRange);
                EXPECT_EQ(box.text, range);
            }
            // Only the icon bits are compared, masked with MB_ICONMASK, so whatever button bits
            // type holds do not matter.
            EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONEXCLAMATION);
            EXPECT_TRUE(dialog.first->hasFocus());
            // The whole text selected lets the user type straight over the refused entry.
            EXPECT_EQ(dialog.first->selectedText(), dialog.first->text());
        }
    }
    // Leaves the Tembra table selected for tests that run after this one in the same process.
    SelectStringTable(StringTableProgram::Tembra);
}

// The limit counts CP932 bytes, not characters: 64 kanji or 128 letters fill 128 bytes; 63 kanji
// plus "ab" is 126 + 2 = 128 and is taken, while "abc" makes 129 and is not.
TEST(Cp932ValidatorTest, AFieldTakesAsManyBytesAsItsLimitAndNoMore) {
    const QString kanji = QString::fromUtf8("漢"); // two bytes in CP932
    struct Case {
        QString text;
        QValidator::State state;
    };
    const std::vector<Case> cases = {
        {QString(kanji).repeated(64), QValidator::Acceptable},             // 128 bytes
        {QString(kanji).repeated(64) + 'a', QValidator::Invalid},          // 129 bytes
        {QString(QLatin1Char('a')).repeated(128), QValidator::Acceptable}, // 128 bytes
        {QString(kanji).repeated(63) + QStringLiteral("ab"), QValidator::Acceptable},
        {QString(kanji).repeated(63) + QStringLiteral("abc"), QValidator::Invalid},
        // CP932 has no such sign: it is let in, for 決定 to name it.
        {QString::fromUtf8("\xF0\x9F\x98\x80"), QValidator::Acceptable},
        {QString(), QValidator::Acceptable},
    };
    // A validator with a 128-byte limit and no parent; pos only exists because validate takes it
    // by reference.
    CCp932Validator validator(128, nullptr);
    for (const Case& c : cases) {
        QString text = c.text;
        int pos = 0;
        // On failure the CP932 byte count is printed, the number the limit is compared with.
        EXPECT_EQ(validator.validate(text, pos), c.state) << ToCp932(c.text).size() << " bytes";
    }

    // Typing into a full field adds nothing.
    QLineEdit field;
    // The field becomes the validator's parent and so owns it.
    field.setValidator(new CCp932Validator(128, &field));
    field.setText(QString(kanji).repeated(64));
    // One more letter would make 64 kanji × 2 + 1 = 129 bytes, so the key must be refused and the
    // text stay at 128.
    QTest::keyClicks(&field, QStringLiteral("a"));
    EXPECT_EQ(ToCp932(field.text()).size(), 128u);
    // The round trip through CP932 giving back the same text shows nothing in the field was lost
    // on the way.
    EXPECT_EQ(FromCp932(ToCp932(field.text())), field.text());
}

// A dialog of the base's parts with a field of each kind a dialog types in.
class TextFields : public QDialog {
public:
    // A line edit, an editable combo box and a text edit are watched for Enter; the read-only line
    // edit holds 𠮷, which CP932 lacks, and the OK cases still being accepted shows a read-only
    // field is not checked.
    TextFields() {
        line = new QLineEdit(this);
        combo = new QComboBox(this);
        combo->setEditable(true);
        plain = new QPlainTextEdit(this);
        readOnly = new QLineEdit(QString::fromUtf8("\xF0\xA0\xAE\xB7"), this);
        readOnly->setReadOnly(true);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* field : std::initializer_list<QWidget*>{line, combo, plain, readOnly}) {
            layout->addWidget(field);
        }
        auto* enter = new CEnterMovesFocus(this);
        enter->Watch({line, combo, plain});
        // The OK/Cancel box is built by MakeOkCancel with the Enter handler and placed below the
        // fields.
        buttons = MakeOkCancel(this, enter);
        layout->addWidget(buttons);
        show();
        activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(this));
    }
    // Counts accepts so that a refused OK (count 0, dialog still shown) can be told from one that
    // closed the dialog.
    void accept() override {
        ++accepted;
        QDialog::accept();
    }
    // Finds OK by the object name IdName(1) gives it, so the test presses the same button a user
    // would.
    QPushButton* Ok() const { return findChild<QPushButton*>(IdName(1)); }

    QLineEdit* line = nullptr;
    QComboBox* combo = nullptr;
    QPlainTextEdit* plain = nullptr;
    QLineEdit* readOnly = nullptr;
    QDialogButtonBox* buttons = nullptr;
    int accepted = 0;
};

// A text that reached a field other than by typing (set by code, or a text edit's insertion)
// is refused on 決定 with the same message.
TEST(TextFieldCheckTest, OkRefusesATextCp932CannotHoldThatReachedAField) {
    struct Case {
        const char* text;
        bool refused;
    };
    // "]", "=" and spaces pass, so the check is about CP932 alone and not about what the INI
    // format treats specially.
    const Case cases[] = {
        {"\xF0\xA0\xAE\xB7", true},          // 𠮷
        {"\xF0\x9F\x98\x80", true},          // 😀
        {"jos\xC3\xA9", true},               // é
        {"\xEF\xBD\xB1\xEF\xBD\xB2", false}, // half-width kana
        {"", false},
        {"]", false},
        {"=", false},
        {" x ", false},
    };
    // Field 0 is the line edit, 1 the combo box, 2 the text edit; each case gets a fresh ScopedUi
    // and dialog so records and focus never carry over.
    for (int field = 0; field < 3; ++field) {
        for (const Case& c : cases) {
            test::ScopedUi ui;
            TextFields dialog;
            const QString text = QString::fromUtf8(c.text);
            QWidget* typedInto = nullptr;
            switch (field) {
            case 0:
                dialog.line->setText(text);
                typedInto = dialog.line;
                break;
            case 1:
                dialog.combo->setEditText(text);
                typedInto = dialog.combo; // its edit passes the focus to it
                break;
            default:
                dialog.plain->insertPlainText(text);
                typedInto = dialog.plain;
                break;
            }
            // The text was put in by code, so no typing refusal ran; only the check on OK can
            // catch it.
            dialog.Ok()->click();
            if (c.refused) {
                // Exactly one message, id 5930, the same one the typing refusal below shows.
                ASSERT_EQ(ui->MessageIds(), std::vector<UINT>{5930}) << field << " " << c.text;
                EXPECT_EQ(ui->MessageBoxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
                EXPECT_EQ(dialog.accepted, 0);
                EXPECT_TRUE(dialog.isVisible());
                // The focus goes back to the field that holds the refused text so the user can
                // change it.
                EXPECT_EQ(QApplication::focusWidget(), typedInto) << field << " " << c.text;
                // TypedText reads the text back from whichever kind of field it is given; it must
                // be unchanged.
                EXPECT_EQ(TypedText(field == 1   ? static_cast<QWidget*>(dialog.combo)
                                    : field == 0 ? static_cast<QWidget*>(dialog.line)
                                                 : dialog.plain),
                          text)
                    << "the text stays as typed";
            } else {
                EXPECT_TRUE(ui->MessageBoxes().empty()) << field << " " << c.text;
                EXPECT_EQ(dialog.accepted, 1);
            }
        }
    }
}

// Where a character CP932 lacks is refused as it is typed, in a field of each kind: a key, an
// input method's commit, Ctrl+V, a drop and (in a text edit) the context menu's paste bring
// nothing of it in, the message names it once and the field keeps the focus; a text CP932 holds
// comes in as typed, and a field's own validator (its byte limit) still has its say.
TEST(TypedTextRefusalTest, EveryWayIntoAFieldRefusesWhatCp932Lacks) {
    enum class Way { Key, InputMethod, Paste, Drop, ContextMenu };
    const QString kanji = QString::fromUtf8("\xF0\xA0\xAE\xB7"); // 𠮷
    for (int field = 0; field < 3; ++field) {
        for (const Way way :
             {Way::Key, Way::InputMethod, Way::Paste, Way::Drop, Way::ContextMenu}) {
            // Only the text edit is tried with the context menu paste.
            if (way == Way::ContextMenu && field != 2) {
                continue; // a line's menu pastes through its validator, as Ctrl+V does
            }
            SCOPED_TRACE(::testing::Message()
                         << "field " << field << ", way " << static_cast<int>(way));
            test::ScopedUi ui;
            TwoFields dialog; // shown and active
            auto* line = new QLineEdit(QStringLiteral("ab"), &dialog);
            // A four-byte limit, so "ab" plus "c" still fits but a kanji after it does not.
            line->setValidator(new CCp932Validator(4, line));
            auto* combo = new QComboBox(&dialog);
            combo->setEditable(true);
            combo->setEditText(QStringLiteral("ab"));
            auto* plain = new QPlainTextEdit(QStringLiteral("ab"), &dialog);
            QWidget* fields[] = {line, combo, plain};
            // For the combo box keys and commits go to its line edit; for the text edit drops and
            // the menu go to its viewport, the widget that receives its mouse and drag events.
            QWidget* target = field == 1 ? static_cast<QWidget*>(combo->lineEdit()) : fields[field];
            QWidget* events = field == 2 ? plain->viewport() : target;
            for (QWidget* f : fields) {
                f->show();
                // Installing twice is checked by the single message id later: a refusal must not
                // be reported once per installation.
                RefuseUnstorableAsTyped(f);
                RefuseUnstorableAsTyped(f); // once is what counts
            }
            target->setFocus();
            // The cursor is put at the end, so put text is appended and the refused character's
            // place counts from "ab": a, b, x, 𠮷 makes it the fourth.
            if (auto* edit = qobject_cast<QLineEdit*>(target)) {
                edit->end(false);
            } else {
                plain->moveCursor(QTextCursor::End);
            }
            const auto put = [&](const QString& text) {
                switch (way) {
                case Way::Key:
                    // Key_unknown with a text: the text alone carries the character, as for a key
                    // with no Qt key code.
                    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text,
                                        Qt::NoModifier);
                    break;
                case Way::InputMethod: {
                    QInputMethodEvent commit;
                    commit.setCommitString(text);
                    QApplication::sendEvent(target, &commit);
                    break;
                }
                case Way::Paste:
                    QGuiApplication::clipboard()->setText(text);
                    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
                    break;
                case Way::Drop: {
                    QMimeData data;
                    data.setText(text);
                    const QPoint at = events->rect().center();
                    // Enter, move and drop are sent in that order, the order a real drag delivers
                    // them.
                    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton,
                                          Qt::NoModifier);
                    QApplication::sendEvent(events, &enter);
                    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(events, &move);
                    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(events, &drop);
                    break;
                }
                case Way::ContextMenu: {
                    QGuiApplication::clipboard()->setText(text);
                    const QPoint at = events->rect().center();
                    QContextMenuEvent open(QContextMenuEvent::Mouse, at, events->mapToGlobal(at));
                    QApplication::sendEvent(events, &open);
                    QMenu* menu = nullptr;
                    // The context menu opens as its own top-level widget; the visible one is
                    // taken.
                    for (QWidget* w : QApplication::topLevelWidgets()) {
                        if (auto* m = qobject_cast<QMenu*>(w); m != nullptr && m->isVisible()) {
                            menu = m;
                        }
                    }
                    ASSERT_NE(menu, nullptr);
                    QAction* paste = nullptr;
                    for (QAction* action : menu->actions()) {
                        // The paste entry is found by its object name rather than its shown,
                        // translatable label.
                        if (action->objectName() == QStringLiteral("edit-paste")) {
                            paste = action;
                        }
                    }
                    ASSERT_NE(paste, nullptr);
                    // As a click on the entry does: the menu goes, then its command runs.
                    menu->close();
                    // Closing first and then triggering keeps the order a click on the entry has.
                    paste->trigger();
                    break;
                }
                }
                // Lets anything the way queued run before the field and the message records are
                // checked.
                QApplication::processEvents();
            };
            // "x" is one CP932 holds, yet it is dropped too: a put that holds an unstorable
            // character brings in nothing of it.
            put(QStringLiteral("x") + kanji);
            EXPECT_EQ(TypedText(fields[field]), QStringLiteral("ab")) << "nothing of it comes in";
            ASSERT_EQ(ui->MessageIds(), std::vector<UINT>{5930});
            // Its place in the field's text as it would read ("abx𠮷"), not in what was put.
            EXPECT_NE(ui->MessageTexts().front().find("4文字目 (U+20BB7)"), std::string::npos)
                << ui->MessageTexts().front();
            const QWidget* focus = dialog.focusWidget();
            // For the combo box the focus may be reported on the combo itself or on its line edit.
            EXPECT_TRUE(focus == target || focus == fields[field]);
            // "c" makes "abc", three bytes, within the line edit's limit of four, and adds no
            // message.
            put(QStringLiteral("c"));
            EXPECT_EQ(TypedText(fields[field]), QStringLiteral("abc"))
                << "what CP932 holds comes in";
            EXPECT_EQ(ui->MessageIds().size(), 1u);
            if (field == 0) {
                put(QString::fromUtf8("\xE5\xB7\xA5")); // 工, two bytes past the limit of four
                EXPECT_EQ(line->text(), QStringLiteral("abc")) << "the field's own limit";
                EXPECT_EQ(ui->MessageIds().size(), 1u) << "refused as it always was";
            }
        }
    }
}

// A text edit with a byte limit takes what keeps within it, counted as the record keeps it (a
// kanji two bytes, a line break CR LF), from keys, the input method, Ctrl+V and over a
// selection; what would pass it is refused with the limit named, and the text stays. Keys that
// remove are never refused.
TEST(TypedTextRefusalTest, ATextEditTakesNoMoreBytesThanItsLimit) {
    // The text edit starts at seven bytes with a limit of ten.
    test::ScopedUi ui;
    TwoFields dialog;
    auto* plain = new QPlainTextEdit(QStringLiteral("abcdefg"), &dialog);
    plain->show();
    SetTextByteLimit(plain, 10);
    plain->setFocus();
    plain->moveCursor(QTextCursor::End);
    const QString kanji = QString::fromUtf8("工");
    const auto key = [&](const QString& text) {
        QTest::sendKeyEvent(QTest::Click, plain, Qt::Key_unknown, text, Qt::NoModifier);
    };
    const auto commit = [&](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(plain, &event);
    };
    const auto paste = [&](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(plain, Qt::Key_V, Qt::ControlModifier);
    };
    struct Step {
        const char* what;
        std::function<void()> put;
        QString after;
        bool refused;
    };
    // Steps trace the count: a kanji takes 7 to 9; Return adds CR LF for 11 and is refused; two
    // kanji would make 13; "x" reaches exactly 10 and is taken; "y" would make 11; Backspace drops
    // "x" back to 9.
    const QString start = QStringLiteral("abcdefg") + kanji; // 9 bytes
    const std::vector<Step> steps = {
        {"a kanji to 9 bytes", [&] { key(kanji); }, start, false},
        {"a line break to 11", [&] { QTest::keyClick(plain, Qt::Key_Return); }, start, true},
        {"a commit to 13", [&] { commit(kanji + kanji); }, start, true},
        {"one byte to 10", [&] { commit(QStringLiteral("x")); }, start + QStringLiteral("x"),
         false},
        {"one byte more", [&] { key(QStringLiteral("y")); }, start + QStringLiteral("x"), true},
        {"Backspace at the limit", [&] { QTest::keyClick(plain, Qt::Key_Backspace); }, start,
         false},
        {"a paste over everything, 10 bytes",
         [&] {
             plain->selectAll();
             // 工 is a single UTF-16 unit, so kanji[0] is the whole character; five of them are ten
             // bytes, exactly the limit, replacing the whole selection.
             paste(QString(5, kanji[0]));
         },
         QString(5, kanji[0]), false},
        {"a paste of 4 bytes over one kanji, to 12",
         [&] {
             plain->moveCursor(QTextCursor::End);
             // Selects the last kanji (two bytes); "ab工" is four bytes, so the result would be 10
             // − 2 + 4 = 12 and is refused.
             plain->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
             paste(QStringLiteral("ab") + kanji);
         },
         QString(5, kanji[0]), true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared per step so each expectation sees only that step's messages.
        ui->ClearRecords();
        step.put();
        QApplication::processEvents();
        EXPECT_EQ(plain->toPlainText(), step.after);
        if (step.refused) {
            ASSERT_EQ(ui->MessageIds(), std::vector<UINT>{5940});
            // The message names the limit both as bytes and as full-width characters, ten bytes
            // being five of them.
            EXPECT_NE(ui->MessageTexts().front().find("10 バイト（全角 5 文字）"),
                      std::string::npos)
                << ui->MessageTexts().front();
        } else {
            EXPECT_TRUE(ui->MessageIds().empty());
        }
    }
    // A text past the limit that reached the field otherwise is refused at 決定.
    ui->ClearRecords();
    // setPlainText bypasses the typing refusal; six kanji are 12 bytes, over the limit, so only
    // CheckTextFields catches them.
    plain->setPlainText(QString(6, kanji[0]));
    EXPECT_FALSE(CheckTextFields(&dialog));
    EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{5940});
}

TEST(TextFieldCheckTest, APropertySheetChecksEveryPageBeforeAnyStores) {
    test::ScopedUi ui;
    CPropertySheet sheet(QStringLiteral("sheet"), nullptr);
    int applied = 0;
    // The first page's text is fine; the second holds 𠮷, which CP932 lacks.
    auto* first = new QLineEdit(QStringLiteral("ok"));
    auto* second = new QLineEdit(QString::fromUtf8("A\xF0\xA0\xAE\xB7"));
    // Each apply counts itself and returns true; the count stays 0 only if no page was applied.
    sheet.AddPage(first, QStringLiteral("1"), [&] { return ++applied > 0; });
    sheet.AddPage(second, QStringLiteral("2"), [&] { return ++applied > 0; });
    sheet.show();
    // Waiting for the sheet to be active makes focusWidget meaningful after the refusal.
    static_cast<void>(QTest::qWaitForWindowActive(&sheet));
    sheet.OkButton()->click();
    EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{5930});
    // The bad text is on the second page, yet the first is not applied either: every page is
    // checked before any stores.
    EXPECT_EQ(applied, 0);
    EXPECT_TRUE(sheet.isVisible());
    // The sheet switches to the page holding the refused field, with the focus on it and its text
    // selected.
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(second->selectedText(), second->text());
    second->setText(QStringLiteral("AB"));
    sheet.OkButton()->click();
    // With the text fixed both pages apply and the sheet closes.
    EXPECT_EQ(applied, 2);
    EXPECT_FALSE(sheet.isVisible());
}

TEST(EnterMovesFocusTest, EnterMovesOnOrPressesItsButton) {
    // Return on a watched field moves the focus on; Enter on a field with an action runs it
    // instead; Return on OK or Cancel presses that button.
    TwoFields dialog;
    auto* ok = new QPushButton(QString::fromUtf8("決定"), &dialog);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), &dialog);
    dialog.layout()->addWidget(ok);
    dialog.layout()->addWidget(cancel);
    int accepted = 0;
    int cancelled = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++accepted; });
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelled; });
    auto* enter = new CEnterMovesFocus(&dialog);
    enter->Watch({dialog.first});
    enter->SetButtons(ok, cancel);
    int opened = 0;
    enter->SetAction(dialog.second, [&] { ++opened; });

    dialog.first->setFocus();
    QTest::keyClick(dialog.first, Qt::Key_Return);
    EXPECT_TRUE(dialog.second->hasFocus());
    // Key_Enter is the keypad key; it is handled like Return here.
    QTest::keyClick(dialog.second, Qt::Key_Enter);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(dialog.second->hasFocus()) << "its own action instead of moving on";
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(cancelled, 1);
}

// The first OK applies page one, then page two refuses; the sheet stays open and shows page two.
// The second OK applies page one again, then page two, and closes accepted.
TEST(PropertySheetTest, OkAppliesThePagesInOrderAndStaysOnTheOneThatRefuses) {
    std::vector<int> applied;
    bool secondTakes = false;
    CPropertySheet sheet(QStringLiteral("sheet"), nullptr);
    EXPECT_EQ(sheet.OkButton()->text(), QString::fromUtf8("決定"));
    EXPECT_EQ(sheet.CancelButton()->text(), QString::fromUtf8("取消"));
    sheet.AddPage(new QWidget, QStringLiteral("one"), [&] {
        applied.push_back(1);
        return true;
    });
    sheet.AddPage(new QWidget, QStringLiteral("two"), [&] {
        applied.push_back(2);
        return secondTakes;
    });
    sheet.show();
    ASSERT_EQ(sheet.Tabs()->count(), 2);
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 0);

    sheet.OkButton()->click();
    // Page one was applied even though page two then refused; the refusal stops the close, not the
    // earlier apply.
    EXPECT_EQ(applied, (std::vector<int>{1, 2}));
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 1);

    applied.clear();
    secondTakes = true;
    sheet.OkButton()->click();
    EXPECT_EQ(applied, (std::vector<int>{1, 2}));
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

// Cancel runs no apply and leaves the result Rejected.
TEST(PropertySheetTest, CancelAppliesNothing) {
    int applied = 0;
    CPropertySheet sheet(QStringLiteral("sheet"), nullptr);
    sheet.AddPage(new QWidget, QStringLiteral("one"), [&] { return ++applied > 0; });
    sheet.show();
    sheet.CancelButton()->click();
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
}

// Answers the colour dialog once it is open: picks a colour, then OK or Cancel; records the
// colour the dialog started from.
void AnswerColorDialog(bool ok, QColor& preset, bool& native) {
    // A zero-delay shot fires on the first turn of the event loop, which is inside the colour
    // dialog's modal loop, so by then the dialog is the active modal widget.
    QTimer::singleShot(0, [ok, &preset, &native] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        // A failed assertion here only leaves the lambda; the dialog is then never answered.
        ASSERT_NE(dialog, nullptr);
        preset = dialog->currentColor();
        // The test expects the dialog drawn by Qt, not the platform's own, which could not be
        // driven through these calls.
        native = !dialog->testOption(QColorDialog::DontUseNativeDialog);
        // A colour is picked before either answer, so Cancel shows the pick is dropped.
        dialog->setCurrentColor(QColor(10, 20, 30));
        if (ok) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

TEST(ColorDialogTest, StartsFromTheRequestsColourAndCancelChangesNothing) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ColorRequest request;
        EXPECT_STREQ(request.Name(), "Color");
        request.color = RGB(200, 100, 50);
        QColor preset;
        // Starts true so that a lambda which never ran would fail the check that the dialog was
        // not native.
        bool native = true;
        AnswerColorDialog(ok, preset, native);
        // RUNColorDialog answers IDOK or IDCANCEL as the dialog was answered, and the dialog must
        // have opened on the request's colour.
        EXPECT_EQ(RunColorDialog(request, nullptr), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(preset, QColor(200, 100, 50));
        EXPECT_FALSE(native);
        // The request's colour changes only on OK, to the 10, 20, 30 picked.
        EXPECT_EQ(request.color, ok ? RGB(10, 20, 30) : RGB(200, 100, 50));
    }
}

} // namespace
} // namespace tembra
