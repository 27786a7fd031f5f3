// The members by the names clients call them.
#include "automation/AutomationMethod.h"
#include "automation/TembraDocAutomation.h"

#include "document/TembraDoc.h"
#include "document/state/ChartNotifier.h"
#include "document/state/EditTransaction.h"

#include <array>

namespace tembra {

namespace {

using Self = CTembraDocAutomation;
using Args = std::vector<AutoArg>;
using Kind = AutoResult::Kind;
using enum AutoArgKind;
using Undo = AutoUndo;

// What a member reads from each of its arguments, in order.
template <typename... Kinds> constexpr std::array<AutoArgKind, kMaxAutoArgs> Takes(Kinds... kinds) {
    // Kinds not given take the first enumerator, Text; the arguments field, not the array, says
    // how many count.
    return {kinds...};
}

// A missing argument is not a string.
const AutoArg& ArgAt(const Args& args, std::size_t i) {
    // Static so the returned reference outlives the call; an index past the arguments gives an
    // empty AutoArg, which the members read as not a string.
    static const AutoArg kMissing;
    return i < args.size() ? args[i] : kMissing;
}

// A field left out of an entry, changes, stays ChartChange::None, so only entries that name it
// have their windows told by Invoke. Names are looked up in order, so of two entries with one name
// the first wins.
constexpr std::array kMethods{
    AutomationMethod{
        "FileSaveAs", 3, Takes(Path, Text, Text), Kind::I2Notice, false, Undo::Untouched,
        [](Self& s, const Args& a) { return s.FileSaveAs(ArgAt(a, 0), ArgAt(a, 1), ArgAt(a, 2)); },
        CheckFileSaveAs},
    AutomationMethod{
        "HeaderItemSet", 2, Takes(Text, Text), Kind::I2, false, Undo::NoStep,
        [](Self& s, const Args& a) { return s.HeaderItemSet(ArgAt(a, 0), ArgAt(a, 1)); },
        CheckHeaderItemSet, ChartChange::Header},
    AutomationMethod{"FileOpen", 1, Takes(Path), Kind::I2Notice, false, Undo::Untouched,
                     [](Self& s, const Args& a) { return s.FileOpen(ArgAt(a, 0)); },
                     RefusesNothing},
    AutomationMethod{"AppClose", 0, Takes(), Kind::I2, false, Undo::Untouched,
                     [](Self& s, const Args&) { return s.AppClose(); }, RefusesNothing},
    AutomationMethod{"AppInit", 0, Takes(), Kind::None, true, Undo::Untouched,
                     [](Self& s, const Args&) { return s.AppInit(); }, RefusesNothing},
    AutomationMethod{"HeaderItemGet", 1, Takes(Text), Kind::Text, true, Undo::Untouched,
                     [](Self& s, const Args& a) { return s.HeaderItemGet(ArgAt(a, 0)); },
                     CheckHeaderItemGet},
    AutomationMethod{"DocClose", 1, Takes(CloseOption), Kind::I2, false, Undo::Untouched,
                     [](Self& s, const Args& a) { return s.DocClose(ArgAt(a, 0)); },
                     RefusesNothing},
    AutomationMethod{"GetFirstKoutei", 0, Takes(), Kind::Text, true, Undo::Untouched,
                     [](Self& s, const Args&) { return s.GetFirstKoutei(); }, RefusesNothing},
    AutomationMethod{"GetNextKoutei", 0, Takes(), Kind::Text, true, Undo::Untouched,
                     [](Self& s, const Args&) { return s.GetNextKoutei(); }, RefusesNothing},
    AutomationMethod{"GetFirstEvent", 0, Takes(), Kind::Text, true, Undo::Untouched,
                     [](Self& s, const Args&) { return s.GetFirstEvent(); }, RefusesNothing},
    AutomationMethod{"GetNextEvent", 0, Takes(), Kind::Text, true, Undo::Untouched,
                     [](Self& s, const Args&) { return s.GetNextEvent(); }, RefusesNothing},
    AutomationMethod{"GetKouteiCount", 0, Takes(), Kind::I4, true, Undo::Untouched,
                     [](Self& s, const Args&) { return s.GetKouteiCount(); }, RefusesNothing},
    AutomationMethod{"GetEventCount", 0, Takes(), Kind::I4, true, Undo::Untouched,
                     [](Self& s, const Args&) { return s.GetEventCount(); }, RefusesNothing},
    AutomationMethod{"ChangeNobeToReki", 5, Takes(Number, Text, Number, Text, Number), Kind::I2,
                     false, Undo::NoStep,
                     [](Self& s, const Args& a) {
                         // ChangeNobeToReki reads day number, date, holiday choice, coefficients
                         // and rounding in that order; Takes marks the date and coefficients as
                         // Text.
                         return s.ChangeNobeToReki(ArgAt(a, 0), ArgAt(a, 1), ArgAt(a, 2),
                                                   ArgAt(a, 3), ArgAt(a, 4));
                     },
                     CheckChangeNobeToReki},
    AutomationMethod{"TakeInData", 4, Takes(Text, Text, Text, Text), Kind::I2, false,
                     Undo::Untouched,
                     [](Self& s, const Args& a) {
                         return s.TakeInData(ArgAt(a, 0), ArgAt(a, 1), ArgAt(a, 2), ArgAt(a, 3));
                     },
                     CheckTakeInData},
    AutomationMethod{"RegularizeData", 0, Takes(), Kind::I2, false, Undo::NoStep,
                     [](Self& s, const Args&) { return s.RegularizeData(); }, CheckRegularizeData,
                     ChartChange::Objects | ChartChange::Whole},
    AutomationMethod{"AdjustTakeInData", 0, Takes(), Kind::I2, false, Undo::Untouched,
                     [](Self& s, const Args&) { return s.AdjustTakeInData(); }, RefusesNothing},
    AutomationMethod{"AddKoumokuData", 3, Takes(Number, Number, Text), Kind::I2, false,
                     Undo::NoStep,
                     [](Self& s, const Args& a) {
                         // AddKoumokuData, whose cells are the only change its windows are told
                         // of, still marks the chart and leaves an empty undo step after a
                         // success.
                         return s.AddKoumokuData(ArgAt(a, 0), ArgAt(a, 1), ArgAt(a, 2));
                     },
                     CheckAddKoumokuData, ChartChange::Cells},
    AutomationMethod{
        "ModifyKeisenType", 4, Takes(Number, Number, Number, Number), Kind::I2, false, Undo::NoStep,
        [](Self& s, const Args& a) {
            // The four numbers go in the member's own order: row, column, bits, type.
            return s.ModifyKeisenType(ArgAt(a, 0), ArgAt(a, 1), ArgAt(a, 2), ArgAt(a, 3));
        },
        CheckModifyKeisenType, ChartChange::Cells | ChartChange::Whole},
    AutomationMethod{"ClearLine", 2, Takes(Number, Number), Kind::I2, false, Undo::OwnStep,
                     [](Self& s, const Args& a) { return s.ClearLine(ArgAt(a, 0), ArgAt(a, 1)); },
                     CheckClearLine},
    AutomationMethod{"PaperChange", 1, Takes(Number), Kind::I2, false, Undo::NoStep,
                     [](Self& s, const Args& a) { return s.PaperChange(ArgAt(a, 0)); },
                     CheckPaperChange},
    AutomationMethod{"KikanChange", 2, Takes(Text, Text), Kind::I2, false, Undo::NoStep,
                     [](Self& s, const Args& a) { return s.KikanChange(ArgAt(a, 0), ArgAt(a, 1)); },
                     CheckKikanChange},
    AutomationMethod{"LineChange", 1, Takes(Number), Kind::I2, false, Undo::NoStep,
                     [](Self& s, const Args& a) { return s.LineChange(ArgAt(a, 0)); },
                     CheckLineChange},
};

} // namespace

// The array converts to a span over all entries, in table order.
std::span<const AutomationMethod> AutomationMethods() {
    return kMethods;
}

// A linear, case-sensitive comparison of the whole name over the table.
const AutomationMethod* FindAutomationMethod(std::string_view name) {
    for (const AutomationMethod& m : kMethods) {
        if (m.name == name) {
            // The pointer is into the static table and stays valid for the program's life.
            return &m;
        }
    }
    return nullptr;
}

// 0, 1 and 2; a negative or larger number is no choice.
bool IsCloseOption(int option) {
    return option >= 0 && option <= 2;
}

bool CTembraDocAutomation::Invoke(std::string_view name, const std::vector<AutoArg>& args,
                                  AutoResult& result) {
    // An unknown name answers false with result untouched, telling the caller there is no such
    // member rather than a failing one.
    const AutomationMethod* method = FindAutomationMethod(name);
    if (method == nullptr) {
        return false;
    }
    // Every member that may change the chart ends the user's gestures before it runs; read-only
    // members leave them.
    if (!method->readsOnly) {
        m_doc.EndGestures();
    }
    switch (method->undo) {
    case AutoUndo::Untouched:
        result = method->call(*this, args);
        break;
    case AutoUndo::OwnStep: {
        // The step lives exactly as long as the member's call, so everything the member records
        // falls inside it.
        const CEditTransaction step(m_doc.GetState().GetUndoHistory(), ChartChange::None);
        // ClearLine, the only OwnStep member, opens its own transaction inside this one as well.
        result = method->call(*this, args);
        break;
    }
    case AutoUndo::NoStep:
        // result.number is the I2 answer, -1 on success and 0 on failure, so the test below reads
        // success.
        result = method->call(*this, args);
        // What it recorded, if anything, is not the whole change, and the user's last edit is
        // no longer the last one. A member that failed changed nothing.
        if (result.number != 0) {
            OpenEmptyStep(m_doc.GetState().GetUndoHistory());
        }
        break;
    }
    // Windows are told only of a success of an entry that names its changes; a failure or an entry
    // without changes tells nothing.
    if (method->changes != ChartChange::None && result.number != 0) {
        m_doc.GetState().GetNotifier().Tell(method->changes);
    }
    // A member that changed the chart leaves it changed, as an edit in its window does: a close
    // that saves changes ("1") writes it and the auto-save keeps it. Left unmarked, a script's
    // taken-in processes or header texts would be dropped by the close that answers success.
    if (method->undo != AutoUndo::Untouched && result.number != 0) {
        // Untouched members never mark the chart here; OwnStep and NoStep members mark it after
        // any success.
        m_doc.GetState().MarkChanged();
    }
    // True for every known member, whatever its answer; the answer itself is in result.
    return true;
}

} // namespace tembra
