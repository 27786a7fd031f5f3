// The resources of processes: new resource lists with the label defaults, giving the selected
// processes a resource list or taking it away with undo, the lengths of the table's names, and
// the merge of a paste's resource names into the table.
#include "document/parts/ChartResources.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "document/state/UndoExchange.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "platform/Ui.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tembra {

namespace {

// A copy of every entry of a resource-name table (an empty slot stays empty); an empty table when
// there is no room for it.
std::optional<CShigenNameTable> CopyTable(const CShigenNameTable& table) {
    try {
        CShigenNameTable copy;
        copy.reserve(table.size());
        for (const auto& entry : table) {
            copy.push_back(entry != nullptr ? std::make_unique<CShigenName>(*entry) : nullptr);
        }
        return copy;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool SameEntry(const CShigenName* a, const CShigenName* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return a->GetNumber() == b->GetNumber() && a->GetQuantity() == b->GetQuantity() &&
           a->GetName() == b->GetName();
}

bool SameTable(const CShigenNameTable& a, const CShigenNameTable& b, bool namesOnly) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool same =
            namesOnly ? (a[i] == nullptr ? b[i] == nullptr
                                         : b[i] != nullptr && a[i]->GetName() == b[i]->GetName())
                      : SameEntry(a[i].get(), b[i].get());
        if (!same) {
            return false;
        }
    }
    return true;
}

// The resource-name table as it was before a change of the resource windows, and the field the
// change typed into: the undo of the change exchanges it with the table.
class ShigenNamesImage : public CUndoExchange {
public:
    ShigenNamesImage(CShigenNameTable& table, CShigenNameTable before, CChartNotifier& notifier,
                     ShigenField field, std::size_t index)
        : m_table(table), m_image(std::move(before)), m_notifier(notifier), m_field(field),
          m_index(index) {}

    bool TypedInto(ShigenField field, std::size_t index) const {
        return field == m_field && index == m_index;
    }
    bool TypedInto(ShigenField field) const { return field == m_field; }

    ChartChange GetChange() const override {
        // The labels show the names only.
        return SameTable(m_table, m_image, true)
                   ? ChartChange::ResourceTable
                   : ChartChange::ResourceTable | ChartChange::ResourceNames;
    }

    int Exchange() override {
        if (!SameTable(m_table, m_image, true)) {
            m_notifier.MarkChanged();
        }
        m_table.swap(m_image);
        return 1;
    }

private:
    CShigenNameTable& m_table;
    CShigenNameTable m_image;
    CChartNotifier& m_notifier;
    ShigenField m_field;
    std::size_t m_index;
};

// The last step when it holds nothing but the typing of the quantities into the table (one
// before-image), else null. A step already undone is none.
const ShigenNamesImage* QuantityTyping(const CChartUndo& undo) {
    const auto& records = undo.GetUndoList();
    if (records.size() != 1 || undo.CanRedo()) {
        return nullptr;
    }
    const auto* image = dynamic_cast<const ShigenNamesImage*>(records.front().GetInfo());
    return image != nullptr && image->TypedInto(ShigenField::Quantity) ? image : nullptr;
}

} // namespace

// ---- Resource lists -----------------------------------------------------------------------------

CChartResources::CChartResources(CDocumentState& state)
    : m_state(state), m_objects(state.GetChartObjects()) {}

std::unique_ptr<CShigen> CChartResources::CreateShigen() {
    std::unique_ptr<CShigen> resources;
    try {
        resources = std::make_unique<CShigen>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    CElemAttr& attr = resources->GetAttr();
    attr.m_fontHeigh = 1;
    attr.m_fontWidth = 1;
    attr.m_form = 1;
    attr.m_color = 0;
    attr.m_attrb = 0;
    attr.m_linkWord = 0;
    attr.m_stack = 1;
    attr.m_linkPosition = 0;
    attr.m_offsetX = 0;
    attr.m_offsetY = 0;
    attr.m_drawerX = 0;
    attr.m_drawerY = 0;
    return resources;
}

std::unique_ptr<CShigen> CChartResources::CopyShigen(const CShigen& source) {
    std::unique_ptr<CShigen> copy;
    try {
        copy = std::make_unique<CShigen>();
        copy->CopyFrom(source);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return copy;
}

void CChartResources::SetSelShigen(std::span<const CShigenData> entries) {
    if (m_state.GetOperation().GetMode() != COperationState::kModeShigen ||
        m_state.GetOperation().GetOperation() != COperationState::kOpEdit ||
        m_objects.GetSelList().IsEmpty()) {
        return;
    }
    CWaitCursor wait;
    // An amount of 0 is no resource.
    std::vector<CShigenData> given;
    for (const CShigenData& entry : entries) {
        if (entry.GetQuantity() != 0) {
            given.emplace_back(entry.GetNumber(), entry.GetQuantity());
        }
    }
    // The quantities typed for this 決定 went into the table as a step of their own: the two are
    // one edit, so that its undo gives the table back too.
    const CEditTransaction edit(m_state.GetUndoHistory(), ChartChange::Objects,
                                QuantityTyping(m_state.GetUndoHistory()) != nullptr
                                    ? UndoStepStart::ContinueLast
                                    : UndoStepStart::Fresh);
    m_state.ForEachSelected([&](POSITION pos, CDataHeader* object) {
        const CKoutei* process = AsKoutei(object);
        if (process == nullptr) {
            return;
        }
        m_state.RedrawObject(object);
        std::unique_ptr<CKoutei> copy = m_state.CopyKoutei(process, KeepNumber::Yes);
        if (copy == nullptr) {
            return;
        }
        try {
            if (copy->GetShigenCount() == 0) {
                std::unique_ptr<CShigen> fresh = CreateShigen();
                if (fresh == nullptr) {
                    return;
                }
                fresh->Select();
                copy->SetShigen(std::move(fresh));
            }
            CShigen& resources = *copy->GetShigen();
            resources.RemoveAll();
            for (const CShigenData& entry : given) {
                resources.AddShigenData(std::make_unique<CShigenData>(entry));
            }
        } catch (const std::bad_alloc&) {
            return; // the process stays as it was
        }
        m_state.ReplaceSelAt(pos, copy.release(), SelReplaceMode::KeepAtTail);
    });
}

void CChartResources::ClearSelShigen() {
    const CEditTransaction edit(m_state.GetUndoHistory(), ChartChange::Objects);
    m_state.ForEachSelected([this](POSITION pos, CDataHeader* object) {
        const CKoutei* process = AsKoutei(object);
        if (process == nullptr || process->GetShigenCount() == 0) {
            return;
        }
        m_state.RedrawObject(object);
        std::unique_ptr<CKoutei> copy = m_state.CopyKoutei(process, KeepNumber::Yes);
        if (copy == nullptr) {
            return;
        }
        copy->GetShigen()->RemoveAll();
        m_state.ReplaceSelAt(pos, copy.release(), SelReplaceMode::Deselect);
    });
}

CKoutei* CChartResources::GiveShigen(const CKoutei& process, std::span<const CShigenData> entries) {
    // A process that has these resources already stays as it is.
    std::vector<std::pair<WORD, WORD>> given;
    for (const CShigenData& entry : entries) {
        if (entry.GetQuantity() != 0) {
            given.emplace_back(entry.GetNumber(), entry.GetQuantity());
        }
    }
    std::vector<std::pair<WORD, WORD>> held;
    for (const auto& entry : process.GetShigen()->GetEntries()) {
        held.emplace_back(entry->GetNumber(), entry->GetQuantity());
    }
    if (held == given) {
        return m_state.FindObj(&process) != nullptr || m_state.FindSel(&process) != nullptr
                   ? const_cast<CKoutei*>(&process)
                   : nullptr;
    }
    const bool selected = m_state.FindSel(&process) != nullptr;
    const POSITION pos = selected ? m_state.FindSel(&process) : m_state.FindObj(&process);
    if (pos == nullptr) {
        return nullptr;
    }
    std::unique_ptr<CKoutei> copy = m_state.CopyKoutei(&process, KeepNumber::Yes);
    if (copy == nullptr) {
        return nullptr;
    }
    try {
        // A process without resources gets a list with the label defaults, as an attached one.
        if (copy->GetShigenCount() == 0) {
            std::unique_ptr<CShigen> fresh = CreateShigen();
            if (fresh == nullptr) {
                return nullptr;
            }
            copy->SetShigen(std::move(fresh));
        }
        CShigen& resources = *copy->GetShigen();
        resources.RemoveAll();
        for (const auto& [number, quantity] : given) {
            resources.AddShigenData(std::make_unique<CShigenData>(number, quantity));
        }
    } catch (const std::bad_alloc&) {
        return nullptr; // the process stays as it was
    }
    const CEditTransaction edit(m_state.GetUndoHistory(), ChartChange::Objects);
    m_state.RedrawObject(const_cast<CKoutei*>(&process));
    CKoutei* made = copy.get();
    if (selected) {
        m_state.ReplaceSelAt(pos, copy.release(), SelReplaceMode::KeepAtTail);
    } else {
        m_state.ReplaceObjAt(pos, copy.release());
    }
    // A change that could not be recorded still leaves the copy in the process's place.
    return m_state.FindObj(made) != nullptr || m_state.FindSel(made) != nullptr ? made : nullptr;
}

bool CChartResources::EditShigenNames(ShigenField field, std::size_t index,
                                      const std::function<void()>& change,
                                      const std::function<void()>& then, ShigenTypingRun run) {
    CShigenNameTable& table = m_objects.GetShigenNames();
    std::optional<CShigenNameTable> before = CopyTable(table);
    change();
    if (before && SameTable(table, *before, false)) {
        return false;
    }
    CChartUndo& undo = m_state.GetUndoHistory();
    const auto& records = undo.GetUndoList();
    const auto* last = records.empty() || undo.CanRedo()
                           ? nullptr
                           : dynamic_cast<const ShigenNamesImage*>(records.front().GetInfo());
    const bool typingOn = run == ShigenTypingRun::AnyQuantity
                              ? field == ShigenField::Quantity && QuantityTyping(undo) != nullptr
                              : last != nullptr && last->TypedInto(field, index);
    const CEditTransaction edit(undo, ChartChange::ResourceTable,
                                typingOn ? UndoStepStart::ContinueLast : UndoStepStart::Fresh);
    if (!typingOn) {
        std::unique_ptr<ShigenNamesImage> image;
        if (before) {
            try {
                image = std::make_unique<ShigenNamesImage>(table, std::move(*before),
                                                           undo.GetNotifier(), field, index);
            } catch (const std::bad_alloc&) {
            }
        }
        // Without room for the table as it was the change cannot be undone: the step holds
        // nothing then.
        if (image != nullptr && undo.AddOther(image.get()) != 0) {
            static_cast<void>(image.release());
        }
    }
    if (then) {
        then();
    }
    return true;
}

// ---- The table's names --------------------------------------------------------------------------

int CChartResources::GetShigenNameLength(int n) const {
    std::string name;
    return GetShigenName(m_objects.GetShigenNames(), n, name);
}

int CChartResources::GetLongestShigenName() const {
    std::size_t longest = 0;
    for (const auto& entry : m_objects.GetShigenNames()) {
        if (entry != nullptr) {
            longest = std::max(longest, entry->GetName().size());
        }
    }
    return static_cast<int>(longest);
}

int CChartResources::GetLongestShigenNameOf(const CShigen& resources) const {
    int nameLength = 0;
    int amount = 0;
    MeasureShigenList(resources, m_objects.GetShigenNames(), nameLength, amount);
    return nameLength;
}

int CChartResources::MergeShigenNames(CShigenNameTable& names) {
    CShigenNameTable& table = m_objects.GetShigenNames();
    const bool tableWasEmpty = table.empty();
    // The table's names by text (the first entry of a name), kept up to date with what is
    // appended, so that each name is found in constant time.
    std::unordered_map<std::string, std::size_t> byName;
    for (std::size_t j = 0; j < table.size(); ++j) {
        if (table[j] != nullptr) {
            byName.emplace(table[j]->GetName(), j);
        }
    }
    int changed = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        CShigenName& entry = *names[i];
        const std::string name = entry.GetName();
        std::size_t index = 0;
        // Into an empty table every name is copied as it comes, repeated names too.
        if (const auto it = byName.find(name); it != byName.end() && !tableWasEmpty) {
            index = it->second;
        } else {
            // A new name: appended, its number its place in the table.
            try {
                auto copy = std::make_unique<CShigenName>(entry);
                copy->SetNumber(static_cast<WORD>(table.size() + 1));
                table.push_back(std::move(copy));
                byName.emplace(name, table.size() - 1);
            } catch (const std::bad_alloc&) {
                // No entry for it: the pasted resources lose the name rather than take another.
                entry.SetNumber(0);
                changed = 1;
                continue;
            }
            index = table.size() - 1;
            changed = 1;
        }
        if (index != i) {
            changed = 1;
        }
        entry.SetNumber(static_cast<WORD>(index + 1));
    }
    return changed;
}

} // namespace tembra
