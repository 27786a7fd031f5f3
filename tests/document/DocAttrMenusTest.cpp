// The attribute commands of processes, terms, events and item cells that take more than their
// id: relation lines, the change of days, the batch dialogs, the colour lists and "その他", the
// term bar's text and colour by mode, the date snapping of new events, hyperlinks, fills, ruled
// lines and the advance of the item text input.
#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/ChartTerms.h"
#include "document/ChartViewLayout.h"
#include "document/KoumokuCells.h"
#include "document/ObjectActionView.h"
#include "document/TembraDoc.h"
#include "document/cells/KoumokuAdvance.h"
#include "document/commands/KouteiMenu.h"
#include "document/commands/YogoMenu.h"
#include "document/menus/AttrCommands.h"
#include "document/parts/ChartHatches.h"
#include "document/requests/AttrDialogRequests.h"
#include "document/requests/HyperLinkRequest.h"
#include "model/Event.h"
#include "model/KoumokuData.h"
#include "model/RecordCast.h"
#include "platform/ColorRequest.h"

#include "DocCommandDriver.h"
#include "KouteiChainFixture.h"
#include "PageFixture.h"
#include "YogoBarRecorder.h"
#include "render/PageLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tembra {
namespace {

using Op = COperationState;
using test::ChartDay;
using test::CommandState;
using test::RunCommand;

// Tests that drive a document's attribute commands by their numeric ids and then read back the
// objects, settings and application slots they changed. Each test first scripts the UI:
// ui->OnDialog answers a named dialog by filling its request and returning IDOK or IDCANCEL, and
// the bar recorder supplies the text, colour index, refusal and active state the term bar reports.
// Only then does it call RunCommand, or CommandState for the update path. Processes come from the
// chain base class by plan; events, terms and item cells are built here and put into the state's
// selection. Afterwards, ui's records of dialogs, messages and posted commands show what the
// command asked for besides its direct effect.
constexpr COLORREF kYellow = RGB(255, 255, 0);
// The value every colour dialog handler writes into its request, so a colour equal to it can only
// have come through a dialog answered OK.
constexpr COLORREF kChosen = 0x123456;
// Seeded into the application's custom-colour slots before a command; finding it still there
// afterwards shows the slot was not overwritten.
constexpr COLORREF kRemembered = 0x654321;

// Extends the process chain base class with builders for relation lines, events and terms, and
// with the recorded term bar that the commands read and write.
class DocAttrMenusTest : public test::KouteiChainFixture {
protected:
    DocAttrMenusTest() {
        // Installs the recorder as the term bar before any command runs, so every bar read and
        // write in these tests goes to bar.
        app->SetYogoBar(&bar);
        // Two levels, so the item cells the tests put in column 0 fall inside the table.
        doc.GetState().GetKoumoku()->SetLevelCount(2);
    }
    ~DocAttrMenusTest() override { doc.RemoveView(&view); }

    // The colour dialog answers OK with kChosen, or Cancel.
    void AnswerColor(bool ok) {
        ui->OnDialog("Color", [ok](DialogRequest& r) {
            if (!ok) {
                return IDCANCEL;
            }
            // The command reads the colour back from this request; it is written only on the OK
            // path, since a cancel must leave every colour as it was.
            static_cast<ColorRequest&>(r).color = kChosen;
            return IDOK;
        });
    }
    // Spans days 0 to 5 and rows row to row+2; the two lines of one test are placed at rows 1 and
    // 5 so they never overlap. Land numbers 7 and 8 are set on both ends so the conversion test
    // can watch them return to 0.
    CKoutei* AddRelationLine(const std::string& name, int row) {
        test::KouteiPlan plan{name, 0, 5, row, row + 2};
        plan.shape = kLineShapeRelation;
        CKoutei* line = Add(plan);
        line->SetRelationLine(1);
        line->SetStartLandNo(1, 7);
        line->SetEndLandNo(1, 8);
        return line;
    }
    // Every event starts on day 3 and is selected. release() hands ownership to the state's
    // selection, and the returned pointer stays usable only while the state keeps the event.
    CEvent* AddEvent(const std::string& text, const std::string& link = {}) {
        std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
        event->SetText(text);
        event->SetHyperlink(link);
        event->SetStartDate(ChartDay(3));
        CEvent* raw = event.get();
        event->Select();
        doc.GetState().AddSel(event.release());
        return raw;
    }
    // Null when nothing is selected or when the head of the selection is not an event, because
    // AsEvent gives null for other objects as the loops below rely on.
    const CEvent* SelectedEvent() const {
        return doc.GetState().GetSelCount() > 0
                   ? AsEvent(doc.GetState().GetSelAt(doc.GetState().GetHeadSelPosition()))
                   : nullptr;
    }
    // Builds a one-term process on row 4, days 0 to 5, and selects both its term 0 and the process
    // itself in the state, which is what the term commands act on.
    CKoutei* AddWithTerm(const std::string& name, const std::string& text) {
        CKoutei* process = Add({name, 0, 5, 4, 4});
        std::unique_ptr<CYogo> term = doc.GetTerms().CreateYogo();
        term->SetText(text);
        process->AddYogo(term, TRUE);
        process->SelectYogo(0);
        doc.GetState().SelectAt(doc.GetState().FindObj(process));
        return process;
    }

    // Tests set its text, refuses, colorIndex and active fields to script the bar, and read colors
    // and active to see what the commands wrote.
    test::YogoBarRecorder bar;
};

// ---- Processes ----------------------------------------------------------------------------------

TEST_F(DocAttrMenusTest, OneSelectedRelationLineBecomesAPlainProcess) {
    AddRelationLine("R", 1);
    SelectWhole("R");
    // With exactly one relation line selected, 32865 converts it: the relation flag and both land
    // numbers go to 0, the selection empties, and the option for new processes stays off.
    RunCommand(doc, 32865);
    const CKoutei* plain = Get("R");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->IsRelationLine(), 0);
    EXPECT_EQ(plain->GetStartLandNo().GetLow(), 0u);
    EXPECT_EQ(plain->GetEndLandNo().GetLow(), 0u);
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
    EXPECT_EQ(doc.GetState().GetSyokiSet().GetChart().GetKouteiSpare(), 0);
}

// With two relation lines selected, nothing is converted. 32865 instead toggles the option for new
// processes: spare goes 0 to 1 and the style is forced from 4 to 5. A second run turns spare back
// to 0 but leaves the style at 5.
TEST_F(DocAttrMenusTest, TwoRelationLinesOnlyToggleTheOptionOfNewProcesses) {
    AddRelationLine("R", 1);
    AddRelationLine("S", 5);
    SelectWhole("R");
    SelectWhole("S");
    CConfigChart& chart = doc.GetState().GetSyokiSet().GetChart();
    chart.GetKouteiAttr().m_style = 4;
    RunCommand(doc, 32865);
    EXPECT_EQ(chart.GetKouteiSpare(), 1);
    EXPECT_EQ(chart.GetKouteiAttr().m_style, 5) << "relation lines are drawn slanted";
    EXPECT_EQ(Get("R")->IsRelationLine(), 1);
    RunCommand(doc, 32865);
    EXPECT_EQ(chart.GetKouteiSpare(), 0);
    EXPECT_EQ(chart.GetKouteiAttr().m_style, 5);
}

TEST_F(DocAttrMenusTest, TheChangeOfDaysRefusesARelationLine) {
    AddRelationLine("R", 1);
    SelectWhole("R");
    // Message 5040 is the only answer; no dialog is opened for a relation line.
    RunCommand(doc, 32847);
    EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{5040});
    EXPECT_TRUE(ui->Dialogs().empty());
}

// A runs from day 0 to 5, B from 5 to 9 and C from 9 to 12, each starting where the one before
// ends. The dialog moves A's end to day 7, two days later, and with changeByDays set each
// successor keeps its length and moves by those two days: B becomes 7 to 11 and C becomes 11 to
// 14.
TEST_F(DocAttrMenusTest, ALongerProcessMovesItsChainByDays) {
    AddAll({{"A", 0, 5, 1, 1}, {"B", 5, 9, 1, 1}, {"C", 9, 12, 1, 1}});
    SelectWhole("A");
    // The change of days is enabled only in the edit operation, which the check below relies on.
    doc.GetState().GetOperation().SetOperation(Op::kOpEdit);
    ui->OnDialog("ChangeDaysDlg", [](DialogRequest& r) {
        auto& request = static_cast<ChangeDaysDlgRequest&>(r);
        request.koutei->SetEndDate(ChartDay(7));
        request.changeByDays = true;
        return IDOK;
    });
    ASSERT_TRUE(CommandState(doc, 32847).IsEnabled());
    RunCommand(doc, 32847);
    EXPECT_EQ(Get("A")->GetEndTime(), ChartDay(7));
    EXPECT_EQ(Get("B")->GetStartTime(), ChartDay(7));
    EXPECT_EQ(Get("B")->GetEndTime(), ChartDay(11));
    EXPECT_EQ(Get("C")->GetStartTime(), ChartDay(11));
    EXPECT_EQ(Get("C")->GetEndTime(), ChartDay(14));
}

// 日数変更 closes the dialog as a cancel does; the flag it sets is what counts.
TEST_F(DocAttrMenusTest, TheBatchAskingForTheDaysPostsThatCommandAndAppliesNothing) {
    Add({"A", 0, 5, 1, 1});
    SelectWhole("A");
    const CKouteiAttr before = Get("A")->GetLines()->GetAttr();
    // Both answers must behave alike. The yellow written into the request is thrown away and only
    // the posted 32847 remains, with no undo step recorded.
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        ui->ClearRecords();
        ui->OnDialog("KouteiAttr2Dlg", [answer](DialogRequest& r) {
            auto& request = static_cast<KouteiAttr2DlgRequest&>(r);
            EXPECT_TRUE(request.fromSelection);
            request.line.m_color = kYellow;
            request.changeDaysAsked = true;
            return answer;
        });
        RunCommand(doc, 33017);
        EXPECT_EQ(ui->PostedCommands(), std::vector<UINT>{32847});
        EXPECT_EQ(Get("A")->GetLines()->GetAttr(), before);
        EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
    }
}

// The batch dialogs of a selection write 65535 for what the user left: only the colour the user
// chose changes, every other attribute stays as each object has it.
TEST_F(DocAttrMenusTest, WhatABatchDialogLeftStaysAsItWas) {
    // 0xFFFF in a word field, kLeaveColor in a colour and 0xFF in a byte-sized font size each mean
    // "left" to the batch.
    constexpr WORD kLeave = 0xFFFF;
    Add({"A", 0, 5, 1, 1});
    SelectWhole("A");
    const CKouteiAttr line = Get("A")->GetLines()->GetAttr();
    const CLandAttr node = Get("A")->GetStartLand()->GetAttr();
    ui->OnDialog("KouteiAttr2Dlg", [&](DialogRequest& r) {
        auto& request = static_cast<KouteiAttr2DlgRequest&>(r);
        request.line.m_style = request.line.m_subStyle = request.line.m_type = kLeave;
        request.line.m_width = request.line.m_holiday = request.line.m_hatch = kLeave;
        request.line.m_color = kYellow;
        request.node.m_style = request.node.m_size = kLeave;
        request.node.m_color = kLeaveColor;
        return IDOK;
    });
    RunCommand(doc, 33017);
    const CKoutei* changed = Get("A");
    CKouteiAttr expected = line;
    expected.m_color = kYellow;
    EXPECT_EQ(changed->GetLines()->GetAttr(), expected);
    // Every node field was left, so the start node must equal its captured state exactly.
    EXPECT_EQ(changed->GetStartLand()->GetAttr(), node);

    const auto leaveAllButColor = [](TextAttrValues& attr) {
        attr.form = kLeave;
        attr.flags = kLeave;
        attr.sizeV = attr.sizeH = 0xFF;
        attr.color = kYellow;
    };
    // Clears the process selection and switches to event mode with the edit operation before
    // adding the event, so that 33019 acts on the event alone.
    doc.GetState().UnselectAll(FALSE);
    doc.GetState().GetOperation().SetMode(Op::kModeEvent);
    doc.GetState().GetOperation().SetOperation(Op::kOpEdit);
    CEvent* event = AddEvent("a");
    const CTextAttr eventBefore = event->GetAttr();
    ui->OnDialog("EventAttrBulkDlg", [&](DialogRequest& r) {
        leaveAllButColor(static_cast<EventAttrBulkDlgRequest&>(r).attr);
        return IDOK;
    });
    RunCommand(doc, 33019);
    // A recoloured event leaves the selection, so that its colour shows.
    const CEvent* recoloured = nullptr;
    // Walks all objects rather than the selection, since the recoloured event is no longer
    // selected; this test adds only one event.
    for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
        if (const CEvent* found = AsEvent(doc.GetState().GetNextObj(pos))) {
            recoloured = found;
        }
    }
    ASSERT_NE(recoloured, nullptr);
    const CTextAttr eventAfter = recoloured->GetAttr();
    EXPECT_EQ(eventAfter.m_color, kYellow);
    EXPECT_EQ(eventAfter.m_form, eventBefore.m_form);
    EXPECT_EQ(eventAfter.m_attrb, eventBefore.m_attrb);
    EXPECT_EQ(eventAfter.m_fontHeigh, eventBefore.m_fontHeigh);
    EXPECT_EQ(eventAfter.m_fontWidth, eventBefore.m_fontWidth);
}

// The term batch gives the selected terms what its dialog changed and leaves the rest, the
// position included, as each term has it.
TEST_F(DocAttrMenusTest, TheTermBatchLeavesWhatItsDialogLeft) {
    constexpr WORD kLeave = 0xFFFF;
    // position is an int so that kLeave, 65535, can be compared with it without narrowing.
    struct Case {
        const char* what;
        COLORREF color;
        int position;
        WORD flags;
    };
    const Case cases[] = {
        {"colour only", kYellow, kLeave, kLeave},
        {"position only", kLeaveColor, 1, kLeave},
        {"decoration only", kLeaveColor, kLeave, 0x1000},
    };
    doc.GetState().GetOperation().SetMode(Op::kModeYogo);
    doc.GetState().GetOperation().SetOperation(Op::kOpEdit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().UnselectAll(FALSE);
        AddWithTerm(c.what, "t");
        // Captured before the command; only the fields that the case did not leave are patched
        // below, so any other changed field fails the comparison.
        CElemAttr expected = Get(c.what)->GetYogo(0)->GetAttr();
        ui->OnDialog("YogoAttr2Dlg", [&c](DialogRequest& r) {
            auto& request = static_cast<YogoAttr2DlgRequest&>(r);
            request.attr.form = kLeave;
            request.attr.sizeV = request.attr.sizeH = 0xFF;
            request.attr.color = c.color;
            request.attr.flags = c.flags;
            request.position = c.position;
            return IDOK;
        });
        RunCommand(doc, 33018);
        if (c.color != kLeaveColor) {
            expected.m_color = c.color;
        }
        if (c.position != kLeave) {
            expected.m_linkPosition = static_cast<short>(c.position);
        }
        if (c.flags != kLeave) {
            // The dialog's flags replace m_attrb outright instead of being merged bit by bit.
            expected.m_attrb = c.flags; // a whole word
        }
        EXPECT_EQ(Get(c.what)->GetYogo(0)->GetAttr(), expected);
    }
}

// The item batch sets only the flag bits of the groups the user changed; each cell keeps its
// other bits (the first cell's word was carried onto all).
TEST_F(DocAttrMenusTest, TheItemBatchSetsOnlyTheFlagBitsOfTheChangedGroups) {
    doc.GetState().GetOperation().SetMode(Op::kModeKoumoku);
    // Rows 0 to 2 start with flags 0x004, 0x104 and 0x200 and formats 0, 1 and 2.
    const WORD flags[] = {0x004, 0x104, 0x200};
    for (int row = 0; row < 3; ++row) {
        CKoumokuData* cell = doc.GetKoumokuCells().CreateKoumokuData(row, 0);
        cell->SetFlags(flags[row]);
        cell->SetFormat(static_cast<WORD>(row));
        cell->SetSelected(1);
    }
    ui->OnDialog("KoumokuAttr2Dlg", [](DialogRequest& r) {
        auto& request = static_cast<KoumokuAttr2DlgRequest&>(r);
        request.attr.form = 0xFFFF;
        request.attr.color = kLeaveColor;
        request.attr.sizeV = request.attr.sizeH = 0xFF;
        request.attr.flags = 0x100; // 上寄せ
        // Each cell gets (old & ~0x300) | 0x100: 0x004 becomes 0x104, 0x104 stays 0x104, and 0x200
        // becomes 0x100.
        request.flagMask = 0x300;   // the placement group
        return IDOK;
    });
    RunCommand(doc, 40035);
    const WORD expected[] = {0x104, 0x104, 0x100};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const CKoumokuData* cell = doc.GetKoumokuCells().GetKoumokuCell(row, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetFlags(), expected[row]);
        EXPECT_EQ(cell->GetFormat(), row) << "the format was left";
    }
}

// The event batch sets only the flag bits of the groups ticked; each event keeps its other bits
// (the first event's word was carried onto all).
TEST_F(DocAttrMenusTest, TheEventBatchSetsOnlyTheFlagBitsOfTheTickedGroups) {
    doc.GetState().GetOperation().SetMode(Op::kModeEvent);
    doc.GetState().GetOperation().SetOperation(Op::kOpEdit);
    // With mask 0x1007 and new bits 0x0004, each event gets (old & ~0x1007) | 0x0004: 0x0001
    // becomes 0x0004, 0x1008 becomes 0x000C, and 0x0006 becomes 0x0004.
    const WORD flags[] = {0x0001, 0x1008, 0x0006};
    for (const WORD f : flags) {
        AddEvent("e")->SetStyle(f);
    }
    ui->OnDialog("EventAttrBulkDlg", [](DialogRequest& r) {
        auto& request = static_cast<EventAttrBulkDlgRequest&>(r);
        EXPECT_TRUE(request.fromSelection);
        EXPECT_EQ(request.attr.flags, 0x0001) << "the first event's attributes come in";
        request.attr.form = 0xFFFF;
        request.attr.color = kLeaveColor;
        request.attr.sizeV = request.attr.sizeH = 0xFF;
        request.attr.flags = 0x0004; // 強調 only, of the 属性 group
        request.flagMask = 0x0001 | 0x0002 | 0x0004 | 0x1000;
        return IDOK;
    });
    RunCommand(doc, 33019);
    std::vector<WORD> after;
    // The expected vector lists the styles in the order the events were added, which is the order
    // this walk of the selection must meet them.
    for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
        if (const CEvent* event = AsEvent(doc.GetState().GetNextSel(pos))) {
            after.push_back(event->GetStyle());
        }
    }
    // 常に横書き (8) belongs to no ticked group and stays on the second event.
    EXPECT_EQ(after, (std::vector<WORD>{0x0004, 0x000C, 0x0004}));
}

TEST_F(DocAttrMenusTest, TheProcessColourListAsksOnlyForItsOtherEntry) {
    struct Case {
        const char* name;
        int index;
        bool dialogOk;
        COLORREF applied;    // the process's colour after
        COLORREF remembered; // the process slot after
        std::size_t dialogs;
    };
    // Index 5 applies the colour passed in without a dialog. Index 6, the other entry, opens the
    // colour dialog: OK applies kChosen and stores it in the slot, while Cancel changes neither,
    // so the colour stays 0 and the slot stays kRemembered.
    const Case cases[] = {
        {"yellow, entry 5", 5, true, kYellow, kRemembered, 0},
        {"other, OK", 6, true, kChosen, kChosen, 1},
        {"other, Cancel", 6, false, 0, kRemembered, 1},
    };
    for (const Case& c : cases) {
        // Each case has its own scoped UI, so Dialogs().size() counts only that case's dialogs.
        test::ScopedUi scoped;
        scoped->OnDialog("Color", [&c](DialogRequest& r) {
            static_cast<ColorRequest&>(r).color = kChosen;
            return c.dialogOk ? IDOK : IDCANCEL;
        });
        // Each case needs a distinct name because the processes of all cases stay in the one
        // document.
        const std::string name = std::string("P") + std::to_string(c.index) + c.name;
        Add({name, 0, 5, 1, 1});
        SelectWhole(name);
        app->SetKouteiCustomColor(kRemembered);
        OnKouteiBarColor(doc, c.index, kYellow);
        EXPECT_EQ(Get(name)->GetLines()->GetAttr().m_color, c.applied) << c.name;
        EXPECT_EQ(app->GetKouteiCustomColor(), c.remembered) << c.name;
        EXPECT_EQ(scoped->Dialogs().size(), c.dialogs) << c.name;
        // Clearing the selection lets the next case's command reach only its own process.
        doc.GetState().UnselectAll(TRUE);
    }
}

// ---- The term bar and "その他" by mode --------------------------------------------------------

// The term bar's own text edit (33042) in the line-drawing mode is the active chart view's 文字編集
// of the selected shape; in the process mode it does nothing.
TEST_F(DocAttrMenusTest, TheBarsTextEditOfShapesGoesToTheChartView) {
    bar.text = "typed";
    for (const LONG mode : {Op::kModeZukei, Op::kModeKoutei}) {
        SCOPED_TRACE(mode);
        ui->ClearRecords();
        doc.GetState().GetOperation().SetMode(mode);
        // 33042 reads bar.text but, for shapes, only posts 33094 to the chart view; in process
        // mode the posted list stays empty.
        RunCommand(doc, 33042);
        EXPECT_EQ(ui->PostedCommands(),
                  mode == Op::kModeZukei ? std::vector<UINT>{33094} : std::vector<UINT>{});
    }
}

// A text the bar refuses (characters CP932 cannot hold, named in its message) goes nowhere.
TEST_F(DocAttrMenusTest, TheTermBarGoesToEventsCellsOrTermsByMode) {
    struct Case {
        LONG mode;
        const char* eventText;
        const char* cellText;
        const char* termText;
        bool refused = false;
    };
    // The first three cases show that only the kind served in each mode takes the typed text. The
    // last three repeat the modes with a refusing bar, and every text stays as it was.
    const Case cases[] = {
        {Op::kModeEvent, "typed", "cell", "term"},
        {Op::kModeKoumoku, "event", "typed", "term"},
        {Op::kModeYogo, "event", "cell", "typed"},
        {Op::kModeEvent, "event", "cell", "term", true},
        {Op::kModeKoumoku, "event", "cell", "term", true},
        {Op::kModeYogo, "event", "cell", "term", true},
    };
    for (const Case& c : cases) {
        // A refusing recorder makes the bar reject its text, so 32985 must write nothing in any
        // mode.
        bar.refuses = c.refused;
        doc.GetState().UnselectAll(FALSE);
        AddEvent("event");
        CKoumokuData* cell = doc.GetKoumokuCells().CreateKoumokuData(0, 0);
        cell->SetText("cell");
        cell->SetSelected(1);
        const std::string name = "T" + std::to_string(c.mode);
        AddWithTerm(name, "term");
        bar.text = "typed";
        doc.GetState().GetOperation().SetMode(c.mode);
        doc.GetState().GetOperation().SetOperation(Op::kOpEdit);
        RunCommand(doc, 32985);
        std::string eventText;
        // The event may have left the selection after its change, so the walk of all objects
        // follows the selection walk and its result wins.
        for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
            if (const CEvent* e = AsEvent(doc.GetState().GetNextSel(pos))) {
                eventText = e->GetText();
            }
        }
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (const CEvent* e = AsEvent(doc.GetState().GetNextObj(pos))) {
                eventText = e->GetText();
            }
        }
        EXPECT_EQ(eventText, c.eventText) << c.mode;
        EXPECT_EQ(doc.GetKoumokuCells().GetKoumokuCell(0, 0)->GetText(), c.cellText) << c.mode;
        EXPECT_EQ(Get(name)->GetYogo(0)->GetText(), c.termText) << c.mode;
        // The next case starts without the events.
        InStep([&] {
            doc.GetState().UnselectAll(FALSE);
            for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
                // The position is kept before GetNextObj advances pos, so deleting at it does not
                // break the walk.
                const POSITION at = pos;
                if (AsEvent(doc.GetState().GetNextObj(pos)) != nullptr) {
                    doc.GetState().DeleteObjAt(at);
                }
            }
            doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::No);
        });
    }
    // Reset so the recorder no longer refuses after this test.
    bar.refuses = false;
}

TEST_F(DocAttrMenusTest, TheOtherColourOfTheBarIsRememberedInTheSlotOfTheMode) {
    struct Case {
        LONG mode;
        COLORREF (CAppState::*slot)() const;
    };
    // The process mode has no slot of its own and shares the terms' slot.
    const Case cases[] = {
        {Op::kModeEvent, &CAppState::GetEventCustomColor},
        {Op::kModeKoumoku, &CAppState::GetKoumokuCustomColor},
        {Op::kModeYogo, &CAppState::GetYogoCustomColor},
        {Op::kModeKoutei, &CAppState::GetYogoCustomColor},
    };
    for (const Case& c : cases) {
        for (const bool ok : {true, false}) {
            app->SetEventCustomColor(kRemembered);
            app->SetKoumokuCustomColor(kRemembered);
            app->SetYogoCustomColor(kRemembered);
            // All three defaults are zeroed on each pass so that a 0 after Cancel shows nothing
            // was applied.
            doc.GetState().GetSyokiSet().GetEvent().GetTextAttr().m_color = 0;
            doc.GetState().GetSyokiSet().GetChart().GetKoumokuAttr().m_color = 0;
            doc.GetState().GetSyokiSet().GetChart().GetYogoAttr().m_color = 0;
            AnswerColor(ok);
            // Entry 6 of the bar's colour list is its other entry, the one that opens the colour
            // dialog.
            bar.colorIndex = 6;
            doc.GetState().GetOperation().SetMode(c.mode);
            OnYogoBarColor(doc);
            const COLORREF expected = ok ? kChosen : kRemembered;
            // Calls the case's getter through its member pointer on the application state.
            EXPECT_EQ((app.Get().*c.slot)(), expected) << c.mode << " " << ok;
            // Nothing selected: the colour goes to the defaults of new objects of the kind.
            const COLORREF applied =
                c.mode == Op::kModeEvent
                    ? doc.GetState().GetSyokiSet().GetEvent().GetTextAttr().m_color
                : c.mode == Op::kModeKoumoku
                    ? doc.GetState().GetSyokiSet().GetChart().GetKoumokuAttr().m_color
                    : doc.GetState().GetSyokiSet().GetChart().GetYogoAttr().m_color;
            // Only the default of the mode's own kind is checked here; in process mode that is the
            // terms' default.
            EXPECT_EQ(applied, ok ? kChosen : 0u) << c.mode << " " << ok;
        }
    }
}

// The term bar is the event bar in the event mode, the item bar in the item mode and the terms'
// bar in the others: the idle update shows only the colour of the kind it serves, whatever the
// order the colour commands are updated in (a red chosen for new terms went back to black at the
// next idle, the events' colour drawn over it).
TEST_F(DocAttrMenusTest, TheBarShowsOnlyTheColourOfTheKindItServes) {
    // Three distinct colours, so any colour the bar receives shows which kind's update wrote it.
    constexpr COLORREF kEventColor = RGB(255, 0, 0);
    constexpr COLORREF kItemColor = RGB(0, 255, 0);
    constexpr COLORREF kTermColor = RGB(0, 0, 255);
    doc.GetState().GetSyokiSet().GetEvent().GetTextAttr().m_color = kEventColor;
    doc.GetState().GetSyokiSet().GetChart().GetKoumokuAttr().m_color = kItemColor;
    doc.GetState().GetSyokiSet().GetChart().GetYogoAttr().m_color = kTermColor;
    struct Case {
        LONG mode;
        COLORREF shown;
    };
    const Case cases[] = {
        {Op::kModeEvent, kEventColor},
        {Op::kModeKoumoku, kItemColor},
        {Op::kModeYogo, kTermColor},
        {Op::kModeKoutei, kTermColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        doc.GetState().GetOperation().SetMode(c.mode);
        bar.colors.clear();
        // The event, item and term colour entries 黒 and the bar's own colour list, as the idle
        // update meets them.
        for (const UINT id : {32799U, kYogoBarColorId}) {
            CCmdUI state(id);
            doc.GetEvents().UpdateEventAttrUI(&state);
        }
        for (const UINT id : {40043U, kYogoBarColorId}) {
            CCmdUI state(id);
            doc.GetKoumokuCells().UpdateKoumokuAttrUI(&state);
        }
        for (const UINT id : {32964U, kYogoBarColorId}) {
            CCmdUI state(id);
            doc.GetTerms().UpdateYogoAttrUI(&state);
        }
        // An empty log would let the loop below pass without checking anything.
        ASSERT_FALSE(bar.colors.empty());
        for (const COLORREF shown : bar.colors) {
            EXPECT_EQ(shown, c.shown);
        }
    }
}

TEST_F(DocAttrMenusTest, TheMenusOtherColourAppliesOnlyAfterOk) {
    struct Case {
        UINT id;
        COLORREF (CAppState::*slot)() const;
        void (CAppState::*set)(COLORREF);
    };
    // 33071, 33072, 33069 and 33070 are the menus' other-colour commands for events, items,
    // processes and terms, each with its own slot.
    const Case cases[] = {
        {33071, &CAppState::GetEventCustomColor, &CAppState::SetEventCustomColor},
        {33072, &CAppState::GetKoumokuCustomColor, &CAppState::SetKoumokuCustomColor},
        {33069, &CAppState::GetKouteiCustomColor, &CAppState::SetKouteiCustomColor},
        {33070, &CAppState::GetYogoCustomColor, &CAppState::SetYogoCustomColor},
    };
    for (const Case& c : cases) {
        for (const bool ok : {true, false}) {
            (app.Get().*c.set)(kRemembered);
            AnswerColor(ok);
            doc.GetState().GetSyokiSet().GetEvent().GetTextAttr().m_color = 0;
            doc.GetState().GetSyokiSet().GetChart().GetKoumokuAttr().m_color = 0;
            doc.GetState().GetSyokiSet().GetChart().GetKouteiAttr().m_color = 0;
            doc.GetState().GetSyokiSet().GetChart().GetYogoAttr().m_color = 0;
            RunCommand(doc, c.id);
            EXPECT_EQ((app.Get().*c.slot)(), ok ? kChosen : kRemembered) << c.id << " " << ok;
            const COLORREF defaults[] = {
                doc.GetState().GetSyokiSet().GetEvent().GetTextAttr().m_color,
                doc.GetState().GetSyokiSet().GetChart().GetKoumokuAttr().m_color,
                doc.GetState().GetSyokiSet().GetChart().GetKouteiAttr().m_color,
                doc.GetState().GetSyokiSet().GetChart().GetYogoAttr().m_color,
            };
            // All four defaults start at 0, so counting those equal to kChosen shows that OK
            // changes exactly one default and Cancel changes none.
            int changed = 0;
            for (const COLORREF d : defaults) {
                changed += d == kChosen ? 1 : 0;
            }
            EXPECT_EQ(changed, ok ? 1 : 0) << c.id << " " << ok;
        }
    }
}

TEST_F(DocAttrMenusTest, TheTermInputIsActiveOnlyWhereItDraws) {
    struct Case {
        LONG mode, operation;
        bool active;
    };
    // Each case changes the state the one before it left.
    const Case cases[] = {
        {Op::kModeKoumoku, Op::kOpDraw, true}, {Op::kModeKoutei, Op::kOpDraw, false},
        {Op::kModeYogo, Op::kOpDraw, true},    {Op::kModeYogo, Op::kOpCopyPick, false},
        {Op::kModeEvent, Op::kOpDraw, true},   {Op::kModeEvent, Op::kOpEdit, false},
    };
    for (const Case& c : cases) {
        doc.GetState().GetOperation().SetMode(c.mode);
        doc.GetState().GetOperation().SetOperation(c.operation);
        // The value planted is the opposite of the expected one, so the first update must write to
        // pass. The cases alternate true and false, so every case meets a change.
        bar.active = !c.active;
        CommandState(doc, kYogoComboId);
        EXPECT_EQ(bar.active, c.active) << c.mode << " " << c.operation;
        // Written only when it changes.
        bar.active = !c.active;
        // The state is unchanged now, so the update must leave the planted value alone. This shows
        // the bar is written only when the computed state differs from the last one written.
        CommandState(doc, kYogoComboId);
        EXPECT_EQ(bar.active, !c.active) << c.mode << " " << c.operation;
    }
}

// ---- Events -------------------------------------------------------------------------------------

TEST_F(DocAttrMenusTest, TheDateSnappingOfNewEvents) {
    struct Case {
        UINT id;
        WORD before;
        WORD form;
        WORD after;
        WORD formAfter;
    };
    // Bit 0x001 belongs to 32802, 0x002 to 32803 and 0x100 to 32810. 32802 and 32803 toggle their
    // own bit, clear the other and keep 0x100, and they set the form to 1 only when 0x002 ends up
    // set. 32810 flips 0x100 alone and leaves the form. For example, 32802 on 0x102 gives 0x101
    // with form 0.
    const Case cases[] = {
        {32802, 0x102, 1, 0x101, 0},                              // 日付合 keeps only 行合
        {32802, 0x001, 1, 0x000, 0}, {32803, 0x001, 0, 0x002, 1}, // 日中央
        {32803, 0x002, 1, 0x000, 0}, {32810, 0x003, 1, 0x103, 1}, // 行合 toggles alone
        {32810, 0x103, 1, 0x003, 1},
    };
    for (const Case& c : cases) {
        CConfigEvent& settings = doc.GetState().GetSyokiSet().GetEvent();
        settings.SetRevice(c.before);
        settings.GetTextAttr().m_form = c.form;
        RunCommand(doc, c.id);
        EXPECT_EQ(settings.GetRevice(), c.after) << c.id << " " << c.before;
        EXPECT_EQ(settings.GetTextAttr().m_form, c.formAfter) << c.id << " " << c.before;
        // The menu check must follow the command's own bit after the change.
        EXPECT_EQ(CommandState(doc, c.id).GetCheck(), c.after & (c.id == 32802   ? 0x001
                                                                 : c.id == 32803 ? 0x002
                                                                                 : 0x100)
                                                          ? 1
                                                          : 0);
    }
}

TEST_F(DocAttrMenusTest, AMailLinkIsEditedAsItsAddress) {
    struct Case {
        const char* link;
        const char* shown;
        bool mail;
    };
    // Only a link that starts with "mailto:" is edited as a bare address with the mail flag set; a
    // "mailto:" further inside the text does not count.
    const Case cases[] = {
        {"mailto:x@y", "x@y", true},
        {"see mailto:x", "see mailto:x", false},
        {"https://example.org/", "https://example.org/", false},
    };
    for (const Case& c : cases) {
        doc.GetState().UnselectAll(FALSE);
        doc.GetState().GetOperation().SetMode(Op::kModeEvent);
        AddEvent("text", c.link);
        HyperLinkRequest seen;
        ui->OnDialog("HyperLink", [&seen](DialogRequest& r) {
            auto& request = static_cast<HyperLinkRequest&>(r);
            seen = request;
            request.text = "shown";
            return IDOK;
        });
        // With a linked event selected, 33132 is enabled and 33131 is not.
        ASSERT_TRUE(CommandState(doc, 33132).IsEnabled()) << c.link;
        EXPECT_FALSE(CommandState(doc, 33131).IsEnabled()) << c.link;
        RunCommand(doc, 33132);
        EXPECT_EQ(seen.captionId, 5161u) << c.link;
        EXPECT_EQ(seen.address, c.shown) << c.link;
        EXPECT_EQ(seen.mail, c.mail) << c.link;
        ASSERT_NE(SelectedEvent(), nullptr);
        // The handler changed only the text, so the stored link must come back unchanged, mailto
        // prefix included.
        EXPECT_EQ(SelectedEvent()->GetHyperlink(), c.link) << "stored back as it was";
        EXPECT_EQ(SelectedEvent()->GetText(), "shown");
    }
}

TEST_F(DocAttrMenusTest, FillsOfADateRangeAndOfWholeRowsAreOneUndoStep) {
    struct Case {
        const char* name;
        bool range;
        int pattern;
        std::vector<std::pair<WORD, WORD>> made; // kind, pattern
    };
    const Case cases[] = {
        {"a date range, pattern 3", true, 3, {{2, 203}}},
        {"rows 5 to 7 with their cells, pattern 9",
         false,
         9,
         {{1, 99}, {12, 99}, {12, 99}, {12, 99}, {12, 99}, {12, 99}, {12, 99}}},
    };
    for (const Case& c : cases) {
        test::ScopedUi scoped;
        // A fresh document with its layers created and two item levels, so the two columns of
        // selected cells below exist.
        CTembraDoc d;
        d.GetChartLayers().CreateLayers();
        d.GetState().GetKoumoku()->SetLevelCount(2);
        // An old fill of the range that the new one replaces.
        d.GetState().GetHatchList()->AddTail(
            CChartHatches::CreateHatch(2, 201, 0, ChartDay(2), ChartDay(4), 0, 0, 0, 0).release());
        // The range case covers days 1 to 5 and so overlaps the old fill of days 2 to 4; the row
        // case selects both cells of rows 5 to 7.
        if (c.range) {
            d.GetSelectedDateRange()->SetStartDate(ChartDay(1));
            d.GetSelectedDateRange()->SetEndDate(ChartDay(5));
        } else {
            for (int row = 5; row <= 7; ++row) {
                for (int column = 0; column < 2; ++column) {
                    d.GetKoumokuCells().CreateKoumokuData(row, column)->SetSelected(255);
                }
            }
        }
        scoped->OnDialog("FillSetDlg", [&c](DialogRequest& r) {
            auto& request = static_cast<FillSetDlgRequest&>(r);
            // The dialog is told to work on whole rows exactly when no date range was selected.
            EXPECT_EQ(request.wholeRows, !c.range) << c.name;
            request.action = FillSetDlgRequest::kSet;
            request.pattern = c.pattern;
            request.cellsToo = true;
            return IDOK;
        });
        ASSERT_TRUE(CommandState(d, 33145).IsEnabled()) << c.name;
        RunCommand(d, 33145);
        std::vector<std::pair<WORD, WORD>> made;
        for (POSITION pos = d.GetState().GetHatchList()->GetHeadPosition(); pos != nullptr;) {
            const CKtkmHatch* hatch = d.GetState().GetHatchList()->GetNext(pos);
            // Pattern 201 marks the old fill, so leaving it out keeps only the hatches this
            // command made.
            if (hatch->GetPattern() != 201) {
                made.emplace_back(hatch->GetKind(), hatch->GetPattern());
            }
        }
        EXPECT_EQ(made, c.made) << c.name;
        // The range case replaces the old fill. The row case keeps it next to one kind-1 hatch and
        // six kind-12 hatches, one for each of the three rows by two columns of cells.
        EXPECT_EQ(d.GetState().GetHatchList()->GetCount(),
                  static_cast<int>(c.made.size()) + (c.range ? 0 : 1))
            << c.name << ": the range's old fill goes";
        // A single undo must bring the list back to just the old fill, which shows all of the
        // command's hatches were one step.
        d.GetState().GetUndoHistory().Undo();
        ASSERT_EQ(d.GetState().GetHatchList()->GetCount(), 1) << c.name;
        EXPECT_EQ(d.GetState().GetHatchList()->GetHead()->GetPattern(), 201) << c.name;
    }
}

// ---- Item cells ---------------------------------------------------------------------------------

TEST_F(DocAttrMenusTest, RuledLinesAreShownExchangedAndStoredAsTheyWere) {
    doc.GetState().GetOperation().SetMode(Op::kModeKoumoku);
    // The table gives row 0 line type 1, and the cell carries words 2 and 3.
    doc.GetState().GetKoumoku()->SetKeisenType(0, 1);
    CKoumokuData* cell = doc.GetKoumokuCells().CreateKoumokuData(0, 0);
    cell->SetKeisenWord1(2);
    cell->SetKeisenWord2(3);
    cell->SetSelected(1);
    KeisenSetDlgRequest shown;
    int answers = 0;
    ui->OnDialog("KeisenSetDlg", [&](DialogRequest& r) {
        shown = static_cast<KeisenSetDlgRequest&>(r);
        ++answers;
        return IDOK;
    });
    RunCommand(doc, 40058);
    EXPECT_EQ(answers, 1);
    // The dialog shows the cell's first word as the row line, the table's type for row 0 as line A
    // and the cell's second word as line B.
    EXPECT_EQ(shown.rowLine, 2);
    EXPECT_EQ(shown.lineA, 1);
    EXPECT_EQ(shown.lineB, 3);
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenType(0), 1);
    EXPECT_EQ(doc.GetKoumokuCells().GetKoumokuCell(0, 0)->GetKeisenWord1(), 2);
    EXPECT_EQ(doc.GetKoumokuCells().GetKoumokuCell(0, 0)->GetKeisenWord2(), 3);
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo())
        << "OK without a change changes nothing";
}

// NextKoumokuPlace is given the table, a place as {row, column}, and rows 4 and 9 as the first and
// last shown rows. Column 0 has width 0 and is skipped. The next column comes first, then column 1
// of the next row, and after the last shown row it wraps back to row 4.
TEST(KoumokuAdvanceTest, TheNextShownCellWrapsToTheFirstShownRow) {
    CKoumoku table;
    table.SetLevelCount(4);
    table.SetColumnWidth(0, 0); // hidden
    struct Case {
        const char* name;
        KoumokuPlace from;
        std::optional<KoumokuPlace> next;
    };
    const Case cases[] = {
        {"next column", {5, 1}, KoumokuPlace{5, 2}},
        {"last column: the next row, past the hidden one", {5, 3}, KoumokuPlace{6, 1}},
        {"last shown row: the first shown row", {9, 3}, KoumokuPlace{4, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextKoumokuPlace(table, c.from, 4, 9), c.next) << c.name;
    }
    for (int column = 0; column < 4; ++column) {
        table.SetColumnWidth(column, 0);
    }
    // With every column hidden no place can follow, and the result is empty.
    EXPECT_EQ(NextKoumokuPlace(table, {5, 1}, 4, 9), std::nullopt) << "no column shown: ends";
}

// A chart view as the item text input sees it: its layout, and the clicks it is asked to post.
class AdvanceView : public test::RecordingView, public IChartViewLayout, public IObjectActionView {
public:
    const CPageLayout* GetChartLayout() const override { return layout; }
    void PostObjectAction(const std::optional<CPoint>& leftPressAt) override {
        posted.push_back(leftPressAt);
    }
    const CPageLayout* layout = nullptr;
    std::vector<std::optional<CPoint>> posted;
};

TEST_F(DocAttrMenusTest, TheTextOfTheLastShownCellMovesTheInputToTheFirstShownRow) {
    // The layout takes its rows from the April page set on the document, so the first and last
    // rows come from that page.
    test::SetAprilPage(doc.GetState().GetSyokiSet());
    test::DocLayoutView layoutView{doc};
    CPageLayout layout;
    layout.Init(&layoutView);
    AdvanceView chart;
    chart.layout = &layout;
    // The active view source hands out the stack-local chart, so it must be reset before this test
    // returns.
    app->SetActiveViewSource([&chart] { return &chart; });
    CKoumoku& table = *doc.GetState().GetKoumoku();
    table.SetLevelCount(3);
    // Column 0 is hidden, which makes column 2 the last shown column and column 1 the first.
    table.SetColumnWidth(0, 0); // not shown
    table.SetColumnWidth(1, 50);
    table.SetColumnWidth(2, 50);
    const int last = layout.GetLastRow();
    // The selected cell is the last shown cell of the last row, so the advance has to wrap.
    doc.GetKoumokuCells().CreateKoumokuData(last, 2)->SetSelected(1);
    doc.GetState().GetOperation().SetMode(Op::kModeKoumoku);
    doc.GetState().GetOperation().SetOperation(Op::kOpDraw);
    bar.text = "typed";

    RunCommand(doc, 40055);
    EXPECT_EQ(doc.GetKoumokuCells().GetKoumokuCell(last, 2)->GetText(), "typed");
    ASSERT_EQ(chart.posted.size(), 1u);
    ASSERT_TRUE(chart.posted[0].has_value());
    // Exactly one click is posted, at the left edge of column 1 on the layout's first row: the
    // first shown cell of the first shown row.
    EXPECT_EQ(*chart.posted[0],
              CPoint(layout.ColumnToX(1, 0), layout.RowToY(layout.GetFirstRow(), 0)));
    // Leaves no source pointing at chart, which is destroyed when this test ends.
    app->SetActiveViewSource({});
}

} // namespace
} // namespace tembra
