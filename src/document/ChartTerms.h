// The terms (用語) of a chart's processes: a new term with the defaults, and what the term menu
// and the find and replace dialog do to the terms of the selected processes: their attributes,
// their removal, and the search and replacement of their texts. Each changed process is replaced
// by a changed copy that keeps its number, recorded for undo.
//
// It reaches the lists, the selection, the undo history, the redraws, the object mode, the
// settings' term defaults and the copies of processes through their own parts, and replaces a
// process through CRecordedReplacement. Files: ChartTerms.cpp.
#pragma once

#include "document/TextFind.h"
#include "document/YogoAttrChange.h"
#include "document/state/ChartUndo.h"
#include "document/state/RecordedReplacement.h"
#include "model/ConfigOperation.h"
#include "model/SyokiSet.h"
#include "model/Yogo.h"
#include "platform/CmdUI.h"
#include "platform/Types.h"

#include <memory>
#include <string_view>

namespace tembra {

class CChartNotifier;
class CChartObjects;
class CChartSelection;
class CObjectFactory;

class CChartTerms {
public:
    CChartTerms(CChartObjects& objects, CChartSelection& selection, CChartUndo& undo,
                CChartNotifier& notifier, const CConfigOperation& operation, CSyokiSet& settings,
                CObjectFactory& factory)
        : m_objects(objects), m_selection(selection), m_undo(undo), m_notifier(notifier),
          m_operation(operation), m_syokiSet(settings), m_factory(factory),
          m_replacement(objects, selection, undo, notifier) {}
    CChartTerms(const CChartTerms&) = delete;
    CChartTerms& operator=(const CChartTerms&) = delete;

    // Message of the creators.
    static constexpr UINT kNoYogoDataMessage = 5024;

    // A new term with the label defaults of "YogoConfig" and the term font, no text; null after
    // message 5024.
    std::unique_ptr<CYogo> CreateYogo();
    // A copy of source; null after message 5024.
    static std::unique_ptr<CYogo> CopyYogo(const CYogo& source);

    // Each value the change gives goes to the terms (a font only with ownFont). In the term mode
    // (operation 1, 2, 3, 6 or 7) the selected terms of each selected process are changed on a
    // copy that replaces it (recorded), staying selected unless the colour changed. A text is cut
    // to 128 bytes on a character boundary and joins the term bar's history. Without a changed
    // process the values become the defaults of new terms.
    void SetYogoAttr(const YogoAttrChange& change);
    // Check of a term command from the first selected term (term mode) or else the defaults.
    void UpdateYogoAttrUI(CCmdUI* cmdUI);
    // Removes the selected terms of the selected processes, each process replaced by a copy
    // without them (recorded) that leaves the selection.
    void RemoveSelYogo();
    // Finds (mode other than 2) or replaces (mode 2, one undo step) findText in the terms of the
    // selected processes (their selected terms only with FindScope::SelectedOnly) and, with
    // FindScope::All, of the unselected ones: the whole text (TextMatch::Whole) or every
    // occurrence, never inside a double-byte character. Matching terms end selected with the
    // replaced text (cut to 128 bytes on a character boundary), the others unselected; exactly the
    // processes with a match end selected. Returns how many processes matched.
    int FindReplaceYogo(int mode, std::string_view findText, std::string_view replaceText,
                        TextMatch match, FindScope scope);

private:
    CChartObjects& m_objects;
    CChartSelection& m_selection;
    CChartUndo& m_undo;
    CChartNotifier& m_notifier;
    const CConfigOperation& m_operation;
    CSyokiSet& m_syokiSet;
    // The current layer and the copies of processes.
    CObjectFactory& m_factory;
    CRecordedReplacement m_replacement;
};

} // namespace tembra
