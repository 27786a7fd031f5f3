// Picking processes part by part (line, start node, end node) with a click or a band, as the edit
// operation of the process mode (CKouteiPickGesture), the drawing and the drag ask for it.
#include "document/AppState.h"
#include "document/ChartLayers.h"
#include "document/CommandIds.h"
#include "document/RecordCast.h"
#include "document/TembraDoc.h"
#include "model/ConfigOperation.h"
#include "model/Koutei.h"
#include "model/LayerSet.h"
#include "model/UndoStep.h"
#include "model/Yogo.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/KouteiRoute.h"
#include "view/core/ClickSelection.h"
#include "view/core/KouteiDragGesture.h"
#include "view/core/ProcessReach.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <algorithm>

namespace tembra {

namespace {

using Op = COperationState;

// What one pick tests and how.
struct PickRule {
    // The caller's kPick bits, as PickKoutei received them.
    UINT flags = 0;
    // Becomes false as soon as the press point and the release point differ.
    bool click = true;
    int band = 0; // 0 a click, 1 wholly inside, 2 touching
    bool testLine = true;
    bool testStart = true;
    bool testEnd = true;
    // In term mode the first hit ends either pass, and a hit in the object pass skips the
    // selection pass.
    bool termMode = false;
    // kHitLabelSegment when kPickSegment is set, otherwise kHitLine.
    int linePart = kHitLine;
    // The current operation. Copy and move picks use it to widen a click to whole lines.
    LONG operation = 0;

    bool Deselect() const { return (flags & CTembraView::kPickDeselect) != 0; }
    bool TestOnly() const { return (flags & CTembraView::kPickTestOnly) != 0; }
    // Whether the pick selects what it reports (a probe only reports it).
    bool Changes() const { return (flags & CTembraView::kPickProbe) == 0; }
    // True only when flags is exactly kPickSelection, with no other bit set.
    bool DragPick() const { return flags == CTembraView::kPickSelection; }
    bool NodesOnly() const {
        return (flags & (CTembraView::kPickStartOnly | CTembraView::kPickEndOnly)) != 0;
    }
    // A pass ends on any hit when only nodes are picked, or on a click whose only hit is the line.
    bool Stops(int bits) const {
        return NodesOnly() || (click && bits == CTembraView::kPickedLine);
    }
};

// The parts of a process that show as selected, as the pick's bits.
int ShownParts(const CKoutei& process) {
    // Example: a process with its lines and its end node selected gives kPickedLine | kPickedEnd.
    return (process.IsLinesSelected() != 0 ? CTembraView::kPickedLine : 0) |
           (process.IsStartLandSelected() != 0 ? CTembraView::kPickedStart : 0) |
           (process.IsEndLandSelected() != 0 ? CTembraView::kPickedEnd : 0);
}

// The band's top is its larger y, so the box lies inside when its top is no higher and its bottom
// no lower. Boxes that touch an edge still count.
bool Inside(const CRect& band, const CRect& box) {
    return box.left >= band.left && box.right <= band.right && box.top <= band.top &&
           box.bottom >= band.bottom;
}

// Carries one pick's rule and test rectangle through the object pass and then the selection pass.
// It remembers the first process that is hit and the parts hit on it.
class Picker {
public:
    Picker(CTembraView& view, CTembraDoc& doc, CDC* dc, const PickRule& rule, const CRect& test)
        : m_view(view), m_doc(doc), m_dc(dc), m_rule(rule), m_test(test),
          m_reach(view.GetPageLayout(), test) {
        // The test rectangle in device pixels, used only by Meets.
        m_device = test;
        dc->LPtoDP(&m_device);
        m_device.NormalizeRect();
    }

    // What is far away is not measured.
    bool FarAway(const CKoutei& process) const { return m_reach.FarAway(process); }
    // A quick test against the process's drawn bounds before any part is hit-tested.
    bool Meets(const CKoutei& process) const {
        CRect bounds = m_view.GetPageLayout().GetObjectBounds(m_dc, &process, -1);
        bounds.NormalizeRect();
        CRect common;
        return common.IntersectRect(bounds, m_device) != FALSE;
    }
    // Only a band can hold a process wholly; the box is measured without a device context, in the
    // test's logical coordinates.
    bool WhollyInside(const CKoutei& process) const {
        if (m_rule.band == 0) {
            return false;
        }
        CRect box = m_view.GetPageLayout().GetObjectBounds(nullptr, &process, -1);
        return Inside(m_test, box);
    }
    bool Hit(const CKoutei& process, int part) const {
        return HitTestPart(process, m_view.GetPageLayout(), m_dc, m_test.left, m_test.top,
                           m_test.right, m_test.bottom, part, 0) != 0;
    }
    // With kPickYogoAttach a node counts only when HasYogoOn reports something at that end;
    // otherwise every node that is hit counts.
    bool NodeCounts(const CKoutei& process, int part) const {
        if ((m_rule.flags & CTembraView::kPickYogoAttach) == 0) {
            return true;
        }
        return process.HasYogoOn(part == kHitStartLand ? kYogoOnStart : kYogoOnEnd, FALSE) != FALSE;
    }
    // A wholly-inside band never tests the line and a touching band always does. A click tests the
    // line only when it hit no node, so a click on a node does not also take the line.
    bool LineTested(int bits) const {
        return m_rule.testLine && m_rule.band != 1 && (m_rule.band == 2 || bits == 0);
    }
    // When only nodes are picked, relation lines are passed over.
    bool Skipped(const CKoutei& process) const {
        return m_rule.NodesOnly() && process.IsRelationLine() != 0;
    }

    // Only the first hit is kept: later processes never overwrite the bits or the process already
    // noted.
    void Note(int bits, CKoutei* process) {
        if (m_bits == 0 && bits != 0) {
            m_bits = bits;
            m_first = process;
        }
    }

    void ObjectPass();
    void SelectionPass(int keepOrder);

    int Bits() const { return m_bits; }
    CKoutei* First() const { return m_first; }

private:
    int PartsOfUnselected(CKoutei& process);
    int PartsOfSelected(CKoutei& process);

    CTembraView& m_view;
    CTembraDoc& m_doc;
    CDC* m_dc;
    PickRule m_rule;
    CRect m_test;
    CRect m_device;
    CProcessReach m_reach;
    int m_bits = 0;
    CKoutei* m_first = nullptr;
};

// Tests the start node, then the end node, then the line of a process that is not yet selected,
// and selects what was hit unless the pick is a probe.
int Picker::PartsOfUnselected(CKoutei& process) {
    int bits = 0;
    if (m_rule.testStart && Hit(process, kHitStartLand) && NodeCounts(process, kHitStartLand)) {
        bits |= CTembraView::kPickedStart;
    }
    if (m_rule.testEnd && Hit(process, kHitEndLand) && NodeCounts(process, kHitEndLand)) {
        bits |= CTembraView::kPickedEnd;
    }
    if (LineTested(bits) && Hit(process, m_rule.linePart)) {
        bits |= CTembraView::kPickedLine;
    }
    // Picking for a copy or a move takes whole lines: a line brings its nodes, nodes their
    // line (a gate line keeps its nodes as they are).
    if (bits != 0 && m_rule.click &&
        (m_rule.operation == Op::kOpCopyPick || m_rule.operation == Op::kOpMovePick)) {
        // Example: a click on the line of a plain process adds kPickedNodes, and a click on a node
        // adds the line. A gate line that is hit keeps only its line.
        bits |= (bits & CTembraView::kPickedLine) != 0 && process.GetLineShape() != kLineShapeGate
                    ? CTembraView::kPickedNodes
                    : CTembraView::kPickedLine;
    }
    // A probe reports the parts without selecting them.
    if (m_rule.Changes()) {
        CTembraView::SelectPicked(process, bits);
    }
    return bits;
}

void Picker::ObjectPass() {
    for (POSITION pos = m_doc.GetHeadObjPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CKoutei* process = AsKoutei(m_doc.GetNextObj(pos));
        if (process == nullptr || FarAway(*process) ||
            m_doc.GetChartLayers().IsObjectLayerVisible(process) != CLayerSet::kShown ||
            Skipped(*process) || !Meets(*process)) {
            continue;
        }
        // A process wholly inside the band is selected as a whole and noted with the bits 7, and
        // the loop moves on without testing its parts.
        if (WhollyInside(*process)) {
            if (m_rule.Changes()) {
                process->Select();
                m_doc.SelectAt(at);
            }
            Note(7, process);
            continue;
        }
        const int bits = PartsOfUnselected(*process);
        if (bits == 0) {
            continue;
        }
        Note(bits, process);
        // The parts were already selected in PartsOfUnselected; here the process only enters the
        // selection list.
        if (m_rule.Changes()) {
            m_doc.SelectAt(at);
        }
        if (m_rule.Stops(bits) || m_rule.termMode) {
            return;
        }
    }
}

// Each part is handled in one of four ways. Deselect removes selected parts. Test-only reports
// selected parts. A drag pick re-selects a node only if it, or the line, is selected already. Any
// other pick selects parts that are not yet selected.
int Picker::PartsOfSelected(CKoutei& process) {
    int bits = 0;
    // The selected state is read before the call, so the check runs on the part's state as it was
    // before this pick.
    const auto node = [&](int part, int bit, WORD selected, void (CKoutei::*select)(),
                          void (CKoutei::*deselect)()) {
        if (!Hit(process, part) || !NodeCounts(process, part)) {
            return;
        }
        if (m_rule.Deselect()) {
            if (selected != 0) {
                (process.*deselect)();
                bits |= bit;
            }
        } else if (m_rule.TestOnly()) {
            if (selected != 0) {
                bits |= bit;
            }
        } else if (m_rule.DragPick()) {
            if (selected != 0 || process.IsLinesSelected() != 0) {
                (process.*select)();
                bits |= bit;
            }
        } else if (selected == 0) {
            if (m_rule.Changes()) {
                (process.*select)();
            }
            bits |= bit;
        }
    };
    if (m_rule.testStart) {
        node(kHitStartLand, CTembraView::kPickedStart, process.IsStartLandSelected(),
             &CKoutei::SelectStartLand, &CKoutei::DeselectStartLand);
    }
    if (m_rule.testEnd) {
        node(kHitEndLand, CTembraView::kPickedEnd, process.IsEndLandSelected(),
             &CKoutei::SelectEndLand, &CKoutei::DeselectEndLand);
    }
    // The line is tested after the nodes, so LineTested sees which nodes a click already hit.
    if (LineTested(bits) && Hit(process, m_rule.linePart)) {
        const WORD selected = process.IsLinesSelected();
        if (m_rule.Deselect()) {
            if (selected != 0) {
                process.DeselectLines();
                bits |= CTembraView::kPickedLine;
            }
        } else if (m_rule.TestOnly() || m_rule.DragPick()) {
            if (selected != 0) {
                bits |= CTembraView::kPickedLine;
            }
        } else if (selected == 0) {
            if (m_rule.Changes()) {
                process.SelectLines();
            }
            bits |= CTembraView::kPickedLine;
        }
    }
    return bits;
}

// Visits the selection once, in order, and changes the parts of each selected process the pick
// meets.
void Picker::SelectionPass(int keepOrder) {
    if (m_doc.GetSelCount() == 0) {
        return;
    }
    // The pass ends with the object that was last when it began; what it moves to the end
    // is not visited twice.
    const CDataHeader* last = m_doc.GetSelAt(m_doc.GetTailSelPosition());
    for (POSITION pos = m_doc.GetHeadSelPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CDataHeader* object = m_doc.GetNextSel(pos);
        const bool end = object == last;
        CKoutei* process = AsKoutei(object);
        if (process != nullptr && !FarAway(*process) && !Skipped(*process) && Meets(*process)) {
            // A process whose selected parts change is redrawn: it shows them.
            const int shown = ShownParts(*process);
            if (WhollyInside(*process)) {
                const bool whole = shown == CTembraView::kPickedWhole;
                // A process that is already wholly selected is left alone and not noted, unless
                // the pick drags or deselects.
                if (!whole || m_rule.DragPick() || m_rule.Deselect()) {
                    if (m_rule.Deselect()) {
                        process->Deselect();
                        m_doc.UnselectAt(at);
                    } else if (m_rule.Changes()) {
                        // A test-only pick changes no parts but can still move the process to the
                        // tail.
                        if (!m_rule.TestOnly()) {
                            process->Select();
                            if (!whole) {
                                m_doc.RedrawObject(process, ChartChange::Selection);
                            }
                        }
                        if (keepOrder == CTembraView::kPickMoveToTail) {
                            m_doc.MoveSelToTail(at);
                        }
                    }
                    Note(7, process);
                }
            } else if (const int bits = PartsOfSelected(*process); bits != 0) {
                Note(bits, process);
                if (m_rule.Changes()) {
                    const int now = ShownParts(*process);
                    // A process left with no selected part leaves the selection list.
                    if (now == 0) {
                        m_doc.UnselectAt(at);
                    } else {
                        if (now != shown) {
                            m_doc.RedrawObject(process, ChartChange::Selection);
                        }
                        if (keepOrder == CTembraView::kPickMoveToTail) {
                            m_doc.MoveSelToTail(at);
                        }
                    }
                }
                if (m_rule.Stops(bits) || m_rule.termMode) {
                    return;
                }
            }
        }
        if (end) {
            return;
        }
    }
}

} // namespace

// Only selects: each part whose bit is set is selected, and every other part stays as it was.
void KouteiPickFlags::SelectPicked(CKoutei& process, int parts) {
    if ((parts & kPickedStart) != 0) {
        process.SelectStartLand();
    }
    if ((parts & kPickedEnd) != 0) {
        process.SelectEndLand();
    }
    if ((parts & kPickedLine) != 0) {
        process.SelectLines();
    }
}

// With Shift the test is a square four units across. Otherwise it spans the row under the point,
// and its half-width is the scaled process size, halved (but at least 1) when deselecting.
// Example: size 8 gives x - 8 to x + 8, or x - 4 to x + 4 when deselecting.
CRect CTembraView::ClickTestRect(const CPoint& point, bool shift, UINT flags) const {
    if (shift) {
        return CRect(point.x - 2, point.y + 2, point.x + 2, point.y - 2);
    }
    const int size = m_layout.GetScaledKouteiSize();
    const int half = (flags & kPickDeselect) != 0 ? std::max(size / 2, 1) : size;
    const int row = m_layout.YToRow(point.y);
    return CRect(point.x - half, m_layout.RowToY(row, -1), point.x + half, m_layout.RowToY(row, 1));
}

// The copy's point is set to its start point, so a pick made with it sees a click at the press.
CMouseEvent CTembraView::PressPoint(const CMouseEvent& mouse) {
    CMouseEvent press = mouse;
    press.SetPoint(mouse.GetStartPoint());
    return press;
}

// Returns the part bits of the first process hit, or 0 when none was hit, with that process in
// out. The object pass runs before the selection pass.
int CTembraView::PickKoutei(CDC* dc, const CMouseEvent& mouse, CKoutei** out, UINT flags,
                            int keepOrder) {
    CTembraDoc& doc = *GetDocument();
    const CConfigOperation& config = doc.GetOperation();
    PickRule rule;
    rule.flags = flags;
    rule.operation = config.GetOperation();
    rule.termMode = config.GetMode() == Op::kModeYogo;
    rule.linePart = (flags & kPickSegment) != 0 ? kHitLabelSegment : kHitLine;
    // In term mode the attach setting decides the tests: its low four bits enable the line and its
    // next four bits enable both nodes.
    if (rule.termMode) {
        const LONG attach = config.GetYogoAttach();
        rule.testLine = (attach & 0x0F) != 0;
        rule.testStart = rule.testEnd = (attach & 0xF0) != 0;
    } else {
        rule.testLine = (flags & (kPickYogoAttach | kPickStartOnly | kPickEndOnly)) == 0;
        rule.testStart = (flags & kPickEndOnly) == 0;
        rule.testEnd = (flags & kPickStartOnly) == 0;
    }
    if ((flags & kPickYogoAttach) != 0) {
        rule.testLine = false;
    }

    const CPoint start = mouse.GetStartPoint();
    const CPoint point = mouse.GetPoint();
    CRect test;
    if (start == point) {
        test = ClickTestRect(point, mouse.IsShift(), flags);
    } else {
        rule.click = false;
        test = CRect(std::min(start.x, point.x), std::max(start.y, point.y),
                     std::max(start.x, point.x), std::min(start.y, point.y));
        if (m_layout.IsScrolledDown() != FALSE) {
            const CRect chart = m_layout.GetChartRect();
            test.top = std::min(test.top, chart.top);
            test.bottom = std::max(test.bottom, chart.bottom);
        }
        const bool inside = doc.GetOperation().GetWakunai() != 0;
        // The inside-band setting chooses a wholly-inside band, and Shift swaps the choice.
        // Example: with the setting on and Shift held, the band is 2, a touching band.
        rule.band = inside != mouse.IsShift() ? 1 : 2;
    }
    if (out != nullptr) {
        *out = nullptr;
    }
    CRect device = test;
    dc->LPtoDP(&device);
    device.NormalizeRect();
    // The widened device rectangle is mapped back to logical units, and its top and bottom are
    // swapped into the order the band uses, with top as the larger y.
    if (!rule.click) {
        // A band holds the pixels of its edges, so that a drag straight along a line still
        // meets it.
        device.InflateRect(1, 1);
        test = device;
        dc->DPtoLP(&test);
        test.NormalizeRect();
        test = CRect(test.left, test.bottom, test.right, test.top);
    }
    // A test with no area ends the pick before either pass, reporting nothing.
    if (device.IsRectEmpty() != FALSE) {
        return 0;
    }
    Picker picker(*this, doc, dc, rule, test);
    if ((flags & kPickObjects) != 0) {
        picker.ObjectPass();
    }
    // In term mode a hit in the object pass leaves the selection pass out.
    if ((flags & kPickSelection) != 0 && !(rule.termMode && picker.Bits() != 0)) {
        picker.SelectionPass(keepOrder);
    }
    if (out != nullptr) {
        *out = picker.First();
    }
    return picker.Bits();
}

} // namespace tembra
