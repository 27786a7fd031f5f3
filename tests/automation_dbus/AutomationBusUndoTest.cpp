// The user edits a chart a client made, in its window, and a client's member changes the chart
// between the user's edits: the user's 元に戻す then takes back the member (when the member is a
// step of its own) or nothing, never the user's edit before the member together with it.
#include "BusClient.h"

#include "../shell/ChartGestureFixture.h"

#include "document/KoumokuCells.h"
#include "model/KoumokuData.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <optional>

namespace tembra::test {
namespace {

class AutomationBusUndoTest : public ChartGestureFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(AwaitNoProgram()); }
    void TearDown() override {
        EndApp();
        EXPECT_FALSE(ServiceRunning());
    }
    // The user's program serving the bus, and a client's new chart of calendar days from 1 April
    // to 30 September 2027 in a large window, in the process mode.
    void OpenClientChart() {
        clock.Set(CTime(2027, 4, 1, 9, 0, 0));
        WriteProfileInt("BaseConfig", "Kikan", 183);
        MakeApp([](CTembraApp::Options& options) {
            options.serveSessionBus = true;
            options.busWitness = TEMBRA_BUS_WITNESS;
        });
        ASSERT_FALSE(app->InitInstance({"-dde"}));
        chart = client.NewDocument();
        ASSERT_FALSE(chart.isEmpty());
        client.Call(chart, "AppInit");
        ASSERT_EQ(app->Documents().size(), 1u);
        doc = app->Documents().front();
        Frame().resize(1500, 1000);
        // The user takes the client's chart to work in: a click on its window's title.
        QMdiSubWindow* sub = Frame().MdiArea()->subWindowList().front();
        QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, QPoint(sub->width() / 2, 10));
        auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
        ASSERT_NE(window, nullptr);
        sub->showMaximized();
        QApplication::processEvents();
        pane = window->Frame()->ActivePane();
        ASSERT_NE(pane, nullptr);
        Command(kProcessMode);
    }
    std::optional<std::string> CellText(int row) {
        const CKoumokuData* cell = doc->GetKoumokuCells().GetKoumokuCell(row, 0);
        return cell != nullptr ? std::optional<std::string>(cell->GetText()) : std::nullopt;
    }

    Client client{QStringLiteral("undo")};
    QString chart;
};

TEST_F(AutomationBusUndoTest, UndoAfterAMemberNeverTakesBackTheUsersEditWithIt) {
    OpenClientChart();
    ASSERT_EQ(client.Answer(chart, "AddKoumokuData", {V("6"), V("0"), V("基礎")}), I2(-1));
    Draw("a", 2, Day(6, 1), Day(6, 10));
    const Place drawn = PlaceOf("a");

    struct Case {
        const char* what;
        const char* member;
        QVariantList args;
        // The member is an undo step of its own: the undo takes it back.
        bool ownStep;
    };
    const Case cases[] = {
        {"clearing a row that holds an item cell and no process",
         "ClearLine",
         {V("6"), V("6")},
         true},
        {"an item cell written", "AddKoumokuData", {V("7"), V("0"), V("杭")}, false},
        {"a ruled line set", "ModifyKeisenType", {V("8"), V("0"), V("4"), V("2")}, false},
        {"the title set", "HeaderItemSet", {V("工事名称"), V("改修")}, false},
        {"the rows changed", "LineChange", {V("60")}, false},
        {"the period changed", "KikanChange", {V("2027/04/01"), V("2027/10/31")}, false},
        {"records taken into the chart", "RegularizeData", {}, false},
    };
    for (const Case& c : cases) {
        if (std::string_view(c.member) == "RegularizeData") {
            ASSERT_EQ(
                client.Answer(chart, "TakeInData", {V("2027/05/10"), V(""), V("搬入"), V("")}),
                I2(-1));
        }
        // The user's edit, then the member.
        Drag("a", LineMiddle(*Find("a")), 3, 0);
        const Place dragged = PlaceOf("a");
        ASSERT_NE(dragged, drawn) << c.what;
        const std::optional<std::string> cellBefore = CellText(6);
        ASSERT_EQ(client.Answer(chart, c.member, c.args), I2(-1)) << c.what;
        const int objectsAfter = doc->GetState().GetObjCount() + doc->GetState().GetSelCount();
        const std::optional<std::string> cellAfter = CellText(7);
        EXPECT_EQ(doc->GetState().GetUndoHistory().CanUndo() != FALSE, c.ownStep) << c.what;

        Command(kUndo);
        EXPECT_EQ(PlaceOf("a"), dragged) << c.what << ": the user's drag stays";
        if (c.ownStep) {
            EXPECT_EQ(CellText(6), cellBefore) << c.what << ": the member is taken back";
        } else {
            EXPECT_EQ(doc->GetState().GetObjCount() + doc->GetState().GetSelCount(), objectsAfter)
                << c.what;
            EXPECT_EQ(CellText(7), cellAfter) << c.what << ": nothing of the member goes";
        }
        // What the undo left is the start of the next case: the drawn process where it is.
        Drag("a", LineMiddle(*Find("a")), -3, 0);
    }
    EXPECT_EQ(client.Answer(chart, "DocClose", {V("0")}), I2(-1));
}

} // namespace
} // namespace tembra::test
