// What the bus witness (the program tembra-buswitness, witness/main.cpp) tells the program that
// started it, one line each on its standard output, and how the program reads a line:
//
//   ready                 it watches the bus: every call sent to the program from now on is seen
//   left <sender> <ms>    a sender of calls to the program left the bus <ms> milliseconds after
//                         its last call to the program, both as the witness saw them happen
//
// The witness is started with the program's unique name on the bus and ends when that name
// leaves the bus, when its standard input ends (the program is gone) or when the bus goes.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tembra {

struct BusWitnessReport {
    static constexpr std::string_view kReady = "ready";
    static constexpr std::string_view kLeft = "left";

    // A sender's departure, or nothing for a line of another kind or a damaged one.
    struct Departure {
        std::string sender;
        std::int64_t stayedMs = 0;
    };
    static std::optional<Departure> ParseLeft(std::string_view line) {
        const std::string_view head = "left ";
        if (line.substr(0, head.size()) != head) {
            return std::nullopt;
        }
        line.remove_prefix(head.size());
        const std::size_t space = line.find(' ');
        if (space == 0 || space == std::string_view::npos || space + 1 == line.size()) {
            return std::nullopt;
        }
        Departure departure{std::string(line.substr(0, space)), 0};
        for (const char c : line.substr(space + 1)) {
            if (c < '0' || c > '9' ||
                departure.stayedMs > std::numeric_limits<std::int64_t>::max() / 10 - 1) {
                return std::nullopt;
            }
            departure.stayedMs = departure.stayedMs * 10 + (c - '0');
        }
        return departure;
    }
    static std::string LeftLine(std::string_view sender, std::int64_t stayedMs) {
        return std::string(kLeft) + ' ' + std::string(sender) + ' ' + std::to_string(stayedMs) +
               '\n';
    }
};

} // namespace tembra
