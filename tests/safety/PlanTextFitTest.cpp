// The texts of the plan frames on paper: the weekly target and action frames and the duty roster
// built on the shipped layout of A4 and A3 over a month and over 242 days, with 30 or 90 rows a
// page, then each framed text drawn as the printer gets it. Every line lies within its frame, at
// least the readable height: the duty names of narrow day frames (narrowed) and the titles of low
// bands included. Where the paper's character height fits, it is kept; a name its frame holds
// only below the readable height prints its first characters and the mark.
#include "shapes/PlanTextFit.h"
#include "document/PageFixture.h"
#include "document/ScopedAppState.h"
#include "document/state/NewChart.h"
#include "document_chart_parts/PartsDocument.h"
#include "model/Calendar.h"
#include "model/ConfigBase.h"
#include "model/PrintArea.h"
#include "model/SyokiSet.h"
#include "platform/RecordingDC.h"
#include "platform/Sjis.h"
#include "render/PageLayout.h"
#include "render/TextFit.h"
#include "safety/DutyRoster.h"
#include "safety/WeekTargetFrames.h"
#include "shapes/Zukei.h"
#include "shapes/ZukeiString.h"
#include "shapes/ZukeiView.h"
#include "support/SourceTree.h"

#include "document/ChartShapes.h"
#include "support/Cp932Text.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::J;

// A chart on the shipped layout of the paper, Saturdays and Sundays off.
class PlanPaperChart {
public:
    PlanPaperChart(int paper, CTime start, CTime end, int rows) {
        m_config.Read(FALSE);
        m_previous = SetAppConfig(&m_config);
        InitNewChart(doc.GetState(), -1);
        CSyokiSet& set = doc.GetState().GetSyokiSet();
        set.SetDefault(&doc, 0);
        const auto master = std::filesystem::path(tembra::test::DataDir()) / "MASTER01.LYT";
        EXPECT_TRUE(set.GetPageSetting().SetPaper(paper, 0, master, -1));
        set.SetMaeYohaku(CTimeSpan());
        set.SetAtoYohaku(CTimeSpan());
        set.SetStartDate(start);
        set.SetEndDate(end);
        set.SetFirstRow(0);
        set.SetLastRow(static_cast<WORD>(rows - 1));
        CCalendar& calendar = doc.GetState().GetWorkCalendar();
        calendar.Clear();
        for (CTime d = start; d <= end; d += CTimeSpan(1, 0, 0, 0)) {
            if (d.GetDayOfWeek() == 1 || d.GetDayOfWeek() == 7) {
                calendar.SetDayFlag(d.GetTime(), CCalendar::kRuleHoliday);
            }
        }
        layout.Init(&view);
    }
    ~PlanPaperChart() { SetAppConfig(m_previous); }

    std::vector<CZukeiString*> Frames() const {
        std::vector<CZukeiString*> frames;
        for (POSITION pos = doc.GetShapes().GetHeadZukeiPosition(); pos != nullptr;) {
            if (auto* text = dynamic_cast<CZukeiString*>(doc.GetShapes().GetNextZukei(pos))) {
                frames.push_back(text);
            }
        }
        return frames;
    }

    CConfigBase m_config;
    CConfigBase* m_previous = nullptr;
    test::PartsDocument doc;
    test::DocLayoutView view{doc};
    CPageLayout layout;
};

// A frame's text as the printer gets it: each line's place and extent, estimated as the
// recording device measures text (a double-byte character as wide as high).
struct PrintedLine {
    std::string text;
    CRect extent;
};
std::vector<PrintedLine> Print(const CZukeiString& frame, const CPageLayout& layout) {
    CPageLayout paper = layout;
    paper.SetOutputMode(OutputMode::Printer);
    CRecordingDC dc(CRecordingDC::Device::Printer);
    dc.SetMapMode(MM_LOMETRIC);
    frame.Draw(CZukeiLayoutView(paper), dc, kDrawNormal);
    std::vector<PrintedLine> lines;
    for (const CRecordingDC::Record& r : dc.Find(DcOp::TextOut)) {
        const LONG height = std::abs(r.font.lfHeight);
        const LONG half = r.font.lfWidth != 0 ? r.font.lfWidth : height / 2;
        const CPoint at = r.args.points.at(0);
        const LONG width = half * static_cast<LONG>(r.args.text.size());
        lines.push_back({r.args.text, CRect(at.x, at.y, at.x + width, at.y - height)});
    }
    return lines;
}

class PlanTextFitTest : public testing::Test {
protected:
    test::ScopedPaths paths;
    test::ScopedAppState app;
    test::ScopedUi ui;
};

TEST_F(PlanTextFitTest, EveryTextPrintsReadableWithinItsFrame) {
    struct Case {
        const char* what;
        int paper;
        CTime end;
        int rows;
        // The paper's heights kept: the day frames' and the band title's (A4's day frames are
        // made at the readable height).
        bool dayFontKept;
        bool titleFontKept;
        // The name its day frames hold only below the readable height.
        const char* shortened = nullptr;
    };
    const CTime start(2027, 4, 1);
    const Case cases[] = {
        {"A3, a month, 30 rows", kPaperA3, CTime(2027, 4, 30), 30, true, true},
        {"A3, 242 days, 30 rows", kPaperA3, CTime(2027, 11, 28), 30, false, true},
        {"A3, 242 days, 90 rows", kPaperA3, CTime(2027, 11, 28), 90, false, true, "佐々木"},
        {"A4, a month, 30 rows", kPaperA4, CTime(2027, 4, 30), 30, true, true},
        {"A4, 242 days, 30 rows", kPaperA4, CTime(2027, 11, 28), 30, true, true},
        {"A4, a month, 90 rows", kPaperA4, CTime(2027, 4, 30), 90, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanPaperChart chart(c.paper, start, c.end, c.rows);
        ASSERT_TRUE(BuildWeekTargetFrames(
            chart.doc.GetState(), chart.doc.GetShapes(), chart.layout, 1, true,
            WeekTargetDefaultRows(chart.doc.GetState(), chart.doc.GetShapes())));
        const PlanBandRows rows = DutyDefaultRows(chart.doc.GetState(), chart.doc.GetShapes());
        DutyWorkSite site;
        site.rows = rows.upper;
        site.startDate = CTime(2027, 4, 5);
        site.entries = {{J("田中"), 1}, {J("鈴木"), 0}, {J("佐々木"), 0}};
        DutyPartners partners;
        partners.rows = rows.lower;
        partners.startDate = start;
        ASSERT_TRUE(CDutyRosterBuilder(chart.doc.GetState(), chart.doc.GetShapes(), chart.layout)
                        .Build(kDutyBoth, site, partners));

        const CZukeiLayoutView view(chart.layout);
        int titles = 0;
        int names = 0;
        const std::vector<CZukeiString*> frames = chart.Frames();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const CZukeiString* frame = frames[i];
            if (frame->GetText().empty()) {
                continue;
            }
            const std::string text = Sjis::ToUtf8(frame->GetText());
            SCOPED_TRACE(text);
            CRect outline = frame->GetDeviceRect(view);
            NormalizeLogRect(outline);
            std::string printed;
            for (const PrintedLine& line : Print(*frame, chart.layout)) {
                printed += Sjis::ToUtf8(line.text);
                EXPECT_GE(line.extent.left, outline.left);
                EXPECT_LE(line.extent.right, outline.right);
                EXPECT_LE(line.extent.top, outline.top);
                EXPECT_GE(line.extent.bottom, outline.bottom);
                EXPECT_GE(line.extent.top - line.extent.bottom, kReadableTextHeight);
            }
            if (c.shortened != nullptr && text == c.shortened) {
                // Its first characters and the mark.
                ASSERT_GT(printed.size(), 3u);
                EXPECT_EQ(printed.substr(printed.size() - 3), "…");
                EXPECT_EQ(text.rfind(printed.substr(0, printed.size() - 3), 0), 0u) << printed;
            } else {
                EXPECT_EQ(printed, text) << "every line printed";
            }
            const LONG height = std::abs(frame->GetFont().lfHeight);
            if (text == "田中" || text == "鈴木" || text == "佐々木") {
                ++names;
                EXPECT_EQ(height == std::abs(DutyDayFont(c.paper)->lfHeight), c.dayFontKept);
            } else if (text == "作業所") {
                ++titles;
                // Its left margin, made next, keeps the document's font for new text shapes.
                ASSERT_LT(i + 1, frames.size());
                EXPECT_EQ(frame->GetFont().lfHeight == frames[i + 1]->GetFont().lfHeight,
                          c.titleFontKept);
            } else if (text == "安全当番" || text == "協力会社" || text == "週間目標" ||
                       text == "実施項目") {
                ++titles;
            }
        }
        EXPECT_EQ(titles, 5);
        EXPECT_GT(names, 0);
    }
}

} // namespace
} // namespace tembra
