// Numbers in the files the program writes and reads are the same under every locale: each writer
// run under the German locale (a decimal comma) gives the bytes it gives under the Japanese one,
// and each reader takes a file written under the Japanese locale as it does there.
#include "DosFiles.h"
#include "ExchangeFixture.h"
#include "document/ChartComparison.h"
#include "document/ChartTerms.h"
#include "exchange/DosFormat.h"
#include "exchange/SafetyAsciiExport.h"
#include "model/Calendar.h"
#include "model/RecordCast.h"
#include "print/PrNewText.h"
#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::J;

class LocaleNumbersTest : public test::ExchangeFixture {
protected:
    // The layout's last two input areas are the DOS header's areas, so that the print header
    // has a place for them.
    LocaleNumbersTest() : ExchangeFixture({"建面積", "延面積"}) {}

    // A chart of 2010-04-01 to 2010-05-10 without holidays, holding one process of rows 3 to 7
    // with a term.
    std::unique_ptr<CTembraDoc> ChartWithATerm() {
        auto document = NewChart();
        document->GetState().GetWorkCalendar().Clear();
        document->GetState().GetSyokiSet().SetStartDate(CTime(2010, 4, 1));
        document->GetState().GetSyokiSet().SetEndDate(CTime(2010, 5, 10));
        CChartPos pos;
        pos.SetStartDate(CTime(2010, 4, 5, 8, 0, 0));
        pos.SetEndDate(CTime(2010, 4, 15, 17, 30, 0));
        pos.SetStartRow(2);
        pos.SetEndRow(6);
        std::unique_ptr<CKoutei> process =
            document->GetState().CreateKoutei(&pos, AssignNumber::Yes);
        std::unique_ptr<CYogo> term = document->GetTerms().CreateYogo();
        term->SetText(J("型枠"));
        process->AddYogo(term, TRUE);
        process->SetSpareDays(CTimeSpan(2, 12, 0, 0));
        document->GetState().AddObj(process.release(), FALSE);
        return document;
    }

    // A DOS pair of a calendar-date chart whose header holds the building's areas, as the DOS
    // version wrote it.
    std::filesystem::path DosPair() {
        test::DosHeader header(4100);
        header.block2.Date(1297, 2010, 4, 1).Date(1309, 2010, 6, 30).Word(1321, 1).Word(1323, 41);
        header.block2.Word(1445, 0).Word(1447, 100).Word(1453, 1266);
        header.block2.Double(Dos::B2::kBuildingArea, 123.456);
        header.block2.Double(Dos::B2::kFloorArea, 2345.5);
        files.Write("dos.pdt", "");
        return files.Write("dos.phd", header.File());
    }

    std::string Saved(CTembraDoc& document, const std::string& name) {
        EXPECT_TRUE(document.OnSaveDocument(files.File(name).string()))
            << ::testing::PrintToString(MessageTexts());
        return test::TempDir::Read(files.File(name));
    }
};

// What one step writes (a file's bytes, a question's text), the step run whole under a locale;
// shows: what the Japanese locale's output holds, so that the two cannot agree by both missing
// the number.
struct WriterCase {
    const char* what;
    std::function<std::string()> write;
    std::string shows;
};

TEST_F(LocaleNumbersTest, EveryWriterWritesUnderADecimalCommaWhatItWritesUnderAPoint) {
    // The chart file the DOS reader's chart is saved as, written under the Japanese locale: the
    // file the DOS export reads.
    std::string chartOfDos;
    {
        test::ScopedLocale japanese(test::kPointLocale);
        ASSERT_TRUE(japanese.InForce());
        auto read = Open(DosPair());
        ASSERT_NE(read, nullptr);
        Saved(*read, "ofdos.tbr");
        chartOfDos = test::TempDir::Read(files.File("ofdos.tbr"));
    }
    files.Write("ja.tbr", chartOfDos);

    const std::vector<WriterCase> cases = {
        {"安全管理ｱｽｷｰﾌｧｲﾙ: a term's row on the chart",
         [&] {
             auto document = ChartWithATerm();
             EXPECT_TRUE(ExportSafetyAscii(*document, files.File("out.akd")));
             return test::TempDir::Read(files.File("out.akd"));
         },
         R"(",\d+\.\d,")"},
        {"the chart the DOS reader makes of a pair, saved",
         [&] {
             auto document = Open(files.File("dos.phd"));
             EXPECT_NE(document, nullptr);
             return document != nullptr ? Saved(*document, "read.tbr") : std::string();
         },
         R"( 123\.46)"},
        {"the DOS pair written from a chart file written under the Japanese locale",
         [&] {
             auto document = Open(files.File("ja.tbr"));
             EXPECT_NE(document, nullptr);
             if (document == nullptr) {
                 return std::string();
             }
             const std::string header = Saved(*document, "back.phd");
             return header + test::TempDir::Read(files.File("back.pdt"));
         },
         ""},
        {"the comparison's question of a process's spare days",
         [&] {
             auto was = ChartWithATerm();
             auto comes = ChartWithATerm();
             POSITION pos = comes->GetState().GetHeadObjPosition();
             AsKoutei(comes->GetState().GetNextObj(pos))->SetSpareDays(CTimeSpan(0));
             return CompareCharts(*was, *comes).Lines();
         },
         R"(2\.5)"},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string point;
        {
            test::ScopedLocale japanese(test::kPointLocale);
            ASSERT_TRUE(japanese.InForce());
            point = c.write();
        }
        std::string comma;
        {
            test::ScopedLocale german(test::kCommaLocale);
            ASSERT_TRUE(german.InForce());
            comma = c.write();
        }
        EXPECT_TRUE(std::regex_search(point, std::regex(c.shows))) << Sjis::ToUtf8(point);
        EXPECT_EQ(comma, point);
    }
    // The DOS export read the numbers back from the chart's texts.
    const std::string header = test::TempDir::Read(files.File("back.phd"));
    ASSERT_GT(header.size(), 2595 + Dos::B2::kFloorArea + 8);
    double area = 0;
    std::memcpy(&area, header.data() + 2595 + Dos::B2::kBuildingArea, sizeof area);
    EXPECT_DOUBLE_EQ(area, 123.46);
}

} // namespace
} // namespace tembra
