// Terms with the mouse, driven through the dispatcher as the window drives it (messages at client
// points, the view's posted messages delivered after each): the term bar's text attached to a
// line or a node, picked, dragged and copied between processes, each change one undo step, and
// the inverted feedback always taken off again.
#include "ViewMouseFixture.h"

#include "document/YogoBarRecorder.h"
#include "model/ConfigOperation.h"
#include "render/KouteiLabels.h"
#include "support/ArchiveBytes.h"

#include <map>
#include <tuple>

namespace tembra {
namespace {

using test::Bytes;
using test::Pt;

// The fixture starts in term mode with the draw operation. The recording bar holds "kiso" and the
// chart's term form is the start placement, so a single click attaches the text at once.
class TermMouseTest : public test::ViewMouseFixture {
protected:
    TermMouseTest() {
        View();
        state.SetYogoBar(&bar);
        bar.text = "kiso";
        doc.GetState().GetOperation().SetYogoAttach(0xFF);
        SetForm(kYogoPlaceStart);
        SetState(Op::kModeYogo, Op::kOpDraw);
    }
    // The bar is a member of this fixture, so the state's pointer to it is cleared while the bar
    // still exists.
    ~TermMouseTest() override { state.SetYogoBar(nullptr); }

    void SetForm(WORD form) { doc.GetState().GetSyokiSet().GetChart().GetYogoAttr().m_form = form; }
    // No objects, nothing selected, an empty undo history: the next case starts afresh.
    void Fresh(LONG operation) {
        // The undo history is forgotten first, so no step from the previous case can be undone
        // into this one.
        doc.GetState().GetUndoHistory().Forget();
        doc.GetState().UnselectAll(FALSE);
        while (doc.GetState().GetObjCount() > 0) {
            // Objects are taken from the head one at a time and deleted here, until the count
            // reaches zero.
            delete doc.GetState().GetObjList().RemoveHead();
        }
        SetState(Op::kModeYogo, operation);
    }

    // Every object's stored bytes are preceded by a tag: 1 for the object list and 2 for the
    // selection list. Two snapshots are equal only if they have the same objects, in the same
    // order, in the same lists. One unselected process gives [1, bytes…], and selecting it turns
    // that into [2, bytes…].
    Bytes Save() {
        Bytes all;
        const auto add = [&](CObject& object, BYTE list) {
            all.push_back(list);
            const Bytes bytes = test::Store(object, doc);
            all.insert(all.end(), bytes.begin(), bytes.end());
        };
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            add(*doc.GetState().GetNextObj(pos), 1);
        }
        for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
            add(*doc.GetState().GetNextSel(pos), 2);
        }
        return all;
    }
    // In these tests 0 means no gesture is running, 2 means a lead-out point is awaited, and 4
    // means a band is being drawn.
    WORD Sub() { return doc.GetState().GetOperation().GetState(); }

    BOOL Send(MouseCode action, UINT flags, const CPoint& logical) {
        // The pending record is cleared before each message. The posted messages are delivered
        // right after, so each message's follow-ups finish before the next arrives, as they would
        // in the window.
        host.pending.reset();
        const BOOL taken = At(action, flags, logical);
        DeliverPosted();
        return taken;
    }
    void Click(const CPoint& p, UINT flags = 0) {
        // The press carries MK_LBUTTON and the release does not, matching the button state the
        // window would report.
        Send(CMouseEvent::kLeftPress, MK_LBUTTON | flags, p);
        Send(CMouseEvent::kLeftRelease, flags, p);
    }

    // The process (in either list) that starts on the row.
    CKoutei* OnRow(int row) {
        // Only real processes match: both the type and the kind are checked before the cast. The
        // object list is searched before the selection list.
        const auto match = [row](CDataHeader* object) {
            return object->GetType() == kTypeKoutei && object->GetKind() == kKindKoutei &&
                   static_cast<CKoutei*>(object)->GetStartRow() == row;
        };
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (CDataHeader* object = doc.GetState().GetNextObj(pos); match(object)) {
                return static_cast<CKoutei*>(object);
            }
        }
        for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
            if (CDataHeader* object = doc.GetState().GetNextSel(pos); match(object)) {
                return static_cast<CKoutei*>(object);
            }
        }
        return nullptr;
    }
    std::vector<std::string> Texts(int row) {
        // Returns the term texts in the process's order, or an empty list when no process starts
        // on the row.
        std::vector<std::string> texts;
        CKoutei* process = OnRow(row);
        for (int i = 0; process != nullptr && i < process->GetYogoCount(); ++i) {
            texts.push_back(process->GetYogo(i)->GetText());
        }
        return texts;
    }
    static CYogo* AddTerm(CKoutei* process, const std::string& text, WORD form = 0, WORD part = 0,
                          bool selected = false) {
        // A font height and width of 1 give the term a measurable size without depending on the
        // chart's default font.
        auto term = std::make_unique<CYogo>();
        term->SetText(text);
        term->GetAttr().m_form = form;
        term->GetAttr().m_fontHeigh = 1;
        term->GetAttr().m_fontWidth = 1;
        term->SetDateKind(part);
        // The raw pointer is taken before the term is handed over, since the unique_ptr may be
        // emptied by AddYogo.
        CYogo* raw = term.get();
        process->AddYogo(term, TRUE);
        if (selected) {
            // The last index is selected, which is where the new term is expected to land.
            process->SelectYogo(process->GetYogoCount() - 1);
        }
        return raw;
    }
    void SelectProcess(CKoutei* process) {
        // Selection goes through the position that FindObj returns for the process.
        doc.GetState().SelectAt(doc.GetState().FindObj(process));
    }
    // The middle of the term's box as the view measures it.
    CPoint TermCentre(CKoutei* process, int index) {
        // The view prepares the DC the way it does for a paint, so the measured rectangle is in
        // the same coordinates the mouse is dispatched in.
        test::FakeViewHost::ClientDC dc(host);
        View().OnPrepareDC(&dc);
        CRect rect = GetYogoRect(*process, View().GetLayout(), &dc, index);
        // The rectangle is normalised before its centre is taken, since its top and bottom may
        // come swapped.
        rect.NormalizeRect();
        // Measuring draws onto the host, so that record is cleared to keep it out of a later
        // inversion check.
        host.drawn.clear();
        return rect.CenterPoint();
    }

    test::YogoBarRecorder bar;
};

// ---- Attaching ----------------------------------------------------------------------------------

TEST_F(TermMouseTest, AttachingPutsTheBarsTextOnTheClickedPartInOneUndoStep) {
    struct Case {
        const char* what;
        WORD form;
        CPoint click;
        WORD part;
        bool leadOut; // a second click places the text
    };
    // The placement form decides which node or line point the click picks and whether a second
    // click is needed for the lead line.
    const Case cases[] = {
        {"on the line, at once", kYogoPlaceStart, Pt(4, 2, 50), kYogoOnLine, false},
        {"on the start node, at once", kYogoPlaceMiddle, Pt(3, 2), kYogoOnStart, false},
        {"with a lead line from the start node", kYogoPlaceLeaderLeft, Pt(3, 2), kYogoOnStart,
         true},
        {"with a lead line from the end node", kYogoPlaceLeaderRight, Pt(6, 2), kYogoOnEnd, true},
        {"with a lead line from the line", kYogoPlaceLeaderLeft, Pt(4, 2, 50), kYogoOnLine, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(Op::kOpDraw);
        SetForm(c.form);
        AddProcess(3, 6, 2);
        // Records are cleared after the process is added, so each case checks only what its own
        // clicks produce.
        bar.history.clear();
        ui.ClearRecords();
        host.Clear();
        // The snapshot is taken before the click, so the single undo at the end must restore
        // exactly this state.
        const Bytes before = Save();

        Click(c.click);
        const CPoint place = Pt(10, 6);
        if (c.leadOut) {
            EXPECT_EQ(Sub(), 2) << "waiting for the lead-out point";
            // Two moves are sent so that the lead-line feedback is drawn at least once before the
            // placing click.
            Send(CMouseEvent::kMoveNoButton, 0, Pt(9, 5));
            Send(CMouseEvent::kMoveNoButton, 0, place);
            EXPECT_TRUE(View().IsYogoFeedbackDrawn());
            Send(CMouseEvent::kLeftPress, MK_LBUTTON, place);
            Send(CMouseEvent::kLeftRelease, 0, place);
        }
        EXPECT_EQ(Sub(), 0);
        EXPECT_FALSE(host.capture);
        EXPECT_TRUE(ui.MessageIds().empty());
        EXPECT_EQ(doc.GetState().GetSelCount(), 0);
        CKoutei* process = OnRow(2);
        ASSERT_NE(process, nullptr);
        ASSERT_EQ(process->GetYogoCount(), 1);
        const CYogo& term = *process->GetYogo(0);
        EXPECT_EQ(term.GetText(), "kiso");
        EXPECT_EQ(term.GetDateKind(), c.part);
        EXPECT_EQ(bar.history, std::vector<std::string>{"kiso"});
        if (c.leadOut) {
            int x = 0;
            int y = 0;
            // The part's midpoint serves as the starting x, y for GetYogoLeaderEnd, which reads
            // and overwrites them. It is kept in middle because GetYogoAnchor overwrites x and y
            // first.
            GetYogoMidpoint(*process, View().GetLayout(), c.part, x, y);
            const CPoint middle(x, y);
            GetYogoAnchor(*process, View().GetLayout(), 0, x, y);
            EXPECT_NEAR(x, place.x, 2) << "the text stands where the second click was";
            EXPECT_NEAR(y, place.y, 2);
            if (c.part == kYogoOnLine) {
                x = middle.x;
                y = middle.y;
                GetYogoLeaderEnd(*process, View().GetLayout(), 0, x, y);
                EXPECT_NEAR(x, c.click.x, 2)
                    << "the lead line leaves the line where it was clicked";
                EXPECT_NEAR(y, c.click.y, 2);
            }
            // With a lead line the feedback was inverted at least once. UnevenInversions being 0
            // then shows that every inversion was drawn again to take it off.
            EXPECT_TRUE(AnyInverted());
        }
        EXPECT_TRUE(UnevenInversions() == 0);
        ASSERT_TRUE(doc.GetState().GetUndoHistory().CanUndo());
        doc.GetState().GetUndoHistory().Undo();
        // Undo restores the saved bytes, so the attachment made exactly one undo step.
        EXPECT_EQ(Save(), before);
    }
}

TEST_F(TermMouseTest, AttachingRefusesWithoutTextOrRoom) {
    struct Case {
        const char* what;
        std::string text;
        bool visible;
        int terms; // on the process beforehand
        UINT message;
    };
    // The first three cases expect one message and the 30-term case another. Only for the first
    // message does the term box take the focus.
    const Case cases[] = {
        {"an empty term bar", "", true, 0, 5007},
        {"blanks only", "   ", true, 0, 5007},
        {"a hidden term bar", "kiso", false, 0, 5007},
        {"a process with 30 terms", "kiso", true, 30, 5062},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(Op::kOpDraw);
        CKoutei* process = AddProcess(3, 6, 2);
        for (int i = 0; i < c.terms; ++i) {
            AddTerm(process, "t" + std::to_string(i));
        }
        bar.text = c.text;
        bar.visible = c.visible;
        bar.focusBits.clear();
        ui.ClearRecords();
        // The history is forgotten after the terms were added, so CanUndo afterwards can only see
        // a step made by the refused click.
        doc.GetState().GetUndoHistory().Forget();
        const Bytes before = Save();

        Click(Pt(4, 2, 50));
        EXPECT_EQ(ui.MessageIds(), std::vector<UINT>{c.message});
        EXPECT_EQ(Save(), before) << "the document and the selection as they were";
        EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
        EXPECT_EQ(Sub(), 0);
        EXPECT_FALSE(host.capture);
        EXPECT_EQ(bar.focusBits.empty(), c.message != 5007) << "the term box takes the focus";
    }
}

TEST_F(TermMouseTest, ARightClickWhileChoosingTheLeadOutLeavesNothing) {
    SetForm(kYogoPlaceLeaderLeft);
    AddProcess(3, 6, 2);
    const Bytes before = Save();
    host.Clear();
    Click(Pt(3, 2));
    Send(CMouseEvent::kMoveNoButton, 0, Pt(9, 5));
    Send(CMouseEvent::kMoveNoButton, 0, Pt(10, 6));
    // The right release during the lead-out wait ends the placing. The term and the selection stay
    // as before, and the inverted lead line is taken off again.
    Send(CMouseEvent::kRightRelease, 0, Pt(10, 6));
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(Save(), before);
    EXPECT_TRUE(AnyInverted());
    EXPECT_TRUE(UnevenInversions() == 0);
}

// Another mode chosen while the lead-out point is being chosen ends the placing as a right click
// does: no term, the process's selection taken back, nothing left inverted.
TEST_F(TermMouseTest, AModeChosenWhileChoosingTheLeadOutLeavesNothing) {
    SetForm(kYogoPlaceLeaderLeft);
    AddProcess(3, 6, 2);
    const Bytes before = Save();
    host.Clear();
    Click(Pt(3, 2));
    Send(CMouseEvent::kMoveNoButton, 0, Pt(9, 5));
    ASSERT_EQ(Sub(), 2);
    ASSERT_TRUE(AnyInverted());
    doc.GetState().GetOperation().SetMode(Op::kModeKoutei);
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(Mode(), Op::kModeKoutei);
    EXPECT_EQ(Save(), before);
    EXPECT_EQ(UnevenInversions(), 0);
}

TEST_F(TermMouseTest, APaintDrawsTheLeadLineAgainButAPrintDoesNot) {
    SetForm(kYogoPlaceLeaderLeft);
    AddProcess(3, 6, 2);
    Click(Pt(3, 2));
    Send(CMouseEvent::kMoveNoButton, 0, Pt(9, 5));
    Send(CMouseEvent::kMoveNoButton, 0, Pt(10, 6));
    ASSERT_TRUE(View().IsYogoFeedbackDrawn());
    // Counts the drawings made with R2_NOT, the inverting mode, during a full OnDraw on the given
    // device.
    const auto inverted = [&](CRecordingDC::Device device) {
        CRecordingDC dc(device, 254, CSize(4000, 2000));
        View().OnPrepareDC(&dc);
        View().OnDraw(&dc);
        int count = 0;
        for (const auto& r : dc.Drawings()) {
            count += r.rop2 == R2_NOT ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(inverted(CRecordingDC::Device::Screen), 0);
    // The printer count is 0 while the screen count is positive, so the feedback belongs to the
    // screen alone. Painting does not end the gesture either.
    EXPECT_EQ(inverted(CRecordingDC::Device::Printer), 0);
    EXPECT_TRUE(View().IsYogoFeedbackDrawn()) << "still on the screen after the paint";
    Send(CMouseEvent::kRightRelease, 0, Pt(10, 6));
    EXPECT_EQ(inverted(CRecordingDC::Device::Screen), 0) << "the cancelled gesture drew none";
}

TEST_F(TermMouseTest, TheBoxStaysInTheProcessArea) {
    CYogo term;
    term.SetText("abcd");
    term.GetAttr().m_fontHeigh = 1;
    term.GetAttr().m_fontWidth = 1;
    // The area is normalised, so its top is the smaller y. The box from GetYogoBoxAt has top
    // greater than bottom, which is why box.bottom is checked against area.top.
    CRect area = View().GetLayout().GetKouteiRect();
    area.NormalizeRect();
    const CPoint middle((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    struct Case {
        const char* what;
        WORD form;
        bool vertical;
    };
    const Case kinds[] = {
        {"kind 4", kYogoPlaceLeaderLeft, false},  {"kind 4 vertical", kYogoPlaceLeaderLeft, true},
        {"kind 5", kYogoPlaceLeaderRight, false}, {"kind 5 vertical", kYogoPlaceLeaderRight, true},
        {"kind 3", kYogoPlaceFree, false},        {"kind 3 vertical", kYogoPlaceFree, true},
        {"kind 0", kYogoPlaceStart, false},
    };
    for (const Case& c : kinds) {
        term.GetAttr().m_form = c.form;
        term.GetAttr().m_attrb = c.vertical ? kLabelVertical : 0;
        CRect inner;
        // At the area's middle there is no room to enforce, so the point comes back unchanged, and
        // inner is the box in its natural position.
        ASSERT_EQ(View().GetYogoBoxAt(nullptr, term, middle, &inner), middle) << c.what;
        const int width = inner.right - inner.left;
        const int height = inner.top - inner.bottom;
        ASSERT_GT(width, 1) << c.what;
        ASSERT_GT(height, 1) << c.what;
        // Where the point stands in its box, as the kind says.
        const CPoint corner(c.form == kYogoPlaceLeaderRight ? inner.right : inner.left,
                            c.vertical && c.form != kYogoPlaceLeaderLeft &&
                                    c.form != kYogoPlaceLeaderRight
                                ? inner.top
                                : inner.bottom);
        EXPECT_EQ(corner, middle) << c.what;
        struct Edge {
            const char* what;
            CPoint point;
        };
        // Each point lies 30 units outside one edge of the area, so every box must be pushed back
        // inside.
        const Edge edges[] = {
            {"left", CPoint(area.left - 30, middle.y)},
            {"right", CPoint(area.right + 30, middle.y)},
            {"top", CPoint(middle.x, area.bottom + 30)},
            {"bottom", CPoint(middle.x, area.top - 30)},
        };
        for (const Edge& e : edges) {
            SCOPED_TRACE(std::string(c.what) + ", " + e.what);
            CRect box;
            const CPoint at = View().GetYogoBoxAt(nullptr, term, e.point, &box);
            EXPECT_EQ(box.right - box.left, width);
            EXPECT_EQ(box.top - box.bottom, height);
            EXPECT_GE(box.left, area.left);
            EXPECT_LE(box.right, area.right);
            EXPECT_GE(box.bottom, area.top);
            EXPECT_LE(box.top, area.bottom);
            // Moved only as far as the box must, the point with it.
            const bool touches = box.left == area.left || box.right == area.right ||
                                 box.bottom == area.top || box.top == area.bottom;
            EXPECT_TRUE(touches);
            // The point keeps its offset from the box's left and bottom, so it moves exactly as
            // far as the box does.
            EXPECT_EQ(at.x - box.left, middle.x - inner.left);
            EXPECT_EQ(at.y - box.bottom, middle.y - inner.bottom);
        }
    }
}

// ---- Picking ------------------------------------------------------------------------------------

TEST_F(TermMouseTest, AClickPicksATermAndPutsItsTextIntoTheBar) {
    CKoutei* process = AddProcess(3, 10, 2);
    AddTerm(process, "first");
    AddTerm(process, "second", kYogoPlaceFree);
    process->GetYogo(1)->GetAttr().m_offsetX = 300;
    process->GetYogo(1)->GetAttr().m_offsetY = -400;
    SetState(Op::kModeYogo, Op::kOpEdit);
    // The pick is expected to reset the modified flag as it writes the term's text into the bar.
    bar.modified = true;
    // Both centres are measured before any click, while neither term is selected.
    const CPoint second = TermCentre(process, 1);
    const CPoint first = TermCentre(process, 0);

    Click(second);
    EXPECT_EQ(bar.setTexts, std::vector<std::string>{"second"});
    EXPECT_FALSE(bar.modified);
    EXPECT_TRUE(process->IsYogoSelected(1));
    EXPECT_FALSE(process->IsYogoSelected(0));
    EXPECT_EQ(doc.GetState().GetSelCount(), 1);

    Click(first);
    EXPECT_TRUE(process->IsYogoSelected(0)) << "MultiEdit off: the new pick replaces";
    EXPECT_FALSE(process->IsYogoSelected(1));
    Click(first);
    EXPECT_EQ(doc.GetState().GetSelCount(), 0) << "a click on the picked term drops it";

    // A band around both.
    Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(2, 0));
    Send(CMouseEvent::kLeftRelease, 0, Pt(2, 0));
    EXPECT_EQ(Sub(), 4);
    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(25, 20));
    Send(CMouseEvent::kLeftRelease, 0, Pt(25, 20));
    EXPECT_EQ(Sub(), 0);
    EXPECT_EQ(process->CountSelectedYogo(), 2);
    EXPECT_EQ(bar.setTexts.back(), "second") << "the last term picked";

    // A Ctrl double click on a term sends exactly one command to the UI.
    Send(CMouseEvent::kDoubleClick, MK_LBUTTON | MK_CONTROL, second);
    EXPECT_EQ(ui.commands, std::vector<UINT>{33133});
    EXPECT_TRUE(UnevenInversions() == 0);
}

// The boxes a pick keeps of the terms from one click to the next are measured again when the
// node radius of the chart changes, even where the estimate a kept box is checked against stays
// the same: the term after the start node, its text measured wider than estimated (the term font
// has no width of its own), lies between two free terms that bound the estimated box. A click on
// the far edge of the terms as they stand now picks, a click just beyond it does not.
TEST_F(TermMouseTest, AClickAtTheTermsEdgeAfterTheNodeRadiusChanged) {
    struct Case {
        const char* what;
        WORD radius;
        WORD changed;
    };
    const Case cases[] = {
        {"a larger radius", 20, 60},
        {"a smaller radius", 60, 20},
    };
    CConfigChart& chart = doc.GetState().GetSyokiSet().GetChart();
    LOGFONT font = chart.GetYogoAttr().GetLogFont();
    // The width is cleared once, before the cases, so every case measures its text with the same
    // font.
    font.lfWidth = 0;
    chart.GetYogoAttr().SetLogFont(font);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(Op::kOpEdit);
        // Fresh leaves the chart settings alone, so the radius is set again in each case before
        // the process is made.
        chart.GetLandAttr().m_radius = c.radius;
        CKoutei* process = AddProcess(3, 10, 2);
        AddTerm(process, "a", kYogoPlaceFree)->GetAttr().m_offsetX = -500;
        AddTerm(process, "kisokisokiso", kYogoPlaceStart);
        AddTerm(process, "b", kYogoPlaceFree)->GetAttr().m_offsetX = -200;
        // Picked and let go: the pick keeps the terms' box.
        const CPoint first = TermCentre(process, 0);
        Click(first);
        ASSERT_TRUE(process->IsYogoSelected(0));
        Click(first);
        ASSERT_EQ(doc.GetState().GetSelCount(), 0);

        chart.GetLandAttr().m_radius = c.changed;
        // The whole-chart notice is what the view receives when a chart setting changes. The boxes
        // kept from the pick are remeasured from this notice.
        doc.GetState().GetNotifier().Tell(ChartChange::Whole);
        test::FakeViewHost::ClientDC dc(host);
        View().OnPrepareDC(&dc);
        CRect now = GetYogoRect(*process, View().GetLayout(), &dc, 1);
        now.NormalizeRect();
        const int y = now.CenterPoint().y;
        Click(CPoint(now.right - 2, y));
        EXPECT_TRUE(process->IsYogoSelected(1)) << "its far edge";
        // The selection is cleared between the two clicks, so the second click is judged as a
        // fresh pick and not as a click on a picked term.
        doc.GetState().UnselectAll(FALSE);
        process->DeselectYogo(-1);
        Click(CPoint(now.right + 16, y));
        EXPECT_EQ(process->CountSelectedYogo(), 0) << "beyond it";
        doc.GetState().UnselectAll(FALSE);
    }
}

TEST_F(TermMouseTest, TheContextMenuOfATermSearchesForItsText) {
    CKoutei* process = AddProcess(3, 10, 2);
    AddTerm(process, "kiso");
    SetState(Op::kModeYogo, Op::kOpEdit);
    const CPoint at = TermCentre(process, 0);
    test::FakeViewHost::ClientDC dc(host);
    View().OnPrepareDC(&dc);
    // The popup query reads the term under the mouse point, so the point is set to the term's
    // centre first. The query also sets the web keyword to the term's text.
    View().GetMouseEvent().SetPoint(at);
    EXPECT_EQ(View().GetPopupMenuId(&dc), 141U);
    EXPECT_EQ(doc.GetState().GetWebKeyword(), "kiso");
}

// ---- Carrying -----------------------------------------------------------------------------------

class TermCarryTest : public TermMouseTest {
protected:
    // The source on row 2 (selected, with terms), the target on row 6.
    TermCarryTest() {
        source = AddProcess(3, 6, 2);
        target = AddProcess(3, 6, 6);
    }
    // The source is selected before the operation is set. The history and records are cleared
    // afterwards, so only the carrying click is checked.
    void Prepare(LONG operation) {
        SelectProcess(source);
        SetState(Op::kModeYogo, operation);
        doc.GetState().GetUndoHistory().Forget();
        ui.ClearRecords();
        host.Clear();
    }
    CKoutei* source = nullptr;
    CKoutei* target = nullptr;
};

TEST_F(TermCarryTest, TwoCopiedTermsFitUpToThirty) {
    struct Case {
        int already;
        std::size_t carried;
        std::vector<UINT> messages;
    };
    // The target already holds 28 or 29 terms. With 28, both copied terms fit and the count
    // reaches 30 with no message. With 29, only one of the two fits, the count again reaches 30,
    // and a message is shown.
    const Case cases[] = {{28, 2, {}}, {29, 1, {5062}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.already);
        Fresh(Op::kOpDraw);
        source = AddProcess(3, 6, 2);
        target = AddProcess(3, 6, 6);
        AddTerm(source, "a", 0, 0, true);
        AddTerm(source, "b", 0, 0, true);
        for (int i = 0; i < c.already; ++i) {
            AddTerm(target, "t");
        }
        Prepare(Op::kOpCopy);
        const Bytes before = Save();
        Click(Pt(4, 6, 50));
        EXPECT_EQ(ui.MessageIds(), c.messages);
        EXPECT_EQ(OnRow(6)->GetYogoCount(), c.already + static_cast<int>(c.carried));
        EXPECT_EQ(Texts(2), (std::vector<std::string>{"a", "b"})) << "a copy keeps the source";
        EXPECT_EQ(Operation(), Op::kOpCopy);
        // A single undo takes the target back to the count it had before, whether one or two terms
        // were copied.
        doc.GetState().GetUndoHistory().Undo();
        EXPECT_EQ(Texts(6).size(), static_cast<std::size_t>(c.already));
        (void)before;
    }
}

TEST_F(TermCarryTest, SeveralTermsKeepTheirProcessAndTheirParts) {
    struct Case {
        const char* what;
        CPoint click;
        std::vector<UINT> messages;
        std::vector<std::string> sourceAfter, targetAfter;
    };
    AddTerm(source, "line", 0, kYogoOnLine, true);
    AddTerm(source, "start", 0, kYogoOnStart, true);
    // The cases run in order on the same chart. The first drop onto the source's own process
    // changes nothing but shows a message, and the second then moves both terms.
    const Case cases[] = {
        {"onto their own process", Pt(4, 2, 50), {5046}, {"line", "start"}, {}},
        {"to another part", Pt(4, 6, 50), {5047}, {}, {"line", "start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare(Op::kOpMove);
        Click(c.click);
        EXPECT_EQ(ui.MessageIds(), c.messages);
        EXPECT_EQ(Texts(2), c.sourceAfter);
        EXPECT_EQ(Texts(6), c.targetAfter);
    }
    // The parts were kept.
    CKoutei* moved = OnRow(6);
    ASSERT_EQ(moved->GetYogoCount(), 2);
    EXPECT_EQ(moved->GetYogo(0)->GetDateKind(), kYogoOnLine);
    EXPECT_EQ(moved->GetYogo(1)->GetDateKind(), kYogoOnStart);
}

TEST_F(TermCarryTest, OneTermMovedTakesThePartItIsDroppedOnAndOneUndoGivesBothBack) {
    // Move, and the other moving operations, which carry terms the same way.
    for (LONG operation : {Op::kOpMove, Op::kOpMoveFree, Op::kOpCopyFree, Op::kOpMoveBend}) {
        SCOPED_TRACE(operation);
        Fresh(Op::kOpDraw);
        source = AddProcess(3, 6, 2);
        target = AddProcess(3, 6, 6);
        AddTerm(source, "start", 0, kYogoOnStart, true);
        Prepare(operation);
        const Bytes before = Save();
        Click(Pt(4, 6, 50));
        EXPECT_TRUE(ui.MessageIds().empty());
        EXPECT_TRUE(Texts(2).empty());
        ASSERT_EQ(Texts(6), std::vector<std::string>{"start"});
        // The start-node term dropped on the target's line becomes a line term.
        EXPECT_EQ(OnRow(6)->GetYogo(0)->GetDateKind(), kYogoOnLine);
        EXPECT_EQ(Sub(), 0);
        EXPECT_FALSE(host.capture);
        ASSERT_TRUE(doc.GetState().GetUndoHistory().CanUndo());
        doc.GetState().GetUndoHistory().Undo();
        // One undo gives back both sides: the term returns to the source and leaves the target.
        EXPECT_EQ(Texts(2), std::vector<std::string>{"start"});
        EXPECT_TRUE(Texts(6).empty());
        (void)before;
    }
}

TEST_F(TermCarryTest, ADragMovesAndACtrlDragCopiesBackInTheEditOperation) {
    struct Case {
        const char* what;
        UINT keys;
        std::size_t sourceAfter;
        // Whether a move reached the point of the release (a release may come with no move
        // there: the term still stands where the button came up, on the process there).
        bool movedThere;
    };
    const Case cases[] = {{"drag", 0, 0, true},
                          {"Ctrl-drag", MK_CONTROL, 1, true},
                          {"drag let go where no move reached", 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(Op::kOpDraw);
        source = AddProcess(3, 10, 2);
        target = AddProcess(3, 10, 6);
        AddTerm(source, "kiso");
        SetState(Op::kModeYogo, Op::kOpEdit);
        // The chart as a save writes it (the selection flags included) before the click.
        const Bytes saved = Save();
        const CPoint grip = TermCentre(source, 0);
        Click(grip);
        ASSERT_TRUE(source->IsYogoSelected(0));
        // The history is forgotten after the pick, so the undo at the end reverses only the drag.
        doc.GetState().GetUndoHistory().Forget();
        ui.ClearRecords();
        host.Clear();

        const CPoint drop = Pt(5, 6, 50);
        Send(CMouseEvent::kLeftPress, MK_LBUTTON | c.keys, grip);
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON | c.keys, Pt(5, 4));
        // During the drag, the operation switches to move, or to copy when Ctrl is held. After the
        // release it returns to edit.
        EXPECT_EQ(Operation(), c.keys != 0 ? Op::kOpCopy : Op::kOpMove);
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON | c.keys, Pt(5, 5));
        if (c.movedThere) {
            Send(CMouseEvent::kMoveNoButton, MK_LBUTTON | c.keys, drop);
        }
        Send(CMouseEvent::kLeftRelease, c.keys, drop);

        EXPECT_EQ(Operation(), Op::kOpEdit);
        EXPECT_EQ(Sub(), 0);
        EXPECT_FALSE(host.capture);
        EXPECT_TRUE(ui.MessageIds().empty());
        EXPECT_EQ(Texts(2).size(), c.sourceAfter);
        ASSERT_EQ(Texts(6), std::vector<std::string>{"kiso"});
        const CYogo& moved = *OnRow(6)->GetYogo(0);
        EXPECT_EQ(moved.GetAttr().m_form, kYogoPlaceFree) << "a dragged term stands free";
        int x = 0;
        int y = 0;
        // The midpoint of the term's part is passed into GetYogoAnchor, which overwrites x and y
        // with where the text stands.
        GetYogoMidpoint(*OnRow(6), View().GetLayout(), moved.GetDateKind(), x, y);
        GetYogoAnchor(*OnRow(6), View().GetLayout(), 0, x, y);
        EXPECT_NEAR(x, drop.x, 2) << "its text stands where it was let go";
        EXPECT_NEAR(y, drop.y, 2);
        EXPECT_TRUE(AnyInverted());
        EXPECT_TRUE(UnevenInversions() == 0);
        doc.GetState().GetUndoHistory().Undo();
        EXPECT_EQ(Texts(2).size(), 1U);
        EXPECT_TRUE(Texts(6).empty());
        // What the undo puts back among the unselected objects has no part selected either.
        doc.GetState().UnselectAll(FALSE);
        EXPECT_EQ(Save(), saved) << "the undo gives the chart before back";
    }
}

// The draw operation chosen in the middle of a term's drag ends it: the term stays where it was.
TEST_F(TermCarryTest, AnOperationChosenMidDragLeavesTheTermOnItsProcess) {
    Fresh(Op::kOpDraw);
    source = AddProcess(3, 10, 2);
    target = AddProcess(3, 10, 6);
    AddTerm(source, "kiso");
    SetState(Op::kModeYogo, Op::kOpEdit);
    const CPoint grip = TermCentre(source, 0);
    Click(grip);
    // The attributes are taken after the pick and before the drag, so any change made by the
    // cancelled drag would show.
    const CElemAttr attr = OnRow(2)->GetYogo(0)->GetAttr();
    host.Clear();
    Send(CMouseEvent::kLeftPress, MK_LBUTTON, grip);
    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(5, 4));
    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(5, 5));
    ASSERT_EQ(Operation(), Op::kOpMove);
    ASSERT_NE(Sub(), 0);
    // Choosing the draw operation while Sub is nonzero ends the drag. Nothing was placed, so a
    // later release has nothing to drop.
    doc.GetState().GetOperation().SetOperation(Op::kOpDraw);
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(Operation(), Op::kOpDraw) << "the chosen operation stays";
    EXPECT_EQ(UnevenInversions(), 0);
    Send(CMouseEvent::kLeftRelease, 0, Pt(5, 6, 50));
    EXPECT_EQ(Texts(2), std::vector<std::string>{"kiso"});
    EXPECT_TRUE(Texts(6).empty());
    EXPECT_TRUE(OnRow(2)->GetYogo(0)->GetAttr() == attr);
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
}

TEST_F(TermCarryTest, SelectionsOfTwoProcessesAreRefused) {
    AddTerm(source, "a", 0, 0, true);
    AddTerm(target, "b", 0, 0, true);
    // Both processes are selected and each has a selected term. The click is refused with a
    // message, no term moves, and the operation falls back to edit.
    SelectProcess(target);
    Prepare(Op::kOpMove);
    Click(Pt(4, 6, 50));
    EXPECT_EQ(ui.MessageIds(), std::vector<UINT>{5052});
    EXPECT_EQ(Operation(), Op::kOpEdit);
    EXPECT_EQ(Texts(2), std::vector<std::string>{"a"});
    EXPECT_EQ(Texts(6), std::vector<std::string>{"b"});
}

} // namespace
} // namespace tembra
