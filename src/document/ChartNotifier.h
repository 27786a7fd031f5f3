// What the parts of the schedule document tell its views, and the two flags that go with it: an
// object to redraw (unless redrawing is held, as while a batch of objects is added), the whole
// chart to redraw, and additions that mark the document modified and changed since its last save
// (the flag that drives the auto-save). After each object redrawn, the document is told (so that
// what is drawn from the objects, the resource charts, follows them); while an edit transaction is
// open that waits until the edit ends, and then comes once with the edit's change notice.
#pragma once

#include "document/ChartChange.h"
#include "platform/Document.h"
#include "platform/Types.h"

#include <functional>
#include <utility>

namespace tembra {

class CObject;

class CChartNotifier {
public:
    explicit CChartNotifier(CDocument& document) : m_document(document) {}
    CChartNotifier(const CChartNotifier&) = delete;
    CChartNotifier& operator=(const CChartNotifier&) = delete;

    // Every view redraws the object (the update's hint object), unless redrawing is held.
    void RedrawObject(CObject* object) {
        if (!m_bRedrawHold) {
            m_document.UpdateAllViews(nullptr, 0, object);
            if (m_editDepth > 0) {
                m_bRedrawnInEdit = TRUE;
            } else if (m_objectRedrawn) {
                m_objectRedrawn();
            }
        }
    }
    // What the document does after an object was redrawn.
    void SetObjectRedrawn(std::function<void()> then) { m_objectRedrawn = std::move(then); }
    // Who hears the one change notice of each edit (the kinds of change it made).
    void SetChangeListener(std::function<void(ChartChange)> listener) {
        m_changeListener = std::move(listener);
    }

    // An edit transaction opens and ends (CEditTransaction); only the outermost one's end tells.
    void BeginEdit() { ++m_editDepth; }
    void EndEdit(ChartChange change) {
        m_pendingChange = m_pendingChange | change;
        if (m_editDepth > 0 && --m_editDepth > 0) {
            return;
        }
        const ChartChange notice = m_pendingChange;
        const BOOL redrawn = m_bRedrawnInEdit;
        m_pendingChange = ChartChange::None;
        m_bRedrawnInEdit = FALSE;
        if (redrawn && m_objectRedrawn) {
            m_objectRedrawn();
        }
        // An edit that only ended the undo step (a change of mode) changed nothing to tell.
        if (m_changeListener && notice != ChartChange::None) {
            m_changeListener(notice);
        }
    }
    BOOL IsInEdit() const { return m_editDepth > 0 ? TRUE : FALSE; }
    // Every view redraws the object, held or not (a record asking for its own redraw).
    void UpdateAllViewsWith(CObject* object) { m_document.UpdateAllViews(nullptr, 0, object); }
    // Every view redraws the whole chart.
    void RedrawAll() { m_document.UpdateAllViews(nullptr); }
    // The document is modified and changed since its last save.
    void MarkChanged() {
        m_document.SetModifiedFlag(TRUE);
        m_bChanged = TRUE;
    }

    BOOL IsRedrawHeld() const { return m_bRedrawHold; }
    void SetRedrawHold(BOOL hold) { m_bRedrawHold = hold; }
    BOOL GetChangedFlag() const { return m_bChanged; }
    void SetChangedFlag(BOOL changed) { m_bChanged = changed; }

private:
    CDocument& m_document;
    BOOL m_bRedrawHold = FALSE;
    BOOL m_bChanged = FALSE;
    std::function<void()> m_objectRedrawn;
    std::function<void(ChartChange)> m_changeListener;
    int m_editDepth = 0;
    BOOL m_bRedrawnInEdit = FALSE;
    ChartChange m_pendingChange = ChartChange::None;
};

} // namespace tembra
