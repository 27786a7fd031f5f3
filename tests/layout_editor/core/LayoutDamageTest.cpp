// Damaged layouts in the editor: a value the reader cannot take exactly opens the layout read-only
// with the reason, so that nothing it misread is saved over the file; a layout it takes without a
// word is saved back byte for byte.
#include "layout_editor/core/LayoutDamage.h"
#include "layout_editor/core/MarquellDoc.h"

#include "layout_editor/core/AppSettings.h"
#include "layout_editor/core/EditorRequests.h"
#include "layout_editor/core/RecentFileList.h"

#include "EditorTestSupport.h"
#include "platform/RegKey.h"
#include "support/ScriptedUi.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace marquell {
namespace {

namespace fs = std::filesystem;
using tembra::test::TempDir;
using test::J;

class LayoutDamageTest : public testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(fs::path(tembra::test::DataDir()) / tembra::AppRegKeyDefaultPath().filename(),
                      tembra::AppRegKeyDefaultPath(), fs::copy_options::overwrite_existing);
        fs::create_directories(folder);
        app.layoutFolder = folder;
        doc.SetServices(&app, &recent);
        // Another name is asked for and refused: the test sees whether it was asked.
        ui->OnDialog("LayoutFormatName", [this](tembra::DialogRequest&) {
            ++namesAsked;
            return tembra::IDCANCEL;
        });
    }

    // The shipped standard layout as a user's own copy, as the editor writes it: no master,
    // which a save never writes over, and no window of the main program, which only its
    // temporary copy names.
    static std::string Ordinary() {
        std::string bytes = TempDir::Read(fs::path(tembra::test::DataDir()) / "MASTER01.LYT");
        bytes.replace(bytes.find("MasterFlag=1"), 12, "MasterFlag=0");
        bytes.erase(bytes.find("hWnd_Tembra=0\r\n"), 15);
        return bytes;
    }

    tembra::test::ScopedPaths paths;
    tembra::test::ScopedUi ui;
    fs::path folder = paths.Dir().File("layouts");
    CAppSettings app;
    CRecentFileList recent;
    CMarquellDoc doc;
    int namesAsked = 0;
};

TEST_F(LayoutDamageTest, AValueTheReaderCannotTakeOpensTheLayoutReadOnlyWithTheReason) {
    const std::string sound = Ordinary();
    const std::size_t text = sound.find("MojiData1=\"");
    ASSERT_NE(text, std::string::npos);
    std::string foreignByte = sound;
    foreignByte.replace(foreignByte.find("PaperArea= 0, 0, 2970, 2100"), 27,
                        "PaperArea= 0, 0, 2\x9f"
                        "70, 2100");
    std::string openQuote = sound;
    openQuote.erase(openQuote.find('"', text + 11), 1);
    std::string nulBytes = sound;
    nulBytes.insert(nulBytes.size() / 2, std::string(100, '\0'));
    std::string spaced = sound;
    spaced.replace(spaced.find("Vpartition= 50"), 14, "Vpartition=50");
    std::string noEndMark = sound.substr(0, sound.find("[EOS]"));
    std::string lfOnly = sound;
    lfOnly.erase(lfOnly.find("\r\n", lfOnly.find("[_B4_]")), 1);
    // The main program's window in a user's own layout (a master's line kept by a hand copy): a
    // save keeps it where the file information has it, and tells where it stands elsewhere.
    std::string strayWindow = sound;
    strayWindow.insert(strayWindow.find("LayoutDiscernmentFlag="), "hWnd_Tembra=0\r\n");
    std::string movedWindow = sound;
    movedWindow.insert(movedWindow.find("\r\n", movedWindow.find("LayoutDiscernmentFlag=")) + 2,
                       "hWnd_Tembra=0\r\n");
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> said; // none: no message
    };
    const Case cases[] = {
        {"a foreign byte within a number",
         foreignByte,
         {"数値として読めない値があります: [_A4_] PaperArea（9 行目）"}},
        {"a text without its closing quote",
         openQuote,
         {"終わりの引用符が欠けた（または後ろに余分な文字がある）文字列があります: [_A4_] "
          "MojiData1（29 行目）"}},
        {"100 NUL bytes in the middle", nulBytes, {"NUL などの制御文字を含む行があります"}},
        // What a save would write otherwise, though every value reads as it stands.
        {"a number written without its blank", spaced, {"保存すると書き換わる行が 1 行あります"}},
        {"a file without its end mark", noEndMark, {"保存すると書き換わる行が 1 行あります"}},
        {"a line ended by LF alone", lfOnly, {"保存すると書き換わる行が 1 行あります"}},
        {"the main program's window in an ordinary layout", strayWindow, {}},
        {"the main program's window after the file information's last key",
         movedWindow,
         {"保存すると書き換わる行が 2 行あります（最初は 6 行目）"}},
        {"sound", sound, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->ClearRecords();
        namesAsked = 0;
        const fs::path file = paths.Dir().Write("layouts/case.lyt", c.bytes);
        ASSERT_TRUE(doc.OnOpenDocument(file.string()));
        doc.SetPathName(file.string());
        EXPECT_EQ(doc.IsReadOnly(), !c.said.empty());
        // File > Save with no edit: the file's own name for a layout read whole, another name
        // (refused here) for one read with damage.
        const BOOL saved = doc.OnFileSave();
        EXPECT_EQ(TempDir::Read(file), c.bytes);
        if (c.said.empty()) {
            EXPECT_TRUE(saved);
            EXPECT_EQ(namesAsked, 0);
            EXPECT_TRUE(ui->MessageBoxes().empty());
            continue;
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(namesAsked, 1) << "another name was asked for";
        ASSERT_EQ(ui->MessageBoxes().size(), 1u);
        const std::string message = ui->MessageBoxes()[0].text;
        EXPECT_NE(message.find("case.lyt は壊れているか、途中で切れています。"), std::string::npos)
            << message;
        EXPECT_NE(message.find("書込禁止で開きます"), std::string::npos) << message;
        for (const std::string& part : c.said) {
            EXPECT_NE(message.find(part), std::string::npos) << part << "\n" << message;
        }
    }
}

// What a save writes differently on purpose is no damage: a master layout (which a save never
// writes over) is written as an ordinary one without the main program's window, and the
// temporary copy whole, with its flag of a changed copy. An ordinary layout is saved as it is.
TEST_F(LayoutDamageTest, WhatASaveChangesOnPurposeIsNoDamage) {
    const std::string master = TempDir::Read(fs::path(tembra::test::DataDir()) / "MASTER01.LYT");
    const std::string ordinary = Ordinary();
    std::string copy = Ordinary();
    copy.replace(copy.find("MasterFlag=0"), 12, "MasterFlag=-1");
    for (const std::string& bytes : {master, ordinary, copy}) {
        const LayoutDamage damage = FindLayoutDamage(
            bytes,
            tembra::ParseLayoutFile(tembra::LayoutFileIndex(tembra::SplitLayoutLines(bytes))));
        EXPECT_FALSE(damage.Any()) << tembra::Sjis::ToUtf8(damage.Message("x"));
    }
}

} // namespace
} // namespace marquell
