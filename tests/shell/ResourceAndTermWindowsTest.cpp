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
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tembra {
namespace {

using test::Control;
using test::J;
using Op = COperationState;

constexpr UINT kOverwrite = 5120; // 上書きしますか？

class ResourceAndTermWindowsTest : public test::ShellFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(Start());
        doc = app->OpenDocumentFile(test::CopyOfSample(files, "sample.tbr").string());
        ASSERT_NE(doc, nullptr);
    }
    CResourceWindows& Windows() { return *Frame().ResourceWindows(); }
    bool Shown(QWidget* window) { return window != nullptr && window->isVisible(); }

    // A resource name (UTF-8) and its quantity in the chart's table.
    using Entry = std::pair<std::string, int>;
    static std::vector<Entry> Table(const CTembraDoc& chart) {
        std::vector<Entry> entries;
        for (const auto& entry : chart.GetState().GetShigenNames()) {
            entries.emplace_back(Sjis::ToUtf8(entry->GetName()), entry->GetQuantity());
        }
        return entries;
    }
    CKoutei* FirstProcess() const {
        for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (CKoutei* found = AsKoutei(doc->GetState().GetNextObj(pos))) {
                return found;
            }
        }
        return nullptr;
    }
    // The tool palette's process button, which leaves the resource mode.
    QToolButton* ProcessButton() {
        for (QToolButton* button : Frame().findChildren<QToolButton*>()) {
            if (button->defaultAction() == Frame().Action(ID_MODE_KOUTEI) && button->isVisible()) {
                return button;
            }
        }
        return nullptr;
    }
    // The sample as a chart of its own under the name (the open one closed), its resource list
    // 大工 alone and no process with resources, saved: the chart is what its file holds.
    std::filesystem::path SavedCrewChart(const std::string& name) {
        if (doc != nullptr && !app->CloseDocument(doc)) {
            ADD_FAILURE() << "the chart before does not close";
        }
        const std::filesystem::path path = test::CopyOfSample(files, name);
        doc = app->OpenDocumentFile(path.string());
        if (doc == nullptr) {
            ADD_FAILURE() << name;
            return path;
        }
        CShigenNameTable& names = doc->GetState().GetShigenNames();
        names.clear();
        names.push_back(std::make_unique<CShigenName>(1, 0, J("大工")));
        for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (CKoutei* found = AsKoutei(doc->GetState().GetNextObj(pos))) {
                found->SetShigen(std::make_unique<CShigen>());
            }
        }
        EXPECT_TRUE(doc->OnSaveDocument(path.string()));
        doc->SetModifiedFlag(FALSE);
        return path;
    }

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

// 資源編集設定 in the running program on a chart whose file gives a process 大工 2: 2 -> 3 typed,
// 決定, then アンドゥ from the menu. The chart's file is again what it was, the resource table's
// quantity and the resource chart's graph included, and the window shows 2 again, which the next
// 決定 would give.
TEST_F(ResourceAndTermWindowsTest, AnUndoneResourceEditLeavesTheFileAsItWas) {
    const auto firstProcess = [this]() -> CKoutei* {
        for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
            CDataHeader* object = doc->GetState().GetNextObj(pos);
            if (object->GetType() == kTypeKoutei) {
                return static_cast<CKoutei*>(object);
            }
        }
        return nullptr;
    };
    {
        CShigenNameTable& names = doc->GetState().GetShigenNames();
        names.clear();
        names.push_back(std::make_unique<CShigenName>(1, 2, J("大工")));
        CKoutei* process = firstProcess();
        ASSERT_NE(process, nullptr);
        auto resources = std::make_unique<CShigen>();
        resources->AddShigenData(std::make_unique<CShigenData>(1, 2));
        process->SetShigen(std::move(resources));
        const std::string file = files.File("resourced.tbr").string();
        ASSERT_TRUE(doc->OnSaveDocument(file));
        ASSERT_TRUE(doc->OnOpenDocument(file));
        QApplication::processEvents();
    }
    CShigenNameTable& names = doc->GetState().GetShigenNames();
    CKoutei* process = firstProcess();
    ASSERT_NE(process, nullptr);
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

// 資源入力設定 as a user prepares the crew list before any process carries it: a name typed into
// the free row, with or without a quantity, stays in the chart's list when the resource mode is
// left (by the tool palette's process button, the main window clicked, or by Esc), marks the chart
// changed, and comes back from the file with its quantity after 上書き保存 and a reopen. So does a
// quantity typed for a name the file holds. A name a process took stays as before; a name typed
// and cleared again leaves no blank entry behind.
TEST_F(ResourceAndTermWindowsTest, ANameTypedInTheResourceWindowStaysInTheChartAndItsFile) {
    struct Case {
        const char* what;
        bool typed;         // 電工 typed into the free row
        bool cleared;       // the name typed, then taken out again
        const char* amount; // a quantity typed into that row, else 大工's ("" none)
        bool given;         // to the process the window applies to
        bool escape;        // left by Esc, else by the process button
        std::vector<Entry> kept;
    };
    const Case cases[] = {
        {"typed, left by the process button",
         true,
         false,
         "",
         false,
         false,
         {{"大工", 0}, {"電工", 0}}},
        {"typed with a quantity, left by Esc",
         true,
         false,
         "2",
         false,
         true,
         {{"大工", 0}, {"電工", 2}}},
        {"typed and given to a process", true, false, "2", true, false, {{"大工", 0}, {"電工", 2}}},
        {"a quantity for the file's name", false, false, "3", false, true, {{"大工", 3}}},
        {"typed and cleared", true, true, "", false, false, {{"大工", 0}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = SavedCrewChart("crew" + std::to_string(++n) + ".tbr");
        ASSERT_NE(doc, nullptr);
        std::vector<BYTE> before;
        ASSERT_EQ(doc->WriteNativeBytes(kCurrentFileVersion, before), 0);
        CKoutei* process = FirstProcess();
        ASSERT_NE(process, nullptr);
        QToolButton* processButton = ProcessButton();
        ASSERT_NE(processButton, nullptr);

        Frame().Action(ID_MODE_SHIGEN)->trigger();
        CResourceInputDlg* window = Windows().InputDlg();
        ASSERT_TRUE(Shown(window));
        QApplication::setActiveWindow(window);
        Windows().SetInputKoutei(c.given ? process : nullptr);
        const int row = c.typed ? 1 : 0;
        if (c.typed) {
            auto* field = Control<QLineEdit>(*window, CResourceDlgBase::IDC_NAME1 + row);
            field->setFocus();
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString::fromUtf8("電工"),
                                Qt::NoModifier);
            ASSERT_EQ(Table(*doc).size(), 2u);
            if (c.cleared) {
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Backspace);
            }
        }
        if (*c.amount != '\0') {
            auto* quantity = Control<QComboBox>(*window, CResourceDlgBase::IDC_QUANTITY1 + row);
            quantity->lineEdit()->selectAll();
            quantity->lineEdit()->setFocus();
            QTest::keyClicks(quantity->lineEdit(), c.amount);
        }
        if (c.escape) {
            QTest::keyClick(window, Qt::Key_Escape);
        } else {
            // The click on the main window's palette takes the activation from the window.
            QApplication::setActiveWindow(&Frame());
            QTest::mouseClick(processButton, Qt::LeftButton);
        }
        EXPECT_FALSE(Shown(window));
        EXPECT_EQ(doc->GetState().GetOperation().GetMode(), Op::kModeKoutei);
        EXPECT_EQ(Table(*doc), c.kept);
        if (c.cleared) {
            std::vector<BYTE> after;
            ASSERT_EQ(doc->WriteNativeBytes(kCurrentFileVersion, after), 0);
            EXPECT_TRUE(after == before) << "no blank entry is left";
        } else {
            EXPECT_TRUE(doc->IsModified()) << "the chart holds what its file does not";
        }
        if (c.given) {
            // The process was given the name (as a copy of it in its place).
            const CKoutei* carrier = FirstProcess();
            ASSERT_NE(carrier, nullptr);
            ASSERT_EQ(carrier->GetShigenCount(), 1);
            EXPECT_EQ(carrier->GetShigen()->GetEntries().front()->GetNumber(), 2);
        }

        Choose(test::kSave);
        EXPECT_FALSE(doc->IsModified());
        ASSERT_TRUE(app->CloseDocument(doc));
        doc = app->OpenDocumentFile(path.string());
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(Table(*doc), c.kept) << "from the file";
    }
}

// 資源入力設定: Esc while a name is typed gives up that typing, and only that: the window stays,
// the row shows what it showed before, and the chart is as it was, unmarked, so that 上書き保存
// with the window still open writes no trace of it, and nothing of it is there after the mode is
// left (Esc again) and the chart opened again. A name typed and saved as typed, before the Esc, is
// the chart's: the Esc leaves the mode, and the chart keeps what its file holds.
TEST_F(ResourceAndTermWindowsTest, EscapeWhileANameIsTypedCancelsItAndItIsNeverSaved) {
    struct Case {
        const char* what;
        int row;         // the row typed into: 0 大工, 1 the free row
        bool savedFirst; // 上書き保存 between the typing and the Esc
        bool cancels;    // the first Esc gives up the typing (the window stays)
        std::vector<Entry> kept;
    };
    const Case cases[] = {
        {"into the free row, saved, then Esc", 1, true, false, {{"大工", 0}, {"電工", 0}}},
        {"into the free row", 1, false, true, {{"大工", 0}}},
        {"over a name", 0, false, true, {{"大工", 0}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = SavedCrewChart("typed" + std::to_string(++n) + ".tbr");
        ASSERT_NE(doc, nullptr);
        ASSERT_FALSE(doc->IsModified());

        Frame().Action(ID_MODE_SHIGEN)->trigger();
        CResourceInputDlg* window = Windows().InputDlg();
        ASSERT_TRUE(Shown(window));
        QApplication::setActiveWindow(window);
        auto* field = Control<QLineEdit>(*window, CResourceDlgBase::IDC_NAME1 + c.row);
        field->setFocus();
        field->selectAll();
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString::fromUtf8("電工"),
                            Qt::NoModifier);
        EXPECT_EQ(
            Sjis::ToUtf8(
                doc->GetState().GetShigenNames().at(static_cast<std::size_t>(c.row))->GetName()),
            "電工");
        // Ctrl+S, typed in the window: the main window's save, 上書きしますか？ answered はい.
        const auto save = [&] {
            ui.QueueAnswer(IDYES);
            QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
            test::WaitUntil([&] { return !doc->IsModified(); });
        };
        if (c.savedFirst) {
            save();
            ASSERT_FALSE(doc->IsModified());
        }

        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_EQ(Shown(window), c.cancels);
        if (c.cancels) {
            EXPECT_EQ(field->text(), c.row == 0 ? QString::fromUtf8("大工") : QString());
            EXPECT_EQ(Table(*doc), c.kept);
            EXPECT_FALSE(doc->IsModified()) << "nothing but the typing had changed it";
            ui.ClearRecords();
            save();
            EXPECT_EQ(test::Messages(ui), std::vector<UINT>{kOverwrite}) << "asked nothing else";
            QTest::keyClick(window, Qt::Key_Escape);
            EXPECT_FALSE(Shown(window));
        }
        EXPECT_EQ(doc->GetState().GetOperation().GetMode(), Op::kModeKoutei);
        EXPECT_EQ(Table(*doc), c.kept);
        EXPECT_FALSE(doc->IsModified()) << "the chart is what its file holds";
        ASSERT_TRUE(app->CloseDocument(doc));
        doc = app->OpenDocumentFile(path.string());
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(Table(*doc), c.kept) << "from the file";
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
