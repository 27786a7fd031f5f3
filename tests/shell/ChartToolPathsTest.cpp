// The ways of the line-drawing, resource and chart modes a newcomer takes in the running
// program, each from its bar or menu and its guide: a click on a process gives it the resources
// typed into the input window before, and makes the window that process's own; 文字入力 with a
// framed tool draws a text shape that is typed into at once; a click on empty rows of the 山積 mode
// makes no chart, whose way is the menu; the process guide names the relation-line tool, which
// starts only on an end node.
#include "ChartGestureFixture.h"

#include "dialogs/settings/ResourceDlgBase.h"
#include "dialogs/settings/ResourceInputDlg.h"
#include "document/ChartShapes.h"
#include "document/ChartTerms.h"
#include "document/menus/CommandIds.h"
#include "model/OperationState.h"
#include "model/Shigen.h"
#include "model/Yogo.h"
#include "platform/Sjis.h"
#include "shapes/Zukei.h"
#include "shapes/ZukeiString.h"
#include "shell/ProcessColorBar.h"
#include "shell/ResourceWindows.h"
#include "shell/ZukeiToolBar.h"
#include "support/SteppedRecords.h"
#include "support/qt/DialogControls.h"
#include "support/qt/WaitUntil.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include <vector>

namespace tembra {
namespace {

using test::Control;
using test::Day;
using test::kDrawOperation;
using test::kUndo;
using Op = COperationState;

class ChartToolPathsTest : public test::ChartGestureFixture {
protected:
    // The bar button of a command, wherever its bar is.
    QToolButton* BarButton(QToolBar* bar, UINT id) {
        QAction* action = Frame().Action(id);
        return action != nullptr ? qobject_cast<QToolButton*>(bar->widgetForAction(action))
                                 : nullptr;
    }
    std::vector<CZukei*> Shapes() {
        std::vector<CZukei*> shapes;
        for (POSITION pos = doc->GetShapes().GetHeadZukeiPosition(); pos != nullptr;) {
            if (CZukei* shape = doc->GetShapes().GetNextZukei(pos)) {
                shapes.push_back(shape);
            }
        }
        return shapes;
    }
};

TEST_F(ChartToolPathsTest, AClickOnAProcessGivesItTheResourcesTheInputWindowHoldsThen) {
    Open();
    Draw("外装", 3, Day(4, 5), Day(4, 20));
    Draw("土台", 6, Day(4, 7), Day(4, 22));
    Command(ID_MODE_SHIGEN);
    Command(kDrawOperation);
    CResourceInputDlg* input = Frame().ResourceWindows()->InputDlg();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->isVisible());
    auto* name = Control<QLineEdit>(*input, CResourceDlgBase::IDC_NAME1);
    name->setFocus();
    // Typed as an input method gives it: the whole word in one key event.
    QTest::sendKeyEvent(QTest::Press, name, Qt::Key_unknown, QString::fromUtf8("左官"),
                        Qt::NoModifier);
    auto* quantity = Control<QComboBox>(*input, CResourceDlgBase::IDC_QUANTITY1);
    ASSERT_TRUE(quantity->isEnabled());
    quantity->setEditText("2");

    ScrollTo(Day(4, 12), 3);
    Click(At(Day(4, 12), 3, false));
    const CKoutei* gaisou = Find("外装");
    ASSERT_NE(gaisou, nullptr);
    ASSERT_EQ(gaisou->GetShigen()->GetCount(), 1) << "attached at the first click";
    EXPECT_EQ(gaisou->GetShigen()->GetEntries().front()->GetNumber(), 1);
    EXPECT_EQ(gaisou->GetShigen()->GetEntries().front()->GetQuantity(), 2);
    EXPECT_EQ(Find("土台")->GetShigen()->GetCount(), 0);
}

// The input window keeps its rows for every process clicked, as a stamp: the rows typed before any
// process was clicked go to the first one, each later click gives the process clicked the same
// rows, and the window names the process it now applies to; a row typed then goes to that process.
// Every change the window makes is one undo step, the typing of a row included.
TEST_F(ChartToolPathsTest, TheInputWindowGivesEveryProcessClickedItsRowsOneUndoStepEach) {
    Open();
    Draw("仮設", 3, Day(4, 5), Day(4, 20));
    Draw("土台", 6, Day(4, 7), Day(4, 22));
    Draw("外壁", 9, Day(4, 7), Day(4, 22));
    for (const char* name : {"仮設", "土台", "外壁"}) {
        test::InEditStep(*doc, [&] {
            auto* process = const_cast<CKoutei*>(Find(name));
            std::unique_ptr<CYogo> term = doc->GetTerms().CreateYogo();
            term->SetText(Sjis::FromUtf8(name));
            process->AddYogo(term, TRUE);
        });
    }
    Command(ID_MODE_SHIGEN);
    Command(kDrawOperation);
    CResourceInputDlg* input = Frame().ResourceWindows()->InputDlg();
    ASSERT_NE(input, nullptr);
    const auto entries = [this](const char* name) {
        std::vector<std::pair<int, int>> all;
        for (const auto& entry : Find(name)->GetShigen()->GetEntries()) {
            all.emplace_back(entry->GetNumber(), entry->GetQuantity());
        }
        return all;
    };
    const auto undoable = [this] {
        app->UpdateCommandStates();
        return Frame().Action(kUndo)->isEnabled();
    };
    const auto names = [this] { return doc->GetState().GetShigenNames().size(); };
    auto* name = Control<QLineEdit>(*input, CResourceDlgBase::IDC_NAME1);
    auto* quantity = Control<QComboBox>(*input, CResourceDlgBase::IDC_QUANTITY1);
    const std::vector<std::pair<int, int>> crew{{1, 2}};

    // The crew typed once, before any process was clicked: each typing is a step of its own.
    name->setFocus();
    QTest::sendKeyEvent(QTest::Press, name, Qt::Key_unknown, QString::fromUtf8("左官"),
                        Qt::NoModifier);
    ASSERT_EQ(names(), 1U);
    EXPECT_TRUE(undoable()) << "a name typed";
    QTest::keyClicks(quantity->lineEdit(), "2");
    ASSERT_EQ(doc->GetState().GetShigenNames().front()->GetQuantity(), 2);
    EXPECT_TRUE(undoable()) << "a quantity typed";
    Command(kUndo);
    EXPECT_EQ(doc->GetState().GetShigenNames().front()->GetQuantity(), 0)
        << "the quantity taken back";
    EXPECT_TRUE(quantity->currentText() == "0" || quantity->currentText().isEmpty());
    ASSERT_EQ(names(), 1U) << "the name stays";
    QTest::keyClicks(quantity->lineEdit(), "2");

    ScrollTo(Day(4, 12), 3);
    Click(At(Day(4, 12), 3, false));
    EXPECT_EQ(entries("仮設"), crew) << "the first process takes the rows";
    EXPECT_TRUE(input->windowTitle().contains(QString::fromUtf8("仮設")));
    // Each later click stamps the same rows on the process clicked.
    Click(At(Day(4, 12), 6, false));
    EXPECT_EQ(entries("土台"), crew);
    EXPECT_TRUE(input->windowTitle().contains(QString::fromUtf8("土台")));
    Click(At(Day(4, 12), 9, false));
    EXPECT_EQ(entries("外壁"), crew);
    EXPECT_TRUE(input->windowTitle().contains(QString::fromUtf8("外壁")));
    EXPECT_TRUE(ui.MessageBoxes().empty());
    // The stamp is one step: アンドゥ takes back the last one only, and again brings it back.
    Command(kUndo);
    EXPECT_TRUE(entries("外壁").empty());
    EXPECT_EQ(entries("土台"), crew);
    EXPECT_EQ(entries("仮設"), crew);
    Command(kUndo);
    EXPECT_EQ(entries("外壁"), crew);

    // A row typed now goes to the process the window names; its undo gives the table and the
    // process back together.
    QTest::keyClicks(quantity->lineEdit(), "5");
    EXPECT_EQ(entries("外壁"), (std::vector<std::pair<int, int>>{{1, 25}}));
    EXPECT_EQ(entries("土台"), crew);
    EXPECT_TRUE(undoable());
    Command(kUndo);
    EXPECT_EQ(entries("外壁"), crew);
    EXPECT_EQ(doc->GetState().GetShigenNames().front()->GetQuantity(), 2);
    EXPECT_EQ(quantity->currentText(), "2") << "the window shows the table again";
}

// The guide each tool shows names what a newcomer must know first: a term's text is typed before
// the click that attaches it, and the edit mode's days are chosen by a drag across the date band.
TEST_F(ChartToolPathsTest, TheGuidesNameWhatComesFirst) {
    Open();
    struct Case {
        UINT mode;
        UINT operation;
        const char* named;
    };
    const Case cases[] = {
        {ID_MODE_YOGO, kDrawOperation, "用語は先に用語入力バーに入力"},
        {ID_MODE_KOUTEI, test::kEditOperation, "日付欄をドラッグすると期間を選択"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        Command(c.mode);
        Command(c.operation);
        EXPECT_NE(ui.LastStatusUtf8().find(c.named), std::string::npos) << ui.LastStatusUtf8();
    }
}

TEST_F(ChartToolPathsTest, TextInputWithAFramedToolDrawsATextShapeTypedIntoAtOnce) {
    Open();
    Command(ID_MODE_ZUKEI);
    Command(kDrawOperation);
    QToolButton* text = BarButton(Frame().ZukeiBar(), ID_ZUKEI_STYLE_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toolTip(), QString::fromUtf8("文字入力"));
    Command(ID_ZUKEI_STYLE_RECT);
    text->click();
    app->UpdateCommandStates();
    EXPECT_TRUE(text->isChecked());
    EXPECT_EQ(ui.LastStatusUtf8(), "開始点で左クリック");

    ScrollTo(Day(4, 10), 4);
    const QPoint from = At(Day(4, 10), 4, false);
    const QPoint to = At(Day(4, 16), 6, false);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Move(to, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    const std::vector<CZukei*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    auto* shape = dynamic_cast<CZukeiString*>(shapes.front());
    ASSERT_NE(shape, nullptr) << "a text shape, framed as the box";
    EXPECT_EQ(shape->GetKind(), kZukeiFramedString);
    EXPECT_TRUE(shape->IsSelected());
    EXPECT_NE(shape->GetEditState(), 0u) << "typed into at once";
}

TEST_F(ChartToolPathsTest, AClickOnEmptyRowsOfTheChartModeMakesNoChartTheMenuDoes) {
    Open();
    Command(ID_MODE_CHART);
    EXPECT_EQ(ui.LastStatusUtf8(), "グラフ作成か再計算、または編集するグラフをマウス左クリック");
    ScrollTo(Day(4, 10), 8);
    const QPoint from = At(Day(4, 10), 8, false);
    const QPoint to = At(Day(4, 20), 12, false);
    Click(from);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Move(to, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(doc->GetState().GetOperation().GetState(), 0);
    EXPECT_EQ(doc->GetState().GetOperation().GetMode(), Op::kModeChart);
    // The way to a chart: 属性 > 山積 > グラフ表示, enabled in this mode.
    QAction* show = Frame().Action(40073);
    ASSERT_NE(show, nullptr);
    app->UpdateCommandStates();
    EXPECT_TRUE(show->isEnabled());
}

TEST_F(ChartToolPathsTest, TheProcessGuideNamesTheRelationLineToolThatStartsOnAnEndNode) {
    Open();
    Draw("土工", 3, Day(4, 5), Day(4, 15));
    Draw("基礎", 6, Day(4, 20), Day(4, 30));
    Command(kDrawOperation);
    EXPECT_NE(ui.LastStatusUtf8().find("「関係線」"), std::string::npos) << ui.LastStatusUtf8();
    QToolButton* relation = BarButton(Frame().KouteiBar(), ID_KOUTEI_STYLE_RELATION);
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(relation->toolTip(), QString::fromUtf8("関係線"));
    relation->click();
    app->UpdateCommandStates();
    EXPECT_TRUE(relation->isChecked());

    // From 土工's middle: refused as the message says; from its end node to 基礎's start node:
    // a relation line.
    ui.ClearRecords();
    const int before = doc->GetState().GetObjCount() + doc->GetState().GetSelCount();
    ScrollTo(Day(4, 10), 3);
    Click(At(Day(4, 10), 3, false));
    EXPECT_EQ(test::Messages(ui), std::vector<UINT>{5042});
    EXPECT_EQ(doc->GetState().GetObjCount() + doc->GetState().GetSelCount(), before);
    Click(At(Day(4, 15), 3, true));
    const QPoint end = At(Day(4, 20), 6, true);
    Move(end);
    Click(end);
    ASSERT_EQ(doc->GetState().GetObjCount() + doc->GetState().GetSelCount(), before + 1);
    bool relationLine = false;
    for (const auto* list : {&doc->GetState().GetObjList(), &doc->GetState().GetSelList()}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            const CKoutei* process = AsKoutei(list->GetNext(pos));
            relationLine = relationLine || (process != nullptr && process->IsRelationLine() != 0);
        }
    }
    EXPECT_TRUE(relationLine);
}

} // namespace
} // namespace tembra
