// What the program writes it reads back whole and writable: a chart made by random edits
// (processes, terms, item cells, events, shapes, progress lines, deletes and row edits with
// their undo) is saved, opened again without a word and writable, holds the values it was saved
// with, and a Ctrl+S with no edit writes the very bytes of the first save. The values are
// written out by the test's own reading of the records (RandomChart.h), not by the program's
// comparer.
//
// TEMBRA_PROPERTY_SEEDS=n runs n seeds; TEMBRA_PROPERTY_FIRST_SEED=k replays seed k.
#include "DocFileFixture.h"
#include "RandomChart.h"

#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace tembra {
namespace {

constexpr std::uint32_t kSaveReopenSeeds = 300;

class WrittenChartsReopenPropertyTest : public test::DocFileFixture {};

TEST_F(WrittenChartsReopenPropertyTest, WhatASaveWritesOpensWritableWithItsValuesAndSavesAlike) {
    const test::SeedRange seeds = test::PropertySeeds(kSaveReopenSeeds);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const std::filesystem::path path = files.File("chart-" + std::to_string(seed) + ".tbr");
        std::string values;
        std::string saved;
        {
            auto chart = NewChart();
            test::RandomChart(*chart, random).Make(test::Between(random, 1, 40));
            ui->ClearRecords();
            ASSERT_TRUE(chart->OnSaveDocument(path.string()));
            ASSERT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
            values = test::ChartValues(*chart);
            saved = ReadBytes(path);
            chart->OnCloseDocument();
        }

        ui->ClearRecords();
        CTembraDoc back;
        ASSERT_TRUE(back.OnOpenDocument(path.string()));
        back.SetPathName(path.string(), FALSE);
        EXPECT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
        EXPECT_FALSE(back.GetState().IsReadOnly());
        EXPECT_EQ(test::ChartValues(back), values);

        // Ctrl+S with no edit: nothing asked, the same bytes.
        back.SetModifiedFlag(TRUE);
        EXPECT_TRUE(back.DoFileSave());
        EXPECT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
        EXPECT_TRUE(SameBytes(ReadBytes(path), saved));
        back.OnCloseDocument();
        std::filesystem::remove(path);
        if (HasFailure()) {
            return; // the first seed that fails is the one to replay
        }
    }
}

} // namespace
} // namespace tembra
