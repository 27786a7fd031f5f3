// Random charts dragged at random, as a careful user's many drags would meet them: chains of
// calendar-day and working-day processes on their rows, spare days, free nodes, relation nodes on
// lines, dates moving round the weekends or not; the selection held whole or by one end; a drag of
// one to five moves through the move or copy operation or handed over by the edit operation, then
// dropped or given up; then undo and redo. Whatever the seed:
// - the drop leaves each process the feedback showed at the last move as the feedback's copy of
//   it (byte for byte), and every other process as it was;
// - a drag given up leaves the chart as it was;
// - the undo gives back what a save of the chart wrote before the drag (the objects deselected,
//   as a save does first, in their drawing order), the redo what it wrote after the drop;
// - and nothing crashes (the suite runs under the sanitizers).
// A few hundred seeds run in the suite; TEMBRA_PROPERTY_SEEDS=n runs n (PropertySeeds.h).
#include "ProcessMouseFixture.h"

#include "document/KouteiContactIndex.h"
#include "document/KouteiDragPreview.h"
#include "document/RecordCast.h"
#include "model/Calendar.h"
#include "support/PropertySeeds.h"
#include "view/core/KouteiDragGesture.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Bytes;
using test::ProcessMouseTest;
using test::Pt;

class ProcessDragPropertyTest : public ProcessMouseTest {
protected:
    using Random = std::mt19937;

    static int Between(Random& random, int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    }
    static bool OneIn(Random& random, int n) { return Between(random, 1, n) == 1; }

    void Clear() {
        doc.GetUndoHistory().Forget();
        doc.UnselectAll(FALSE);
        doc.FreeAllObjects();
        doc.GetUndoHistory().Forget();
        host.drawn.clear();
        host.posted.clear();
        host.capture = false;
    }

    // Chains on rows 1 to 6 from day 2, each process starting where the one before ends (or a
    // day or two later), with now and then a process whose start is a relation node on the line
    // of another.
    std::vector<CKoutei*> Chart(Random& random) {
        std::vector<CKoutei*> made;
        const auto add = [&](int start, int end, int row, int endRow) {
            CChartPos pos;
            pos.SetStartDate(test::April(start));
            pos.SetEndDate(test::April(end));
            pos.SetStartRow(static_cast<WORD>(row));
            pos.SetEndRow(static_cast<WORD>(endRow));
            std::unique_ptr<CKoutei> process = doc.CreateKoutei(&pos, AssignNumber::Yes);
            SetHoliday(process.get(), OneIn(random, 3) ? 1 : 0);
            if (OneIn(random, 3)) {
                process->SetSpareDays(CTimeSpan(Between(random, 1, end - start), 0, 0, 0));
            }
            CKoutei* raw = process.get();
            doc.AddObj(process.release(), FALSE);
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
            doc.SelectAt(doc.FindObj(process));
        }
        if (doc.GetSelCount() == 0) {
            processes.front()->Select();
            doc.SelectAt(doc.FindObj(processes.front()));
        }
    }

    // What a save writes of the chart's objects: everything deselected first, then the object
    // list in its order.
    Bytes Saved() {
        doc.UnselectAll(FALSE);
        Bytes all;
        for (POSITION pos = doc.GetHeadObjPosition(); pos != nullptr;) {
            const Bytes record = test::Store(*doc.GetNextObj(pos), doc);
            all.insert(all.end(), record.begin(), record.end());
        }
        return all;
    }
    // The chart in words, for a failure's message.
    std::string Describe() {
        std::string text;
        for (const ObList<CDataHeader>* list : {&doc.GetObjList(), &doc.GetSelList()}) {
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
    static std::uint64_t Key(const CKoutei& process) {
        return (static_cast<std::uint64_t>(process.GetSeqNumber().GetHigh()) << 32) |
               process.GetSeqNumber().GetLow();
    }
    // Every process of the chart by its number: its bytes.
    std::map<std::uint64_t, Bytes> Processes() {
        std::map<std::uint64_t, Bytes> all;
        for (const ObList<CDataHeader>* list : {&doc.GetObjList(), &doc.GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                if (CKoutei* process = AsKoutei(list->GetNext(pos))) {
                    all[Key(*process)] = test::Store(*process, doc);
                }
            }
        }
        return all;
    }
    // What the feedback shows at this step: each process the drop changes, by number, as the
    // drop will leave it (none: deleted).
    std::map<std::uint64_t, std::optional<Bytes>> Shown(const std::vector<CKoutei*>& selected) {
        std::map<std::uint64_t, std::optional<Bytes>> shown;
        const CKouteiDragPreview& preview = View().GetKouteiDrag()->GetPreview();
        const ObList<CDataHeader>& objects = preview.GetObjects();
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
        for (const CKouteiDragOutcome::Pushed& pushed : preview.GetPushed()) {
            shown[Key(*pushed.original)] =
                pushed.result != nullptr
                    ? std::optional(test::Store(*const_cast<CKoutei*>(pushed.result), doc))
                    : std::nullopt;
        }
        return shown;
    }
};

TEST_F(ProcessDragPropertyTest, TheDropIsWhatTheDragShowedAndUndoGivesEveryByteBack) {
    CCalendar& calendar = doc.GetWorkCalendar();
    for (int day = 1; day <= 30; ++day) {
        if (CTime(2010, 4, day).GetDayOfWeek() == 1 || CTime(2010, 4, day).GetDayOfWeek() == 7) {
            calendar.AddDayFlag(2010, 4, day, CCalendar::kRuleHoliday);
        }
    }
    const test::SeedRange seeds = test::PropertySeeds(300);
    int dropped = 0;
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " (TEMBRA_PROPERTY_FIRST_SEED)");
        Random random(seed);
        Clear();
        doc.GetOperation().SetHolidayAuto(OneIn(random, 2) ? 1 : 0);
        const std::vector<CKoutei*> processes = Chart(random);
        const Bytes saved = Saved();
        const std::string chart = Describe();
        Select(random, processes);

        // Taken by the line of a selected process, in the move or copy operation or handed
        // over by the edit operation. What the pick takes is the selection the drag holds.
        const CKoutei* held = AsKoutei(
            doc.GetSelAt(doc.GetSelList().FindIndex(Between(random, 0, doc.GetSelCount() - 1))));
        const int heldDay = (held->GetStartTime() - test::April(1)).GetDays() + 1;
        const int heldRow = held->GetStartRow();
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
        std::vector<CKoutei*> selected;
        for (POSITION pos = doc.GetHeadSelPosition(); pos != nullptr;) {
            if (CKoutei* process = AsKoutei(doc.GetNextSel(pos))) {
                selected.push_back(process);
            }
        }
        const Bytes before = Save();
        const std::map<std::uint64_t, Bytes> unmoved = Processes();
        // One to five moves, most of them later on the same row.
        CPoint at = press;
        for (int n = Between(random, 1, 5); n > 0; --n) {
            const int days = Between(random, -4, 9);
            const int rows = OneIn(random, 3) ? Between(random, -2, 2) : 0;
            at = Pt(std::clamp(heldDay + days, 1, 29), std::clamp(heldRow + rows, 0, 12), 50);
            Send(CMouseEvent::kMoveNoButton, MK_LBUTTON | keys, at);
            ASSERT_EQ(Save(), before) << "the drag does not touch the chart";
        }
        const std::map<std::uint64_t, std::optional<Bytes>> shown = Shown(selected);
        const bool copying = Operation() == Op::kOpCopy || Operation() == Op::kOpCopyFree;

        if (OneIn(random, 5)) {
            Send(CMouseEvent::kRightRelease, 0, at);
            EXPECT_EQ(Sub(), 0);
            EXPECT_EQ(Save(), before) << "given up";
            EXPECT_EQ(Saved(), saved);
            continue;
        }
        Send(CMouseEvent::kLeftRelease, keys, at);
        if (Sub() != 0) {
            // Let go where it began: it beeps and goes on; given up then.
            Send(CMouseEvent::kRightRelease, 0, at);
            EXPECT_EQ(Save(), before);
            continue;
        }
        ++dropped;
        const std::map<std::uint64_t, Bytes> now = Processes();
        if (!copying) {
            for (const auto& [key, bytes] : unmoved) {
                const auto it = shown.find(key);
                const auto there = now.find(key);
                if (it == shown.end()) {
                    ASSERT_NE(there, now.end());
                    EXPECT_EQ(there->second, bytes) << key << " is left as it was";
                } else if (it->second) {
                    ASSERT_NE(there, now.end()) << key;
                    EXPECT_EQ(there->second, *it->second) << key << " is what the drag showed";
                } else {
                    EXPECT_EQ(there, now.end()) << key << " is deleted, as the drag showed";
                }
            }
        } else {
            // A copy deselects the processes and adds copies with new numbers where the drag
            // showed them.
            std::size_t copies = 0;
            for (const auto& [key, copy] : shown) {
                copies += copy ? 1 : 0;
            }
            EXPECT_EQ(now.size(), unmoved.size() + copies);
            // The copies, in the order of the processes copied, each compared under the number
            // of its process, which the feedback's copy has.
            POSITION made = doc.GetHeadSelPosition();
            for (const CKoutei* process : selected) {
                const std::optional<Bytes>& copy = shown.at(Key(*process));
                if (!copy) {
                    continue;
                }
                const CKoutei* dropped = AsKoutei(doc.GetNextSel(made));
                ASSERT_NE(dropped, nullptr);
                std::unique_ptr<CKoutei> renumbered = doc.CopyKoutei(dropped, KeepNumber::Yes);
                renumbered->SetSeqNumber(process->GetSeqNumber().GetHigh(),
                                         process->GetSeqNumber().GetLow());
                EXPECT_EQ(test::Store(*renumbered, doc), *copy) << "the copy the drag showed";
            }
        }
        const std::string droppedChart = Describe();
        const Bytes after = Saved();
        const std::string droppedSaved = Describe();

        ASSERT_EQ(doc.GetUndoHistory().Undo(), 1);
        EXPECT_EQ(Saved(), saved) << "the undo gives back every byte\n"
                                  << chart << "\n"
                                  << droppedChart << "\n"
                                  << droppedSaved << "\n"
                                  << Describe();
        ASSERT_EQ(doc.GetUndoHistory().Redo(), 1);
        EXPECT_EQ(Saved(), after) << "the redo gives the drop again";
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_GT(dropped, static_cast<int>(seeds.count) / 3) << "most drags are dropped";
}

} // namespace
} // namespace tembra
