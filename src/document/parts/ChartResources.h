// The resources of a chart's processes: new resource lists with the label defaults, giving the
// selected processes a resource list or taking it away with undo, the lengths of the resource
// table's names, and the merge of a paste's resource names into the table (ChartResources.cpp).
//
// Giving and taking resources replaces the selected processes by copies through the chart's
// replacements and undo history, so it works on the chart's state; the resource table it reads
// through the chart's objects.
#pragma once

#include "document/state/ChartObjects.h"
#include "model/Shigen.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>

namespace tembra {

class CDocumentState;

// The field of a row of the resource windows that a typing changes.
enum class ShigenField { Name, Quantity };
// Which typing continues the step of the typing before it: into the same field of the same entry
// (the input window, each field its own step), or into the quantity of any entry (the edit
// window, whose quantities are one working value until 決定 gives them).
enum class ShigenTypingRun { SameField, AnyQuantity };

class CChartResources {
public:
    explicit CChartResources(CDocumentState& state);
    CChartResources(const CChartResources&) = delete;
    CChartResources& operator=(const CChartResources&) = delete;

    // A new resource list with the label defaults: sizes 1 and 1, form 1, colour 0 (black), no
    // flags, on the line, the stacking word 1, no offsets and no leader; null when it cannot be
    // made.
    static std::unique_ptr<CShigen> CreateShigen();
    // A new resource list equal to source; null when it cannot be made.
    static std::unique_ptr<CShigen> CopyShigen(const CShigen& source);
    // In the resource mode (7) with the edit operation and a selection: every selected process
    // is replaced by a copy (its number kept) whose resources are the entries with an amount,
    // in order, in one undo step; the copy stays selected. A process without resources gets a
    // new list with the label defaults, its label selected. When the last step is the typing of
    // the quantities into the table (EditShigenNames, AnyQuantity) this continues it: its undo
    // gives the table back with the processes.
    void SetSelShigen(std::span<const CShigenData> entries);
    // Every selected process with resources is replaced by a copy without them, in one undo
    // step; the copies leave the selection.
    void ClearSelShigen();
    // The process (selected or not) is replaced by a copy (its number kept) whose resources are
    // the entries with an amount, in order; the copy takes its place in its list. Returns the
    // copy, or null when the process is not in the chart or cannot be copied (nothing changes).
    // An edit of its own, or a part of the edit that is open.
    CKoutei* GiveShigen(const CKoutei& process, std::span<const CShigenData> entries);
    // One change that the resource windows make to the resource-name table (change makes it: a
    // name or a quantity typed into the field of the entry at index), with what goes with it
    // (then: the quantities given to the process the input window applies to), as one undo step:
    // the table as it was is kept in the step, and undoing it puts that back. Typing on into the
    // same field of the same entry continues the step the typing before it opened, as typing
    // into a text does (with AnyQuantity, typing into any quantity continues a step that holds
    // only such typing). Nothing is recorded, and then is not run, when the table is as it was.
    // True when the table changed.
    bool EditShigenNames(ShigenField field, std::size_t index, const std::function<void()>& change,
                         const std::function<void()>& then = {},
                         ShigenTypingRun run = ShigenTypingRun::SameField);
    // The length of the name of entry n (0-based), -1 past the last entry.
    int GetShigenNameLength(int n) const;
    // The longest name of the table, and of the entries of a list that have an amount.
    int GetLongestShigenName() const;
    int GetLongestShigenNameOf(const CShigen& resources) const;
    // Before a paste: the names of the application's resource-name clipboard (names) join the
    // table. A name the table holds keeps that entry's number, a new one is appended; each
    // clipboard entry's number becomes the number its name has here (CShigen::RemapNumbers then
    // rewrites the pasted processes' entries). 1 when any number changes, else 0.
    int MergeShigenNames(CShigenNameTable& names);

private:
    CDocumentState& m_state;
    CChartObjects& m_objects;
};

} // namespace tembra
