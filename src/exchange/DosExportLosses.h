// What a chart holds that the DOS form cannot carry, found before an export writes anything, so
// that the user is told and may stop: none of it comes back from the DOS files as it was. Every
// save that writes a form holding less than the chart asks this way first (one Yes/No question
// naming what goes; No writes nothing and is no failure).
#pragma once

#include "platform/Time.h"

#include <string>
#include <vector>

namespace tembra {

class CTembraDoc;

enum class DosExportLoss {
    // Days the user made holidays or working days in the calendar (site closures): the DOS files
    // carry no calendar, an import makes it from the rules, so the working days of the processes
    // over those days change. Counted by the days, which are listed.
    CalendarChanges,
    // Relation lines: the DOS form has no such line, and its record comes back as an ordinary
    // process. Counted by the lines.
    RelationLines,
    // The resource-name table and the resources of processes, which the export does not write.
    // Counted by the processes that carry resources.
    Resources,
    // Resource-loading and earned-value charts (山積). Counted by the charts.
    ResourceCharts,
    // Fills of date ranges, rows and cells (塗り潰し). Counted by the fills.
    Fills,
    // Objects of other programs placed on the chart. Counted by the objects.
    EmbeddedItems,
    // Irregular periods of the time axis. Counted by the periods.
    IrregularPeriods,
    // Rows of the date band other than the ones the chart's date unit gives (an era row):
    // an import gives those.
    DateRows,
    // Event texts past the 40 bytes an event record holds, counted by the events.
    EventTexts,
    // Hyperlinks of events and terms, counted by the links.
    Hyperlinks,
    // Fonts of their own of events, terms and item cells, counted by the records.
    OwnFonts,
    // Item cells of any column but the first.
    OtherItemColumns,
    // Rows of the item table past those the DOS form holds, counted by the rows that hold cells.
    ItemRows,
    // Item cells of the first column, within the rows written, whose colour is not the one a
    // new cell gets: a DOS item cell has no colour. Counted by the cells.
    ItemColors,
    // Process line styles the DOS line types do not have.
    LineStyles,
    // Colours of processes, terms, events and shapes outside the DOS palette.
    Colors,
    // Processes whose holiday counting differs from what a new process gets.
    HolidayCounting,
    // Shapes of kinds the DOS form does not have (framed texts among them).
    ShapeKinds,
    // Progress-line points on rows past those a DOS progress line brings back (a point that
    // leaves the line's date), counted over all lines.
    ProgressPoints,
};

// A loss the chart holds, with how many of it for the losses counted (0 for the others) and,
// for the calendar's changed days, the days in date order.
struct DosExportLossFound {
    DosExportLoss loss;
    int count = 0;
    std::vector<CTime> days;
    bool operator==(const DosExportLossFound&) const = default;
};

// The losses of an export of the document, each once, in the order of the enum.
std::vector<DosExportLossFound> FindDosExportLosses(const CTembraDoc& document);

// The question put before such an export (CP932): what will not be kept, each kind once in the
// order of the enum with its count, the first of the changed days by date, and whether to go on.
std::string DosExportLossQuestion(const std::vector<DosExportLossFound>& losses);

} // namespace tembra
