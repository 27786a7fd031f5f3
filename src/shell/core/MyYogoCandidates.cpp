/*
 * Appends the distinct non-empty texts of a chart to a caller's list, keeping the order in which
 * they are first met and skipping any text already in the list, including those the caller put
 * there. AddChartCandidates walks the selection before all objects, so the texts of selected terms
 * and events come first, and then adds the item table's cells.
 */
#include "shell/core/MyYogoCandidates.h"

#include "document/state/DocumentState.h"
#include "model/Event.h"
#include "model/Koumoku.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "model/Yogo.h"

#include <algorithm>

namespace tembra {

namespace {

void AddOnce(const std::string& text, std::vector<std::string>& list) {
    if (!text.empty() && std::ranges::find(list, text) == list.end()) {
        list.push_back(text);
    }
}

void AddObject(const CDataHeader* object, const MyYogoCandidateKinds& kinds,
               std::vector<std::string>& list) {
    if (kinds.terms) {
        if (const auto* process = DynamicDowncast<CKoutei>(object)) {
            // The walk stops at kMaxYogo even if GetYogoCount reports more, and a missing term is
            // skipped.
            for (int i = 0; i < process->GetYogoCount() && i < CKoutei::kMaxYogo; ++i) {
                if (const CYogo* term = process->GetYogo(i)) {
                    AddOnce(term->GetText(), list);
                }
            }
        }
    }
    if (kinds.events) {
        if (const auto* event = DynamicDowncast<CEvent>(object)) {
            AddOnce(event->GetText(), list);
        }
    }
}

} // namespace

void AddChartCandidates(const CDocumentState& state, const MyYogoCandidateKinds& kinds,
                        std::vector<std::string>& list) {
    if (kinds.terms || kinds.events) {
        // An object in both lists adds its text once, because AddOnce drops the repeat.
        for (const auto* objects : {&state.GetSelList(), &state.GetObjList()}) {
            for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
                AddObject(objects->GetNext(pos), kinds, list);
            }
        }
    }
    if (kinds.items) {
        const CKoumoku& table = state.GetKoumokuTable();
        int columns = 0;
        // Rows may differ in length, so the widest row sets the column range. Columns and rows are
        // walked from the last back: with 2 rows of 3 cells the order is (2,1), (2,0), (1,1),
        // (1,0), (0,1), (0,0).
        for (int row = 0; row < table.GetRowCount(); ++row) {
            columns = std::max(columns, table.GetColCount(row));
        }
        for (int column = columns - 1; column >= 0; --column) {
            for (int row = table.GetRowCount() - 1; row >= 0; --row) {
                // A cell beyond this row's count is skipped.
                if (column >= table.GetColCount(row)) {
                    continue;
                }
                if (const auto* cell = DynamicDowncast<CKoumokuData>(table.GetAt(column, row))) {
                    AddOnce(cell->GetText(), list);
                }
            }
        }
    }
}

} // namespace tembra
