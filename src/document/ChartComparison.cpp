// The comparison of two charts, object by object: the processes and relation lines, the events,
// progress lines, fills, shapes, item cells, resources, resource charts and embedded items. The
// settings, the print header, the layers and the calendar are ChartComparisonSettings.cpp's.
#include "document/ChartComparison.h"

#include "chart/Chart.h"
#include "document/TembraDoc.h"
#include "document/comparison/ComparisonTools.h"
#include "model/Event.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "model/KtkmHatch.h"
#include "model/RecordCast.h"
#include "model/Shigen.h"
#include "model/Shincyoku.h"
#include "model/Utility.h"
#include "model/Yogo.h"
#include "platform/MemFile.h"
#include "platform/Sjis.h"
#include "shapes/Zukei.h"
#include "shapes/Zukei2.h"
#include "shapes/ZukeiGroup.h"
#include "shapes/ZukeiPoint.h"
#include "shapes/ZukeiString.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace tembra {

namespace comparison {

// Converts a UTF-8 literal into the Shift JIS text that every message here is built from. All
// fixed display strings go through it, so they can be joined with texts read from the charts.
std::string J(const char* utf8) {
    return Sjis::FromUtf8(utf8);
}

// Saves the document's file version and sets the current version for as long as this object lives.
// Every record stored through Of is then written in one format, whichever file the chart was read
// from. CompareCharts makes one for each side, so bytes from the two documents can be compared
// directly.
RecordBytes::RecordBytes(CTembraDoc& doc) : m_doc(doc), m_version(doc.GetState().GetVersion()) {
    m_doc.GetState().SetVersion(kCurrentFileVersion);
}

// Puts back the version saved at construction. The document leaves the comparison with the version
// it came in with.
RecordBytes::~RecordBytes() {
    m_doc.GetState().SetVersion(m_version);
}

namespace {

// The texts of a record: itself, the members of a group, the shapes and labels of a resource
// chart.
void CollectTexts(CObject& record, std::vector<CZukeiString*>& texts) {
    // Recurses through the record. A text is collected itself. A group is walked member by member
    // until GetMember gives null. A chart is walked through its shapes and then its labels. Any
    // other record adds nothing.
    if (auto* text = dynamic_cast<CZukeiString*>(&record)) {
        texts.push_back(text);
    } else if (auto* group = dynamic_cast<CZukeiGroup*>(&record)) {
        // The loop ends at the first null member, so the member count is never asked for.
        for (int i = 0; CZukei* member = group->GetMember(i); ++i) {
            CollectTexts(*member, texts);
        }
    } else if (auto* chart = dynamic_cast<CChart*>(&record)) {
        for (const auto* list : {&chart->GetShapes(), &chart->GetLabels()}) {
            for (const std::unique_ptr<CZukei>& shape : *list) {
                CollectTexts(*shape, texts);
            }
        }
    }
}

// The texts' layouts taken out while a record is stored, and put back after.
class LayoutsAside {
public:
    // Takes each collected text's layout out in collection order. m_layouts[i] belongs to
    // m_texts[i], and the destructor relies on that to give every layout back to its own text.
    explicit LayoutsAside(CObject& record) {
        CollectTexts(record, m_texts);
        m_layouts.reserve(m_texts.size());
        for (CZukeiString* text : m_texts) {
            m_layouts.push_back(text->TakeLayout());
        }
    }
    // Runs when Of returns, and also when Serialize throws, so the record always gets back the
    // layouts it had before it was stored.
    ~LayoutsAside() {
        for (std::size_t i = 0; i < m_texts.size(); ++i) {
            m_texts[i]->PutLayout(std::move(m_layouts[i]));
        }
    }
    LayoutsAside(const LayoutsAside&) = delete;
    LayoutsAside& operator=(const LayoutsAside&) = delete;

private:
    std::vector<CZukeiString*> m_texts;
    std::vector<CZukeiString::DrawnLayout> m_layouts;
};

} // namespace

// Stores the record into a memory file through a storing archive that carries this document, whose
// version the constructor set, and returns the bytes. Two records count as equal exactly when
// these bytes are equal, which is how CompareResources and CompareResourceCharts judge them.
std::vector<BYTE> RecordBytes::Of(CObject& record) {
    // A text's lines and edit rectangles are what the view last laid out; the next drawing makes
    // them again. They are no part of what a chart holds: a file of a version that cannot keep
    // them (a chart read from one and drawn, then saved back) loses nothing.
    const LayoutsAside aside(record);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &m_doc;
    record.Serialize(ar);
    // Close flushes what the archive still buffers into the file. Detaching before it would return
    // incomplete bytes.
    ar.Close();
    return file.Detach();
}

// A zero time is named as no date. With elapsed counting, the dates are first cut to midnight so
// the time of day is ignored, and the count starts at 1: the base day itself is day 1, and three
// days later is day 4. Otherwise the date is shown as year/month/day.
std::string DateNames::Day(const CTime& date) const {
    if (date.GetTime() == 0) {
        return J("なし");
    }
    if (m_elapsed) {
        const std::int64_t days = (CTime(date.GetYear(), date.GetMonth(), date.GetDay()) -
                                   CTime(m_base.GetYear(), m_base.GetMonth(), m_base.GetDay()))
                                      .GetDays();
        return J("第") + std::to_string(days + 1) + J("日");
    }
    return date.Format("%Y/%m/%d");
}

// The second date of a pair loses its year when both dates are real calendar dates in the same
// year. Elapsed days and zero dates fall back to Day unchanged.
std::string DateNames::DayAfter(const CTime& date, const CTime& before) const {
    if (!m_elapsed && date.GetTime() != 0 && before.GetTime() != 0 &&
        date.GetYear() == before.GetYear()) {
        return date.Format("%m/%d");
    }
    return Day(date);
}

// A span is shown as the start, the range mark, and the end shortened against the start.
std::string DateNames::Range(const CTime& start, const CTime& end) const {
    return Day(start) + J("～") + DayAfter(end, start);
}

std::string DateNames::DayChange(const CTime& a, const CTime& b) const {
    return Day(a) + J("→") + DayAfter(b, a);
}

// When only the end moved, the text is prefixed and shows just the end change. When only the start
// moved, it shows just the start change. Otherwise it shows the whole old range, then the new
// range with both of its ends shortened against the old start.
std::string DateNames::RangeChange(const CTime& startA, const CTime& endA, const CTime& startB,
                                   const CTime& endB) const {
    if (startA == startB) {
        return J("終わり ") + DayChange(endA, endB);
    }
    if (endA == endB) {
        return J("始まり ") + DayChange(startA, startB);
    }
    return Range(startA, endA) + J("→") + DayAfter(startB, startA) + J("～") +
           DayAfter(endB, startA);
}

// Every difference gets the context in front of its wording, except calendar ones. Unit and note
// are converted from UTF-8, and a null gives an empty text.
void Comparison::Add(DifferenceOrder order, const std::string& what, DifferentObject object,
                     const char* unit, const char* note) {
    // The calendar's own days are what they are, whichever step the charts were compared after.
    differences.Add(order, order == DifferenceOrder::Calendar ? what : context + what,
                    std::move(object), unit != nullptr ? J(unit) : "",
                    note != nullptr ? J(note) : "");
}

// At most 24 bytes of the text are kept. An ellipsis is added only when something was cut off. For
// example, a 30-byte text shows its first part plus the ellipsis, while a 10-byte text shows
// whole, all inside the quote marks.
std::string Quoted(const std::string& text) {
    constexpr std::size_t kShownBytes = 24;
    std::string shown = Sjis::Cut(text, kShownBytes);
    if (shown.size() < text.size()) {
        shown += J("…");
    }
    return J("「") + shown + J("」");
}

// When two texts differ only after what Quoted keeps, their shown forms are the same. In that case
// the byte lengths are given instead, for example 30 bytes to 32 bytes, so the change is still
// visible.
std::string TextChange(const std::string& a, const std::string& b) {
    if (Quoted(a) != Quoted(b)) {
        return Quoted(a) + J("→") + Quoted(b);
    }
    return Number(static_cast<std::int64_t>(a.size())) + J("バイト→") +
           Number(static_cast<std::int64_t>(b.size())) + J("バイト");
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

// Joins the values with commas and no spaces, so {1,2,3} gives "1,2,3". An empty list gives an
// empty text.
std::string Numbers(std::initializer_list<std::int64_t> values) {
    std::string text;
    for (const std::int64_t value : values) {
        text += (text.empty() ? "" : ",") + std::to_string(value);
    }
    return text;
}

// Every LOGFONT field after the face name goes into the text, so a change to any of them makes the
// texts differ and is reported.
std::string FontText(const LOGFONT& font) {
    return std::string(font.FaceName()) + ":" +
           Numbers({font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation,
                    font.lfWeight, font.lfItalic, font.lfUnderline, font.lfStrikeOut,
                    font.lfCharSet, font.lfPitchAndFamily});
}

namespace {

// ---- Matching the objects of two lists ----------------------------------------------------------

// Pairs the objects of two lists: by their place when both hold as many, else by key (the first
// unmatched of equal key, in order); what stays unmatched is gone or new.
template <class T, class Key>
void Match(const std::vector<T*>& a, const std::vector<T*>& b, Key key,
           std::vector<std::pair<T*, T*>>& pairs, std::vector<T*>& gone, std::vector<T*>& added) {
    // When both lists hold as many objects, they are paired by position and the keys are not
    // looked at. An object replaced by another at the same place is then reported as changed
    // aspects, not as gone plus added.
    if (a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            pairs.emplace_back(a[i], b[i]);
        }
        return;
    }
    // The key type comes from an unevaluated decltype, so a.front() is never called and an empty a
    // is fine here. In a multimap, equal keys keep the order they were inserted in, so find gives
    // the earliest unmatched b object with that key.
    std::multimap<decltype(key(*a.front())), std::size_t> free;
    for (std::size_t i = 0; i < b.size(); ++i) {
        free.emplace(key(*b[i]), i);
    }
    std::vector<bool> taken(b.size());
    for (T* object : a) {
        const auto it = free.find(key(*object));
        if (it == free.end()) {
            gone.push_back(object);
            continue;
        }
        // Erasing the entry lets each b object be paired at most once. Duplicate keys pair in
        // order: the second a object with key k gets the second b object with key k.
        taken[it->second] = true;
        pairs.emplace_back(object, b[it->second]);
        free.erase(it);
    }
    // The b objects left untaken are the new ones, kept in b's order.
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (!taken[i]) {
            added.push_back(b[i]);
        }
    }
}

// Walks the list in order and keeps only the objects that the cast function turns into a non-null
// T.
template <class T>
std::vector<T*> Collect(const OwnedObList<CDataHeader>& list, T* (*as)(CDataHeader*)) {
    std::vector<T*> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (T* object = as(list.GetNext(pos))) {
            out.push_back(object);
        }
    }
    return out;
}

// The cast helpers are plain functions, so they can be passed as Collect's function pointer. AnyOf
// keeps every object in the list.
CKoutei* KouteiOf(CDataHeader* object) {
    return AsKoutei(object);
}
CEvent* EventOf(CDataHeader* object) {
    return AsEvent(object);
}
CShincyoku* LineOf(CDataHeader* object) {
    return AsShincyoku(object);
}
CZukei* ZukeiOf(CDataHeader* object) {
    return dynamic_cast<CZukei*>(object);
}
CDataHeader* AnyOf(CDataHeader* object) {
    return object;
}

// Objects of a kind one side holds and the other does not.
template <class T, class Name>
void AddUnmatched(Comparison& c, DifferenceOrder order, const std::string& kind,
                  const std::vector<T*>& gone, const std::vector<T*>& added, Name name) {
    // Each unmatched object gives one difference, counted in items. Its name is on one side only,
    // and the note tells whether the object is lost or added by reading the chart.
    for (T* object : gone) {
        c.Add(order, kind, {name(*object), {}}, "件", "残りません");
    }
    for (T* object : added) {
        c.Add(order, kind, {name(*object), {}}, "件", "読み込むと増えます");
    }
}

// ---- Processes ----------------------------------------------------------------------------------

std::uint64_t NumberOf(const CKoutei& process) {
    // The match key puts the sequence number's high part in the upper 32 bits and the low part
    // below it. For example, high 1 and low 5 give 4294967301.
    const CObSeqNumber& number = process.GetSeqNumber();
    return (static_cast<std::uint64_t>(number.GetHigh()) << 32) | number.GetLow();
}

// Joins the term texts with a separator and skips null terms.
std::string TermTexts(const CKoutei& process) {
    std::string texts;
    for (int i = 0; i < process.GetYogoCount(); ++i) {
        if (const CYogo* term = process.GetYogo(i)) {
            texts += (i == 0 ? "" : J("／")) + term->GetText();
        }
    }
    return texts;
}

// A span in days: "3日", "2.5日".
std::string DaysText(const CTimeSpan& span) {
    // Whole days are shown as an integer. Any other span is shown with one decimal, so one and a
    // half days gives 1.5 followed by the day mark.
    const std::int64_t seconds = span.GetTotalSeconds();
    if (seconds % kDaySeconds == 0) {
        return Number(seconds / kDaySeconds) + J("日");
    }
    return StringPrintf("%.1f", static_cast<double>(seconds) / kDaySeconds) + J("日");
}

// Rows are stored from 0 and shown from 1. Start 2 and end 2 give "3行"; start 0 and end 4 give
// "1～5行".
std::string RowsText(int start, int end) {
    return start == end ? Number(start + 1) + J("行")
                        : Number(start + 1) + J("～") + Number(end + 1) + J("行");
}

// The short name is the first term's text cut to 24 bytes, or the rows when there is no such text.
// The dated form adds the date range and is used for processes without a partner.
ObjectName ProcessName(const CKoutei& process, const DateNames& dates) {
    std::string name;
    if (process.GetYogoCount() > 0 && process.GetYogo(0) != nullptr &&
        !process.GetYogo(0)->GetText().empty()) {
        name = Sjis::Cut(process.GetYogo(0)->GetText(), 24);
    } else {
        name = RowsText(process.GetStartRow(), process.GetEndRow());
    }
    return {name, name + " " + dates.Range(process.GetStartTime(), process.GetEndTime())};
}

// The node attributes joined with commas, so any change in one of them shows.
std::string LandText(const CLand& land) {
    const CLandAttr& attr = land.GetAttr();
    return Numbers({attr.m_style, attr.m_type, static_cast<std::int64_t>(attr.m_color), attr.m_size,
                    attr.m_radius});
}

// Each term's attributes are ended by a semicolon, so the term boundaries stay in the text and a
// term's values cannot run into the next term's.
std::string TermAttrText(const CKoutei& process) {
    std::string text;
    for (int i = 0; i < process.GetYogoCount(); ++i) {
        if (const CYogo* term = process.GetYogo(i)) {
            const CElemAttr& a = term->GetAttr();
            text += Numbers({a.m_fontHeigh, a.m_fontWidth, a.m_form, a.m_attrb, a.m_linkWord,
                             a.m_stack, a.m_linkPosition, a.m_offsetX, a.m_offsetY, a.m_drawerX,
                             a.m_drawerY, a.m_lineSpace, a.m_firstSpace}) +
                    ";";
        }
    }
    return text;
}

// The spare days of processes as the step before the comparison left them, read before their
// records are stored (a store counts the spans anew and cuts the spare days to the span).
using SpareDaysLeft = std::unordered_map<const CKoutei*, CTimeSpan>;

// The spare days as the comparison reads them: as a save writes them, or as left.
Aspect<CKoutei> SpareDaysAspect(const SpareDaysLeft* left) {
    // Without a map, the spare days are read from the process as it is now. With a map, at() is
    // used, which throws for any process that was not recorded; CompareProcesses records every
    // process of both sides first. The note is given when the recorded value is greater than what
    // the old side's process now holds.
    if (left == nullptr) {
        return {"余裕日数", [](const CKoutei& p) { return DaysText(p.GetSpareDays()); }};
    }
    // Spare days past the span of the process compared with are not kept by a save of its own
    // chart either: the user is told so.
    return {"余裕日数",
            [left](const CKoutei& p) { return DaysText(left->at(&p)); },
            true,
            false,
            nullptr,
            false,
            [left](const CKoutei& a, const CKoutei&) -> const char* {
                return left->at(&a) > a.GetSpareDays()
                           ? "工程の日数を超える分は、暦日で保存しても残りません"
                           : nullptr;
            }};
}

// Each aspect turns a process into a text, and pairs whose texts differ are reported. The date
// aspect brings its own change wording through RangeChange. The date lambdas capture the DateNames
// by value, so they need nothing from the caller's frame.
std::vector<Aspect<CKoutei>> ProcessAspects(const DateNames& dates, const SpareDaysLeft* left) {
    const auto attr = [](const CKoutei& p) -> const CKouteiAttr& {
        return p.GetLines()->GetAttr();
    };
    return {
        {"日付",
         [dates](const CKoutei& p) { return dates.Range(p.GetStartTime(), p.GetEndTime()); }, true,
         true,
         [dates](const CKoutei& a, const CKoutei& b) {
             return dates.RangeChange(a.GetStartTime(), a.GetEndTime(), b.GetStartTime(),
                                      b.GetEndTime());
         }},
        SpareDaysAspect(left),
        {"行", [](const CKoutei& p) { return RowsText(p.GetStartRow(), p.GetEndRow()); }},
        {"種類", [](const CKoutei& p) { return J(p.IsRelationLine() != 0 ? "関係線" : "工程線"); }},
        {"暦日・稼働日の指定",
         [attr](const CKoutei& p) { return J(attr(p).GetHoliday() != 0 ? "稼働日" : "暦日"); }},
        // What the save keeps of a process for the way to elapsed days, counted over the chart's
        // calendar from its dates: another calendar counts another.
        {"稼働日数", [](const CKoutei& p) { return DaysText(p.GetDuration()); }, true, false,
         nullptr, true},
        {"延日に換算した位置", [](const CKoutei& p) { return DaysText(p.GetStartOffset()); }, false,
         false, nullptr, true},
        {"線種", [attr](const CKoutei& p) { return Number(attr(p).m_style); }, false},
        {"線の太さ", [attr](const CKoutei& p) { return Number(attr(p).m_width); }},
        {"色", [attr](const CKoutei& p) { return Number(attr(p).m_color); }, false},
        {"模様", [attr](const CKoutei& p) { return Number(attr(p).m_hatch); }, false},
        {"矢印・線の形式",
         [attr](const CKoutei& p) {
             return Numbers({attr(p).m_subStyle, attr(p).m_type});
         },
         false},
        {"ノードの形",
         [](const CKoutei& p) {
             return LandText(*p.GetStartLand()) + "/" + LandText(*p.GetEndLand());
         },
         false},
        {"用語の文字", [](const CKoutei& p) { return Quoted(TermTexts(p)); }},
        {"用語の形式・位置", TermAttrText, false},
        {"用語の字体",
         [](const CKoutei& p) {
             std::string text;
             for (int i = 0; i < p.GetYogoCount(); ++i) {
                 if (const CYogo* term = p.GetYogo(i)) {
                     text += Number(term->GetAttr().m_ownFont) + FontText(term->GetLogFont()) + ";";
                 }
             }
             return text;
         },
         false},
        {"用語の色",
         [](const CKoutei& p) {
             std::string text;
             for (int i = 0; i < p.GetYogoCount(); ++i) {
                 if (const CYogo* term = p.GetYogo(i)) {
                     text += Number(term->GetAttr().m_color) + ";";
                 }
             }
             return text;
         },
         false},
        {"用語のハイパーリンク",
         [](const CKoutei& p) {
             std::string text;
             for (int i = 0; i < p.GetYogoCount(); ++i) {
                 if (const CYogo* term = p.GetYogo(i)) {
                     text += term->GetHyperlink() + "\n";
                 }
             }
             return text;
         },
         false},
        {"資源", [](const CKoutei& p) { return Number(p.GetShigenCount()) + J("件"); }},
        {"レイヤー", [](const CKoutei& p) { return Number(p.GetLayer() + 1); }},
    };
}

// Processes and relation lines are collected together as CKoutei and matched by sequence number.
// When spare days are read as left, the value of every process on both sides is recorded before
// the first ComparePair, because storing a record would cut it.
void CompareProcesses(Comparison& c, CTembraDoc& was, CTembraDoc& comes, SpareDaysRead spare) {
    const std::vector<CKoutei*> a = Collect(was.GetState().GetObjList(), &KouteiOf);
    const std::vector<CKoutei*> b = Collect(comes.GetState().GetObjList(), &KouteiOf);
    std::vector<std::pair<CKoutei*, CKoutei*>> pairs;
    std::vector<CKoutei*> gone;
    std::vector<CKoutei*> added;
    Match(a, b, NumberOf, pairs, gone, added);
    SpareDaysLeft left;
    if (spare == SpareDaysRead::AsLeft) {
        for (const auto* side : {&a, &b}) {
            for (const CKoutei* process : *side) {
                left.emplace(process, process->GetSpareDays());
            }
        }
    }
    const std::vector<Aspect<CKoutei>> aspects =
        ProcessAspects(c.dates, spare == SpareDaysRead::AsLeft ? &left : nullptr);
    // Whether a pair is a relation line or a process is decided by the old side's object.
    for (auto& [p, q] : pairs) {
        const bool relation = p->IsRelationLine() != 0;
        const DifferenceOrder order =
            relation ? DifferenceOrder::RelationLines : DifferenceOrder::Processes;
        ComparePair(c, order, J(relation ? "関係線" : "工程"), ProcessName(*p, c.dates), *p, *q,
                    aspects);
    }
    // Objects without a partner are named by their dated form and all reported under processes,
    // relation lines included.
    const auto name = [&c](const CKoutei& p) { return ProcessName(p, c.dates).dated; };
    AddUnmatched(c, DifferenceOrder::Processes, J("工程"), gone, added, name);
}

// ---- Events -------------------------------------------------------------------------------------

ObjectName EventName(const CEvent& event, const DateNames& dates) {
    // An event is named by its text cut to 24 bytes, or by its 1-based start row when it has no
    // text.
    const std::string name = event.GetText().empty()
                                 ? Number(event.GetStartRow() + 1) + J("行の行事")
                                 : Sjis::Cut(event.GetText(), 24);
    return {name, name + " " + dates.Day(event.GetStartDate())};
}

void CompareEvents(Comparison& c, CTembraDoc& was, CTembraDoc& comes) {
    const std::vector<CEvent*> a = Collect(was.GetState().GetObjList(), &EventOf);
    const std::vector<CEvent*> b = Collect(comes.GetState().GetObjList(), &EventOf);
    std::vector<std::pair<CEvent*, CEvent*>> pairs;
    std::vector<CEvent*> gone;
    std::vector<CEvent*> added;
    // When the counts differ, events are matched by start row and text together. An event whose
    // row or text changed then shows as one gone and one added.
    Match(
        a, b, [](const CEvent& e) { return std::make_pair(e.GetStartRow(), e.GetText()); }, pairs,
        gone, added);
    // The date names are copied so that the aspect lambdas can hold them by value.
    const DateNames dates = c.dates;
    const std::vector<Aspect<CEvent>> aspects{
        {"日付", [dates](const CEvent& e) { return dates.Day(e.GetStartDate()); }, true, true,
         [dates](const CEvent& a, const CEvent& b) {
             return dates.DayChange(a.GetStartDate(), b.GetStartDate());
         }},
        {"行", [](const CEvent& e) { return Number(e.GetStartRow() + 1) + J("行"); }},
        {"文字", [](const CEvent& e) { return e.GetText(); }, true, false,
         [](const CEvent& a, const CEvent& b) { return TextChange(a.GetText(), b.GetText()); }},
        {"形式", [](const CEvent& e) { return Number(e.GetForm()); }},
        {"枠・縦書きなどの書式", [](const CEvent& e) { return Number(e.GetStyle()); }, false},
        {"色", [](const CEvent& e) { return Number(e.GetColor()); }, false},
        {"字体",
         [](const CEvent& e) { return Number(e.HasOwnFont() ? 1 : 0) + FontText(e.GetLogFont()); },
         false},
        {"文字の大きさ",
         [](const CEvent& e) {
             return Numbers({e.GetAttr().m_fontHeigh, e.GetAttr().m_fontWidth});
         },
         false},
        {"ハイパーリンク", [](const CEvent& e) { return e.GetHyperlink(); }, false},
        {"位置",
         [](const CEvent& e) {
             return Numbers({e.GetOffsetX(), e.GetOffsetY()});
         },
         false},
        {"レイヤー", [](const CEvent& e) { return Number(e.GetLayer() + 1); }},
    };
    for (auto& [p, q] : pairs) {
        ComparePair(c, DifferenceOrder::Events, J("行事"), EventName(*p, dates), *p, *q, aspects);
    }
    AddUnmatched(c, DifferenceOrder::Events, J("行事"), gone, added,
                 [&dates](const CEvent& e) { return EventName(e, dates).dated; });
}

// ---- Progress lines -----------------------------------------------------------------------------

void CompareProgressLines(Comparison& c, CTembraDoc& was, CTembraDoc& comes) {
    const std::vector<CShincyoku*> a = Collect(was.GetState().GetShincyokuList(), &LineOf);
    const std::vector<CShincyoku*> b = Collect(comes.GetState().GetShincyokuList(), &LineOf);
    std::vector<std::pair<CShincyoku*, CShincyoku*>> pairs;
    std::vector<CShincyoku*> gone;
    std::vector<CShincyoku*> added;
    // Progress lines are matched by their date's time value.
    Match(
        a, b, [](const CShincyoku& line) { return line.GetDate().GetTime(); }, pairs, gone, added);
    const DateNames dates = c.dates;
    const std::vector<Aspect<CShincyoku>> aspects{
        {"日付", [dates](const CShincyoku& l) { return dates.Day(l.GetDate()); }, true, true,
         [dates](const CShincyoku& a, const CShincyoku& b) {
             return dates.DayChange(a.GetDate(), b.GetDate());
         }},
        {"点の日付",
         [dates](const CShincyoku& l) {
             // The rows that leave the line's date, and where to.
             std::string text;
             // Lists only the rows whose point is off the line's date, each as its 1-based row
             // with the point's date.
             for (int row = 0; row < l.GetPointCount(); ++row) {
                 if (l.IsOffReference(row)) {
                     text += Number(row + 1) + J("行 ") + dates.Day(l.GetPointDate(row)) + J("、");
                 }
             }
             return text;
         },
         false},
        {"点の値",
         [](const CShincyoku& l) {
             std::string text;
             // Rows with a zero value are left out, each row listed as its 0-based row and value.
             // A value set to zero therefore just drops from the text.
             for (int row = 0; row < l.GetPointCount(); ++row) {
                 if (l.GetPointValue(row) != 0) {
                     text += Numbers({row, l.GetPointValue(row)}) + ";";
                 }
             }
             return text;
         },
         false},
        {"線の形式",
         [](const CShincyoku& l) {
             const CShinLineAttr& a = l.GetLineAttr();
             return Numbers({a.m_style, a.m_subStyle, a.m_type, a.m_width,
                             static_cast<std::int64_t>(a.m_color), a.m_linked});
         },
         false},
        {"日付の表示",
         [](const CShincyoku& l) {
             const CShinLabelAttr& a = l.GetLabelAttr();
             return Numbers({static_cast<std::int64_t>(a.m_dateColor), a.m_dateValue1,
                             a.m_dateValue2, a.m_ownFont, a.m_dateDisp}) +
                    a.m_text + FontText(l.GetLogFont());
         },
         false},
    };
    // Progress lines are named by their date alone, on both sides of the pair.
    const auto name = [&dates](const CShincyoku& l) {
        return J("進捗線 ") + dates.Day(l.GetDate());
    };
    for (auto& [p, q] : pairs) {
        ComparePair(c, DifferenceOrder::ProgressLines, J("進捗線"), {J("進捗線"), name(*p)}, *p, *q,
                    aspects);
    }
    AddUnmatched(c, DifferenceOrder::ProgressLines, J("進捗線"), gone, added, name);
}

// ---- Fills
// ---------------------------------------------------------------------------------------

std::string HatchName(const CKtkmHatch& hatch, const DateNames& dates) {
    // A date band is named by its dates; any other fill by its rows.
    if (hatch.GetKind() == CKtkmHatch::kDateBand) {
        return dates.Range(hatch.GetStartDate(), hatch.GetEndDate());
    }
    return RowsText(hatch.GetFirstRow(), hatch.GetLastRow());
}

void CompareFills(Comparison& c, CTembraDoc& was, CTembraDoc& comes) {
    std::vector<CKtkmHatch*> a;
    std::vector<CKtkmHatch*> b;
    // Copies the pointers of both fill lists in list order, since Match takes vectors.
    for (const auto& [list, out] :
         {std::pair{was.GetState().GetHatchList(), &a}, {comes.GetState().GetHatchList(), &b}}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            out->push_back(list->GetNext(pos));
        }
    }
    std::vector<std::pair<CKtkmHatch*, CKtkmHatch*>> pairs;
    std::vector<CKtkmHatch*> gone;
    std::vector<CKtkmHatch*> added;
    // The key joins kind, start time and first row into one comma-separated text.
    Match(
        a, b,
        [](const CKtkmHatch& h) {
            return Numbers({h.GetKind(), h.GetStartDate().GetTime(), h.GetFirstRow()});
        },
        pairs, gone, added);
    const DateNames dates = c.dates;
    const std::vector<Aspect<CKtkmHatch>> aspects{
        {"種類", [](const CKtkmHatch& h) { return Number(h.GetKind()); }, false},
        // A fill is known by its dates: they are what is shown.
        {"日付",
         [dates](const CKtkmHatch& h) { return dates.Range(h.GetStartDate(), h.GetEndDate()); },
         true, true,
         [dates](const CKtkmHatch& a, const CKtkmHatch& b) {
             return dates.RangeChange(a.GetStartDate(), a.GetEndDate(), b.GetStartDate(),
                                      b.GetEndDate());
         }},
        {"行", [](const CKtkmHatch& h) { return RowsText(h.GetFirstRow(), h.GetLastRow()); }},
        {"列",
         [](const CKtkmHatch& h) {
             return Numbers({h.GetFirstColumn(), h.GetLastColumn()});
         },
         false},
        {"色・模様",
         [](const CKtkmHatch& h) {
             return Numbers({static_cast<std::int64_t>(h.GetColor()), h.GetPattern()});
         },
         false},
    };
    const auto name = [&dates](const CKtkmHatch& h) { return HatchName(h, dates); };
    for (auto& [p, q] : pairs) {
        ComparePair(c, DifferenceOrder::Fills, J("塗り潰し"), {{}, name(*p)}, *p, *q, aspects);
    }
    AddUnmatched(c, DifferenceOrder::Fills, J("塗り潰し"), gone, added, name);
}

// ---- Shapes
// --------------------------------------------------------------------------------------

std::string ShapeKind(WORD kind) {
    // Kinds not in the table get the general drawing name.
    static const std::map<WORD, const char*> kNames{
        {kZukeiLine, "直線"},         {kZukeiPolyLine, "連続直線"},
        {kZukeiPolygon, "多角形"},    {kZukeiBox, "四角"},
        {kZukeiBox2, "角丸四角"},     {kZukeiCircle, "円"},
        {kZukeiEllipse, "楕円"},      {kZukeiArc, "円弧"},
        {kZukeiFan, "扇型"},          {kZukeiDelta1, "三角(上下)"},
        {kZukeiDelta2, "三角(左右)"}, {kZukeiArrow1, "矢印(↑↓)"},
        {kZukeiArrow2, "矢印(←→)"},   {kZukeiDiamond, "菱形"},
        {kZukeiUser, "ユーザー図形"}, {kZukeiString, "文字"},
        {kZukeiGroup, "グループ"},    {kZukeiFramedString, "枠付き文字"},
    };
    const auto it = kNames.find(kind);
    return J(it != kNames.end() ? it->second : "線画");
}

// A shape is named by its kind, by its quoted text when it is a text shape, and by the date of its
// first point.
std::string ShapeName(const CZukei& shape, const DateNames& dates) {
    std::string name = ShapeKind(shape.GetKind());
    if (const auto* text = dynamic_cast<const CZukeiString*>(&shape); text != nullptr) {
        name += Quoted(text->GetText());
    }
    return name + " " + dates.Day(shape.GetStartDate(0));
}

// Two points of a shape as a form that keeps a time of day as a part of a day and a point's
// part of a row in single precision gives them back: at most a second early, the row off in its
// seventh digit.
bool NearAsKept(const CZukeiPoint& a, const CZukeiPoint& b) {
    // Two points count as near when they are at most one second apart either way and less than
    // 1e-4 of a row apart.
    const std::int64_t apart = a.GetDate().GetTime() - b.GetDate().GetTime();
    return apart >= -1 && apart <= 1 && std::abs(a.GetRow() - b.GetRow()) < 1e-4;
}

void CompareShapes(Comparison& c, CTembraDoc& was, CTembraDoc& comes) {
    const std::vector<CZukei*> a = Collect(was.GetState().GetZukeiList(), &ZukeiOf);
    const std::vector<CZukei*> b = Collect(comes.GetState().GetZukeiList(), &ZukeiOf);
    std::vector<std::pair<CZukei*, CZukei*>> pairs;
    std::vector<CZukei*> gone;
    std::vector<CZukei*> added;
    // The key is the kind together with the time of the first point.
    Match(
        a, b,
        [](const CZukei& z) {
            return Numbers({z.GetKind(), z.GetStartDate(0).GetTime()});
        },
        pairs, gone, added);
    // A form that keeps a time of day as a fraction of a day gives a shape back up to a second
    // early: that shape came back (no drawing shows a second), and is paired with itself.
    for (auto it = gone.begin(); it != gone.end();) {
        const auto near = std::find_if(added.begin(), added.end(), [&](const CZukei* other) {
            const std::int64_t apart =
                (*it)->GetStartDate(0).GetTime() - other->GetStartDate(0).GetTime();
            return other->GetKind() == (*it)->GetKind() && apart >= -1 && apart <= 1;
        });
        if (near == added.end()) {
            ++it;
            continue;
        }
        pairs.emplace_back(*it, *near);
        added.erase(near);
        it = gone.erase(it);
    }
    const std::vector<Aspect<CZukei>> aspects{
        {"種類", [](const CZukei& z) { return ShapeKind(z.GetKind()); }},
        {"線の形式",
         [](const CZukei& z) {
             const CZukeiAttr& a = z.GetAttr();
             return Numbers({a.m_style, a.m_pointMode, a.m_type, a.m_width, a.m_boxRay});
         },
         false},
        {"色",
         [](const CZukei& z) {
             return Numbers({static_cast<std::int64_t>(z.GetColor()), z.GetHatch(),
                             static_cast<std::int64_t>(z.GetHatchColor())});
         },
         false},
        {"文字",
         [](const CZukei& z) {
             const auto* text = dynamic_cast<const CZukeiString*>(&z);
             return text != nullptr ? Quoted(text->GetText()) : std::string();
         }},
        {"レイヤー", [](const CZukei& z) { return Number(z.GetLayer() + 1); }},
    };
    const DateNames dates = c.dates;
    const auto name = [&dates](const CZukei& z) { return ShapeName(z, dates); };
    // When both shapes are CZukei2 and their anchors differ but are near as kept, the new side's
    // shape is cloned with the old side's anchors. ComparePair then sees no anchor change. The
    // clone lives until the end of the iteration, past ComparePair, and the static_cast relies on
    // Clone giving an object of q's type.
    for (auto& [p, q] : pairs) {
        // A shape given back at points as near as the form keeps them is compared as if at its
        // own points: no drawing shows what is left.
        std::unique_ptr<CZukei> placed;
        const auto* own = dynamic_cast<const CZukei2*>(p);
        const auto* back = dynamic_cast<const CZukei2*>(q);
        if (own != nullptr && back != nullptr &&
            (own->GetAnchor1() != back->GetAnchor1() || own->GetAnchor2() != back->GetAnchor2()) &&
            NearAsKept(own->GetAnchor1(), back->GetAnchor1()) &&
            NearAsKept(own->GetAnchor2(), back->GetAnchor2())) {
            placed = q->Clone();
            auto& moved = static_cast<CZukei2&>(*placed);
            moved.SetAnchor1(own->GetAnchor1());
            moved.SetAnchor2(own->GetAnchor2());
        }
        // The pair is named after the old side's shape on both sides.
        ComparePair(c, DifferenceOrder::Shapes, J("線画"), {name(*p), name(*p)}, *p,
                    placed != nullptr ? *placed : *q, aspects);
    }
    AddUnmatched(c, DifferenceOrder::Shapes, J("線画"), gone, added, name);
}

// ---- Item cells ---------------------------------------------------------------------------------

// The item cells by chart row and item column (a table row is an item column).
std::map<std::pair<int, int>, CKoumokuData*> ItemCells(const CKoumoku& table) {
    // The outer index runs over GetRowCount and the inner one over that index's GetColCount. Each
    // cell is keyed as (row, column), so the map orders by chart row first. Entries that are not
    // item data are skipped.
    std::map<std::pair<int, int>, CKoumokuData*> cells;
    for (int column = 0; column < table.GetRowCount(); ++column) {
        for (int row = 0; row < table.GetColCount(column); ++row) {
            if (CKoumokuData* cell =
                    AsKoumokuData(dynamic_cast<CDataHeader*>(table.GetAt(row, column)))) {
                cells.emplace(std::make_pair(row, column), cell);
            }
        }
    }
    return cells;
}

void CompareItemCells(Comparison& c, CTembraDoc& was, CTembraDoc& comes) {
    const auto a = ItemCells(was.GetState().GetKoumokuTable());
    const auto b = ItemCells(comes.GetState().GetKoumokuTable());
    const std::vector<Aspect<CKoumokuData>> aspects{
        {"文字", [](const CKoumokuData& k) { return Quoted(k.GetText()); }},
        {"文字の色", [](const CKoumokuData& k) { return Number(k.GetColor()); }, false},
        {"字体",
         [](const CKoumokuData& k) { return Number(k.GetOwnFont()) + FontText(k.GetLogFont()); },
         false},
        {"書式",
         [](const CKoumokuData& k) {
             return Numbers({k.GetHeightCode(), k.GetWidthCode(), k.GetFormat(), k.GetFlags()});
         },
         false},
        {"罫線",
         [](const CKoumokuData& k) {
             return Numbers({k.GetKeisenWord1(), k.GetThirdLineWord()});
         },
         false},
    };
    // A cell is named by its 1-based row, then its 1-based column only when the column is not 0,
    // then its quoted text.
    const auto name = [](std::pair<int, int> at, const CKoumokuData& cell) {
        return Number(at.first + 1) + J("行") +
               (at.second > 0 ? Number(at.second + 1) + J("列") : std::string()) + " " +
               Quoted(cell.GetText());
    };
    // Cells are matched by their place only. A place filled on one side only gives a lost or added
    // cell; a place filled on both sides is compared aspect by aspect.
    for (const auto& [at, cell] : a) {
        const auto it = b.find(at);
        if (it == b.end()) {
            c.Add(DifferenceOrder::Items, J("項目欄の文字"), {name(at, *cell), {}}, "件",
                  "残りません");
            continue;
        }
        ComparePair(c, DifferenceOrder::Items, J("項目欄"), {name(at, *cell), name(at, *cell)},
                    *cell, *it->second, aspects);
    }
    for (const auto& [at, cell] : b) {
        if (a.count(at) == 0) {
            c.Add(DifferenceOrder::Items, J("項目欄の文字"), {name(at, *cell), {}}, "件",
                  "読み込むと増えます");
        }
    }
    // The table's own settings: its columns, their widths and ruled lines.
    CKoumoku& tableA = const_cast<CKoumoku&>(was.GetState().GetKoumokuTable());
    CKoumoku& tableB = const_cast<CKoumoku&>(comes.GetState().GetKoumokuTable());
    // Any change to the level count, the level heights or the ruled-line types gives a single
    // difference with no object name.
    if (tableA.GetLevelCount() != tableB.GetLevelCount() ||
        tableA.GetLevelHeights() != tableB.GetLevelHeights() ||
        tableA.GetKeisenTypes() != tableB.GetKeisenTypes()) {
        c.Add(DifferenceOrder::Items, J("項目欄の列の構成"), {}, nullptr);
    }
}

// ---- Resources, resource charts, embedded items -------------------------------------------------

void CompareResources(Comparison& c, CTembraDoc& was, CTembraDoc& comes) {
    CShigenNameTable& a = was.GetState().GetShigenNames();
    CShigenNameTable& b = comes.GetState().GetShigenNames();
    // Resources are matched by index. An index on one side only is lost or added. An index on both
    // sides is compared by stored bytes, each side through its own RecordBytes.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const bool inA = i < a.size();
        const bool inB = i < b.size();
        // The name comes from whichever side holds this index.
        const std::string name = inA ? a[i]->GetName() : b[i]->GetName();
        if (inA != inB) {
            c.Add(DifferenceOrder::Resources, J("資源名称"), {name, {}}, "件",
                  inA ? "残りません" : "読み込むと増えます");
        } else if (c.was.Of(*a[i]) != c.comes.Of(*b[i])) {
            c.Add(DifferenceOrder::Resources, J("資源名称"), {name, {}});
        }
    }
}

void CompareResourceCharts(Comparison& c, CTembraDoc& was, CTembraDoc& comes) {
    const std::vector<CDataHeader*> a = Collect(was.GetState().GetChartList(), &AnyOf);
    const std::vector<CDataHeader*> b = Collect(comes.GetState().GetChartList(), &AnyOf);
    // Resource charts are matched by position and named by their 1-based position. Charts held on
    // both sides are compared by stored bytes.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string name = J("グラフ ") + Number(static_cast<std::int64_t>(i) + 1);
        if (i >= a.size() || i >= b.size()) {
            c.Add(DifferenceOrder::Charts, J("山積・出来高グラフ"), {name, {}}, "件",
                  i < a.size() ? "残りません" : "読み込むと増えます");
        } else if (c.was.Of(*a[i]) != c.comes.Of(*b[i])) {
            c.Add(DifferenceOrder::Charts, J("山積・出来高グラフ"), {name, {}});
        }
    }
}

void CompareEmbedded(Comparison& c, CTembraDoc& was, CTembraDoc& comes) {
    const int a = was.GetState().GetCntrItems().GetCount();
    const int b = comes.GetState().GetCntrItems().GetCount();
    // Only the counts are compared: one lost item is reported for each embedded item the old side
    // has beyond the new one's count. Equal counts, or more on the new side, give nothing.
    for (int i = b; i < a; ++i) {
        c.Add(DifferenceOrder::Embedded, J("貼り付けたオブジェクト"), {}, "件", "残りません");
    }
}

} // namespace
} // namespace comparison

// Both documents are switched to the current version until the RecordBytes objects go out of scope
// at the return. Every date in the messages is named from the old side's settings, through its
// elapsed flag and its base date. The steps then run in a fixed sequence, starting with the
// calendars, and each one adds to the same differences.
ChartDifferences CompareCharts(CTembraDoc& was, CTembraDoc& comes, const std::string& context,
                               SpareDaysRead spare) {
    using namespace comparison;
    ChartDifferences differences;
    RecordBytes wasBytes(was);
    RecordBytes comesBytes(comes);
    const CSyokiSet& settings = was.GetState().GetSyokiSet();
    Comparison c{differences, context, wasBytes, comesBytes,
                 DateNames(settings.IsElapsed(), settings.GetNobeBaseDate())};
    CompareCalendars(c, was, comes);
    CompareProcesses(c, was, comes, spare);
    CompareEvents(c, was, comes);
    CompareProgressLines(c, was, comes);
    CompareFills(c, was, comes);
    CompareShapes(c, was, comes);
    CompareItemCells(c, was, comes);
    CompareResources(c, was, comes);
    CompareResourceCharts(c, was, comes);
    CompareEmbedded(c, was, comes);
    CompareLayers(c, was, comes);
    CompareSettings(c, was, comes);
    ComparePrintHeaders(c, was, comes);
    return differences;
}

} // namespace tembra
