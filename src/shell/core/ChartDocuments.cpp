/*
 * Decides which open charts may be closed when another is opened. IsEmptyChart is true when the
 * sum of the document's object, selection, Koumoku column, Shincyoku, Zukei and embedded item
 * counts is zero. DocumentsToClose keeps, in input order, every document other than opened that is
 * unmodified and empty.
 */
#include "shell/core/ChartDocuments.h"

#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/parts/EmbeddedItems.h"

namespace tembra {

bool IsEmptyChart(CTembraDoc& document) {
    return document.GetState().GetObjCount() + document.GetState().GetSelCount() +
               document.GetKoumokuCells().GetKoumokuColCount() +
               document.GetState().GetShincyokuList().GetCount() +
               document.GetState().GetZukeiCount() + document.GetEmbeddedItems().CountCntrItems() ==
           0;
}

std::vector<CTembraDoc*> DocumentsToClose(const std::vector<CTembraDoc*>& documents,
                                          const CTembraDoc* opened) {
    std::vector<CTembraDoc*> closing;
    for (CTembraDoc* document : documents) {
        if (document != opened && !document->IsModified() && IsEmptyChart(*document)) {
            closing.push_back(document);
        }
    }
    return closing;
}

} // namespace tembra
