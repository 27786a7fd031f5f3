// The way back of a chart counting elapsed days to calendar days as the user takes it with what
// the dialogs propose: "延日→暦日変換" at the way the chart came (the inverse of the conversion it
// left calendar days with, where it keeps one; else the way its settings give back after a save,
// CDayCountingConversion::KeptWayBack), and the initial settings of calendar days as they open for
// it (the period, the display choices, the irregular periods). The initial settings belong to the
// settings code, which is built on the document; the program installs it with its application
// context, and so does a test.
//
// The check before a save that cannot hold what such a chart keeps for its way back
// (LossyWrite.h) runs the way back as proposed on a copy of the chart and on the chart its file
// gives back (where the dialog proposes what the file holds of it), and compares the two.
#pragma once

namespace tembra {

class CTembraDoc;
struct DayConversion;

class ICalendarReturn {
public:
    virtual ~ICalendarReturn() = default;
    // Converts the chart to calendar days with the dialogs' proposals, in one undo step; false
    // when the chart counts calendar days or the proposals are refused (nothing changed).
    virtual bool ReturnAsProposed(CTembraDoc& document) = 0;
    // The same with the conversion given in the dialog instead of its proposal.
    virtual bool ReturnWith(CTembraDoc& document, const DayConversion& conversion) = 0;
};

// The way back in force (none until installed).
ICalendarReturn* GetCalendarReturn();
// Installs it (nullptr: none); returns the previous one.
ICalendarReturn* SetCalendarReturn(ICalendarReturn* route);

} // namespace tembra
