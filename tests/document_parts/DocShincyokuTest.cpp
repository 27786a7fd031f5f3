// The progress lines of the chart (created from the settings, looked up by date, reordered,
// deleted with undo).
#include "document/parts/ChartProgressLines.h"

#include "document_state/StateDocument.h"
#include "document_state/StateTestSupport.h"
#include "model/Shincyoku.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Day;
using test::DeletionLog;
using test::Logged;
using test::RecordingView;

// Fixture. Each test gets a fresh document with a recording view attached, and a progress-line
// part built over that document's state. The members are declared in the order they must be built:
// `stepped` and `lines` take `doc` by reference, so `doc` comes first.
class DocShincyokuTest : public testing::Test {
protected:
    DocShincyokuTest() { doc.AddView(&view); }

    CShincyoku* Add(int day, WORD selected = 0) {
        auto* line = new Logged<CShincyoku>("line " + std::to_string(day));
        line->SetDate(Day(2005, 6, day));
        line->SetSelected(selected);
        lines.AddShincyoku(line, Redraw::No);
        return line;
    }
    // Reads each line's day from head to tail, so {3, 2, 1} after a swap shows the new drawing
    // order. GetNextShincyoku advances pos, and the loop stops when pos becomes nullptr.
    std::vector<int> Days() const {
        std::vector<int> days;
        for (POSITION pos = lines.GetHeadShincyokuPosition(); pos != nullptr;) {
            days.push_back(lines.GetNextShincyoku(pos)->GetDate().GetDay());
        }
        return days;
    }

    test::ScopedUi ui;
    RecordingView view;
    test::StateDocument doc;
    test::SteppedRecordsCheck<test::StateDocument> stepped{doc};
    // The part is wired to the state's chart objects, undo history, notifier, settings and object
    // factory, so the tests check its effects through doc.GetState().
    CChartProgressLines lines{doc,
                              doc.GetState().GetChartObjects(),
                              doc.GetState().GetUndoHistory(),
                              doc.GetState().GetNotifier(),
                              doc.GetState().GetSyokiSet(),
                              doc.GetState().GetObjectFactory()};
};

TEST_F(DocShincyokuTest, ANewLineTakesTheProgressSettings) {
    CConfigShin& settings = doc.GetState().GetSyokiSet().GetShin();
    settings.SetStyle(2);
    settings.SetSubStyle(3);
    settings.SetType(4);
    settings.SetWidth(1);
    settings.SetColor(RGB(10, 20, 30));
    settings.SetLinked(5);
    settings.SetDateColor(RGB(1, 2, 3));
    settings.SetDateValue1(-40);
    settings.SetDateValue2(60);
    settings.SetDateDisp(1);
    settings.SetDateFormat("mm/dd");
    LOGFONT font;
    font.lfHeight = -28;
    font.SetFaceName("Face");
    settings.SetLogFont(font);
    // The layer comes from the state's current layer, not from the progress settings.
    doc.GetState().SetCurrentLayer(6);

    std::unique_ptr<CShincyoku> line = lines.CreateShincyoku(Day(2005, 6, 9));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetDate(), Day(2005, 6, 9));
    EXPECT_EQ(line->GetLayer(), 6);
    // The values are listed in the order of the setters above: style 2, sub-style 3, type 4, width
    // 1, the colour, then linked 5.
    const CShinLineAttr expectedLine{2, 3, 4, 1, RGB(10, 20, 30), 5};
    EXPECT_EQ(line->GetLineAttr(), expectedLine);
    const CShinLabelAttr& label = line->GetLabelAttr();
    EXPECT_EQ(label.m_dateColor, RGB(1, 2, 3));
    EXPECT_EQ(label.m_dateValue1, -40);
    EXPECT_EQ(label.m_dateValue2, 60);
    EXPECT_EQ(label.m_dateDisp, 1);
    // The date format set above ends up as the label's text.
    EXPECT_EQ(label.m_text, "mm/dd");
    EXPECT_EQ(line->GetLogFont(), font);

    // CopyShincyoku is static, returns nullptr for a null line, and shows no message box.
    std::unique_ptr<CShincyoku> copy = CChartProgressLines::CopyShincyoku(line.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetLineAttr(), expectedLine);
    EXPECT_EQ(copy->GetDate(), line->GetDate());
    EXPECT_EQ(CChartProgressLines::CopyShincyoku(nullptr), nullptr);
    EXPECT_TRUE(ui->MessageBoxes().empty());
}

TEST_F(DocShincyokuTest, LinesAreFoundByTheirDate) {
    Add(3);
    CShincyoku* fifth = Add(5);
    POSITION pos = lines.GetHeadShincyokuPosition();
    // A lookup that finds no line on the 4th returns nullptr and sets pos to nullptr.
    EXPECT_EQ(lines.FindShincyoku(Day(2005, 6, 4), pos), nullptr);
    EXPECT_EQ(pos, nullptr) << "no line: position 0";
    // pos acts only as an output here: this lookup starts with pos already nullptr and still finds
    // the day-5 line, then leaves pos on it.
    EXPECT_EQ(lines.FindShincyoku(Day(2005, 6, 5), pos), fifth);
    EXPECT_EQ(lines.GetShincyokuAt(pos), fifth);
}

TEST_F(DocShincyokuTest, AddingMarksTheChartChangedAndRedrawsWhenAsked) {
    // Redraw::No tells the view nothing, yet it still sets both the document's modified flag and
    // the state's changed flag.
    CShincyoku* quiet = Add(1);
    EXPECT_EQ(view.CountFor(quiet), 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetState().GetChangedFlag());
    auto* shown = new CShincyoku;
    // Redraw::Yes tells the view once, and the new line goes to the tail of the state's list.
    lines.AddShincyoku(shown, Redraw::Yes);
    EXPECT_EQ(view.CountFor(shown), 1);
    EXPECT_EQ(lines.GetShincyokuCount(), 2);
    EXPECT_EQ(doc.GetState().GetShincyokuList().GetTail(), shown);
}

TEST_F(DocShincyokuTest, SwappingChangesOnlyTheDrawingOrder) {
    Add(1);
    Add(2);
    Add(3);
    // Clearing the flag first shows that the swap itself sets it again.
    doc.SetModifiedFlag(FALSE);
    EXPECT_TRUE(
        lines.SwapShincyoku(lines.GetHeadShincyokuPosition(), lines.GetTailShincyokuPosition()));
    EXPECT_EQ(Days(), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(doc.IsModified());
    // A null position makes the swap fail and leaves the order unchanged.
    EXPECT_FALSE(lines.SwapShincyoku(lines.GetHeadShincyokuPosition(), nullptr));
    EXPECT_EQ(Days(), (std::vector<int>{3, 2, 1}));
}

TEST_F(DocShincyokuTest, DeletingAllLinesIsOneUndoThatKeepsTheirOrder) {
    for (int day = 1; day <= 4; ++day) {
        Add(day);
    }
    // Forgetting the Add steps means the single undo and redo below belong to the deletion alone.
    doc.GetState().GetUndoHistory().Forget();
    test::InEditStep(doc, [&] { lines.DeleteAllShincyoku(); });
    EXPECT_EQ(lines.GetShincyokuCount(), 0);
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Days(), (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
    EXPECT_EQ(lines.GetShincyokuCount(), 0);
}

TEST_F(DocShincyokuTest, ALineMarkedTwoIsDeletedWithoutARecord) {
    Add(1);
    // The tail line has selected value 2.
    Add(2, 2);
    // Both the log and the history are cleared so that only this deletion's effects are seen.
    DeletionLog().clear();
    doc.GetState().GetUndoHistory().Forget();
    EXPECT_EQ(lines.DeleteShincyokuAt(lines.GetTailShincyokuPosition()), nullptr);
    EXPECT_EQ(DeletionLog(), (std::vector<std::string>{"line 2"}));
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
    // The unmarked head line is returned, not destroyed, and its deletion leaves an undo step.
    CShincyoku* kept = test::InEditStep(
        doc, [&] { return lines.DeleteShincyokuAt(lines.GetHeadShincyokuPosition()); });
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetDate(), Day(2005, 6, 1));
    EXPECT_TRUE(doc.GetState().GetUndoHistory().CanUndo());
    // A null position deletes nothing and returns nullptr.
    EXPECT_EQ(lines.DeleteShincyokuAt(nullptr), nullptr);
}

} // namespace
} // namespace tembra
