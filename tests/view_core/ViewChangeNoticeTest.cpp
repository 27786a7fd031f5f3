// What an edit or a selection made by the user repaints: every window of the document hears the
// change's one notice and repaints what its objects covered, before and after, in one go, or what
// its kind touches (the settings and the calendar lay the chart out anew, the header its areas,
// the item table its column, the date range its band); a closed window hears nothing more.
#include "ProcessMouseFixture.h"

#include "document/AppState.h"
#include "document/CalendarUpdate.h"
#include "document/ChartLayers.h"
#include "document/KoumokuCells.h"
#include "document/LayerBarObserver.h"
#include "document/PrHeaderEdit.h"
#include "document/YogoBarInput.h"
#include "document/commands/DocCommandTable.h"
#include "document/commands/LayerMenu.h"
#include "document/menus/CommandIds.h"
#include "document/requests/EditDialogRequests.h"
#include "document/requests/LayerDialogRequests.h"
#include "document/requests/ModeChangeRequests.h"
#include "document/state/ChartChangeListener.h"
#include "document/state/ChartChangeNotice.h"
#include "document/state/ChartNotifier.h"
#include "document/state/EditTransaction.h"
#include "model/CalendarRequests.h"
#include "model/LayerSet.h"
#include "model/PrintArea.h"
#include "model/SyokiSet.h"
#include "platform/View.h"
#include "print/PrHeader.h"
#include "print/PrNewText.h"
#include "render/AreaNameSheetRequest.h"
#include "render/PageLayout.h"
#include "shell/core/DocumentCommands.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tembra {
namespace {

using test::FakeViewHost;
using test::ProcessMouseTest;
using test::Pt;

class ViewChangeNoticeTest : public ProcessMouseTest {
protected:
    ViewChangeNoticeTest() {
        other.client = host.client;
        // Held apart from the fixture: the document outlives the test's own members.
        doc.GetState().GetUndoHistory().GetNotifier().AddChangeListener(
            [notices = m_notices](const ChartChangeNotice& notice) { notices->push_back(notice); });
    }

    // A second window on the document, showing the same page.
    CTembraView& OpenOther(FakeViewHost& second) {
        CTembraView& view = MakeView(second);
        second.Clear();
        return view;
    }
    // The notices that named objects.
    std::vector<ChartChangeNotice> ObjectNotices() const {
        std::vector<ChartChangeNotice> named;
        for (const ChartChangeNotice& notice : *m_notices) {
            if (!notice.objects.empty()) {
                named.push_back(notice);
            }
        }
        return named;
    }
    static bool Names(const ChartChangeNotice& notice, const CObject* object) {
        return std::find(notice.objects.begin(), notice.objects.end(), object) !=
               notice.objects.end();
    }
    // Where a record is on the screen of a window showing the page unscrolled (client pixels
    // are logical units with y turned over).
    CRect OnScreen(const CDataHeader* record) {
        CRect r = View().GetLayout().GetObjectBounds(nullptr, record, 1);
        r = CRect(r.left, -r.top, r.right, -r.bottom);
        r.NormalizeRect();
        return r;
    }
    static bool Covers(const FakeViewHost& window, const CRect& area) {
        if (!window.pending) {
            return false;
        }
        CRect joined;
        joined.UnionRect(*window.pending, area);
        return joined == *window.pending;
    }
    void Clear() {
        host.Clear();
        other.Clear();
        m_notices->clear();
    }
    std::size_t NoticesSeen() const { return m_notices->size(); }
    // A command of the menus as the main window routes it: the active view first, then its
    // document.
    void Menu(UINT id) {
        if (!View().OnCommand(id)) {
            CDocumentCommands commands(doc);
            commands.OnCommand(id);
        }
    }
    const ChartChangeNotice& LastNotice() const { return m_notices->back(); }

    FakeViewHost other;

private:
    std::shared_ptr<std::vector<ChartChangeNotice>> m_notices =
        std::make_shared<std::vector<ChartChangeNotice>>();
};

TEST_F(ViewChangeNoticeTest, ADragRepaintsWhereTheProcessesWereAndAreInBothWindowsOnce) {
    CKoutei* a = Straight();
    CKoutei* b = AddProcess(10, 12, 6);
    SelectWhole(a);
    SelectWhole(b);
    SetState(Op::kModeKoutei, Op::kOpEdit);
    OpenOther(other);
    const CRect wasA = OnScreen(a);
    const CRect wasB = OnScreen(b);

    Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(4, 2, 50));
    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(6, 4, 50));
    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(6, 4, 50));
    Clear();
    Send(CMouseEvent::kLeftRelease, 0, Pt(6, 4, 50));

    ASSERT_EQ(doc.GetState().GetSelCount(), 2);
    const auto* movedA = static_cast<const CKoutei*>(doc.GetState().GetSelList().GetHead());
    const auto* movedB = static_cast<const CKoutei*>(doc.GetState().GetSelList().GetTail());
    for (const CKoutei* moved : {movedA, movedB}) {
        ASSERT_TRUE(moved != a && moved != b) << "the drag replaced the processes by moved copies";
    }

    const std::vector<ChartChangeNotice> notices = ObjectNotices();
    ASSERT_EQ(notices.size(), 1u) << "the drag's edit tells once";
    EXPECT_TRUE(Touches(notices[0].kinds, ChartChange::Objects));
    for (const CObject* object :
         {static_cast<const CObject*>(a), static_cast<const CObject*>(b),
          static_cast<const CObject*>(movedA), static_cast<const CObject*>(movedB)}) {
        EXPECT_TRUE(Names(notices[0], object));
    }
    // The other window saw no feedback: the edit is one repaint there, of both places of both.
    EXPECT_EQ(other.invalidated.size(), 1u);
    for (const FakeViewHost* window : {&host, &other}) {
        for (const CRect& area : {wasA, wasB, OnScreen(movedA), OnScreen(movedB)}) {
            EXPECT_TRUE(Covers(*window, area)) << (window == &host ? "this window" : "the other");
        }
    }
}

TEST_F(ViewChangeNoticeTest, ACutFromTheMenuRepaintsEveryOpenWindowAndNoClosedOne) {
    CKoutei* processes[] = {Straight(), AddProcess(10, 12, 6), AddProcess(20, 25, 12)};
    for (CKoutei* process : processes) {
        SelectWhole(process);
    }
    OpenOther(other);
    {
        // A third window, closed again before the edit: it hears nothing of it.
        FakeViewHost closed;
        closed.client = host.client;
        OpenOther(closed);
        views.pop_back();
    }
    std::vector<CRect> were;
    for (const CKoutei* process : processes) {
        were.push_back(OnScreen(process));
    }
    Clear();

    View().OnCommand(ID_EDIT_CUT);

    ASSERT_EQ(doc.GetState().GetSelCount() + doc.GetState().GetObjCount(), 0);
    const std::vector<ChartChangeNotice> notices = ObjectNotices();
    ASSERT_EQ(notices.size(), 1u);
    for (const CKoutei* process : processes) {
        EXPECT_TRUE(Names(notices[0], process));
    }
    for (const FakeViewHost* window : {&host, &other}) {
        EXPECT_EQ(window->invalidated.size(), 1u) << "one repaint, not one per process";
        for (const CRect& area : were) {
            EXPECT_TRUE(Covers(*window, area));
        }
    }
}

// Every kind of change travels as the one notice: each edit reaches every window once, and each
// window repaints what the kind names, once: the settings and the calendar lay the chart out anew
// and repaint it all, the print header and the printer only the header's areas, the item table's
// column widths only the item column, the selected date range only its band of dates and rows;
// an undo of one is one notice of the same kind.
TEST_F(ViewChangeNoticeTest, EachKindReachesEveryWindowAsOneNoticeAndRepaintsWhatItNames) {
    enum class Repaint { Whole, Header, ItemColumn, Band };
    struct Case {
        const char* what;
        std::function<void()> edit;
        ChartChange kinds;
        Repaint repaint;
        bool undoable;
    };
    // The item column from the date band's top down, and April 10 to 12 over rows 4 to 6: client
    // pixels of a window showing the page unscrolled.
    const auto itemColumn = [this] {
        CRect items = View().GetLayout().GetKoumokuRect();
        items.top = View().GetLayout().GetBodyRect().top;
        items = CRect(items.left, -items.top, items.right, -items.bottom);
        items.NormalizeRect();
        return items;
    };
    const CRect band(1390, 315, 1610, 435);
    const Case cases[] = {
        {"the item columns (settings)",
         [this] {
             ui.OnDialog("AreaNameSheet", [](DialogRequest& r) {
                 static_cast<AreaNameSheetRequest&>(r).itemColumns = 2;
                 return IDOK;
             });
             const DocCommand* command = FindDocCommand(ID_KOUMOKU_COLUMNS);
             ASSERT_NE(command, nullptr);
             command->run(doc);
         },
         ChartChange::Settings, Repaint::Whole, false},
        {"the calendar",
         [this] {
             ui.OnDialog("CalendarSet", [](DialogRequest& r) {
                 static_cast<CalendarSetRequest&>(r).calendar->AddDayFlag(2010, 4, 7,
                                                                          CCalendar::kRuleHoliday);
                 return IDOK;
             });
             doc.GetCalendarUpdate().OnCalendar();
         },
         ChartChange::Calendar | ChartChange::Objects, Repaint::Whole, true},
        {"the print header",
         [this] {
             auto before = std::make_unique<CPrHeader>();
             before->CopyFrom(doc.GetState().GetPrHeader());
             // A text of the header's own: what a save writes of it changes.
             doc.GetState().GetPrHeader().AddElement(std::make_unique<CPrNewText>(
                 1, 0, CRect(0, 0, 10, -10), LOGFONT{}, 0, "", "Plan", 0, 0));
             doc.GetPrHeaderEdit().AfterHeaderEdit(std::move(before));
         },
         ChartChange::Header, Repaint::Header, true},
        {"the printer", [this] { View().OnCommand(ID_FILE_PRINT_SETUP); }, ChartChange::Header,
         Repaint::Header, false},
        {"the item table's column widths",
         [this] {
             // As a drag of a column border commits them.
             const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Cells);
             CKoumoku& table = *doc.GetState().GetKoumoku();
             table.SetColumnWidth(0, static_cast<WORD>(table.GetColumnWidth(0) == 40 ? 60 : 40));
         },
         ChartChange::Cells, Repaint::ItemColumn, false},
        {"the selected date range",
         [this] {
             // As a press in the date band chooses it.
             CChartPos& range = *doc.GetSelectedDateRange();
             range.SetStartDate(test::April(10));
             range.SetEndDate(test::April(12));
             range.SetStartRow(4);
             range.SetEndRow(6);
             doc.RedrawColumnRange(ColumnRangeAfter::Keep);
         },
         ChartChange::ColumnRange, Repaint::Band, false},
    };
    OpenOther(other);
    // The header shown on screen in both windows: its areas are what a header change repaints.
    for (const auto& view : views) {
        view->GetLayout().SetHeader(&doc.GetState().GetPrHeader());
        view->LayOutAnew();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto whole = [](const FakeViewHost& window) {
            return std::find(window.invalidated.begin(), window.invalidated.end(), std::nullopt) !=
                   window.invalidated.end();
        };
        for (const bool undo : {false, true}) {
            if (undo && !c.undoable) {
                continue;
            }
            Clear();
            if (undo) {
                View().OnCommand(ID_EDIT_UNDO);
            } else {
                c.edit();
            }
            ASSERT_EQ(NoticesSeen(), 1u) << (undo ? "the undo" : "the edit") << " tells once";
            EXPECT_TRUE(Touches(LastNotice().kinds, c.kinds));
            for (const FakeViewHost* window : {&host, &other}) {
                SCOPED_TRACE(window == &host ? "this window" : "the other");
                EXPECT_EQ(whole(*window), c.repaint == Repaint::Whole);
                switch (c.repaint) {
                case Repaint::Whole:
                    break;
                case Repaint::Header: {
                    CRect outer = View().GetLayout().GetRect();
                    outer.NormalizeRect();
                    ASSERT_FALSE(window->invalidated.empty());
                    EXPECT_EQ(window->invalidated.front(), outer) << "the outer rectangle first";
                    break;
                }
                case Repaint::ItemColumn:
                    ASSERT_EQ(window->invalidated.size(), 1u);
                    EXPECT_EQ(window->invalidated.front(), itemColumn());
                    break;
                case Repaint::Band:
                    ASSERT_EQ(window->invalidated.size(), 1u);
                    EXPECT_EQ(window->invalidated.front(), band);
                    break;
                }
            }
        }
    }
    EXPECT_EQ(host.setups, 1);
}

// The initial settings' OK reaches every window of the chart, whatever it changed: what a layout
// holds of the settings (the item columns' width, the process area's margins) is taken again, at
// the zoom each window has, so that each lays the chart out as a layout made afresh from the
// settings at that zoom does, and repaints it whole. The period and the rows alone were told
// before; a width or a margin left the windows drawing the old layout.
TEST_F(ViewChangeNoticeTest, TheInitialSettingsLayEveryWindowOutAgainAtItsZoom) {
    struct Case {
        const char* what;
        std::function<void(CPrintArea&)> change;
    };
    const Case cases[] = {
        {"the item columns' width",
         [](CPrintArea& page) { page.SetLeftWidth(page.GetLeftWidth() + 150); }},
        {"the process area's left margin",
         [](CPrintArea& page) {
             page.SetEditInsets(page.GetInsetLeft() + 170, page.GetInsetRight());
         }},
        {"the process area's right margin",
         [](CPrintArea& page) {
             page.SetEditInsets(page.GetInsetLeft(), page.GetInsetRight() + 90);
         }},
    };
    CTembraView& second = OpenOther(other);
    second.GetLayout().SetZoomIndex(CPageLayout::kDefaultZoomIndex + 1);
    second.Refresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CRect itemsBefore = View().GetLayout().GetKoumokuRect();
        const CRect chartBefore = View().GetLayout().GetChartRect();
        ui.OnDialog("SyokiSetRekiDlg", [&c](DialogRequest& r) {
            c.change(static_cast<SyokiSetRekiDlgRequest&>(r).results.settings.GetPageSetting());
            return IDOK;
        });
        Clear();
        Menu(ID_SET_INITIAL);
        ASSERT_EQ(NoticesSeen(), 1u);
        ASSERT_TRUE(View().GetLayout().GetKoumokuRect() != itemsBefore ||
                    View().GetLayout().GetChartRect() != chartBefore)
            << "the settings moved the areas";
        for (const auto& view : views) {
            CPageLayout fresh;
            fresh.Init(view.get());
            fresh.SetZoomIndex(view->GetLayout().GetZoomIndex());
            fresh.EnsureLayout();
            const CPageLayout& laid = view->GetLayout();
            EXPECT_EQ(laid.GetZoomIndex(), view.get() == &second
                                               ? CPageLayout::kDefaultZoomIndex + 1
                                               : CPageLayout::kDefaultZoomIndex)
                << "each window keeps its zoom";
            EXPECT_EQ(laid.GetKoumokuRect(), fresh.GetKoumokuRect());
            EXPECT_EQ(laid.GetKouteiRect(), fresh.GetKouteiRect());
            EXPECT_EQ(laid.GetChartRect(), fresh.GetChartRect());
        }
        for (const FakeViewHost* window : {&host, &other}) {
            EXPECT_EQ(window->invalidated, (std::vector<std::optional<CRect>>{std::nullopt}))
                << (window == &host ? "this window" : "the other") << " repainted whole once";
        }
    }
}

// A layer bar whose combo shows the layer the user picked.
class PickedLayer : public ILayerBarObserver {
public:
    explicit PickedLayer(int layer) : m_layer(layer) {}
    int GetSelectedLayer() const override { return m_layer; }
    void SelectLayer(int layer) override { m_layer = layer; }
    bool HasFocus() const override { return true; }

private:
    int m_layer;
};

// The commands that change what the whole chart shows (the selection of everything, the layers,
// rows inserted or removed, everything deleted, a new chart of the other day counting) reach each
// window as the one notice of their change, and each window repaints the whole chart once: not
// once at the command and again at the end of its edit, nor without a notice the document's
// parts hear.
TEST_F(ViewChangeNoticeTest, ACommandOfTheWholeChartIsOneNoticeAndOneWholeRepaint) {
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<void()> command;
        ChartChange kinds;
    };
    PickedLayer bar(2);
    state.SetLayerBar(&bar);
    CKoutei* process = nullptr;
    const auto wholeRowSelected = [this] {
        for (int column = 0; column < 2; ++column) {
            doc.GetKoumokuCells().CreateKoumokuData(4, column)->SetSelected(255);
        }
    };
    const Case cases[] = {
        {"select all", [&] { process = Straight(); }, [this] { Menu(ID_SELECT_ALL); },
         ChartChange::Selection},
        {"select all again: none selected", [] {}, [this] { Menu(ID_SELECT_ALL); },
         ChartChange::Selection},
        {"the term bar's input, leaving process drawing with a process selected",
         [&] {
             SetState(Op::kModeKoutei, Op::kOpDraw);
             SelectWhole(process);
         },
         [this] { doc.GetYogoBarInput().OnYogoTextInput(); }, ChartChange::Selection},
        {"the layer bar moving the selected process to a layer that holds another",
         [&] {
             AddProcess(10, 12, 6, 2);
             SetState(Op::kModeKoutei, Op::kOpEdit);
             SelectWhole(process);
         },
         [this] { OnLayerComboSelect(doc); }, ChartChange::Layers | ChartChange::Whole},
        {"the layer settings hiding a layer",
         [this] {
             ui.OnDialog("LayerSetDlg", [](DialogRequest& r) {
                 static_cast<LayerSetDlgRequest&>(r).layers.SetLayerVisible(5, CLayerSet::kHidden);
                 return IDOK;
             });
         },
         [this] { Menu(ID_SET_LAYERS); }, ChartChange::Layers | ChartChange::Whole},
        {"a row inserted", wholeRowSelected, [this] { Menu(ID_ROW_INSERT); }, ChartChange::Whole},
        {"a row deleted",
         [&] {
             wholeRowSelected();
             ui.OnDialog("LineDeleteDlg", [](DialogRequest& r) {
                 static_cast<LineDeleteDlgRequest&>(r).method = LineDeleteDlgRequest::kMoveUp;
                 return IDOK;
             });
         },
         [this] { Menu(ID_ROW_DELETE); }, ChartChange::Whole},
        {"everything deleted", [this] { ui.QueueAnswer(IDYES); },
         [this] { Menu(ID_EDIT_DELETE_ALL); }, ChartChange::Whole},
        {"an empty chart switched to the other day counting", [] {},
         [this] { Menu(ID_SET_CALENDAR_MODE); }, ChartChange::Settings},
    };
    OpenOther(other);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        Clear();
        c.command();
        ASSERT_EQ(NoticesSeen(), 1u) << "the command tells once";
        EXPECT_TRUE(Touches(LastNotice().kinds, c.kinds));
        for (const FakeViewHost* window : {&host, &other}) {
            SCOPED_TRACE(window == &host ? "this window" : "the other");
            EXPECT_EQ(window->invalidated, (std::vector<std::optional<CRect>>{std::nullopt}))
                << "the whole chart repainted once, and nothing more";
        }
    }
    state.SetLayerBar(nullptr);
}

// A window of the document that keeps what reaches it through the one channel: each object shown
// to it before a notice, and the notices.
class ListeningWindow : public CView, public IChartChangeListener {
public:
    void TakeObjectArea(CObject& object) override { taken.push_back(&object); }
    void OnChartChange(const ChartChangeNotice& notice) override { notices.push_back(notice); }
    std::vector<const CObject*> taken;
    std::vector<ChartChangeNotice> notices;
};

// A selection is a change like any other: a click, one that changes which parts of a selected
// process are selected, a rubber band, a pick's press, select all, a deselection and a layer
// shown or hidden reach every window as notices naming their kind and the objects whose look
// they changed (each object shown to the window first, so that it can take what the object
// covers), with no other way in. Outside any edit each object redrawn is a notice of its own;
// what changes everything is one notice, and one repaint of the whole chart.
TEST_F(ViewChangeNoticeTest, ASelectionOrALayerReachesTheWindowsAsNoticesOfItsKind) {
    struct Heard {
        ChartChange kinds;
        std::vector<const CObject*> objects;
    };
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<void()> gesture;
        std::vector<Heard> heard;
        // The window repaints the whole chart (else only what the objects cover).
        bool whole;
        std::function<void()> after;
    };
    CKoutei* a = Straight();
    const CPoint line = Pt(4, 2, 50);
    const auto noneSelected = [this] {
        doc.GetState().UnselectAll(FALSE);
        SetState(Op::kModeKoutei, Op::kOpEdit);
    };
    const auto clickSelected = [this, a, line, noneSelected] {
        noneSelected();
        Click(line);
        ASSERT_TRUE(Selected(a));
    };
    const auto setLayer = [this](short state) {
        return [this, state] {
            ui.OnDialog("LayerSetDlg", [state](DialogRequest& r) {
                static_cast<LayerSetDlgRequest&>(r).layers.SetLayerVisible(5, state);
                return IDOK;
            });
            Menu(ID_SET_LAYERS);
        };
    };
    const Case cases[] = {
        {"a click on a process",
         noneSelected,
         [&] { Click(line); },
         {{ChartChange::Selection, {a}}},
         false,
         {}},
        {"a click on the selected process, which gives it back",
         clickSelected,
         [&] { Click(line); },
         {{ChartChange::Selection, {a}}},
         false,
         {}},
        {"a click on the start node of a process whose line alone is selected, which adds "
         "the node to its selected parts",
         clickSelected,
         [&] {
             Click(Pt(3, 2));
             EXPECT_NE(a->IsStartLandSelected(), 0);
             EXPECT_NE(a->IsLinesSelected(), 0);
         },
         // Three notices, each naming the process: the change of its parts is one of them.
         {{ChartChange::Selection, {a}},
          {ChartChange::Selection, {a}},
          {ChartChange::Selection, {a}}},
         false,
         {}},
        {"the pick's press on a process: nothing until it is released",
         noneSelected,
         [&] { Send(CMouseEvent::kLeftPress, MK_LBUTTON, line); },
         {},
         false,
         [&] { Send(CMouseEvent::kLeftRelease, 0, line); }},
        {"a rubber band around a process",
         noneSelected,
         [this] {
             const CPoint from(650, -180);
             const CPoint to(1050, -270);
             Send(CMouseEvent::kLeftPress, MK_LBUTTON, from);
             Send(CMouseEvent::kLeftRelease, 0, from);
             Send(CMouseEvent::kMoveNoButton, 0, to);
             Send(CMouseEvent::kLeftPress, MK_LBUTTON, to);
             Send(CMouseEvent::kLeftRelease, 0, to);
         },
         {{ChartChange::Selection, {a}}},
         false,
         {}},
        {"a click on nothing, which deselects the process",
         clickSelected,
         [this] { Click(Pt(20, 20)); },
         {{ChartChange::Selection, {a}}},
         false,
         [this] { View().EndGesture(); }},
        {"select all",
         noneSelected,
         [this] { Menu(ID_SELECT_ALL); },
         {{ChartChange::Selection | ChartChange::Whole, {a}}},
         true,
         {}},
        {"select all with a selection, which deselects everything",
         clickSelected,
         [this] { Menu(ID_SELECT_ALL); },
         {{ChartChange::Selection | ChartChange::Whole, {a}}},
         true,
         {}},
        {"a layer hidden",
         noneSelected,
         setLayer(CLayerSet::kHidden),
         {{ChartChange::Layers | ChartChange::Whole, {}}},
         true,
         {}},
        {"a layer shown again",
         noneSelected,
         setLayer(CLayerSet::kShown),
         {{ChartChange::Layers | ChartChange::Whole, {}}},
         true,
         {}},
    };
    ListeningWindow window;
    doc.AddView(&window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        Clear();
        window.taken.clear();
        window.notices.clear();
        c.gesture();
        ASSERT_EQ(window.notices.size(), c.heard.size());
        std::vector<const CObject*> named;
        for (std::size_t i = 0; i < c.heard.size(); ++i) {
            EXPECT_EQ(window.notices[i].kinds, c.heard[i].kinds) << "notice " << i;
            EXPECT_EQ(window.notices[i].objects, c.heard[i].objects) << "notice " << i;
            named.insert(named.end(), c.heard[i].objects.begin(), c.heard[i].objects.end());
        }
        EXPECT_EQ(window.taken, named) << "each object named is shown to the window first";
        const bool whole = std::find(host.invalidated.begin(), host.invalidated.end(),
                                     std::nullopt) != host.invalidated.end();
        EXPECT_EQ(whole, c.whole);
        if (!c.whole && !c.heard.empty()) {
            EXPECT_TRUE(Covers(host, OnScreen(a))) << "the process repainted where it is";
        }
        if (c.after) {
            c.after();
        }
    }
}

} // namespace
} // namespace tembra
