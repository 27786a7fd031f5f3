// The comparison of a chart with what a write in another form gives back (ChartDifferences.h):
// object by object, each kind matched in its list (by order, processes by their numbers where the
// lists differ), every difference found in the objects' own records and named by what it is:
// dates, spare days, rows, texts, node shapes, line widths, forms, fonts, colours, the chart's
// settings and display choices, the print header and its print settings, the layers and the
// calendar's days off. Two matched objects whose stored records differ in nothing named are told
// as "その他" of their kind, so that no difference goes unnamed. A text's layout (its lines and
// edit rectangles, which the view makes again at the next drawing) is no part of a record here.
//
// Both documents are compared as a save in the current version would write them (their
// records' bytes, their file version set to the current one for the comparison and then put
// back); nothing else of either changes. A chart counting elapsed days names its dates by their
// elapsed day numbers ("第12日").
//
// A process's spare days are read as the save writes them (no more than the process's span, its
// working days where it counts them), or as the step before the comparison left them: a way back
// to calendar days gives a process the spare days it kept, also those beyond its span, which the
// user has until a save counts them anew. Those a save of the chart itself would not keep either
// are named with that said.
#pragma once

#include "document/comparison/ChartDifferences.h"

#include <string>

namespace tembra {

class CTembraDoc;

// How the comparison reads the processes' spare days.
enum class SpareDaysRead {
    AsWritten,
    AsLeft,
};

// The differences of comes from was. context opens every group's name ("暦日に戻したときの"),
// for a comparison of the charts as another step would leave them.
ChartDifferences CompareCharts(CTembraDoc& was, CTembraDoc& comes, const std::string& context = {},
                               SpareDaysRead spare = SpareDaysRead::AsWritten);

} // namespace tembra
