// What a change of the chart changed, combined with |: the kind of the one change notice an edit
// transaction sends when it ends (an undo or a redo sends one too, with the kinds it restored),
// and of the notice of one object redrawn outside any edit. It is the one way a change reaches
// the views: each view reads the kinds once per notice and lays out or repaints what they touch.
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
    // The initial settings and the day counting: the chart is laid out anew.
    Settings = 0x40,
    // The print header: its texts, and the printer it is laid out for.
    Header = 0x80,
    // The working calendar: the chart is laid out anew.
    Calendar = 0x100,
    // The names of the resource-name table, as the chart's resource labels show them.
    ResourceNames = 0x200,
    // The resource-name table as the resource windows edit it (its names and the quantities
    // typed): the windows show it again; the chart shows no quantity of the table.
    ResourceTable = 0x400,
    // The selected date range of the chart: the band where it stood is repainted (named as an
    // object of the notice, a CDateBand).
    ColumnRange = 0x800,
    // What is drawn anywhere on the chart, more than the edit can name by its objects (rows
    // inserted or removed, a file inserted or imported, everything deleted, the ruled lines of the
    // rows): the whole chart is repainted.
    Whole = 0x1000,
    // Which objects show as selected: those the notice names (a click, a rubber band, a pick, a
    // deselection), or, told with Whole, all of them at once and the mode they are selected in
    // (select all, a mode that clears the selection). No object changed.
    Selection = 0x2000,
};

constexpr ChartChange operator|(ChartChange a, ChartChange b) {
    return static_cast<ChartChange>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Whether change holds any of kinds.
constexpr bool Touches(ChartChange change, ChartChange kinds) {
    return (static_cast<unsigned>(change) & static_cast<unsigned>(kinds)) != 0;
}

} // namespace tembra
