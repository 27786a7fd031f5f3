// Random damage to the shipped layouts, as a disk, a transfer or an editor does it: a byte
// changed, put in or taken out, the file cut. Whatever the damage, the editor refuses the file,
// opens it read-only with the reason, or takes it; and a file taken without a word, saved with no
// edit, gives back the very bytes it held. What the main program refuses, the editor does not
// take without a word either.
//
// A few hundred seeds run in the suite; TEMBRA_PROPERTY_SEEDS=n runs n (PropertySeeds.h).
#include "layout_editor/core/MarquellDoc.h"

#include "layout_editor/core/AppSettings.h"
#include "layout_editor/core/RecentFileList.h"
#include "model/LayoutFileCheck.h"

#include "platform/RegKey.h"
#include "platform/Sjis.h"
#include "support/PropertySeeds.h"
#include "support/ScriptedUi.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace marquell {
namespace {

namespace fs = std::filesystem;
using tembra::test::Below;
using tembra::test::TempDir;

constexpr std::array<const char*, 3> kShippedLayouts = {"MASTER01.LYT", "MASTER-A01.LYT",
                                                        "MASTER-A02.LYT"};
// Bytes that mean something to the reader, drawn more often than the others.
constexpr std::string_view kTellingBytes =
    std::string_view("0123456789,\" -\t=[]\r\n\0\x9f\x82", 22);

std::string DamageLayout(std::string bytes, std::mt19937& random, std::string& what) {
    const int count = 1 + Below(random, 3);
    for (int i = 0; i < count && !bytes.empty(); ++i) {
        const auto at = static_cast<std::size_t>(Below(random, static_cast<int>(bytes.size())));
        const char byte = Below(random, 2) == 0
                              ? kTellingBytes[static_cast<std::size_t>(
                                    Below(random, static_cast<int>(kTellingBytes.size())))]
                              : static_cast<char>(Below(random, 256));
        switch (Below(random, 4)) {
        case 0:
            bytes[at] = byte;
            what += " changed@" + std::to_string(at);
            break;
        case 1:
            bytes.insert(at, 1, byte);
            what += " inserted@" + std::to_string(at);
            break;
        case 2:
            bytes.erase(at, 1);
            what += " removed@" + std::to_string(at);
            break;
        default:
            bytes.resize(at);
            what += " cut@" + std::to_string(at);
            break;
        }
    }
    return bytes;
}

TEST(LayoutDamageProperty, ADamagedLayoutIsRefusedOrSaysSoOrSavesBackAsItCame) {
    tembra::test::ScopedPaths paths;
    tembra::test::ScopedUi ui;
    ui->FailOnUnqueued(false);
    fs::copy_file(fs::path(tembra::test::DataDir()) / tembra::AppRegKeyDefaultPath().filename(),
                  tembra::AppRegKeyDefaultPath(), fs::copy_options::overwrite_existing);
    const fs::path folder = paths.Dir().File("layouts");
    fs::create_directories(folder);
    CAppSettings app;
    app.layoutFolder = folder;
    CRecentFileList recent;
    // Another name is never given: a layout read with damage is not saved.
    ui->OnDialog("LayoutFormatName", [](tembra::DialogRequest&) { return tembra::IDCANCEL; });

    std::array<std::string, kShippedLayouts.size()> layouts;
    for (std::size_t i = 0; i < kShippedLayouts.size(); ++i) {
        layouts[i] = TempDir::Read(fs::path(tembra::test::DataDir()) / kShippedLayouts[i]);
        // A user's own copy, as the editor writes it: a master is never saved over, and only the
        // main program's temporary copy names its window.
        layouts[i].replace(layouts[i].find("MasterFlag=1"), 12, "MasterFlag=0");
        layouts[i].erase(layouts[i].find("hWnd_Tembra=0\r\n"), 15);
    }
    const tembra::test::SeedRange seeds = tembra::test::PropertySeeds(300);
    int taken = 0;
    int readOnly = 0;
    int refused = 0;
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        std::mt19937 random(seed);
        const std::size_t source = static_cast<std::size_t>(Below(random, kShippedLayouts.size()));
        std::string what = kShippedLayouts[source];
        const std::string bytes = DamageLayout(layouts[source], random, what);
        SCOPED_TRACE("seed " + std::to_string(seed) + ":" + what);
        const fs::path file = paths.Dir().Write("layouts/damaged.lyt", bytes);
        ui->ClearRecords();

        CMarquellDoc doc;
        doc.SetServices(&app, &recent);
        if (!doc.OnOpenDocument(file.string())) {
            ++refused;
            ASSERT_EQ(ui->MessageIds(), std::vector<UINT>{61697});
            continue;
        }
        doc.SetPathName(file.string(), FALSE);
        const bool said = !ui->MessageBoxes().empty();
        ASSERT_EQ(doc.IsReadOnly(), said);
        const BOOL saved = doc.OnFileSave();
        ASSERT_EQ(TempDir::Read(file), bytes) << "what the save wrote differs";
        if (said) {
            ++readOnly;
            ASSERT_FALSE(saved);
            continue;
        }
        ++taken;
        ASSERT_TRUE(saved);
        ASSERT_EQ(tembra::LayoutRefusalMessage(file), "")
            << "the main program refuses what the editor took";
    }
    // The damage reaches each outcome; a run by hand prints the figures.
    std::printf("layouts taken %d, read-only %d, refused %d\n", taken, readOnly, refused);
    EXPECT_GT(readOnly, 0);
    EXPECT_GT(taken, 0);
}

} // namespace
} // namespace marquell
