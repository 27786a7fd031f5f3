// A resource chart as its file gave it. The shapes a file holds were worked out by the program
// that wrote it, on the processes as they were then: a window draws them and a save writes them
// as they are while the graph would count the same, and the chart is built anew once it would
// not. An undo that brings the processes back gives the file's shapes back, so that the save
// writes the file as it was.
#include "chart/Chart.h"
#include "chart/ChartDocument.h"
#include "chart/ResourcedProcesses.h"
#include "model/Koutei.h"
#include "model/Shigen.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tembra {

struct CChart::AsRead {
    // What a resource chart's graph counts of its document: of every resourced process its
    // dates, whether it counts working days and its resources with their quantities (in no
    // particular order: a selection moves the processes between the lists), and the names of
    // the resources, which the totals block shows.
    struct CountedFacts {
        std::vector<std::vector<std::int64_t>> processes;
        std::vector<std::string> names;

        bool operator==(const CountedFacts&) const = default;
    };
    static CountedFacts FactsOf(const IChartDocument& document) {
        CountedFacts facts;
        ForEachResourcedProcess(document, [&facts](const CKoutei& process) {
            std::vector<std::int64_t> fact{process.GetStartTime().GetTime(),
                                           process.GetEndTime().GetTime(),
                                           process.CountsWorkingDays() ? 1 : 0};
            for (const std::unique_ptr<CShigenData>& entry : process.GetShigen()->GetEntries()) {
                fact.push_back(entry->GetNumber());
                fact.push_back(entry->GetQuantity());
            }
            facts.processes.push_back(std::move(fact));
        });
        std::sort(facts.processes.begin(), facts.processes.end());
        for (const std::unique_ptr<CShigenName>& name : document.GetShigenNames()) {
            facts.names.push_back(name != nullptr ? name->GetName() : std::string());
        }
        return facts;
    }

    // The chart with the shapes its file holds.
    CChart chart;
    // What they describe.
    CountedFacts facts;
    // The objects change count when it was read.
    std::uint64_t readAt = 0;
};

void CChart::RememberAsRead(const IChartDocument& document) {
    m_asRead.reset();
    if (m_builtAt) {
        return;
    }
    auto read = std::make_shared<AsRead>();
    read->chart = *this;
    read->facts = AsRead::FactsOf(document);
    read->readAt = document.GetObjectsChangeCount();
    m_readComparedAt = read->readAt;
    m_asRead = std::move(read);
}

bool CChart::FollowRead(const IChartDocument& document) {
    const std::uint64_t count = document.GetObjectsChangeCount();
    if (m_asRead == nullptr || count == m_readComparedAt) {
        return !m_builtAt;
    }
    m_readComparedAt = count;
    const bool asRead = AsRead::FactsOf(document) == m_asRead->facts;
    if (asRead && m_builtAt) {
        const std::shared_ptr<const AsRead> read = m_asRead;
        const bool selected = IsSelected() != 0;
        *this = read->chart;
        m_asRead = read;
        m_readComparedAt = count;
        if (selected) {
            Select();
        } else {
            Deselect();
        }
    } else if (!asRead && !m_builtAt) {
        // Built when the file was read, on no layout of this program's: the next draw builds
        // them anew on its own (FollowLayout).
        m_builtAt = m_asRead->readAt;
        m_builtOn.reset();
        m_overviewChart.reset();
    }
    return !m_builtAt;
}

} // namespace tembra
