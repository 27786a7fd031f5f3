// What the parts of the schedule document tell its views, and the two flags that go with it: an
// object to redraw (unless redrawing is held, as while a batch of objects is added), a change of
// a kind that names no object, and additions that mark the document modified and changed since
// its last save (the flag that drives the auto-save).
//
// Every change reaches the views as one notice (ChartChangeNotice: the kinds of change and the
// objects), through IChartChangeListener. Within an edit transaction an object redrawn is
// collected, and the views take what it covers as it is then; when the outermost edit ends, one
// notice goes to every view of the document, which repaints what the objects covered once, and to
// the document's parts (what is drawn from the objects, the resource charts, follows them).
// Outside any edit an object redrawn is a notice of its own at once, naming only it; a redraw of
// the whole chart is a notice of the kind Whole.
#pragma once

#include "document/state/ChartChange.h"
#include "document/state/ChartChangeNotice.h"
#include "document/state/ChartNamedObjects.h"
#include "platform/Document.h"
#include "platform/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tembra {

class CDataHeader;
class CObject;
class IChartChangeListener;

class CChartNotifier {
public:
    explicit CChartNotifier(CDocument& document) : m_document(document) {}
    CChartNotifier(const CChartNotifier&) = delete;
    CChartNotifier& operator=(const CChartNotifier&) = delete;

    // Every view redraws the object, a change of the kinds given (a selection says Selection),
    // unless redrawing is held: within an edit in its notice, when it ends; outside any edit at
    // once, as a notice naming only it. No object: the whole chart (the kind Whole). This is the
    // one way to ask for a redraw; the records' seams (processes, shapes, resource charts) ask
    // through it too.
    void RedrawObject(CObject* object, ChartChange change = ChartChange::None);
    // A part of the document that hears every change notice; parts live as long as the document
    // (the views are reached through the document's own list of them).
    void AddChangeListener(std::function<void(const ChartChangeNotice&)> listener) {
        m_changeListeners.push_back(std::move(listener));
    }

    // An edit transaction opens and ends (CEditTransaction); only the outermost one's end tells.
    void BeginEdit() {
        if (m_editDepth++ == 0) {
            m_named.Begin();
        }
    }
    void EndEdit(ChartChange change);
    // A change that is no edit of the chart and no undo step (the printer chosen anew, the layers
    // shown, everything selected, the whole chart redrawn: Whole): told as the notice of an edit
    // of its own, or with the open edit's (once, with whatever else the edit changed). The
    // objects make redraws are named in that one notice.
    void Tell(ChartChange change, const std::function<void()>& make = {});
    BOOL IsInEdit() const { return m_editDepth > 0 ? TRUE : FALSE; }
    // The document is modified and changed since its last save.
    void MarkChanged() {
        m_document.SetModifiedFlag(TRUE);
        m_bChanged = TRUE;
    }

    // How many of the document's updates of its views named the records they changed (each
    // record redrawn, which takes a new stamp): what is kept per object follows those, while the
    // others may have changed anything.
    std::uint64_t GetObjectUpdateCount() const { return m_objectUpdates; }
    // How many times a record was redrawn (each time it takes a new stamp), held or not; the
    // last of them are remembered, so that what is kept per record catches up with the few
    // changed since it was made instead of looking at every record again.
    std::uint64_t GetTouchCount() const { return m_touches; }
    // Visits the records redrawn since the touch count was since, the earliest first (a record
    // as often as it was redrawn; an address may be one freed since); false, visiting nothing,
    // when more were redrawn since than are remembered.
    template <class Visit> bool ForEachTouchedSince(std::uint64_t since, Visit visit) const {
        if (since > m_touches || m_touches - since > kRememberedTouches) {
            return false;
        }
        for (std::uint64_t n = since; n < m_touches; ++n) {
            visit(m_touched[n % kRememberedTouches]);
        }
        return true;
    }

    // The framework document whose views hear the notices: its modified flag and its title, for a
    // reader of the state that changes them without the whole document.
    CDocument& GetDocument() const { return m_document; }

    BOOL IsRedrawHeld() const { return m_bRedrawHold; }
    void SetRedrawHold(BOOL hold) { m_bRedrawHold = hold; }
    BOOL GetChangedFlag() const { return m_bChanged; }
    void SetChangedFlag(BOOL changed) { m_bChanged = changed; }

private:
    static constexpr std::size_t kRememberedTouches = 256;

    // A record redrawn takes a new stamp and is remembered; null for an object that is no record.
    CDataHeader* Touched(CObject* object);
    void Touched(CDataHeader& record);
    // The record just stamped is remembered among the last touched.
    void Remember(const CDataHeader& record);
    // An object redrawn within the open edit: named in its notice, and placed by the views now.
    void Collect(CObject& object);
    // The views that hear the objects redrawn within an edit are the document's views cast to
    // listeners, worked out again only when the list of views or a view's class has changed: an
    // edit of the whole chart redraws every object, and a cast per object and view searches the
    // view's classes each time. views: the document's; false when it has more than are kept.
    bool ViewListenersKnown(const std::vector<CView*>& views);

    CDocument& m_document;
    BOOL m_bRedrawHold = FALSE;
    BOOL m_bChanged = FALSE;
    std::vector<std::function<void(const ChartChangeNotice&)>> m_changeListeners;
    int m_editDepth = 0;
    std::uint64_t m_objectUpdates = 0;
    std::uint64_t m_touches = 0;
    std::array<const CDataHeader*, kRememberedTouches> m_touched{};
    // The notice of the open edit, and the objects it names already (an edit of many objects
    // names each once without searching the list).
    ChartChangeNotice m_pending;
    ChartNamedObjects m_named;
    struct ViewListener {
        const CView* view = nullptr;
        // The view's class when it was cast: a view freed and another made at its address is
        // cast alike only when it is of the same class.
        const std::type_info* type = nullptr;
        IChartChangeListener* listener = nullptr;
    };
    static constexpr std::size_t kKeptViews = 8;
    std::array<ViewListener, kKeptViews> m_viewListeners{};
    std::size_t m_viewListenerCount = 0;
    // The whole chart is redrawn when the edit ends: the objects could not all be collected.
    BOOL m_bRedrawAllAtEnd = FALSE;
    // The notice names an object that is no record (a band of dates, a hatching, an embedded
    // item): it counts as no update of named records.
    bool m_namesOther = false;
};

} // namespace tembra
