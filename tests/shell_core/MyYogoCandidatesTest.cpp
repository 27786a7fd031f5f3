// The MY term list's candidates from the chart: the kinds asked for, each text once, the
// selection first and the item cells from the last column and row.
#include "shell/core/MyYogoCandidates.h"

#include "document/state/DocumentState.h"
#include "document_state/StateDocument.h"
#include "model/DataHeader.h"
#include "model/Event.h"
#include "model/Koumoku.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "model/Yogo.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace tembra {
namespace {

// The fixture builds a chart with two processes carrying terms, one of them only in the selection
// list, one event with a text, and a 2 x 2 grid of item cells.
class MyYogoCandidatesTest : public ::testing::Test {
protected:
    MyYogoCandidatesTest() {
        AddProcess({"dig", "pour"}, false);
        AddProcess({"pour", "cure"}, true); // selected: its terms come first
        // The object created by kind is released and cast to an event, then held again until
        // AddObj takes the pointer below.
        std::unique_ptr<CEvent> event(
            AsEvent(doc.GetState().CreateObjectByKind(kTypeEvent, kKindEvent).release()));
        event->SetText("inspect");
        doc.GetState().AddObj(event.release(), FALSE);
        // The cell at column 1, row 1 repeats the term "dig". With every kind asked for it
        // therefore appears once, among the terms, and not again with the cells.
        for (const auto& [column, row, text] : std::vector<std::tuple<int, int, std::string>>{
                 {0, 0, "A1"}, {0, 1, "A2"}, {1, 0, "B1"}, {1, 1, "dig"}}) {
            auto cell = std::make_unique<CKoumokuData>();
            cell->SetText(text);
            doc.GetState().GetKoumoku()->SetAt(column, row, cell.release());
        }
    }

    // Each process spans 2010-04-01 to 2010-04-05 and holds the given terms in order.
    void AddProcess(const std::vector<std::string>& terms, bool selected) {
        CChartPos pos;
        pos.SetStartDate(CTime(2010, 4, 1));
        pos.SetEndDate(CTime(2010, 4, 5));
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos);
        for (const std::string& text : terms) {
            auto term = std::make_unique<CYogo>();
            term->SetText(text);
            process->AddYogo(term, TRUE);
        }
        CKoutei* raw = process.release();
        // A selected process goes only into the selection list, not through AddObj.
        if (selected) {
            doc.GetState().GetSelList().AddTail(raw);
        } else {
            doc.GetState().AddObj(raw, FALSE);
        }
    }

    test::StateDocument doc;
    test::SteppedRecordsCheck<test::StateDocument> stepped{doc};
};

TEST_F(MyYogoCandidatesTest, TheKindsAskedForEachTextOnce) {
    struct Case {
        MyYogoCandidateKinds kinds;
        std::vector<std::string> texts;
    };
    // The kinds are, in order, terms, events and item cells. In the terms case, "pour" and "cure"
    // come from the selected process. The other process then adds only "dig", because its "pour"
    // is already in the list. The cells run (1,1), (1,0), (0,1), (0,0).
    const Case cases[] = {
        {{true, false, false}, {"pour", "cure", "dig"}},
        {{false, true, false}, {"inspect"}},
        {{false, false, true}, {"dig", "B1", "A2", "A1"}},
        {{true, true, true}, {"pour", "cure", "dig", "inspect", "B1", "A2", "A1"}},
        {{false, false, false}, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty list.
        std::vector<std::string> list;
        AddChartCandidates(doc.GetState(), c.kinds, list);
        EXPECT_EQ(list, c.texts);
    }
    // What the list holds already is not added again.
    std::vector<std::string> list = {"cure"};
    AddChartCandidates(doc.GetState(), {true, false, false}, list);
    // "cure" stays first. Its duplicate from the selected process is skipped, and the new texts
    // are appended after it.
    EXPECT_EQ(list, (std::vector<std::string>{"cure", "pour", "dig"}));
}

} // namespace
} // namespace tembra
