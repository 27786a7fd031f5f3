// What 延日→暦日変換 proposes for the way back of a chart counting elapsed days, compared between
// the chart of the sitting, which proposes the inverse of the conversion it came with
// (DayCountingReturn::WayBack), and the chart its file gives back, which proposes what the file
// holds of that way (DayCountingReturn::WayBackOf): both read before either is taken back.
//
// The file holds day 1 only as the working days between the work start and it, counted over the
// holiday rules the chart is opened with. It cannot hold the conversion's other choices (another
// elapsed day, holidays not counted, a ratio), the chart's own days off or worked days before day
// 1, a day 1 on days off after a working day (the count stands for the working day after them
// too) nor one on the working day after a work start on days off (no working day lies between:
// the count stands for the work start). Where the two proposals differ the question before the
// save names both and which of these is why, ahead of what the way back then moves.
#pragma once

namespace tembra {

class CTembraDoc;
class ChartDifferences;

// Adds the difference of the two proposals to into (DifferenceOrder::WayBack), when they differ.
// kept: the chart with what it keeps for its way back; given: the chart as its file gives it back.
void CompareWayBackProposals(const CTembraDoc& kept, const CTembraDoc& given,
                             ChartDifferences& into);

} // namespace tembra
