// The rules of a walk along a chain of linked processes, apart from the lists it walks: how a
// process the walk has reached links a process that meets it, which parts of each the link marks,
// and the walk itself over an index of the processes that can meet. The engine's chain walk
// (CKouteiChains::SelectLinkedKoutei) runs it over the chart's lists; the drag's push
// (CKouteiDragOutcome) over copies standing for them, so that what a drop pushes and what its
// feedback shows are one computation.
//
// A walk marks the parts it reaches (the line, the start and end nodes) and takes the processes
// it reaches into the selection; "unselected" and "selected" below are those of the lists walked.
#pragma once

#include "engine/KouteiContactIndex.h"
#include "model/Koutei.h"

#include <vector>

namespace tembra {

// What a walk marks of a process it reaches: its touching node and line only (the inner walk),
// or the whole process.
enum class WalkMarks { TouchingNode, Whole };

// How a process the walk has reached (the chain) meets another one (the candidate), in the
// direction of the walk (1 towards the successors, 0 towards the predecessors); the earlier
// process of the pair is p, the later one n.
enum class ChainLink {
    None,
    EndToStart,  // p's end node is n's start node
    SameStart,   // going forward: both start at one node
    SameEnd,     // going back: both end at one node
    StartOnLine, // n's start node is a relation node on p's line
    EndOnLine,   // p's end node is a relation node on n's line
};

struct ChainLinkFound {
    ChainLink link = ChainLink::None;
    // Whether the candidate's far node (its end going forward, its start going back) is marked
    // too: with whole marks, unless a lengthening (rule 1) finds spare days in it, which then
    // give way by its start.
    bool whole = false;
};

// How the chain links the candidate under the rule (0 every link; 1 a lengthening, which ends
// in the spare days of a process; 2 a shortening, which passes over a marked pivot's line), by
// the parts the chain has marked; reads both, changes neither.
ChainLinkFound FindChainLink(const CKoutei& chain, const CKoutei& candidate, int direction,
                             WalkMarks marks, int rule);
// Marks the parts of the link on both.
void ApplyChainLink(const ChainLinkFound& found, CKoutei& chain, CKoutei& candidate, int direction);
// Both: 1 when they link.
inline int LinkChain(CKoutei& chain, CKoutei& candidate, int direction, WalkMarks marks, int rule) {
    const ChainLinkFound found = FindChainLink(chain, candidate, direction, marks, rule);
    if (found.link == ChainLink::None) {
        return 0;
    }
    ApplyChainLink(found, chain, candidate, direction);
    return 1;
}
// Prepares a process the walk leaves from: with whole marks, marks the node on its side
// (direction 0 the start, 1 the end) and the line when its other node was already taken; with
// whole marks and rule 1 a process with spare days keeps its end.
void SeedChainParts(CKoutei& process, int direction, WalkMarks marks, int rule);

// The walk from the processes on the stack (seeded, selected) over the processes indexed: each
// unselected process a reached one links is taken into the selection by take(process), which
// returns what stands for it there (the process itself, or a copy standing for it; null when it
// could not be taken), and its parts are marked on that; with whole marks the walk goes on from
// it. Each selected process a reached one meets takes the parts the link reaches too. 1 when the
// last process taken was taken.
template <class Take>
int WalkChain(KouteiContactIndex& index, std::vector<CKoutei*>& stack, int direction,
              WalkMarks marks, int rule, Take&& take) {
    int result = 0;
    std::vector<CKoutei*> candidates;
    while (!stack.empty()) {
        CKoutei* chain = stack.back();
        stack.pop_back();
        index.Candidates(*chain, candidates);
        for (CKoutei* candidate : candidates) {
            if (candidate->IsSelected()) {
                continue;
            }
            const ChainLinkFound found = FindChainLink(*chain, *candidate, direction, marks, rule);
            if (found.link == ChainLink::None) {
                continue;
            }
            CKoutei* taken = take(candidate);
            result = taken != nullptr ? 1 : 0;
            if (taken == nullptr) {
                continue;
            }
            ApplyChainLink(found, *chain, *taken, direction);
            if (marks == WalkMarks::Whole) {
                stack.push_back(taken);
            }
        }
        // The selected processes it meets take the parts it reaches too, in selection order.
        index.Candidates(*chain, candidates);
        for (CKoutei* candidate : candidates) {
            if (candidate->IsSelected()) {
                LinkChain(*chain, *candidate, direction, marks, rule);
            }
        }
    }
    return result;
}

} // namespace tembra
