// The working calendar of a calendar-day chart: Settings > calendar, and another calendar taken
// in (the calendar dialog, File > Insert) with the processes following the days whose kind
// changed.
#include "document/CalendarUpdate.h"
#include "document/TembraDoc.h"
#include "document/state/ChartUndo.h"
#include "document/state/EditTransaction.h"
#include "model/CalendarRequests.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/KouteiMoveCaller.h"
#include "model/RecordCast.h"
#include "platform/QuietUi.h"
#include "platform/Sjis.h"
#include "platform/Ui.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tembra {

namespace {

// How far the day is through the period, in whole percent; a period without length is done.
int PercentDone(const CTime& day, const CTime& first, const CTime& last) {
    const double total = static_cast<double>((last - first).GetTotalSeconds());
    if (total <= 0.0) {
        return 100;
    }
    return static_cast<int>(static_cast<double>((day - first).GetTotalSeconds()) / total * 100.0);
}

} // namespace

void CCalendarUpdate::OnCalendar() {
    if (m_doc.GetState().GetSyokiSet().IsElapsed()) {
        return;
    }
    CCalendar edited;
    m_doc.GetState().GetWorkCalendar().CopyTo(&edited);
    CalendarSetRequest request;
    request.calendar = &edited;
    const CTime start = m_doc.GetState().GetSyokiSet().GetStartDate();
    request.year = start.GetYear();
    request.month = start.GetMonth();
    // An OK that changed no day is no edit: the history keeps what could be undone before.
    if (Ui().RunDialog(request) != IDOK ||
        m_doc.GetState().GetWorkCalendar().IsSameAs(&edited) != FALSE) {
        return;
    }
    const CEditTransaction edit(m_undo, ChartChange::Calendar | ChartChange::Objects);
    auto before = std::make_unique<CCalendar>();
    m_doc.GetState().GetWorkCalendar().CopyTo(before.get());
    if (UpdateCalendar(edited) != 0) {
        m_undo.AddOther(before.release());
        m_undo.GetNotifier().MarkChanged();
    }
}

void CCalendarUpdate::OnUpdateCalendar(CCmdUI* cmdUI) const {
    cmdUI->Enable(!m_doc.GetState().GetSyokiSet().IsElapsed() ? TRUE : FALSE);
}

int CCalendarUpdate::UpdateCalendar(CCalendar& calendar) {
    if (m_doc.GetState().GetWorkCalendar().IsSameAs(&calendar)) {
        return 0;
    }
    const bool holdsObjects =
        !m_doc.GetState().GetObjList().IsEmpty() || !m_doc.GetState().GetSelList().IsEmpty();
    if (m_doc.GetState().GetOperation().GetHolidayAuto() != 0 && holdsObjects) {
        // The question names what the adjustment would move for the choice of its box, each
        // worked out once on a copy when the box first shows it; nothing has changed yet.
        std::optional<CCalendarMoves> worked[2];
        bool tried[2] = {false, false};
        AutoAdjustRequest request;
        request.moves = [&](bool limitToPeriod) {
            const std::size_t choice = limitToPeriod ? 1 : 0;
            if (!tried[choice]) {
                worked[choice] = WorkOut(calendar, limitToPeriod);
                tried[choice] = true;
            }
            return worked[choice] ? worked[choice]->Lines()
                                  : Sjis::FromUtf8("（移る工程と行事を調べられませんでした）\n");
        };
        if (Ui().RunDialog(request) == IDOK) {
            Adjust(calendar, request.limitToPeriod);
        }
    }
    {
        // Within the edit that asked for it (the calendar dialog's, an insert's), which it joins.
        const CEditTransaction edit(m_undo, ChartChange::Calendar);
        calendar.CopyTo(&m_doc.GetState().GetWorkCalendar());
    }
    return 1;
}

std::optional<CCalendarMoves> CCalendarUpdate::WorkOut(const CCalendar& calendar,
                                                       bool limitToPeriod) {
    // The copy is the chart as its own form gives it back, with this chart's operation settings
    // (the adjustment reads "HolidayAuto"); making it asks nothing.
    std::unique_ptr<CTembraDoc> copy;
    {
        const CQuietUi quiet;
        std::vector<BYTE> bytes;
        if (m_doc.WriteNativeBytes(kCurrentFileVersion, bytes) != 0) {
            return std::nullopt;
        }
        std::string name = m_doc.GetPathName();
        if (CTembraDoc::GetStreamKind(name) != CTembraDoc::StreamKind::Native) {
            name = std::filesystem::path(name).replace_extension(".tbr").string();
        }
        copy = CTembraDoc::ReadDocumentBytes(bytes, name);
    }
    if (copy == nullptr) {
        return std::nullopt;
    }
    copy->GetState().GetOperation() = m_doc.GetState().GetOperation();
    // One edit, as on the chart (Settings > calendar, an insert): the day-by-day column edits
    // join it, and the records that tell what replaced what stay until the list is made.
    const CEditTransaction edit(copy->GetState().GetUndoHistory(),
                                ChartChange::Calendar | ChartChange::Objects);
    return copy->GetCalendarUpdate().Adjust(calendar, limitToPeriod);
}

CCalendarMoves CCalendarUpdate::Adjust(const CCalendar& calendar, bool limitToPeriod) {
    std::vector<CDataHeader*> order;
    for (const OwnedObList<CDataHeader>* list :
         {&m_doc.GetState().GetObjList(), &m_doc.GetState().GetSelList()}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            order.push_back(list->GetNext(pos));
        }
    }
    std::vector<PlacedObject> before;
    before.reserve(order.size());
    for (CDataHeader* object : order) {
        before.push_back(PlacedObject::Of(*object));
    }
    const std::size_t firstRecord = m_undo.GetUndoList().size();
    if (limitToPeriod) {
        MoveOverChangedDays(calendar, m_doc.GetState().GetSyokiSet().GetStartDate(),
                            m_doc.GetState().GetSyokiSet().GetEndDate());
    } else {
        MoveOverChangedDays(calendar, GetMinDate(), GetMaxDate());
    }
    const std::unordered_map<const CObject*, CDataHeader*> replacedBy = ReplacedSince(firstRecord);
    KeepObjectOrder(order, replacedBy);
    return ListMoves(order, before, replacedBy, calendar);
}

std::unordered_map<const CObject*, CDataHeader*>
CCalendarUpdate::ReplacedSince(std::size_t firstRecord) const {
    // Each record since firstRecord put a changed copy in the place of an object.
    std::unordered_map<const CObject*, CDataHeader*> replacedBy;
    const auto& records = m_undo.GetUndoList();
    for (std::size_t i = firstRecord; i < records.size(); ++i) {
        if (auto* copy = dynamic_cast<CDataHeader*>(records[i].GetNew());
            copy != nullptr && records[i].GetOld() != nullptr) {
            replacedBy[records[i].GetOld()] = copy;
        }
    }
    return replacedBy;
}

CCalendarUpdate::PlacedObject CCalendarUpdate::PlacedObject::Of(const CDataHeader& object) {
    PlacedObject placed;
    if (const CKoutei* process = AsKoutei(const_cast<CDataHeader*>(&object))) {
        placed.start = process->GetStartTime();
        placed.end = process->GetEndTime();
        placed.process = true;
    } else if (const CEvent* event = AsEvent(const_cast<CDataHeader*>(&object))) {
        placed.start = event->GetStartDate();
        placed.end = placed.start;
    }
    return placed;
}

CCalendarMoves
CCalendarUpdate::ListMoves(const std::vector<CDataHeader*>& order,
                           const std::vector<PlacedObject>& before,
                           const std::unordered_map<const CObject*, CDataHeader*>& replacedBy,
                           const CCalendar& calendar) const {
    const CTime periodFirst = m_doc.GetState().GetSyokiSet().GetStartDate();
    const CTime periodLast = m_doc.GetState().GetSyokiSet().GetEndDate();
    // A process's nodes stand on its start and its end (the start of the day after its last
    // one), an event on its day; its days run from the start to the day before its end.
    const auto lastDay = [](const PlacedObject& placed) {
        return placed.process && placed.end > placed.start ? placed.end - kOneDay : placed.end;
    };
    // What the chart holds now: an object the adjustment took out is in neither list.
    std::unordered_set<const CDataHeader*> held;
    for (const OwnedObList<CDataHeader>* list :
         {&m_doc.GetState().GetObjList(), &m_doc.GetState().GetSelList()}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            held.insert(list->GetNext(pos));
        }
    }
    CCalendarMoves moves;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const CDataHeader* object = order[i];
        for (auto it = replacedBy.find(object); it != replacedBy.end();
             it = replacedBy.find(object)) {
            object = it->second;
        }
        const bool removed = held.count(object) == 0;
        // A removed object is named as it stood (the object itself is gone with the edit).
        if (removed) {
            object = order[i];
        }
        const PlacedObject now = removed ? before[i] : PlacedObject::Of(*object);
        const PlacedObject& was = before[i];
        if (!removed && now.start == was.start && now.end == was.end) {
            continue;
        }
        CCalendarMoves::Move move;
        if (const CKoutei* process = AsKoutei(const_cast<CDataHeader*>(object))) {
            move.kind = CCalendarMoves::Kind::Process;
            move.name = process->GetYogoCount() > 0 && process->GetYogo(0) != nullptr
                            ? process->GetYogo(0)->GetText()
                            : std::string();
            if (move.name.empty()) {
                move.name = (process->IsRelationLine() != 0 ? Sjis::FromUtf8("関連線 ") : "") +
                            std::to_string(process->GetStartRow() + 1) + Sjis::FromUtf8("行目");
            }
        } else if (const CEvent* event = AsEvent(const_cast<CDataHeader*>(object))) {
            move.kind = CCalendarMoves::Kind::Event;
            move.name = event->GetText().empty()
                            ? std::to_string(event->GetStartRow() + 1) + Sjis::FromUtf8("行目")
                            : event->GetText();
        } else {
            continue;
        }
        move.wasFirst = was.start;
        move.wasLast = lastDay(was);
        move.first = now.start;
        move.last = lastDay(now);
        move.removed = removed;
        move.offDay = !removed && (calendar.IsHoliday(now.start) != FALSE ||
                                   calendar.IsHoliday(now.end) != FALSE);
        move.outside = !removed && (move.first < periodFirst || move.last > periodLast);
        moves.Add(std::move(move));
    }
    return moves;
}

void CCalendarUpdate::MoveOverChangedDays(const CCalendar& calendar, const CTime& first,
                                          const CTime& last) {
    CWaitCursor wait;
    CStatusTextScope status; // the progress goes when the work ends
    for (CTime day = first; day <= last; day += kOneDay) {
        char text[64];
        std::snprintf(text, sizeof text, "%s%d%%%s",
                      Sjis::FromUtf8("カレンダー更新中...( ").c_str(),
                      PercentDone(day, first, last), " )");
        Ui().SetStatusText(text);
        const BYTE now = m_doc.GetState().GetWorkCalendar().GetDayFlag(day.GetTime());
        const BYTE wanted = calendar.GetDayFlag(day.GetTime());
        // Only a day that turns from a working day into a holiday, or back, moves what follows
        // it. A day that keeps its kind under another flag (a rule holiday the user made a
        // working day, back to a plain working day) moves nothing: step 3 takes its flag over.
        // Each column edit sees the days before it already in their new state. A new holiday
        // is made after its insertion, which counts the day as the working day it was (with
        // "HolidayAuto" the insertion leaves out the holidays it spans).
        if (CCalendar::IsHolidayFlag(wanted) && !CCalendar::IsHolidayFlag(now)) {
            m_doc.InsertColumns(day, day + kOneDay, KouteiMoveCaller::Columns);
            m_doc.GetState().GetWorkCalendar().SetDayFlag(day.GetTime(), wanted);
        } else if (CCalendar::IsWorkingDayFlag(wanted) && CCalendar::IsHolidayFlag(now)) {
            m_doc.GetState().GetWorkCalendar().SetDayFlag(day.GetTime(), wanted);
            m_doc.PullColumnsEarlier(day, day + kOneDay, KouteiMoveCaller::Columns);
        }
    }
}

void CCalendarUpdate::KeepObjectOrder(
    const std::vector<CDataHeader*>& order,
    const std::unordered_map<const CObject*, CDataHeader*>& replacedBy) {
    OwnedObList<CDataHeader>& objects = m_doc.GetState().GetObjList();
    std::unordered_set<const CDataHeader*> listed;
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        listed.insert(objects.GetNext(pos));
    }
    std::vector<CDataHeader*> sorted;
    sorted.reserve(listed.size());
    std::unordered_set<const CDataHeader*> placed;
    for (CDataHeader* object : order) {
        for (auto it = replacedBy.find(object); it != replacedBy.end();
             it = replacedBy.find(object)) {
            object = it->second;
        }
        if (listed.count(object) != 0 && placed.insert(object).second) {
            sorted.push_back(object);
        }
    }
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        CDataHeader* object = objects.GetNext(pos);
        if (placed.insert(object).second) {
            sorted.push_back(object);
        }
    }
    objects.RemoveAll();
    for (CDataHeader* object : sorted) {
        objects.AddTail(object);
    }
}

} // namespace tembra
