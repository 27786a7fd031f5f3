// The hyperlink commands of events (属性 > 行事 > ハイパーリンク) and terms (属性 > 用語), listed
// in the tables of those menus.
#pragma once

#include "platform/CmdUI.h"

namespace tembra {

class CChartEvents;
class CDocumentState;

// Insert (dialog 415 titled 5160), edit (5161) and open; the target is the one selected event
// (event mode) or the one selected process's only term, when that term is selected (term mode).
// Insert is enabled without a link, edit and open with one.
// The event's edits copy it through the events' part.
void OnEventLinkInsert(CDocumentState& state, CChartEvents& events);
void OnEventLinkEdit(CDocumentState& state, CChartEvents& events);
void OnEventLinkOpen(CDocumentState& state);
void OnUpdateEventLinkInsert(const CDocumentState& state, CCmdUI* cmdUI);
void OnUpdateEventLinkEdit(const CDocumentState& state, CCmdUI* cmdUI);
void OnYogoLinkInsert(CDocumentState& state);
void OnYogoLinkEdit(CDocumentState& state);
void OnYogoLinkOpen(CDocumentState& state);
void OnUpdateYogoLinkInsert(const CDocumentState& state, CCmdUI* cmdUI);
void OnUpdateYogoLinkEdit(const CDocumentState& state, CCmdUI* cmdUI);

} // namespace tembra
