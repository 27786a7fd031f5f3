// The frame's resource windows and term list, and the select and replace dialog, in the running
// program: which resource window the mode shows and where, Esc back to process mode, the place
// kept by the window shown; the term list's command with the user's term file and its text in
// the term bar; a replacement over several events as one undo step.
#include "MenuCommands.h"
#include "ShellFixture.h"

#include "dialogs/settings/FindReplaceDlg.h"
#include "dialogs/settings/ResourceEditDlg.h"
#include "dialogs/settings/ResourceInputDlg.h"
#include "dialogs/settings/YogoListDlg.h"
#include "document/ChartEvents.h"
#include "document/menus/CommandIds.h"
#include "model/ConfigBase.h"
#include "model/ConfigPath.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/OperationState.h"
#include "model/RecordCast.h"
#include "model/Shigen.h"
#include "platform/DC.h"
#include "platform/Sjis.h"
#include "shell/ChartViewWindow.h"
#include "shell/ResourceWindows.h"
#include "shell/YogoBar.h"
#include "shell/core/CommandRouter.h"
#include "support/Cp932Text.h"
#include "support/qt/DialogControls.h"
#include "support/qt/WaitUntil.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace tembra {
namespace {

using test::Control;
using test::J;
using Op = COperationState;

class ResourceAndTermWindowsTest : public test::ShellFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(Start());
        doc = app->OpenDocumentFile(test::CopyOfSample(files, "sample.tbr").string());
        ASSERT_NE(doc, nullptr);
    }
    CResourceWindows& Windows() { return *Frame().ResourceWindows(); }
    bool Shown(QWidget* window) { return window != nullptr && window->isVisible(); }

    test::TempDir files;
    CTembraDoc* doc = nullptr;
};

TEST_F(ResourceAndTermWindowsTest, TheOperationChoosesTheResourceWindowAndItsPlaceCarriesOver) {
    EXPECT_EQ(Windows().InputDlg(), nullptr) << "made on first use";
    doc->GetState().GetOperation().SetMode(Op::kModeShigen);
    ASSERT_TRUE(Shown(Windows().InputDlg()));
    EXPECT_FALSE(Shown(Windows().EditDlg()));
    EXPECT_EQ(app->State().GetShigenWindows(), &Windows());
    Windows().InputDlg()->move(150, 90);

    doc->GetState().GetOperation().SetOperation(Op::kOpEdit);
    ASSERT_TRUE(Shown(Windows().EditDlg()));
    EXPECT_FALSE(Shown(Windows().InputDlg()));
    EXPECT_EQ(Windows().EditDlg()->pos(), QPoint(150, 90));
    EXPECT_EQ(Windows().EditDlg()->Document(), doc);

    // The chart's pick reaches the edit window.
    CKoutei* process = nullptr;
    for (POSITION pos = doc->GetState().GetHeadObjPosition();
         pos != nullptr && process == nullptr;) {
        CDataHeader* object = doc->GetState().GetNextObj(pos);
        if (object->GetType() == kTypeKoutei) {
            process = static_cast<CKoutei*>(object);
        }
    }
    ASSERT_NE(process, nullptr);
    app->State().ShowShigenKoutei(process);
    EXPECT_FALSE(
        Control<QLabel>(*Windows().EditDlg(), CResourceEditDlg::IDC_REAL_DAYS)->text().isEmpty());

    // Esc: back to process mode, and the frame hides the window.
    QTest::keyClick(Windows().EditDlg(), Qt::Key_Escape);
    EXPECT_EQ(doc->GetState().GetOperation().GetMode(), Op::kModeKoutei);
    EXPECT_EQ(doc->GetState().GetSelCount(), 0);
    EXPECT_FALSE(Shown(Windows().EditDlg()));
    EXPECT_FALSE(Shown(Windows().InputDlg()));

    // The input window, never shown last, does not write the place.
    Windows().InputDlg()->move(500, 500);
    ASSERT_TRUE(Frame().close());
    EXPECT_EQ(GetProfileString("Settings", CResourceDlgBase::kPositionKey).rfind("150,90,", 0), 0u);
}

// 資源編集設定 in the running program: 大工 2 -> 3 typed, 決定, then アンドゥ from the menu. The
// chart's file is again what it was, the resource table's quantity included, and the window shows
// 2 again, which the next 決定 would give.
TEST_F(ResourceAndTermWindowsTest, AnUndoneResourceEditLeavesTheFileAsItWas) {
    CShigenNameTable& names = doc->GetState().GetShigenNames();
    names.clear();
    names.push_back(std::make_unique<CShigenName>(1, 2, J("大工")));
    CKoutei* process = nullptr;
    for (POSITION pos = doc->GetState().GetHeadObjPosition();
         pos != nullptr && process == nullptr;) {
        CDataHeader* object = doc->GetState().GetNextObj(pos);
        if (object->GetType() == kTypeKoutei) {
            process = static_cast<CKoutei*>(object);
        }
    }
    ASSERT_NE(process, nullptr);
    auto resources = std::make_unique<CShigen>();
    resources->AddShigenData(std::make_unique<CShigenData>(1, 2));
    process->SetShigen(std::move(resources));
    std::vector<BYTE> before;
    ASSERT_EQ(doc->WriteNativeBytes(kCurrentFileVersion, before), 0);

    doc->GetState().GetOperation().SetMode(Op::kModeShigen);
    doc->GetState().GetOperation().SetOperation(Op::kOpEdit);
    CResourceEditDlg* window = Windows().EditDlg();
    ASSERT_TRUE(Shown(window));
    process->Select();
    doc->GetState().SelectAt(doc->GetState().FindObj(process));
    app->State().ShowShigenKoutei(process);
    auto* quantity = Control<QComboBox>(*window, CResourceDlgBase::IDC_QUANTITY1);
    ASSERT_EQ(quantity->currentText().toStdString(), "2");
    quantity->lineEdit()->setFocus();
    quantity->lineEdit()->selectAll();
    QTest::keyClicks(quantity->lineEdit(), "3");
    QTest::mouseClick(Control<QPushButton>(*window, CResourceEditDlg::IDC_APPLY), Qt::LeftButton);
    POSITION selected = doc->GetState().GetHeadSelPosition();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(static_cast<CKoutei*>(doc->GetState().GetNextSel(selected))
                  ->GetShigen()
                  ->GetEntries()
                  .front()
                  ->GetQuantity(),
              3);

    Choose(test::kUndo);
    std::vector<BYTE> undone;
    ASSERT_EQ(doc->WriteNativeBytes(kCurrentFileVersion, undone), 0);
    EXPECT_TRUE(undone == before) << "the file is the one before the edit";
    EXPECT_EQ(names[0]->GetQuantity(), 2);
    EXPECT_EQ(quantity->currentText().toStdString(), "2");
}

TEST_F(ResourceAndTermWindowsTest, ANameThatProcessesUseIsRenamedOnlyWhenTheUserAgrees) {
    // 左官 is used by one process, 大工 by none.
    CShigenNameTable& names = doc->GetState().GetShigenNames();
    names.clear();
    names.push_back(std::make_unique<CShigenName>(1, 0, J("左官")));
    names.push_back(std::make_unique<CShigenName>(2, 0, J("大工")));
    CKoutei* process = nullptr;
    for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
        CDataHeader* object = doc->GetState().GetNextObj(pos);
        if (object->GetType() == kTypeKoutei) {
            static_cast<CKoutei*>(object)->SetShigen(std::make_unique<CShigen>());
            process = process != nullptr ? process : static_cast<CKoutei*>(object);
        }
    }
    ASSERT_NE(process, nullptr);
    auto resources = std::make_unique<CShigen>();
    resources->AddShigenData(std::make_unique<CShigenData>(1, 2));
    process->SetShigen(std::move(resources));
    doc->GetState().GetOperation().SetMode(Op::kModeShigen);
    CResourceInputDlg* window = Windows().InputDlg();
    ASSERT_TRUE(Shown(window));
    QApplication::setActiveWindow(window);

    struct Case {
        const char* what;
        int row;
        const char* typed;
        std::vector<int> answers; // the questions asked and their answers
        const char* kept;         // the entry's name afterwards
    };
    const Case cases[] = {
        {"used, refused: the old name back", 0, "外装", {IDNO}, "左官"},
        {"used, agreed: renamed for the process too", 0, "外装", {IDYES}, "外装"},
        {"used by none: no question", 1, "鳶", {}, "鳶"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearRecords();
        for (const int answer : c.answers) {
            ui.QueueAnswer(answer);
        }
        auto* field = Control<QLineEdit>(*window, CResourceDlgBase::IDC_NAME1 + c.row);
        field->setFocus();
        field->selectAll();
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString::fromUtf8(c.typed),
                            Qt::NoModifier);
        // Leaving the field is where a rename takes effect on the chart.
        Control<QLineEdit>(*window, CResourceDlgBase::IDC_NAME1 + 2)->setFocus();
        test::WaitUntil([&] { return ui.MessageBoxes().size() >= c.answers.size(); });
        EXPECT_EQ(ui.MessageBoxes().size(), c.answers.size());
        EXPECT_EQ(ui.PendingAnswers(), 0u);
        const std::size_t row = static_cast<std::size_t>(c.row);
        EXPECT_EQ(names[row]->GetName(), J(c.kept));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.kept));
        if (!c.answers.empty()) {
            const std::string asked = ui.MessageTexts().front();
            EXPECT_NE(asked.find("は1本の工程で使われています"), std::string::npos) << asked;
        }
    }
    EXPECT_EQ(process->GetShigen()->GetEntries().front()->GetNumber(), 1)
        << "the process keeps its resource";
}

// 資源入力設定: a name typed into the free row and abandoned, the resource mode left by the tool
// palette's process button or by Esc, is not kept: the chart's file is again what it was, although
// the change of mode left nothing to undo it with. A name a process took stays, and so does an
// entry of the file that no process uses.
TEST_F(ResourceAndTermWindowsTest, ANameTypedAndAbandonedInTheResourceWindowIsNotKept) {
    CShigenNameTable& names = doc->GetState().GetShigenNames();
    names.clear();
    names.push_back(std::make_unique<CShigenName>(1, 0, J("大工")));
    CKoutei* process = nullptr;
    for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
        if (CKoutei* found = AsKoutei(doc->GetState().GetNextObj(pos))) {
            found->SetShigen(std::make_unique<CShigen>());
            process = process != nullptr ? process : found;
        }
    }
    ASSERT_NE(process, nullptr);
    // The tool palette's process button leaves the mode; the menu's 資源 enters it.
    QToolButton* processButton = nullptr;
    for (QToolButton* button : Frame().findChildren<QToolButton*>()) {
        if (button->defaultAction() == Frame().Action(ID_MODE_KOUTEI) && button->isVisible()) {
            processButton = button;
        }
    }
    ASSERT_NE(processButton, nullptr);

    struct Case {
        const char* what;
        bool cleared;       // the name typed, then taken out again
        const char* amount; // a quantity typed into the row ("" none)
        bool given;         // to the process the window applies to
        bool escape;        // left by Esc, else by the process button
        std::vector<const char*> kept;
    };
    const Case cases[] = {
        {"typed, left by the process button", false, "", false, false, {"大工"}},
        {"typed and cleared", true, "", false, false, {"大工"}},
        {"typed with a quantity, left by Esc", false, "2", false, true, {"大工"}},
        {"typed and given to a process", false, "2", true, false, {"大工", "電工"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> before;
        ASSERT_EQ(doc->WriteNativeBytes(kCurrentFileVersion, before), 0);
        Frame().Action(ID_MODE_SHIGEN)->trigger();
        CResourceInputDlg* window = Windows().InputDlg();
        ASSERT_TRUE(Shown(window));
        QApplication::setActiveWindow(window);
        Windows().SetInputKoutei(c.given ? process : nullptr);
        auto* field = Control<QLineEdit>(*window, CResourceDlgBase::IDC_NAME1 + 1);
        field->setFocus();
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString::fromUtf8("電工"),
                            Qt::NoModifier);
        ASSERT_EQ(names.size(), 2u);
        if (c.cleared) {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            EXPECT_EQ(names[1]->GetName(), " ");
        }
        if (*c.amount != '\0') {
            auto* quantity = Control<QComboBox>(*window, CResourceDlgBase::IDC_QUANTITY1 + 1);
            quantity->lineEdit()->setFocus();
            QTest::keyClicks(quantity->lineEdit(), c.amount);
        }
        if (c.escape) {
            QTest::keyClick(window, Qt::Key_Escape);
        } else {
            QTest::mouseClick(processButton, Qt::LeftButton);
        }
        EXPECT_FALSE(Shown(window));
        std::vector<std::string> left;
        for (const auto& entry : names) {
            left.push_back(Sjis::ToUtf8(entry->GetName()));
        }
        EXPECT_EQ(left, std::vector<std::string>(c.kept.begin(), c.kept.end()));
        if (c.kept.size() == 1) {
            std::vector<BYTE> after;
            ASSERT_EQ(doc->WriteNativeBytes(kCurrentFileVersion, after), 0);
            EXPECT_TRUE(after == before) << "the chart's file is what it was";
        } else {
            // The process was given the name (as a copy of it in its place).
            int carriers = 0;
            for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
                const CKoutei* found = AsKoutei(doc->GetState().GetNextObj(pos));
                carriers += found != nullptr && found->GetShigenCount() > 0 &&
                                    found->GetShigen()->GetEntries().front()->GetNumber() == 2
                                ? 1
                                : 0;
            }
            EXPECT_EQ(carriers, 1);
        }
    }
}

TEST_F(ResourceAndTermWindowsTest, TheTermListSendsItsWordToTheTermBar) {
    const std::filesystem::path user = ConfigPathToFs(app->Config().GetPath().GetYogoFilePath());
    std::filesystem::create_directories(user.parent_path());
    files.Write("YOGO.INI",
                J("[Pattern]\r\n0=p\r\n[p]\r\n0=g\r\n[g]\r\n部位=w\r\n[w]\r\n柱=はしら\r\n"));
    std::filesystem::copy_file(files.File("YOGO.INI"), user);

    ASSERT_TRUE(app->Router().Execute(32994));
    CYogoListDlg* list = Frame().YogoListDlg();
    ASSERT_TRUE(Shown(list));
    auto* words = Control<QListWidget>(*list, CYogoListDlg::IDC_LIST1);
    ASSERT_EQ(words->count(), 1);
    words->item(0)->setSelected(true);
    EXPECT_EQ(Frame().YogoBar()->YogoCombo()->currentText().toStdString(), "柱");
    EXPECT_EQ(app->State().GetYogoText(), J("柱"));

    ASSERT_TRUE(app->Router().Execute(32994));
    EXPECT_FALSE(list->isVisible());
}

TEST_F(ResourceAndTermWindowsTest, AReplacementOverEventsIsOneUndoStep) {
    QComboBox* history = Frame().YogoBar()->YogoCombo();
    history->clear();
    history->addItems({QString::fromUtf8("古い"), QString::fromUtf8("新しい")});
    doc->GetState().GetOperation().SetMode(Op::kModeEvent);
    doc->GetState().GetOperation().SetOperation(Op::kOpEdit);
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<CEvent> event = doc->GetEvents().CreateEvent();
        event->SetText(J("古い足場") + std::to_string(i));
        doc->GetState().AddObj(event.release(), FALSE);
    }
    // The program's own dialog answers the request.
    ui.OnDialog("FindReplaceDlg", [this](DialogRequest& r) { return app->QtUi().RunDialog(r); });
    test::WhenShown<CFindReplaceDlg>([](CFindReplaceDlg& d) {
        auto* target = Control<QComboBox>(d, CFindReplaceDlg::IDC_TARGET);
        EXPECT_EQ(target->count(), 2);
        EXPECT_EQ(target->itemText(1).toStdString(), "新しい");
        EXPECT_EQ(d.windowTitle().toStdString(), "選択／置換[行事]");
        target->setEditText(QString::fromUtf8("古い"));
        Control<QComboBox>(d, CFindReplaceDlg::IDC_REPLACEMENT)
            ->setEditText(QString::fromUtf8("新しい"));
        Control<QPushButton>(d, CFindReplaceDlg::IDC_REPLACE_ALL)->click();
    });
    ASSERT_TRUE(app->Router().Execute(40068));

    // The texts of our events, selected or not, in order.
    auto texts = [this] {
        std::vector<std::string> all;
        for (auto* list : {&doc->GetState().GetObjList(), &doc->GetState().GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                CDataHeader* object = list->GetNext(pos);
                if (object->GetType() == kTypeEvent &&
                    static_cast<CEvent*>(object)->GetText().find(J("足場")) != std::string::npos) {
                    all.push_back(Sjis::ToUtf8(static_cast<CEvent*>(object)->GetText()));
                }
            }
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"新しい足場0", "新しい足場1", "新しい足場2"}));
    ASSERT_EQ(doc->GetState().GetUndoHistory().Undo(), 1);
    EXPECT_FALSE(doc->GetState().GetUndoHistory().CanUndo());
    EXPECT_EQ(texts(), (std::vector<std::string>{"古い足場0", "古い足場1", "古い足場2"}));
}

} // namespace
} // namespace tembra

namespace tembra {
namespace {

// The resource edit window through the chart as a user reaches it: a click on a process picks it
// and the window shows its quantities, which changes nothing of the chart (its bytes, its undo);
// the quantities typed and 決定 are one edit whose undo gives the bytes before the pick back.
class ResourcePickTest : public test::ShellFixture {
protected:
    CTembraViewWnd& Pane() {
        auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
        return *window->Frame()->ActivePane();
    }
    CTembraDoc* Doc() { return app->ActiveDocument(); }
    QPoint Pixel(int day, int row) {
        const CPageLayout& layout = Pane().View().GetPageLayout();
        CPoint p = layout.DateRowToPoint(layout.GetStartDate() + CTimeSpan(day, 0, 0, 0),
                                         layout.GetFirstRow() + row);
        std::unique_ptr<CDC> dc = Pane().GetClientDC();
        Pane().View().OnPrepareDC(dc.get());
        dc->LPtoDP(&p);
        return QPoint(p.x, p.y);
    }
    CKoutei* TheProcess() {
        for (auto* list : {&Doc()->GetState().GetObjList(), &Doc()->GetState().GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                if (CKoutei* process = AsKoutei(list->GetNext(pos))) {
                    return process;
                }
            }
        }
        return nullptr;
    }
    std::vector<BYTE> Bytes() {
        std::vector<BYTE> bytes;
        EXPECT_EQ(Doc()->WriteNativeBytes(kCurrentFileVersion, bytes), 0);
        return bytes;
    }

    test::ChartMouse mouse{[this] { return Pane().viewport(); }};
};

TEST_F(ResourcePickTest, APickChangesNothingAndTheEditAfterItUndoesToTheBytesBeforeIt) {
    enum : UINT { kNewChart = 57600, kDraw = 32922, kProcess = 32927 };
    clock.Set(CTime(2027, 4, 5, 9, 0, 0));
    ASSERT_FALSE(Start());
    Frame().resize(1200, 900);
    Frame().show();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    Choose(kNewChart);
    ASSERT_NE(Doc(), nullptr);
    Choose(kProcess);
    Choose(kDraw);
    mouse.Click(Pixel(2, 2));
    mouse.Click(Pixel(8, 2));
    CKoutei* drawn = TheProcess();
    ASSERT_NE(drawn, nullptr);
    // The table holds quantities of its own; the process has 2 of 大工 only.
    CShigenNameTable& names = Doc()->GetState().GetShigenNames();
    names.push_back(std::make_unique<CShigenName>(1, 0, J("大工")));
    names.push_back(std::make_unique<CShigenName>(2, 5, J("左官")));
    auto resources = std::make_unique<CShigen>();
    resources->AddShigenData(std::make_unique<CShigenData>(1, 2));
    drawn->SetShigen(std::move(resources));
    Doc()->GetState().UnselectAll(TRUE);
    Doc()->GetState().GetUndoHistory().Forget();
    Doc()->SetModifiedFlag(FALSE);
    Doc()->GetState().GetOperation().SetMode(Op::kModeShigen);
    Doc()->GetState().GetOperation().SetOperation(Op::kOpEdit);
    CResourceEditDlg* window = Frame().ResourceWindows()->EditDlg();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    const std::vector<BYTE> before = Bytes();

    mouse.Click(Pixel(5, 2));
    ASSERT_EQ(Doc()->GetState().GetSelCount(), 1) << "the click picked the process";
    auto* carpenter = Control<QComboBox>(*window, CResourceDlgBase::IDC_QUANTITY1);
    auto* plasterer = Control<QComboBox>(*window, CResourceDlgBase::IDC_QUANTITY1 + 1);
    EXPECT_EQ(carpenter->currentText().toStdString(), "2");
    EXPECT_EQ(plasterer->currentText().toStdString(), "");
    // (The click's selection marks the chart as any selection does; the file is what counts.)
    EXPECT_TRUE(Bytes() == before) << "the pick changed the chart's bytes";
    EXPECT_FALSE(Doc()->GetState().GetUndoHistory().CanUndo());

    plasterer->lineEdit()->setFocus();
    plasterer->lineEdit()->selectAll();
    QTest::keyClicks(plasterer->lineEdit(), "4");
    QTest::mouseClick(Control<QPushButton>(*window, CResourceEditDlg::IDC_APPLY), Qt::LeftButton);
    ASSERT_EQ(TheProcess()->GetShigen()->GetCount(), 2);
    Choose(test::kUndo);
    EXPECT_FALSE(Doc()->GetState().GetUndoHistory().CanUndo()) << "one step";
    EXPECT_TRUE(Bytes() == before) << "the bytes before the pick";
    Doc()->SetModifiedFlag(FALSE);
}

} // namespace
} // namespace tembra
