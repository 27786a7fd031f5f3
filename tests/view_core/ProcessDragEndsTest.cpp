// Whatever ended the drag before, the next one starts from nothing: a drag that the edit
// operation's pick hands over to the move, of two working-day processes far down the chart, drops
// where the button is let go, and its feedback is the one the same drag draws in the move
// operation, which starts from its own press. Before it, in the rows: a drag whose target was
// typed with Alt and the position dialog cancelled, its click's release taken by the dialog as
// the window takes it; or a drag of other processes.
#include "ProcessMouseFixture.h"

#include "document/requests/PositionRequest.h"
#include "model/ConfigOperation.h"

#include <string>
#include <vector>

namespace tembra {
namespace {

using test::April;
using test::ProcessMouseTest;
using test::Pt;

class ProcessDragEndsTest;

struct EndCase {
    const char* name;
    void (ProcessDragEndsTest::*before)();
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class ProcessDragEndsTest : public ProcessMouseTest, public testing::WithParamInterface<EndCase> {
public:
    ProcessDragEndsTest() {
        p = AddProcess(3, 6, 2);
        q = AddProcess(3, 6, 3);
        r = AddProcess(20, 25, 10);
        s = AddProcess(20, 25, 11);
        for (CKoutei* process : {p, q, r, s}) {
            SetHoliday(process, 1);
        }
        ui.OnDialog("Position", [](DialogRequest&) { return IDCANCEL; });
    }

    // The Alt click on the target cancelled; the dialog took its release. The next click drops.
    void CancelledPositionDialog() {
        SelectOnly({p, q});
        SetState(Op::kModeKoutei, Op::kOpMove);
        Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(4, 2, 50));
        Send(CMouseEvent::kLeftRelease, 0, Pt(4, 2, 50));
        Send(CMouseEvent::kMoveNoButton, 0, Pt(6, 2, 50));
        Send(CMouseEvent::kLeftPress, MK_LBUTTON | MK_ALT, Pt(6, 2, 50));
        ASSERT_EQ(Sub(), 2) << "the dialog was cancelled: the drag goes on";
        Send(CMouseEvent::kMoveNoButton, 0, Pt(7, 2, 50));
        Click(Pt(7, 2, 50));
        ASSERT_EQ(Sub(), 0);
    }
    // A drag of P and Q, dropped.
    void OtherDrag() {
        SelectOnly({p, q});
        SetState(Op::kModeKoutei, Op::kOpMove);
        Drag(Pt(4, 2, 50), Pt(8, 5, 50));
        ASSERT_EQ(Sub(), 0);
    }

protected:
    void SelectOnly(std::vector<CKoutei*> processes) {
        doc.GetState().UnselectAll(FALSE);
        for (CKoutei* process : processes) {
            SelectWhole(process);
        }
    }
    // R and S dragged two days on by R's line in the edit operation (handed over) or the move
    // operation; the inverted drawings of its last move.
    std::vector<std::string> DragRS(LONG operation) {
        SelectOnly({r, s});
        SetState(Op::kModeKoutei, operation);
        Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(22, 10, 50));
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(23, 10, 50));
        host.drawn.clear();
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(24, 10, 50));
        std::vector<std::string> inverted;
        for (const CRecordingDC::Record& record : host.drawn) {
            if (!Inverts(record)) {
                continue;
            }
            std::string drawing =
                std::to_string(static_cast<int>(record.op)) + "/" + std::to_string(record.rop2);
            for (const CPoint& point : record.args.points) {
                drawing += " " + std::to_string(point.x) + "," + std::to_string(point.y);
            }
            const CRect& rect = record.args.rect;
            drawing += " [" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                       std::to_string(rect.right) + "," + std::to_string(rect.bottom) + "]";
            inverted.push_back(drawing);
        }
        Send(CMouseEvent::kLeftRelease, 0, Pt(24, 10, 50));
        return inverted;
    }
    // Where the drop left R: the selected process on row 10.
    const CKoutei* DroppedR() {
        for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
            const auto* process = static_cast<const CKoutei*>(doc.GetState().GetNextSel(pos));
            if (process->GetStartRow() == 10) {
                return process;
            }
        }
        return nullptr;
    }

    CKoutei* p = nullptr;
    CKoutei* q = nullptr;
    CKoutei* r = nullptr;
    CKoutei* s = nullptr;
};

TEST_P(ProcessDragEndsTest, TheNextDragDropsWhereReleasedAndShowsItsOwnFrame) {
    // The drag in the move operation, taken back.
    const std::vector<std::string> first = DragRS(Op::kOpMove);
    ASSERT_EQ(Sub(), 0);
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);

    (this->*GetParam().before)();
    if (HasFatalFailure()) {
        return;
    }
    const std::vector<std::string> shown = DragRS(Op::kOpEdit);
    EXPECT_EQ(Sub(), 0) << "dropped where the button was let go";
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(Operation(), Op::kOpEdit);
    const CKoutei* dropped = DroppedR();
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->GetStartTime(), April(22));
    EXPECT_EQ(shown, first) << "the feedback of this drag, as it draws it from its own press";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProcessDragEndsTest,
    testing::Values(EndCase{"after_a_cancelled_position_dialog",
                            &ProcessDragEndsTest::CancelledPositionDialog},
                    EndCase{"after_another_drag", &ProcessDragEndsTest::OtherDrag}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

} // namespace
} // namespace tembra
