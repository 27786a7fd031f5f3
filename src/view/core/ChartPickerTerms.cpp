// The pick of the terms of processes with a click or a band (the term gestures of CYogoGesture
// build on it).
#include "document/ChartLayers.h"
#include "document/state/DocumentState.h"
#include "model/Koutei.h"
#include "model/LayerSet.h"
#include "model/RecordCast.h"
#include "platform/DC.h"
#include "render/KouteiRoute.h"
#include "render/PageLayout.h"
#include "view/core/ChartPicker.h"
#include "view/core/MouseEvent.h"
#include "view/core/YogoPickBounds.h"

#include <cstddef>

namespace tembra {

namespace {

// How far a term's box is widened when a device context measures (logical units).
constexpr int kTermSlack = 10;

bool RectsMeet(const CRect& a, const CRect& b) {
    CRect na = a;
    CRect nb = b;
    na.NormalizeRect();
    nb.NormalizeRect();
    CRect common;
    return common.IntersectRect(na, nb) != FALSE;
}

// One pick of terms over a test rectangle: the object list, then the selection.
class TermPick {
public:
    TermPick(CDocumentState& doc, const CPageLayout& layout, CYogoPickBounds& terms, CDC* dc,
             const CRect& test, bool click, CKoutei** outProcess, int* outIndex)
        : m_doc(doc), m_layout(layout), m_terms(terms), m_dc(dc), m_test(test), m_click(click),
          m_outProcess(outProcess), m_outIndex(outIndex) {
        Note(nullptr, -1);
        // The terms' boxes are kept from the last pick for the processes that have not changed.
        m_terms.BeginPick(dc, layout,
                          static_cast<std::size_t>(doc.GetObjCount() + doc.GetSelCount()));
    }

    // The unselected processes' terms are selected where hit; true when a click is done.
    bool ObjectPass();
    // The selected processes' terms, selected or (kPickDeselect) deselected where hit.
    void SelectionPass(UINT flags, int keepOrder);

    BOOL Picked() const { return m_picked; }

private:
    void Note(CKoutei* process, int index) {
        if (m_outProcess != nullptr) {
            *m_outProcess = process;
        }
        if (m_outIndex != nullptr) {
            *m_outIndex = index;
        }
    }
    bool Near(const CKoutei& process) const {
        if (process.GetYogoCount() == 0) {
            return false;
        }
        CRect bounds = m_terms.Get(m_dc, m_layout, process);
        bounds.NormalizeRect();
        if (m_dc != nullptr) {
            bounds.InflateRect(kTermSlack, kTermSlack);
        }
        return RectsMeet(bounds, m_test);
    }
    bool Hits(const CKoutei& process, int index) const {
        return HitTestPart(process, m_layout, m_dc, m_test.left, m_test.top, m_test.right,
                           m_test.bottom, kHitYogo, index) != 0;
    }

    CDocumentState& m_doc;
    const CPageLayout& m_layout;
    CYogoPickBounds& m_terms;
    CDC* m_dc;
    CRect m_test;
    bool m_click;
    CKoutei** m_outProcess;
    int* m_outIndex;
    BOOL m_picked = FALSE;
};

bool TermPick::ObjectPass() {
    for (POSITION pos = m_doc.GetHeadObjPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CKoutei* process = AsKoutei(m_doc.GetNextObj(pos));
        if (process == nullptr ||
            m_doc.GetChartObjects().GetLayerState(process) != CLayerSet::kShown ||
            !Near(*process)) {
            continue;
        }
        bool any = false;
        for (int i = 0; i < process->GetYogoCount(); ++i) {
            if (!Hits(*process, i)) {
                continue;
            }
            process->SelectYogo(i);
            Note(process, i);
            any = true;
            m_picked = TRUE;
            if (m_click) {
                m_doc.SelectAt(at);
                return true;
            }
        }
        if (any) {
            m_doc.SelectAt(at);
        }
    }
    return false;
}

void TermPick::SelectionPass(UINT flags, int keepOrder) {
    const bool deselect = (flags & CChartPicker::kPickDeselect) != 0;
    // The walk ends with the object that was last when it began.
    const CDataHeader* tail = m_doc.GetSelAt(m_doc.GetTailSelPosition());
    for (POSITION pos = m_doc.GetHeadSelPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CDataHeader* object = m_doc.GetNextSel(pos);
        const bool end = object == tail;
        CKoutei* process = AsKoutei(object);
        if (process != nullptr && Near(*process)) {
            bool any = false;
            for (int i = 0; i < process->GetYogoCount(); ++i) {
                if (!Hits(*process, i)) {
                    continue;
                }
                const bool selected = process->IsYogoSelected(i) != 0;
                if (deselect) {
                    if (!selected) {
                        continue;
                    }
                    process->DeselectYogo(i);
                } else if (selected && flags != CChartPicker::kPickSelection) {
                    continue;
                } else {
                    process->SelectYogo(i);
                }
                Note(process, i);
                any = true;
                m_picked = TRUE;
                if (m_click) {
                    break;
                }
            }
            if (any) {
                if (process->CountSelectedYogo() == 0) {
                    m_doc.UnselectAt(at, FALSE);
                } else if (keepOrder == 0) {
                    m_doc.MoveSelToTail(at);
                }
                if (m_click) {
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

BOOL CChartPicker::PickYogo(CDC* dc, const CMouseEvent& mouse, CKoutei** outProcess, int* outIndex,
                            UINT flags, int keepOrder) const {
    const CPoint start = mouse.GetStartPoint();
    const CPoint last = mouse.GetLastPoint();
    const bool click = start == last;
    CRect test;
    if (click) {
        // Three pixels square around the point.
        CRect device(start, start);
        dc->LPtoDP(&device);
        device.NormalizeRect();
        device.InflateRect(1, 1);
        test = device;
        dc->DPtoLP(&test);
    } else {
        test = BandRect(start, last);
    }
    TermPick pick(m_doc, m_layout, m_terms, dc, test, click, outProcess, outIndex);
    if ((flags & kPickObjects) != 0 && pick.ObjectPass()) {
        return TRUE;
    }
    if ((flags & kPickSelection) == 0 || m_doc.GetSelCount() == 0) {
        return pick.Picked();
    }
    pick.SelectionPass(flags, keepOrder);
    return pick.Picked();
}

} // namespace tembra
