// The drawing order in the running program: processes drawn by the mouse between events, all
// of them selected by 全選択／解除, dragged together, the drag taken back by アンドゥ／リドゥ and
// done again by the same command, and deselected by 全選択／解除: the chart's objects stand in the
// order they had, events drawn over the processes made before them and under those made after them.
#include "ChartGestureFixture.h"

#include "model/Event.h"
#include "support/ArchiveBytes.h"

#include <string>
#include <utility>
#include <vector>

namespace tembra {
namespace {

using test::Day;
using test::kEditOperation;
using test::kSelectAll;

class DrawingOrderWindowTest : public test::ChartGestureFixture {
protected:
    void SelectAllOrNone() {
        app->UpdateCommandStates();
        ASSERT_TRUE(Frame().Action(kSelectAll)->isEnabled());
        Command(kSelectAll);
    }
    void AddEvent(const std::string& text, const CTime& date, int row) {
        auto* event = new CEvent;
        event->SetStartDate(date);
        event->SetStartRow(static_cast<WORD>(row));
        event->SetText(text);
        doc->GetState().AddObj(event, TRUE);
    }
    // The object list in its order: each object by name (a process by its drawn name, an event by
    // its text) with its stored bytes.
    std::vector<std::pair<std::string, test::Bytes>> Objects() {
        std::vector<std::pair<std::string, test::Bytes>> objects;
        for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
            CDataHeader* object = doc->GetState().GetNextObj(pos);
            std::string name = "?";
            if (const CKoutei* process = AsKoutei(object)) {
                for (const auto& [drawn, key] : numbers) {
                    name = key == test::Key(*process) ? drawn : name;
                }
            } else if (const CEvent* event = AsEvent(object)) {
                name = event->GetText();
            }
            objects.emplace_back(name, test::Store(*object, *doc));
        }
        return objects;
    }
    static std::vector<std::string>
    Names(const std::vector<std::pair<std::string, test::Bytes>>& objects) {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : objects) {
            names.push_back(name);
        }
        return names;
    }
};

TEST_F(DrawingOrderWindowTest, UndoAndRedoOfADragOfEverythingKeepTheDrawingOrder) {
    Open();
    AddEvent("着工", Day(6, 1), 1);
    Draw("基礎", 2, Day(6, 1), Day(6, 10));
    AddEvent("上棟", Day(6, 12), 3);
    Draw("躯体", 4, Day(6, 12), Day(6, 25));
    Draw("内装", 5, Day(6, 25), Day(7, 9));
    AddEvent("竣工", Day(7, 12), 6);
    Command(kEditOperation);
    if (doc->GetState().GetSelCount() > 0) {
        SelectAllOrNone();
    }
    ASSERT_EQ(doc->GetState().GetSelCount(), 0);
    const auto original = Objects();
    ASSERT_EQ(Names(original),
              (std::vector<std::string>{"着工", "基礎", "上棟", "躯体", "内装", "竣工"}));
    const std::map<std::string, test::Place> drawn = Places();

    // Everything of the process mode selected, and dragged a week on by one of the lines.
    SelectAllOrNone();
    ASSERT_EQ(doc->GetState().GetSelCount(), 3);
    const QPoint grab = LineMiddle(*Find("躯体"));
    const CPageLayout& layout = View().GetPageLayout();
    const QPoint step = Device(CPoint(layout.DateToX(Day(6, 8)), layout.RowToY(0, 0))) -
                        Device(CPoint(layout.DateToX(Day(6, 1)), layout.RowToY(0, 0)));
    Send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    Move(grab + step / 2, Qt::LeftButton);
    Move(grab + step, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, grab + step, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(doc->GetState().GetOperation().GetState(), 0);
    const std::map<std::string, test::Place> dragged = Places();
    for (const auto& [name, place] : drawn) {
        EXPECT_GT(dragged.at(name).start, place.start) << name << " went with the drag";
    }

    // Taken back, deselected: the order and every object as they were.
    Command(test::kUndo); // アンドゥ／リドゥ
    EXPECT_EQ(Places(), drawn);
    if (doc->GetState().GetSelCount() > 0) {
        SelectAllOrNone();
    }
    ASSERT_EQ(doc->GetState().GetSelCount(), 0);
    EXPECT_EQ(Objects(), original);

    // Done again: the same order, the processes a week on.
    Command(test::kUndo); // アンドゥ／リドゥ
    EXPECT_EQ(Places(), dragged);
    if (doc->GetState().GetSelCount() > 0) {
        SelectAllOrNone();
    }
    EXPECT_EQ(Names(Objects()), Names(original));
}

} // namespace
} // namespace tembra
