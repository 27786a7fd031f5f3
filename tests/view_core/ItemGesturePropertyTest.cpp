// The copy and move of item cells, the drag of a range of cells and of a column border with the
// mouse on random tables, with a user's hand broken into at random (Escape, a lost capture, a
// mode chosen under the gesture, a bar command). Whatever the seed:
// - the cells carried land where the feedback stood last, wherever the button comes up: each
//   carried cell's text is found at its place moved by the rows and columns the feedback showed;
// - a range let go selects the cells its feedback showed at the release and no other, a border
//   let go gives the columns the widths its line stood for (its line kept within the item area);
// - the undo gives the table before back;
// - a carry ended otherwise writes no cell, leaves no feedback on the window and the mouse free.
// A few hundred seeds run in the suite; TEMBRA_PROPERTY_SEEDS=n runs n (PropertySeeds.h).
#include "GestureBreakIn.h"
#include "ViewMouseFixture.h"

#include "document/KoumokuCells.h"
#include "document/menus/CommandIds.h"
#include "model/ConfigOperation.h"
#include "model/Koumoku.h"
#include "support/PropertySeeds.h"
#include "view/core/KoumokuAreaGesture.h"
#include "view/core/KoumokuMoveGesture.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tembra {
namespace {

using test::Between;
using test::OneIn;
class ItemGesturePropertyTest : public test::ViewMouseFixture {
protected:
    using Random = std::mt19937;
    using Texts = std::map<std::pair<int, int>, std::string>;

    // The bar commands that break into a round.
    static constexpr UINT kBreakingCommands[] = {ID_MODE_KOUTEI, ID_MODE_EVENT, ID_MODE_EDIT};
    static constexpr int kRows = 14;

    // Three item columns over the 500 units of the item area: 0..150, 150..300, 300..500.
    ItemGesturePropertyTest() {
        View();
        doc.GetState().GetKoumoku()->SetLevelCount(3);
        const WORD widths[] = {30, 30, 40};
        for (int i = 0; i < 3; ++i) {
            doc.GetState().GetKoumoku()->SetColumnWidth(i, widths[i]);
        }
    }

    // A point in the cell, off its middle by a little.
    static CPoint Cell(int row, int column, int dx, int dy) {
        static const int lefts[] = {0, 150, 300};
        return CPoint(lefts[column] + 70 + dx, -125 - 50 * row + dy);
    }

    // A table of random texts with a block of cells selected (whole rows now and then).
    void NewTable(Random& random) {
        InStep([&] { doc.GetKoumokuCells().DeleteAllKoumoku(); });
        doc.GetState().GetUndoHistory().Forget();
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (OneIn(random, 3)) {
                    CKoumokuData* cell = doc.GetKoumokuCells().CreateKoumokuData(row, column);
                    cell->SetText(std::string(1, static_cast<char>('A' + row)) +
                                  std::to_string(column));
                }
            }
        }
        const int firstRow = Between(random, 0, kRows - 4);
        const int lastRow = firstRow + Between(random, 0, 3);
        const bool wholeRows = OneIn(random, 4);
        const int firstColumn = wholeRows ? 0 : Between(random, 0, 2);
        const int lastColumn = wholeRows ? 2 : Between(random, firstColumn, 2);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                CKoumokuData* cell = doc.GetKoumokuCells().GetKoumokuCell(row, column);
                if (cell == nullptr) {
                    cell = doc.GetKoumokuCells().CreateKoumokuData(row, column);
                }
                cell->SetSelected(wholeRows ? 255 : 1);
            }
        }
    }
    Texts AllTexts() {
        Texts texts;
        for (int row = -1; row < kRows + 8; ++row) {
            for (int column = 0; column < 3; ++column) {
                const CKoumokuData* cell = doc.GetKoumokuCells().GetKoumokuCell(row, column);
                if (cell != nullptr && !cell->GetText().empty()) {
                    texts[{row, column}] = cell->GetText();
                }
            }
        }
        return texts;
    }
    Texts SelectedTexts() {
        Texts texts;
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < 3; ++column) {
                const CKoumokuData* cell = doc.GetKoumokuCells().GetKoumokuCell(row, column);
                if (cell != nullptr && cell->IsSelected() != 0 && !cell->GetText().empty()) {
                    texts[{row, column}] = cell->GetText();
                }
            }
        }
        return texts;
    }
    // Every selected cell's selected word, by its place.
    std::map<std::pair<int, int>, WORD> SelectedWords() {
        std::map<std::pair<int, int>, WORD> words;
        for (int row = -1; row < kRows + 8; ++row) {
            for (int column = 0; column < 3; ++column) {
                const CKoumokuData* cell = doc.GetKoumokuCells().GetKoumokuCell(row, column);
                if (cell != nullptr && cell->IsSelected() != 0) {
                    words[{row, column}] = cell->IsSelected();
                }
            }
        }
        return words;
    }
    std::vector<WORD> Widths() {
        const CKoumoku& table = doc.GetState().GetKoumokuTable();
        return {table.GetColumnWidth(0), table.GetColumnWidth(1), table.GetColumnWidth(2)};
    }
    std::size_t Records() const { return doc.GetState().GetUndoHistory().GetUndoList().size(); }
    bool Runs() { return View().GetRunningGesture() != nullptr; }
    void Send(MouseCode code, UINT buttons, const CPoint& at, const char* name) {
        trace += std::string(name) + "@" + std::to_string(at.x) + "," + std::to_string(at.y) + " ";
        host.pending.reset();
        At(code, buttons, at);
        DeliverPosted();
    }

    // After an event: the carry compared when the gesture that showed it made its step, what it
    // shows taken while it runs.
    void Settle(std::size_t records, bool leftRelease = false) {
        if (stepped) {
            return;
        }
        if (shown.gesture != nullptr && View().GetRunningGesture() != shown.gesture &&
            leftRelease && (shown.span || shown.widths)) {
            // A range or a border let go: what its feedback showed, not where the button came up.
            stepped = true;
            if (shown.widths) {
                EXPECT_EQ(Widths(), *shown.widths) << "the widths the border's line stood for\n"
                                                   << trace;
                ++comparedBorders;
                return;
            }
            std::map<std::pair<int, int>, WORD> expected;
            for (int row = shown.span->firstRow; row <= shown.span->lastRow; ++row) {
                for (int column = shown.span->firstColumn; column <= shown.span->lastColumn;
                     ++column) {
                    expected[{row, column}] = shown.span->wholeRows ? 255 : 1;
                }
            }
            EXPECT_EQ(SelectedWords(), expected) << "the cells the range showed\n" << trace;
            ++comparedRanges;
            return;
        }
        if (shown.gesture != nullptr && View().GetRunningGesture() != shown.gesture &&
            Records() > records) {
            stepped = true;
            const Texts now = AllTexts();
            for (const auto& [place, text] : shown.carried) {
                const std::pair<int, int> target(place.first + shown.offset.rows,
                                                 place.second + shown.offset.columns);
                const auto at = now.find(target);
                EXPECT_TRUE(at != now.end() && at->second == text)
                    << "the cell " << text << " lands where the feedback stood: row "
                    << target.first << " column " << target.second << "\n"
                    << trace;
            }
            ++compared;
            return;
        }
        if (View().GetRunningGesture() != shown.gesture) {
            shown = Shown();
        }
        if (const auto* carry =
                dynamic_cast<const CKoumokuMoveGesture*>(View().GetRunningGesture());
            carry != nullptr && carry->GetShownOffset()) {
            shown.gesture = carry;
            shown.offset = *carry->GetShownOffset();
            shown.carried = SelectedTexts();
        }
        if (const auto* area =
                dynamic_cast<const CKoumokuAreaGesture*>(View().GetRunningGesture())) {
            shown.span = area->GetShownSpan();
            shown.widths = area->GetShownWidths();
            shown.gesture = shown.span || shown.widths ? area : nullptr;
        }
    }

    // One event of a user's hand: moves over the cells, a press on the target, its release, a
    // right click now and then.
    void HandEvent(Random& random) {
        const int row = Between(random, 0, kRows + 2);
        const int column = Between(random, 0, 2);
        const int dx = Between(random, -60, 60);
        const int dy = Between(random, -20, 20);
        CPoint at = Cell(row, column, dx, dy);
        if (Operation() == COperationState::kOpEdit && !buttonDown && OneIn(random, 3)) {
            // A column border, pressed to drag it.
            at = CPoint(OneIn(random, 2) ? 150 : 300, at.y);
        } else if (buttonDown && OneIn(random, 6)) {
            // Past the item area: whole rows, or a border dragged to its edge.
            at.x = Between(random, 480, 900);
        }
        const std::size_t records = Records();
        if (buttonDown) {
            if (OneIn(random, 2)) {
                // The pointer reaches the point first half the time; the other half the button
                // comes up where no move was reported (a slip): the cells go where the feedback
                // stood, not where the button came up.
                // A range or a border goes to where the button comes up, as the pointer does:
                // its feedback shows that point before the release.
                const bool area =
                    dynamic_cast<const CKoumokuAreaGesture*>(View().GetRunningGesture()) != nullptr;
                if (area || OneIn(random, 2)) {
                    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, at, "reach");
                    Settle(records);
                }
                Send(CMouseEvent::kLeftRelease, 0, at, "release");
                buttonDown = false;
                Settle(records, true);
                return;
            } else {
                Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, at, "drag");
            }
        } else if (OneIn(random, 10)) {
            const bool couldUndo = doc.GetState().GetUndoHistory().CanUndo() != FALSE;
            Send(CMouseEvent::kRightPress, MK_RBUTTON, at, "right");
            Send(CMouseEvent::kRightRelease, 0, at, "right-up");
            // In the edit operation a right click lets the selected cells go: the empty cells
            // among them go with the last step, or one of their own.
            letGo = letGo || (!couldUndo && doc.GetState().GetUndoHistory().CanUndo() != FALSE);
        } else if (OneIn(random, 3)) {
            // A right click may have stepped the edit operation back to the draw operation, where
            // a click starts a cell's input: a step of its own.
            const bool input = Operation() == COperationState::kOpDraw;
            Send(CMouseEvent::kLeftPress, MK_LBUTTON, at, "press");
            letGo = letGo || (input && Records() > records);
            buttonDown = true;
        } else {
            Send(CMouseEvent::kMoveNoButton, 0, at, "move");
        }
        Settle(records);
    }

    // Something outside the gesture; the round ends with it.
    void Outside(Random& random) {
        test::GestureBreakIn(doc, View(), host, [this] {
            DeliverPosted();
        }).Run(test::GestureBreakIn::Any(random, Mode(), kBreakingCommands), trace);
    }

    struct Shown {
        const CViewGesture* gesture = nullptr;
        CKoumokuMoveGesture::Offset offset;
        // The selected cells with a text, by their places before the carry.
        Texts carried;
        // A range's cells, or a border's widths.
        std::optional<CKoumokuAreaGesture::Span> span;
        std::optional<std::vector<WORD>> widths;
    };
    Shown shown;
    std::string trace;
    bool stepped = false;
    bool buttonDown = false;
    // A step of the round that no gesture showed: cells let go by a right click, a cell's input.
    bool letGo = false;
    int compared = 0;
    int comparedRanges = 0;
    int comparedBorders = 0;
};

TEST_F(ItemGesturePropertyTest, CarriedCellsLandWhereTheFeedbackStood) {
    const test::SeedRange seeds = test::PropertySeeds(300);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        Random random(seed);
        NewTable(random);
        const Texts before = AllTexts();
        const std::vector<WORD> widthsBefore = Widths();
        // A carry of the selected cells, or a range or a border dragged in the edit operation.
        const LONG operation = OneIn(random, 3)   ? COperationState::kOpEdit
                               : OneIn(random, 2) ? COperationState::kOpMove
                                                  : COperationState::kOpCopy;
        SetState(COperationState::kModeKoumoku, operation);
        shown = Shown();
        stepped = false;
        buttonDown = false;
        letGo = false;
        host.Clear();
        trace = "seed " + std::to_string(seed) + " op " + std::to_string(operation) + ": ";
        bool broken = false;
        // A command may make a step of its own once the carry has ended.
        bool commandStep = false;
        for (int step = Between(random, 1, 16); step > 0 && !broken; --step) {
            if (OneIn(random, 12)) {
                Outside(random);
                commandStep = Records() > 0;
                broken = true;
            } else {
                HandEvent(random);
                broken = Records() > 0;
            }
        }
        if (Runs()) {
            trace += " escape";
            View().EndGesture();
        }
        SCOPED_TRACE(trace);
        ASSERT_FALSE(Runs());
        EXPECT_FALSE(host.capture) << "the mouse is let go";
        if (!host.WholeInvalidated()) {
            EXPECT_EQ(UnevenInversions(), 0) << "a feedback stayed on the window";
        }
        if (doc.GetState().GetUndoHistory().CanUndo() != FALSE) {
            EXPECT_TRUE(stepped || commandStep || letGo) << "a step made with nothing shown";
            doc.GetState().GetUndoHistory().Undo();
        }
        EXPECT_EQ(AllTexts(), before) << "the table before the round (after the undo)";
        if (!stepped) {
            EXPECT_EQ(Widths(), widthsBefore) << "the widths changed with nothing let go";
        }
        // The next round's columns as the table began.
        for (int i = 0; i < 3; ++i) {
            doc.GetState().GetKoumoku()->SetColumnWidth(i,
                                                        widthsBefore[static_cast<std::size_t>(i)]);
        }
        if (HasFailure()) {
            return;
        }
    }
    std::printf("item carries as shown: %d, ranges as shown: %d, borders as shown: %d\n", compared,
                comparedRanges, comparedBorders);
}

} // namespace
} // namespace tembra
