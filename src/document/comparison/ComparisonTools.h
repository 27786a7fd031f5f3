// The tools the comparison of two charts shares between its parts (ChartComparison.cpp for the
// objects, ChartComparisonSettings.cpp for the settings, print header, layers and calendar): the
// bytes of a record as the current version stores it, the names of dates, and the aspects by
// which two records are told apart.
#pragma once

#include "document/comparison/ChartDifferences.h"
#include "platform/Time.h"
#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace tembra {

class CObject;
class CTembraDoc;

namespace comparison {

// Texts in CP932 from UTF-8 literals.
std::string J(const char* utf8);

// What a record's Serialize stores in the current file version, with the document attached as
// a save attaches it; its texts without the layout the view last drew them with (which the next
// drawing makes again). The document answers the current version while the object lives, and its
// own version afterwards.
class RecordBytes {
public:
    explicit RecordBytes(CTembraDoc& doc);
    ~RecordBytes();
    RecordBytes(const RecordBytes&) = delete;
    RecordBytes& operator=(const RecordBytes&) = delete;

    std::vector<BYTE> Of(CObject& record);

private:
    CTembraDoc& m_doc;
    int m_version;
};

// How the dates of a chart are named: calendar dates, or elapsed day numbers from the base.
class DateNames {
public:
    DateNames(bool elapsed, const CTime& base) : m_elapsed(elapsed), m_base(base) {}
    // "2030/02/01", or "第12日"; a date 0 is "なし".
    std::string Day(const CTime& date) const;
    // A date after another, without the year they share: "03/17".
    std::string DayAfter(const CTime& date, const CTime& before) const;
    // "2030/01/06～03/17".
    std::string Range(const CTime& start, const CTime& end) const;
    // How a date moves: "2030/06/20→06/15".
    std::string DayChange(const CTime& a, const CTime& b) const;
    // How a range moves: "終わり 2030/02/01→01/28" when one end stays, else both ranges.
    std::string RangeChange(const CTime& startA, const CTime& endA, const CTime& startB,
                            const CTime& endB) const;

private:
    bool m_elapsed;
    CTime m_base;
};

// Everything a comparison adds to: the differences, the context every group's name starts with,
// the bytes of both charts and how each names its dates (the chart compared names them).
struct Comparison {
    ChartDifferences& differences;
    std::string context;
    RecordBytes& was;
    RecordBytes& comes;
    DateNames dates;

    void Add(DifferenceOrder order, const std::string& what, DifferentObject object,
             const char* unit = "件", const char* note = nullptr);
};

// One thing of a record of type T: its name (UTF-8, after the kind and "の") and its value as
// text (CP932), which tells two records apart and, when shown, is what the user is told
// ("a→b", or what change makes of the two records). An aspect that is the object's dates names
// the object without its date. A derived aspect follows from those before it (and from the
// chart's calendar): it is told only when none of those differs. A note, where it gives one for
// the two records (UTF-8), is said after the group the object goes to.
template <class T> struct Aspect {
    using Value = std::function<std::string(const T&)>;
    using Change = std::function<std::string(const T&, const T&)>;
    using Note = std::function<const char*(const T&, const T&)>;

    Aspect(const char* what, Value value, bool shown = true, bool dates = false,
           Change change = nullptr, bool derived = false, Note note = nullptr)
        : what(what), value(std::move(value)), shown(shown), dates(dates),
          change(std::move(change)), derived(derived), note(std::move(note)) {}

    const char* what;
    Value value;
    bool shown;
    bool dates;
    Change change;
    bool derived;
    Note note;
};

// An object as the user knows it: by its name alone, or with its date.
struct ObjectName {
    std::string plain;
    std::string dated;
};

// Compares two matched records: every aspect that differs adds the object to the group
// "<kind>の<aspect>"; when none does and the records' stored bytes differ all the same, the
// object goes to "<kind>のその他の属性".
template <class T>
void ComparePair(Comparison& c, DifferenceOrder order, const std::string& kind,
                 const ObjectName& name, T& a, T& b, const std::vector<Aspect<T>>& aspects) {
    // Stored first: a record brings what it derives from the chart up to date as its save does
    // (a process its spans over the chart's calendar), and the aspects read that.
    const std::vector<BYTE> bytesA = c.was.Of(a);
    const std::vector<BYTE> bytesB = c.comes.Of(b);
    bool named = false;
    for (const Aspect<T>& aspect : aspects) {
        if (aspect.derived && named) {
            continue;
        }
        const std::string va = aspect.value(a);
        const std::string vb = aspect.value(b);
        if (va == vb) {
            continue;
        }
        named = true;
        std::string change;
        if (aspect.change) {
            change = aspect.change(a, b);
        } else if (aspect.shown) {
            change = va + J("→") + vb;
        }
        c.Add(order, kind + J("の") + J(aspect.what),
              {aspect.dates ? name.plain : name.dated, std::move(change)}, "件",
              aspect.note ? aspect.note(a, b) : nullptr);
    }
    if (!named && bytesA != bytesB) {
        c.Add(order, kind + J("のその他の属性"), {name.dated, {}});
    }
}

// A text as the user is shown it: in brackets, cut after a few characters.
std::string Quoted(const std::string& text);
// Two texts as the user can tell them apart: the texts, or their lengths when what is shown of
// them is alike.
std::string TextChange(const std::string& a, const std::string& b);
// A number as text.
std::string Number(std::int64_t value);
// Numbers as one text ("1,2,3"), to compare a block of fields at once.
std::string Numbers(std::initializer_list<std::int64_t> values);
// The fields of a font that tell it apart (the face name and the metrics).
std::string FontText(const LOGFONT& font);

// The parts of the comparison outside the objects (ChartComparisonSettings.cpp).
void CompareCalendars(Comparison& c, CTembraDoc& was, CTembraDoc& comes);
void CompareSettings(Comparison& c, CTembraDoc& was, CTembraDoc& comes);
void ComparePrintHeaders(Comparison& c, CTembraDoc& was, CTembraDoc& comes);
void CompareLayers(Comparison& c, CTembraDoc& was, CTembraDoc& comes);

} // namespace comparison
} // namespace tembra
