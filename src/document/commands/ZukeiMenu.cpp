// The shape menu (属性 > 線画) and the line-drawing bar: the value commands through their table,
// styles and the text mode, the "その他" colours, the text font, grouping, order, deformation,
// corner radius, grid and the batch change. The appliers are the shapes
// part's (ChartShapesSelAttr.cpp).
#include "document/commands/ZukeiMenu.h"

#include "document/AppState.h"
#include "document/ChartShapes.h"
#include "document/TembraDoc.h"
#include "document/commands/DocCommandTable.h"
#include "document/menus/AttrCommands.h"
#include "document/menus/CommandIds.h"
#include "document/menus/ZukeiAttrCommands.h"
#include "document/requests/FontSelDlgRequest.h"
#include "document/requests/ZukeiDialogRequests.h"
#include "document/state/EditTransaction.h"
#include "model/Utility.h"
#include "platform/Ui.h"
#include "shapes/ZukeiGroup.h"
#include "shapes/ZukeiString.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

namespace tembra {

namespace {

using F = ZukeiAttrField;
using Op = COperationState;

// The message shown when memory runs out while grouping or ungrouping.
constexpr UINT IDS_NO_SHAPE_DATA = 5021;

// The style code a group is made with.
constexpr short kGroupStyle = 17;

// The value of the field in a shape's attributes or in a text's attributes.
DWORD FieldOf(const CZukeiAttr& attr, F field) {
    // A field with no case here reads as 0. Signed fields are cast to DWORD so they compare with
    // the command's DWORD value; for example, a short of -1 becomes 0xFFFFFFFF.
    switch (field) {
    case F::Style:
        return static_cast<DWORD>(attr.m_style);
    case F::PointMode:
        return static_cast<DWORD>(attr.m_pointMode);
    case F::LineType:
        return attr.m_type;
    case F::Width:
        return static_cast<DWORD>(attr.m_width);
    case F::Color:
        return attr.m_color;
    case F::Hatch:
        return attr.m_hatch;
    case F::HatchColor:
        return attr.m_hatchColor;
    default:
        return 0;
    }
}

// Whether the text attributes hold the command's value (X and V).
bool TextHolds(const CTextAttr& attr, const ZukeiAttrCommand& command) {
    // Emphasis is tested as a single bit, whatever the command's value. Vertical placement
    // compares the top and bottom bits together, so a command value of 0 matches only text that
    // has neither bit set.
    switch (command.field) {
    case F::TextEmphasis:
        return (attr.m_attrb & kTextEmphasisBit) != 0;
    case F::TextAlign:
        return attr.m_form == command.value;
    case F::TextVertical:
        return (attr.m_attrb & (kTextTopBit | kTextBottomBit)) == command.value;
    case F::TextColor:
        return attr.m_color == command.value;
    default:
        return false;
    }
}

// Without framesText, the code only becomes the default style for new shapes. With framesText: one
// selected text takes the code as its style and frame, one selected non-text shape is left alone,
// and in any other case the text mode chooses between the text style plus a frame style and a
// plain default style.
void ApplyZukeiStyle(CTembraDoc& doc, short code, bool framesText) {
    CZukeiAttr& defaults = doc.GetState().GetSyokiSet().GetZukei().GetAttr();
    if (!framesText) {
        defaults.m_style = code;
        return;
    }
    if (doc.GetShapes().CountSelectedZukei() == 1) {
        // One text takes the outline as its frame; one other shape keeps its style.
        CZukei* shape = nullptr;
        // Only the first selected object is kept; the later ones are skipped.
        doc.GetState().ForEachSelected([&shape](POSITION, CDataHeader* object) {
            if (shape == nullptr) {
                shape = AsZukei(object);
            }
        });
        if (DynamicDowncast<CZukeiString>(shape) != nullptr) {
            // An edit of the text like any other of its attributes: one undo step.
            doc.GetShapes().ChangeSelZukei(true, false, [code](CZukei& changed) {
                auto& text = static_cast<CZukeiString&>(changed);
                text.SetStyleNo(code);
                // The frame kind is one above the style code; for example, style 3 gives frame
                // kind 4.
                text.SetFrameKind(static_cast<WORD>(code + 1));
                text.SetUpdate(TRUE);
            });
        }
        return;
    }
    // With no shape or several shapes selected, only the defaults change. In the text mode, new
    // shapes get the text style and the code is stored as their frame style.
    if (doc.GetShapes().GetZukeiTextMode()) {
        defaults.m_style = kTextZukeiStyle;
        doc.GetShapes().SetZukeiFrameStyle(code);
    } else {
        defaults.m_style = code;
    }
}

void UpdateStyleUI(CTembraDoc& doc, CCmdUI* cmdUI, short code, bool framesText) {
    const CZukeiAttr& defaults = doc.GetState().GetSyokiSet().GetZukei().GetAttr();
    // With nothing selected, the entry is enabled and checked from the defaults. It is checked
    // when the default style is the code, or, for a framing entry, when the default is the text
    // style with this frame style.
    if (doc.GetShapes().CountSelectedZukei() == 0) {
        cmdUI->Enable(TRUE);
        const bool framed = framesText && defaults.m_style == kTextZukeiStyle &&
                            doc.GetShapes().GetZukeiFrameStyle() == code;
        cmdUI->SetCheck(defaults.m_style == code || framed ? 1 : 0);
        return;
    }
    const CZukei* first = doc.GetShapes().GetFirstSelectedZukei();
    if (first == nullptr) {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
        return;
    }
    const auto* text = DynamicDowncast<CZukeiString>(first);
    // With a selection, only a framing entry on a text can be enabled, and only when that text is
    // the one selected shape. Every other case is disabled and just shows the first shape's style.
    if (framesText && text != nullptr) {
        cmdUI->SetCheck(text->GetStyleNo() == code ? 1 : 0);
        cmdUI->Enable(doc.GetShapes().CountSelectedZukei() == 1);
        return;
    }
    cmdUI->SetCheck(first->GetStyle() == code ? 1 : 0);
    cmdUI->Enable(FALSE);
}

void OnZukeiTextMode(CTembraDoc& doc) {
    CZukeiAttr& defaults = doc.GetState().GetSyokiSet().GetZukei().GetAttr();
    // Toggles the text mode. Leaving it while the default is the text style turns the stored frame
    // style back into the plain default style.
    doc.GetShapes().SetZukeiTextMode(doc.GetShapes().GetZukeiTextMode() ? FALSE : TRUE);
    if (!doc.GetShapes().GetZukeiTextMode() && defaults.m_style == kTextZukeiStyle) {
        defaults.m_style = doc.GetShapes().GetZukeiFrameStyle();
    }
    // In the text mode, the style to look for is the frame style rather than the text style
    // itself.
    const short style = defaults.m_style == kTextZukeiStyle ? doc.GetShapes().GetZukeiFrameStyle()
                                                            : defaults.m_style;
    // If a framing style command offers that code, the style is applied again with framesText,
    // which also reframes one selected text. If no command matches, nothing more is done.
    for (const ZukeiAttrCommand& command : ZukeiAttrCommands()) {
        if (command.field == F::Style && command.framesText &&
            static_cast<short>(command.value) == style) {
            ApplyZukeiStyle(doc, style, true);
            return;
        }
    }
}

// With no selection, the check shows the text mode; with a selection, it shows whether the first
// selected shape is a text. The entry is enabled only during the draw operation.
void OnUpdateZukeiTextMode(CTembraDoc& doc, CCmdUI* cmdUI) {
    if (doc.GetShapes().CountSelectedZukei() == 0) {
        cmdUI->SetCheck(doc.GetShapes().GetZukeiTextMode() ? 1 : 0);
    } else {
        cmdUI->SetCheck(
            DynamicDowncast<CZukeiString>(doc.GetShapes().GetFirstSelectedZukei()) != nullptr ? 1
                                                                                              : 0);
    }
    cmdUI->Enable(doc.GetState().GetOperation().GetOperation() == Op::kOpDraw);
}

void OnZukeiLineNone(CTembraDoc& doc) {
    // The command acts only when some text is selected; with none selected, nothing changes, the
    // defaults included.
    if (doc.GetShapes().CountSelectedTextZukei() > 0) {
        doc.GetShapes().SetSelZukeiLineType(kNoLineType);
    }
}

void OnUpdateZukeiLineNone(CTembraDoc& doc, CCmdUI* cmdUI) {
    const int texts = doc.GetShapes().CountSelectedTextZukei();
    cmdUI->Enable(texts > 0);
    const CZukei* first = texts > 0 ? doc.GetShapes().GetFirstSelectedTextZukei() : nullptr;
    cmdUI->SetCheck(first != nullptr && first->GetLineType() == kNoLineType ? 1 : 0);
}

// The dialog starts from the shared custom shape colour, and OK stores the choice there. The
// colour then goes to the selected shapes, or to the default colour for new shapes when nothing is
// selected.
void OnZukeiOtherColor(CTembraDoc& doc) {
    COLORREF color = GetAppState()->GetZukeiCustomColor();
    if (!ChooseOtherColor(color)) {
        return; // Cancel applies nothing
    }
    GetAppState()->SetZukeiCustomColor(color);
    if (doc.GetShapes().CountSelectedZukei() > 0) {
        doc.GetShapes().SetSelZukeiColor(color);
    } else {
        doc.GetState().GetSyokiSet().GetZukei().GetAttr().m_color = color;
    }
}

// Follows the same flow as the line colour, but for the hatch colour. All three "その他" commands
// share one remembered custom colour.
void OnZukeiOtherHatchColor(CTembraDoc& doc) {
    COLORREF color = GetAppState()->GetZukeiCustomColor();
    if (!ChooseOtherColor(color)) {
        return;
    }
    GetAppState()->SetZukeiCustomColor(color);
    if (doc.GetShapes().CountSelectedZukei() > 0) {
        doc.GetShapes().SetSelZukeiHatchColor(color);
    } else {
        doc.GetState().GetSyokiSet().GetZukei().GetAttr().m_hatchColor = color;
    }
}

void OnZukeiOtherTextColor(CTembraDoc& doc) {
    COLORREF color = GetAppState()->GetZukeiCustomColor();
    if (!ChooseOtherColor(color)) {
        return;
    }
    GetAppState()->SetZukeiCustomColor(color);
    // Only selected texts count here. With non-text shapes selected and no text, the default text
    // colour changes.
    if (doc.GetShapes().CountSelectedTextZukei() > 0) {
        doc.GetShapes().SetSelTextColor(color);
    } else {
        doc.GetState().GetSyokiSet().GetZukei().GetTextAttr().m_color = color;
    }
}

// Checks the entry when IsOtherColor holds for the shown colour, and then also stores that colour
// as the custom one. An update pass can therefore change where the next colour dialog starts.
void UpdateOtherColorUI(CTembraDoc& /*doc*/, CCmdUI* cmdUI, COLORREF color) {
    const bool other = IsOtherColor(color);
    if (other) {
        GetAppState()->SetZukeiCustomColor(color);
    }
    cmdUI->SetCheck(other ? 1 : 0);
}

void OnUpdateZukeiOtherColor(CTembraDoc& doc, CCmdUI* cmdUI) {
    const CZukei* first = doc.GetShapes().GetFirstSelectedZukei();
    // With a selection, the first selected shape's colour is shown, or black when no shape is
    // found; without a selection, the default colour is shown.
    UpdateOtherColorUI(doc, cmdUI,
                       doc.GetShapes().CountSelectedZukei() > 0
                           ? (first != nullptr ? first->GetColor() : RGB(0, 0, 0))
                           : doc.GetState().GetSyokiSet().GetZukei().GetAttr().m_color);
}

void OnUpdateZukeiOtherHatchColor(CTembraDoc& doc, CCmdUI* cmdUI) {
    const CZukei* first = doc.GetShapes().GetFirstSelectedZukei();
    UpdateOtherColorUI(doc, cmdUI,
                       doc.GetShapes().CountSelectedZukei() > 0
                           ? (first != nullptr ? first->GetHatchColor() : RGB(0, 0, 0))
                           : doc.GetState().GetSyokiSet().GetZukei().GetAttr().m_hatchColor);
}

void OnUpdateZukeiOtherTextColor(CTembraDoc& doc, CCmdUI* cmdUI) {
    const CZukeiString* text = doc.GetShapes().CountSelectedTextZukei() > 0
                                   ? doc.GetShapes().GetFirstSelectedTextZukei()
                                   : nullptr;
    UpdateOtherColorUI(doc, cmdUI,
                       text != nullptr
                           ? text->GetTextAttr().m_color
                           : doc.GetState().GetSyokiSet().GetZukei().GetTextAttr().m_color);
}

void OnZukeiTextFont(CTembraDoc& doc) {
    const bool texts = doc.GetShapes().CountSelectedTextZukei() > 0;
    FontSelDlgRequest request;
    // The dialog starts from the first selected text's font, or from the default shape font when
    // no text is selected.
    request.font = texts ? doc.GetShapes().GetFirstSelectedTextZukei()->GetFont()
                         : doc.GetState().GetSyokiSet().GetZukei().GetLogFont();
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    LOGFONT font = request.font;
    // A width of 0 in a LOGFONT lets the font mapper choose the width to fit the height.
    font.lfWidth = 0;
    if (!texts) {
        doc.GetState().GetSyokiSet().GetZukei().SetLogFont(font);
        return;
    }
    // Applied with the same ChangeSelZukei arguments as the single-text frame change in
    // ApplyZukeiStyle, so this too is one edit.
    doc.GetShapes().ChangeSelZukei(true, false, [&font](CZukei& shape) {
        auto& text = static_cast<CZukeiString&>(shape);
        text.SetFont(font);
        text.SetUpdate(TRUE);
    });
}

void OnUpdateZukeiGroup(CTembraDoc& doc, CCmdUI* cmdUI) {
    // Grouping needs at least two selected shapes, while ungrouping needs at least one selected
    // group.
    cmdUI->Enable(doc.GetShapes().CountSelectedZukei() >= 2);
}

void OnUpdateZukeiUngroup(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->Enable(doc.GetShapes().CountSelectedGroups() > 0);
}

void OnZukeiToBack(CTembraDoc& doc) {
    doc.GetShapes().ChangeZukeiOrder(ZukeiOrder::ToBack);
}

void OnZukeiToFront(CTembraDoc& doc) {
    doc.GetShapes().ChangeZukeiOrder(ZukeiOrder::ToFront);
}

// Both order commands share this handler, which enables them when any shape is selected.
void OnUpdateZukeiOrder(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->Enable(doc.GetShapes().CountSelectedZukei() > 0);
}

void OnZukeiDeform(CTembraDoc& doc) {
    // Only switches the operation to kOpDeformApply; no shape is changed here.
    doc.GetState().GetOperation().SetOperation(Op::kOpDeformApply);
}

void OnUpdateZukeiDeform(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->Enable(doc.GetState().GetOperation().GetMode() == Op::kModeZukei);
    const LONG operation = doc.GetState().GetOperation().GetOperation();
    // Checked in either deform operation, apply or pick, but enabled only in the shape mode.
    cmdUI->SetCheck(operation == Op::kOpDeformApply || operation == Op::kOpDeformPick ? 1 : 0);
}

void OnZukeiRoundRadius(CTembraDoc& doc) {
    // With no selection, the dialog works on the default radius in the settings. With a selection,
    // it starts from the first round box found, or from 1 if there is none, and on OK sets the
    // radius of the selection.
    if (doc.GetShapes().CountSelectedZukei() == 0) {
        RoundRadiusSetDlgRequest request(doc.GetState().GetSyokiSet());
        Ui().RunDialog(request);
        return;
    }
    RoundRadiusChangeDlgRequest request;
    const CZukei* box = doc.GetShapes().FindSelectedRoundBox();
    request.radius = box != nullptr ? box->GetBoxRay() : 1;
    if (Ui().RunDialog(request) == IDOK) {
        doc.GetShapes().SetSelZukeiBoxRay(request.radius);
    }
}

void OnUpdateZukeiRoundRadius(CTembraDoc& doc, CCmdUI* cmdUI) {
    // Enabled when nothing is selected, or when at least one selected shape is a round box.
    cmdUI->Enable(doc.GetShapes().CountSelectedZukei() == 0 ||
                  doc.GetShapes().CountSelectedRoundBoxes() > 0);
}

void OnZukeiGridSet(CTembraDoc& doc) {
    // The dialog works on the settings directly, and its result is not checked here.
    GridSetDlgRequest request(doc.GetState().GetSyokiSet());
    Ui().RunDialog(request);
}

void OnZukeiAttrBatch(CTembraDoc& doc) {
    // With no selection, the dialog edits the defaults. Otherwise it is seeded from the first
    // selected object's attributes, and a text also passes in its text flags.
    if (doc.GetShapes().CountSelectedZukei() == 0) {
        ZukeiAttrSetDlgRequest request(doc.GetState().GetSyokiSet());
        Ui().RunDialog(request);
        return;
    }
    const CZukei* first = nullptr;
    doc.GetState().ForEachSelected([&first](POSITION, CDataHeader* object) {
        if (first == nullptr) {
            first = AsZukei(object);
        }
    });
    ZukeiAttrChangeDlgRequest request;
    request.attr = first->GetAttr();
    if (const auto* text = DynamicDowncast<CZukeiString>(first)) {
        request.flags = text->GetTextAttr().m_attrb;
    }
    // Only what the user confirmed is applied: a cancelled dialog changes nothing.
    if (Ui().RunDialog(request) == IDOK && request.mask != 0) {
        doc.GetShapes().SetSelZukeiAttrs(request.attr, request.mask);
    }
}

// Commands outside the value table. A trailing string names the dialog the command needs.
constexpr std::array kZukeiMenu{
    DocCommand{ID_ZUKEI_STYLE_TEXT, &OnZukeiTextMode, &OnUpdateZukeiTextMode},
    DocCommand{ID_ZUKEI_LINE_NONE, &OnZukeiLineNone, &OnUpdateZukeiLineNone},
    DocCommand{ID_ZUKEI_COLOR_OTHER, &OnZukeiOtherColor, &OnUpdateZukeiOtherColor},
    DocCommand{ID_ZUKEI_HATCH_COLOR_OTHER, &OnZukeiOtherHatchColor, &OnUpdateZukeiOtherHatchColor},
    DocCommand{ID_ZUKEI_TEXT_COLOR_OTHER, &OnZukeiOtherTextColor, &OnUpdateZukeiOtherTextColor},
    DocCommand{ID_ZUKEI_TEXT_FONT, &OnZukeiTextFont, nullptr, "FontSelDlg"},
    DocCommand{ID_ZUKEI_GROUP, &OnZukeiGroup, &OnUpdateZukeiGroup},
    DocCommand{ID_ZUKEI_UNGROUP, &OnZukeiUngroup, &OnUpdateZukeiUngroup},
    DocCommand{ID_ZUKEI_TO_BACK, &OnZukeiToBack, &OnUpdateZukeiOrder},
    DocCommand{ID_ZUKEI_TO_FRONT, &OnZukeiToFront, &OnUpdateZukeiOrder},
    DocCommand{ID_ZUKEI_TRANSFORM, &OnZukeiDeform, &OnUpdateZukeiDeform},
    // Each of these only opens a dialog (the selection decides which of a pair; both come with
    // one dialog library), so each stays disabled until its dialogs are there.
    DocCommand{ID_ZUKEI_ROUND_RADIUS, &OnZukeiRoundRadius, &OnUpdateZukeiRoundRadius,
               "RoundRadiusChangeDlg"},
    DocCommand{ID_ZUKEI_GRID, &OnZukeiGridSet, nullptr, "GridSetDlg"},
    DocCommand{ID_ZUKEI_ATTR_BULK, &OnZukeiAttrBatch, nullptr, "ZukeiAttrChangeDlg"},
};

} // namespace

// Style commands go to ApplyZukeiStyle. Text fields go to the selected texts if any are selected,
// else to the default text attributes; other fields go to the selected shapes if any, else to the
// default shape attributes. Every id that is found returns TRUE, even when its field has no case
// below.
BOOL OnZukeiAttrCommand(CTembraDoc& doc, UINT id) {
    const ZukeiAttrCommand* command = FindZukeiAttrCommand(id);
    if (command == nullptr) {
        return FALSE;
    }
    if (command->field == F::Style) {
        ApplyZukeiStyle(doc, static_cast<short>(command->value), command->framesText);
        return TRUE;
    }
    const DWORD value = command->value;
    if (IsTextField(command->field)) {
        if (doc.GetShapes().CountSelectedTextZukei() > 0) {
            switch (command->field) {
            case F::TextAlign:
                doc.GetShapes().SetSelTextAlign(static_cast<WORD>(value));
                break;
            case F::TextColor:
                doc.GetShapes().SetSelTextColor(value);
                break;
            default:
                // Any text field other than alignment and colour is passed as flags.
                doc.GetShapes().SetSelTextFlags(static_cast<WORD>(value));
                break;
            }
            return TRUE;
        }
        CTextAttr& text = doc.GetState().GetSyokiSet().GetZukei().GetTextAttr();
        switch (command->field) {
        case F::TextAlign:
            text.m_form = static_cast<WORD>(value);
            break;
        case F::TextColor:
            text.m_color = value;
            break;
        default:
            // For the defaults, the flag is combined with the current flags through ApplyTextFlag,
            // whereas the selection path passes the raw value to SetSelTextFlags.
            text.m_attrb = ApplyTextFlag(text.m_attrb, static_cast<WORD>(value));
            break;
        }
        return TRUE;
    }
    if (doc.GetShapes().CountSelectedZukei() > 0) {
        switch (command->field) {
        case F::PointMode:
            doc.GetShapes().SetSelZukeiPointMode(static_cast<short>(value));
            break;
        case F::LineType:
            doc.GetShapes().SetSelZukeiLineType(static_cast<WORD>(value));
            break;
        case F::Width:
            doc.GetShapes().SetSelZukeiWidth(static_cast<short>(value));
            break;
        case F::Color:
            doc.GetShapes().SetSelZukeiColor(value);
            break;
        case F::Hatch:
            doc.GetShapes().SetSelZukeiHatch(static_cast<WORD>(value));
            break;
        case F::HatchColor:
            doc.GetShapes().SetSelZukeiHatchColor(value);
            break;
        default:
            break;
        }
        return TRUE;
    }
    CZukeiAttr& defaults = doc.GetState().GetSyokiSet().GetZukei().GetAttr();
    switch (command->field) {
    case F::PointMode:
        defaults.m_pointMode = static_cast<short>(value);
        break;
    case F::LineType:
        defaults.m_type = static_cast<WORD>(value);
        break;
    case F::Width:
        defaults.m_width = static_cast<short>(value);
        break;
    case F::Color:
        defaults.m_color = value;
        break;
    case F::Hatch:
        defaults.m_hatch = static_cast<WORD>(value);
        break;
    case F::HatchColor:
        defaults.m_hatchColor = value;
        break;
    default:
        break;
    }
    return TRUE;
}

void UpdateZukeiAttrUI(CTembraDoc& doc, CCmdUI* cmdUI) {
    // Entries whose id is not in the value table are left untouched.
    const ZukeiAttrCommand* command = FindZukeiAttrCommand(cmdUI->m_nID);
    if (command == nullptr) {
        return;
    }
    if (command->field == F::Style) {
        UpdateStyleUI(doc, cmdUI, static_cast<short>(command->value), command->framesText);
        return;
    }
    if (IsTextField(command->field)) {
        // Text entries are checked from the first selected text, or from the default text
        // attributes when no text is selected.
        const CZukeiString* text = doc.GetShapes().CountSelectedTextZukei() > 0
                                       ? doc.GetShapes().GetFirstSelectedTextZukei()
                                       : nullptr;
        const CTextAttr& attr = text != nullptr
                                    ? text->GetTextAttr()
                                    : doc.GetState().GetSyokiSet().GetZukei().GetTextAttr();
        cmdUI->SetCheck(TextHolds(attr, *command) ? 1 : 0);
        // The vertical-placement entry on a selected text is enabled only while that text's edit
        // state is 0; no other text entry's enabled state is set here.
        if (command->field == F::TextVertical && text != nullptr) {
            cmdUI->Enable(text->GetEditState() == 0);
        }
        return;
    }
    if (doc.GetShapes().CountSelectedZukei() == 0) {
        // Non-text entries compare their value with the defaults when nothing is selected, and
        // with the first selected shape otherwise.
        cmdUI->SetCheck(FieldOf(doc.GetState().GetSyokiSet().GetZukei().GetAttr(),
                                command->field) == command->value);
        return;
    }
    const CZukei* first = doc.GetShapes().GetFirstSelectedZukei();
    cmdUI->SetCheck(
        first != nullptr && FieldOf(first->GetAttr(), command->field) == command->value ? 1 : 0);
}

// Builds one group from every selected shape inside one edit transaction. Everything that can
// throw runs before the group enters the shape list. When the depth limit is reached it beeps, and
// when memory runs out it shows a message; in either case no shape is moved.
void OnZukeiGroup(CTembraDoc& doc) {
    const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Shapes);
    OwnedObList<CDataHeader>& shapes = doc.GetState().GetZukeiList();
    std::unique_ptr<CZukeiGroup> group;
    std::vector<CZukei*> members;
    std::unordered_set<const CDataHeader*> taken;
    try {
        // From the tail of the selection: the last selected shape becomes the first member.
        int depth = 0;
        for (POSITION pos = doc.GetState().GetSelList().GetTailPosition(); pos != nullptr;) {
            CZukei* shape = AsZukei(doc.GetState().GetSelList().GetPrev(pos));
            if (shape == nullptr) {
                continue;
            }
            members.push_back(shape);
            taken.insert(shape);
            if (const auto* nested = DynamicDowncast<CZukeiGroup>(shape)) {
                // depth is the deepest depth among nested groups; a plain shape adds nothing to
                // it.
                depth = std::max(depth, nested->GetDepth());
            }
        }
        if (members.empty()) {
            return; // no shape, no group
        }
        if (depth >= CZukeiGroup::kMaxDepth) {
            BeepWarning(); // a file could not hold it
            return;
        }
        group = std::make_unique<CZukeiGroup>();
        group->ReserveMembers(members.size());
        group->SetLayer(static_cast<WORD>(doc.GetState().GetCurrentLayer()));
        // The group takes the default shape attributes, with its style replaced by the group
        // style.
        CZukeiAttr attr = doc.GetState().GetSyokiSet().GetZukei().GetAttr();
        attr.m_style = kGroupStyle;
        group->SetAttr(attr);
        shapes.AddTail(group.get());
    } catch (const std::bad_alloc&) {
        AfxMessageBox(IDS_NO_SHAPE_DATA);
        return;
    }
    // From here the group sits in the shape list and is no longer held by the unique_ptr.
    CZukeiGroup* made = group.release();

    // The members leave the shape list (in one pass) for the group.
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        // The taken set makes this pass one lookup per shape in the list.
        if (taken.count(shapes.GetNext(pos)) != 0) {
            shapes.RemoveAt(current);
        }
    }
    // Members are added in the reversed selection order built above.
    for (CZukei* member : members) {
        made->AddMember(std::unique_ptr<CZukei>(member));
    }
    doc.GetState().MarkChanged();
    doc.GetState().RedrawObject(made);
    doc.GetShapes().DeselectAllZukei();
}

// Dissolves every selected group. Its members join the shape list, and the emptied groups leave
// the shape list and are deleted only after the selection walk.
void OnZukeiUngroup(CTembraDoc& doc) {
    const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Shapes);
    OwnedObList<CDataHeader>& shapes = doc.GetState().GetZukeiList();
    std::vector<CZukeiGroup*> dissolved;
    // pos is the group's position in the selection list, and it is used to drop the group from
    // that list.
    doc.GetState().ForEachSelected([&](POSITION pos, CDataHeader* object) {
        auto* group = DynamicDowncast<CZukeiGroup>(AsZukei(object));
        // Only objects whose kind is kZukeiGroup are dissolved.
        if (group == nullptr || group->GetKind() != kZukeiGroup) {
            return;
        }
        // Every member into the shape list first, so that a failure leaves the group whole.
        std::vector<POSITION> added;
        try {
            // Reserving the slot here means the push_back at the end stays within capacity once
            // the members have moved.
            dissolved.reserve(dissolved.size() + 1);
            added.reserve(static_cast<std::size_t>(group->GetElementCount()));
            for (int i = 0; i < group->GetElementCount(); ++i) {
                added.push_back(shapes.AddTail(group->GetMember(i)));
            }
        } catch (const std::bad_alloc&) {
            // Removes the members already added, so the group still holds all of its members.
            for (const POSITION at : added) {
                shapes.RemoveAt(at);
            }
            AfxMessageBox(IDS_NO_SHAPE_DATA);
            return;
        }
        for (std::unique_ptr<CZukei>& member : group->TakeMembers()) {
            // The member was already added to the shape list above, so releasing it leaves the
            // shape list as its only holder.
            CZukei* shape = member.release(); // the shape list's now
            shape->Deselect();
            doc.GetState().MarkChanged();
            doc.GetState().RedrawObject(shape);
        }
        group->Deselect();
        doc.GetState().GetSelList().RemoveAt(pos);
        dissolved.push_back(group);
    });
    // Groups leave the shape list in one pass, as in grouping, and are deleted only once the list
    // no longer holds them.
    if (!dissolved.empty()) {
        const std::unordered_set<const CDataHeader*> gone(dissolved.begin(), dissolved.end());
        for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
            const POSITION current = pos;
            if (gone.count(shapes.GetNext(pos)) != 0) {
                shapes.RemoveAt(current);
            }
        }
        for (CZukeiGroup* group : dissolved) {
            delete group;
        }
    }
    doc.GetShapes().DeselectAllZukei();
}

std::span<const DocCommand> DocZukeiMenu() {
    return kZukeiMenu;
}

} // namespace tembra
