// A click of the resource mode checked against what was shown before it: the stamp's rows in the
// input window, or the resources of the one process selected (the source). After a stamp the
// clicked process alone holds the window's rows (quantities not 0) and the window names it; after
// a transfer the process clicked holds the source's resources, a moved source none and a copied
// one its own. Resource lists aside, every process is as before, byte for byte.
#pragma once

#include "document/parts/ChartResources.h"
#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "model/Shigen.h"
#include "support/ArchiveBytes.h"
#include "view/core/ShigenAttachGesture.h"
#include "view/core/ShigenTransferGesture.h"
#include "view/core/ViewGesture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tembra::test {

class ResourceStepCheck {
public:
    using Entries = std::vector<std::pair<WORD, WORD>>;

    // A process by its number, which its copies keep.
    static std::uint64_t Key(const CKoutei& process) {
        const CObSeqNumber& number = process.GetSeqNumber();
        return (static_cast<std::uint64_t>(number.GetHigh()) << 32) | number.GetLow();
    }
    static Entries EntriesOf(const CShigen& list) {
        Entries entries;
        for (const auto& entry : list.GetEntries()) {
            entries.emplace_back(entry->GetNumber(), entry->GetQuantity());
        }
        return entries;
    }

    // Taken before the release of a stamp or a transfer (none for any other gesture, or a
    // transfer without its one source).
    static std::optional<ResourceStepCheck> Take(CDocumentState& state, const CViewGesture* gesture,
                                                 const std::vector<CShigenData>& rows) {
        ResourceStepCheck step;
        step.m_stamp = dynamic_cast<const CShigenAttachGesture*>(gesture) != nullptr;
        if (step.m_stamp) {
            for (const CShigenData& row : rows) {
                if (row.GetQuantity() != 0) {
                    step.m_given.emplace_back(row.GetNumber(), row.GetQuantity());
                }
            }
        } else if (dynamic_cast<const CShigenTransferGesture*>(gesture) != nullptr &&
                   state.GetSelCount() == 1) {
            const CKoutei* source = AsKoutei(state.GetSelAt(state.GetHeadSelPosition()));
            if (source == nullptr) {
                return std::nullopt;
            }
            step.m_source = Key(*source);
            step.m_given = EntriesOf(*source->GetShigen());
            step.m_moving = state.GetOperation().GetOperation() != COperationState::kOpCopy;
        } else {
            return std::nullopt;
        }
        ForEachProcess(state, [&](const CKoutei& process) {
            step.m_lists[Key(process)] = CChartResources::CopyShigen(*process.GetShigen());
        });
        return step;
    }

    bool IsStamp() const { return m_stamp; }

    // After the step: before, every process's bytes before the round (selection aside, as bytes
    // gives them); named, the process the input window names.
    void Expect(CDocumentState& state, const std::map<std::uint64_t, Bytes>& before,
                const CKoutei* named, const std::function<Bytes(const CKoutei&)>& bytes) const {
        std::map<std::uint64_t, Entries> changed;
        ForEachProcess(state, [&](const CKoutei& process) {
            const std::uint64_t key = Key(process);
            const auto list = m_lists.find(key);
            ASSERT_TRUE(list != m_lists.end()) << "a resource step added a process";
            std::unique_ptr<CKoutei> copy = state.CopyKoutei(&process, KeepNumber::Yes);
            ASSERT_NE(copy, nullptr);
            copy->SetShigen(CChartResources::CopyShigen(*list->second));
            EXPECT_EQ(bytes(*copy), before.at(key))
                << "a resource step changed more of a process than its resources";
            if (EntriesOf(*process.GetShigen()) != EntriesOf(*list->second)) {
                changed[key] = EntriesOf(*process.GetShigen());
            }
        });
        if (m_stamp) {
            ASSERT_EQ(changed.size(), 1U) << "a stamp gives the clicked process alone its rows";
            EXPECT_EQ(changed.begin()->second, m_given) << "the stamp gives the window's rows";
            ASSERT_NE(named, nullptr);
            EXPECT_EQ(Key(*named), changed.begin()->first)
                << "the window names the process stamped";
            return;
        }
        const auto source = changed.find(m_source);
        if (m_moving && !m_given.empty()) {
            ASSERT_TRUE(source != changed.end()) << "a moved source keeps no resources";
            EXPECT_TRUE(source->second.empty()) << "a moved source keeps no resources";
        } else {
            EXPECT_TRUE(source == changed.end()) << "a copied source keeps its resources";
        }
        for (const auto& [key, entries] : changed) {
            if (key != m_source) {
                EXPECT_EQ(entries, m_given) << "the process clicked takes the source's resources";
            }
        }
        EXPECT_LE(changed.size(), 2U) << "a transfer changes the source and the target alone";
    }

private:
    template <class Visit> static void ForEachProcess(CDocumentState& state, Visit visit) {
        for (const ObList<CDataHeader>* list : {&state.GetObjList(), &state.GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                if (const CKoutei* process = AsKoutei(list->GetNext(pos))) {
                    visit(*process);
                }
            }
        }
    }

    bool m_stamp = false;
    bool m_moving = false;
    std::uint64_t m_source = 0;
    Entries m_given;
    // Every process's resource list at the click, by number.
    std::map<std::uint64_t, std::unique_ptr<CShigen>> m_lists;
};

} // namespace tembra::test
