// Random charts dragged at random, as a careful user's many drags would meet them: chains of
// calendar-day and working-day processes on their rows, spare days, free nodes, relation nodes on
// lines, dates moving round the weekends or not; in the charts of the second kind one to three
// relation lines (関連線) join processes, and the third kind counts elapsed days, with or without
// them; the selection held whole or by one end; a drag of one to five moves through the move or
// copy operation or handed over by the edit operation, then dropped or given up; then undo and
// redo. Whatever the seed:
// - the drop leaves each process the feedback showed at the last move as the feedback's copy of
//   it (byte for byte), and every other process as it was: nothing vanishes that the feedback
//   did not show deleted, and nothing the drag did not hold;
// - every relation line then runs from the process its start names to the one its end names,
//   its start not after its end;
// - a drop the feedback showed refused (a relation line that cannot be mended) says so once
//   (5039) and leaves the chart and its undo step as they were, and so does a drop that changes
//   nothing;
// - a drag given up leaves the chart as it was;
// - the undo gives back what a save of the chart wrote before the drag (the objects deselected,
//   as a save does first, in their drawing order), the redo what it wrote after the drop;
// - and nothing crashes (the suite runs under the sanitizers).
// A few hundred seeds of each kind run in the suite; TEMBRA_PROPERTY_SEEDS=n runs n of each
// (PropertySeeds.h).
// After them, one long chain others hang on, let go again and again at set offsets, with the
// same checks and 元に戻す after each release (ChainDropTest).
#include "ProcessMouseFixture.h"

#include "document/seams/DocumentSeams.h"
#include "document/state/ChartSelection.h"
#include "document/state/EditTransaction.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiContactIndex.h"
#include "engine/KouteiDragPreview.h"
#include "engine/KouteiEngine.h"
#include "model/Calendar.h"
#include "model/RecordCast.h"
#include "support/PropertySeeds.h"
#include "view/core/KouteiDragGesture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tembra {
namespace {

using test::Between;
using test::Bytes;
using test::OneIn;
using test::ProcessMouseTest;
using test::Pt;

constexpr UINT kRelationContradiction = 5039;

// The kinds of chart the drags meet.
enum class ChartKind {
    Plain,         // calendar dates, no relation lines
    RelationLines, // calendar dates, one to three relation lines
    ElapsedDays,   // elapsed days, relation lines in half of them
};

class ProcessDragPropertyTest : public ProcessMouseTest {
protected:
    using Random = std::mt19937;

    void RunDrags(ChartKind kind, std::uint32_t inSuite);

    struct Shown;
    void TakeSelection(Shown& shown);
    void TakeFeedback(Shown& shown);
    void ExpectUnchanged(const Shown& shown);
    void ExpectAsShown(const Shown& shown);
    void ExpectCopiedAsShown(const Shown& shown, const std::map<std::uint64_t, Bytes>& now);

    void Clear() {
        doc.GetState().GetUndoHistory().Forget();
        doc.GetState().UnselectAll(FALSE);
        doc.GetState().FreeAllObjects();
        doc.GetState().GetUndoHistory().Forget();
        host.drawn.clear();
        host.posted.clear();
        host.capture = false;
    }

    // Chains on rows 1 to 6 from day 2, each process starting where the one before ends (or a
    // day or two later), with now and then a process whose start is a relation node on the line
    // of another; with lines, one to three relation lines, each from the end of a process to the
    // start of one that starts no earlier, drawn as the relation-line check draws them.
    std::vector<CKoutei*> Chart(Random& random, bool lines) {
        std::vector<CKoutei*> made;
        const auto add = [&](int start, int end, int row, int endRow) {
            CChartPos pos;
            pos.SetStartDate(test::April(start));
            pos.SetEndDate(test::April(end));
            pos.SetStartRow(static_cast<WORD>(row));
            pos.SetEndRow(static_cast<WORD>(endRow));
            std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos, AssignNumber::Yes);
            SetHoliday(process.get(), OneIn(random, 3) ? 1 : 0);
            if (OneIn(random, 3)) {
                process->SetSpareDays(CTimeSpan(Between(random, 1, end - start), 0, 0, 0));
            }
            CKoutei* raw = process.get();
            doc.GetState().AddObj(process.release(), FALSE);
            made.push_back(raw);
            return raw;
        };
        for (int row = 1, rows = Between(random, 1, 6); row <= rows; ++row) {
            int day = Between(random, 2, 6);
            for (int n = Between(random, 1, 4); n > 0 && day < 22; --n) {
                const int end = day + Between(random, 1, 5);
                add(day, end, row, row);
                day = end + (OneIn(random, 4) ? Between(random, 1, 2) : 0);
            }
        }
        if (made.size() > 1 && OneIn(random, 3)) {
            // A process starting on the line of another, linked to it by a relation node.
            const CKoutei* line = made[static_cast<std::size_t>(
                Between(random, 0, static_cast<int>(made.size()) - 1))];
            const int from = (line->GetStartTime() - test::April(1)).GetDays() + 1;
            const int to = (line->GetEndTime() - test::April(1)).GetDays() + 1;
            if (to - from >= 2) {
                const int at = Between(random, from + 1, to - 1);
                CKoutei* process = add(at, at + Between(random, 1, 4), line->GetStartRow(),
                                       line->GetStartRow() + Between(random, 0, 1));
                process->GetStartLand()->SetSubStyle(kRelationLand);
            }
        }
        const std::size_t processes = made.size();
        for (int n = lines ? Between(random, 1, 3) : 0, tries = 0; n > 0 && tries < 30; ++tries) {
            const auto any = [&]() {
                return made[static_cast<std::size_t>(
                    Between(random, 0, static_cast<int>(processes) - 1))];
            };
            const CKoutei* from = any();
            const CKoutei* to = any();
            if (from == to || from->GetEndTime() > to->GetStartTime()) {
                continue;
            }
            CChartPos pos;
            pos.SetStartDate(from->GetEndTime());
            pos.SetEndDate(to->GetStartTime());
            pos.SetStartRow(from->GetEndRow());
            pos.SetEndRow(to->GetStartRow());
            std::unique_ptr<CKoutei> line = doc.GetState().CreateKoutei(&pos, AssignNumber::Yes);
            SetHoliday(line.get(), OneIn(random, 3) ? 1 : 0);
            line->SetRelationLine(1);
            line->SetStartLandNo(from->GetSeqNumber().GetHigh(), from->GetSeqNumber().GetLow());
            line->SetEndLandNo(to->GetSeqNumber().GetHigh(), to->GetSeqNumber().GetLow());
            line->ResolveRelation(doc.GetSeams().Koutei(), from, to);
            made.push_back(line.get());
            doc.GetState().AddObj(line.release(), FALSE);
            --n;
        }
        return made;
    }

    // Each process selected whole, by its line and one node, or not at all; one at least.
    void Select(Random& random, const std::vector<CKoutei*>& processes) {
        for (CKoutei* process : processes) {
            const int how = Between(random, 0, 9);
            if (how < 4) {
                continue;
            }
            process->SelectLines();
            if (how != 8) {
                process->SelectEndLand();
            }
            if (how != 9) {
                process->SelectStartLand();
            }
            process->CDataHeader::Select();
            doc.GetState().SelectAt(doc.GetState().FindObj(process));
        }
        if (doc.GetState().GetSelCount() == 0) {
            processes.front()->Select();
            doc.GetState().SelectAt(doc.GetState().FindObj(processes.front()));
        }
    }

    // What a save writes of the chart's objects: everything deselected first, then the object
    // list in its order.
    Bytes Saved() {
        doc.GetState().UnselectAll(FALSE);
        Bytes all;
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            const Bytes record = test::Store(*doc.GetState().GetNextObj(pos), doc);
            all.insert(all.end(), record.begin(), record.end());
        }
        return all;
    }
    // The chart in words, for a failure's message.
    std::string Describe() {
        std::string text;
        for (const ObList<CDataHeader>* list :
             {&doc.GetState().GetObjList(), &doc.GetState().GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                if (const CKoutei* process = AsKoutei(list->GetNext(pos))) {
                    text += std::to_string(process->GetSeqNumber().GetLow()) + ":" +
                            process->GetStartTime().Format("%d") + "-" +
                            process->GetEndTime().Format("%d") + "r" +
                            std::to_string(process->GetStartRow()) + "s" +
                            std::to_string(process->GetSpareDays().GetDays()) + "d" +
                            std::to_string(process->GetDuration().GetTotalSeconds() / 3600) + " ";
                }
            }
            text += "| ";
        }
        return text;
    }
    static std::uint64_t Key(const CObSeqNumber& number) {
        return (static_cast<std::uint64_t>(number.GetHigh()) << 32) | number.GetLow();
    }
    static std::uint64_t Key(const CKoutei& process) { return Key(process.GetSeqNumber()); }
    // Every process of the chart by its number: its bytes.
    std::map<std::uint64_t, Bytes> Processes() {
        std::map<std::uint64_t, Bytes> all;
        for (const ObList<CDataHeader>* list :
             {&doc.GetState().GetObjList(), &doc.GetState().GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                if (CKoutei* process = AsKoutei(list->GetNext(pos))) {
                    all[Key(*process)] = test::Store(*process, doc);
                }
            }
        }
        return all;
    }
    // Every relation line of the chart runs from the process its start node names to the one
    // its end node names (as the chart finds them by number), its start not after its end; the
    // first that does not, described.
    std::string LinesOutOfPlace() {
        IKouteiDocument& seam = doc.GetSeams().Koutei();
        for (const ObList<CDataHeader>* list :
             {&doc.GetState().GetObjList(), &doc.GetState().GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                const CKoutei* line = AsKoutei(list->GetNext(pos));
                if (line == nullptr || line->IsRelationLine() == 0) {
                    continue;
                }
                const CKoutei* from = Numbered(line->GetStartLandNo());
                const CKoutei* to = Numbered(line->GetEndLandNo());
                if (!line->RunsBetween(seam, from, to) ||
                    line->GetStartTime() > line->GetEndTime()) {
                    return "line " + std::to_string(line->GetSeqNumber().GetLow()) + " " +
                           line->GetStartTime().Format("%d") + "-" +
                           line->GetEndTime().Format("%d");
                }
            }
        }
        return {};
    }
    const CKoutei* Numbered(const CObSeqNumber& number) {
        if (const CKoutei* found = doc.GetState().FindKouteiByNumber(number, 0)) {
            return found;
        }
        return doc.GetState().FindSelKouteiByNumber(number, 0);
    }
    // The bytes of a process as a deselection leaves it.
    Bytes Deselected(const CKoutei& process) {
        std::unique_ptr<CKoutei> copy = doc.GetState().CopyKoutei(&process, KeepNumber::Yes);
        CChartSelection::DeselectParts(*copy);
        copy->CDataHeader::Deselect();
        return test::Store(*copy, doc);
    }
    // An edit before the drag, so that the undo history holds a step of its own: the process
    // replaced by a copy of itself. The copy.
    CKoutei* EditBefore(CKoutei* process) {
        const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Objects);
        std::unique_ptr<CKoutei> copy = doc.GetState().CopyKoutei(process, KeepNumber::Yes);
        CKoutei* raw = copy.get();
        doc.GetState().ReplaceObjAt(doc.GetState().FindObj(process), copy.release());
        return raw;
    }

    using ShownMap = std::map<std::uint64_t, std::optional<Bytes>>;
    // What the feedback shows at this step: each selected process as the drop will leave it (a
    // copy: its copy), by number (none: deleted, or not copied).
    ShownMap ShownHeld(const std::vector<CKoutei*>& selected) {
        return HeldIn(View().GetKouteiDrag()->GetPreview().GetObjects(), selected);
    }
    ShownMap HeldIn(const ObList<CDataHeader>& objects, const std::vector<CKoutei*>& selected) {
        ShownMap shown;
        std::size_t i = 0;
        for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
            CDataHeader* object = objects.GetNext(pos);
            if (object != nullptr && AsKoutei(object) == nullptr) {
                continue; // another selected object, lent
            }
            const std::uint64_t key = Key(*selected.at(i++));
            shown[key] =
                object != nullptr ? std::optional(test::Store(*object, doc)) : std::nullopt;
        }
        return shown;
    }
    // Where the feedback shows each selected process the drop keeps (a copy: its copy).
    std::map<std::uint64_t, CChartPos> ShownPlaces(const std::vector<CKoutei*>& selected) {
        std::map<std::uint64_t, CChartPos> places;
        for (const CKoutei* process : selected) {
            if (const CKoutei* copy = View().GetKouteiDrag()->GetPreview().GetCopyOf(process)) {
                places[Key(*process)] = copy->GetLines()->GetPos();
            }
        }
        return places;
    }
    // And each other process the drop changes (pushed, or a relation line drawn again).
    ShownMap ShownPushed() { return PushedIn(View().GetKouteiDrag()->GetPreview().GetPushed()); }
    ShownMap PushedIn(const std::vector<CKouteiDragOutcome::Pushed>& all) {
        ShownMap shown;
        for (const CKouteiDragOutcome::Pushed& pushed : all) {
            shown[Key(*pushed.original)] =
                pushed.result != nullptr
                    ? std::optional(test::Store(*const_cast<CKoutei*>(pushed.result), doc))
                    : std::nullopt;
        }
        return shown;
    }
};

// What the drag held and what its feedback showed at its last step.
struct ProcessDragPropertyTest::Shown {
    std::vector<CKoutei*> selected;
    std::set<std::uint64_t> selectedKeys;
    // The selected processes as a copy leaves them: deselected.
    std::map<std::uint64_t, Bytes> deselected;
    // Every process of the chart before the drop.
    std::map<std::uint64_t, Bytes> unmoved;
    ShownMap held;
    std::map<std::uint64_t, CChartPos> heldAt;
    ShownMap pushed;
    bool refused = false;
    bool copying = false;
};

void ProcessDragPropertyTest::TakeSelection(Shown& shown) {
    for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
        if (CKoutei* process = AsKoutei(doc.GetState().GetNextSel(pos))) {
            shown.selected.push_back(process);
            shown.selectedKeys.insert(Key(*process));
            shown.deselected[Key(*process)] = Deselected(*process);
        }
    }
    shown.unmoved = Processes();
}

void ProcessDragPropertyTest::TakeFeedback(Shown& shown) {
    const CKouteiDragGesture& gesture = *View().GetKouteiDrag();
    shown.held = ShownHeld(shown.selected);
    shown.heldAt = ShownPlaces(shown.selected);
    shown.pushed = ShownPushed();
    shown.refused = gesture.GetPreview().IsRefused();
    shown.copying = Operation() == Op::kOpCopy || Operation() == Op::kOpCopyFree;
    // The drop worked out afresh, as the document's drop works it out, is what the feedback
    // holds after the steps before it.
    CKouteiDragOutcome fresh;
    doc.GetProcessEngine().GetKouteiChains().ForgetNumbers();
    ASSERT_TRUE(fresh.Compute(doc.GetProcessEngine(),
                              gesture.GetSpan().GetEndDate() - gesture.GetSpan().GetStartDate(),
                              gesture.GetSpan().GetEndRow() - gesture.GetSpan().GetStartRow(),
                              Operation(), gesture.GetDrag()));
    EXPECT_EQ(fresh.IsRefused(), shown.refused);
    EXPECT_EQ(HeldIn(fresh.GetSelection(), shown.selected), shown.held) << "worked out afresh";
    EXPECT_EQ(PushedIn(fresh.GetPushed()), shown.pushed) << "worked out afresh";
}

void ProcessDragPropertyTest::ExpectUnchanged(const Shown& shown) {
    EXPECT_TRUE(shown.pushed.empty());
    for (const CKoutei* process : shown.selected) {
        const auto it = shown.heldAt.find(Key(*process));
        EXPECT_TRUE(shown.copying
                        ? it == shown.heldAt.end()
                        : it != shown.heldAt.end() && it->second == process->GetLines()->GetPos())
            << Key(*process) << " was shown where it stands";
    }
}

void ProcessDragPropertyTest::ExpectAsShown(const Shown& shown) {
    const std::map<std::uint64_t, Bytes> now = Processes();
    // What the drop deleted is what the feedback showed deleted.
    std::set<std::uint64_t> gone;
    std::set<std::uint64_t> shownGone;
    for (const auto& [key, bytes] : shown.unmoved) {
        if (!now.contains(key)) {
            gone.insert(key);
        }
    }
    for (const ShownMap* map : std::initializer_list<const ShownMap*>{&shown.held, &shown.pushed}) {
        for (const auto& [key, copy] : *map) {
            if (!copy && (!shown.copying || map == &shown.pushed)) {
                shownGone.insert(key);
            }
        }
    }
    EXPECT_EQ(gone, shownGone) << "nothing vanishes that the drag did not show deleted";
    for (const std::uint64_t key : gone) {
        EXPECT_TRUE(shown.selectedKeys.contains(key)) << key << " vanished, not held by the drag";
    }
    if (shown.copying) {
        ExpectCopiedAsShown(shown, now);
        return;
    }
    ShownMap all = shown.held;
    all.insert(shown.pushed.begin(), shown.pushed.end());
    for (const auto& [key, bytes] : shown.unmoved) {
        const auto it = all.find(key);
        const auto there = now.find(key);
        if (it == all.end()) {
            ASSERT_NE(there, now.end());
            EXPECT_EQ(there->second, bytes) << key << " is left as it was";
        } else if (it->second) {
            ASSERT_NE(there, now.end()) << key;
            EXPECT_EQ(there->second, *it->second) << key << " is what the drag showed";
        }
    }
}

// A copy leaves the processes (deselected) and adds copies with new numbers where the drag
// showed them; what the relation lines push of the chart is shown too. A copy that makes nothing
// changes nothing.
void ProcessDragPropertyTest::ExpectCopiedAsShown(const Shown& shown,
                                                  const std::map<std::uint64_t, Bytes>& now) {
    std::size_t copies = 0;
    for (const CKoutei* process : shown.selected) {
        copies += shown.held.at(Key(*process)) ? 1 : 0;
    }
    EXPECT_EQ(now.size(), shown.unmoved.size() + copies);
    for (const auto& [key, bytes] : shown.unmoved) {
        const auto there = now.find(key);
        ASSERT_NE(there, now.end()) << key;
        if (const auto it = shown.pushed.find(key); it != shown.pushed.end()) {
            EXPECT_EQ(there->second, *it->second) << key << " is what the drag showed";
        } else if (shown.selectedKeys.contains(key) && (copies > 0 || !shown.pushed.empty())) {
            EXPECT_EQ(there->second, shown.deselected.at(key)) << key << " is left, deselected";
        } else {
            EXPECT_EQ(there->second, bytes) << key << " is left as it was";
        }
    }
    // The copies, the new numbers in the order of the processes copied, each compared under
    // the number of its process, which the feedback's copy has; a relation line copied with the
    // processes it joins names their copies.
    std::vector<CKoutei*> made;
    for (const ObList<CDataHeader>* list :
         {&doc.GetState().GetObjList(), &doc.GetState().GetSelList()}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            CKoutei* process = AsKoutei(list->GetNext(pos));
            if (process != nullptr && !shown.unmoved.contains(Key(*process))) {
                made.push_back(process);
            }
        }
    }
    std::sort(made.begin(), made.end(),
              [](const CKoutei* a, const CKoutei* b) { return Key(*a) < Key(*b); });
    std::map<std::uint64_t, CObSeqNumber> copiedFrom;
    std::size_t next = 0;
    for (const CKoutei* process : shown.selected) {
        if (shown.held.at(Key(*process)) && next < made.size()) {
            copiedFrom[Key(*made[next++])] = process->GetSeqNumber();
        }
    }
    next = 0;
    for (const CKoutei* process : shown.selected) {
        const std::optional<Bytes>& copy = shown.held.at(Key(*process));
        if (!copy) {
            continue;
        }
        ASSERT_LT(next, made.size());
        std::unique_ptr<CKoutei> renumbered =
            doc.GetState().CopyKoutei(made[next++], KeepNumber::Yes);
        renumbered->SetSeqNumber(process->GetSeqNumber().GetHigh(),
                                 process->GetSeqNumber().GetLow());
        for (const bool start : {true, false}) {
            const CObSeqNumber& named =
                start ? renumbered->GetStartLandNo() : renumbered->GetEndLandNo();
            const auto it = copiedFrom.find(Key(named));
            if (renumbered->IsRelationLine() != 0 && it != copiedFrom.end()) {
                (renumbered.get()->*(start ? &CKoutei::SetStartLandNo : &CKoutei::SetEndLandNo))(
                    it->second.GetHigh(), it->second.GetLow());
            }
        }
        EXPECT_EQ(test::Store(*renumbered, doc), *copy) << "the copy the drag showed";
    }
}

void ProcessDragPropertyTest::RunDrags(ChartKind kind, std::uint32_t inSuite) {
    CCalendar& calendar = doc.GetState().GetWorkCalendar();
    for (int day = 1; day <= 30; ++day) {
        if (CTime(2010, 4, day).GetDayOfWeek() == 1 || CTime(2010, 4, day).GetDayOfWeek() == 7) {
            calendar.AddDayFlag(2010, 4, day, CCalendar::kRuleHoliday);
        }
    }
    doc.GetState().GetSyokiSet().SetNobeMode(kind == ChartKind::ElapsedDays ? 1 : 0);
    const test::SeedRange seeds = test::PropertySeeds(inSuite);
    int dropped = 0;
    int refused = 0;
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " (TEMBRA_PROPERTY_FIRST_SEED)");
        Random random(seed);
        Clear();
        doc.GetState().GetOperation().SetHolidayAuto(OneIn(random, 2) ? 1 : 0);
        const bool lines = kind == ChartKind::RelationLines ||
                           (kind == ChartKind::ElapsedDays && OneIn(random, 2));
        std::vector<CKoutei*> processes = Chart(random, lines);
        const Bytes saved = Saved();
        const std::string chart = Describe();
        // The step before the drag, which a drop that changes nothing leaves to be undone.
        processes.back() = EditBefore(processes.back());
        const CObject* stepBefore = doc.GetState().GetUndoHistory().GetUndoList().front().GetOld();
        const auto historyAsBefore = [&]() {
            const CUndoHistory& history = doc.GetState().GetUndoHistory();
            return history.GetUndoList().size() == 1 &&
                   history.GetUndoList().front().GetOld() == stepBefore &&
                   history.GetRedoList().empty();
        };
        Select(random, processes);

        // Taken by the line of a selected process, in the move or copy operation or handed
        // over by the edit operation. What the pick takes is the selection the drag holds.
        const CKoutei* taken =
            AsKoutei(doc.GetState().GetSelAt(doc.GetState().GetSelList().FindIndex(
                Between(random, 0, doc.GetState().GetSelCount() - 1))));
        const int heldDay = (taken->GetStartTime() - test::April(1)).GetDays() + 1;
        const int heldRow = taken->GetStartRow();
        const CPoint press = Pt(heldDay, heldRow, 50);
        const int form = Between(random, 0, 5);
        // 0 to 2: the edit operation hands the drag over (with Ctrl, as a copy); 3 the copy
        // operation; 4 and 5 the move operation.
        const UINT keys = form == 2 ? static_cast<UINT>(MK_CONTROL) : 0u;
        SCOPED_TRACE("form " + std::to_string(form));
        SetState(Op::kModeKoutei, form <= 2 ? Op::kOpEdit : form == 3 ? Op::kOpCopy : Op::kOpMove);
        Send(CMouseEvent::kLeftPress, MK_LBUTTON | keys, press);
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON | keys, press + CPoint(0, 3));
        if (Operation() == Op::kOpEdit ||
            Sub() != static_cast<WORD>(CKouteiDragGesture::Step::Dragging)) {
            Send(CMouseEvent::kRightRelease, 0, press);
            continue; // the press took nothing to drag
        }
        Shown shown;
        TakeSelection(shown);
        const Bytes before = Save();
        // One to five moves, most of them later on the same row.
        CPoint at = press;
        for (int n = Between(random, 1, 5); n > 0; --n) {
            const int days = Between(random, -4, 9);
            const int rows = OneIn(random, 3) ? Between(random, -2, 2) : 0;
            at = Pt(std::clamp(heldDay + days, 1, 29), std::clamp(heldRow + rows, 0, 12), 50);
            Send(CMouseEvent::kMoveNoButton, MK_LBUTTON | keys, at);
            ASSERT_EQ(Save(), before) << "the drag does not touch the chart";
        }
        TakeFeedback(shown);

        if (OneIn(random, 5)) {
            Send(CMouseEvent::kRightRelease, 0, at);
            EXPECT_EQ(Sub(), 0);
            EXPECT_EQ(Save(), before) << "given up";
            EXPECT_EQ(Saved(), saved);
            continue;
        }
        const std::size_t boxes = ui.MessageBoxes().size();
        Send(CMouseEvent::kLeftRelease, keys, at);
        if (Sub() != 0) {
            // Let go where it began: it beeps and goes on; given up then.
            Send(CMouseEvent::kRightRelease, 0, at);
            EXPECT_EQ(Save(), before);
            continue;
        }
        if (shown.refused) {
            ++refused;
            ASSERT_EQ(ui.MessageBoxes().size(), boxes + 1) << "the refusal is said once";
            EXPECT_EQ(ui.MessageBoxes().back().stringId, kRelationContradiction);
            EXPECT_EQ(Save(), before) << "a refused drop changes nothing\n" << chart;
            EXPECT_TRUE(historyAsBefore()) << "a refused drop records nothing";
        } else if (historyAsBefore()) {
            // The drop recorded nothing: it changed nothing, as the feedback showed (the
            // feedback's copies may be deselected, as the relation-line check leaves them).
            ++dropped;
            EXPECT_EQ(ui.MessageBoxes().size(), boxes) << "nothing to say";
            EXPECT_EQ(Save(), before) << "a drop that records nothing changes nothing";
            ExpectUnchanged(shown);
        } else {
            ++dropped;
            EXPECT_EQ(ui.MessageBoxes().size(), boxes) << "nothing to say";
            ExpectAsShown(shown);
            if (lines) {
                EXPECT_EQ(LinesOutOfPlace(), "") << "every relation line in place after the drop";
            }
            const std::string droppedChart = Describe();
            const Bytes after = Saved();
            ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
            EXPECT_EQ(Saved(), saved) << "the undo gives back every byte\n"
                                      << chart << "\n"
                                      << droppedChart << "\n"
                                      << Describe();
            ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
            EXPECT_EQ(Saved(), after) << "the redo gives the drop again";
        }
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_GT(dropped + refused, static_cast<int>(seeds.count) / 3) << "most drags are dropped";
    std::printf("%u seeds from %u: %d drops, %d refused\n", seeds.count, seeds.first, dropped,
                refused);
}

TEST_F(ProcessDragPropertyTest, TheDropIsWhatTheDragShowedAndUndoGivesEveryByteBack) {
    RunDrags(ChartKind::Plain, 300);
}

TEST_F(ProcessDragPropertyTest, WithRelationLinesTooTheDropIsWhatTheDragShowed) {
    RunDrags(ChartKind::RelationLines, 300);
}

TEST_F(ProcessDragPropertyTest, InElapsedDaysTheDropIsWhatTheDragShowed) {
    RunDrags(ChartKind::ElapsedDays, 200);
}

// ---- The chain others hang on, dropped again and again -----------------------------------------

// A hundred processes on row 6, three days long and two apart, each joined to the next by a
// relation line; on the end of each hangs a process of the next chain (from that end two days on,
// down to row 7); all count calendar days. Ten of the hundred in the middle, taken by the mouse,
// are let go again and again at the offsets of the table: later (pushing the chain after them
// through the line out of the tenth, and what hangs on them), a row down, earlier into the line
// before them; once let go where it began (a beep, the drag goes on) and given up with a right
// click, which empties the undo history as any edit starts. After each release the chart is what
// the feedback showed at the last move, or as it was when the feedback showed the drop refused
// (5039) or changing nothing, or the drag was given up; a release that records nothing leaves both
// undo lists as they were (a step left to redo would have 元に戻す bring back an old drop, and a
// later drop would lose the step to undo). 元に戻す after each release gives back the bytes before
// the last step that changed the chart, 元に戻す again the bytes after it.
class ChainDropTest : public ProcessDragPropertyTest {
protected:
    static constexpr int kChain = 100;
    static constexpr int kFirstHeld = 40;
    static constexpr int kHeld = 10;
    static constexpr int kRow = 6;
    // The first process held starts on April 13; the one before it ends two days earlier.
    static CTime ChainDay(int i, int days) {
        return test::April(13) + CTimeSpan(5 * (i - kFirstHeld) + days, 0, 0, 0);
    }

    CKoutei* Add(const CTime& start, const CTime& end, int row, int endRow) {
        CChartPos pos;
        pos.SetStartDate(start);
        pos.SetEndDate(end);
        pos.SetStartRow(static_cast<WORD>(row));
        pos.SetEndRow(static_cast<WORD>(endRow));
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos, AssignNumber::Yes);
        SetHoliday(process.get(), 0);
        if (row != endRow) {
            process->SetLineShape(kLineShapeElbowVH);
        }
        CKoutei* raw = process.get();
        doc.GetState().AddObj(process.release(), FALSE);
        return raw;
    }
    // The chart; the numbers of the ten held.
    std::vector<CObSeqNumber> Fill() {
        std::vector<CObSeqNumber> held;
        CKoutei* before = nullptr;
        for (int i = 0; i < kChain; ++i) {
            CKoutei* process = Add(ChainDay(i, 0), ChainDay(i, 3), kRow, kRow);
            Add(ChainDay(i, 3), ChainDay(i, 5), kRow, kRow + 1);
            if (before != nullptr) {
                CKoutei* line = Add(ChainDay(i, -2), ChainDay(i, 0), kRow, kRow);
                line->SetRelationLine(1);
                line->SetLineShape(kLineShapeRelation);
                line->SetStartLandNo(before->GetSeqNumber().GetHigh(),
                                     before->GetSeqNumber().GetLow());
                line->SetEndLandNo(process->GetSeqNumber().GetHigh(),
                                   process->GetSeqNumber().GetLow());
            }
            if (i >= kFirstHeld && i < kFirstHeld + kHeld) {
                held.push_back(process->GetSeqNumber());
            }
            before = process;
        }
        doc.GetProcessEngine().GetKouteiChains().PropagateKankei();
        doc.GetState().GetUndoHistory().Forget();
        return held;
    }

    // The records of both undo lists, by the objects they hold.
    using Records = std::vector<std::pair<const CObject*, const CObject*>>;
    std::pair<Records, Records> Lists() {
        const auto records = [](const auto& list) {
            Records all;
            for (const auto& record : list) {
                all.emplace_back(record.GetOld(), record.GetNew());
            }
            return all;
        };
        const CUndoHistory& history = doc.GetState().GetUndoHistory();
        return {records(history.GetUndoList()), records(history.GetRedoList())};
    }
};

TEST_F(ChainDropTest, EachReleaseIsWhatItShowedOrNothingAndUndoGivesItsBytesBack) {
    enum class Drop { Moves, Refused, Nothing, GivenUp };
    struct Release {
        const char* name;
        int days;
        int rows;
        Drop drop;
    };
    // In the order let go; each starts where the ones before it left the chain.
    const Release releases[] = {
        {"a day later", 1, 0, Drop::Moves},
        {"three days earlier, the line before them run down to no days", -3, 0, Drop::Moves},
        {"a day earlier, past the line's start", -1, 0, Drop::Refused},
        {"two days earlier", -2, 0, Drop::Refused},
        {"twelve days earlier", -12, 0, Drop::Refused},
        {"a row down, onto what hangs on the one before", 0, 1, Drop::Moves},
        {"a day earlier and a row up", -1, -1, Drop::Refused},
        {"a day earlier on the row below", -1, 0, Drop::Moves},
        {"let go where it began, then given up", 2, 0, Drop::GivenUp},
        {"eleven days later", 11, 0, Drop::Moves},
        {"four days earlier and a row down", -4, 1, Drop::Moves},
        {"three days earlier", -3, 0, Drop::Moves},
        {"eight days earlier", -8, 0, Drop::Refused},
    };
    const std::vector<CObSeqNumber> held = Fill();
    SetState(Op::kModeKoutei, Op::kOpMove);
    struct Step {
        Bytes before;
        Bytes after;
    };
    std::vector<Step> steps;
    for (const Release& release : releases) {
        SCOPED_TRACE(release.name);
        const Bytes saved = Saved();
        for (const CObSeqNumber& number : held) {
            CKoutei* process = doc.GetState().FindKouteiByNumber(number, 0);
            ASSERT_NE(process, nullptr);
            SelectWhole(process);
        }
        const CKoutei* first = doc.GetState().FindSelKouteiByNumber(held.front(), 0);
        ASSERT_NE(first, nullptr);
        const int firstDay = (first->GetStartTime() - test::April(1)).GetDays() + 1;
        const CPoint press = Pt(firstDay + 1, first->GetStartRow(), 50);
        const auto lists = Lists();
        Send(CMouseEvent::kLeftPress, MK_LBUTTON, press);
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, press + CPoint(0, 3));
        ASSERT_EQ(Sub(), static_cast<WORD>(CKouteiDragGesture::Step::Dragging));
        Shown shown;
        TakeSelection(shown);
        const Bytes before = Save();
        const CPoint at = Pt(firstDay + 1 + release.days, first->GetStartRow() + release.rows, 50);
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, at);
        TakeFeedback(shown);
        const std::size_t boxes = ui.MessageBoxes().size();
        if (release.drop == Drop::GivenUp) {
            // Let go where it began, it beeps and goes on; a right click gives it up.
            Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, press);
            Send(CMouseEvent::kLeftRelease, 0, press);
            EXPECT_EQ(Sub(), static_cast<WORD>(CKouteiDragGesture::Step::Dragging));
            Send(CMouseEvent::kRightRelease, 0, press);
            ASSERT_EQ(Sub(), 0);
            EXPECT_EQ(ui.MessageBoxes().size(), boxes);
            EXPECT_EQ(Save(), before) << "given up";
            // A drag of calendar-day processes given up starts afresh, as an edit does: what
            // could be undone or redone before it is gone, and 元に戻す has nothing to do.
            EXPECT_TRUE(Lists().first.empty() && Lists().second.empty());
            steps.clear();
        } else {
            Send(CMouseEvent::kLeftRelease, 0, at);
            ASSERT_EQ(Sub(), 0);
            const bool recorded = Lists() != lists;
            if (shown.refused) {
                ASSERT_EQ(ui.MessageBoxes().size(), boxes + 1) << "the refusal is said once";
                EXPECT_EQ(ui.MessageBoxes().back().stringId, kRelationContradiction);
                EXPECT_EQ(Save(), before) << "a refused drop changes nothing";
                EXPECT_FALSE(recorded) << "a refused drop records nothing";
            } else if (!recorded) {
                EXPECT_EQ(ui.MessageBoxes().size(), boxes);
                EXPECT_EQ(Save(), before) << "a drop that records nothing changes nothing";
                ExpectUnchanged(shown);
            } else {
                EXPECT_EQ(ui.MessageBoxes().size(), boxes);
                ExpectAsShown(shown);
                EXPECT_EQ(LinesOutOfPlace(), "");
                EXPECT_TRUE(Lists().second.empty()) << "nothing left to redo";
                steps.push_back({saved, Saved()});
            }
            EXPECT_EQ(shown.refused ? Drop::Refused
                      : recorded    ? Drop::Moves
                                    : Drop::Nothing,
                      release.drop);
        }
        if (steps.empty()) {
            const Bytes now = Saved();
            View().OnEditUndo();
            EXPECT_EQ(Saved(), now) << "元に戻す with nothing to undo or redo changes nothing";
        } else {
            View().OnEditUndo();
            EXPECT_EQ(Saved(), steps.back().before) << "元に戻す gives the bytes before the step";
            View().OnEditUndo();
            EXPECT_EQ(Saved(), steps.back().after) << "and again the bytes after it";
        }
        if (HasFailure()) {
            return;
        }
    }
    ASSERT_FALSE(steps.empty());
}

} // namespace
} // namespace tembra
