// The layout editor's document: saving under a new name, never over a master layout, with a
// backup and a temporary file; the main program's temporary copy; the copy buffer and undo.
#include "layout_editor/core/MarquellDoc.h"
#include "support/SourceTree.h"

#include "layout_editor/core/AppSettings.h"
#include "layout_editor/core/EditorRequests.h"
#include "layout_editor/core/PHeadInputArea.h"
#include "layout_editor/core/PHeadLineData.h"
#include "layout_editor/core/PHeadMojiData.h"
#include "layout_editor/core/RecentFileList.h"
#include "model/LayoutFile.h"

#include "EditorTestSupport.h"
#include "platform/RegKey.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marquell {
namespace {

namespace fs = std::filesystem;
using tembra::test::TempDir;
using test::J;

// A document whose write can be made to fail after some bytes, as a full disk does.
class FailingDoc : public CMarquellDoc {
public:
    bool failWrite = false;

protected:
    BOOL WriteLayout(std::ostream& out, const std::string& layoutName,
                     const LayoutSaveTarget& target) override {
        if (failWrite) {
            out << "[partial";
            return FALSE;
        }
        return CMarquellDoc::WriteLayout(out, layoutName, target);
    }
};

class DocTest : public testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(fs::path(tembra::test::DataDir()) / tembra::AppRegKeyDefaultPath().filename(),
                      tembra::AppRegKeyDefaultPath(), fs::copy_options::overwrite_existing);
        fs::create_directories(folder);
        app.layoutFolder = folder;
        doc.SetServices(&app, &recent);
        // The format-name dialog and the file dialog answer from their scripts; a script that
        // has run out cancels.
        ui->OnDialog("LayoutFormatName", [this](tembra::DialogRequest& request) {
            auto& r = static_cast<LayoutFormatNameRequest&>(request);
            namesShown.push_back(r.name);
            if (names.empty()) {
                return tembra::IDCANCEL;
            }
            r.name = J(names.front());
            names.pop_front();
            return tembra::IDOK;
        });
        ui->OnDialog("PromptFileName", [this](tembra::DialogRequest& request) {
            auto& r = static_cast<PromptFileNameRequest&>(request);
            proposals.push_back(r.path);
            titles.push_back(r.titleId);
            EXPECT_EQ(r.layoutFolder, folder);
            if (files.empty()) {
                return tembra::IDCANCEL;
            }
            r.path = files.front().string();
            files.pop_front();
            return tembra::IDOK;
        });
    }

    fs::path Master() {
        const fs::path master = folder / "MASTER01.LYT";
        fs::copy_file(fs::path(tembra::test::DataDir()) / "MASTER01.LYT", master,
                      fs::copy_options::overwrite_existing);
        return master;
    }
    std::vector<UINT> Messages() { return ui->MessageIds(); }

    tembra::test::ScopedPaths paths;
    tembra::test::ScopedUi ui;
    fs::path folder = paths.Dir().File("layouts");
    CAppSettings app;
    CRecentFileList recent;
    FailingDoc doc;
    std::deque<std::string> names;
    std::deque<fs::path> files;
    std::vector<std::string> namesShown;
    std::vector<std::string> proposals;
    std::vector<UINT> titles;
};

TEST_F(DocTest, ANewLayoutIsSavedUnderANameNoOtherLayoutHas) {
    Master();
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetModifiedFlag(TRUE);
    names = {"", "標準書式", "新書式"};
    files = {folder / "new.lyt"};
    ASSERT_TRUE(doc.OnFileSave());

    EXPECT_EQ(Messages(), (std::vector<UINT>{61241, 61247}));
    EXPECT_EQ(namesShown, (std::vector<std::string>{"", "", J("標準書式")}));
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0], "無題.lyt");
    EXPECT_EQ(titles[0], 61441u);
    EXPECT_EQ(tembra::ReadLayoutName(folder / "new.lyt"), J("新書式"));
    EXPECT_EQ(tembra::ReadLayoutMasterFlag(folder / "new.lyt"), 0);
    EXPECT_EQ(doc.GetPathName(), (folder / "new.lyt").string());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(recent.GetEntries(), (std::vector<std::string>{(folder / "new.lyt").string()}));
}

TEST_F(DocTest, TheProposalIsTheTitleCutPlusTheExtension) {
    struct Case {
        const char* title;
        const char* proposal;
    };
    const Case cases[] = {
        {"abcdefghij", "abcdefgh.lyt"},
        {"ab cd", "ab.lyt"},
        {"工程表の書式", "工程表の.lyt"},
        {"a%b", "a.lyt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        proposals.clear();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetTitle(J(c.title));
        names = {"x"};
        EXPECT_FALSE(doc.OnFileSaveAs());
        ASSERT_EQ(proposals.size(), 1u);
        EXPECT_EQ(proposals[0], c.proposal);
    }
}

TEST_F(DocTest, SaveAsOfAnOpenedLayoutProposesItsOwnPath) {
    const fs::path master = Master();
    ASSERT_TRUE(doc.OnOpenDocument(master.string()));
    doc.SetPathName(master.string());
    names = {"別書式"};
    EXPECT_FALSE(doc.OnFileSaveAs());
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0], master.string());
}

TEST_F(DocTest, AMasterLayoutIsNeverOverwritten) {
    const fs::path master = Master();
    const std::string before = TempDir::Read(master);
    struct Case {
        std::deque<std::string> names;
        std::deque<fs::path> files;
        bool saved;
    };
    const Case cases[] = {
        {{}, {}, false},                            // the name dialog cancelled
        {{"別書式"}, {}, false},                    // the file dialog cancelled
        {{"別書式"}, {folder / "other.lyt"}, true}, // another file chosen
    };
    for (const Case& c : cases) {
        ui->ClearRecords();
        ASSERT_TRUE(doc.OnOpenDocument(master.string()));
        doc.SetPathName(master.string());
        doc.SetModifiedFlag(TRUE);
        names = c.names;
        files = c.files;
        EXPECT_EQ(doc.OnFileSave(), c.saved ? TRUE : FALSE);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages()[0], 61242u);
        EXPECT_EQ(TempDir::Read(master), before);
        EXPECT_EQ(doc.IsModified(), c.saved ? FALSE : TRUE);
    }
    // Written as an ordinary layout.
    EXPECT_EQ(tembra::ReadLayoutMasterFlag(folder / "other.lyt"), 0);
    EXPECT_EQ(doc.GetPathName(), (folder / "other.lyt").string());
}

// The old file is kept in "~BackUp.lyt" only while it is replaced: no copy of an old layout
// stays among the layouts (where its name would count as used).
TEST_F(DocTest, AFailedWriteKeepsTheOldFileAndNoBackupStays) {
    const fs::path target = folder / "a.lyt";
    ASSERT_TRUE(doc.OnNewDocument());
    std::string path = target.string();
    ASSERT_TRUE(doc.SaveWithBackup(path));
    const std::string old = TempDir::Read(target);

    doc.GetLayout().SetLayoutName(J("二版"));
    ASSERT_TRUE(doc.SaveWithBackup(path));
    EXPECT_FALSE(fs::exists(paths.Writable() / "~BackUp.lyt"));
    const std::string second = TempDir::Read(target);
    EXPECT_NE(second, old);

    // A failed write: 61252, and the file as it was.
    doc.failWrite = true;
    EXPECT_FALSE(doc.SaveWithBackup(path));
    EXPECT_EQ(Messages(), (std::vector<UINT>{61252}));
    EXPECT_EQ(TempDir::Read(target), second);
    // No file of the failed save is left, and a new target gets nothing of the backup.
    std::string fresh = (folder / "b.lyt").string();
    EXPECT_FALSE(doc.SaveWithBackup(fresh));
    EXPECT_FALSE(fs::exists(folder / "b.lyt"));
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().extension(), ".lyt") << entry.path();
    }
}

// A save killed while it replaced a layout leaves "~BackUp.lyt" in the program folder, which
// is the layout folder unless the user chose another: the old layout's name in it is no layout's,
// and Save As takes it; the next start of the one editor removes the backup.
TEST_F(DocTest, ALeftoverBackupBlocksNoLayoutNameAndGoesAtTheNextStart) {
    app.layoutFolder = paths.Writable();
    folder = paths.Writable();
    const fs::path backup = paths.Dir().Write(
        "writable/~BackUp.lyt", J("[ファイル情報]\r\nMasterFlag=0\r\nLayoutName=現場書式\r\n"));
    ASSERT_EQ(backup, BackupPath());
    EXPECT_FALSE(doc.IsLayoutNameUsed(J("現場書式")));
    ASSERT_TRUE(doc.OnNewDocument());
    names = {"現場書式"};
    files = {folder / "site.lyt"};
    ASSERT_TRUE(doc.OnFileSaveAs());
    EXPECT_TRUE(Messages().empty()) << "the name was taken at once";
    EXPECT_EQ(tembra::ReadLayoutName(folder / "site.lyt"), J("現場書式"));

    paths.Dir().Write("writable/~BackUp.lyt", "old");
    RemoveKilledSaveLeftovers(app.layoutFolder, false);
    EXPECT_TRUE(fs::exists(backup)) << "another editor's save may be using it";
    RemoveKilledSaveLeftovers(app.layoutFolder, true);
    EXPECT_FALSE(fs::exists(backup));
}

// The temporaries a killed save left beside a layout go when a layout of that folder opens, or
// at the next start for the layout folder; a running writer's stay.
TEST_F(DocTest, AKilledSavesTemporariesGoWhenALayoutOfTheFolderOpens) {
    const auto ended = [] {
        const pid_t child = ::fork();
        if (child == 0) {
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return child;
    };
    const auto temporary = [](const std::string& target, pid_t pid) {
        return "." + target + ".tembra-" + std::to_string(pid) + "-0123456789abcdef.tmp";
    };
    const pid_t running = ::fork();
    if (running == 0) {
        for (;;) {
            ::pause();
        }
    }
    const fs::path master = Master();
    const std::string left = temporary("A.LYT", ended());
    const std::string stays = temporary("B.LYT", running);
    paths.Dir().Write("layouts/" + left, "half a layout");
    paths.Dir().Write("layouts/" + stays, "being written");
    ASSERT_TRUE(doc.OnOpenDocument(master.string()));
    EXPECT_FALSE(fs::exists(folder / left));
    EXPECT_TRUE(fs::exists(folder / stays));

    paths.Dir().Write("layouts/" + left, "half a layout");
    RemoveKilledSaveLeftovers(folder, true);
    EXPECT_FALSE(fs::exists(folder / left));
    EXPECT_TRUE(fs::exists(folder / stays));
    ::kill(running, SIGKILL);
    int status = 0;
    ::waitpid(running, &status, 0);
}

TEST_F(DocTest, ATargetThatCannotBeCreatedIsNamedInOurMessage) {
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetModifiedFlag(TRUE);
    std::string missing = (folder / "no such folder" / "x.lyt").string();
    EXPECT_FALSE(doc.SaveWithBackup(missing));
    ASSERT_EQ(Messages(), (std::vector<UINT>{IDS_CANNOT_CREATE}));
    EXPECT_NE(ui->MessageBoxes()[0].text.find(missing), std::string::npos);
    EXPECT_TRUE(doc.IsModified());

    // A file the user may not write is not replaced either.
    if (::geteuid() != 0) {
        ui->ClearRecords();
        const fs::path locked = paths.Dir().Write("layouts/locked.lyt", "old");
        ASSERT_EQ(locked, folder / "locked.lyt");
        ::chmod(locked.c_str(), 0444);
        std::string path = locked.string();
        EXPECT_FALSE(doc.SaveWithBackup(path));
        EXPECT_EQ(Messages(), (std::vector<UINT>{IDS_CANNOT_CREATE}));
        EXPECT_EQ(TempDir::Read(locked), "old");
    }
}

// A layout kept elsewhere and reached through a link: the save writes the file the link points
// to and the link stays.
TEST_F(DocTest, SavingThroughALinkWritesTheFileItPointsToAndKeepsTheLink) {
    const fs::path real = paths.Dir().Write("store/a.lyt", "[old]\n");
    const fs::path link = folder / "a.lyt";
    fs::create_symlink(real, link);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.GetLayout().SetLayoutName(J("共有"));
    std::string path = link.string();
    ASSERT_TRUE(doc.SaveWithBackup(path));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(tembra::ReadLayoutName(real), J("共有"));
    EXPECT_FALSE(fs::exists(paths.Writable() / "~BackUp.lyt"));
    EXPECT_EQ(fs::directory_iterator(real.parent_path())->path(), real);
}

// Someone who may write the layout folder plants links, under the names the save's temporary
// file had or might have, to a file of the user's: the save writes neither through them nor
// over them.
TEST_F(DocTest, ALinkPlantedUnderATemporaryNameIsNotFollowed) {
    const fs::path victim = paths.Dir().Write("victim.txt", "precious");
    const std::vector<std::string> planted = {"a.lyt.~tmp", "a.lyt.tmp~", ".a.lyt.~tmp"};
    for (const std::string& name : planted) {
        fs::create_symlink(victim, folder / name);
    }
    ASSERT_TRUE(doc.OnNewDocument());
    for (int save = 0; save < 2; ++save) {
        std::string path = (folder / "a.lyt").string();
        ASSERT_TRUE(doc.SaveWithBackup(path));
    }
    EXPECT_EQ(TempDir::Read(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(folder / "a.lyt"));
    EXPECT_EQ(tembra::ReadLayoutMasterFlag(folder / "a.lyt"), 0);
    for (const std::string& name : planted) {
        EXPECT_TRUE(fs::is_symlink(folder / name)) << name;
    }
}

TEST_F(DocTest, ALayoutFileOfTheFolderCarriesAName) {
    Master();
    paths.Dir().Write("layouts/UPPER.LyT", J("[ファイル情報]\r\nLayoutName=大文字\r\n"));
    paths.Dir().Write("layouts/other.txt", J("[ファイル情報]\r\nLayoutName=別\r\n"));
    EXPECT_TRUE(doc.IsLayoutNameUsed(J("標準書式")));
    EXPECT_TRUE(doc.IsLayoutNameUsed(J("大文字")));
    EXPECT_FALSE(doc.IsLayoutNameUsed(J("別")));
    EXPECT_FALSE(doc.IsLayoutNameUsed(J("標準")));
}

TEST_F(DocTest, AFileThatCannotBeReadLeavesTheLayout) {
    ASSERT_TRUE(doc.OnOpenDocument(Master().string()));
    const std::string missing = (folder / "missing.lyt").string();
    EXPECT_FALSE(doc.OnOpenDocument(missing));
    ASSERT_EQ(Messages(), (std::vector<UINT>{61697}));
    EXPECT_NE(ui->MessageBoxes()[0].text.find("missing.lyt"), std::string::npos);
    EXPECT_EQ(doc.GetLayout().GetLayoutName(), J("標準書式"));
    EXPECT_FALSE(doc.OnOpenDocument(folder.string()));
}

TEST_F(DocTest, AFileThatIsNoLayoutIsRefusedAndDamagedLinesOpenReadOnly) {
    ASSERT_TRUE(doc.OnOpenDocument(Master().string()));
    // A text file named as a layout: refused, nothing of it read, and so nothing to save over it.
    const std::string notes = "shopping list\r\nmilk = 2\r\n";
    const fs::path text = paths.Dir().Write("layouts/notes.lyt", notes);
    EXPECT_FALSE(doc.OnOpenDocument(text.string()));
    ASSERT_EQ(Messages(), (std::vector<UINT>{61697}));
    EXPECT_NE(ui->MessageBoxes()[0].text.find("レイアウトファイルではありません"),
              std::string::npos);
    EXPECT_EQ(doc.GetLayout().GetLayoutName(), J("標準書式"));
    EXPECT_FALSE(doc.IsReadOnly());
    EXPECT_EQ(TempDir::Read(text), notes);

    // A layout with a line the reader passes over opens read-only: Save asks for another name.
    ui->ClearRecords();
    const std::string damagedBytes = J("[ファイル情報]\r\nLayoutName=傷\r\n\x01\x02 cut\r\n"
                                       "[_A4_]\r\nPaperArea= 0, 0, 2970, 2100\r\n[EOS]\r\n");
    const fs::path damaged = paths.Dir().Write("layouts/damaged.lyt", damagedBytes);
    ASSERT_TRUE(doc.OnOpenDocument(damaged.string()));
    doc.SetPathName(damaged.string());
    EXPECT_TRUE(doc.IsReadOnly());
    EXPECT_EQ(ui->MessageBoxes().size(), 1u);
    doc.SetModifiedFlag(TRUE);
    names = {"直した書式"};
    files = {folder / "fixed.lyt"};
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_EQ(proposals.size(), 1u) << "another name was asked for";
    EXPECT_EQ(TempDir::Read(damaged), damagedBytes);
    EXPECT_EQ(doc.GetPathName(), (folder / "fixed.lyt").string());
    EXPECT_FALSE(doc.IsReadOnly());

    // A whole layout reads without a damaged line.
    ui->ClearRecords();
    ASSERT_TRUE(doc.OnOpenDocument(Master().string()));
    EXPECT_FALSE(doc.IsReadOnly());
    EXPECT_TRUE(Messages().empty());
}

// Two logins with one layout open: the later save finds the file changed since it was read and
// asks first; No keeps the other's save, Yes writes over it. A save of one's own is no change.
TEST_F(DocTest, ASaveOverAFileChangedSinceItWasReadAsksFirst) {
    for (const int answer : {tembra::IDNO, tembra::IDYES}) {
        SCOPED_TRACE(answer);
        ui->ClearRecords();
        std::string bytes = TempDir::Read(Master());
        bytes.replace(bytes.find("MasterFlag=1"), 12, "MasterFlag=0");
        const fs::path file = paths.Dir().Write("layouts/shared.lyt", bytes);
        CMarquellDoc first;
        first.SetServices(&app, &recent);
        ASSERT_TRUE(first.OnOpenDocument(file.string()));
        first.SetPathName(file.string());
        ASSERT_TRUE(doc.OnOpenDocument(file.string()));
        doc.SetPathName(file.string());

        first.GetLayout().SetLayoutName(J("窓Ａの部署"));
        first.SetModifiedFlag(TRUE);
        ASSERT_TRUE(first.OnFileSave());
        EXPECT_TRUE(Messages().empty()) << "nothing changed it since it was read";
        const std::string saved = TempDir::Read(file);

        doc.GetLayout().SetLayoutName(J("窓Ｂの会社"));
        doc.SetModifiedFlag(TRUE);
        ui->QueueAnswer(answer);
        EXPECT_EQ(doc.OnFileSave(), answer == tembra::IDYES ? TRUE : FALSE);
        ASSERT_EQ(ui->MessageBoxes().size(), 1u);
        EXPECT_NE(ui->MessageBoxes()[0].text.find("ほかで変更されています"), std::string::npos);
        EXPECT_NE(ui->MessageBoxes()[0].type & tembra::MB_DEFBUTTON2, 0u) << "No is the default";
        if (answer == tembra::IDNO) {
            EXPECT_EQ(TempDir::Read(file), saved);
            EXPECT_TRUE(doc.IsModified());
            continue;
        }
        EXPECT_EQ(tembra::ReadLayoutName(file), J("窓Ｂの会社"));
        // Its own save is what it compares with now.
        ui->ClearRecords();
        doc.SetModifiedFlag(TRUE);
        EXPECT_TRUE(doc.OnFileSave());
        EXPECT_TRUE(Messages().empty());
    }
}

// A layout cut short, or holding texts longer than the reader gives back, says so when it
// opens and opens read-only; a whole file, and the main program's one-paper copy (which has no
// end mark), say nothing.
TEST_F(DocTest, ALayoutCutShortOrWithTextsCutOnReadingSaysSo) {
    const std::string master = TempDir::Read(Master());
    const std::string full = master.substr(0, master.find("[EOS]"));
    // The main program's copy: the information and the paper it hands over (A3).
    const std::string copy =
        J("[ファイル情報]\r\nVertion=30000\r\nMasterFlag=-1\r\nCurrentPaper=2\r\nLayoutName=x\r\n"
          "hWnd_Tembra=5\r\nLayoutDiscernmentFlag=0\r\n\r\n") +
        full.substr(full.find("[_A3_]"), full.find(J("[A3縦]")) - full.find("[_A3_]"));
    std::string longText = full;
    longText.insert(longText.find("\r\n", longText.find("[_A3_]")) + 2,
                    "MojiData1=\"" + std::string(1200, 'x') + "\", 10, 10, 500, 60, \"" +
                        J("ＭＳ 明朝") + "\", 40, 20, 1, 1, 0, 0\r\n");
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<const char*> said; // parts of the message; none: no message
    };
    const Case cases[] = {
        {"whole", master, {}},
        // Cut just before its end mark: a save would add it.
        {"without its end mark", full, {"途中で切れています", "保存すると書き換わる行"}},
        {"the main program's copy", copy, {}},
        {"cut at half its size",
         master.substr(0, master.size() / 2),
         {"途中で切れています", "最後の行が途中で切れています", "Ａ２、Ａ１ の書式がありません"}},
        {"cut after a line within A3's sizes",
         master.substr(0, master.find("\r\n", master.find("LeftArea", master.find("[_A3_]"))) + 2),
         {"Ａ３ の大きさの設定が欠けています", "Ａ３縦、Ａ２、Ａ１ の書式がありません"}},
        {"a text of 1,200 bytes written elsewhere",
         longText,
         {"読み込める長さを超える文字列", "Ａ３ MojiData1", "1024 バイト"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui->ClearRecords();
        const fs::path file = paths.Dir().Write("layouts/case.lyt", c.bytes);
        ASSERT_TRUE(doc.OnOpenDocument(file.string()));
        EXPECT_EQ(doc.IsReadOnly(), !c.said.empty());
        if (c.said.empty()) {
            EXPECT_TRUE(ui->MessageBoxes().empty());
            continue;
        }
        ASSERT_EQ(ui->MessageBoxes().size(), 1u);
        for (const char* part : c.said) {
            EXPECT_NE(ui->MessageBoxes()[0].text.find(part), std::string::npos)
                << part << "\n"
                << ui->MessageBoxes()[0].text;
        }
    }
    // The text cut to what the file gives back.
    bool found = false;
    for (const auto& element : doc.GetLayout().GetPaper(2).GetElements()) {
        const auto* text = dynamic_cast<const CPHeadMojiData*>(element.get());
        found = found || (element->GetType() == kTypeText && text != nullptr &&
                          text->GetText() == std::string(1024, 'x'));
    }
    EXPECT_TRUE(found);
}

TEST_F(DocTest, TheClosePromptNamesTheFile) {
    const fs::path master = Master();
    ASSERT_TRUE(doc.OnOpenDocument(master.string()));
    doc.SetPathName(master.string());
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(Messages().empty());
    doc.SetModifiedFlag(TRUE);
    ui->QueueAnswer(tembra::IDNO);
    EXPECT_TRUE(doc.SaveModified());
    ui->QueueAnswer(tembra::IDCANCEL);
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_EQ(Messages(), (std::vector<UINT>{61699, 61699}));
    EXPECT_NE(ui->MessageBoxes()[0].text.find(master.string()), std::string::npos);
}

// ---- The main program's temporary copy ------------------------------------------------------

// A file's sections by header, each with its bytes from the header to the next header.
std::map<std::string, std::string> SectionBytes(const std::string& bytes) {
    std::map<std::string, std::string> sections;
    std::string* current = nullptr;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size() - 1) + 1;
        const std::string line = bytes.substr(start, end - start);
        if (line.starts_with('[')) {
            current = &sections[line.substr(0, line.find_first_of("\r\n"))];
        }
        if (current != nullptr) {
            *current += line;
        }
        start = end;
    }
    return sections;
}

class TemporaryEditTest : public DocTest {
protected:
    fs::path Temporary() {
        std::string text = TempDir::Read(Master());
        const std::string flag = "MasterFlag=1";
        text.replace(text.find(flag), flag.size(), "MasterFlag=-1");
        const std::string paper = "CurrentPaper=0";
        text.replace(text.find(paper), paper.size(), "CurrentPaper=2");
        const std::string handle = "hWnd_Tembra=0";
        text.replace(text.find(handle), handle.size(), "hWnd_Tembra=4242");
        return paths.Dir().Write("tmp/LAYTEMP0.LY$", text);
    }
    // The copy the main program hands over for a chart on A3: the file information and the A3
    // section of the layout, no empty line after it and no "[EOS]".
    fs::path OnePaperCopy(const fs::path& layout) {
        std::string a3 = SectionBytes(TempDir::Read(layout)).at("[_A3_]");
        while (a3.ends_with("\r\n\r\n")) {
            a3.resize(a3.size() - 2);
        }
        const std::string text = J("[ファイル情報]\r\nVertion=10000\r\nMasterFlag=-1\r\n"
                                   "CurrentPaper=2\r\nLayoutName=ローカル書式\r\n"
                                   "hWnd_Tembra=4242\r\nLayoutDiscernmentFlag=0\r\n\r\n") +
                                 a3;
        return paths.Dir().Write("tmp/LAYTEMP0.LY$", text);
    }
    // A six-paper layout of the user's own: the standard one under another name, no master.
    fs::path OwnLayout(const std::string& name, const std::string& info) {
        std::string text = TempDir::Read(Master());
        const std::string from = J("[ファイル情報]\r\nVertion=10000\r\nMasterFlag=1\r\n"
                                   "CurrentPaper=0\r\nLayoutName=標準書式\r\n"
                                   "hWnd_Tembra=0\r\n");
        EXPECT_EQ(text.find(from), 0u);
        text.replace(0, from.size(), J(info));
        return paths.Dir().Write("layouts/" + name, text);
    }
    // The copy opened as the main program starts the editor on it, a fixed text added to its
    // paper.
    void EditCopy(const fs::path& copy) {
        ASSERT_TRUE(doc.OnOpenDocument(copy.string()));
        doc.SetPathName(copy.string());
        ASSERT_TRUE(doc.IsTemporaryEdit());
        ASSERT_TRUE(Messages().empty()) << "the copy opens without a word";
        auto text = std::make_unique<CPHeadMojiData>();
        text->SetText(J("一時編集の文字"));
        text->SetFrameRect(CRect(500, -150, 900, -200));
        doc.GetCurrentPaper().GetElements().push_back(std::move(text));
        doc.SetModifiedFlag(TRUE);
    }
};

TEST_F(TemporaryEditTest, SavingKeepsThePathTheListAndTheModifiedFlag) {
    const fs::path temporary = Temporary();
    ASSERT_TRUE(doc.OnOpenDocument(temporary.string()));
    doc.SetPathName(temporary.string());
    EXPECT_TRUE(doc.IsTemporaryEdit());
    EXPECT_EQ(doc.GetLayout().GetCurrentPaperIndex(), 2);
    EXPECT_EQ(doc.GetLayout().GetWindowHandle(), 4242);
    EXPECT_TRUE(recent.GetEntries().empty());

    // Unchanged, it goes back as it came.
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_EQ(tembra::ReadLayoutMasterFlag(temporary), -1);

    doc.SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_EQ(tembra::ReadLayoutMasterFlag(temporary), -2);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_EQ(tembra::ReadLayoutMasterFlag(temporary), -2);

    // Save As writes another file; the document stays the temporary copy.
    names = {"写し"};
    files = {folder / "copy.lyt"};
    ui->QueueAnswer(tembra::IDYES);
    ASSERT_TRUE(doc.OnFileSaveAs());
    EXPECT_EQ(doc.GetPathName(), temporary.string());
    EXPECT_TRUE(recent.GetEntries().empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Messages(), (std::vector<UINT>{61256}));
    EXPECT_EQ(tembra::ReadLayoutMasterFlag(temporary), -2);
}

// 一時編集's Save As over a layout file of six papers: the chart's paper (A3) goes in, the file's
// other papers stay byte for byte. A file an earlier save made of a copy, still marked as one
// ("MasterFlag" -2 and the main program's window), becomes an ordinary layout. Going back to the
// chart (ファイル > 戻る) writes only the copy.
TEST_F(TemporaryEditTest, SavedOverALayoutFileItPutsThePaperInAndKeepsTheOthers) {
    struct Case {
        const char* what;
        const char* info;
        bool keepsWindowLine;
    };
    const Case cases[] = {
        {"a layout of the user's own",
         "[ファイル情報]\r\nVertion=10000\r\nMasterFlag=0\r\nCurrentPaper=0\r\n"
         "LayoutName=自社書式\r\nhWnd_Tembra=0\r\n",
         true},
        {"a layout an earlier save left marked as a copy",
         "[ファイル情報]\r\nVertion=10000\r\nMasterFlag=-2\r\nCurrentPaper=2\r\n"
         "LayoutName=自社書式\r\nhWnd_Tembra=4242\r\n",
         false},
    };
    Master();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->ClearRecords();
        const fs::path own = OwnLayout("OWN.LYT", c.info);
        const std::string before = TempDir::Read(own);
        const fs::path copy = OnePaperCopy(own);
        EditCopy(copy);

        // Back to the chart: the copy alone is written.
        ASSERT_TRUE(doc.OnFileSave());
        EXPECT_EQ(tembra::ReadLayoutMasterFlag(copy), -2);
        EXPECT_EQ(TempDir::Read(own), before);

        names = {"自社書式改"};
        files = {own};
        ASSERT_TRUE(doc.OnFileSaveAs());
        EXPECT_TRUE(Messages().empty()) << "nothing to ask: no paper is lost";
        EXPECT_EQ(doc.GetPathName(), copy.string());
        const std::string after = TempDir::Read(own);
        std::map<std::string, std::string> was = SectionBytes(before);
        std::map<std::string, std::string> is = SectionBytes(after);
        for (const char* paper : {"[_A4_]", "[_B4_]", "[A3縦]", "[_A2_]", "[_A1_]", "[EOS]"}) {
            EXPECT_EQ(is[paper], was[paper]) << paper;
        }
        EXPECT_NE(is["[_A3_]"], was["[_A3_]"]);
        EXPECT_NE(is["[_A3_]"].find(J("一時編集の文字")), std::string::npos);
        EXPECT_EQ(is.size(), was.size());

        const std::string& info = is[J("[ファイル情報]")];
        EXPECT_NE(info.find(J("LayoutName=自社書式改\r\n")), std::string::npos) << info;
        EXPECT_NE(info.find("MasterFlag=0\r\n"), std::string::npos) << info;
        EXPECT_EQ(info.find("hWnd_Tembra=") != std::string::npos, c.keepsWindowLine) << info;

        // The file opens as an ordinary layout, without a word, with the edit on A3.
        CMarquellDoc reopened;
        reopened.SetServices(&app, nullptr);
        ASSERT_TRUE(reopened.OnOpenDocument(own.string()));
        EXPECT_TRUE(Messages().empty());
        EXPECT_FALSE(reopened.IsTemporaryEdit());
        EXPECT_FALSE(reopened.IsReadOnly());
        EXPECT_EQ(reopened.GetLayout().GetPaper(2).CountElements(),
                  doc.GetLayout().GetPaper(2).CountElements());
    }
}

// 一時編集's Save As to a new file, or over a file that holds no layout: an ordinary layout without
// the hand-off's marks, made after a question that names the one paper holding a block; いいえ
// writes nothing and leaves no backup behind.
TEST_F(TemporaryEditTest, SavedAsANewFileItIsAnOrdinaryLayoutOfThePaperItNames) {
    const fs::path copy = OnePaperCopy(Master());
    EditCopy(copy);
    const std::vector<std::pair<fs::path, std::optional<std::string>>> targets = {
        {folder / "made.lyt", std::nullopt},
        {folder / "notes.lyt", std::string("not a layout\r\n")},
    };
    for (const auto& [made, before] : targets) {
        SCOPED_TRACE(made.filename().string());
        if (before) {
            paths.Dir().Write("layouts/" + made.filename().string(), *before);
        }
        for (const int answer : {tembra::IDNO, tembra::IDYES}) {
            SCOPED_TRACE(answer == tembra::IDYES ? "はい" : "いいえ");
            ui->ClearRecords();
            names = {"一時書式"};
            files = {made};
            ui->QueueAnswer(answer);
            EXPECT_EQ(doc.OnFileSaveAs(), answer == tembra::IDYES ? TRUE : FALSE);
            ASSERT_EQ(Messages(), (std::vector<UINT>{61256}));
            const std::string question = ui->MessageTexts()[0];
            EXPECT_NE(question.find("用紙 Ａ３ の書式だけ"), std::string::npos) << question;
            EXPECT_NE(question.find("Ａ４、Ｂ４、Ａ３縦、Ａ２、Ａ１"), std::string::npos)
                << question;
            EXPECT_FALSE(fs::exists(BackupPath()));
            if (answer == tembra::IDNO) {
                EXPECT_EQ(fs::exists(made), before.has_value());
                EXPECT_EQ(TempDir::Read(made), before.value_or(""));
            }
        }
        const std::string bytes = TempDir::Read(made);
        EXPECT_NE(bytes.find("MasterFlag=0\r\n"), std::string::npos);
        EXPECT_EQ(bytes.find("hWnd_Tembra"), std::string::npos);
        EXPECT_EQ(tembra::ReadLayoutName(made), J("一時書式"));
        const auto index = tembra::LayoutFileIndex::Read(made);
        ASSERT_TRUE(index);
        for (int paper = 0; paper < tembra::kLayoutPaperCount; ++paper) {
            EXPECT_NE(index->Paper(paper), nullptr) << "every paper has its section: " << paper;
        }
        EXPECT_NE(index->Paper(2)->Find("MojiData1"), nullptr);
        // Opened, it is a layout like any other.
        CMarquellDoc reopened;
        reopened.SetServices(&app, nullptr);
        ASSERT_TRUE(reopened.OnOpenDocument(made.string()));
        EXPECT_FALSE(reopened.IsTemporaryEdit());
        EXPECT_FALSE(reopened.IsReadOnly());
        // The next target's name is free again.
        fs::remove(made);
    }
}

TEST_F(TemporaryEditTest, TheClosePromptAsksToGoBackWithTheChanges) {
    const fs::path temporary = Temporary();
    ASSERT_TRUE(doc.OnOpenDocument(temporary.string()));
    doc.SetPathName(temporary.string());
    doc.SetModifiedFlag(TRUE);
    ui->QueueAnswer(tembra::IDYES);
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(Messages(), (std::vector<UINT>{61244}));
    EXPECT_EQ(tembra::ReadLayoutMasterFlag(temporary), -2);
}

// ---- Copy buffer and undo ---------------------------------------------------------------------

class EditTest : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        paper().GetElements().clear();
    }
    CPaperData& paper() { return doc.GetCurrentPaper(); }
    CLayoutData& AddText(const std::string& text, const CRect& rect, bool selected) {
        auto element = std::make_unique<CPHeadMojiData>();
        element->SetText(J(text));
        element->SetFrameRect(rect);
        element->SetSelected(selected);
        paper().GetElements().push_back(std::move(element));
        return *paper().GetElements().back();
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& element : paper().GetElements()) {
            texts.push_back(tembra::Sjis::ToUtf8(static_cast<CPHeadMojiData&>(*element).GetText()));
        }
        return texts;
    }
};

TEST_F(EditTest, CutElementsComeBackWhereTheyStoodAndGoAgainOnRedo) {
    AddText("A", CRect(200, -150, 300, -200), true);
    AddText("B", CRect(400, -150, 500, -200), false);
    AddText("C", CRect(600, -150, 700, -200), true);
    doc.SetModifiedFlag(FALSE);
    doc.CutSelected();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(doc.GetCopyCount(), 2u);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.CanUndo());
    doc.Undo();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"A", "B", "C"}));
    doc.Redo();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"B"}));
}

TEST_F(EditTest, APasteHalfOutsideLandsFlushWithTheNearerEdge) {
    // The header of A4: (100, -100) to (2870, -400); the paper: (0, 0) to (2970, -2100).
    struct Case {
        const char* what;
        bool line;
        CRect rect;
        CRect pasted;
    };
    const Case cases[] = {
        {"left", false, CRect(50, -150, 250, -200), CRect(100, -150, 300, -200)},
        {"right", false, CRect(2800, -150, 2900, -200), CRect(2770, -150, 2870, -200)},
        {"top", false, CRect(500, -80, 600, -180), CRect(500, -100, 600, -200)},
        {"bottom", false, CRect(500, -350, 600, -450), CRect(500, -300, 600, -400)},
        {"inside", false, CRect(500, -150, 600, -200), CRect(500, -150, 600, -200)},
        // Larger than the area, the far edge wins as far as the paper lets it.
        {"wider than the area", false, CRect(0, -150, 2900, -200), CRect(0, -150, 2900, -200)},
        {"wider than the area, right of it", false, CRect(1000, -150, 3950, -200),
         CRect(0, -150, 2950, -200)},
        {"taller than the area", false, CRect(500, -50, 600, -500), CRect(500, 0, 600, -450)},
        {"a line running upward, taller than the area", true, CRect(3518, -489, 3518, 359),
         CRect(2870, -848, 2870, 0)},
        // Larger than the paper: across the whole paper.
        {"wider than the paper", false, CRect(0, -150, 3000, -200), CRect(0, -150, 2970, -200)},
        {"a line longer than the paper both ways", true, CRect(4000, 100, -200, -2500),
         CRect(2970, 0, 0, -2100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paper().GetElements().clear();
        if (c.line) {
            auto line = std::make_unique<CPHeadLineData>();
            line->SetFrameRect(c.rect);
            line->SetSelected(true);
            paper().GetElements().push_back(std::move(line));
        } else {
            AddText("T", c.rect, true);
        }
        doc.CopySelected();
        paper().GetElements().clear();
        doc.Paste();
        ASSERT_EQ(paper().CountElements(), 1);
        EXPECT_EQ(paper().GetElements()[0]->GetFrameRect(), c.pasted);
        EXPECT_TRUE(paper().GetElements()[0]->IsSelected());
    }
}

TEST_F(EditTest, APastedInputAreaTakesAFreeNameAndNoBaseIndex) {
    auto input = std::make_unique<CPHeadInputArea>();
    input->SetName("X");
    input->SetBaseIndex(2);
    input->SetFrameRect(CRect(300, -150, 600, -250));
    input->SetSelected(true);
    input->SetArea(kAreaFooter);
    paper().GetElements().push_back(std::move(input));
    doc.CopySelected();
    doc.Paste();
    ASSERT_EQ(paper().CountElements(), 2);
    const auto& pasted = static_cast<const CPHeadInputArea&>(*paper().GetElements()[1]);
    EXPECT_EQ(pasted.GetName(), "X1");
    EXPECT_EQ(pasted.GetBaseIndex(), 0);
    EXPECT_EQ(pasted.GetArea(), kAreaHeader);
    // One undo takes the paste back.
    doc.Undo();
    EXPECT_EQ(paper().CountElements(), 1);
}

TEST_F(EditTest, ClosingTheLayoutDropsTheHistoryWithTheElements) {
    AddText("A", CRect(200, -150, 300, -200), true);
    paper().DeleteSelected(doc.GetOwner());
    ASSERT_TRUE(doc.CanUndo());
    doc.DeleteContents();
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
}

TEST_F(EditTest, TheElementsOfAnAreaMoveWithIt) {
    CLayoutData& header = AddText("H", CRect(200, -150, 300, -200), false);
    CLayoutData& footer = AddText("F", CRect(200, -1850, 300, -1900), false);
    footer.SetArea(kAreaFooter);
    doc.MoveAreaElements(kAreaHeader, CRect(100, -100, 2870, -400), CRect(100, -150, 2870, -450));
    EXPECT_EQ(header.GetFrameRect(), CRect(200, -200, 300, -250));
    EXPECT_EQ(footer.GetFrameRect(), CRect(200, -1850, 300, -1900));
    EXPECT_TRUE(doc.IsModified());
}

// The file keeps coordinates up to 1,000,000 (0.1 mm) and its reader cuts larger ones: the
// elements of a moved area go together and stop where the first of them reaches the limit.
TEST_F(EditTest, AnAreasElementsMoveNoFartherThanTheFileReaches) {
    CLayoutData& edge = AddText("H", CRect(999000, -150, 999500, -200), false);
    CLayoutData& inner = AddText("I", CRect(200, -300, 300, -400), false);
    const CRect from(100, -100, 2870, -400);
    doc.MoveAreaElements(kAreaHeader, from, CRect(5100, -2000100, 7870, -2000400));
    EXPECT_EQ(edge.GetFrameRect(), CRect(999500, -999750, 1000000, -999800));
    EXPECT_EQ(inner.GetFrameRect(), CRect(700, -999900, 800, -1000000));
    // Saved and read again, they stand where they were moved to.
    std::string path = (folder / "far.lyt").string();
    ASSERT_TRUE(doc.SaveWithBackup(path));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    const auto placed = [this]() {
        std::vector<CRect> rects;
        for (const auto& element : paper().GetElements()) {
            if (dynamic_cast<const CPHeadInputArea*>(element.get()) == nullptr) {
                rects.push_back(element->GetFrameRect());
            }
        }
        return rects;
    };
    const std::vector<CRect> moved = {CRect(999500, -999750, 1000000, -999800),
                                      CRect(700, -999900, 800, -1000000)};
    EXPECT_EQ(placed(), moved);
    // Already at the limit, they stay.
    doc.MoveAreaElements(kAreaHeader, from, CRect(5100, -5100, 7870, -5400));
    EXPECT_EQ(placed(), moved);
}

} // namespace
} // namespace marquell
