// The resource windows over a document: the rows enabled as the table grows, the next page's
// free slot, the chart redrawn after a rename only, a quantity out of range refused, 決定 on the
// selected processes, Esc back to process mode, and the place written by the shown window only.
#include "dialogs/settings/ResourceEditDlg.h"
#include "dialogs/settings/ResourceInputDlg.h"

#include "document/ChartTerms.h"
#include "document/DocTestSupport.h"
#include "document/ShigenWindows.h"
#include "document/parts/ChartResources.h"
#include "model/ConfigPath.h"
#include "model/Koutei.h"
#include "model/OperationState.h"
#include "model/Shigen.h"
#include "model/Yogo.h"
#include "platform/Profile.h"
#include "platform/RangeMessage.h"
#include "support/ScriptedUi.h"
#include "support/SourceTree.h"
#include "support/SteppedRecords.h"
#include "support/TempDir.h"
#include "support/qt/DialogControls.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>

namespace tembra {
namespace {

using test::Control;
using test::J;
using Op = COperationState;

// The frame's part as these tests need it: the edits of a document, and its going, reach the
// window.
class WindowFor : public IShigenWindows {
public:
    WindowFor(CAppState& state, CResourceDlgBase& window) : m_state(state), m_window(window) {
        m_state.SetShigenWindows(this);
    }
    ~WindowFor() override { m_state.SetShigenWindows(nullptr); }
    WindowFor(const WindowFor&) = delete;
    WindowFor& operator=(const WindowFor&) = delete;

    std::vector<CShigenData> GetInputEntries() override { return m_window.Entries(); }
    void ShowKoutei(const CKoutei*) override {}
    const CKoutei* GetInputKoutei() override { return nullptr; }
    void SetInputKoutei(const CKoutei*) override {}
    void ChartChanged(const CTembraDoc& document, ChartChange kinds) override {
        m_window.ChartChanged(document, kinds);
    }
    void DocumentGone(const CTembraDoc& document) override { m_window.DocumentGone(document); }

private:
    CAppState& m_state;
    CResourceDlgBase& m_window;
};

class ResourceDlgTest : public ::testing::Test {
protected:
    ResourceDlgTest() {
        doc.GetState().GetOperation().SetMode(Op::kModeShigen);
        doc.GetState().GetOperation().SetOperation(Op::kOpEdit);
    }

    QLineEdit* Name(const QWidget& d, int row) {
        return Control<QLineEdit>(d, CResourceDlgBase::IDC_NAME1 + row);
    }
    QComboBox* Quantity(const QWidget& d, int row) {
        return Control<QComboBox>(d, CResourceDlgBase::IDC_QUANTITY1 + row);
    }
    // Per row "NQ": name and quantity enabled (upper case) or disabled ("-").
    std::string Enabled(const QWidget& d) {
        std::string states;
        for (int r = 0; r < 5; ++r) {
            states += Name(d, r)->isEnabled() ? 'N' : '-';
            states += Quantity(d, r)->isEnabled() ? 'Q' : '-';
            states += ' ';
        }
        return states;
    }
    // Typing as the user types: the whole text replaced in one edit.
    static void Type(QLineEdit* field, const char* utf8) {
        field->selectAll();
        field->insert(QString::fromUtf8(utf8));
    }
    // The document made as the program makes a chart, which its own form reads back (the bytes
    // the tests compare are written from such a copy).
    void MakeChart() {
        const std::filesystem::path master =
            std::filesystem::path(test::SourceDir()) / "data" / CConfigPath::kMasterLayout;
        std::filesystem::copy_file(master, paths.Shipped() / CConfigPath::kMasterLayout,
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(doc.OnNewDocument());
        doc.GetState().GetOperation().SetMode(Op::kModeShigen);
        doc.GetState().GetOperation().SetOperation(Op::kOpEdit);
    }
    CKoutei* AddSelected(int day) {
        const CChartPos pos =
            test::Pos(test::Day(2005, 6, day), test::Day(2005, 6, day + 3), day, day);
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos);
        CKoutei* raw = process.release();
        raw->Select();
        doc.GetState().AddSel(raw);
        return raw;
    }

    test::ScopedPaths paths;
    test::ScopedAppState app;
    test::ScopedUi ui;
    CTembraDoc doc;
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
};

TEST_F(ResourceDlgTest, TheTableGrowsRowByRowOntoTheNextPage) {
    CResourceInputDlg dialog;
    dialog.SetResourceList(&doc, true);
    EXPECT_EQ(Enabled(dialog), "N- -- -- -- -- ");
    auto* next = Control<QPushButton>(dialog, CResourceDlgBase::IDC_NEXT);
    auto* prev = Control<QPushButton>(dialog, CResourceDlgBase::IDC_PREV);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(prev->isEnabled());

    Type(Name(dialog, 0), "大工");
    ASSERT_EQ(doc.GetState().GetShigenNames().size(), 1u);
    EXPECT_EQ(doc.GetState().GetShigenNames()[0]->GetNumber(), 1);
    EXPECT_EQ(doc.GetState().GetShigenNames()[0]->GetName(), J("大工"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Enabled(dialog), "NQ N- -- -- -- ");

    for (int r = 1; r < 5; ++r) {
        Type(Name(dialog, r), "x");
    }
    EXPECT_EQ(doc.GetState().GetShigenNames().size(), 5u);
    EXPECT_TRUE(next->isEnabled());
    next->click();
    EXPECT_EQ(Enabled(dialog), "N- -- -- -- -- ");
    EXPECT_EQ(dialog.focusWidget(), Name(dialog, 0)) << "the free slot takes the focus";
    EXPECT_TRUE(prev->isEnabled());
    prev->click();
    EXPECT_EQ(Name(dialog, 0)->text().toStdString(), "大工");
    EXPECT_EQ(dialog.focusWidget(), Quantity(dialog, 0));
}

TEST_F(ResourceDlgTest, LeavingARenamedEntryRedrawsTheChart) {
    doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 0, "old"));
    CResourceInputDlg dialog;
    dialog.SetResourceList(&doc, true);
    QLineEdit* name = Name(dialog, 0);
    struct Case {
        const char* typed;
        bool redrawn;
    };
    for (const Case& c : {Case{"old", false}, Case{"new", true}}) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(name, &in);
        Type(name, c.typed);
        const std::uint64_t before = doc.GetUpdateCount();
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(name, &out);
        EXPECT_EQ(doc.GetUpdateCount() != before, c.redrawn) << c.typed;
    }
}

TEST_F(ResourceDlgTest, AQuantityOutOfRangeIsRefusedAndTheTableKeepsItsValue) {
    doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 5, "a"));
    CResourceInputDlg dialog;
    dialog.show();
    dialog.SetResourceList(&doc, true);
    QLineEdit* field = Quantity(dialog, 0)->lineEdit();
    for (const char* text : {"70000", "abc"}) {
        ui->ClearRecords();
        Type(field, text);
        Name(dialog, 0)->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{IDS_VALUE_RANGE}) << text;
        EXPECT_EQ(doc.GetState().GetShigenNames()[0]->GetQuantity(), 5) << text;
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.focusWidget() == field || dialog.focusWidget() == Quantity(dialog, 0))
            << text;
    }
    ui->ClearRecords();
    Type(field, "65535");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(ui->MessageIds().empty());
    EXPECT_EQ(doc.GetState().GetShigenNames()[0]->GetQuantity(), 65535);
}

TEST_F(ResourceDlgTest, ApplyGivesTheSelectedProcessesTheQuantitiesInOneStep) {
    doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 0, "a"));
    doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(2, 0, "b"));
    CKoutei* first = AddSelected(1);
    AddSelected(10);
    CResourceEditDlg dialog;
    dialog.SetResourceList(&doc, true);
    dialog.ShowKoutei(first);
    EXPECT_EQ(Control<QLabel>(dialog, CResourceEditDlg::IDC_REAL_DAYS)->text().toStdString(),
              "3日");
    Type(Quantity(dialog, 1)->lineEdit(), "4");
    Control<QPushButton>(dialog, CResourceEditDlg::IDC_APPLY)->click();

    ASSERT_EQ(doc.GetState().GetSelCount(), 2);
    for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
        const auto* process = static_cast<CKoutei*>(doc.GetState().GetNextSel(pos));
        ASSERT_EQ(process->GetShigen()->GetCount(), 1);
        EXPECT_EQ(process->GetShigen()->GetEntries()[0]->GetNumber(), 2);
        EXPECT_EQ(process->GetShigen()->GetEntries()[0]->GetQuantity(), 4);
    }
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
    for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
        EXPECT_EQ(static_cast<CKoutei*>(doc.GetState().GetNextSel(pos))->GetShigen()->GetCount(),
                  0);
    }
}

// 決定 after quantities typed into the edit window, then its undo: the chart's file is again
// the bytes it was (the table's quantities included), and the rows show the table as it is, so
// that the next 決定 does not stamp the undone quantities onto other processes. A redo gives the
// edit back whole.
TEST_F(ResourceDlgTest, TheUndoOfApplyGivesTheTableBackWithTheProcesses) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> typed; // row, quantity
    };
    MakeChart();
    const Case cases[] = {
        {"one quantity: 大工 2 -> 3", {{0, "3"}}},
        {"two rows typed before 決定", {{0, "3"}, {1, "1"}}},
        {"one row typed over twice", {{0, "4"}, {0, "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().FreeAllObjects();
        doc.GetState().GetShigenNames().clear();
        doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 2, J("大工")));
        doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(2, 0, J("左官")));
        CKoutei* process = AddSelected(1);
        auto resources = std::make_unique<CShigen>();
        resources->AddShigenData(std::make_unique<CShigenData>(1, 2));
        process->SetShigen(std::move(resources));
        CResourceEditDlg dialog;
        const WindowFor frame(app.Get(), dialog);
        dialog.SetResourceList(&doc, true);
        dialog.ShowKoutei(process);
        std::vector<BYTE> before;
        ASSERT_EQ(doc.WriteNativeBytes(kCurrentFileVersion, before), 0);

        for (const auto& [row, text] : c.typed) {
            Type(Quantity(dialog, row)->lineEdit(), text);
        }
        Control<QPushButton>(dialog, CResourceEditDlg::IDC_APPLY)->click();
        POSITION pos = doc.GetState().GetHeadSelPosition();
        ASSERT_NE(pos, nullptr);
        const auto* given = static_cast<CKoutei*>(doc.GetState().GetNextSel(pos));
        EXPECT_EQ(given->GetShigen()->GetEntries()[0]->GetQuantity(), 3);
        std::vector<BYTE> edited;
        ASSERT_EQ(doc.WriteNativeBytes(kCurrentFileVersion, edited), 0);

        ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
        std::vector<BYTE> undone;
        ASSERT_EQ(doc.WriteNativeBytes(kCurrentFileVersion, undone), 0);
        EXPECT_TRUE(undone == before) << "the file after the undo is the file before the edit";
        EXPECT_EQ(doc.GetState().GetShigenNames()[0]->GetQuantity(), 2);
        EXPECT_EQ(Quantity(dialog, 0)->currentText().toStdString(), "2") << "the rows follow";
        EXPECT_EQ(dialog.Entries()[0].GetQuantity(), 2) << "what the next 決定 gives";

        ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
        std::vector<BYTE> redone;
        ASSERT_EQ(doc.WriteNativeBytes(kCurrentFileVersion, redone), 0);
        EXPECT_TRUE(redone == edited);
    }
}

// Picking a process shows its quantities and changes nothing of the chart: its file stays the
// bytes it was, nothing is recorded and the chart is not marked. What the user then does is one
// recorded edit whose undo gives the bytes before the pick back.
TEST_F(ResourceDlgTest, APickShowsTheQuantitiesAndChangesNothingOfTheChart) {
    struct Case {
        const char* what;
        const char* typed; // into row 2 (左官) before 決定; null: no typing
        bool apply;
        int undos;
    };
    const Case cases[] = {
        {"a pick alone", nullptr, false, 0},
        {"決定 of what the pick shows, undone", nullptr, true, 1},
        {"a quantity typed after the pick, undone", "4", false, 1},
        {"a quantity typed and 決定, undone", "4", true, 1},
    };
    MakeChart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().FreeAllObjects();
        doc.GetState().GetUndoHistory().Forget();
        doc.GetState().GetShigenNames().clear();
        // The table holds quantities of its own that the picked process does not have.
        doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 0, J("大工")));
        doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(2, 5, J("左官")));
        const CChartPos pos = test::Pos(test::Day(2027, 6, 1), test::Day(2027, 6, 4), 1, 1);
        CKoutei* process = doc.GetState().CreateKoutei(&pos).release();
        process->Select();
        doc.GetState().AddSel(process);
        auto resources = std::make_unique<CShigen>();
        resources->AddShigenData(std::make_unique<CShigenData>(1, 2));
        process->SetShigen(std::move(resources));
        doc.SetModifiedFlag(FALSE);
        CResourceEditDlg dialog;
        const WindowFor frame(app.Get(), dialog);
        dialog.SetResourceList(&doc, true);
        std::vector<BYTE> before;
        ASSERT_EQ(doc.WriteNativeBytes(kCurrentFileVersion, before), 0);

        dialog.ShowKoutei(process);
        EXPECT_EQ(Quantity(dialog, 0)->currentText().toStdString(), "2");
        EXPECT_EQ(Quantity(dialog, 1)->currentText().toStdString(), "");
        ASSERT_EQ(dialog.Entries().size(), 2u);
        EXPECT_EQ(dialog.Entries()[0].GetQuantity(), 2) << "what 決定 gives";
        EXPECT_EQ(dialog.Entries()[1].GetQuantity(), 0);
        std::vector<BYTE> picked;
        ASSERT_EQ(doc.WriteNativeBytes(kCurrentFileVersion, picked), 0);
        EXPECT_TRUE(picked == before) << "the pick changed the chart's bytes";
        EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
        EXPECT_FALSE(doc.IsModified());

        if (c.typed != nullptr) {
            Type(Quantity(dialog, 1)->lineEdit(), c.typed);
        }
        if (c.apply) {
            Control<QPushButton>(dialog, CResourceEditDlg::IDC_APPLY)->click();
            POSITION pos = doc.GetState().GetHeadSelPosition();
            ASSERT_NE(pos, nullptr);
            const auto& given =
                static_cast<CKoutei*>(doc.GetState().GetNextSel(pos))->GetShigen()->GetEntries();
            ASSERT_EQ(given.size(), c.typed != nullptr ? 2u : 1u);
            EXPECT_EQ(given[0]->GetQuantity(), 2);
        }
        for (int i = 0; i < c.undos; ++i) {
            ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
        }
        EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo()) << "one step";
        std::vector<BYTE> after;
        ASSERT_EQ(doc.WriteNativeBytes(kCurrentFileVersion, after), 0);
        EXPECT_TRUE(after == before) << "the bytes before the pick";
    }
}

// The input window applies to the process it names (by its first term, else by its dates): a
// quantity typed goes to it at once, the copy that takes its place staying the window's. Each
// change the window makes is one undo step, typing on in the same field continuing it; an undo
// puts the table and the process back, and the rows show the table as it is again.
TEST_F(ResourceDlgTest, EachChangeOfTheInputWindowIsOneUndoStep) {
    doc.GetState().GetOperation().SetOperation(Op::kOpDraw);
    doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 0, "a"));
    doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(2, 0, "b"));
    CKoutei* process = AddSelected(1);
    CKoutei* unnamed = AddSelected(10);
    doc.GetState().UnselectAll(FALSE);
    std::unique_ptr<CYogo> term = doc.GetTerms().CreateYogo();
    term->SetText(J("仮設"));
    process->AddYogo(term, TRUE);
    CResourceInputDlg dialog;
    const WindowFor frame(app.Get(), dialog);
    dialog.SetResourceList(&doc, true);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "資源入力設定");
    const auto entries = [&dialog] {
        std::vector<std::pair<int, int>> all;
        if (const CKoutei* given = dialog.InputKoutei()) {
            for (const auto& entry : given->GetShigen()->GetEntries()) {
                all.emplace_back(entry->GetNumber(), entry->GetQuantity());
            }
        }
        return all;
    };
    using Entries = std::vector<std::pair<int, int>>;

    dialog.SetInputKoutei(process);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "資源入力設定［仮設］");
    Type(Quantity(dialog, 0)->lineEdit(), "3");
    Type(Quantity(dialog, 0)->lineEdit(), "35");
    EXPECT_NE(dialog.InputKoutei(), process) << "a copy in its place";
    EXPECT_EQ(entries(), (Entries{{1, 35}}));
    EXPECT_EQ(doc.GetState().GetShigenNames()[0]->GetQuantity(), 35);

    // The typing of one field is one step: the table and the process as they were.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(doc.GetState().GetShigenNames()[0]->GetQuantity(), 0);
    EXPECT_EQ(Quantity(dialog, 0)->currentText().toStdString(), "0") << "the rows follow";
    EXPECT_EQ(dialog.InputKoutei(), process) << "the window still applies to it";
    EXPECT_EQ(process->GetShigen()->GetCount(), 0);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "資源入力設定［仮設］");
    ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
    EXPECT_EQ(entries(), (Entries{{1, 35}}));
    EXPECT_EQ(Quantity(dialog, 0)->currentText().toStdString(), "35");

    // Another field is another step.
    Type(Quantity(dialog, 1)->lineEdit(), "2");
    EXPECT_EQ(entries(), (Entries{{1, 35}, {2, 2}}));
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(entries(), (Entries{{1, 35}}));
    EXPECT_EQ(Quantity(dialog, 1)->currentText().toStdString(), "0");

    // A name typed into the free slot, and its undo.
    doc.SetModifiedFlag(FALSE);
    Type(Name(dialog, 2), "c");
    ASSERT_EQ(doc.GetState().GetShigenNames().size(), 3u);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(doc.GetState().GetShigenNames().size(), 2u);
    EXPECT_TRUE(Name(dialog, 2)->text().isEmpty());
    EXPECT_EQ(Enabled(dialog), "NQ NQ N- -- -- ");

    // A process without terms is named by its dates; bound afresh, the window applies to none.
    dialog.SetInputKoutei(unnamed);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "資源入力設定［2005/06/10～2005/06/13］");
    dialog.SetResourceList(&doc, true);
    EXPECT_EQ(dialog.InputKoutei(), nullptr);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "資源入力設定");
}

// A window bound to a document that goes is bound to none: nothing of it stays in the rows.
TEST_F(ResourceDlgTest, AWindowOfADocumentThatGoesKeepsNothingOfIt) {
    CResourceInputDlg dialog;
    {
        const WindowFor frame(app.Get(), dialog);
        auto other = std::make_unique<CTembraDoc>();
        other->GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 4, "a"));
        dialog.SetResourceList(other.get(), true);
        EXPECT_EQ(Name(dialog, 0)->text().toStdString(), "a");
        other.reset();
        EXPECT_EQ(dialog.Document(), nullptr);
        EXPECT_TRUE(Name(dialog, 0)->text().isEmpty());
        EXPECT_EQ(Enabled(dialog), "-- -- -- -- -- ");
    }
}

TEST_F(ResourceDlgTest, EscapeGoesBackToProcessModeWithNothingSelected) {
    doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 2, "a"));
    AddSelected(1);
    const CShigenData given[] = {{1, 2}};
    doc.GetResources().SetSelShigen(given);
    ASSERT_TRUE(doc.GetState().GetUndoHistory().CanUndo());
    CResourceEditDlg dialog;
    dialog.show();
    dialog.SetResourceList(&doc, true);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(doc.GetState().GetOperation().GetMode(), Op::kModeKoutei);
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
}

TEST_F(ResourceDlgTest, OnlyTheShownWindowWritesItsPlace) {
    {
        CResourceInputDlg shown;
        CResourceEditDlg hidden;
        shown.move(120, 80);
        hidden.move(300, 300);
        shown.SetShown(true);
    }
    const std::string stored = GetProfileString("Settings", CResourceDlgBase::kPositionKey);
    EXPECT_EQ(stored.rfind("120,80,", 0), 0u) << stored;

    CResourceEditDlg next;
    next.RestorePosition();
    EXPECT_EQ(next.pos(), QPoint(120, 80));
}

// A shown window that goes while the user types in it (the frame closing at the program's end,
// the window deleted): the field that loses the focus as it goes reaches nothing of the window.
TEST_F(ResourceDlgTest, AShownWindowGoesWhileAFieldIsBeingTyped) {
    struct Case {
        const char* what;
        std::function<CResourceDlgBase*(QWidget* parent)> make;
        bool quantity;  // typing a quantity, else a name
        bool viaParent; // the window goes with its parent
    };
    const auto input = [](QWidget* parent) -> CResourceDlgBase* {
        return new CResourceInputDlg(parent);
    };
    const auto edit = [](QWidget* parent) -> CResourceDlgBase* {
        return new CResourceEditDlg(parent);
    };
    const Case cases[] = {
        {"input window, quantity, deleted", input, true, false},
        {"input window, name, deleted", input, false, false},
        {"input window, quantity, with its frame", input, true, true},
        {"edit window, quantity, deleted", edit, true, false},
        {"edit window, name, with its frame", edit, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().GetShigenNames().clear();
        doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 0, "a"));
        auto frame = std::make_unique<QWidget>();
        CResourceDlgBase* window = c.make(frame.get());
        window->SetResourceList(&doc, true);
        window->SetShown(true);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* field = c.quantity ? static_cast<QWidget*>(Quantity(*window, 0)->lineEdit())
                                    : static_cast<QWidget*>(Name(*window, 1));
        field->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClicks(field, c.quantity ? "7" : "b");
        if (c.viaParent) {
            frame.reset();
        } else {
            delete window;
        }
        EXPECT_EQ(doc.GetState().GetShigenNames().size(), c.quantity ? 1u : 2u);
    }
}

} // namespace
} // namespace tembra
