// The term bar's history between runs, its clearing command and its edit field: the history file
// read when the bar is made (cut, damaged or missing files too) and rewritten at closing, the
// question before the list is emptied, the text the next key is compared with, and what Delete
// in the field does in each operation and mode of the active chart.
#include "ShellFixture.h"

#include "model/ConfigBase.h"
#include "model/ConfigPath.h"
#include "model/OperationState.h"
#include "platform/Sjis.h"
#include "shell/YogoBar.h"
#include "shell/YogoEdit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tembra {
namespace {

// Creates the parent folders first, since the history file's folder may not exist yet. Binary mode
// writes the bytes exactly as given, so the \r\n line ends and any raw bytes reach the file
// unchanged. The temporary stream is closed at the end of the statement.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class TermHistoryTest : public test::ShellFixture {
protected:
    // Asks the running program's configuration for the path, so it is only valid while an app is
    // running.
    std::filesystem::path HistoryFile() {
        return ConfigPathToFs(app->Config().GetPath().GetHistoryFilePath());
    }
    // The path the program reads its history from, known before the run that reads it.
    std::filesystem::path HistoryFileOfTheNextRun() {
        EXPECT_FALSE(Start());
        const std::filesystem::path file = HistoryFile();
        EndApp();
        return file;
    }
    CYogoBar& Bar() { return *Frame().YogoBar(); }
    QComboBox* Terms() { return Bar().YogoCombo(); }
    // The history holds CP932 strings. Converting each entry to UTF-8 lets the cases compare
    // against plain source literals.
    std::vector<std::string> Utf8History() {
        std::vector<std::string> entries;
        for (const std::string& entry : app->State().GetYogoHistory()) {
            entries.push_back(Sjis::ToUtf8(entry));
        }
        return entries;
    }
};

TEST_F(TermHistoryTest, TheBarReadsWhatTheFileHolds) {
    const std::string dbcs = Sjis::FromUtf8("あ");
    struct Case {
        const char* name;
        std::string bytes; // the file's contents (CP932); empty: no file
        std::vector<std::string> expected;
    };
    // Each case gets a fresh file and a fresh run. For example, keys 0, 1, 2 and 4 give a, b and
    // c, because reading stops at the missing key 3.
    const Case cases[] = {
        {"no file", "", {}},
        {"keys up to the first missing one",
         "[PUBLIC]\r\n0=a\r\n1=b\r\n2=c\r\n4=e\r\n",
         {"a", "b", "c"}},
        {"an empty value ends the list", "[PUBLIC]\r\n0=a\r\n1=\r\n2=c\r\n", {"a"}},
        {"a long value is cut before a double-byte character it would split",
         "[PUBLIC]\r\n0=" + std::string(255, 'x') + dbcs + "y\r\n",
         {std::string(255, 'x')}},
        {"a damaged file gives what reads",
         std::string("[PUBLIC]\r\n0=a\r\n\0\0\x81\xFF garbage\r\n[\r\n1=b\r\n", 37),
         {"a"}},
        {"another section only", "[PRIVATE]\r\n0=a\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = HistoryFileOfTheNextRun();
        // Removes any file left by the previous case, so a case with empty bytes really starts
        // with no file.
        std::filesystem::remove_all(file);
        if (!c.bytes.empty()) {
            WriteFile(file, c.bytes);
        }
        ASSERT_FALSE(Start());
        ASSERT_NE(Frame().YogoBar(), nullptr);
        EXPECT_EQ(Utf8History(), c.expected);
        EndApp();
    }
}

TEST_F(TermHistoryTest, AnUnreadableFileGivesAnEmptyListAndTheBar) {
    const std::filesystem::path file = HistoryFileOfTheNextRun();
    // Making a folder below the history path turns that path into a directory, so it cannot be
    // read as a file.
    std::filesystem::create_directories(file / "sub");
    ASSERT_FALSE(Start());
    ASSERT_NE(Frame().YogoBar(), nullptr);
    EXPECT_TRUE(app->State().GetYogoHistory().empty());
    app->State().AddYogoHistory("a");
    // Closing cannot write it either and goes on; what was there stays.
    EXPECT_TRUE(Frame().close());
    EXPECT_TRUE(std::filesystem::is_directory(file / "sub"));
}

TEST_F(TermHistoryTest, ClosingRewritesTheFileAndTheNextRunReadsIt) {
    const std::filesystem::path file = HistoryFileOfTheNextRun();
    // Keys that the new list no longer holds go; other sections stay.
    WriteFile(file, "[PUBLIC]\r\n0=old\r\n1=older\r\n2=oldest\r\n[Other]\r\nk=v\r\n");
    ASSERT_FALSE(Start());
    // Emptied first, so the written list holds exactly the two entries added next, in that order.
    Bar().ClearHistory();
    app->State().AddYogoHistory(Sjis::FromUtf8("基礎"));
    app->State().AddYogoHistory("b");
    EXPECT_TRUE(Frame().close());
    const std::string written = test::TempDir::Read(file);
    EXPECT_EQ(written.find("old"), std::string::npos) << written;
    EXPECT_NE(written.find("k=v"), std::string::npos) << written;

    // A second run reads back what closing wrote, including the CP932 entry, converted again for
    // the comparison.
    ASSERT_FALSE(Start());
    EXPECT_EQ(Utf8History(), (std::vector<std::string>{"基礎", "b"}));
}

TEST_F(TermHistoryTest, ClearingAsksFirst) {
    ASSERT_FALSE(Start());
    struct Case {
        const char* name;
        int answer;
        bool emptied;
    };
    const Case cases[] = {{"No keeps the list", IDNO, false}, {"Yes empties it", IDYES, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Re-adds an entry on every case, so the Yes case has something to empty even after an
        // earlier case.
        app->State().AddYogoHistory("a");
        Terms()->setEditText("typed");
        Terms()->lineEdit()->setModified(true);
        // The answer is queued before the command runs, because the message box it raises takes
        // the queued answer.
        ui.QueueAnswer(c.answer);
        app->Router().Execute(33041);
        ASSERT_FALSE(ui.MessageBoxes().empty());
        EXPECT_EQ(ui.MessageBoxes().back().stringId, 5087U);
        EXPECT_EQ(app->State().GetYogoHistory().empty(), c.emptied);
        // Whatever the answer, the edit field's text and its modified flag stay untouched; only
        // the history is affected.
        EXPECT_EQ(Terms()->currentText(), "typed") << "the field keeps its text";
        EXPECT_TRUE(Terms()->lineEdit()->isModified());
    }
}

TEST_F(TermHistoryTest, AKeyMarksATextTheProgramPutInWithoutTellingTheField) {
    ASSERT_FALSE(Start());
    Frame().show();
    QApplication::setActiveWindow(&Frame());
    CYogoEdit* edit = Bar().Edit();
    struct Case {
        const char* name;
        std::string lastText; // CP932
        bool sync;            // the field's own text becomes the last text
        bool marked;
    };
    const Case cases[] = {
        {"a text other than the last", "other", false, true},
        {"the same text", "shown", false, false},
        {"the field's text made the last one", "other", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Terms()->setEditText("shown");
        // Cleared before the key, so any modified flag seen afterwards comes only from the key's
        // handling.
        edit->setModified(false);
        app->State().SetLastText(c.lastText);
        if (c.sync) {
            app->State().SyncLastText();
        }
        // A key that changes no text: only the comparison can mark the field.
        QTest::keyClick(edit, Qt::Key_Shift);
        // Shift changes no text. The field is marked only when its text differs from the stored
        // last text, and SyncLastText removes that difference.
        EXPECT_EQ(edit->isModified(), c.marked);
        EXPECT_EQ(edit->LastText(), "shown");
    }
    // Setting the term text through the state updates the field's last text at once, without any
    // key.
    app->State().SetYogoText("put");
    EXPECT_EQ(edit->LastText(), "put");
}

TEST_F(TermHistoryTest, DeleteInTheFieldDeletesChartObjectsOrText) {
    test::TempDir files;
    const std::filesystem::path sample = test::CopyOfSample(files, "sample.tbr");
    ASSERT_FALSE(Start());
    Frame().show();
    QApplication::setActiveWindow(&Frame());
    CTembraDoc* doc = app->OpenDocumentFile(sample.string());
    ASSERT_NE(doc, nullptr);
    QApplication::processEvents();
    CYogoEdit* edit = Bar().Edit();
    int sent = 0;
    // Replaces the delete command with a counter, so each case can tell a sent command apart from
    // an ordinary text edit.
    edit->SetDeleteCommand([&sent] { ++sent; });

    using S = COperationState;
    struct Case {
        const char* name;
        LONG operation;
        LONG mode;
        WORD state;
        bool modified;
        bool selection; // "bc" of "abc" selected, else the cursor before "a"
        bool sends;
        QString textAfter; // the key passed on edits the text
    };
    const Case cases[] = {
        {"edit, term, untouched selection", S::kOpEdit, S::kModeYogo, 0, false, true, true, "abc"},
        {"edit, term, typed", S::kOpEdit, S::kModeYogo, 0, true, true, false, "a"},
        {"edit, term, no selection", S::kOpEdit, S::kModeYogo, 0, false, false, false, "bc"},
        {"edit, event, untouched selection", S::kOpEdit, S::kModeEvent, 0, false, true, true,
         "abc"},
        {"edit, item, untouched selection", S::kOpEdit, S::kModeKoumoku, 0, false, true, true,
         "abc"},
        {"draw, item, untouched selection", S::kOpDraw, S::kModeKoumoku, 0, false, true, true,
         "abc"},
        {"draw, term, untouched", S::kOpDraw, S::kModeYogo, 0, false, false, true, "abc"},
        {"draw, term, typed", S::kOpDraw, S::kModeYogo, 0, true, false, false, "bc"},
        {"edit, process, untouched", S::kOpEdit, S::kModeKoutei, 0, false, false, true, "abc"},
        {"progress line, sub-state 0", S::kOpEdit, S::kModeShincyoku, 0, false, false, true, "bc"},
        {"progress line, sub-state 0, typed", S::kOpDraw, S::kModeShincyoku, 0, true, false, true,
         "bc"},
        {"progress line, later sub-state", S::kOpEdit, S::kModeShincyoku, 1, false, false, false,
         "bc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mode is changed before operation. The two ASSERTs confirm both values took, so a case
        // cannot pass with a stale mode.
        doc->GetState().GetOperation().ChangeMode(c.mode);
        doc->GetState().GetOperation().ChangeOperation(c.operation);
        doc->GetState().GetOperation().SetState(c.state);
        ASSERT_EQ(doc->GetState().GetOperation().GetMode(), c.mode);
        ASSERT_EQ(doc->GetState().GetOperation().GetOperation(), c.operation);
        Terms()->setEditText("abc");
        if (c.selection) {
            // Selects "bc". A textAfter of "a" means the selection was deleted as text, and "abc"
            // means the key went to the command instead.
            edit->setSelection(1, 2);
        } else {
            edit->setCursorPosition(0);
        }
        edit->setModified(c.modified);
        // Reset on every case, because the counter is shared. The progress-line cases show both
        // effects at once: with sub-state 0 the command is sent and "a" is also deleted.
        sent = 0;
        QTest::keyPress(edit, Qt::Key_Delete);
        EXPECT_EQ(sent, c.sends ? 1 : 0);
        EXPECT_EQ(edit->text(), c.textAfter);
    }
}

TEST_F(TermHistoryTest, TheChartsAcceleratorsPassTheFieldBy) {
    ASSERT_FALSE(Start());
    Frame().show();
    QApplication::setActiveWindow(&Frame());
    CYogoEdit* edit = Bar().Edit();
    edit->setFocus();
    test::WaitUntil([edit] { return edit->hasFocus(); });
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        UINT command;
    };
    const Case cases[] = {
        // (Cut, copy, paste and select all are the field's own editing keys.)
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, 57643},
        {"F5", Qt::Key_F5, Qt::NoModifier, 32927},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* action = Frame().Action(c.command);
        ASSERT_NE(action, nullptr);
        int triggered = 0;
        // The connection is kept so it can be dropped right after the key. Otherwise later cases
        // would count this action's triggers too.
        const QMetaObject::Connection counting =
            QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });
        Terms()->setEditText("abc");
        edit->selectAll();
        QTest::keyClick(edit, c.key, c.modifiers);
        QObject::disconnect(counting);
        EXPECT_EQ(triggered, 1);
        // The whole text was selected, so an unchanged "abc" shows the key did not edit the field.
        EXPECT_EQ(edit->text(), "abc");
    }
    // Keys of its own the field still takes.
    edit->setCursorPosition(3);
    // With the cursor at the end, Backspace removes "c". The field still handles its own editing
    // keys.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "ab");
}

TEST_F(TermHistoryTest, TheFieldTakes128BytesOfTyping) {
    ASSERT_FALSE(Start());
    CYogoEdit* edit = Bar().Edit();
    struct Case {
        const char* name;
        QString start;
        QString typed;
        QString expected;
    };
    // Limits are counted in CP932 bytes. 127 a plus a two-byte kanji makes 129 and is refused,
    // while 127 plus b makes 128 and is accepted. Likewise 63 kanji (126 bytes) plus one more
    // makes 128 and is accepted, but 64 kanji (128 bytes) plus one makes 130 and is refused.
    const Case cases[] = {
        {"a kanji past 127 bytes", QString(127, 'a'), QString::fromUtf8("あ"), QString(127, 'a')},
        {"a letter up to 128 bytes", QString(127, 'a'), "b", QString(127, 'a') + "b"},
        {"a kanji after 63", QString(63, QChar(0x3042)), QString::fromUtf8("い"),
         QString(63, QChar(0x3042)) + QString::fromUtf8("い")},
        {"a 65th kanji", QString(64, QChar(0x3042)), QString::fromUtf8("い"),
         QString(64, QChar(0x3042))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Terms()->setEditText(c.start);
        // Moves the cursor to the end without selecting, so the typed text is appended rather than
        // replacing a selection.
        edit->end(false);
        // Typed as an input method hands the text over (QTest types ASCII only).
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.typed);
        QApplication::sendEvent(edit, &key);
        EXPECT_EQ(edit->text(), c.expected);
    }
}

TEST_F(TermHistoryTest, WithoutAChartDeleteEditsTheText) {
    ASSERT_FALSE(Start());
    // No chart is open in this run, so Delete only edits the text.
    CYogoEdit* edit = Bar().Edit();
    int sent = 0;
    edit->SetDeleteCommand([&sent] { ++sent; });
    Terms()->setEditText("abc");
    edit->setCursorPosition(0);
    edit->setModified(false);
    QTest::keyPress(edit, Qt::Key_Delete);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(edit->text(), "bc");
}

} // namespace
} // namespace tembra
