// The appliers of the shape menu (属性 > 線画) and the line-drawing bar: each changes the selected
// shapes as one undo step; and the counts and finds over the selected shapes the menu's rules use.
#include "document/AppState.h"
#include "document/ChartShapes.h"
#include "document/menus/AttrCommands.h"
#include "document/menus/ZukeiAttrCommands.h"
#include "document/requests/FontSelDlgRequest.h"
#include "document/requests/ZukeiDialogRequests.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "platform/Ui.h"
#include "shapes/ZukeiGroup.h"
#include "shapes/ZukeiString.h"

#include <array>
#include <memory>

namespace tembra {

namespace {

using F = ZukeiAttrField;
using Op = COperationState;

// The shape kinds whose outline is a rounded box.
bool IsRoundBox(const CZukei& shape) {
    // A shape counts as a rounded box when it is a plain kZukeiBox2, a framed text whose frame is
    // kZukeiBox2, or a group that holds such a shape at any depth.
    if (shape.GetKind() == kZukeiBox2) {
        return true;
    }
    // A text shape counts only when it is framed; an unframed text whose frame kind is kZukeiBox2
    // does not count.
    if (const auto* text = DynamicDowncast<CZukeiString>(&shape)) {
        return text->GetKind() == kZukeiFramedString && text->GetFrameKind() == kZukeiBox2;
    }
    // Groups are searched recursively, so a rounded box nested several groups deep still makes the
    // outer group count; an empty group does not count.
    if (const auto* group = DynamicDowncast<CZukeiGroup>(&shape)) {
        for (int i = 0; i < group->GetElementCount(); ++i) {
            if (IsRoundBox(*group->GetMember(i))) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// ---- Selection -----------------------------------------------------------------------------

int CChartShapes::CountSelectedZukei() const {
    // Selected entries for which AsZukei gives null are skipped, so this counts only the shapes
    // and not every selected object.
    int count = 0;
    const ObList<CDataHeader>& selection = m_objects.GetSelList();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        if (AsZukei(selection.GetNext(pos)) != nullptr) {
            ++count;
        }
    }
    return count;
}

// Only the head entry is looked at: the result is null when the selection is empty or when its
// first entry is not a shape, even if a later entry is one.
CZukei* CChartShapes::GetFirstSelectedZukei() const {
    const ObList<CDataHeader>& selection = m_objects.GetSelList();
    return selection.IsEmpty() ? nullptr : AsZukei(selection.GetHead());
}

// Unlike GetFirstSelectedZukei, this walks the whole selection and returns the first text shape,
// passing over other entries.
CZukeiString* CChartShapes::GetFirstSelectedTextZukei() const {
    const ObList<CDataHeader>& selection = m_objects.GetSelList();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        if (auto* text = DynamicDowncast<CZukeiString>(AsZukei(selection.GetNext(pos)))) {
            return text;
        }
    }
    return nullptr;
}

// Only top-level selected groups are counted; groups nested inside them are not reached.
int CChartShapes::CountSelectedGroups() const {
    int count = 0;
    const ObList<CDataHeader>& selection = m_objects.GetSelList();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        const CZukei* shape = AsZukei(selection.GetNext(pos));
        if (shape != nullptr && shape->GetKind() == kZukeiGroup) {
            ++count;
        }
    }
    return count;
}

// A group counts once when any shape inside it is a rounded box, because IsRoundBox searches
// inside groups.
int CChartShapes::CountSelectedRoundBoxes() const {
    int count = 0;
    const ObList<CDataHeader>& selection = m_objects.GetSelList();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        const CZukei* shape = AsZukei(selection.GetNext(pos));
        if (shape != nullptr && IsRoundBox(*shape)) {
            ++count;
        }
    }
    return count;
}

// Groups are skipped here even when they hold a rounded box. For example, if only one group
// holding a kZukeiBox2 is selected, CountSelectedRoundBoxes gives 1 while this returns null.
const CZukei* CChartShapes::FindSelectedRoundBox() const {
    const ObList<CDataHeader>& selection = m_objects.GetSelList();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        const CZukei* shape = AsZukei(selection.GetNext(pos));
        if (shape != nullptr && shape->GetKind() != kZukeiGroup && IsRoundBox(*shape)) {
            return shape;
        }
    }
    return nullptr;
}

// ---- Appliers ------------------------------------------------------------------------------

void CChartShapes::ChangeSelZukei(bool textsOnly, bool deselect,
                                  const std::function<void(CZukei&)>& change) {
    // The transaction covers both the walk and the later deselection, so all the changed shapes
    // form one undo step.
    const CEditTransaction edit(m_undo, ChartChange::Shapes);
    m_selection.ForEachSelected([&](POSITION, CDataHeader* object) {
        CZukei* shape = AsZukei(object);
        // With textsOnly set, every shape that is not text is left unchanged and unrecorded; the
        // text appliers rely on this.
        if (shape == nullptr || (textsOnly && DynamicDowncast<CZukeiString>(shape) == nullptr)) {
            return;
        }
        // The clone is taken before the change so that the history holds the old state. A shape
        // that gives no clone is skipped unchanged, since the change could not be undone.
        std::unique_ptr<CZukei> before = shape->Clone();
        if (before == nullptr) {
            return;
        }
        change(*shape);
        m_notifier.MarkChanged();
        // Ownership of the old copy passes to the history only when AddChange returns nonzero.
        // Otherwise the unique_ptr frees it when the lambda returns.
        if (m_undo.AddChange(before.get(), shape) != 0) {
            before.release(); // the history's now
        }
        if (!deselect) {
            m_notifier.RedrawObject(shape);
        }
    });
    if (deselect) {
        // After the walk: deselecting takes the shape out of the list being walked.
        for (POSITION pos = m_objects.GetSelList().GetHeadPosition(); pos != nullptr;) {
            CZukei* shape = AsZukei(m_objects.GetSelList().GetNext(pos));
            // This uses the same filter as the walk, so only the shapes that were changed are
            // deselected.
            if (shape != nullptr &&
                (!textsOnly || DynamicDowncast<CZukeiString>(shape) != nullptr)) {
                DeselectZukei(shape);
            }
        }
    }
}

void CChartShapes::SetSelZukeiPointMode(short mode) {
    ChangeSelZukei(false, false, [mode](CZukei& shape) { shape.SetPointMode(mode); });
}

void CChartShapes::SetSelZukeiLineType(WORD type) {
    ChangeSelZukei(false, false, [type](CZukei& shape) { shape.SetLineType(type); });
}

void CChartShapes::SetSelZukeiWidth(short width) {
    ChangeSelZukei(false, false, [width](CZukei& shape) { shape.SetWidth(width); });
}

void CChartShapes::SetSelZukeiColor(COLORREF color) {
    // The two colour appliers, this one and SetSelZukeiHatchColor, are the only ones that deselect
    // the changed shapes afterwards.
    ChangeSelZukei(false, true, [color](CZukei& shape) { shape.SetColor(color); });
}

void CChartShapes::SetSelZukeiHatch(WORD hatch) {
    ChangeSelZukei(false, false, [hatch](CZukei& shape) { shape.SetHatch(hatch); });
}

void CChartShapes::SetSelZukeiHatchColor(COLORREF color) {
    ChangeSelZukei(false, true, [color](CZukei& shape) { shape.SetHatchColor(color); });
}

void CChartShapes::SetSelZukeiBoxRay(WORD ray) {
    ChangeSelZukei(false, false, [ray](CZukei& shape) { shape.SetBoxRay(ray); });
}

// Passing textsOnly as true means each shape reaching the lambda is a CZukeiString, so the
// static_cast holds.
void CChartShapes::SetSelTextFlags(WORD flag) {
    ChangeSelZukei(true, false, [flag](CZukei& shape) {
        auto& text = static_cast<CZukeiString&>(shape);
        CTextAttr attr = text.GetTextAttr();
        attr.m_attrb = ApplyTextFlag(attr.m_attrb, flag);
        text.SetTextAttr(attr);
        text.SetUpdate(TRUE);
    });
}

void CChartShapes::SetSelTextAlign(WORD align) {
    ChangeSelZukei(true, false, [align](CZukei& shape) {
        auto& text = static_cast<CZukeiString&>(shape);
        CTextAttr attr = text.GetTextAttr();
        attr.m_form = align;
        text.SetTextAttr(attr);
        text.SetUpdate(TRUE); // laid out again; an edit in place goes on
    });
}

void CChartShapes::SetSelTextColor(COLORREF color) {
    ChangeSelZukei(true, false, [color](CZukei& shape) {
        auto& text = static_cast<CZukeiString&>(shape);
        CTextAttr attr = text.GetTextAttr();
        // Unlike the flag, alignment and size appliers, the colour applier sets no update flag.
        attr.m_color = color;
        text.SetTextAttr(attr);
    });
}

void CChartShapes::SetSelTextSize(WORD size) {
    ChangeSelZukei(true, false, [size](CZukei& shape) {
        auto& text = static_cast<CZukeiString&>(shape);
        CTextAttr attr = text.GetTextAttr();
        attr.SetSize(size);
        text.SetTextAttr(attr);
        text.SetUpdate(TRUE);
    });
}

// Only the fields whose mask bit is set are changed; for example, kZukeiMaskColor |
// kZukeiMaskWidth sets just the colour and the width. Even with a mask of 0, each selected shape
// is cloned and recorded. Colour here does not deselect, unlike SetSelZukeiColor.
void CChartShapes::SetSelZukeiAttrs(const CZukeiAttr& attr, UINT mask) {
    // attr is captured by reference; this holds because ChangeSelZukei runs the lambda before
    // SetSelZukeiAttrs returns.
    ChangeSelZukei(false, false, [&attr, mask](CZukei& shape) {
        if ((mask & kZukeiMaskLineType) != 0)
            shape.SetLineType(attr.m_type);
        if ((mask & kZukeiMaskWidth) != 0)
            shape.SetWidth(attr.m_width);
        if ((mask & kZukeiMaskColor) != 0)
            shape.SetColor(attr.m_color);
        if ((mask & kZukeiMaskHatch) != 0)
            shape.SetHatch(attr.m_hatch);
        if ((mask & kZukeiMaskHatchColor) != 0)
            shape.SetHatchColor(attr.m_hatchColor);
        if ((mask & kZukeiMaskBoxRay) != 0)
            shape.SetBoxRay(attr.m_boxRay);
        if ((mask & kZukeiMaskPointMode) != 0)
            shape.SetPointMode(attr.m_pointMode);
    });
}

// ---- Value commands ------------------------------------------------------------------------

// ---- Commands of their own -----------------------------------------------------------------

} // namespace tembra
