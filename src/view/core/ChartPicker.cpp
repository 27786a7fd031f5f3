// The pick of processes part by part (line, start node, end node) with a click or a band: the
// edit operation of the process mode (CKouteiPickGesture), the drawing's snap and the drag's take
// ask for it. The pick of terms is in ChartPickerTerms.cpp.
#include "view/core/ChartPicker.h"

#include "document/ChartLayers.h"
#include "document/menus/CommandIds.h"
#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "model/Koutei.h"
#include "model/LayerSet.h"
#include "model/RecordCast.h"
#include "model/UndoStep.h"
#include "model/Yogo.h"
#include "platform/DC.h"
#include "render/KouteiRoute.h"
#include "render/PageLayout.h"
#include "view/core/MouseEvent.h"
#include "view/core/ProcessReach.h"

#include <algorithm>

namespace tembra {

namespace {

using Op = COperationState;

// What a node of a drawn process snaps to, in both lists: the start of a relation line to an
// end node, its end to a start node; the start or the end of any other process to a node or to
// a line by its label segment.
constexpr UINT kSnapLists = CChartPicker::kPickObjects | CChartPicker::kPickSelection;
constexpr UINT kSnapRelationStart = kSnapLists | CChartPicker::kPickEndOnly;
constexpr UINT kSnapRelationEnd = kSnapLists | CChartPicker::kPickStartOnly;
constexpr UINT kSnapProcess = kSnapLists | CChartPicker::kPickSegment;

// What one pick tests and how.
struct PickRule {
    UINT flags = 0;
    // Set to false once the pointer has left the press point, so the pick is a band.
    bool click = true;
    int band = 0; // 0 a click, 1 wholly inside, 2 touching
    bool testLine = true;
    bool testStart = true;
    bool testEnd = true;
    // In the term mode, both passes stop at their first hit.
    bool termMode = false;
    // This is kHitLabelSegment when the flags hold kPickSegment.
    int linePart = kHitLine;
    // The document's operation. The copy and move picks use it to take whole lines.
    LONG operation = 0;

    bool Deselect() const { return (flags & CChartPicker::kPickDeselect) != 0; }
    bool TestOnly() const { return (flags & CChartPicker::kPickTestOnly) != 0; }
    // Whether the pick selects what it reports (a probe only reports it).
    bool Changes() const { return (flags & CChartPicker::kPickProbe) == 0; }
    // Only the bare kPickSelection flag counts. Any further flag makes this false.
    bool DragPick() const { return flags == CChartPicker::kPickSelection; }
    bool NodesOnly() const {
        return (flags & (CChartPicker::kPickStartOnly | CChartPicker::kPickEndOnly)) != 0;
    }
    // A node-only pick stops at its first hit. A click stops when it hit just a line and no node.
    bool Stops(int bits) const {
        return NodesOnly() || (click && bits == CChartPicker::kPickedLine);
    }
};

// The parts of a process that show as selected, as the pick's bits.
int ShownParts(const CKoutei& process) {
    return (process.IsLinesSelected() != 0 ? CChartPicker::kPickedLine : 0) |
           (process.IsStartLandSelected() != 0 ? CChartPicker::kPickedStart : 0) |
           (process.IsEndLandSelected() != 0 ? CChartPicker::kPickedEnd : 0);
}

// In these rects y grows upward (top >= bottom, as ClickTestRect and BandRect build them). So the
// box is inside when its top is at or below the band's top and its bottom at or above the band's
// bottom.
bool Inside(const CRect& band, const CRect& box) {
    return box.left >= band.left && box.right <= band.right && box.top <= band.top &&
           box.bottom >= band.bottom;
}

// Holds one pick's rule and test rect, walks the objects or the selection, and keeps the bits and
// the process of the first hit.
class Picker {
public:
    Picker(const CPageLayout& layout, CDocumentState& doc, CDC* dc, const PickRule& rule,
           const CRect& test)
        : m_layout(layout), m_doc(doc), m_dc(dc), m_rule(rule), m_test(test),
          m_reach(layout, test) {
        // Meets intersects object bounds with this normalized device copy of the test rect.
        m_device = test;
        dc->LPtoDP(&m_device);
        m_device.NormalizeRect();
    }

    // What is far away is not measured.
    bool FarAway(const CKoutei& process) const { return m_reach.FarAway(process); }
    bool Meets(const CKoutei& process) const {
        // Meets passes the device context and compares with the device rect. WhollyInside passes
        // none and compares with the logical test rect.
        CRect bounds = m_layout.GetObjectBounds(m_dc, &process, -1);
        bounds.NormalizeRect();
        CRect common;
        return common.IntersectRect(bounds, m_device) != FALSE;
    }
    bool WhollyInside(const CKoutei& process) const {
        // A click never takes a process whole.
        if (m_rule.band == 0) {
            return false;
        }
        CRect box = m_layout.GetObjectBounds(nullptr, &process, -1);
        return Inside(m_test, box);
    }
    bool Hit(const CKoutei& process, int part) const {
        return HitTestPart(process, m_layout, m_dc, m_test.left, m_test.top, m_test.right,
                           m_test.bottom, part, 0) != 0;
    }
    // With kPickYogoAttach, a node counts only when a term is on that end of the process.
    // Otherwise every hit node counts.
    bool NodeCounts(const CKoutei& process, int part) const {
        if ((m_rule.flags & CChartPicker::kPickYogoAttach) == 0) {
            return true;
        }
        return process.HasYogoOn(part == kHitStartLand ? kYogoOnStart : kYogoOnEnd, FALSE) != FALSE;
    }
    bool LineTested(int bits) const {
        // A wholly-inside band never tests lines and a touching band always does. A click tests
        // the line only when no node was hit. Example: a click on the start node gives
        // kPickedStart, and the line is not tested.
        return m_rule.testLine && m_rule.band != 1 && (m_rule.band == 2 || bits == 0);
    }
    bool Skipped(const CKoutei& process) const {
        // Node-only picks pass over relation lines.
        return m_rule.NodesOnly() && process.IsRelationLine() != 0;
    }

    void Note(int bits, CKoutei* process) {
        // Only the first non-zero result is kept. Later hits do not replace it.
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

    const CPageLayout& m_layout;
    CDocumentState& m_doc;
    CDC* m_dc;
    PickRule m_rule;
    CRect m_test;
    CRect m_device;
    CProcessReach m_reach;
    int m_bits = 0;
    CKoutei* m_first = nullptr;
};

// Tests the start node, then the end node, then the line, and selects what was hit unless the pick
// is a probe.
int Picker::PartsOfUnselected(CKoutei& process) {
    int bits = 0;
    if (m_rule.testStart && Hit(process, kHitStartLand) && NodeCounts(process, kHitStartLand)) {
        bits |= CChartPicker::kPickedStart;
    }
    if (m_rule.testEnd && Hit(process, kHitEndLand) && NodeCounts(process, kHitEndLand)) {
        bits |= CChartPicker::kPickedEnd;
    }
    if (LineTested(bits) && Hit(process, m_rule.linePart)) {
        bits |= CChartPicker::kPickedLine;
    }
    // Picking for a copy or a move takes whole lines: a line brings its nodes, nodes their
    // line (a gate line keeps its nodes as they are).
    if (bits != 0 && m_rule.click &&
        (m_rule.operation == Op::kOpCopyPick || m_rule.operation == Op::kOpMovePick)) {
        // Example: a copy-pick click on just the start node gives kPickedStart, and kPickedLine is
        // then added. A hit on a non-gate line adds both nodes instead.
        bits |= (bits & CChartPicker::kPickedLine) != 0 && process.GetLineShape() != kLineShapeGate
                    ? CChartPicker::kPickedNodes
                    : CChartPicker::kPickedLine;
    }
    if (m_rule.Changes()) {
        CChartPicker::SelectPicked(process, bits);
    }
    return bits;
}

void Picker::ObjectPass() {
    for (POSITION pos = m_doc.GetHeadObjPosition(); pos != nullptr;) {
        // at is the position before GetNextObj advances pos, so SelectAt receives the current
        // object's place.
        const POSITION at = pos;
        CKoutei* process = AsKoutei(m_doc.GetNextObj(pos));
        // FarAway is tested before Meets, so bounds are computed only for processes within reach.
        if (process == nullptr || FarAway(*process) ||
            m_doc.GetChartObjects().GetLayerState(process) != CLayerSet::kShown ||
            Skipped(*process) || !Meets(*process)) {
            continue;
        }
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
        if (m_rule.Changes()) {
            m_doc.SelectAt(at);
        }
        // A click that hit only a line, a node-only pick, or the term mode ends the pass at this
        // hit. Other bands go on through every object.
        if (m_rule.Stops(bits) || m_rule.termMode) {
            return;
        }
    }
}

// For a process already in the selection, the flags choose the action. Deselect clears a selected
// part. Test-only reports selected parts. A drag pick selects and reports a node when it or the
// line is selected. Any other pick adds only unselected parts, selecting them unless probing.
int Picker::PartsOfSelected(CKoutei& process) {
    int bits = 0;
    // selected holds the part's state before the lambda runs, so a deselect reports only parts
    // that were selected.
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
        node(kHitStartLand, CChartPicker::kPickedStart, process.IsStartLandSelected(),
             &CKoutei::SelectStartLand, &CKoutei::DeselectStartLand);
    }
    if (m_rule.testEnd) {
        node(kHitEndLand, CChartPicker::kPickedEnd, process.IsEndLandSelected(),
             &CKoutei::SelectEndLand, &CKoutei::DeselectEndLand);
    }
    if (LineTested(bits) && Hit(process, m_rule.linePart)) {
        const WORD selected = process.IsLinesSelected();
        if (m_rule.Deselect()) {
            if (selected != 0) {
                process.DeselectLines();
                bits |= CChartPicker::kPickedLine;
            }
        } else if (m_rule.TestOnly() || m_rule.DragPick()) {
            if (selected != 0) {
                bits |= CChartPicker::kPickedLine;
            }
        } else if (selected == 0) {
            if (m_rule.Changes()) {
                process.SelectLines();
            }
            bits |= CChartPicker::kPickedLine;
        }
    }
    return bits;
}

// Walks the selection from the head. With kPickMoveToTail, each process the pick changes goes to
// the tail, behind the object that was last when the pass began.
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
            // A plain pick leaves a wholly-inside process that already shows whole alone. A drag
            // pick or a deselect still handles it.
            if (WhollyInside(*process)) {
                const bool whole = shown == CChartPicker::kPickedWhole;
                if (!whole || m_rule.DragPick() || m_rule.Deselect()) {
                    if (m_rule.Deselect()) {
                        // Deselect removes the process from the selection outright.
                        process->Deselect();
                        m_doc.UnselectAt(at);
                    } else if (m_rule.Changes()) {
                        // A test-only pick selects nothing but, with kPickMoveToTail, can still
                        // move the process to the tail.
                        if (!m_rule.TestOnly()) {
                            process->Select();
                            if (!whole) {
                                m_doc.RedrawObject(process, ChartChange::Selection);
                            }
                        }
                        if (keepOrder == CChartPicker::kPickMoveToTail) {
                            m_doc.MoveSelToTail(at);
                        }
                    }
                    Note(7, process);
                }
            } else if (const int bits = PartsOfSelected(*process); bits != 0) {
                Note(bits, process);
                if (m_rule.Changes()) {
                    // The parts are counted again after the change. A process with none left
                    // leaves the selection, and one whose shown parts changed is redrawn.
                    const int now = ShownParts(*process);
                    if (now == 0) {
                        m_doc.UnselectAt(at);
                    } else {
                        if (now != shown) {
                            m_doc.RedrawObject(process, ChartChange::Selection);
                        }
                        if (keepOrder == CChartPicker::kPickMoveToTail) {
                            m_doc.MoveSelToTail(at);
                        }
                    }
                }
                if (m_rule.Stops(bits) || m_rule.termMode) {
                    return;
                }
            }
        }
        // The original tail is handled before the pass stops, so processes moved behind it are not
        // visited again.
        if (end) {
            return;
        }
    }
}

} // namespace

// Selects each part whose bit is set. Parts whose bit is clear are left as they are, so nothing is
// deselected here.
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

// With shift the rect is a 4-unit square around the point, with top above bottom. Otherwise it
// spans the point's row vertically and extends the process size either side of the point. Example:
// with size 10, a deselect uses half 5 and any other pick uses 10. With size 1, a deselect uses
// max(0,1)=1.
CRect CChartPicker::ClickTestRect(const CPoint& point, bool shift, UINT flags) const {
    if (shift) {
        return CRect(point.x - 2, point.y + 2, point.x + 2, point.y - 2);
    }
    const int size = m_layout.GetScaledKouteiSize();
    const int half = (flags & kPickDeselect) != 0 ? std::max(size / 2, 1) : size;
    const int row = m_layout.YToRow(point.y);
    return CRect(point.x - half, m_layout.RowToY(row, -1), point.x + half, m_layout.RowToY(row, 1));
}

// Copies the record with both point and start at the given point, so the pick is a click there.
// Mode 1 uses the relation-start snap, mode 2 the relation-end snap, and any other mode the
// process snap, always with kPickMoveToTail.
int CChartPicker::PickKouteiNode(CDC* dc, const CMouseEvent& mouse, const CPoint& point, int mode,
                                 CKoutei** out) const {
    CMouseEvent at = mouse;
    at.SetPoint(point);
    at.SetStartPoint(point);
    const UINT flags = mode == 1 ? kSnapRelationStart : mode == 2 ? kSnapRelationEnd : kSnapProcess;
    return PickKoutei(dc, at, out, flags, kPickMoveToTail);
}

// Top is the larger y. When the layout is scrolled down, top is limited to at most the chart
// rect's top and bottom to at least its bottom.
CRect CChartPicker::BandRect(const CPoint& from, const CPoint& to) const {
    CRect band(std::min(from.x, to.x), std::max(from.y, to.y), std::max(from.x, to.x),
               std::min(from.y, to.y));
    if (m_layout.IsScrolledDown() != FALSE) {
        const CRect chart = m_layout.GetChartRect();
        band.top = std::min(band.top, chart.top);
        band.bottom = std::max(band.bottom, chart.bottom);
    }
    return band;
}

// The copy's point is the press, so a pick made with it is a click at the start.
CMouseEvent CChartPicker::PressPoint(const CMouseEvent& mouse) {
    CMouseEvent press = mouse;
    press.SetPoint(mouse.GetStartPoint());
    return press;
}

// Builds the rule from the flags and the document's operation and makes a click rect or a band
// rect. It then runs the object pass, the selection pass, or both, returns the first hit's bits
// and writes that process to out.
int CChartPicker::PickKoutei(CDC* dc, const CMouseEvent& mouse, CKoutei** out, UINT flags,
                             int keepOrder) const {
    CDocumentState& doc = m_doc;
    const CConfigOperation& config = doc.GetOperation();
    PickRule rule;
    rule.flags = flags;
    rule.operation = config.GetOperation();
    rule.termMode = config.GetMode() == Op::kModeYogo;
    rule.linePart = (flags & kPickSegment) != 0 ? kHitLabelSegment : kHitLine;
    if (rule.termMode) {
        const LONG attach = config.GetYogoAttach();
        // In the term mode the configured attach decides: any of its low four bits turns the line
        // test on, and any of the next four turns both node tests on.
        rule.testLine = (attach & 0x0F) != 0;
        rule.testStart = rule.testEnd = (attach & 0xF0) != 0;
    } else {
        rule.testLine = (flags & (kPickYogoAttach | kPickStartOnly | kPickEndOnly)) == 0;
        rule.testStart = (flags & kPickEndOnly) == 0;
        rule.testEnd = (flags & kPickStartOnly) == 0;
    }
    // A kPickYogoAttach pick never tests lines, in either mode.
    if ((flags & kPickYogoAttach) != 0) {
        rule.testLine = false;
    }

    const CPoint start = mouse.GetStartPoint();
    const CPoint point = mouse.GetPoint();
    CRect test;
    // Start equal to point is a click. Otherwise it is a band whose kind comes from the Wakunai
    // setting and is flipped by shift. Example: Wakunai on without shift gives 1 (wholly inside),
    // and Wakunai on with shift gives 2 (touching).
    if (start == point) {
        test = ClickTestRect(point, mouse.IsShift(), flags);
    } else {
        rule.click = false;
        test = BandRect(start, point);
        const bool inside = doc.GetOperation().GetWakunai() != 0;
        rule.band = inside != mouse.IsShift() ? 1 : 2;
    }
    // out is cleared first, so an empty rect returns with null in it.
    if (out != nullptr) {
        *out = nullptr;
    }
    CRect device = test;
    dc->LPtoDP(&device);
    device.NormalizeRect();
    if (!rule.click) {
        // A band holds the pixels of its edges, so that a drag straight along a line still
        // meets it.
        device.InflateRect(1, 1);
        test = device;
        dc->DPtoLP(&test);
        test.NormalizeRect();
        // Back in logical units after NormalizeRect, top and bottom are swapped so that top holds
        // the larger y, as BandRect builds it.
        test = CRect(test.left, test.bottom, test.right, test.top);
    }
    // An empty device rect picks nothing and returns 0.
    if (device.IsRectEmpty() != FALSE) {
        return 0;
    }
    Picker picker(m_layout, doc, dc, rule, test);
    if ((flags & kPickObjects) != 0) {
        picker.ObjectPass();
    }
    // In the term mode, a hit in the object pass skips the selection pass.
    if ((flags & kPickSelection) != 0 && !(rule.termMode && picker.Bits() != 0)) {
        picker.SelectionPass(keepOrder);
    }
    if (out != nullptr) {
        *out = picker.First();
    }
    return picker.Bits();
}

} // namespace tembra
