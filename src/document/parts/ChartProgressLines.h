// The progress lines (稲妻線, CShincyoku, type 3) of a chart: one line per progress date, in
// drawing order, made from the settings of "ShinConfig", listed, found, reordered and deleted.
//
// It reaches the list through the chart's objects, redraws through the notifier, takes the
// current layer from the object factory, sets the modified mark of the framework document and
// records removals through CRecordedRemoval.
// Files: ChartProgressLines.cpp.
#pragma once

#include "document/state/ChartNotifier.h"
#include "document/state/ChartObjects.h"
#include "document/state/RecordedRemoval.h"
#include "document/state/Redraw.h"
#include "model/Shincyoku.h"
#include "model/SyokiSet.h"
#include "platform/Time.h"
#include "platform/Types.h"

#include <memory>

namespace tembra {

class CChartUndo;
class CDocument;
class CObjectFactory;

class CChartProgressLines {
public:
    CChartProgressLines(CDocument& document, CChartObjects& objects, CChartUndo& undo,
                        CChartNotifier& notifier, const CSyokiSet& settings,
                        const CObjectFactory& factory)
        : m_document(document), m_objects(objects), m_notifier(notifier), m_syokiSet(settings),
          m_factory(factory), m_removal(objects, undo) {}
    CChartProgressLines(const CChartProgressLines&) = delete;
    CChartProgressLines& operator=(const CChartProgressLines&) = delete;

    // Message of the creators.
    static constexpr UINT kNoShincyokuDataMessage = 5022;

    // A new progress line for the date with the line, label and font settings of "ShinConfig";
    // null after message 5022. The caller lists it.
    std::unique_ptr<CShincyoku> CreateShincyoku(const CTime& date);
    // A copy of source; null for none, and after message 5022.
    static std::unique_ptr<CShincyoku> CopyShincyoku(const CShincyoku* source);
    // Appends the line (taken over), marks the document modified and changed and, with
    // Redraw::Yes, redraws it. Returns its position.
    POSITION AddShincyoku(CShincyoku* record, Redraw redraw);
    // The first progress line of the date and its position; null and position 0 when none.
    CShincyoku* FindShincyoku(const CTime& date, POSITION& pos) const;
    CShincyoku* GetShincyokuAt(POSITION pos) const;
    // Exchanges the lines at the two positions (their drawing order); FALSE when a position
    // holds none.
    BOOL SwapShincyoku(POSITION first, POSITION second);
    // Redraws the line at pos and takes it out: recorded for undo with its place, or deleted at
    // once when its selected word is 2 (a line that only lived while it was drawn). Marks the
    // document modified. Returns the line when the history keeps it, else null.
    CShincyoku* DeleteShincyokuAt(POSITION pos);
    int GetShincyokuCount() const { return m_objects.GetShincyokuList().GetCount(); }
    POSITION GetHeadShincyokuPosition() const {
        return m_objects.GetShincyokuList().GetHeadPosition();
    }
    POSITION GetTailShincyokuPosition() const {
        return m_objects.GetShincyokuList().GetTailPosition();
    }
    // The line at pos (null for a record of another kind); pos moves on.
    CShincyoku* GetNextShincyoku(POSITION& pos) const;
    // DeleteShincyokuAt on the head until the list is empty.
    void DeleteAllShincyoku();

private:
    CDocument& m_document;
    CChartObjects& m_objects;
    CChartNotifier& m_notifier;
    const CSyokiSet& m_syokiSet;
    // The layer new lines go on.
    const CObjectFactory& m_factory;
    CRecordedRemoval m_removal;
};

} // namespace tembra
