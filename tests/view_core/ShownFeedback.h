// What a gesture's feedback showed after its last event, recorded for the gesture property test to
// hold the chart's step against: a process drawn, events dragged, a two-point shape or a progress
// line drawn, processes dropped by a moving drag (the selection as the drop leaves it and every
// process it pushes), or the processes a term's placing leaves. Processes are read as a save
// writes them, nothing of them selected.
#pragma once

#include "support/ArchiveBytes.h"

#include "model/ConfigOperation.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tembra {

class CChartEvents;
class CDataHeader;
class CDocumentState;
class CKoutei;
class CKouteiDragGesture;
class CShincyoku;
class CViewGesture;
class CYogoGesture;
class CZukei;

namespace test {

// How a term got its place: drawn (with a place clicked), placed at once by the click that
// picked its process, carried (a lone term to a place clicked), several carried at once by the
// click that picked their target, or dragged there from the edit operation.
enum class TermWay { Drawn, AtOnce, Carried, CarriedAtOnce, Dragged };

class ShownFeedback {
public:
    // Reads the chart of the state, its events copied by the events part.
    ShownFeedback(CDocumentState& state, CChartEvents& events);
    ~ShownFeedback();
    ShownFeedback(ShownFeedback&&) noexcept;
    ShownFeedback& operator=(ShownFeedback&&) noexcept;

    // Nothing shown: a new round, or a gesture that ended without its step.
    void Forget();
    // What the running gesture's feedback shows now, where it shows what its step would leave
    // (operation: the one the gesture runs in); otherwise what was taken before stays.
    void Take(const CViewGesture* running, LONG operation);

    // The chart read as the record is: a process's bytes with nothing of it selected, its terms
    // neither (read off a copy); every process by its number; every event, deselected, in order.
    Bytes ProcessBytes(const CKoutei& process) const;
    std::map<std::uint64_t, Bytes> ChartProcesses() const;
    std::vector<Bytes> ChartEvents() const;
    // An object's bytes as stored, left deselected.
    Bytes Deselected(CDataHeader& object) const;
    // The button that picked a term's process is still down.
    static bool Pressed(const CYogoGesture& gesture);

    const CViewGesture* gesture = nullptr;
    // The process being drawn (the object the chart gets) and a copy of it as shown.
    const CKoutei* process = nullptr;
    std::unique_ptr<CKoutei> processAsShown;
    // The dragged events as their frames stood, the events they were, and whether the drop
    // copies.
    std::vector<Bytes> events, moved;
    bool copies = false;
    // The two-point shape being drawn and a copy of it as its outline showed it.
    const CZukei* shape = nullptr;
    std::unique_ptr<CZukei> shapeAsShown;
    // The progress line being drawn or reshaped and a copy of it as shown.
    const CShincyoku* line = nullptr;
    std::unique_ptr<CShincyoku> lineAsShown;
    // A process drag that moves: each process its drop changes, by number, as the feedback
    // showed it (none: deleted), and whether the drop was shown refused.
    std::map<std::uint64_t, std::optional<Bytes>> processesAsShown;
    bool processDrop = false;
    bool refused = false;
    // The processes are those a term's placing leaves, and how the term was placed.
    bool terms = false;
    TermWay way = TermWay::Drawn;
    // The gesture made its step.
    bool committed = false;

private:
    void TakeDrop(const CKouteiDragGesture& drag);
    void TakeTerms(const CViewGesture* running, TermWay how,
                   std::initializer_list<const CKoutei*> left);

    CDocumentState* m_state;
    CChartEvents* m_events;
};

} // namespace test
} // namespace tembra
