// The attributes of process lines and nodes from the process-line menu: each selected process is
// replaced by a changed copy, or, with nothing to change, the defaults of new processes change;
// and the menu state of those commands.
#include "document/AppState.h"
#include "document/KouteiAttrChange.h"
#include "document/TembraDoc.h"
#include "document/menus/AttrCommands.h"
#include "document/menus/KouteiAttrCommands.h"
#include "document/state/EditTransaction.h"
#include "model/OperationState.h"
#include "model/RecordCast.h"
#include "model/Utility.h"
#include "platform/CmdUI.h"

#include <algorithm>

namespace tembra {

namespace {

// Node sizes a shape change gives unless a size is given with it.
constexpr WORD kMilestoneSize = 300;
// ApplyLand uses these sizes only when a shape crosses between milestone and non-milestone with no
// size given.
constexpr WORD kNodeSize = 100;

// A shape word counts as a milestone when its high byte is nonzero.
bool IsMilestone(WORD shape) {
    return HighByteOf(shape) != 0;
}

// A process whose start and end times are equal counts as vertical, and only such a line can be
// reversed.
bool IsVertical(const CKoutei& process) {
    return process.GetStartTime() == process.GetEndTime();
}

// Applies the node values to a node's attribute block; false when none was given.
bool ApplyLand(CLandAttr& attr, int shape, int size) {
    // SetLandAttr already returns early on this case, so its calls never get false back.
    if (shape < 0 && size < 0) {
        return false;
    }
    // In this branch m_style is untouched and no default size is set; only an explicit size below
    // may still change.
    if (shape == kLandConnectMark) {
        // The mark replaces the whole sub-style word, or clears it.
        attr.m_type = (attr.m_type & kLandConnectMark) != 0 ? 0 : kLandConnectMark;
    } else if (shape >= 0) {
        const bool was = IsMilestone(attr.m_style);
        const bool becomes = IsMilestone(static_cast<WORD>(shape));
        // The default size applies only on a change of kind, for example milestone to plain node
        // with size -1, which gives kNodeSize. An explicit size overrides it below.
        if (size < 0 && was != becomes) {
            attr.m_size = becomes ? kMilestoneSize : kNodeSize;
        }
        attr.m_style = static_cast<WORD>(shape);
    }
    if (size >= 0) {
        attr.m_size = static_cast<WORD>(size);
    }
    return true;
}

} // namespace

// ---- Line attributes ----------------------------------------------------------------------------

void CTembraDoc::SetKouteiAttr(const KouteiAttrChange& change) {
    // The has_value flags decide what is applied; the value_or(0) fallbacks are read only when
    // their flag is set.
    const bool setStyle = change.style.has_value();
    const bool setSubStyle = change.subStyle.has_value();
    const bool setColor = change.color.has_value();
    const WORD style = change.style.value_or(0);
    const WORD subStyle = change.subStyle.value_or(0);
    const COLORREF color = change.color.value_or(0);

    // Stays false unless some selected process is really replaced. False sends the values to the
    // defaults below.
    bool replaced = false;
    if (m_state.m_operation.GetMode() == COperationState::kModeKoutei &&
        !m_state.GetSelList().IsEmpty()) {
        const CEditTransaction edit(m_state.m_undo, ChartChange::Objects);
        m_state.ForEachSelected([&](POSITION pos, CDataHeader* object) {
            const CKoutei* process = AsKoutei(object);
            if (process == nullptr) {
                return;
            }
            // The copy keeps the process number. A copy with no selected lines is destroyed on
            // return and the process stays as it was.
            std::unique_ptr<CKoutei> copy = m_state.CopyKoutei(process, KeepNumber::Yes);
            if (copy == nullptr || copy->IsLinesSelected() == 0) {
                return;
            }
            // 0 nothing changed, 1 changed and kept selected, 2 the colour changed: shown
            // unselected.
            int level = 0;
            // level keeps the highest step reached. For example, a style and a colour together
            // give 2, so the process is shown unselected.
            const auto changed = [&level](int to) { level = std::max(level, to); };
            CKouteiAttr& attr = copy->GetLines()->GetAttr();
            if (setStyle) {
                m_state.RedrawObject(object); // the old look
                attr.m_style = style;
                // A relation line given any style other than kLineShapeRelation loses its
                // relation.
                if (copy->IsRelationLine() != 0 && style != kLineShapeRelation) {
                    copy->ClearRelation();
                }
                changed(1);
            }
            if (setSubStyle) {
                // The original object is repainted before replacement only for style and sub-style
                // changes.
                m_state.RedrawObject(object);
                // The sub-style is merged with the old value through ApplyAttrFlags, not set
                // outright like the other fields.
                attr.m_subStyle = ApplyAttrFlags(attr.m_subStyle, subStyle);
                changed(1);
            }
            if (change.type) {
                attr.m_type = *change.type;
                changed(1);
            }
            if (change.width) {
                attr.m_width = *change.width;
                changed(1);
            }
            if (change.holiday) {
                attr.m_holiday = *change.holiday;
                changed(1);
            }
            if (change.hatch) {
                attr.m_hatch = *change.hatch;
                changed(1);
            }
            if (setColor) {
                attr.m_color = color;
                changed(2);
            }
            // Reverse applies only to non-relation vertical copies. After the ends swap, the rows
            // are set back through their setters with the values the getters now give.
            if (change.reverse && copy->IsRelationLine() == 0 && IsVertical(*copy)) {
                copy->GetLines()->GetPos().SwapEnds();
                copy->SetStartRow(copy->GetStartRow());
                copy->SetEndRow(copy->GetEndRow());
                changed(1);
            }
            // replaced is left unchanged, so if no process changes the values fall through to the
            // defaults.
            if (level == 0) {
                return; // the copy goes
            }
            replaced = true;
            // Ownership passes to ReplaceSelAt. A colour change deselects; other changes keep the
            // copy selected, at the tail.
            m_state.ReplaceSelAt(pos, copy.release(),
                                 level == 2 ? SelReplaceMode::Deselect
                                            : SelReplaceMode::KeepAtTail);
        });
    }
    // Once any process is replaced, the defaults stay as they were.
    if (replaced) {
        return;
    }

    // Nothing was changed: the values are for the next new processes.
    CConfigChart& chart = m_state.m_syokiSet.GetChart();
    // This path is also taken outside process mode, with an empty selection, or when no selected
    // process had selected lines. Reverse has no default here.
    CKouteiAttr& attr = chart.GetKouteiAttr();
    if (setStyle) {
        attr.m_style = style;
        // A default style other than kLineShapeRelation clears the spare value, as ClearRelation
        // does for a selected relation line.
        if (chart.GetKouteiSpare() != 0 && style != kLineShapeRelation) {
            chart.SetKouteiSpare(0);
        }
    }
    if (setSubStyle) {
        attr.m_subStyle = ApplyAttrFlags(attr.m_subStyle, subStyle);
    }
    if (change.type) {
        attr.m_type = *change.type;
    }
    if (change.width) {
        attr.m_width = *change.width;
    }
    if (setColor) {
        attr.m_color = color;
        // Only on this path is a colour that IsOtherColor accepts stored as the application's
        // custom colour.
        if (IsOtherColor(color)) {
            GetAppState()->SetKouteiCustomColor(color);
        }
    }
    if (change.holiday) {
        attr.m_holiday = *change.holiday;
    }
    if (change.hatch) {
        attr.m_hatch = *change.hatch;
    }
}

// ---- Node attributes ----------------------------------------------------------------------------

void CTembraDoc::SetLandAttr(int shape, int size) {
    // With neither value given, nothing happens and no edit is opened.
    if (shape < 0 && size < 0) {
        return;
    }
    bool replaced = false;
    if (m_state.m_operation.GetMode() == COperationState::kModeKoutei &&
        !m_state.GetSelList().IsEmpty()) {
        const CEditTransaction edit(m_state.m_undo, ChartChange::Objects);
        m_state.ForEachSelected([&](POSITION pos, CDataHeader* object) {
            const CKoutei* process = AsKoutei(object);
            if (process == nullptr) {
                return;
            }
            std::unique_ptr<CKoutei> copy = m_state.CopyKoutei(process, KeepNumber::Yes);
            if (copy == nullptr) {
                return;
            }
            bool changed = false;
            // Only selected ends change. With ApplyLand's early case ruled out above, any selected
            // end counts as a change.
            for (CLand* land : {copy->GetStartLand(), copy->GetEndLand()}) {
                if (land->IsSelected() == 0) {
                    continue;
                }
                // The attribute block is copied, changed and written back with SetAttr.
                CLandAttr attr = land->GetAttr();
                ApplyLand(attr, shape, size);
                land->SetAttr(attr);
                changed = true;
            }
            if (!changed) {
                return; // the copy goes
            }
            replaced = true;
            // Node changes always keep the copy selected at the tail.
            m_state.ReplaceSelAt(pos, copy.release(), SelReplaceMode::KeepAtTail);
        });
    }
    if (!replaced) {
        // The default node attributes are changed in place by the same rules.
        ApplyLand(m_state.m_syokiSet.GetChart().GetLandAttr(), shape, size);
    }
}

// ---- Menu state ---------------------------------------------------------------------------------

void CTembraDoc::UpdateKouteiAttrUI(CCmdUI* cmdUI) {
    // IDs missing from the command table leave the menu item as it is.
    const KouteiAttrCommand* command = FindKouteiAttrCommand(cmdUI->m_nID);
    if (command == nullptr) {
        return;
    }
    const CKoutei* reference = nullptr;
    if (m_state.m_operation.GetMode() == COperationState::kModeKoutei) {
        // The reference is the first selected process with selected lines; without one, the
        // default attributes are shown.
        for (POSITION pos = m_state.GetHeadSelPosition(); pos != nullptr && reference == nullptr;) {
            const CKoutei* process = AsKoutei(m_state.GetNextSel(pos));
            if (process != nullptr && process->IsLinesSelected() != 0) {
                reference = process;
            }
        }
    }
    const CKouteiAttr& attr = reference != nullptr ? reference->GetLines()->GetAttr()
                                                   : m_state.m_syokiSet.GetChart().GetKouteiAttr();
    CAppState& app = *GetAppState();
    int check = 0;
    switch (command->arg) {
    case KouteiAttrArg::Style:
        // An outline is the whole word; a line shape only its low byte.
        check = HighByteOf(static_cast<WORD>(command->value)) != 0
                    ? attr.m_style == command->value
                    : LowByteOf(attr.m_style) == command->value;
        break;
    case KouteiAttrArg::SubStyle:
        // A sub-style item is checked when any of its bits is set.
        check = (attr.m_subStyle & command->value) != 0;
        break;
    case KouteiAttrArg::Type:
        check = attr.m_type == command->value;
        break;
    case KouteiAttrArg::Width:
        check = attr.m_width == static_cast<short>(command->value);
        break;
    case KouteiAttrArg::Holiday:
        check = attr.m_holiday == command->value;
        break;
    case KouteiAttrArg::Hatch:
        check = attr.m_hatch == command->value;
        break;
    case KouteiAttrArg::Color:
        check = attr.m_color == command->value;
        // Each update of a colour item also stores the shown colour in the application state.
        app.SetKouteiColor(attr.m_color);
        break;
    case KouteiAttrArg::OtherColor:
        // The custom colour is stored only when the shown colour counts as another colour.
        check = IsOtherColor(attr.m_color);
        if (check != 0) {
            app.SetKouteiCustomColor(attr.m_color);
        }
        app.SetKouteiColor(attr.m_color);
        break;
    case KouteiAttrArg::Reverse:
        // Reverse is only enabled, never checked, under the same condition that SetKouteiAttr
        // tests.
        cmdUI->Enable(reference != nullptr && reference->IsRelationLine() == 0 &&
                              IsVertical(*reference)
                          ? TRUE
                          : FALSE);
        return;
    case KouteiAttrArg::BarColor:
        // BarColor only passes the colour on; its check is left alone.
        app.SetKouteiColor(attr.m_color);
        return;
    }
    cmdUI->SetCheck(check);
}

void CTembraDoc::UpdateLandAttrUI(CCmdUI* cmdUI) {
    const LandShapeCommand* command = FindLandShapeCommand(cmdUI->m_nID);
    if (command == nullptr) {
        return;
    }
    const CLand* node = nullptr;
    if (m_state.m_operation.GetMode() == COperationState::kModeKoutei) {
        // The first selected process with a selected node wins, and its start node comes before
        // its end node.
        for (POSITION pos = m_state.GetHeadSelPosition(); pos != nullptr && node == nullptr;) {
            if (const CKoutei* process = AsKoutei(m_state.GetNextSel(pos))) {
                if (process->IsStartLandSelected() != 0) {
                    node = process->GetStartLand();
                } else if (process->IsEndLandSelected() != 0) {
                    node = process->GetEndLand();
                }
            }
        }
    }
    // The connect mark is read from the selected node's sub-style only. With no such node it is
    // unchecked, and the defaults are not consulted.
    if (command->shape == kLandConnectMark) {
        cmdUI->SetCheck(node != nullptr && (node->GetSubStyle() & kLandConnectMark) != 0 ? 1 : 0);
        return;
    }
    // Other shapes compare the whole style word, taken from the selected node or else from the
    // default node attributes.
    const WORD style =
        node != nullptr ? node->GetShape() : m_state.m_syokiSet.GetChart().GetLandAttr().m_style;
    cmdUI->SetCheck(style == command->shape ? 1 : 0);
}

} // namespace tembra
