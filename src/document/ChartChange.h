// What an edit of the chart changed, combined with |: the kind of the one change notice an edit
// transaction sends when it ends.
#pragma once

namespace tembra {

enum class ChartChange : unsigned {
    None = 0,
    // Processes, events, relation lines and progress lines: their dates, rows or attributes.
    Objects = 0x1,
    // The item cells and the item table.
    Cells = 0x2,
    // Drawing shapes.
    Shapes = 0x4,
    // Hatchings.
    Hatches = 0x8,
    // Terms and resource labels.
    Terms = 0x10,
    // Layers: their states, names and the objects moved between them.
    Layers = 0x20,
    // The initial settings, the day counting and the calendar.
    Settings = 0x40,
    // The print header.
    Header = 0x80,
};

constexpr ChartChange operator|(ChartChange a, ChartChange b) {
    return static_cast<ChartChange>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Whether change holds any of kinds.
constexpr bool Touches(ChartChange change, ChartChange kinds) {
    return (static_cast<unsigned>(change) & static_cast<unsigned>(kinds)) != 0;
}

} // namespace tembra
