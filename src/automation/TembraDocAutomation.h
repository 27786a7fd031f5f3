// A chart driven by another program: the 26 members of the automation interface, named as
// clients call them, over one document. Arguments are strings or not (AutoArg); a member reads a
// non-string like an empty or missing value and never fails on it. Members show no window of
// their own; what they need of the program comes through the host, the settings changes through
// ISettingsChanges.
#pragma once

#include "automation/AutomationArgs.h"
#include "automation/AutomationState.h"
#include "dialogs/attributes/core/DayConversionCheck.h"
#include "model/ObList.h"
#include "platform/Time.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tembra {

class CDataHeader;
class CTembraDoc;
class IAutomationHost;
class ISettingsChanges;

// The save version a client's version text names (FileSaveAs: "new" and "580" the newest,
// "400" … "570" the older layouts), or none; the member takes any other as the oldest.
std::optional<int> NamedSaveVersion(std::string_view name);
// The version texts NamedSaveVersion knows, for a message.
std::string SaveVersionNames();

class CTembraDocAutomation {
public:
    CTembraDocAutomation(CTembraDoc& doc, IAutomationHost& host, ISettingsChanges& settings);

    CTembraDoc& GetDocument() const { return m_doc; }

    // ---- Properties ------------------------------------------------------------------------
    long GetMaeYohaku() const;
    void SetMaeYohaku(long days);
    long GetAtoYohaku() const;
    void SetAtoYohaku(long days);
    short GetInsertLine() const;
    // Stores the row and moves the settings' insert row to row - 2 when that is higher (none:
    // row - 2); row 1 takes the insert row away for the rest of the program's run. A row the
    // chart does not have is refused: false, and nothing changes.
    bool SetInsertLine(short row);
    // Whether the chart has the row. Rows count from 0, as the records keep them; the window
    // shows row 0 as its first.
    bool HasRow(int row) const;

    // ---- File and program ------------------------------------------------------------------
    // Saves the chart under path in the version named (or the DOS export, by its extension). A
    // lock beside an existing file refuses it unless it is the chart's own (opened before
    // AppInit); every refusal and failure is told as a message, the reason with it. An older
    // version or the DOS export is the form the client chose: written, and what it did not keep
    // told after the save as a message of its own (the list the window's question shows).
    AutoResult FileSaveAs(const AutoArg& path, const AutoArg& version, const AutoArg& overwrite);
    AutoResult FileOpen(const AutoArg& path);
    AutoResult AppInit();
    AutoResult AppClose();
    AutoResult DocClose(const AutoArg& option);

    // ---- Print header ----------------------------------------------------------------------
    AutoResult HeaderItemSet(const AutoArg& name, const AutoArg& value);
    AutoResult HeaderItemGet(const AutoArg& name);

    // ---- Reading the chart -----------------------------------------------------------------
    AutoResult GetFirstKoutei();
    AutoResult GetNextKoutei();
    AutoResult GetFirstEvent();
    AutoResult GetNextEvent();
    AutoResult GetKouteiCount();
    AutoResult GetEventCount();

    // ---- Taking in data --------------------------------------------------------------------
    AutoResult TakeInData(const AutoArg& start, const AutoArg& end, const AutoArg& text,
                          const AutoArg& link);
    AutoResult AdjustTakeInData();
    // Refuses (0, nothing moves) while a record lies on a row the chart does not have, as the
    // layout may have moved one below the last row.
    AutoResult RegularizeData();
    // A row of a taken-in record that the chart does not have, or none.
    std::optional<int> TakenInOutsideChart() const;
    // Deletes every record still taken in.
    void FreeTakeIn();
    // The records taken in and not yet placed in the chart, in the order they are kept.
    const ObList<CDataHeader>& GetTakenIn() const { return m_state.takeIn; }

    // ---- Item table and rows ---------------------------------------------------------------
    AutoResult AddKoumokuData(const AutoArg& row, const AutoArg& column, const AutoArg& text);
    AutoResult ModifyKeisenType(const AutoArg& row, const AutoArg& column, const AutoArg& what,
                                const AutoArg& value);
    AutoResult ClearLine(const AutoArg& first, const AutoArg& last);

    // ---- Settings --------------------------------------------------------------------------
    AutoResult PaperChange(const AutoArg& paper);
    AutoResult KikanChange(const AutoArg& start, const AutoArg& end);
    // A span of days, both ends included.
    struct Period {
        CTime start;
        CTime end;
    };
    // The dates KikanChange hands to the settings: the arguments moved by the margins MaeYohaku
    // and AtoYohaku (each when it lies in 0..9999); none when the member refuses the arguments.
    std::optional<Period> KikanDates(const AutoArg& start, const AutoArg& end) const;
    // The period the chart would hold after KikanChange of those dates (the chart's own margins
    // around them), the chart unchanged; none when the change would be refused.
    std::optional<Period> PeriodAfterKikanChange(const Period& dates) const;
    AutoResult LineChange(const AutoArg& rows);
    AutoResult ChangeNobeToReki(const AutoArg& day, const AutoArg& date, const AutoArg& holidays,
                                const AutoArg& coefficients, const AutoArg& rounding);
    // The conversion values ChangeNobeToReki reads from its arguments, before their check; none
    // when an argument it cannot do without is missing.
    std::optional<DayConversionValues> NobeToRekiValues(const AutoArg& day, const AutoArg& date,
                                                        const AutoArg& holidays,
                                                        const AutoArg& coefficients,
                                                        const AutoArg& rounding) const;

    // ---- By name ---------------------------------------------------------------------------
    // Runs the method of that name with the arguments (missing ones are not strings). False for
    // a name that is no method of the interface.
    bool Invoke(std::string_view name, const std::vector<AutoArg>& args, AutoResult& result);

private:
    using Cursor = CAutomationState::Cursor;
    AutoResult WalkFirst(Cursor& cursor, int type);
    AutoResult WalkNext(Cursor& cursor, int type);
    AutoResult WalkFrom(Cursor& cursor, POSITION from, int type);
    // A text of the record for a client: a process or an event.
    std::string FormatRecord(const CDataHeader& record) const;

    CTembraDoc& m_doc;
    IAutomationHost& m_host;
    ISettingsChanges& m_settings;
    CAutomationState m_state;
};

} // namespace tembra
