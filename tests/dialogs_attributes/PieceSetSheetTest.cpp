// The earned-value chart's settings sheet offscreen: five resources a page, a tick that survives
// paging, the total and the scale step refused with their messages on their own page, and what
// reaches the chart: nothing on 取消, the copy on 決定.
#include "dialogs/attributes/PieceSetSheet.h"
#include "dialogs/attributes/ChartSetScale.h"
#include "dialogs/attributes/LineTypeDlg.h"
#include "dialogs/attributes/PieceSetGraph.h"
#include "dialogs/attributes/RegisterAttributeDialogs.h"

#include "dialogs_attributes/ChartSheetFixture.h"
#include "dialogs_attributes/DialogTestSupport.h"
#include "document/requests/ChartSheetRequests.h"
#include "support/ScriptedUi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <array>
#include <cstdlib>

namespace tembra {
namespace {

using test::Control;

// Each test in this file owns a ScopedUi for its whole run; the later tests read the message ids
// it records through ui->MessageIds().
class PieceSetSheetTest : public ::testing::Test {
protected:
    test::ScopedUi ui;
};

// One fresh chart and sheet are built per paging case, so the page reached in one case cannot
// carry over into the next; SCOPED_TRACE labels any failure with the resource count and the
// clicks.
TEST_F(PieceSetSheetTest, PagingOfFiveResources) {
    for (const test::PagingCase& c : test::PagingCases()) {
        SCOPED_TRACE(testing::Message() << c.resources << " resources, " << c.nextClicks);
        const CShigenNameTable names = test::Resources(c.resources);
        CChart chart;
        // The chart is set up with the same resource count as the names table, so the series rows
        // and the names line up.
        test::SetUpChart(chart, CChart::kPurposeEarnedValue, c.resources);
        CPieceSetSheet sheet(chart, names);
        // The graph page is looked up inside the sheet by its dialog id, not by its place among
        // the tabs.
        auto* graph = Control<QWidget>(sheet, CPieceSetGraph::IDD);
        test::ClickNext(*graph, c.nextClicks);
        test::ExpectSeriesRows(*graph, c);
    }
}

TEST_F(PieceSetSheetTest, ATickSurvivesPagingForwardAndBack) {
    // With five resources a page, seven resources give a first page of five rows and a second page
    // of two, so three rows on the second page have no resource behind them.
    const CShigenNameTable names = test::Resources(7);
    CChart chart;
    test::SetUpChart(chart, CChart::kPurposeEarnedValue, 7);
    CPieceSetSheet sheet(chart, names);
    auto* page = Control<QWidget>(sheet, CPieceSetGraph::IDD);
    auto* first = Control<QCheckBox>(*page, CPieceSetGraph::kShownIds[0]);
    auto* third = Control<QCheckBox>(*page, CPieceSetGraph::kShownIds[2]);
    // A chart fresh from SetUpChart starts with its first series ticked.
    EXPECT_TRUE(first->isChecked());
    first->setChecked(false);
    third->setChecked(true);
    Control<QPushButton>(*page, 1853)->click();
    // The third row's tick is not carried over to the second page.
    EXPECT_FALSE(third->isChecked()) << "row 2 now shows R7, which does not exist";
    // Paging back must bring both ticks back from the sheet's own copy, because the chart was
    // never written.
    Control<QPushButton>(*page, 1854)->click();
    EXPECT_FALSE(first->isChecked());
    EXPECT_TRUE(third->isChecked());
    EXPECT_NE(chart.IsSeriesShown(0), 0) << "only the copy changed";
}

// A total below 1 and a step of 100 % or more are refused with their messages, on their own
// page with the focus on the field; the sheet stays open and 取消 leaves the chart.
TEST_F(PieceSetSheetTest, RefusedValuesKeepTheSheetOpenOnTheirPage) {
    // A case pairs a typed total and step with the message id it must raise and the page that must
    // come to the front.
    struct Case {
        const char* total;
        const char* step;
        UINT message;
        int pageId;
    };
    // Each case has exactly one bad value: the three bad totals (zero, negative, not a number) use
    // a valid step of 10, and the two bad steps (exactly 100 and above it) use a valid total of
    // 100.
    const Case cases[] = {
        {"0", "10", 5138, CPieceSetGraph::IDD},    {"-3", "10", 5138, CPieceSetGraph::IDD},
        {"x", "10", 5138, CPieceSetGraph::IDD},    {"100", "100", 5140, CChartSetScale::IDD},
        {"100", "250", 5140, CChartSetScale::IDD},
    };
    const CShigenNameTable names = test::Resources(3);
    test::KeepingRegistry registry;
    // With the attribute dialogs registered, registry.Run opens the sheet for a
    // PieceSettingsRequest just as the program would.
    RegisterAttributeDialogs(registry);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.step);
        // The recorder keeps messages across iterations, so it is cleared here and each case then
        // expects exactly its own single message.
        ui->ClearRecords();
        CChart chart;
        test::SetUpChart(chart, CChart::kPurposeEarnedValue, 3);
        // This byte snapshot is taken before the sheet opens, so the final comparison shows that a
        // refused 決定 followed by 取消 wrote nothing.
        const test::Bytes before = test::StoredBytes(chart);
        PieceSettingsRequest request;
        request.chart = &chart;
        request.names = &names;
        // The callback runs once the sheet is shown, while registry.Run is still waiting on it, so
        // the modal sheet is driven from inside.
        test::WhenShown<CPieceSetSheet>([&c](CPieceSetSheet& sheet) {
            auto* graph = Control<QWidget>(sheet, CPieceSetGraph::IDD);
            auto* scale = Control<QWidget>(sheet, CChartSetScale::IDD);
            // The total field has no control id here and is found by its object name.
            auto* total = graph->findChild<QLineEdit*>(QStringLiteral("total"));
            ASSERT_NE(total, nullptr);
            total->setText(QString::fromUtf8(c.total));
            auto* step = Control<QComboBox>(*scale, CChartSetScale::IDC_STEP);
            step->setEditText(QString::fromUtf8(c.step));
            // Opened on the other page.
            sheet.Tabs()->setCurrentWidget(c.pageId == CPieceSetGraph::IDD ? scale : graph);
            // The failing field's page is hidden at this point, so the checks that follow show
            // that the sheet switches to that page by itself.
            sheet.OkButton()->click();
            EXPECT_TRUE(sheet.isVisible());
            QWidget* page = Control<QWidget>(sheet, c.pageId);
            EXPECT_EQ(sheet.Tabs()->currentWidget(), page);
            QWidget* field = c.pageId == CPieceSetGraph::IDD ? static_cast<QWidget*>(total) : step;
            // Focus may land on a child of the field, such as the line edit inside an editable
            // combo box, so either one is accepted.
            EXPECT_TRUE(sheet.focusWidget() == field || field->isAncestorOf(sheet.focusWidget()));
            sheet.CancelButton()->click();
        });
        EXPECT_EQ(registry.Run(request), IDCANCEL);
        EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{c.message});
        EXPECT_TRUE(test::SameBytes(test::StoredBytes(chart), before));
    }
}

// 取消 after a line type's 決定 and paging leaves the chart; 決定 stores the copy with them.
TEST_F(PieceSetSheetTest, CancelLeavesTheChartAndOkCopiesTheCopyBack) {
    // Seven resources, so the steps below work on both pages.
    const CShigenNameTable names = test::Resources(7);
    test::KeepingRegistry registry;
    RegisterAttributeDialogs(registry);
    // The same steps run twice and differ only in the final button, so the 取消 run discards the
    // very changes that the 決定 run stores.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "決定" : "取消");
        CChart chart;
        test::SetUpChart(chart, CChart::kPurposeEarnedValue, 7);
        const test::Bytes before = test::StoredBytes(chart);
        PieceSettingsRequest request;
        request.chart = &chart;
        request.names = &names;
        test::WhenShown<CPieceSetSheet>([ok](CPieceSetSheet& sheet) {
            auto* graph = Control<QWidget>(sheet, CPieceSetGraph::IDD);
            graph->findChild<QLineEdit*>(QStringLiteral("total"))->setText("800");
            // kShownIds[4] is the fifth row, the last one on the first page.
            Control<QCheckBox>(*graph, CPieceSetGraph::kShownIds[4])->setChecked(true);
            Control<QPushButton>(*graph, 1853)->click();
            // The line type dialog opens from the sample button clicked below; this nested
            // callback chooses line type index 4 for it.
            test::WhenShown<CLineTypeDlg>([](CLineTypeDlg& dialog) {
                auto* type = Control<QComboBox>(dialog, CLineTypeDlg::IDC_LINE_TYPE);
                type->setCurrentIndex(4);
                Control<QPushButton>(dialog, 1)->click();
            });
            // After one page forward with five a page, the second row is series 5 + 1 = 6, which
            // is why the expected chart sets line type 4 on series 6.
            Control<QPushButton>(*graph, CPieceSetGraph::kSampleIds[1])->click();
            auto* scale = Control<QWidget>(sheet, CChartSetScale::IDD);
            // The text 自動 is stored as a step of 0, matching SetScaleStep(0) below.
            Control<QComboBox>(*scale, CChartSetScale::IDC_STEP)->setEditText("自動");
            (ok ? sheet.OkButton() : sheet.CancelButton())->click();
        });
        EXPECT_EQ(registry.Run(request), ok ? IDOK : IDCANCEL);
        if (!ok) {
            EXPECT_TRUE(test::SameBytes(test::StoredBytes(chart), before));
            continue;
        }
        // The expected chart repeats the same setup and then applies each change made in the
        // sheet, so any other difference in the stored bytes fails the test.
        CChart expected;
        test::SetUpChart(expected, CChart::kPurposeEarnedValue, 7);
        expected.SetMaxValue(800);
        expected.SetSeriesShown(4, 1);
        expected.SetSeriesLineType(6, 4);
        expected.SetScaleStep(0);
        // The bytes match only if storing through the sheet writes the scale font with a negative
        // height and a width of half its size; a height of 12, for example, becomes -12 with a
        // width of 6.
        LOGFONT scaleFont = expected.GetScaleFont();
        scaleFont.lfHeight = -std::abs(scaleFont.lfHeight);
        scaleFont.lfWidth = std::abs(scaleFont.lfHeight) / 2;
        expected.SetScaleFont(scaleFont);
        EXPECT_TRUE(test::SameBytes(test::StoredBytes(chart), test::StoredBytes(expected)));
    }
}

} // namespace
} // namespace tembra
