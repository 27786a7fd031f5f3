// What the resource gestures (CShigenAttachGesture, CShigenPickGesture, CShigenTransferGesture)
// ask of the view: the hits of processes with resources, the edit window showing the first one
// picked, and the carry of a process's resources to another, made on copies of the processes, so
// that one undo gives them back.
#include "document/AppState.h"
#include "document/ChartLayers.h"
#include "document/parts/ChartResources.h"
#include "document/seams/DocumentSeams.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "model/ConfigOperation.h"
#include "model/Koutei.h"
#include "model/LayerSet.h"
#include "model/RecordCast.h"
#include "model/Shigen.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/KouteiRoute.h"
#include "view/core/ClickSelection.h"
#include "view/core/ProcessReach.h"
#include "view/core/ProcessRowIndex.h"
#include "view/core/ShigenStep.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tembra {

namespace {

constexpr UINT kNoShigenCopy = 5108; // "メモリ不足で資源データの複製ができません"

// Selects the processes whose line passes through the box: the unselected ones (kHitObjects),
// the selected ones counted (kHitSelection). 1 when any was met, the first in out.
int HitProcessesIn(CDocumentState& state, const CChartLayers& layers, CProcessRowIndex& rows,
                   const CPageLayout& layout, CDC* dc, const CRect& box, CKoutei** out,
                   UINT flags) {
    int bits = 0;
    const auto note = [&](CKoutei* process) {
        if (bits == 0 && out != nullptr) {
            *out = process;
        }
        bits = 1;
    };
    // Only the processes that may reach the box have their lines followed.
    const CProcessReach reach(layout, box);
    const auto hit = [&](const CKoutei& process) {
        return HitTestPart(process, layout, dc, box.left, box.top, box.right, box.bottom, kHitLine,
                           0) != 0;
    };
    if ((flags & kHitSelection) != 0) {
        for (POSITION pos = state.GetHeadSelPosition(); pos != nullptr;) {
            CKoutei* process = AsKoutei(state.GetNextSel(pos));
            if (process != nullptr && !reach.FarAway(*process) && hit(*process)) {
                note(process);
            }
        }
    }
    if ((flags & kHitObjects) == 0) {
        return bits;
    }
    const auto hits = [&](POSITION at) {
        CKoutei* process = AsKoutei(state.GetObjAt(at));
        return process != nullptr && !reach.FarAway(*process) &&
               layers.IsObjectLayerVisible(process) == CLayerSet::kShown && hit(*process);
    };
    const auto take = [&](POSITION at) {
        CKoutei* process = AsKoutei(state.GetObjAt(at));
        process->Select();
        state.SelectAt(at);
        note(process);
    };
    // The processes of the rows near the box that it meets, taken in the order of the object
    // list (a hit does not depend on what is selected); the whole list when the index cannot
    // tell.
    std::vector<POSITION> near;
    if (rows.Near(reach, near)) {
        near.erase(std::remove_if(near.begin(), near.end(), [&](POSITION at) { return !hits(at); }),
                   near.end());
        if (rows.KeepListed(near)) {
            for (const POSITION at : near) {
                take(at);
            }
            return bits;
        }
    }
    for (POSITION pos = state.GetHeadObjPosition(); pos != nullptr;) {
        const POSITION at = pos;
        state.GetNextObj(pos);
        if (hits(at)) {
            take(at);
        }
    }
    return bits;
}

} // namespace

int CTembraView::HitResourceProcess(CDC* dc, const CMouseEvent& mouse, CKoutei** out, UINT flags) {
    if (out != nullptr) {
        *out = nullptr;
    }
    const CPoint point = mouse.GetPoint();
    CRect box;
    if (mouse.IsShift()) {
        box = CRect(point.x - 2, point.y + 2, point.x + 2, point.y - 2);
    } else {
        int half = m_layout.GetScaledKouteiSize();
        if ((flags & kHitNarrow) != 0) {
            half = std::max(half / 2, 1);
        }
        const int row = m_layout.YToRow(point.y);
        box = CRect(point.x - half, m_layout.RowToY(row, -1), point.x + half,
                    m_layout.RowToY(row, 1));
    }
    return HitProcessesIn(*GetChartState(), GetChartLayers(), ProcessRows(), m_layout, dc, box, out,
                          flags);
}

int CTembraView::HitResourceArea(CDC* dc, const CMouseEvent& mouse, CKoutei** out, UINT flags) {
    if (out != nullptr) {
        *out = nullptr;
    }
    const CPoint start = mouse.GetStartPoint();
    const CPoint last = mouse.GetLastPoint();
    CRect box;
    if (start == last) {
        const int row = m_layout.YToRow(start.y);
        box = CRect(start.x - 1, m_layout.RowToY(row, -1), start.x + 1, m_layout.RowToY(row, 1));
    } else {
        box = CRect(std::min(start.x, last.x), std::max(start.y, last.y), std::max(start.x, last.x),
                    std::min(start.y, last.y));
        if (m_layout.IsScrolledDown() != FALSE) {
            const CRect chart = m_layout.GetChartRect();
            box.top = std::min(box.top, chart.top);
            box.bottom = std::max(box.bottom, chart.bottom);
        }
    }
    return HitProcessesIn(*GetChartState(), GetChartLayers(), ProcessRows(), m_layout, dc, box, out,
                          flags);
}

CProcessRowIndex& CTembraView::ProcessRows() {
    if (!m_processRows || &m_processRows->GetState() != GetChartState()) {
        m_processRows =
            std::make_unique<CProcessRowIndex>(*GetChartState(), GetDocumentSeams().PageLayout());
    }
    return *m_processRows;
}

void CTembraView::ShowFirstShigenProcess() {
    CDocumentState& state = *GetChartState();
    if (CAppState* app = GetAppState()) {
        app->ShowShigenKoutei(AsKoutei(state.GetSelAt(state.GetHeadSelPosition())));
    }
}

BOOL CTembraView::CarryResources(CKoutei* source, CKoutei* target, bool moving) {
    CDocumentState& state = *GetChartState();
    // Nothing changes until every copy is made: a resource list that cannot be copied leaves
    // both processes as they were.
    std::unique_ptr<CShigen> carried;
    if (const CShigen* resources = source->GetShigen()) {
        carried = CChartResources::CopyShigen(*resources);
    }
    if (!carried) {
        AfxMessageBox(kNoShigenCopy);
        return FALSE;
    }
    std::unique_ptr<CShigen> emptied = moving ? CChartResources::CreateShigen() : nullptr;
    if (moving && !emptied) {
        AfxMessageBox(kNoShigenCopy);
        return FALSE;
    }
    // A process that cannot be copied says so itself.
    std::unique_ptr<CKoutei> targetCopy = state.CopyKoutei(target, KeepNumber::Yes);
    std::unique_ptr<CKoutei> sourceCopy =
        moving && targetCopy ? state.CopyKoutei(source, KeepNumber::Yes) : nullptr;
    if (!targetCopy || (moving && !sourceCopy)) {
        return FALSE;
    }
    // The source's label goes from where it stood.
    state.GetNotifier().RedrawObject(source);
    const CEditTransaction edit(state.GetUndoHistory(), ChartChange::Objects);
    targetCopy->SetShigen(std::move(carried));
    targetCopy->DeselectLines();
    targetCopy->DeselectStartLand();
    targetCopy->DeselectEndLand();
    if (moving) {
        sourceCopy->SetShigen(std::move(emptied));
        if (POSITION pos = state.FindSel(source)) {
            state.ReplaceSelAt(pos, sourceCopy.release(), SelReplaceMode::KeepAtTail);
        }
    }
    if (POSITION pos = state.FindSel(target)) {
        state.ReplaceSelAt(pos, targetCopy.release(), SelReplaceMode::Deselect);
    }
    return TRUE;
}

} // namespace tembra
