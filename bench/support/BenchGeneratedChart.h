// The generated schedule of the chart benchmarks: one year on an A1 page holding n processes on
// r rows (as many as processes unless a benchmark chooses fewer), of every line shape and both
// bar forms (dressed as BenchProcesses.h dresses them), n / 10 events, three progress lines with
// date labels, row, date and item-cell hatchings, and two item columns of macro texts on every
// row. The page shows the rows first..last (all of them unless a benchmark chooses).
#pragma once

#include "BenchProcesses.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "model/Calendar.h"
#include "model/ChartPos.h"
#include "model/Event.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "model/KtkmHatch.h"
#include "model/PrintArea.h"
#include "model/Shigen.h"
#include "model/Shincyoku.h"
#include "model/SyokiSet.h"
#include "platform/Paths.h"
#include "render/PageLayout.h"

#include <algorithm>
#include <memory>
#include <string>

namespace tembra::bench {

class GeneratedSchedule {
public:
    static constexpr int kDays = 365;

    static CTime Day(int day) { return CTime(2010, 1, 1) + CTimeSpan(day, 0, 0, 0); }

    // Fills the document with n processes on as many rows (rowCount -1) or on rowCount rows; the
    // page shows the rows first..last (-1: all of them).
    static void Fill(CTembraDoc& doc, int processes, int rowCount = -1, int first = -1,
                     int last = -1) {
        const int rows = std::clamp(rowCount < 0 ? processes : rowCount, 4, kLastChartRow + 1);
        BuildSettings(doc, first < 0 ? 0 : first, last < 0 ? rows - 1 : last);
        BuildItems(doc, rows);
        BuildProcesses(doc, processes, rows);
        BuildEvents(doc, processes / 10, rows);
        BuildProgressLines(doc, rows);
        BuildHatchings(doc);
    }

private:
    static LOGFONT Gothic(LONG height, LONG width) {
        LOGFONT font;
        font.lfHeight = height;
        font.lfWidth = width;
        font.lfCharSet = SHIFTJIS_CHARSET;
        font.SetFaceName("MS Gothic");
        return font;
    }

    static void BuildSettings(CTembraDoc& doc, int first, int last) {
        CSyokiSet& set = doc.GetState().GetSyokiSet();
        set.SetDefault(&doc, 0);
        set.GetPageSetting().SetPaper(kPaperA1, 0, Paths::ShippedDataDir() / "MASTER01.LYT", -1);
        set.SetMaeYohaku(CTimeSpan());
        set.SetAtoYohaku(CTimeSpan());
        set.SetStartDate(Day(0));
        set.SetEndDate(Day(kDays - 1));
        set.SetFirstRow(static_cast<WORD>(first));
        set.SetLastRow(static_cast<WORD>(last));
        set.SetFixedFirstRow(0);
        set.SetFixedLastRow(0xFFFF);
        CConfigChart& chart = set.GetChart();
        chart.GetDateStyle().SetLogFont(Gothic(-24, 10));
        // The label and ruled-line units and intervals, the holiday shading and the date rows
        // that the period and the page call for, as the settings dialogs choose them.
        set.CalcDateThinning();
        chart.SetKoumokuFont(Gothic(-8, 4));
        chart.GetYogoAttr().SetLogFont(Gothic(-10, 5));
        chart.GetShigenAttr().SetLogFont(Gothic(-8, 4));
        set.GetEvent().SetLogFont(Gothic(-12, 6));

        CCalendar& calendar = doc.GetState().GetWorkCalendar();
        calendar.Clear();
        for (int d = 0; d < kDays; ++d) {
            const int weekday = Day(d).GetDayOfWeek();
            if (weekday == 1 || weekday == 7) {
                calendar.SetDayFlag(Day(d).GetTime(), CCalendar::kRuleHoliday);
            }
        }
        doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 0, "Worker"));
        doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(2, 0, "Crane"));
    }

    static void BuildItems(CTembraDoc& doc, int rows) {
        CKoumoku& table = *doc.GetState().GetKoumoku();
        table.SetLevelCount(2);
        for (int row = 0; row < rows; ++row) {
            doc.GetKoumokuCells().CreateKoumokuData(row, 0)->SetText("No.$L$");
            doc.GetKoumokuCells().CreateKoumokuData(row, 1)->SetText("$Y$/$M$/$D$");
        }
    }

    static void BuildProcesses(CTembraDoc& doc, int count, int rows) {
        for (int i = 0; i < count; ++i) {
            const WORD shape = ProcessForm(i);
            const int row = (i * 7919) % (rows - 3);
            const int start = (i * 37) % (kDays - 40);
            const int endRow = IsBarForm(shape) || i % 8 == 0 ? row : row + 1 + i % 3;
            CChartPos pos;
            pos.SetStartDate(Day(start));
            pos.SetEndDate(Day(start + 3 + i % 30));
            pos.SetStartRow(static_cast<WORD>(row));
            pos.SetEndRow(static_cast<WORD>(endRow));
            std::unique_ptr<CKoutei> koutei = doc.GetState().CreateKoutei(&pos);
            DressProcess(*koutei, i);
            doc.GetState().AddObj(koutei.release(), FALSE);
        }
    }

    static void BuildEvents(CTembraDoc& doc, int count, int rows) {
        for (int i = 0; i < count; ++i) {
            auto* event = new CEvent();
            event->SetStartDate(Day((i * 53) % kDays));
            event->SetStartRow(static_cast<WORD>((i * 211) % rows));
            event->SetForm(i % 3 == 0 ? kEventFormBalloonRight : kEventFormLeft);
            event->SetStyle(i % 2 == 0 ? kEventFrame | kEventWhiteBack : 0);
            event->SetOffset(100, 100);
            event->GetAttr().m_fontHeigh = 1;
            event->GetAttr().m_fontWidth = 1;
            event->SetText("Event " + std::to_string(i));
            doc.GetState().AddObj(event, FALSE);
        }
    }

    static void BuildProgressLines(CTembraDoc& doc, int rows) {
        for (int n = 0; n < 3; ++n) {
            auto* line = new CShincyoku();
            line->SetDate(Day(100 + 100 * n));
            line->GetLineAttr().m_color = RGB(255, 0, 0);
            CShinLabelAttr& label = line->GetLabelAttr();
            label.m_dateDisp = 1;
            label.SetText("mm/dd");
            for (int row = n; row < rows; row += 10) {
                line->SetPointDate(row, Day(100 + 100 * n + (row % 7) - 3));
            }
            doc.GetState().GetShincyokuList().AddTail(line);
        }
    }

    static void BuildHatchings(CTembraDoc& doc) {
        for (int n = 0; n < 20; ++n) {
            auto* rows = new CKtkmHatch();
            rows->SetKind(CKtkmHatch::kRowBand);
            rows->SetFirstRow(n * 50);
            rows->SetLastRow(n * 50 + 2);
            rows->SetColor(RGB(255, 255, 160));
            rows->SetPattern(99);
            doc.GetState().GetHatchList()->AddTail(rows);
        }
        for (int n = 0; n < 10; ++n) {
            auto* dates = new CKtkmHatch();
            dates->SetKind(CKtkmHatch::kDateBand);
            dates->SetStartDate(Day(n * 36));
            dates->SetEndDate(Day(n * 36 + 3));
            dates->SetColor(RGB(200, 200, 255));
            dates->SetPattern(2);
            doc.GetState().GetHatchList()->AddTail(dates);
            auto* cells = new CKtkmHatch();
            cells->SetKind(CKtkmHatch::kKoumokuCells);
            cells->SetFirstRow(n * 100);
            cells->SetLastRow(n * 100 + 20);
            cells->SetFirstColumn(1);
            cells->SetLastColumn(1);
            cells->SetColor(RGB(255, 200, 200));
            cells->SetPattern(99);
            doc.GetState().GetHatchList()->AddTail(cells);
        }
    }
};

} // namespace tembra::bench
