// Damaged DOS documents through the program's open: the pair the export writes of a small chart,
// its header file or its data file with one byte changed, inserted or removed, or cut short. The
// open refuses the pair with a message, tells what it left out or cut, or takes it without a
// word; a pair taken without a word and saved with no edit (as the chart it became) gives back,
// opened again, the same values field by field (ChartValues.h).
//
// TEMBRA_PROPERTY_SEEDS=n runs n seeds; TEMBRA_PROPERTY_FIRST_SEED=k replays seed k.
#include "ExchangeFixture.h"

#include "document/ChartEvents.h"
#include "document/ChartShapes.h"
#include "document/ChartTerms.h"
#include "document/KoumokuCells.h"
#include "document/parts/ChartProgressLines.h"
#include "shapes/ZukeiBox.h"
#include "support/ChartValues.h"
#include "support/FileDamage.h"
#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;
using test::J;

class DosReaderPropertyTest : public test::ExchangeFixture {
protected:
    struct Closing {
        void operator()(CTembraDoc* document) const {
            document->OnCloseDocument();
            delete document;
        }
    };
    using Chart = std::unique_ptr<CTembraDoc, Closing>;

    Chart OpenChart(const fs::path& path) { return Chart(Open(path).release()); }

    // A process with its nodes and two terms, an event, a progress line, a box and an item cell.
    std::unique_ptr<CTembraDoc> SmallChart() {
        auto document = NewChart();
        document->GetState().GetSyokiSet().SetStartDate(CTime(2027, 4, 1));
        document->GetState().GetSyokiSet().SetEndDate(CTime(2027, 7, 31));
        document->GetState().GetPrHeader().SetTitleText("A");
        CChartPos pos;
        pos.SetStartDate(CTime(2027, 4, 5));
        pos.SetEndDate(CTime(2027, 4, 9));
        pos.SetStartRow(1);
        pos.SetEndRow(3);
        std::unique_ptr<CKoutei> process =
            document->GetState().CreateKoutei(&pos, AssignNumber::Yes);
        CKouteiAttr& attr = process->GetLines()->GetAttr();
        attr.m_style = 3;
        attr.m_type = 1;
        attr.m_width = 2;
        attr.m_color = RGB(255, 0, 0);
        process->GetStartLand()->SetShape(2);
        process->GetEndLand()->SetShape(4);
        for (const std::string& text : {std::string("T1"), J("長い用語のテキスト")}) {
            std::unique_ptr<CYogo> term = document->GetTerms().CreateYogo();
            term->SetText(text);
            process->AddYogo(term, TRUE);
        }
        document->GetState().AddObj(process.release(), FALSE);

        std::unique_ptr<CEvent> event = document->GetEvents().CreateEvent();
        event->SetStartDate(CTime(2027, 4, 7, 12, 0, 0));
        event->SetStartRow(4);
        event->SetText(J("検査"));
        document->GetState().AddObj(event.release(), FALSE);

        std::unique_ptr<CShincyoku> line =
            document->GetProgressLines().CreateShincyoku(CTime(2027, 4, 20));
        line->SetPointDate(3, CTime(2027, 4, 22));
        document->GetProgressLines().AddShincyoku(line.release(), Redraw::No);

        auto box = std::make_unique<CZukeiBox>();
        box->SetAnchors(CTime(2027, 4, 6), 2.0, CTime(2027, 4, 8), 4.0);
        document->GetShapes().AddZukei(box.release(), FALSE);

        CKoumokuData* cell = document->GetKoumokuCells().CreateKoumokuData(0, 0);
        cell->SetText(J("基礎工事"));
        return document;
    }
};

TEST_F(DosReaderPropertyTest, APairTakenWithoutAWordSavesItsValues) {
    // The pair the export writes, then the pair its open exports again: what a DOS document
    // holds after one trip through the form (the form has its known asymmetries).
    auto small = SmallChart();
    ASSERT_TRUE(small->OnSaveDocument(files.File("first.phd").string()));
    std::string header;
    std::string data;
    {
        Chart first = OpenChart(files.File("first.phd"));
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(first->OnSaveDocument(files.File("valid.phd").string()));
        header = test::TempDir::Read(files.File("valid.phd"));
        data = test::TempDir::Read(files.File("valid.pdt"));
    }

    int refused = 0;
    int worded = 0;
    int taken = 0;
    const test::SeedRange seeds = test::PropertySeeds(300);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        std::mt19937 random(seed);
        const bool headerFile = test::OneIn(random, 2);
        const test::DamagedFile damaged = test::Damaged(headerFile ? header : data, random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " +
                     (headerFile ? "header file, " : "data file, ") + damaged.Describe());
        files.Write("damaged.phd", headerFile ? damaged.bytes : header);
        files.Write("damaged.pdt", headerFile ? data : damaged.bytes);

        ui->ClearRecords();
        Chart chart = OpenChart(files.File("damaged.phd"));
        if (!chart) {
            ++refused;
            EXPECT_FALSE(Messages().empty()) << "refused without a message";
            continue;
        }
        if (!Messages().empty() || chart->GetState().IsReadOnly()) {
            ++worded;
            continue;
        }
        ++taken;
        const std::vector<std::string> read = test::ChartValues(*chart);
        // Saved with no edit: the chart it became, under its name.
        const fs::path saved = files.File("damaged.tbr");
        std::error_code ignored;
        fs::remove(saved, ignored);
        ASSERT_TRUE(chart->DoSave(saved.string(), TRUE))
            << ::testing::PrintToString(MessageTexts());
        chart.reset();
        Chart back = OpenChart(saved);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(test::ValueDifferences(read, test::ChartValues(*back)),
                  std::vector<std::string>{});
    }
    std::printf("DOS pairs: %d refused, %d told, %d taken\n", refused, worded, taken);
}

} // namespace
} // namespace tembra
