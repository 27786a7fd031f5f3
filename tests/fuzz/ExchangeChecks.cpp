/*
 * Checks a chart that an importer has just filled, in three steps run in order: every process,
 * event, progress line and shape must lie inside the calendar and the chart's rows, then the chart
 * must store as a DOS data file and header, then in its own form. Any broken rule goes to Fail,
 * which aborts, so each later step only sees a chart that passed the earlier ones. A refused store
 * is accepted only for the chart each step names, and the last step leaves the document's file
 * path set to a ".tbr" name.
 */
#include "fuzz/ExchangeChecks.h"

#include "document/ChartShapes.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/parts/ChartProgressLines.h"
#include "exchange/DosConvert.h"
#include "fuzz/FuzzSupport.h"
#include "model/ChartPos.h"
#include "model/RecordCast.h"
#include "model/Utility.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "shapes/Zukei.h"

namespace tembra::fuzz {

namespace {

// True from the first calendar date up to, but not including, GetMaxDate plus one day, so any time
// on the last calendar day still passes.
bool InCalendar(const CTime& date) {
    return date >= GetMinDate() && date < GetMaxDate() + CTimeSpan(1, 0, 0, 0);
}

} // namespace

// Walks the object list once; objects that are neither a process nor an event are not checked by
// this loop.
void CheckImportedChart(CTembraDoc& document) {
    for (POSITION pos = document.GetState().GetHeadObjPosition(); pos != nullptr;) {
        CDataHeader* object = document.GetState().GetNextObj(pos);
        if (const CKoutei* process = AsKoutei(object)) {
            if (!InCalendar(process->GetStartTime()) || !InCalendar(process->GetEndTime()) ||
                process->GetStartRow() > kLastChartRow || process->GetEndRow() > kLastChartRow) {
                Fail("a process off the calendar or the rows");
            }
            // The count of terms must not pass the fixed number a process can hold.
            if (process->GetYogoCount() > CKoutei::kMaxYogo) {
                Fail("a process with more terms than it holds");
            }
        } else if (const CEvent* event = AsEvent(object)) {
            if (!InCalendar(event->GetStartDate()) || event->GetStartRow() > kLastChartRow) {
                Fail("an event off the calendar or the rows");
            }
            if (event->GetText().size() > CEvent::kTextCapacity) {
                Fail("an event text beyond its capacity");
            }
        }
    }
    // Rows run from 0 to kLastChartRow, so a count above kLastChartRow + 1 means some item cell
    // lies below the last row.
    if (document.GetKoumokuCells().GetKoumokuRowCount(-1) > kLastChartRow + 1) {
        Fail("an item cell below the last row");
    }
    // Null entries in the progress line list are passed over rather than failed.
    for (POSITION pos = document.GetProgressLines().GetHeadShincyokuPosition(); pos != nullptr;) {
        const CShincyoku* line = document.GetProgressLines().GetNextShincyoku(pos);
        if (line != nullptr && !InCalendar(line->GetDate())) {
            Fail("a progress line off the calendar");
        }
    }
    // Only the first date pair of each shape, index 0, is checked; null entries are passed over.
    for (POSITION pos = document.GetShapes().GetHeadZukeiPosition(); pos != nullptr;) {
        const CZukei* shape = document.GetShapes().GetNextZukei(pos);
        if (shape != nullptr &&
            (!InCalendar(shape->GetStartDate(0)) || !InCalendar(shape->GetEndDate(0)))) {
            Fail("a shape off the calendar");
        }
    }

    // Written out again: the DOS export refuses only an elapsed-day chart it cannot hold.
    CDosConvert convert;
    // The data file is stored before the header; only a CUserException is caught, and it is
    // accepted only for an elapsed-day chart, while any other exception leaves this function.
    CMemFile data;
    CMemFile header;
    try {
        CArchive dataArchive(&data, CArchive::store);
        dataArchive.m_pDocument = &document;
        convert.WinToDosData(dataArchive, document.GetState(), document.GetProgressLines(),
                             document.GetShapes(), document.GetKoumokuCells());
        dataArchive.Close();
        CArchive headerArchive(&header, CArchive::store);
        headerArchive.m_pDocument = &document;
        convert.WinToDos(headerArchive, document.GetState(), document.GetChartLayers());
        headerArchive.Close();
        // The header must be exactly the two fixed blocks, whatever the chart holds.
        if (header.Data().size() != Dos::kBlock1Size + Dos::kBlock2Size) {
            Fail("a DOS header of another size");
        }
    } catch (const CUserException&) {
        if (!document.GetState().GetSyokiSet().IsElapsed()) {
            Fail("a calendar-date chart refused by the DOS export");
        }
    }
    // And in its own form (the stream follows the file's name); only a chart whose dates span
    // more than the file's calendar window is refused.
    document.GetState().SetFilePath("check.tbr");
    // A refusal is accepted only when FitCalendarWindow returns false, since a true result marks a
    // chart the window can hold.
    CMemFile own;
    try {
        CArchive ownArchive(&own, CArchive::store);
        ownArchive.m_pDocument = &document;
        document.Serialize(ownArchive);
        ownArchive.Close();
    } catch (const CUserException&) {
        if (document.FitCalendarWindow(FitFailure::Silent)) {
            Fail("a chart the calendar window holds refused by its own form");
        }
    }
}

} // namespace tembra::fuzz
