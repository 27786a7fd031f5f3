// The hyperlinks of events (属性 > 行事 > ハイパーリンク) and of terms (属性 > 用語): insert and
// edit through the hyperlink dialog, open through the desktop.
#include "document/commands/HyperlinkMenu.h"

#include "document/ChartEvents.h"
#include "document/requests/HyperLinkRequest.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "model/RecordCast.h"
#include "model/Utility.h"
#include "platform/Ui.h"

#include <string>
#include <string_view>

namespace tembra {

namespace {

using Op = COperationState;

// Stripped from the link before the dialog and put back after it when the mail choice is on.
constexpr std::string_view kMailPrefix = "mailto:";
// Apart from choosing the title, the insert caption makes the edit start from an empty link.
constexpr UINT kInsertCaption = 5160;
constexpr UINT kEditCaption = 5161;

// Runs the hyperlink dialog for a text and its link; on OK both are written back. A link that
// begins with "mailto:" is edited as the address alone with the mail choice on.
bool EditLink(UINT caption, std::string& text, std::string& link) {
    HyperLinkRequest request;
    request.captionId = caption;
    request.text = text;
    // compare checks the prefix in place, and a link shorter than it simply fails; for example
    // "mailto:a@b" gives the address "a@b" with mail on.
    if (link.compare(0, kMailPrefix.size(), kMailPrefix) == 0) {
        request.mail = true;
        request.address = link.substr(kMailPrefix.size());
    } else {
        request.address = link;
    }
    if (Ui().RunDialog(request) != IDOK) {
        return false;
    }
    text = request.text;
    // The prefix is added only when the mail choice is on, so turning the choice off stores the
    // bare address.
    link = request.mail ? std::string(kMailPrefix) + request.address : request.address;
    return true;
}

// The one selected object when it is an event and the mode is the event mode.
CEvent* LinkEvent(const CDocumentState& state) {
    // Requires the event mode and exactly one selected object.
    if (state.GetOperation().GetMode() != Op::kModeEvent || state.GetSelCount() != 1) {
        return nullptr;
    }
    // Also null when the single object is not an event.
    return AsEvent(state.GetSelAt(state.GetHeadSelPosition()));
}

// In the term mode, the one selected process holding exactly one term: that term's index when
// the term is selected, else -1.
int LinkYogoIndex(const CDocumentState& state, CKoutei** process) {
    *process = nullptr;
    // Requires the term mode and exactly one selected object.
    if (state.GetOperation().GetMode() != Op::kModeYogo || state.GetSelCount() != 1) {
        return -1;
    }
    CKoutei* koutei = AsKoutei(state.GetSelAt(state.GetHeadSelPosition()));
    // Rejects a non-process, a process with no terms or several terms, and a process whose only
    // term is not selected.
    if (koutei == nullptr || koutei->GetYogoCount() != 1 || koutei->IsYogoSelected(0) == 0) {
        return -1;
    }
    *process = koutei;
    // Only index 0 is ever returned, since only single-term processes qualify; process is set just
    // before, so it is non-null whenever the index is not negative.
    return 0;
}

void EditEventLink(CDocumentState& state, CChartEvents& events, UINT caption) {
    const CEvent* event = LinkEvent(state);
    if (event == nullptr) {
        return;
    }
    std::string text = event->GetText();
    // Insert starts from an empty link even when the event already has one; edit starts from the
    // current link.
    std::string link = caption == kInsertCaption ? std::string() : event->GetHyperlink();
    if (!EditLink(caption, text, link)) {
        return;
    }
    // The copy is made only after OK; the original stays in the selection until it is replaced
    // below.
    std::unique_ptr<CEvent> changed = events.CopyEvent(*event);
    if (changed == nullptr) {
        return;
    }
    // A cancel or a failed copy returns before this transaction is opened.
    const CEditTransaction edit(state.GetUndoHistory(), ChartChange::Objects);
    changed->SetText(text);
    changed->SetHyperlink(link);
    state.ReplaceSelAt(state.GetHeadSelPosition(), changed.release(), SelReplaceMode::KeepAtTail);
}

void EditYogoLink(CDocumentState& state, UINT caption) {
    CKoutei* process = nullptr;
    const int index = LinkYogoIndex(state, &process);
    if (index < 0) {
        return;
    }
    const CYogo* term = process->GetYogo(index);
    std::string text = term->GetText();
    std::string link = caption == kInsertCaption ? std::string() : term->GetHyperlink();
    if (!EditLink(caption, text, link)) {
        return;
    }
    // The process is copied with KeepNumber::Yes, and the term is then changed in the copy.
    std::unique_ptr<CKoutei> changed = state.CopyKoutei(process, KeepNumber::Yes);
    if (changed == nullptr) {
        return;
    }
    const CEditTransaction edit(state.GetUndoHistory(), ChartChange::Terms);
    // The copy's term at the same index is changed, not the original's.
    CYogo* copy = changed->GetYogo(index);
    copy->SetText(text);
    copy->SetHyperlink(link);
    state.ReplaceSelAt(state.GetHeadSelPosition(), changed.release(), SelReplaceMode::KeepAtTail);
}

} // namespace

void OnEventLinkInsert(CDocumentState& state, CChartEvents& events) {
    EditEventLink(state, events, kInsertCaption);
}

void OnEventLinkEdit(CDocumentState& state, CChartEvents& events) {
    EditEventLink(state, events, kEditCaption);
}

void OnEventLinkOpen(CDocumentState& state) {
    if (const CEvent* event = LinkEvent(state); event != nullptr) {
        // After the link is handed to the desktop, the selection is cleared.
        OpenUrlShortcut(event->GetHyperlink());
        state.UnselectAll(TRUE);
    }
}

void OnUpdateEventLinkInsert(const CDocumentState& state, CCmdUI* cmdUI) {
    const CEvent* event = LinkEvent(state);
    // Insert is offered only for an event without a link.
    cmdUI->Enable(event != nullptr && event->GetHyperlink().empty() ? TRUE : FALSE);
}

void OnUpdateEventLinkEdit(const CDocumentState& state, CCmdUI* cmdUI) {
    const CEvent* event = LinkEvent(state);
    // Edit needs an event with a link; the events table also uses this check for the open command.
    cmdUI->Enable(event != nullptr && !event->GetHyperlink().empty() ? TRUE : FALSE);
}

void OnYogoLinkInsert(CDocumentState& state) {
    EditYogoLink(state, kInsertCaption);
}

void OnYogoLinkEdit(CDocumentState& state) {
    EditYogoLink(state, kEditCaption);
}

void OnYogoLinkOpen(CDocumentState& state) {
    CKoutei* process = nullptr;
    const int index = LinkYogoIndex(state, &process);
    if (index >= 0) {
        // The selection is cleared only when a term was found and its link opened.
        OpenUrlShortcut(process->GetYogo(index)->GetHyperlink());
        state.UnselectAll(TRUE);
    }
}

void OnUpdateYogoLinkInsert(const CDocumentState& state, CCmdUI* cmdUI) {
    CKoutei* process = nullptr;
    const int index = LinkYogoIndex(state, &process);
    // The term is dereferenced only when the index is not negative, which is also when process is
    // set.
    cmdUI->Enable(index >= 0 && process->GetYogo(index)->GetHyperlink().empty() ? TRUE : FALSE);
}

void OnUpdateYogoLinkEdit(const CDocumentState& state, CCmdUI* cmdUI) {
    CKoutei* process = nullptr;
    const int index = LinkYogoIndex(state, &process);
    // Same check as insert with the test reversed: the term must already have a link.
    cmdUI->Enable(index >= 0 && !process->GetYogo(index)->GetHyperlink().empty() ? TRUE : FALSE);
}

} // namespace tembra
