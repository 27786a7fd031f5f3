// The backup copies of a chart and their log: the slot a copy takes from the two logs, the entry
// it writes, the entries carried over when a chart is opened again, the log set aside at start and
// the copies deleted at exit.
#include "DocFileFixture.h"

#include "document/files/BackupLog.h"
#include "model/ConfigPath.h"
#include "platform/SaveRequests.h"
#include "platform/Sjis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

// Every path comes from the configuration's backup dir. Each case that wipes Folder() starts with
// an empty folder and no log of either kind.
class DocBackupTest : public test::DocFileFixture {
protected:
    fs::path Folder() const { return ConfigPathToFs(config.GetPath().GetBackupDir()); }
    fs::path Log() const { return Folder() / "Backlog.lst"; }
    fs::path OldLog() const { return Folder() / "Backlog.old"; }

    // Ends each line with CRLF, so an empty list gives an empty string. The logs are compared byte
    // for byte against this text.
    static std::string Lines(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        return text;
    }
    // These are the two head lines a log starts with once a copy has been entered in it. The
    // folder follows the padded key.
    std::string Head() const {
        return "[BackUp Info]\r\nBackUp Dir    =" + Folder().string() + "\r\n";
    }
    // The entry of a copy of the chart "工程.tbr".
    std::string Entry(char mark, int slot) const {
        return BackupLog::EntryLine(mark, slot, "工程.tbr", Chart().string());
    }
    fs::path Chart() const { return files.File("工程.tbr"); }
};

TEST_F(DocBackupTest, TheCopyTakesAFreeSlotElseTheOldestNotCarriedOver) {
    struct Case {
        const char* name;
        std::vector<std::string> oldLog;
        std::vector<std::string> log; // after its head lines
        int slot;                     // -1: no copy
    };
    std::vector<std::string> allOld;
    std::vector<std::string> allCarried;
    // allOld lists slot 3 first and wraps round to slot 2 last, so its first line, slot 3, is the
    // oldest copy. allCarried marks every slot B, as carried over into this run's log.
    for (int slot = 0; slot < 10; ++slot) {
        // The previous run made them from slot 3 on, round to slot 2.
        allOld.push_back(Entry('N', (slot + 3) % 10));
        allCarried.push_back(Entry('B', slot));
    }
    const std::string otherChart = BackupLog::EntryLine('N', 0, "別.tbr", "/x/別.tbr");
    const std::vector<Case> cases = {
        {"nothing yet", {}, {}, 0},
        {"another chart's entry", {otherChart}, {otherChart}, 0},
        {"two made this run", {}, {Entry('N', 0), Entry('N', 1)}, 2},
        {"a gap", {Entry('N', 0)}, {Entry('N', 2)}, 1},
        {"all ten in the old log", allOld, {}, 3},
        {"the oldest made again", allOld, {Entry('N', 3)}, 4},
        {"the oldest carried over", allOld, {Entry('B', 3)}, 4},
        {"all ten carried over", allOld, allCarried, -1},
    };
    // Each case starts from a wiped folder. The old log is written even when empty, but the
    // current log gets its head only when it has entries, so an empty list means an empty current
    // log.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        WriteBytes(OldLog(), Lines(c.oldLog));
        const std::string before = c.log.empty() ? std::string() : Head() + Lines(c.log);
        WriteBytes(Log(), before);

        auto doc = NewChart();
        doc->SetPathName(Chart().string());
        doc->GetState().SetBackupDue(TRUE);
        // The due flag is cleared even in the all-carried case, where no slot is free, no copy is
        // written and the log keeps its bytes.
        doc->WriteBackupCopy();
        EXPECT_FALSE(doc->GetState().IsBackupDue());
        // At most one slot file may exist. For example, in "a gap" slot 0 is taken in the old log
        // and slot 2 in this run's, so only ~1工程.tbr appears.
        for (int slot = 0; slot < 10; ++slot) {
            const fs::path copy = Folder() / ("~" + std::to_string(slot) + "工程.tbr");
            EXPECT_EQ(fs::exists(copy), slot == c.slot) << slot;
        }
        if (c.slot < 0) {
            EXPECT_EQ(ReadBytes(Log()), before);
        } else {
            // The new entry is appended after what the log held. The head is added only when the
            // log started empty.
            EXPECT_EQ(ReadBytes(Log()),
                      (before.empty() ? Head() : before) + Lines({Entry('N', c.slot)}));
        }
        doc->OnCloseDocument();
    }
}

TEST_F(DocBackupTest, TheEntryNamesTheCopyAndTheChart) {
    // An entry reads "BackUp File<mark>=", then the copy's name ("~" plus the slot plus the file
    // name), then "|" and the chart's full path.
    EXPECT_EQ(Entry('N', 0), "BackUp File<N>=~0工程.tbr|" + Chart().string());
    // An untitled chart is named after its title in the data folder.
    auto doc = NewChart();
    doc->CDocument::SetTitle(Sjis::FromUtf8("無題12345 x"));
    doc->GetState().SetBackupDue(TRUE);
    doc->WriteBackupCopy();
    // The Shift-JIS title is cut to 8 bytes: 無題 takes four and 1234 the other four. The chart's
    // path in the entry is the data path joined with that name.
    const std::string name = "無題1234.tbr"; // 8 bytes of the title
    EXPECT_TRUE(fs::exists(Folder() / ("~0" + name)));
    EXPECT_EQ(ReadBytes(Log()),
              Head() + Lines({BackupLog::EntryLine(
                           'N', 0, name,
                           (ConfigPathToFs(config.GetPath().GetDataPath()) / name).string())}));
}

TEST_F(DocBackupTest, AModifiedChartClosedLeavesACopyOfWhatItHeld) {
    auto doc = NewChart();
    ASSERT_TRUE(doc->OnSaveDocument(Chart().string()));
    doc->SetPathName(Chart().string());
    doc->GetState().GetSyokiSet().SetLastRow(77);
    doc->SetModifiedFlag(TRUE);
    // Answering No closes without saving, yet the copy must hold the unsaved row 77 rather than
    // what the file holds.
    ui->OnDialog("SaveChanges", [](DialogRequest& r) {
        static_cast<SaveChangesRequest&>(r).answer = IDNO;
        return IDOK;
    });
    ASSERT_TRUE(doc->SaveModified());
    doc->OnCloseDocument();
    const fs::path copy = Folder() / "~0工程.tbr";
    ASSERT_TRUE(fs::exists(copy));
    CTembraDoc back;
    ASSERT_TRUE(back.OnOpenDocument(copy.string()));
    EXPECT_EQ(back.GetState().GetSyokiSet().GetLastRow(), 77);
    EXPECT_EQ(ReadBytes(Log()), Head() + Lines({Entry('N', 0)}));
}

TEST_F(DocBackupTest, OpeningAChartAgainCarriesItsOldEntriesOver) {
    {
        auto doc = NewChart();
        ASSERT_TRUE(doc->OnSaveDocument(Chart().string()));
    }
    const std::string other = BackupLog::EntryLine('N', 1, "別.tbr", "/x/別.tbr");
    fs::create_directories(Folder());
    // The old log holds two entries of this chart (slots 4 and 7) and one of another chart.
    // Opening re-enters only this chart's entries, in their order, marked B.
    WriteBytes(OldLog(), Lines({Entry('N', 4), other, Entry('N', 7)}));
    CTembraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Chart().string()));
    EXPECT_EQ(ReadBytes(Log()), Head() + Lines({Entry('B', 4), Entry('B', 7)}));
}

TEST_F(DocBackupTest, StartSetsTheLogAsideAndExitDeletesTheCopiesNotMadeAgain) {
    fs::create_directories(Folder());
    // "keep" is listed by a line without "|", and "../escape" points out of the folder. Neither of
    // these files may be deleted by the purge.
    for (const char* copy : {"~0a.tbr", "~1a.tbr", "~2a.tbr", "keep"}) {
        WriteBytes(Folder() / copy, "x");
    }
    WriteBytes(Log(), Lines({"[BackUp Info]", "BackUp File<N>=~0a.tbr|/d/a.tbr",
                             "BackUp File<N>=~1a.tbr|/d/a.tbr", "BackUp File<N>=~2a.tbr|/d/a.tbr",
                             "BackUp File<N>=keep", "BackUp File<N>=../escape|/d"}));
    WriteBytes(OldLog(), "the run before");
    WriteBytes(files.File("escape"), "outside");
    // Start moves the current log over the old one. Afterwards the old log begins with the current
    // log's head, and no current log remains.
    state.PrepareBackupFolder();
    EXPECT_FALSE(fs::exists(Log()));
    EXPECT_EQ(ReadBytes(OldLog()).substr(0, 13), "[BackUp Info]");

    // This run made the copy of slot 1 again.
    WriteBytes(Log(), Head() + Lines({"BackUp File<B>=~1a.tbr|/d/a.tbr"}));
    state.PurgeOldBackups();
    EXPECT_FALSE(fs::exists(Folder() / "~0a.tbr"));
    EXPECT_TRUE(fs::exists(Folder() / "~1a.tbr"));
    EXPECT_FALSE(fs::exists(Folder() / "~2a.tbr"));
    EXPECT_TRUE(fs::exists(Folder() / "keep")) << "a line without | names nothing";
    EXPECT_TRUE(fs::exists(files.File("escape")));
    EXPECT_FALSE(fs::exists(OldLog()));
}

} // namespace
} // namespace tembra
