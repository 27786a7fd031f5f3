/*
 * Records what a running view gesture's feedback shows, so a test can hold it against what the
 * chart holds after the gesture's step. Take checks the gesture's dynamic type in a fixed order
 * and, for the first class that matches, fills only the fields for that kind after Forget has
 * cleared the earlier record; TakeDrop and TakeTerms do this for moving process drags and term
 * placings. Processes and events are compared as the bytes Store writes, with nothing selected,
 * and ChartProcesses and ChartEvents read the chart in the same form, keyed by the same process
 * key or sorted. Where a branch's condition fails, the earlier record stays as it was.
 */
#include "ShownFeedback.h"
#include "ResourceStepCheck.h"

#include "document/ChartEvents.h"
#include "document/parts/ChartProgressLines.h"
#include "document/state/DocumentState.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "model/Shincyoku.h"
#include "platform/Document.h"
#include "shapes/Zukei2.h"
#include "shapes/Zukei3.h"
#include "view/core/EventDragGesture.h"
#include "view/core/KouteiDragGesture.h"
#include "view/core/KouteiDrawGesture.h"
#include "view/core/ShincyokuGesture.h"
#include "view/core/ViewGesture.h"
#include "view/core/YogoCarryGesture.h"
#include "view/core/YogoDrawGesture.h"
#include "view/core/ZukeiDrawGesture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tembra::test {

namespace {

using Op = COperationState;

// Both the recorded side and the chart side key processes through ResourceStepCheck, so their maps
// line up entry for entry.
std::uint64_t Key(const CKoutei& process) {
    return ResourceStepCheck::Key(process);
}

} // namespace

ShownFeedback::ShownFeedback(CDocumentState& state, CChartEvents& events)
    : m_state(&state), m_events(&events) {}
ShownFeedback::~ShownFeedback() = default;
ShownFeedback::ShownFeedback(ShownFeedback&&) noexcept = default;
ShownFeedback& ShownFeedback::operator=(ShownFeedback&&) noexcept = default;

// Move-assigning a freshly built instance puts every recorded field back to its default member
// initializer (null pointers, empty containers, false flags, TermWay::Drawn) and keeps the same
// state and events part.
void ShownFeedback::Forget() {
    *this = ShownFeedback(*m_state, *m_events);
}

Bytes ShownFeedback::ProcessBytes(const CKoutei& process) const {
    // The bytes come from a copy that keeps the process number, so the chart's own process keeps
    // its selection while the copy is cleared. A selected and an unselected process then store the
    // same bytes.
    std::unique_ptr<CKoutei> copy = m_state->CopyKoutei(&process, KeepNumber::Yes);
    if (copy == nullptr) {
        // A failed copy counts as a test failure, and the empty result makes any comparison with
        // it fail as well.
        ADD_FAILURE() << "a process could not be copied";
        return {};
    }
    copy->Deselect();
    for (int i = 0; i < copy->GetYogoCount(); ++i) {
        copy->DeselectYogo(i);
    }
    return Store(*copy, m_state->GetDocument());
}

std::map<std::uint64_t, Bytes> ShownFeedback::ChartProcesses() const {
    std::map<std::uint64_t, Bytes> all;
    // The object list is read first, then the selection list, because a selected process is found
    // in the latter. An entry under the same key is overwritten by the later list.
    for (const ObList<CDataHeader>* list : {&m_state->GetObjList(), &m_state->GetSelList()}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            if (const CKoutei* found = AsKoutei(list->GetNext(pos))) {
                all[Key(*found)] = ProcessBytes(*found);
            }
        }
    }
    return all;
}

Bytes ShownFeedback::Deselected(CDataHeader& object) const {
    // This deselects the object it is given, not a copy. ChartEvents therefore clears the
    // selection of each event it reads, and Take passes only copies.
    object.Deselect();
    return Store(object, m_state->GetDocument());
}

std::vector<Bytes> ShownFeedback::ChartEvents() const {
    std::vector<Bytes> all;
    // Only the object list is read here.
    for (POSITION pos = m_state->GetHeadObjPosition(); pos != nullptr;) {
        if (CEvent* event = AsEvent(m_state->GetNextObj(pos))) {
            all.push_back(Deselected(*event));
        }
    }
    // The bytes are sorted so that the comparison does not depend on the order of the list.
    std::sort(all.begin(), all.end());
    return all;
}

bool ShownFeedback::Pressed(const CYogoGesture& gesture) {
    return gesture.GetStep() == static_cast<WORD>(CYogoGesture::Step::Pressed);
}

// What a moving process drag's feedback is drawn from: the selection as the drop leaves it (in
// the order of the selected processes; other selected objects lent) and the processes it pushes.
void ShownFeedback::TakeDrop(const CKouteiDragGesture& drag) {
    Forget();
    gesture = &drag;
    processDrop = true;
    const CKouteiDragPreview& preview = drag.GetPreview();
    refused = preview.IsRefused();
    std::vector<const CKoutei*> selected;
    for (POSITION pos = m_state->GetHeadSelPosition(); pos != nullptr;) {
        if (const CKoutei* found = AsKoutei(m_state->GetNextSel(pos))) {
            selected.push_back(found);
        }
    }
    // The preview lists the selection in the order of the selected processes. Non-process objects
    // are skipped. A null entry stands for a selected process that the drop deletes and is
    // recorded as nullopt. For example, with selection {A, B} and preview {A', shape, null}, A
    // maps to the bytes of A', B maps to nullopt, and i ends at 2.
    std::size_t i = 0;
    const ObList<CDataHeader>& objects = preview.GetObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        CDataHeader* object = objects.GetNext(pos);
        if (object != nullptr && AsKoutei(object) == nullptr) {
            continue;
        }
        // In a void function ASSERT returns at once, so a mismatch leaves the record only partly
        // filled.
        ASSERT_LT(i, selected.size()) << "the feedback holds a process not selected";
        processesAsShown[Key(*selected[i++])] =
            object != nullptr ? std::optional(ProcessBytes(*AsKoutei(object))) : std::nullopt;
    }
    ASSERT_EQ(i, selected.size()) << "the feedback holds every selected process";
    // Pushed processes are entered after the selection, keyed by the process they were. A null
    // result is recorded as deleted, and an earlier entry under the same key is replaced.
    for (const CKouteiDragOutcome::Pushed& pushed : preview.GetPushed()) {
        processesAsShown[Key(*pushed.original)] =
            pushed.result != nullptr ? std::optional(ProcessBytes(*pushed.result)) : std::nullopt;
    }
}

// What a term's placing shows is the processes its commit leaves, each by its number.
void ShownFeedback::TakeTerms(const CViewGesture* running, TermWay how,
                              std::initializer_list<const CKoutei*> left) {
    Forget();
    gesture = running;
    processDrop = true;
    terms = true;
    way = how;
    // Null pointers are skipped, so a placing that leaves only one process records just that one.
    for (const CKoutei* found : left) {
        if (found != nullptr) {
            processesAsShown[Key(*found)] = ProcessBytes(*found);
        }
    }
}

void ShownFeedback::Take(const CViewGesture* running, LONG operation) {
    // The first four branches test their condition inside the branch, so a matching gesture that
    // fails it stops the chain. The last three test it in the else-if itself, so a failing gesture
    // falls through to the later casts.
    if (const auto* drag = dynamic_cast<const CKouteiDragGesture*>(running)) {
        // A copying operation records nothing here and leaves the earlier record. So does a
        // preview that is not drawn or not taken.
        if (drag->IsFeedbackDrawn() && drag->GetPreview().IsTaken() && operation != Op::kOpCopy &&
            operation != Op::kOpCopyFree) {
            TakeDrop(*drag);
        }
    } else if (const auto* term = dynamic_cast<const CYogoDrawGesture*>(running)) {
        // The shown process is owned only inside this if statement. TakeTerms stores its bytes
        // before it is destroyed.
        if (const std::unique_ptr<CKoutei> placed = term->GetShownProcess()) {
            TakeTerms(running, Pressed(*term) ? TermWay::AtOnce : TermWay::Drawn, {placed.get()});
        }
    } else if (const auto* carry = dynamic_cast<const CYogoCarryGesture*>(running)) {
        if (const CYogoCarryGesture::Carried carried = carry->GetShownCarry(); carried.made) {
            // A hand-over counts as Dragged. Otherwise the picking button being still down gives
            // CarriedAtOnce, and being up gives Carried.
            const TermWay how = carry->IsHandedOver() ? TermWay::Dragged
                                : Pressed(*carry)     ? TermWay::CarriedAtOnce
                                                      : TermWay::Carried;
            TakeTerms(running, how, {carried.source.get(), carried.target.get()});
        }
    } else if (const auto* draw = dynamic_cast<const CKouteiDrawGesture*>(running)) {
        if (const CKoutei* drawn = draw->GetShownProcess()) {
            Forget();
            gesture = running;
            process = drawn;
            // The pointer follows the object the chart receives, while the copy holds it as it was
            // shown, so the two can be compared after the step.
            processAsShown = m_state->CopyKoutei(drawn, KeepNumber::Yes);
            ASSERT_NE(processAsShown, nullptr);
        }
    } else if (const auto* draw = dynamic_cast<const CZukeiDrawGesture*>(running);
               draw != nullptr && draw->IsFeedbackDrawn() &&
               (dynamic_cast<const CZukei2*>(draw->GetShape()) != nullptr ||
                dynamic_cast<const CZukei3*>(draw->GetShape()) != nullptr)) {
        Forget();
        gesture = running;
        shape = draw->GetShape();
        shapeAsShown = draw->GetShape()->Clone();
        ASSERT_NE(shapeAsShown, nullptr);
    } else if (const auto* progress = dynamic_cast<const CShincyokuGesture*>(running);
               progress != nullptr && progress->GetEditedLine() != nullptr) {
        Forget();
        gesture = running;
        line = progress->GetEditedLine();
        lineAsShown = CChartProgressLines::CopyShincyoku(line);
        ASSERT_NE(lineAsShown, nullptr);
    } else if (const auto* drag = dynamic_cast<const CEventDragGesture*>(running);
               drag != nullptr && drag->IsFeedbackDrawn()) {
        Forget();
        gesture = running;
        // The events field holds the frames as shown. The moved field holds deselected copies of
        // the selected events made through the events part, so the chart's events keep their
        // selection.
        for (const std::unique_ptr<CEvent>& event : drag->GetShownEvents()) {
            events.push_back(Deselected(*event));
        }
        for (POSITION pos = m_state->GetHeadSelPosition(); pos != nullptr;) {
            if (const CEvent* event = AsEvent(m_state->GetNextSel(pos))) {
                std::unique_ptr<CEvent> copy = m_events->CopyEvent(*event);
                ASSERT_NE(copy, nullptr);
                moved.push_back(Deselected(*copy));
            }
        }
        // The copy flag is set from the operation the gesture runs in, here and for no other
        // branch.
        copies = operation == Op::kOpCopy || operation == Op::kOpCopyFree;
    }
}

} // namespace tembra::test
