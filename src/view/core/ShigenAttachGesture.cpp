#include "view/core/ShigenAttachGesture.h"

#include "document/AppState.h"
#include "document/TembraDoc.h"
#include "document/parts/ChartResources.h"
#include "model/ConfigOperation.h"
#include "model/Koutei.h"
#include "model/Shigen.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "view/core/TembraView.h"

#include <algorithm>
#include <vector>

namespace tembra {

namespace {

using Step = ShigenStep;

constexpr UINT kNoShigenNames = 5104; // "資源名称が入力されていません。..."
constexpr UINT kNoQuantities = 5105;  // "工数が１つも設定されていません。..."

} // namespace

BOOL CShigenAttachGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent&) {
    return view.StartOnPress<CShigenAttachGesture>(dc);
}

void CShigenAttachGesture::Clicked(CDC* dc) {
    CTembraDoc& doc = *m_view.GetDocument();
    CKoutei* hit = nullptr;
    if (m_view.HitResourceProcess(dc, Mouse(), &hit, kHitAll) == 0 || hit == nullptr) {
        return;
    }
    if (doc.GetState().GetShigenNames().empty()) {
        AfxMessageBox(kNoShigenNames);
        doc.ClearAllSelections(RestoreSavedMode::No);
        return;
    }
    CAppState* state = GetAppState();
    const std::vector<CShigenData> rows =
        state != nullptr ? state->GetShigenInputEntries() : std::vector<CShigenData>();
    if (std::none_of(rows.begin(), rows.end(),
                     [](const CShigenData& row) { return row.GetQuantity() != 0; })) {
        AfxMessageBox(kNoQuantities);
        doc.ClearAllSelections(RestoreSavedMode::No);
        return;
    }
    // The window's rows are a stamp: the process clicked takes them in one undo step (a copy
    // with them takes its place), and the window applies to it from now on.
    Go(Step::Changing);
    const CKoutei* given = doc.GetResources().GiveShigen(*hit, rows);
    doc.ClearAllSelections(RestoreSavedMode::No);
    if (state != nullptr) {
        state->SetShigenInputKoutei(given != nullptr ? given : hit);
    }
}

} // namespace tembra
