// The ranges the automation members read their numbers in: what a member takes as given, beyond
// which it reads a value as something else (a row count above the last as the last, a margin
// outside its range as none) or refuses it. The session-bus service refuses every value outside
// them with the range in its message.
#pragma once

namespace tembra {

// Item-table columns 0..9.
constexpr int kAutoColumns = 10;
// Rows ClearLine clears, 0..999 (ModifyKeisenType takes the chart's rows, up to kLastChartRow).
constexpr int kAutoLastClearRow = 999;
// Ruled-line types 0..5; the bits of what ModifyKeisenType changes (1, 2, 4).
constexpr int kAutoLastLineType = 5;
constexpr int kAutoKeisenBits = 7;
// A chart's rows 1..150 (LineChange).
constexpr int kAutoMaxRows = 150;
// Papers 0..5 (A4, B4, A3, A3 portrait, A2, A1).
constexpr int kAutoPapers = 6;
// The margins MaeYohaku and AtoYohaku, in days, 0..9999.
constexpr long kAutoMaxMargin = 9999;

} // namespace tembra
