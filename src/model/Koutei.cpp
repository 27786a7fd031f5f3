/*
 * Serializes, copies and selects the three record kinds of a chart process (line set, node and
 * process) and keeps a process's spare days, start offset and duration in step with its dates. A
 * process's dates and rows live in its line set's position, and the date and row setters copy each
 * end onto the matching node. RecalculatedSpans turns dates into spans for RecalcDuration, and
 * CountStoredSpans does the same against the file's calendar for a store. RedateFromSpans turns
 * spans back into dates. The document behind the archive supplies the calendar, the base date, the
 * number counter and the merge mode, and each use tolerates its absence. Terms sit packed from
 * slot 0: three slots are held inline and the rest go in a block allocated on demand.
 */
#include "model/Koutei.h"

#include "model/Calendar.h"
#include "model/Utility.h"
#include "platform/Document.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tembra {

namespace {

// Spans are 32-bit signed values in the file.
LONG SpanToFile(CTimeSpan span) {
    return static_cast<LONG>(span.GetTimeSpan());
}

IKouteiDocument* KouteiDocumentOf(const CArchive& ar) {
    return ar.GetDocumentSeam<IKouteiDocument>();
}

// std::clamp needs GetMinDate() not to be after GetMaxDate(); a date outside the range comes back
// as the nearer bound.
CTime ClampToSupportedDates(const CTime& date) {
    return std::clamp(date, GetMinDate(), GetMaxDate());
}

struct StoredSpans {
    CTimeSpan spare;
    CTimeSpan offset;
    CTimeSpan duration;
};

// The spans RecalcDuration gives the process.
StoredSpans RecalculatedSpans(const CKoutei& process, const IKouteiDocument* document,
                              const CTime& date, BOOL withoutCalendar) {
    // A zero date stands for the document's base date, and without a document the count runs from
    // time 0 itself.
    CTime base = date;
    if (base.GetTime() == 0 && document != nullptr) {
        base = document->GetNobeBaseDate();
    }
    const CTime start = process.GetStartTime();
    CTimeSpan offset = start - base;
    // Example: base on day 0, start on day 10 and two holidays in between give an offset of 8
    // days; without a calendar it stays 10.
    if (withoutCalendar == FALSE && document != nullptr) {
        if (const CCalendar* calendar = document->GetCalendar()) {
            offset -= calendar->GetHolidayTime(base, start);
        }
    }
    const CTimeSpan duration = process.CalcSpan(document, withoutCalendar == FALSE ? TRUE : FALSE);
    // Spare days are capped at the duration, so 5 spare days on a 3-day process come back as 3.
    return {std::min(process.GetSpareDays(), duration), offset, duration};
}

// The spans a process stores: those RecalcDuration gives, counted on the calendar as the file
// gives it back. Days the file window leaves out return from the rules on opening, so spans
// counted over them as they are now would come out otherwise once the chart is opened again.
StoredSpans CountStoredSpans(const CKoutei& process, const IKouteiDocument* document) {
    // The current calendar's spans come first so that spare days keep RecalcDuration's cap; only
    // the offset and, for a working-day process, the duration are then recounted.
    StoredSpans spans = RecalculatedSpans(process, document, CTime(0), FALSE);
    const CCalendar* calendar = document != nullptr ? document->GetCalendar() : nullptr;
    if (calendar == nullptr) {
        return spans;
    }
    const CTime base = document->GetNobeBaseDate();
    const CTime start = process.GetStartTime();
    const CTime end = process.GetEndTime();
    spans.offset = (start - base) - calendar->GetStoredHolidayTime(base, start);
    if (process.CountsWorkingDays()) {
        spans.duration = (end - start) - calendar->GetStoredHolidayTime(start, end);
    }
    // Capped again because the recount can shorten the duration below the first cap.
    spans.spare = std::min(spans.spare, spans.duration);
    return spans;
}

} // namespace

// ---- CKouteiLines -----------------------------------------------------------------------------

IMPLEMENT_SERIAL(CKouteiLines, CDataHeader, 1)

CKouteiLines::CKouteiLines() : CDataHeader(kTypeKoutei, kKindKouteiLines) {}

void CKouteiLines::CopyFrom(const CKouteiLines& other) {
    if (this == &other) {
        return;
    }
    // The header is assigned first; the members that follow are this record's own data.
    CDataHeader::operator=(other);
    m_pos = other.m_pos;
    m_attr = other.m_attr;
    m_bendOffset = other.m_bendOffset;
    m_reserved = other.m_reserved;
}

void CKouteiLines::Serialize(CArchive& ar) {
    CDataHeader::Serialize(ar);
    m_pos.Serialize(ar);
    if (ar.IsStoring()) {
        // Width and bend offset are signed in memory but written as unsigned words, and the load
        // casts them back, so -1 goes out as 0xFFFF and returns as -1.
        ar << m_attr.m_style << m_attr.m_subStyle << m_attr.m_type
           << static_cast<WORD>(m_attr.m_width) << static_cast<DWORD>(m_attr.m_color)
           << m_attr.m_holiday << m_attr.m_hatch;
        ar << static_cast<WORD>(m_bendOffset);
        m_reserved.Write(ar);
        return;
    }

    WORD width = 0;
    DWORD color = 0;
    WORD bend = 0;
    // Every word is read at every version so the record keeps its size; the version checks below
    // then replace words an older writer did not give meaning to.
    ar >> m_attr.m_style >> m_attr.m_subStyle >> m_attr.m_type >> width >> color >>
        m_attr.m_holiday >> m_attr.m_hatch;
    m_attr.m_width = static_cast<short>(width);
    m_attr.m_color = color;
    ar >> bend;
    m_bendOffset = static_cast<short>(bend);
    m_reserved.Read(ar);

    const int version = ArchiveVersion(ar);
    if (version < kKouteiSubStyleVersion) {
        m_attr.m_subStyle = 0;
    }
    if (version < kKouteiHatchVersion) {
        m_attr.m_hatch = kNoHatch;
    }
    if (version < kKouteiBendVersion) {
        m_bendOffset = 0;
    }
}

// ---- CLand ------------------------------------------------------------------------------------

IMPLEMENT_SERIAL(CLand, CDataHeader, 1)

CLand::CLand() : CDataHeader(kTypeKoutei, kKindLand) {}

void CLand::CopyFrom(const CLand& other) {
    if (this == &other) {
        return;
    }
    CDataHeader::operator=(other);
    m_pos = other.m_pos;
    m_attr = other.m_attr;
    m_tied = other.m_tied;
    m_reserved = other.m_reserved;
    m_sizeAsRead = other.m_sizeAsRead;
}

void CLand::SetAttr(const CLandAttr& attr) {
    m_attr = attr;
    // Radius belongs to the settings' node block only, so it is zeroed on every assignment.
    m_attr.m_radius = 0;
}

void CLand::Serialize(CArchive& ar) {
    CDataHeader::Serialize(ar);
    m_pos.Serialize(ar);
    if (ar.IsStoring()) {
        // Example: a pre-31000 node read with size 250 holds 100 in memory and 250 in
        // m_sizeAsRead; while the size stays 100 a store writes 250, and once set to 120 it writes
        // 120.
        const WORD size =
            m_sizeAsRead && m_attr.m_size == kDefaultSize ? *m_sizeAsRead : m_attr.m_size;
        ar << m_attr.m_style << m_attr.m_type << static_cast<DWORD>(m_attr.m_color) << size;
        m_tied.Serialize(ar);
        m_reserved.Write(ar);
        return;
    }

    DWORD color = 0;
    ar >> m_attr.m_style >> m_attr.m_type >> color >> m_attr.m_size;
    m_attr.m_color = color;
    m_tied.Serialize(ar);
    m_reserved.Read(ar);
    // Cleared on every load, so a size kept from an earlier read never outlives a newer one.
    m_sizeAsRead.reset();
    if (ArchiveVersion(ar) < kKouteiBendVersion) {
        if (m_attr.m_size != kDefaultSize) {
            m_sizeAsRead = m_attr.m_size;
        }
        m_attr.m_size = kDefaultSize;
    }
}

// ---- CKoutei ----------------------------------------------------------------------------------

IMPLEMENT_SERIAL(CKoutei, CDataHeader, 1)

CKoutei::CKoutei() : CDataHeader(kTypeKoutei, kKindKoutei) {}

CKoutei::~CKoutei() = default;

void CKoutei::CopyFrom(const CKoutei& other) {
    if (this == &other) {
        return;
    }
    CDataHeader::operator=(other);
    m_seq = other.m_seq;
    m_relationLine = other.m_relationLine;
    m_lines.CopyFrom(other.m_lines);
    // StartLand() and EndLand() follow this object's own m_startLand, not other's, so a
    // turned-round source lands in whichever slot this process uses.
    StartLand().CopyFrom(other.StartLand());
    EndLand().CopyFrom(other.EndLand());
    m_shigen.CopyFrom(other.m_shigen);
    m_spareDays = other.m_spareDays;
    m_startOffset = other.m_startOffset;
    m_duration = other.m_duration;
    m_partDrag = other.m_partDrag;
    m_reserved = other.m_reserved;

    // A process that already has terms would otherwise keep them beside (or under) the copies.
    SetYogoCount(0);
    for (int i = 0; i < other.m_yogoCount; ++i) {
        auto term = std::make_unique<CYogo>();
        term->CopyFrom(*other.YogoSlot(i));
        ReserveYogoSlots(i + 1);
        YogoSlot(i) = std::move(term);
        ++m_yogoCount;
    }
}

void CKoutei::CopyAnew(const CKoutei& other) {
    if (this == &other) {
        return;
    }
    // With m_startLand reset before the copy, the start node goes into m_lands[0], as in a new
    // process.
    m_startLand = 0;
    m_drawMode = 0;
    m_adjustMark = 0;
    CopyFrom(other);
}

void CKoutei::Serialize(CArchive& ar) {
    CDataHeader::Serialize(ar);
    const int version = ArchiveVersion(ar);
    IKouteiDocument* document = KouteiDocumentOf(ar);

    if (ar.IsStoring()) {
        if (version >= kKouteiSeqVersion) {
            m_seq.Serialize(ar);
        }
        m_lines.Serialize(ar);
        StartLand().Serialize(ar);
        EndLand().Serialize(ar);
        // An older reader would take the resource list for the spans that follow.
        if (version >= kKouteiShigenVersion) {
            m_shigen.Serialize(ar);
        }
        if (version >= kKouteiSpanVersion) {
            // The file gets the spans counted on the stored calendar, while memory is left with
            // RecalcDuration's spans for the current one.
            const StoredSpans spans = CountStoredSpans(*this, document);
            RecalcDuration(document, CTime(0), FALSE);
            ar << SpanToFile(spans.spare) << SpanToFile(spans.offset) << SpanToFile(spans.duration);
        }
        ar << static_cast<WORD>(m_yogoCount);
        for (int i = 0; i < m_yogoCount; ++i) {
            // Each term goes out as a tagged object, matching ReadOwned<CYogo> on load.
            ar.WriteObject(YogoSlot(i).get());
        }
        ar << m_relationLine;
        m_reserved.Write(ar);
        return;
    }

    // A whole-file read numbers old processes from the document's counter, while a merge into an
    // open chart keeps them unnumbered here.
    const bool wholeDocument = document != nullptr && document->GetMergeMode() == kMergeModeWhole;
    if (version >= kKouteiSeqVersion) {
        m_seq.Serialize(ar);
    } else if (wholeDocument && !AssignSeqNumber(document->GetSeqNumberCtrl())) {
        // The counter has said why; a process without a number of its own cannot be loaded.
        AfxThrowUserException();
    }
    m_lines.Serialize(ar);
    StartLand().Serialize(ar);
    EndLand().Serialize(ar);
    if (version >= kKouteiShigenVersion) {
        m_shigen.Serialize(ar);
    }
    if (version >= kKouteiSpanVersion) {
        LONG spare = 0;
        LONG offset = 0;
        LONG duration = 0;
        ar >> spare >> offset >> duration;
        m_spareDays = CTimeSpan(spare);
        m_startOffset = CTimeSpan(offset);
        m_duration = CTimeSpan(duration);
    } else {
        // Files before 21100 carry no spans, so they are derived from the dates just read.
        RecalcDuration(document, CTime(0), FALSE);
    }

    // The terms go into 30 slots: a larger count (or a negative one) cannot come from a chart
    // and is refused before any slot is touched.
    WORD stored = 0;
    ar >> stored;
    // The word is reinterpreted as signed, so 0xFFFF becomes -1 and is refused, as is 31.
    const short count = static_cast<short>(stored);
    if (count < 0 || count > kMaxYogo) {
        FailDamagedFile();
    }
    SetYogoCount(0);
    // Reserve before filling: slot 3 onward exists only once the overflow block has been made.
    ReserveYogoSlots(count);
    for (int i = 0; i < count; ++i) {
        YogoSlot(i) = ar.ReadOwned<CYogo>();
        ++m_yogoCount;
    }
    ar >> m_relationLine;
    m_reserved.Read(ar);

    // Processes merged into an open chart arrive selected; a whole-file load or a load without a
    // document selects nothing.
    if (document != nullptr && !wholeDocument) {
        Select();
    }
}

BOOL CKoutei::AssignSeqNumber(CSeqNumberCtrl& counter) {
    const std::optional<CObSeqNumber> next = counter.Next();
    if (!next) {
        return FALSE;
    }
    // On failure m_seq is left untouched.
    m_seq = *next;
    return TRUE;
}

void CKoutei::SetShigen(std::unique_ptr<CShigen> shigen) {
    if (shigen) {
        // TakeFrom moves entries into the member list, so m_shigen itself is never replaced; an
        // empty list stands in for null.
        m_shigen.TakeFrom(*shigen);
    } else {
        CShigen empty;
        m_shigen.TakeFrom(empty);
    }
}

void CKoutei::SetStartDate(const CTime& date) {
    // Both nodes keep their own date and row as the first ones of their positions, so the end
    // setters write the end value into the end node's start fields.
    m_lines.GetPos().SetStartDate(date);
    StartLand().GetPos().SetStartDate(date);
}

void CKoutei::SetEndDate(const CTime& date) {
    m_lines.GetPos().SetEndDate(date);
    EndLand().GetPos().SetStartDate(date);
}

void CKoutei::SetStartRow(WORD row) {
    m_lines.GetPos().SetStartRow(row);
    StartLand().GetPos().SetStartRow(row);
}

void CKoutei::SetEndRow(WORD row) {
    m_lines.GetPos().SetEndRow(row);
    EndLand().GetPos().SetStartRow(row);
}

CTimeSpan CKoutei::CalcSpan(const IKouteiDocument* document, BOOL withCalendar) const {
    // The calendar is used only when there is a document and withCalendar is non-zero; otherwise
    // this is the plain end minus start.
    return CalcSpan(document != nullptr && withCalendar != FALSE ? document->GetCalendar()
                                                                 : nullptr);
}

CTimeSpan CKoutei::CalcSpan(const CCalendar* calendar) const {
    const CTime start = GetStartTime();
    const CTime end = GetEndTime();
    CTimeSpan span = end - start;
    // Holidays are subtracted only for a working-day line, so a calendar-day process ignores the
    // calendar even when one is given.
    if (calendar != nullptr && CountsWorkingDays()) {
        span -= calendar->GetHolidayTime(start, end);
    }
    return span;
}

void CKoutei::RecalcDuration(const IKouteiDocument* document, const CTime& date,
                             BOOL withoutCalendar) {
    const StoredSpans spans = RecalculatedSpans(*this, document, date, withoutCalendar);
    m_startOffset = spans.offset;
    m_duration = spans.duration;
    m_spareDays = spans.spare;
}

bool CKoutei::SpansAsStored(const IKouteiDocument* document) const {
    const StoredSpans spans = CountStoredSpans(*this, document);
    return spans.spare == m_spareDays && spans.offset == m_startOffset &&
           spans.duration == m_duration;
}

void CKoutei::RedateFromSpans(const IKouteiDocument* document, const CTime& base,
                              BOOL withoutCalendar, double factor) {
    CTime from = base;
    if (from.GetTime() == 0 && document != nullptr) {
        from = document->GetNobeBaseDate();
    }
    // The sign of factor carries the rounding choice and its magnitude the scale, so -1.5 scales
    // by 1.5 without rounding to whole days.
    const BOOL wholeDays = factor < 0.0 ? FALSE : TRUE;
    const double scale = std::fabs(factor);
    CTimeSpan s1 = ScaleSpan(m_startOffset, scale, wholeDays);
    // The end scales offset plus duration as a whole from the base, so start offset 4 days and
    // duration 2 at factor 1.5 give 6 days scaled to 9, not the scaled start plus 2.
    CTimeSpan s2 = ScaleSpan(m_startOffset + m_duration, scale, wholeDays);

    const CCalendar* calendar = nullptr;
    // Working time is spread over the calendar only when HolidayAuto is on and withoutCalendar is
    // zero.
    if (document != nullptr && document->GetHolidayAuto() != 0 && withoutCalendar == FALSE) {
        calendar = document->GetCalendar();
    }
    if (calendar != nullptr) {
        s1 = calendar->AddWorkTime(from, s1);
        s2 = calendar->AddWorkTime(from, s2);
    }
    // A scaled span can reach past the dates a chart can hold (and a time value a file can).
    // Skipping holidays cannot go beyond the last date either: a holiday run that reaches it
    // (even a single holiday on the last date) has no working day after it in the calendar, and
    // the date stays on the last date.
    CTime start = ClampToSupportedDates(from + s1);
    CTime end = ClampToSupportedDates(from + s2);
    if (calendar != nullptr) {
        const std::int64_t limit = GetMaxDate().GetTime();
        // The skip is bounded by the last supported date, and the result is clamped again before
        // it is used.
        start = ClampToSupportedDates(CTime(calendar->SkipHolidays(start.GetTime(), limit)));
        end = ClampToSupportedDates(CTime(calendar->SkipHolidays(end.GetTime(), limit)));
    }
    SetStartDate(start);
    SetEndDate(end);
}

void CKoutei::Select() {
    // The process header is selected along with each of its three parts.
    CDataHeader::Select();
    m_lines.Select();
    StartLand().Select();
    EndLand().Select();
}

void CKoutei::Deselect() {
    // Only what is set is written: a deselect of a whole chart meets mostly parts that are
    // deselected already, and a line written to must go back to memory, one read need not.
    for (CDataHeader* part :
         {static_cast<CDataHeader*>(this), static_cast<CDataHeader*>(&m_lines),
          static_cast<CDataHeader*>(&StartLand()), static_cast<CDataHeader*>(&EndLand())}) {
        if (part->IsSelected() != 0) {
            part->Deselect();
        }
    }
    if (m_partDrag != 0) {
        m_partDrag = 0;
    }
}

void CKoutei::SelectForStretch(BOOL startFixed) {
    // Everything is selected first and then one node is dropped, so the line and the other node
    // drag together.
    Select();
    if (startFixed != FALSE) {
        DeselectStartLand();
    } else {
        DeselectEndLand();
    }
    m_partDrag = 1;
}

// ---- Terms ----

std::unique_ptr<CYogo>& CKoutei::YogoSlot(int index) const {
    // Index 3 and above reach the overflow block, which must exist; ReserveYogoSlots makes it
    // before any such slot is used.
    if (index < kInlineYogo) {
        return m_yogo[static_cast<std::size_t>(index)];
    }
    return (*m_moreYogo)[static_cast<std::size_t>(index - kInlineYogo)];
}

void CKoutei::ReserveYogoSlots(int count) {
    if (count > kInlineYogo && !m_moreYogo) {
        m_moreYogo = std::make_unique<MoreYogo>();
    }
}

CYogo* CKoutei::GetYogo(int index) const {
    if (index < 0 || index >= m_yogoCount) {
        return nullptr;
    }
    return YogoSlot(index).get();
}

BOOL CKoutei::SetYogo(int index, std::unique_ptr<CYogo> term) {
    if (!term || index < 0 || index >= m_yogoCount) {
        return FALSE;
    }
    YogoSlot(index) = std::move(term);
    return TRUE;
}

void CKoutei::SetYogoCount(int count) {
    // The count can only shrink: -1 keeps nothing, and a count above the current one keeps all.
    const int keep = std::clamp(count, 0, static_cast<int>(m_yogoCount));
    for (int i = keep; i < m_yogoCount; ++i) {
        YogoSlot(i).reset();
    }
    m_yogoCount = static_cast<short>(keep);
    // With three or fewer terms left the overflow slots are empty, so the block is freed.
    if (keep <= kInlineYogo) {
        m_moreYogo.reset();
    }
}

BOOL CKoutei::AddYogo(std::unique_ptr<CYogo>& term, BOOL atEnd) {
    if (!term) {
        return FALSE;
    }
    if (m_yogoCount >= kMaxYogo) {
        AfxMessageBox(IDS_YOGO_LIMIT, MB_OK);
        return FALSE;
    }
    const int count = m_yogoCount;
    // Example: with 3 terms, reserving 4 makes the block, and a front insert moves slot 2 into the
    // block's first slot, then 1 to 2 and 0 to 1.
    ReserveYogoSlots(count + 1);
    if (atEnd != FALSE) {
        YogoSlot(count) = std::move(term);
    } else {
        for (int i = count; i > 0; --i) {
            YogoSlot(i) = std::move(YogoSlot(i - 1));
        }
        YogoSlot(0) = std::move(term);
    }
    ++m_yogoCount;
    return TRUE;
}

std::unique_ptr<CYogo> CKoutei::DetachYogo(int index) {
    if (index < 0 || index >= m_yogoCount) {
        return nullptr;
    }
    std::unique_ptr<CYogo> term = std::move(YogoSlot(index));
    // Each later term moves down one slot; the last used slot is left empty, and the overflow
    // block stays allocated even when the count drops to three.
    for (int i = index + 1; i < m_yogoCount; ++i) {
        YogoSlot(i - 1) = std::move(YogoSlot(i));
    }
    --m_yogoCount;
    return term;
}

BOOL CKoutei::RemoveYogo(int index, BOOL deleteTerm) {
    std::unique_ptr<CYogo> term = DetachYogo(index);
    if (!term) {
        return FALSE;
    }
    if (deleteTerm == FALSE) {
        // The caller took the pointer from GetYogo and owns the term from now on.
        static_cast<void>(term.release());
    }
    return TRUE;
}

void CKoutei::SelectYogo(int index) {
    if (index == -1) {
        for (int i = 0; i < m_yogoCount; ++i) {
            // Index -1 walks only the packed slots below the count, all of which hold a term.
            YogoSlot(i)->Select();
        }
    } else if (CYogo* term = GetYogo(index)) {
        term->Select();
    }
}

void CKoutei::DeselectYogo(int index) {
    if (index == -1) {
        // As Deselect: a term already deselected is not written.
        for (int i = 0; i < m_yogoCount; ++i) {
            CYogo* term = YogoSlot(i).get();
            if (term->IsSelected() != 0) {
                term->Deselect();
            }
        }
    } else if (CYogo* term = GetYogo(index)) {
        term->Deselect();
    }
}

WORD CKoutei::IsYogoSelected(int index) const {
    const CYogo* term = GetYogo(index);
    return term != nullptr ? term->IsSelected() : 0;
}

int CKoutei::CountSelectedYogo() const {
    int count = 0;
    for (int i = 0; i < m_yogoCount; ++i) {
        count += YogoSlot(i)->IsSelected() != 0 ? 1 : 0;
    }
    return count;
}

BOOL CKoutei::HasYogoOn(int part, BOOL selectedOnly) const {
    for (int i = 0; i < m_yogoCount; ++i) {
        const CYogo& term = *YogoSlot(i);
        // A term's date kind is matched directly against the part numbers kKouteiPartLines,
        // kKouteiPartStart and kKouteiPartEnd.
        if (term.GetDateKind() == part && (selectedOnly == FALSE || term.IsSelected() != 0)) {
            return TRUE;
        }
    }
    return FALSE;
}

CDataHeader* CKoutei::Part(int part) const {
    switch (part) {
    case kKouteiPartLines:
        return &m_lines;
    case kKouteiPartStart:
        return &StartLand();
    case kKouteiPartEnd:
        return &EndLand();
    default:
        // A term whose date kind names no part has no owner here.
        return nullptr;
    }
}

WORD CKoutei::IsYogoOwnerSelected(int index) const {
    const CYogo* term = GetYogo(index);
    if (term == nullptr) {
        return 0;
    }
    const CDataHeader* owner = Part(term->GetDateKind());
    return owner != nullptr ? owner->IsSelected() : 0;
}

void CKoutei::SelectYogoOwner(int index) {
    // The deselect happens first, so an invalid index still leaves the process deselected.
    Deselect();
    const CYogo* term = GetYogo(index);
    if (term == nullptr) {
        return;
    }
    if (CDataHeader* owner = Part(term->GetDateKind())) {
        owner->Select();
    }
}

// ---- CKouteiLink ------------------------------------------------------------------------------

CKouteiLink::CKouteiLink(CKoutei* koutei) {
    SetFrom(koutei);
}

CKouteiLink::~CKouteiLink() {
    // Only the pointers are dropped; the linked processes are not deleted.
    m_links.clear();
}

void CKouteiLink::SetFrom(CKoutei* koutei) {
    m_koutei = koutei;
    Refresh();
}

void CKouteiLink::Refresh() {
    if (m_koutei == nullptr) {
        // Without a process the previously saved values are kept.
        return;
    }
    m_start = m_koutei->GetStartTime();
    m_end = m_koutei->GetEndTime();
    m_spareDays = m_koutei->GetSpareDays();
}

void CKouteiLink::CopyFrom(const CKouteiLink& other) {
    if (this == &other) {
        return;
    }
    // The link list is not copied; only the process and its three saved values are.
    m_koutei = other.m_koutei;
    m_start = other.m_start;
    m_end = other.m_end;
    m_spareDays = other.m_spareDays;
}

BOOL CKouteiLink::IsLinked(const CObject* object) const {
    return std::find(m_links.begin(), m_links.end(), object) != m_links.end() ? TRUE : FALSE;
}

std::size_t CKouteiLink::ReplaceLink(const CObject* old, CKoutei* replacement) {
    // Only the first match is replaced. With a list {a, b, c}, replacing b returns 2.
    const auto it = std::find(m_links.begin(), m_links.end(), old);
    if (it == m_links.end()) {
        return 0;
    }
    *it = replacement;
    return static_cast<std::size_t>(it - m_links.begin()) + 1;
}

} // namespace tembra
