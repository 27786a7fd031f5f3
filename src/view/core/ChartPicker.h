// Which processes and terms of the chart lie under a click or within a band, for the gestures of
// the process and term modes that ask (a pick, a drag's take, a drawing's snap, a term's aim):
// given the document, the page layout and the view's device context, it answers which object and
// which part of it is hit, and selects or deselects what it finds as the flags say (a probe only
// reports). It keeps nothing of its own: the view makes one for a question, or for the run of a
// gesture that holds it, handing it the boxes of the terms it keeps from one pick to the next.
#pragma once

#include "platform/Types.h"
#include "view/core/KouteiPickFlags.h"

namespace tembra {

class CDC;
class CKoutei;
class CMouseEvent;
class CPageLayout;
class CDocumentState;
class CYogoPickBounds;

class CChartPicker : public KouteiPickFlags {
public:
    CChartPicker(CDocumentState& doc, const CPageLayout& layout, CYogoPickBounds& terms)
        : m_doc(doc), m_layout(layout), m_terms(terms) {}

    // Picks processes at the record's press and current point (a click when they are equal, else
    // a band): the parts of the first process hit (kPickedWhole for a process taken whole by a
    // band), 0 for none; that process in out. keepOrder kPickMoveToTail moves each process that
    // stays selected to the end of the selection.
    int PickKoutei(CDC* dc, const CMouseEvent& mouse, CKoutei** out, UINT flags,
                   int keepOrder) const;
    // Picks at one logical point with the record's keys, for a node a drawn process snaps to:
    // mode 1 end nodes, 2 start nodes, else every part (the line by its label segment).
    int PickKouteiNode(CDC* dc, const CMouseEvent& mouse, const CPoint& point, int mode,
                       CKoutei** out) const;
    // The rectangle a click at the point tests (logical units, y up: top above bottom): the
    // whole row under it, the scaled process size either side (half of it, at least 1, with
    // kPickDeselect); with Shift only 2 units each way.
    CRect ClickTestRect(const CPoint& point, bool shift, UINT flags) const;
    // The record as a click at its press point: a drag picks what lay under the press.
    static CMouseEvent PressPoint(const CMouseEvent& mouse);

    // Picks terms at the record's start point (a click when it equals the last point, else the
    // band between them; flags kPickObjects, kPickSelection, kPickDeselect as for processes):
    // non-zero when one was picked, its process and index in the outs.
    BOOL PickYogo(CDC* dc, const CMouseEvent& mouse, CKoutei** outProcess, int* outIndex,
                  UINT flags, int keepOrder) const;

private:
    // The band between two logical points (y up), over the whole chart's height when the chart
    // is scrolled down, so that a band reaches the rows above and below what shows.
    CRect BandRect(const CPoint& from, const CPoint& to) const;

    CDocumentState& m_doc;
    const CPageLayout& m_layout;
    CYogoPickBounds& m_terms;
};

} // namespace tembra
