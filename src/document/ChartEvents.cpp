// The events of the document as a group: creation and copy, moving and offsetting the selected
// events, their attributes from the event attribute menu with its menu state, the find and
// replace of their texts, and their re-dating between calendar-day and elapsed-day counting.
#include "document/ChartEvents.h"
#include "document/AppState.h"
#include "document/menus/AttrCommands.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "model/RecordCast.h"
#include "model/Utility.h"
#include "platform/Ui.h"
#include "render/EventGeometry.h"
#include "render/PageLayout.h"

#include <optional>
#include <string>

namespace tembra {

namespace {

// Resource id of the message that CreateEvent shows when it cannot make an event.
constexpr UINT IDS_EVENT_CREATE_FAILED = 5013; // 行事データの生成ができません

// Mode of the move operations that copies instead of moving.
constexpr int kCopyMode = 2;
// Mode of ReplaceEventText that replaces; any other finds.
constexpr int kReplaceEventsMode = 2;

// What an attribute command compares: the check mark of the command against the attributes.
int CheckOf(const AttrCommand& command, const CTextAttr& attr) {
    // The check is 1 when the command matches the attributes. Form, colour and size must equal the
    // command's value, and a flags command matches when any of its bits is set. The other-colour
    // command matches any custom colour; Text and BarColor are never checked.
    switch (command.arg) {
    case AttrArg::Form:
        return attr.m_form == command.value ? 1 : 0;
    case AttrArg::Color:
        return attr.m_color == command.value ? 1 : 0;
    case AttrArg::OtherColor:
        return IsOtherColor(attr.m_color) ? 1 : 0;
    case AttrArg::Flags:
        return (attr.m_attrb & command.value) != 0 ? 1 : 0;
    case AttrArg::Size:
        return attr.GetSize() == command.value ? 1 : 0;
    case AttrArg::Text:
    case AttrArg::BarColor:
        break;
    }
    return 0;
}

} // namespace

// ---- Creation -----------------------------------------------------------------------------------

std::unique_ptr<CEvent> CChartEvents::CreateEvent() {
    // The object made for the event kind is released into an event pointer. A null result shows
    // the message and returns null.
    std::unique_ptr<CEvent> event(
        AsEvent(m_state.CreateObjectByKind(kTypeEvent, kKindEvent).release()));
    if (event == nullptr) {
        AfxMessageBox(IDS_EVENT_CREATE_FAILED);
        return nullptr;
    }
    // A new event goes on the current drawing layer and takes its attributes and font from the
    // initial settings.
    event->SetLayer(static_cast<WORD>(m_state.GetCurrentLayer()));
    // The block carries the size, form, colour, flags, offsets and print flag of new events.
    const CConfigEvent& defaults = m_state.GetSyokiSet().GetEvent();
    event->SetAttr(defaults.GetTextAttr());
    event->SetLogFont(defaults.GetLogFont());
    return event;
}

std::unique_ptr<CEvent> CChartEvents::CopyEvent(const CEvent& event) {
    // A copy is made by assigning the event to a fresh event of the same kind. It is null when
    // creation fails, and no message is shown in that case.
    std::unique_ptr<CEvent> copy(
        AsEvent(m_state.CreateObjectByKind(kTypeEvent, kKindEvent).release()));
    if (copy != nullptr) {
        *copy = event;
    }
    return copy;
}

// ---- Moving -------------------------------------------------------------------------------------

template <class Change> void CChartEvents::ChangeSelectedEvents(int mode, Change change) {
    // However many events move: one step, one notice.
    const CEditTransaction edit(m_state.GetUndoHistory(), ChartChange::Objects);
    // Every selected event is changed on a copy, and non-events or failed copies are skipped. In
    // copy mode the original stays unselected in place, and the copy is added as a new selected
    // object and recorded as new in the undo history. Otherwise the old area is redrawn and the
    // copy takes the object's place in the selection.
    m_state.ForEachSelected([&](POSITION pos, CDataHeader* object) {
        const CEvent* event = AsEvent(object);
        if (event == nullptr) {
            return;
        }
        std::unique_ptr<CEvent> copy = CopyEvent(*event);
        if (copy == nullptr) {
            return;
        }
        change(*copy);
        if (mode == kCopyMode) {
            // The old event stays where it was, unselected; the moved copy is new.
            m_state.UnselectAt(pos);
            copy->Select();
            CEvent* added = copy.release();
            m_state.AddSel(added);
            m_state.GetUndoHistory().AddNew(added);
        } else {
            m_state.RedrawObject(object);
            m_state.ReplaceSelAt(pos, copy.release(), SelReplaceMode::KeepAtTail);
        }
    });
}

void CChartEvents::MoveEventBy(CEvent& event, const CPageLayout& layout, int dx, int dy) const {
    // The operation setting decides whether the tip is kept while moving. The anchor is moved by
    // the offset, e.g. (100, 40) with dx 10 and dy -5 goes to (110, 35), and KeepInChart then
    // holds the event inside the chart.
    const BOOL keepTip = m_state.GetOperation().GetEventBaseMove() != 0 ? TRUE : FALSE;
    const CPoint anchor = GetAnchorPoint(event, layout);
    MoveToPoint(event, layout, CPoint(anchor.x + dx, anchor.y + dy), keepTip);
    KeepInChart(event, layout, keepTip);
}

void CChartEvents::MoveSelectedEvents(const CPageLayout& layout, int dx, int dy, int mode) {
    ChangeSelectedEvents(mode, [&](CEvent& event) { MoveEventBy(event, layout, dx, dy); });
}

void CChartEvents::OffsetSelectedEvents(const CTimeSpan& delta, int rows, int mode) {
    ChangeSelectedEvents(mode, [&](CEvent& event) { event.Offset(delta, rows); });
}

// ---- Attributes ---------------------------------------------------------------------------------

void CChartEvents::SetSelectedAttributes(const EventAttrChange& change) {
    if (change.Empty()) {
        return;
    }

    bool changedAny = false;
    // Selected events are changed only in event mode with a selection. Otherwise changedAny stays
    // false, and the values go to the defaults below.
    if (m_state.GetOperation().GetMode() == COperationState::kModeEvent &&
        !m_state.GetSelList().IsEmpty()) {
        const CEditTransaction edit(m_state.GetUndoHistory(), ChartChange::Objects);
        CAppState* app = GetAppState();
        m_state.ForEachSelected([&](POSITION pos, CDataHeader* object) {
            const CEvent* event = AsEvent(object);
            if (event == nullptr) {
                return;
            }
            std::unique_ptr<CEvent> copy = CopyEvent(*event);
            if (copy == nullptr) {
                return;
            }
            m_state.RedrawObject(copy.get());
            // last records the last kind of attribute set. Colour is set after form, so a change
            // of both ends in kColor, which deselects the event so that its new colour is visible.
            enum { kNone, kOther, kColor } last = kNone;
            // Only a copy that reports itself selected takes changes. Any other copy keeps last at
            // kNone and is dropped.
            if (copy->IsSelected()) {
                if (change.form) {
                    copy->SetForm(*change.form);
                    last = kOther;
                }
                if (change.color) {
                    copy->SetColor(*change.color);
                    last = kColor;
                }
                if (change.flags) {
                    const WORD style = copy->GetStyle();
                    const WORD applied = ApplyAttrFlags(style, *change.flags);
                    // With kWholeFlagWord set, only the bits in flagMask come from the applied
                    // style. For example, style 0x0F, mask 0x03 and applied 0x30 give (0x0F &
                    // ~0x03) | (0x30 & 0x03) = 0x0C. Otherwise the applied style is taken whole.
                    copy->SetStyle((*change.flags & kWholeFlagWord) != 0
                                       ? static_cast<WORD>((style & ~change.flagMask) |
                                                           (applied & change.flagMask))
                                       : applied);
                    last = kOther;
                }
                if (change.size) {
                    copy->GetAttr().SetSize(*change.size);
                    last = kOther;
                }
                if (change.text) {
                    copy->SetText(*change.text);
                    // A new text is also added to the term history of the application state.
                    app->AddYogoHistory(*change.text);
                    last = kOther;
                }
                if (change.ownFont) {
                    copy->GetAttr().m_ownFont = *change.ownFont;
                    // The given font is applied only when the event's own font is turned on.
                    if (*change.ownFont != 0 && change.font) {
                        copy->SetLogFont(*change.font);
                    }
                    last = kOther;
                }
            }
            if (last == kNone) {
                return; // the copy goes
            }
            changedAny = true;
            // A new colour shows only on an event that is not drawn selected.
            m_state.ReplaceSelAt(pos, copy.release(),
                                 last == kColor ? SelReplaceMode::Deselect
                                                : SelReplaceMode::KeepAtTail);
        });
    }
    // If any event changed, the defaults stay as they are. In event mode with events selected
    // where no copy took a change, the values still go to the defaults.
    if (changedAny) {
        return;
    }

    // Nothing was changed: the values are for the next new events.
    CConfigEvent& defaults = m_state.GetSyokiSet().GetEvent();
    CTextAttr& attr = defaults.GetTextAttr();
    if (change.form) {
        attr.m_form = *change.form;
    }
    if (change.color) {
        attr.m_color = *change.color;
        // A custom colour is remembered in the application state so the other-colour command can
        // reuse it.
        if (IsOtherColor(*change.color)) {
            GetAppState()->SetEventCustomColor(*change.color);
        }
    }
    if (change.flags) {
        attr.m_attrb = ApplyAttrFlags(attr.m_attrb, *change.flags);
    }
    if (change.size) {
        attr.SetSize(*change.size);
    }
    if (change.font) {
        defaults.SetLogFont(*change.font);
        // Told to the views as a change of the settings, which they lay out anew.
        const CEditTransaction edit(m_state.GetUndoHistory(), ChartChange::Settings);
    }
}

void CChartEvents::UpdateEventAttrUI(CCmdUI* cmdUI) {
    // The term bar is the event bar in the event mode only: the events' colour is shown there
    // then, not over the terms' or the cells' colour in the other modes.
    const auto showColorInBar = [this](COLORREF color) {
        if (m_state.GetOperation().GetMode() == COperationState::kModeEvent) {
            GetAppState()->SetYogoColor(color);
        }
    };
    // An id not in the event attribute commands leaves the menu item untouched.
    const AttrCommand* command = FindAttrCommand(EventAttrCommands(), cmdUI->m_nID);
    if (command == nullptr) {
        return;
    }
    const CEvent* selected = nullptr;
    if (m_state.GetOperation().GetMode() == COperationState::kModeEvent) {
        // The first selected event supplies the attributes shown. Without one, outside event mode
        // or with no event selected, the defaults are shown.
        for (POSITION pos = m_state.GetHeadSelPosition(); pos != nullptr && selected == nullptr;) {
            selected = AsEvent(m_state.GetNextSel(pos));
        }
    }
    const CTextAttr& attr =
        selected != nullptr ? selected->GetAttr() : m_state.GetSyokiSet().GetEvent().GetTextAttr();

    switch (command->arg) {
    case AttrArg::Text:
        // The text command is enabled only when an event is selected, and it gets no check.
        cmdUI->Enable(selected != nullptr ? TRUE : FALSE);
        return;
    case AttrArg::BarColor:
        showColorInBar(attr.m_color);
        return;
    case AttrArg::Color:
    case AttrArg::OtherColor:
        // Showing a custom colour also refreshes the stored custom colour. The other-colour
        // command then applies what is displayed.
        if (IsOtherColor(attr.m_color)) {
            GetAppState()->SetEventCustomColor(attr.m_color);
        }
        showColorInBar(attr.m_color);
        break;
    default:
        break;
    }
    cmdUI->SetCheck(CheckOf(*command, attr));
}

// Each command builds a change with a single field set. The return is TRUE only for the commands
// handled here, and the other-colour command applies the stored custom colour.
BOOL CChartEvents::OnEventAttrCommand(UINT id) {
    const AttrCommand* command = FindAttrCommand(EventAttrCommands(), id);
    if (command == nullptr) {
        return FALSE;
    }
    switch (command->arg) {
    case AttrArg::Form:
        SetSelectedAttributes({.form = static_cast<WORD>(command->value)});
        return TRUE;
    case AttrArg::Color:
        SetSelectedAttributes({.color = command->value});
        return TRUE;
    case AttrArg::OtherColor:
        SetSelectedAttributes({.color = GetAppState()->GetEventCustomColor()});
        return TRUE;
    case AttrArg::Flags:
        SetSelectedAttributes({.flags = static_cast<WORD>(command->value)});
        return TRUE;
    case AttrArg::Size:
        SetSelectedAttributes({.size = static_cast<WORD>(command->value)});
        return TRUE;
    case AttrArg::Text:
    case AttrArg::BarColor:
        break; // their values come from the term bar
    }
    return FALSE;
}

// ---- Find and replace ---------------------------------------------------------------------------

int CChartEvents::ReplaceEventText(int mode, std::string_view search, std::string_view replacement,
                                   TextMatch match, FindScope scope) {
    const bool whole = match == TextMatch::Whole;
    const bool selectedOnly = scope == FindScope::SelectedOnly;
    const bool replace = mode == kReplaceEventsMode;
    // The text the event would get, or nothing when it does not match.
    const auto replaced = [&](const CEvent& event) -> std::optional<std::string> {
        std::string text = event.GetText();
        if (whole) {
            if (text != search) {
                return std::nullopt;
            }
            text = replacement;
        } else if (!ReplaceAll(text, search, replacement)) {
            return std::nullopt;
        }
        return text;
    };

    // Only a replacement is an undoable edit. Finding changes just the selection, so no
    // transaction is opened.
    std::optional<CEditTransaction> edit;
    if (replace) {
        edit.emplace(m_state.GetUndoHistory(), ChartChange::Objects);
    }
    // Events deselected below join the object list after its present last entry.
    const POSITION lastObject = m_state.GetObjList().GetTailPosition();
    int matched = 0;
    // Selected events that do not match are unselected. Matching ones stay selected and, when
    // replacing, are swapped for a copy with the new text.
    m_state.ForEachSelected([&](POSITION pos, CDataHeader* object) {
        const CEvent* event = AsEvent(object);
        if (event == nullptr) {
            return;
        }
        const std::optional<std::string> text = replaced(*event);
        if (!text) {
            m_state.UnselectAt(pos);
            return;
        }
        ++matched;
        if (replace) {
            std::unique_ptr<CEvent> copy = CopyEvent(*event);
            if (copy != nullptr) {
                copy->SetText(*text);
                m_state.ReplaceSelAt(pos, copy.release(), SelReplaceMode::KeepAtTail);
            }
        }
    });
    // A null tail means the object list was empty before the first pass, so there is nothing
    // unselected to search.
    if (!selectedOnly && lastObject != nullptr) {
        OwnedObList<CDataHeader>& objects = m_state.GetObjList();
        for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
            // The position is saved before GetNext advances pos, because it is the position
            // selected or replaced below.
            const POSITION current = pos;
            const bool isLast = current == lastObject;
            const CEvent* event = AsEvent(objects.GetNext(pos));
            const std::optional<std::string> text =
                event != nullptr ? replaced(*event) : std::nullopt;
            if (text) {
                ++matched;
                if (!replace) {
                    m_state.SelectAt(current);
                } else if (std::unique_ptr<CEvent> copy = CopyEvent(*event)) {
                    copy->SetText(*text);
                    m_state.ReplaceObjAt(current, copy.release());
                    m_state.SelectAt(current);
                }
            }
            // The walk stops at the recorded tail. Events unselected in the first pass were
            // appended after it and were already tested there.
            if (isLast) {
                break;
            }
        }
    }
    // The count includes matches from both passes. In find mode these are the events left
    // selected.
    return matched;
}

// ---- Re-dating ----------------------------------------------------------------------------------

void CChartEvents::ShiftEventsByDays(const CTime& oldBase, const CTime& newBase,
                                     CalendarUse calendar) {
    const bool plain = calendar == CalendarUse::WithoutCalendar;
    m_state.ForEachSelected([&](POSITION, CDataHeader* object) {
        CEvent* event = AsEvent(object);
        if (event == nullptr) {
            return;
        }
        const CTimeSpan offset = event->GetStartDate() - oldBase;
        // Without the calendar, the event keeps its distance from the base. An event 10 days after
        // the old base lands 10 days after the new one.
        if (plain) {
            event->SetStartDate(newBase + offset);
            return;
        }
        // With the calendar, the offset is counted as working time from the new base. A start that
        // lands on a holiday is moved forward, no later than the maximum date.
        const CTime reached = newBase + m_state.GetWorkCalendar().AddWorkTime(newBase, offset);
        event->SetStartTime(
            m_state.GetWorkCalendar().SkipHolidays(reached.GetTime(), GetMaxDate().GetTime()));
    });
}

void CChartEvents::RemoveEventHolidays(const CTime& base, EventHolidays holidays) {
    // Only selected events are shifted. Each one moves earlier by the holiday time between base
    // and its start date.
    if (holidays == EventHolidays::Keep) {
        return;
    }
    m_state.ForEachSelected([&](POSITION, CDataHeader* object) {
        CEvent* event = AsEvent(object);
        if (event == nullptr) {
            return;
        }
        const CTime start = event->GetStartDate();
        event->SetStartDate(start - m_state.GetWorkCalendar().GetHolidayTime(base, start));
    });
}

} // namespace tembra
