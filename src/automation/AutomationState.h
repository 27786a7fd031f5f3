// What a client's calls on one chart keep between them: the margins KikanChange puts around its
// dates, the row TakeInData puts records on, the records taken in and not yet placed in the chart,
// and where the walks over the processes and the events stand. The chart itself knows none of it:
// it lives as long as the client's hold on the chart, and the records still taken in go with it.
#pragma once

#include "model/DataHeader.h"
#include "model/ObList.h"
#include "platform/Types.h"

#include <cstdint>

namespace tembra {

class CAutomationState {
public:
    // Where a walk over the object list stands, kept safe while the list changes under it: the
    // position holds only while the list's count of changes is the one it was taken at, or the
    // record it names is still found in the list.
    struct Cursor {
        POSITION pos = nullptr;
        std::uint64_t stamp = 0;
    };

    CAutomationState() = default;
    CAutomationState(const CAutomationState&) = delete;
    CAutomationState& operator=(const CAutomationState&) = delete;

    // The margins MaeYohaku and AtoYohaku, in days (used only while they lie in 0..9999).
    LONG maeYohaku = 0;
    LONG atoYohaku = 0;
    // The row InsertLine names, where TakeInData puts its records.
    short insertLine = 0;
    // The records TakeInData made, owned until RegularizeData places them or they are freed.
    OwnedObList<CDataHeader> takeIn;
    Cursor kouteiWalk;
    Cursor eventWalk;
};

} // namespace tembra
