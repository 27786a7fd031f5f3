#include "view/core/ShigenAttachGesture.h"

#include "document/AppState.h"
#include "document/ChartResources.h"
#include "document/EditTransaction.h"
#include "document/TembraDoc.h"
#include "model/ConfigOperation.h"
#include "model/Koutei.h"
#include "model/Shigen.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "view/core/TembraView.h"

namespace tembra {

namespace {

using Step = ShigenStep;

constexpr UINT kNoShigenNames = 5104; // "資源名称が入力されていません。..."
constexpr UINT kNoQuantities = 5105;  // "工数が１つも設定されていません。..."

} // namespace

BOOL CShigenAttachGesture::Begin(CTembraView& view, CDC* dc) {
    return view.StartOnPress<CShigenAttachGesture>(dc);
}

void CShigenAttachGesture::Clicked(CDC* dc) {
    CTembraDoc& doc = *m_view.GetDocument();
    CKoutei* hit = nullptr;
    if (m_view.HitResourceProcess(dc, m_view.GetMouseEvent(), &hit, kHitAll) == 0 ||
        hit == nullptr) {
        return;
    }
    CAppState* state = GetAppState();
    // The input window is for one process at a time: a click makes it the process's own, and
    // only rows typed while it was for no process are given to the process clicked.
    if (state == nullptr || hit == state->GetShigenInputKoutei() ||
        !state->HasShigenInputForNone()) {
        doc.ClearAllSelections(RestoreSavedMode::No);
        if (state != nullptr) {
            state->SetShigenInputKoutei(hit, true);
        }
        return;
    }
    if (doc.GetShigenNames().empty()) {
        AfxMessageBox(kNoShigenNames);
        doc.ClearAllSelections(RestoreSavedMode::No);
        return;
    }
    std::unique_ptr<CShigen> rows = CChartResources::CreateShigen();
    if (!rows) {
        return;
    }
    for (const CShigenData& row : state->GetShigenInputEntries()) {
        if (row.GetQuantity() != 0) {
            rows->AddShigenData(std::make_unique<CShigenData>(row));
        }
    }
    if (rows->GetCount() == 0) {
        AfxMessageBox(kNoQuantities);
        doc.ClearAllSelections(RestoreSavedMode::No);
        return;
    }
    // The change passes at once: the process becomes a copy with the new resources, and the
    // window is the copy's from now on.
    Go(Step::Changing);
    const CKoutei* given = nullptr;
    {
        const CEditTransaction edit(doc.GetUndoHistory(), ChartChange::Objects);
        if (std::unique_ptr<CKoutei> copy = doc.CopyKoutei(hit, KeepNumber::Yes)) {
            copy->SetShigen(std::move(rows));
            if (POSITION pos = doc.FindSel(hit)) {
                given = copy.get();
                doc.ReplaceSelAt(pos, copy.release(), SelReplaceMode::KeepAtTail);
            }
        }
    }
    doc.ClearAllSelections(RestoreSavedMode::No);
    if (given != nullptr && (doc.FindObj(given) != nullptr || doc.FindSel(given) != nullptr)) {
        state->SetShigenInputKoutei(given, false);
    }
}

} // namespace tembra
