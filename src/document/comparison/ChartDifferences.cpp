#include "document/comparison/ChartDifferences.h"

#include "platform/Sjis.h"
#include "platform/StableSort.h"

#include <algorithm>

namespace tembra {

namespace {

std::string Named(const DifferentObject& object) {
    if (object.change.empty()) {
        return object.name;
    }
    return object.name.empty() ? object.change : object.name + " " + object.change;
}

} // namespace

void ChartDifferences::Add(DifferenceOrder order, std::string_view what, DifferentObject object,
                           std::string_view unit, std::string_view note) {
    // What does not come back and what comes back in addition are told apart by their notes:
    // each is a group of its own.
    auto it = std::find_if(m_groups.begin(), m_groups.end(), [&](const DifferenceGroup& group) {
        return group.order == order && group.what == what && group.note == note;
    });
    if (it == m_groups.end()) {
        DifferenceGroup group;
        group.order = order;
        group.what = std::string(what);
        group.unit = std::string(unit);
        group.note = std::string(note);
        m_groups.push_back(std::move(group));
        it = m_groups.end() - 1;
    }
    it->objects.push_back(std::move(object));
}

void ChartDifferences::Append(const ChartDifferences& other) {
    for (const DifferenceGroup& group : other.m_groups) {
        for (const DifferentObject& object : group.objects) {
            Add(group.order, group.what, object, group.unit, group.note);
        }
    }
}

std::vector<DifferenceGroup> ChartDifferences::Groups() const {
    std::vector<DifferenceGroup> groups = m_groups;
    StableSort(groups.begin(), groups.end(),
               [](const DifferenceGroup& a, const DifferenceGroup& b) {
                   return static_cast<int>(a.order) < static_cast<int>(b.order);
               });
    return groups;
}

const DifferenceGroup* ChartDifferences::Find(std::string_view what) const {
    for (const DifferenceGroup& group : m_groups) {
        if (group.what == what) {
            return &group;
        }
    }
    return nullptr;
}

std::size_t ChartDifferences::CountObjects() const {
    std::size_t count = 0;
    for (const DifferenceGroup& group : m_groups) {
        count += group.objects.size();
    }
    return count;
}

std::string ChartDifferences::Lines() const {
    const auto J = [](const char* utf8) { return Sjis::FromUtf8(utf8); };
    std::string lines;
    for (const DifferenceGroup& group : Groups()) {
        // A group of settings names all of them while they are few; past that (a title block's
        // hundreds of texts) it is counted as any other, so that the question fits the screen.
        const bool settings = group.unit.empty();
        const bool counted = !settings || group.objects.size() > kNamed;
        const std::string unit = settings ? J("件") : group.unit;
        // Days and settings are short, one line holds them; each object has a line of its own.
        const bool inline_ = settings || group.unit == J("日");
        const std::size_t named = counted ? kNamed : group.objects.size();
        std::vector<std::string> list;
        for (std::size_t i = 0; i < group.objects.size() && i < named; ++i) {
            if (std::string one = Named(group.objects[i]); !one.empty()) {
                list.push_back(std::move(one));
            }
        }
        if (counted && group.objects.size() > named && !list.empty()) {
            list.push_back(J("ほか") + std::to_string(group.objects.size() - named) + unit);
        }
        std::string head = J("・") + group.what;
        if (counted) {
            head += " " + std::to_string(group.objects.size()) + unit;
        }
        std::string note;
        if (!group.note.empty()) {
            note = J("（") + group.note + J("）");
        }
        if (inline_) {
            std::string joined;
            for (const std::string& one : list) {
                joined += (joined.empty() ? "" : J("、")) + one;
            }
            lines += head + (joined.empty() ? "" : J("：") + joined) + note + "\n";
            continue;
        }
        lines += head + note + "\n";
        for (const std::string& one : list) {
            lines += J("　") + one + "\n";
        }
    }
    return lines;
}

} // namespace tembra
