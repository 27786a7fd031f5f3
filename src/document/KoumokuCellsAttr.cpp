// The attributes of the selected item cells from the item attribute menu, with its menu state,
// and the find and replace of cell texts.
#include "document/AppState.h"
#include "document/KoumokuCells.h"
#include "document/menus/AttrCommands.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "model/Utility.h"

#include <optional>
#include <string>

namespace tembra {

namespace {

// Mode of ReplaceKoumokuText that replaces; any other finds.
constexpr int kCellsReplaceMode = 2;

// The mask of both vertical placement bits; ApplyKoumokuFlags uses it to strip placement, and as a
// command value it stands for the middle item, which CheckOfLook shows checked when neither bit is
// set.
constexpr WORD kAlignBits = CKoumokuData::kTop | CKoumokuData::kBottom;

// The flag rule of the item menus. Top and bottom exclude each other, and both together (行中央)
// clear the vertical placement alone: the other decorations stay. Then bit 15 gives the whole
// word, 0 clears it, and other bits toggle together.
WORD ApplyKoumokuFlags(WORD current, int code) {
    WORD bits = static_cast<WORD>(code);
    // Both bits set: placement is stripped from the word and from the code. If nothing else was in
    // the code, the stripped word is returned at once, because otherwise a zero code would go on
    // to ApplyAttrFlags.
    if ((bits & kAlignBits) == kAlignBits) {
        current = static_cast<WORD>(current & ~kAlignBits);
        bits = static_cast<WORD>(bits & ~kAlignBits);
        if (bits == 0) {
            return current;
        }
    } else if ((bits & CKoumokuData::kTop) != 0) {
        current = static_cast<WORD>(current & ~CKoumokuData::kBottom);
    } else if ((bits & CKoumokuData::kBottom) != 0) {
        current = static_cast<WORD>(current & ~CKoumokuData::kTop);
    }
    return ApplyAttrFlags(current, bits);
}

// The values an item command is compared with.
struct KoumokuLook {
    WORD format = 0;
    COLORREF color = 0;
    WORD flags = 0;
    WORD size = 0;
};

// Gives the menu check for one command: 1 when the look matches, otherwise 0. Text and BarColor
// have no check and end at the final return 0.
int CheckOfLook(const AttrCommand& command, const KoumokuLook& look) {
    switch (command.arg) {
    case AttrArg::Form:
        return look.format == command.value ? 1 : 0;
    case AttrArg::Color:
        return look.color == command.value ? 1 : 0;
    case AttrArg::OtherColor:
        return IsOtherColor(look.color) ? 1 : 0;
    case AttrArg::Flags:
        // A plain AND with both bits would check the middle item whenever either placement was on,
        // so it is tested on its own.
        if (command.value == kAlignBits) {
            return (look.flags & kAlignBits) == 0 ? 1 : 0; // 行中央: neither placement bit
        }
        // Any other flag item is checked when any of its bits is set.
        return (look.flags & command.value) != 0 ? 1 : 0;
    case AttrArg::Size:
        return look.size == command.value ? 1 : 0;
    case AttrArg::Text:
    case AttrArg::BarColor:
        break;
    }
    return 0;
}

} // namespace

// ---- Attributes ---------------------------------------------------------------------------------

void CKoumokuCells::SetKoumokuAttr(const KoumokuAttrChange& change) {
    const WORD flagMask = change.flagMask;
    // Gives the values to a cell; whether it received any.
    const auto apply = [&change, flagMask](CKoumokuData& cell) {
        bool received = false;
        if (change.format) {
            cell.SetFormat(*change.format);
            received = true;
        }
        if (change.color) {
            cell.SetColor(*change.color);
            received = true;
        }
        if (change.flags) {
            const WORD current = cell.GetFlags();
            const WORD code = *change.flags;
            // A mask of 0xFFFF selects the menu rule of ApplyKoumokuFlags, and any other mask
            // copies just the masked bits of the code. Example: mask 0x0003, current 0x00F0, code
            // 0x0001 gives (0x00F0 & ~0x0003) | 0x0001 = 0x00F1.
            cell.SetFlags(flagMask == 0xFFFF
                              ? ApplyKoumokuFlags(current, code)
                              : static_cast<WORD>((current & ~flagMask) | (code & flagMask)));
            received = true;
        }
        if (change.size) {
            cell.SetSize(*change.size);
            received = true;
        }
        if (change.text) {
            cell.SetText(*change.text);
            // The text goes into the term history once for each cell that receives it.
            GetAppState()->AddYogoHistory(*change.text);
            received = true;
        }
        if (change.lineA) {
            cell.SetKeisenWord1(*change.lineA);
            received = true;
        }
        if (change.lineB) {
            cell.SetKeisenWord2(*change.lineB);
            received = true;
        }
        if (change.ownFont) {
            cell.SetOwnFont(*change.ownFont);
            // The log font is set only when the own font is turned on and a font is given; turning
            // it off leaves the cell's font as it was.
            if (*change.ownFont != 0 && change.font) {
                cell.SetLogFont(*change.font);
            }
            received = true;
        }
        return received;
    };

    bool anyReceived = false;
    const LONG operation = m_state.GetOperation().GetOperation();
    // Cells take values only in the item mode, while drawing or editing, with a selection.
    // Otherwise no cell receives anything and the values go to the defaults below.
    if (m_state.GetOperation().GetMode() == COperationState::kModeKoumoku &&
        (operation == COperationState::kOpDraw || operation == COperationState::kOpEdit) &&
        IsKoumokuSelected()) {
        // The transaction spans the whole loop, so every cell replaced below falls within it.
        const CEditTransaction edit(m_state.GetUndoHistory(), ChartChange::Cells);
        if (change.rowLineType) {
            // The row line types are recorded before the first SetKeisenType below changes any of
            // them.
            RecordKeisenTypes();
        }
        for (int column = GetKoumokuColCount() - 1; column >= 0; --column) {
            for (int row = GetKoumokuRowCount(column) - 1; row >= 0; --row) {
                CKoumokuData* cell = GetKoumokuCell(row, column);
                if (cell == nullptr || cell->IsSelected() == 0) {
                    continue;
                }
                m_state.RedrawObject(cell);
                if (change.rowLineType) {
                    // The line type belongs to the row, so it is set again for each selected cell
                    // of that row, each time with the same value.
                    m_objects.GetKoumoku().SetKeisenType(row, *change.rowLineType);
                }
                // Values go onto a copy, and the copy replaces the cell only if it received
                // something. A change with no fields therefore leaves cells untouched and
                // anyReceived false.
                std::unique_ptr<CKoumokuData> copy = CopyKoumokuData(row, column, cell);
                if (copy != nullptr && apply(*copy)) {
                    SetKoumokuCell(row, column, std::move(copy));
                    anyReceived = true;
                }
            }
        }
    }
    // Once any cell has taken the values, the defaults stay as they are.
    if (anyReceived) {
        return;
    }

    // No cell took them: the values are for the next new cells.
    CFontAttr& defaults = m_state.GetSyokiSet().GetChart().GetKoumokuAttr();
    if (change.format) {
        defaults.m_form = *change.format;
    }
    if (change.color) {
        defaults.m_color = *change.color;
        // A colour for which IsOtherColor holds also becomes the stored custom colour that the
        // OtherColor command applies later.
        if (IsOtherColor(*change.color)) {
            GetAppState()->SetKoumokuCustomColor(*change.color);
        }
    }
    if (change.flags) {
        // The defaults follow the same top and bottom rule as cells; flagMask plays no part here.
        defaults.m_attrb = ApplyKoumokuFlags(defaults.m_attrb, *change.flags);
    }
    if (change.size) {
        // The packed size splits into height and width. Example: 0x0C08 gives height 12 and width
        // 8.
        defaults.m_fontHeigh = static_cast<WORD>((*change.size >> 8) & 0xFF);
        defaults.m_fontWidth = static_cast<WORD>(*change.size & 0xFF);
    }
    if (change.font) {
        // A transaction of settings covers the font change of the defaults.
        const CEditTransaction edit(m_state.GetUndoHistory(), ChartChange::Settings);
        defaults.SetLogFont(*change.font);
    }
}

// Sets the enable or check state of one item menu command from the first selected cell, or from
// the defaults when no cells are being edited.
void CKoumokuCells::UpdateKoumokuAttrUI(CCmdUI* cmdUI) {
    // The term bar is the item bar in the item mode only.
    const auto showColorInBar = [this](COLORREF color) {
        if (m_state.GetOperation().GetMode() == COperationState::kModeKoumoku) {
            GetAppState()->SetYogoColor(color);
        }
    };
    // An ID that is not in the item command table leaves the command UI untouched.
    const AttrCommand* command = FindAttrCommand(KoumokuAttrCommands(), cmdUI->m_nID);
    if (command == nullptr) {
        return;
    }
    const LONG operation = m_state.GetOperation().GetOperation();
    const bool onCells =
        m_state.GetOperation().GetMode() == COperationState::kModeKoumoku &&
        (operation == COperationState::kOpDraw || operation == COperationState::kOpEdit) &&
        IsKoumokuSelected();
    KoumokuLook look;
    if (onCells) {
        int firstRow = -1;
        int lastRow = -1;
        int firstColumn = -1;
        int lastColumn = -1;
        // The look is that of the cell at the first selected row and column, even when other
        // selected cells differ.
        GetSelectedKoumokuRows(firstRow, lastRow);
        GetSelectedKoumokuCols(firstColumn, lastColumn);
        const CKoumokuData* cell = GetKoumokuCell(firstRow, firstColumn);
        // With no cell at that place, the command UI is left as it was.
        if (cell == nullptr) {
            return;
        }
        look = {cell->GetFormat(), cell->GetColor(), cell->GetFlags(), cell->GetSize()};
    } else {
        const CFontAttr& defaults = m_state.GetSyokiSet().GetChart().GetKoumokuAttr();
        // Packed as in cells: height 12 and width 8 give (12 << 8) | 8 = 0x0C08.
        look = {defaults.m_form, defaults.m_color, defaults.m_attrb,
                static_cast<WORD>(((defaults.m_fontHeigh & 0xFF) << 8) |
                                  (defaults.m_fontWidth & 0xFF))};
    }

    switch (command->arg) {
    case AttrArg::Text:
        // Text is enabled only when there are selected cells to receive it.
        cmdUI->Enable(onCells ? TRUE : FALSE);
        return;
    case AttrArg::BarColor:
        // The bar colour command sets no check; it only passes the colour to the term bar.
        showColorInBar(look.color);
        return;
    case AttrArg::Color:
    case AttrArg::OtherColor:
        // The custom colour is kept in step with the look, so the OtherColor command later applies
        // the same colour.
        if (IsOtherColor(look.color)) {
            GetAppState()->SetKoumokuCustomColor(look.color);
        }
        break;
    default:
        break;
    }
    cmdUI->SetCheck(CheckOfLook(*command, look));
}

// Turns a menu ID into a change with a single field and returns TRUE when the command was handled.
BOOL CKoumokuCells::OnKoumokuAttrCommand(UINT id) {
    const AttrCommand* command = FindAttrCommand(KoumokuAttrCommands(), id);
    if (command == nullptr) {
        return FALSE;
    }
    const int value = static_cast<int>(command->value);
    switch (command->arg) {
    case AttrArg::Form:
        // Each change sets just one field and leaves the others empty, so SetKoumokuAttr touches
        // only that attribute.
        SetKoumokuAttr({.format = static_cast<WORD>(value)});
        return TRUE;
    case AttrArg::Color:
        SetKoumokuAttr({.color = command->value});
        return TRUE;
    case AttrArg::OtherColor:
        // The other-colour command uses the stored custom colour, not a value from its table
        // entry.
        SetKoumokuAttr({.color = GetAppState()->GetKoumokuCustomColor()});
        return TRUE;
    case AttrArg::Flags:
        SetKoumokuAttr({.flags = static_cast<WORD>(value)});
        return TRUE;
    case AttrArg::Size:
        SetKoumokuAttr({.size = static_cast<WORD>(value)});
        return TRUE;
    case AttrArg::Text:
    case AttrArg::BarColor:
        break; // their values come from the term bar
    }
    return FALSE;
}

// ---- Find and replace ---------------------------------------------------------------------------

int CKoumokuCells::ReplaceKoumokuText(int mode, std::string_view search,
                                      std::string_view replacement, TextMatch match,
                                      FindScope scope) {
    const bool whole = match == TextMatch::Whole;
    const bool selectedOnly = scope == FindScope::SelectedOnly;
    const bool replace = mode == kCellsReplaceMode;
    // The transaction exists only when replacing, so a find records nothing.
    std::optional<CEditTransaction> edit;
    if (replace) {
        edit.emplace(m_state.GetUndoHistory(), ChartChange::Cells);
    }
    int matched = 0;
    for (int column = GetKoumokuColCount() - 1; column >= 0; --column) {
        for (int row = GetKoumokuRowCount(column) - 1; row >= 0; --row) {
            CKoumokuData* cell = GetKoumokuCell(row, column);
            if (cell == nullptr || (selectedOnly && cell->IsSelected() == 0)) {
                continue;
            }
            // The work is done on a copy of the text; the cell changes only through the copied
            // cell below.
            std::string text = cell->GetText();
            // Whole match: the text must equal the search exactly and then becomes the replacement
            // as a whole.
            if (whole) {
                if (text != search) {
                    continue;
                }
                text = replacement;
            } else if (!ReplaceAll(text, search, replacement)) {
                continue;
            }
            // Matches are counted in find mode too, so the result is the number of matching cells
            // whether or not they were replaced.
            ++matched;
            if (!replace) {
                continue;
            }
            // The new text goes onto a copy that takes the cell's place, and the old cell is
            // redrawn first.
            if (std::unique_ptr<CKoumokuData> copy = CopyKoumokuData(row, column, cell)) {
                copy->SetText(text);
                m_state.RedrawObject(cell);
                SetKoumokuCell(row, column, std::move(copy));
            }
        }
    }
    return matched;
}

} // namespace tembra
