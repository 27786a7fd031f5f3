// What a chart holds that the DOS form cannot carry, found before an export writes anything, so
// that the user is told and may stop: nothing of it would come back from the DOS files.
#pragma once

#include <string>
#include <vector>

namespace tembra {

class CTembraDoc;

enum class DosExportLoss {
    // Holidays the user set or took away in the calendar (site closures): the DOS files carry
    // no calendar, an import makes it from the rules.
    CalendarChanges,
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

// A loss the chart holds, with how many of it for the losses counted (0 for the others).
struct DosExportLossFound {
    DosExportLoss loss;
    int count = 0;
    bool operator==(const DosExportLossFound&) const = default;
};

// The losses of an export of the document, each once, in the order of the enum.
std::vector<DosExportLossFound> FindDosExportLosses(const CTembraDoc& document);

// The question put before such an export (CP932): what will not be kept, and whether to go on.
std::string DosExportLossQuestion(const std::vector<DosExportLossFound>& losses);

} // namespace tembra
