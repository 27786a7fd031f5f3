/*
 * Tests of the state's object factory and process creators. CreateObjectByKind maps a type and a
 * 16-bit sub-kind to a class and gives null for every other pair without showing a message, while
 * CreateKoutei and CopyKoutei report their own failures through the scripted UI. A new process
 * takes the chart settings' line and node attributes, the current layer and the given position,
 * and numbered creation draws from the sequence counter until it is exhausted. Each test gets a
 * scoped UI that records message boxes, a state document, and a stepped-records check bound to
 * that document.
 */
#include "document/state/ObjectFactory.h"

#include "document/FailingAllocator.h"
#include "document_state/StateDocument.h"
#include "document_state/StateTestSupport.h"
#include "model/Event.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "model/Shincyoku.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tembra {
namespace {

using test::Day;
using test::FailingAllocation;
using test::Pos;
using test::ScopedUi;

class FactoryTest : public testing::Test {
protected:
    ScopedUi ui;
    test::StateDocument doc;
    // Declared after doc because it binds a reference to the document when it is constructed;
    // placed earlier it would bind to a document not yet built.
    test::SteppedRecordsCheck<test::StateDocument> stepped{doc};
};

TEST_F(FactoryTest, EveryPairOfTheTableMakesItsClass) {
    struct Case {
        int type;
        UINT subKind;
        const CRuntimeClass* made;
    };
    // The last row sends sub-kind 0x10004, which the factory cuts to the WORD 4 and so builds the
    // same class as {1, 4}.
    const std::vector<Case> cases = {
        {1, 1, RUNTIME_CLASS(CKoutei)},
        {1, 2, RUNTIME_CLASS(CKouteiLines)},
        {1, 3, RUNTIME_CLASS(CLand)},
        {1, 4, RUNTIME_CLASS(CYogo)},
        {2, 1, RUNTIME_CLASS(CKoumokuData)},
        {3, 1, RUNTIME_CLASS(CShincyoku)},
        {6, 1, RUNTIME_CLASS(CEvent)},
        // The sub-kind is taken as 16 bits.
        {1, 0x10004, RUNTIME_CLASS(CYogo)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CDataHeader> object = doc.GetState().CreateObjectByKind(c.type, c.subKind);
        ASSERT_NE(object, nullptr) << c.type << "," << c.subKind;
        EXPECT_EQ(object->GetRuntimeClass(), c.made) << c.type << "," << c.subKind;
        EXPECT_EQ(object->GetType(), c.type);
        // Compared with the sub-kind cut to a WORD, so 0x10004 expects 4.
        EXPECT_EQ(object->GetKind(), static_cast<WORD>(c.subKind));
        EXPECT_EQ(object->GetLayer(), 0);
        EXPECT_EQ(object->IsSelected(), 0);
    }
    // Built by the factory, a process already has its line set and both nodes, but its sequence
    // number stays null.
    std::unique_ptr<CDataHeader> process = doc.GetState().CreateObjectByKind(1, 1);
    const auto* koutei = static_cast<const CKoutei*>(process.get());
    EXPECT_NE(koutei->GetLines(), nullptr);
    EXPECT_NE(koutei->GetStartLand(), nullptr);
    EXPECT_NE(koutei->GetEndLand(), nullptr);
    EXPECT_TRUE(koutei->GetSeqNumber().IsNull());
}

TEST_F(FactoryTest, EveryOtherPairMakesNothing) {
    // {2, 0x10000} cuts to {2, 0}, which is not in the table either, so the 16-bit cut cannot turn
    // it into a valid pair.
    const std::vector<std::pair<int, UINT>> cases = {
        {1, 5}, {1, 0},  {1, 6}, {2, 2}, {2, 0}, {3, 2},  {6, 2}, {4, 1},
        {4, 4}, {4, 17}, {5, 1}, {7, 1}, {0, 1}, {-1, 1}, {8, 1}, {2, 0x10000},
    };
    for (const auto& [type, subKind] : cases) {
        EXPECT_EQ(doc.GetState().CreateObjectByKind(type, subKind), nullptr)
            << type << "," << subKind;
    }
    // Null results from the factory leave the recorded message boxes empty.
    EXPECT_TRUE(ui->MessageBoxes().empty()) << "the factory reports nothing itself";
}

TEST_F(FactoryTest, AProcessIsNeverReturnedHalfBuilt) {
    int failures = 0;
    bool completed = false;
    // succeed is how many allocations may pass before one fails. The loop ends at the first budget
    // in which nothing fails, so every earlier budget failed somewhere in the build; 32 caps the
    // search.
    for (long succeed = 0; succeed < 32 && !completed; ++succeed) {
        std::unique_ptr<CDataHeader> object;
        {
            FailingAllocation failing(succeed);
            object = doc.GetState().CreateObjectByKind(1, 1);
            // Read inside the block, while the failing allocator is still in force.
            if (!failing.Fired()) {
                completed = true;
            }
        }
        // A failed build must come back as null; any object that does come back must have its line
        // set and both nodes.
        if (object == nullptr) {
            ++failures;
            continue;
        }
        const auto* process = static_cast<const CKoutei*>(object.get());
        EXPECT_NE(process->GetLines(), nullptr) << succeed;
        EXPECT_NE(process->GetStartLand(), nullptr) << succeed;
        EXPECT_NE(process->GetEndLand(), nullptr) << succeed;
    }
    EXPECT_TRUE(completed);
    // The process itself is an allocation that can fail; its line set, its two nodes and its
    // resource list are held inside it.
    EXPECT_GE(failures, 1);
}

// Unlike the factory, each creator reports a failed allocation itself, with its own string id, one
// box per failure.
TEST_F(FactoryTest, AFailedCreationIsReportedByTheCreator) {
    {
        FailingAllocation failing(0);
        EXPECT_EQ(doc.GetState().CreateKoutei(nullptr, AssignNumber::Yes), nullptr);
    }
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].stringId, 5016u);

    // Made outside any failing block, so only the copy is denied memory.
    auto source = doc.GetState().CreateKoutei(nullptr, AssignNumber::Yes);
    {
        FailingAllocation failing(0);
        EXPECT_EQ(doc.GetState().CopyKoutei(source.get(), KeepNumber::Yes), nullptr);
    }
    ASSERT_EQ(ui->MessageBoxes().size(), 2u);
    EXPECT_EQ(ui->MessageBoxes()[1].stringId, 5017u);
}

// ---- Process creation ---------------------------------------------------------------------------

TEST_F(FactoryTest, ANewProcessTakesTheSettingsAndTheSource) {
    // Distinct values in every field, so the checks below can tell which setting reached which
    // part of the new process.
    CConfigChart& chart = doc.GetState().GetSyokiSet().GetChart();
    CKouteiAttr line;
    line.m_style = 3;
    line.m_subStyle = 1;
    line.m_type = 2;
    line.m_width = 1;
    line.m_color = RGB(10, 20, 30);
    line.m_holiday = 1;
    line.m_hatch = 999;
    chart.GetKouteiAttr() = line;
    CLandAttr land;
    land.m_style = 4;
    land.m_type = 7;
    land.m_color = RGB(1, 2, 3);
    land.m_size = 100;
    chart.GetLandAttr() = land;
    // The new process should take this layer rather than the default 0.
    doc.GetState().SetCurrentLayer(5);

    const CChartPos source = Pos(Day(2003, 2, 3), Day(2003, 2, 13), 4, 6);
    std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&source, AssignNumber::Yes);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetLayer(), 5);
    EXPECT_FALSE(process->GetSeqNumber().IsNull());
    EXPECT_EQ(process->GetStartTime(), Day(2003, 2, 3));
    EXPECT_EQ(process->GetEndTime(), Day(2003, 2, 13));
    EXPECT_EQ(process->GetStartRow(), 4);
    EXPECT_EQ(process->GetEndRow(), 6);
    EXPECT_EQ(process->GetStartLand()->GetPos().GetStartDate(), Day(2003, 2, 3));
    EXPECT_EQ(process->GetStartLand()->GetPos().GetStartRow(), 4);
    EXPECT_EQ(process->GetEndLand()->GetPos().GetStartDate(), Day(2003, 2, 13));
    EXPECT_EQ(process->GetEndLand()->GetPos().GetStartRow(), 6);
    EXPECT_EQ(process->GetLines()->GetAttr(), line);
    EXPECT_EQ(process->GetLines()->GetBendOffset(), 0);
    // Each node takes the node style as its shape and the node type as its sub-style.
    for (const CLand* node : {process->GetStartLand(), process->GetEndLand()}) {
        EXPECT_EQ(node->GetShape(), 4);
        EXPECT_EQ(node->GetSubStyle(), 7);
        EXPECT_EQ(node->GetAttr().m_color, RGB(1, 2, 3));
    }
    EXPECT_EQ(process->IsRelationLine(), 0);
    EXPECT_EQ(process->GetDuration(), CTimeSpan());
    EXPECT_EQ(process->GetSpareDays(), CTimeSpan());
    EXPECT_EQ(process->GetYogoCount(), 0);

    // No source and no number: the start time stays at zero and the sequence number stays null.
    std::unique_ptr<CKoutei> unnumbered = doc.GetState().CreateKouteiNoNumber(nullptr);
    ASSERT_NE(unnumbered, nullptr);
    EXPECT_TRUE(unnumbered->GetSeqNumber().IsNull());
    EXPECT_EQ(unnumbered->GetStartTime().GetTime(), 0);
}

TEST_F(FactoryTest, NodesOfTheBarFormsAreHidden) {
    struct Case {
        WORD style;
        WORD expected;
    };
    // Styles 0x80, 0x40, 0x180 and 0x140 become shape 15, but 0x81, 0x20 and 0 pass through
    // unchanged, so a single-bit test would fail the 0x81 case.
    const std::vector<Case> cases = {{0x80, 15},   {0x40, 15},   {0x180, 15}, {0x140, 15},
                                     {0x81, 0x81}, {0x20, 0x20}, {0, 0}};
    for (const Case& c : cases) {
        doc.GetState().GetSyokiSet().GetChart().GetLandAttr().m_style = c.style;
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(nullptr, AssignNumber::No);
        EXPECT_EQ(process->GetStartLand()->GetShape(), c.expected) << c.style;
        EXPECT_EQ(process->GetEndLand()->GetShape(), c.expected) << c.style;
    }
}

TEST_F(FactoryTest, NumbersRunOnAndNeverRepeat) {
    auto first = doc.GetState().CreateKoutei(nullptr, AssignNumber::Yes);
    auto second = doc.GetState().CreateKoutei(nullptr, AssignNumber::Yes);
    // Each numbered creation takes the next low number, one above the last.
    EXPECT_EQ(second->GetSeqNumber().GetLow(), first->GetSeqNumber().GetLow() + 1);

    auto kept = doc.GetState().CopyKoutei(second.get(), KeepNumber::Yes);
    EXPECT_EQ(kept->GetSeqNumber(), second->GetSeqNumber());
    // KeepNumber::No draws a fresh number but copies the source's position.
    auto renumbered = doc.GetState().CopyKoutei(second.get(), KeepNumber::No);
    EXPECT_EQ(renumbered->GetSeqNumber().GetLow(), second->GetSeqNumber().GetLow() + 1);
    EXPECT_EQ(renumbered->GetStartRow(), second->GetStartRow());
    // A null source gives null, with no copy made.
    EXPECT_EQ(doc.GetState().CopyKoutei(nullptr, KeepNumber::No), nullptr);

    // The last number has been handed out: creation and renumbering copies fail after the
    // counter's message, and the counter stays.
    doc.GetState().GetSeqNumberCtrl().Set(0xFFFF, 0xFFFFFFFFu);
    // With both parts of the counter at their maximum, this call and the renumbering copy below
    // each fail and show one message, two boxes in all; the counter is not wrapped or moved.
    EXPECT_EQ(doc.GetState().CreateKoutei(nullptr, AssignNumber::Yes), nullptr);
    EXPECT_EQ(doc.GetState().CopyKoutei(second.get(), KeepNumber::No), nullptr);
    ASSERT_EQ(ui->MessageBoxes().size(), 2u);
    EXPECT_EQ(ui->MessageBoxes()[0].stringId, 5060u);
    EXPECT_EQ(doc.GetState().GetSeqNumberCtrl().GetHigh(), 0xFFFF);
    EXPECT_EQ(doc.GetState().GetSeqNumberCtrl().GetLow(), 0xFFFFFFFFu);
    // AssignNumber::No never touches the exhausted counter, so creation still succeeds.
    EXPECT_NE(doc.GetState().CreateKoutei(nullptr, AssignNumber::No), nullptr)
        << "unnumbered processes still come";
}

} // namespace
} // namespace tembra
