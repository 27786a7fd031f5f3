// What a chart becomes through a write in a form that cannot hold all of it, read back as an open
// reads it (ChartComparison.h): the differences from the chart in memory, object by object. Each
// group is one kind of object and one thing of it ("工程の日付", "印刷ヘッダー"); it holds every
// object that differs in that thing as the user names it (name and date) with, where it shows,
// what it is and what it becomes. The question before such a write lists them (Lines): the
// groups in a fixed order, each with its count, its first few objects and a note.
//
// Texts are CP932, as the message boxes take them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tembra {

// Where a group stands in the question: what causes others first (the calendar's own days, the
// way back 延日→暦日変換 proposes), then the period, the objects, and the chart's settings.
enum class DifferenceOrder {
    Calendar,
    WayBack,
    Period,
    Processes,
    RelationLines,
    Events,
    ProgressLines,
    Fills,
    Shapes,
    Items,
    Resources,
    Charts,
    Embedded,
    Layers,
    Settings,
    Header,
    Print,
};

struct DifferentObject {
    // The object as the user knows it: its name and date, or the setting's name.
    std::string name;
    // What it is and what it becomes ("2030/02/01→2030/01/28"); empty when not shown.
    std::string change;

    bool operator==(const DifferentObject&) const = default;
};

struct DifferenceGroup {
    DifferenceOrder order = DifferenceOrder::Processes;
    // The kind and the thing: "工程の日付".
    std::string what;
    // What the count counts ("件", "日"); empty for a group of settings, whose objects are the
    // settings themselves and are all named, not counted.
    std::string unit;
    // What becomes of them, after the list ("残りません"); may be empty.
    std::string note;
    std::vector<DifferentObject> objects;

    bool operator==(const DifferenceGroup&) const = default;
};

class ChartDifferences {
public:
    // How many objects a line names before it counts the rest.
    static constexpr std::size_t kNamed = 5;

    // Adds the object to the group of that kind and thing, made on its first object.
    void Add(DifferenceOrder order, std::string_view what, DifferentObject object,
             std::string_view unit = "件", std::string_view note = {});
    // The groups of other, after this one's.
    void Append(const ChartDifferences& other);

    bool Empty() const { return m_groups.empty(); }
    // In question order (stable for groups of one order).
    std::vector<DifferenceGroup> Groups() const;
    // The group of that kind and thing, or null.
    const DifferenceGroup* Find(std::string_view what) const;
    // How many objects all groups hold.
    std::size_t CountObjects() const;

    // The question's lines, each ended: "・<what> <n><unit>" and the note in brackets, then the
    // first few objects a line each (indented) and "ほか<m><unit>"; the days of the calendar
    // ("：<the first few>、ほか<m>日") and a group of settings on the group's own line: all of
    // them and no count while they are few, else counted ("件") as the days are.
    std::string Lines() const;

    bool operator==(const ChartDifferences&) const = default;

private:
    std::vector<DifferenceGroup> m_groups;
};

} // namespace tembra
