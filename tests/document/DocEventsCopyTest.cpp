// The copy of the selected events by the document's clipboard: the events go onto the
// application's object clipboard in the order of the selection, and the unselected stay behind.
#include "document/ChartClipboard.h"
#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/TembraDoc.h"
#include "model/Event.h"

#include "DocTestSupport.h"
#include "YogoBarRecorder.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Day;

// Event mode, with layers created, the work calendar emptied and the view attached, is the setting
// in which the clipboard copies events.
class DocEventsCopyTest : public testing::Test {
protected:
    DocEventsCopyTest() {
        app->SetYogoBar(&bar);
        doc.GetChartLayers().CreateLayers();
        doc.GetState().GetWorkCalendar().Clear();
        doc.GetState().GetOperation().SetMode(COperationState::kModeEvent);
        doc.AddView(&view);
    }

    // Every event gets the same date and row; only the selected ones go on the selection list.
    void Add(const std::string& text, bool selected) {
        std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
        event->SetText(text);
        event->SetStartDate(Day(2010, 4, 11));
        event->SetStartRow(10);
        if (selected) {
            event->Select();
            doc.GetState().AddSel(event.release());
        } else {
            doc.GetState().AddObj(event.release(), FALSE);
        }
    }

    test::ScopedUi ui;
    test::ScopedAppState app;
    test::YogoBarRecorder bar;
    test::RecordingView view;
    CTembraDoc doc;
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
};

TEST_F(DocEventsCopyTest, CopyOfTheSelectionTakesTheEvents) {
    Add("a", true);
    Add("b", true);
    Add("c", false);
    // The return value counts the copied events: the two selected ones. "c" is not selected and
    // stays behind.
    EXPECT_EQ(doc.GetChartClipboard().CopySelectedObjects(), 2);
    std::vector<std::string> texts;
    const ObList<CDataHeader>& clipboard = app->GetObjectClipboard();
    for (POSITION pos = clipboard.GetHeadPosition(); pos != nullptr;) {
        // The reference dynamic_cast throws std::bad_cast if anything other than an event is on
        // the clipboard.
        texts.push_back(dynamic_cast<const CEvent&>(*clipboard.GetNext(pos)).GetText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace tembra
