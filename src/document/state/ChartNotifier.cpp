#include "document/state/ChartNotifier.h"

#include "document/state/ChartChangeListener.h"
#include "model/DataHeader.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <typeinfo>
#include <vector>

namespace tembra {

namespace {

// The kinds of change a notice may name its objects for: any other may have changed what every
// object looks like.
constexpr unsigned kObjectKinds = static_cast<unsigned>(ChartChange::Objects) |
                                  static_cast<unsigned>(ChartChange::Terms) |
                                  static_cast<unsigned>(ChartChange::Selection);

} // namespace

CDataHeader* CChartNotifier::Touched(CObject* object) {
    // A record redrawn takes a new stamp, held or not: it is redrawn because it changed. Told
    // by its class record, which an edit of the whole chart reads far faster than a C++ cast.
    auto* record = DynamicDowncast<CDataHeader>(object);
    if (record != nullptr) {
        Touched(*record);
    }
    return record;
}

void CChartNotifier::Touched(CDataHeader& record) {
    record.Touch();
    Remember(record);
}

void CChartNotifier::Remember(const CDataHeader& record) {
    m_touched[m_touches % kRememberedTouches] = &record;
    ++m_touches;
}

void CChartNotifier::RedrawObject(CObject* object, ChartChange change) {
    // The record takes its new stamp once, where it is named (an edit of everything names every
    // object of the chart).
    if (m_bRedrawHold) {
        Touched(object);
        return;
    }
    if (object == nullptr) {
        Tell(change | ChartChange::Whole);
        return;
    }
    // Outside any edit, a notice of its own: opened and told at once.
    Tell(change, [this, object] { Collect(*object); });
}

void CChartNotifier::Tell(ChartChange change, const std::function<void()>& make) {
    // Ended however make leaves: an exception out of it still tells what it changed so far.
    struct Told {
        CChartNotifier& notifier;
        ChartChange change;
        ~Told() { notifier.EndEdit(change); }
    };
    BeginEdit();
    const Told told{*this, change};
    if (make) {
        make();
    }
}

void CChartNotifier::Collect(CObject& object) {
    auto* record = DynamicDowncast<CDataHeader>(&object);
    const std::uint64_t stampBefore = record != nullptr ? record->GetStamp() : 0;
    if (record != nullptr) {
        record->TouchNamed();
        Remember(*record);
    } else {
        m_namesOther = true;
    }
    try {
        if (m_named.Name(object, record, stampBefore)) {
            m_pending.objects.push_back(&object);
        }
    } catch (const std::bad_alloc&) {
        // Which objects changed is no longer known: the edit ends as a redraw of everything.
        m_bRedrawAllAtEnd = TRUE;
    }
    // Each time, not once per object: an object changed in place covers what it covers now, and
    // an address freed within the edit may come back as another object.
    const std::vector<CView*>& views = m_document.GetViews();
    if (views.empty()) {
        return;
    }
    if (!ViewListenersKnown(views)) {
        for (CView* view : views) {
            if (auto* listener = dynamic_cast<IChartChangeListener*>(view)) {
                listener->TakeObjectArea(object);
            }
        }
        return;
    }
    const std::size_t count = m_viewListenerCount;
    for (std::size_t i = 0; i < count; ++i) {
        if (IChartChangeListener* listener = m_viewListeners[i].listener) {
            listener->TakeObjectArea(object);
        }
    }
}

bool CChartNotifier::ViewListenersKnown(const std::vector<CView*>& views) {
    if (views.size() > kKeptViews) {
        return false;
    }
    const auto same = [](const CView* view, const ViewListener& known) {
        return view == known.view && &typeid(*view) == known.type;
    };
    if (views.size() == m_viewListenerCount &&
        std::equal(views.begin(), views.end(), m_viewListeners.begin(), same)) {
        return true;
    }
    m_viewListenerCount = views.size();
    for (std::size_t i = 0; i < views.size(); ++i) {
        CView* view = views[i];
        m_viewListeners[i] = {view, &typeid(*view), dynamic_cast<IChartChangeListener*>(view)};
    }
    return true;
}

void CChartNotifier::EndEdit(ChartChange change) {
    m_pending.kinds = m_pending.kinds | change;
    if (m_editDepth > 0 && --m_editDepth > 0) {
        return;
    }
    ChartChangeNotice notice = std::exchange(m_pending, ChartChangeNotice{});
    const bool namesOther = std::exchange(m_namesOther, false);
    if (std::exchange(m_bRedrawAllAtEnd, FALSE) != FALSE) {
        // Told with the rest, so that each view repaints the whole chart once for the edit.
        notice.kinds = notice.kinds | ChartChange::Whole;
    }
    // Emptied without allocating, so that it cannot throw.
    m_named.Clear();
    // An edit ends in a destructor: what cannot be told for want of memory is a repaint lost,
    // never an exception out of it.
    try {
        // An edit that only ended the undo step (a change of mode) and redrew nothing has nothing
        // to tell.
        if (notice.kinds != ChartChange::None || !notice.objects.empty()) {
            if (!notice.objects.empty() && !namesOther &&
                (static_cast<unsigned>(notice.kinds) & ~kObjectKinds) == 0) {
                ++m_objectUpdates;
            }
            m_document.TellAllViews([&notice](CView& view) {
                if (auto* listener = dynamic_cast<IChartChangeListener*>(&view)) {
                    listener->OnChartChange(notice);
                }
            });
            for (const auto& listener : m_changeListeners) {
                listener(notice);
            }
        }
    } catch (const std::bad_alloc&) {
    }
    // The list's room serves the next edit (unless one told above has begun to fill it): an edit
    // of the whole chart names every object, and a list grown anew each time copies it over and
    // over.
    notice.objects.clear();
    if (m_pending.objects.empty() && m_pending.objects.capacity() < notice.objects.capacity()) {
        m_pending.objects.swap(notice.objects);
    }
}

} // namespace tembra
