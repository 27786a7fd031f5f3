// A chart is one file whatever name reaches it, and a save writes the file the user chose: a save
// under a name that is a symbolic link asks, naming the file it would write; one through a link
// another user put in a shared folder, leading to a file of someone else's, is refused and writes
// nothing; a chart saved under one name of a file of several names (hard links) leaves every name
// on the new chart, or asks before it splits them; and a Save As onto another name of the chart's
// own file takes that name's lock and gives up the old one.
#include "DocFileFixture.h"

#include "document/files/LockFiles.h"
#include "document/requests/DocFileRequests.h"
#include "platform/Sjis.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

class DocFileNamesTest : public test::DocFileFixture {
protected:
    // A saved chart of its own under name, whose last row tells it apart.
    fs::path SavedChart(const std::string& name, int lastRow) {
        auto doc = NewChart();
        doc->GetState().GetSyokiSet().SetLastRow(lastRow);
        const fs::path path = files.File(name);
        EXPECT_TRUE(doc->OnSaveDocument(path.string()));
        return path;
    }
    // The last row of the chart a file holds (-1 when it cannot be read).
    static int LastRowOf(const fs::path& path) {
        CTembraDoc doc;
        return doc.OnOpenDocument(path.string()) ? doc.GetState().GetSyokiSet().GetLastRow() : -1;
    }
    // The chart at path, opened as the user opens it, then changed.
    std::unique_ptr<CTembraDoc> OpenChanged(const fs::path& path, int lastRow) {
        auto doc = std::make_unique<CTembraDoc>();
        EXPECT_TRUE(doc->OnOpenDocument(path.string()));
        doc->SetPathName(path.string());
        doc->GetState().GetSyokiSet().SetLastRow(lastRow);
        doc->SetModifiedFlag(TRUE);
        return doc;
    }
    // File > Save As with name chosen in the dialog.
    bool SaveAs(CTembraDoc& doc, const fs::path& name) {
        ui->OnDialog("FileDialog", [name](DialogRequest& r) {
            static_cast<FileDialogRequest&>(r).path = name.string();
            return IDOK;
        });
        return doc.OnFileSaveAs() != FALSE;
    }
    static ino_t InodeOf(const fs::path& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
};

// Save As under a name that is a symbolic link. Run by the superuser, the planted link is another
// user's and leads to a file of the saver's; otherwise every link is the saver's own, and that row
// is asked about as any link to another file is.
TEST_F(DocFileNamesTest, ASaveUnderALinkAsksNamingItsFileAndAnotherUsersLinkIsRefused) {
    const bool root = ::geteuid() == 0;
    fs::permissions(files.Path(), fs::perms::all | fs::perms::sticky_bit);
    struct Case {
        const char* name;
        bool planted; // another user's link
        std::optional<int> answer;
        bool written;
    };
    const Case cases[] = {
        {"the user's own link, No", false, IDNO, false},
        {"the user's own link, Yes", false, IDYES, true},
        {"another user's link to the user's own file", true,
         root ? std::nullopt : std::optional<int>(IDYES), !root},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = SavedChart("private" + std::to_string(n) + ".tbr", 10);
        const std::string before = ReadBytes(target);
        const fs::path link = files.File("trap" + std::to_string(n++) + ".tbr");
        fs::create_symlink(target, link);
        if (c.planted && root) {
            ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
        }
        auto doc = NewChart();
        doc->GetState().GetSyokiSet().SetLastRow(77);
        ui->ClearRecords();
        if (c.answer) {
            ui->QueueAnswer(*c.answer);
        }
        EXPECT_EQ(SaveAs(*doc, link), c.written);
        const std::vector<std::string> texts = MessageTexts();
        ASSERT_EQ(texts.size(), 1u);
        if (c.answer) {
            EXPECT_EQ(texts[0],
                      "「" + link.string() + "」は、「" + fs::canonical(target).string() +
                          "」へのシンボリックリンクです。\nリンク先のファイルに保存しますか？");
        } else {
            EXPECT_NE(texts[0].find("ユーザー「nobody」が置いたシンボリックリンク"),
                      std::string::npos)
                << texts[0];
            EXPECT_NE(texts[0].find(fs::canonical(target).string()), std::string::npos) << texts[0];
        }
        if (c.written) {
            EXPECT_EQ(LastRowOf(target), 77);
            EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
            EXPECT_EQ(doc->GetPathName(), link.string());
        } else {
            EXPECT_TRUE(SameBytes(ReadBytes(target), before)) << "the file is untouched";
            EXPECT_TRUE(doc->GetPathName().empty());
            EXPECT_FALSE(fs::exists(LockFilePath(link))) << "no lock is left";
        }
        if (fs::exists(LockFilePath(link))) {
            doc->OnCloseDocument();
        }
    }

    // The chart opened through its link is saved there without a question: that file is the
    // one the user chose.
    const fs::path real = SavedChart("real.tbr", 10);
    const fs::path latest = files.File("latest.tbr");
    fs::create_symlink(real.filename(), latest);
    auto doc = OpenChanged(latest, 55);
    ui->ClearRecords();
    ui->QueueAnswer(IDYES); // 上書きしますか？
    doc->OnFileSave();
    EXPECT_EQ(Messages(), std::vector<UINT>{5120});
    EXPECT_EQ(LastRowOf(real), 55);
    EXPECT_TRUE(fs::is_symlink(latest));
}

// A chart opened under one name of a file of two names and saved there: the other name holds the
// new chart too, the one file it was, and a save through the other name later finds nothing
// changed on disk. A Save As onto the other name takes its lock and gives up the first.
TEST_F(DocFileNamesTest, EveryNameOfAHardLinkedChartHoldsWhatASaveWrote) {
    const fs::path hard = SavedChart("hard.tbr", 10);
    const fs::path site = files.File("site.tbr");
    fs::create_hard_link(hard, site);
    const ino_t inode = InodeOf(hard);

    auto doc = OpenChanged(hard, 20);
    ASSERT_TRUE(fs::exists(files.File("hard.$$$")));
    ui->ClearRecords();
    ui->QueueAnswer(IDYES);
    doc->OnFileSave();
    EXPECT_EQ(LastRowOf(site), 20) << "the other name holds the new chart";
    EXPECT_EQ(InodeOf(site), inode);
    EXPECT_EQ(InodeOf(hard), inode);

    // Save As onto the other name: the chart is site.tbr now, locked under that name.
    doc->GetState().GetSyokiSet().SetLastRow(30);
    doc->SetModifiedFlag(TRUE);
    ui->ClearRecords();
    ASSERT_TRUE(SaveAs(*doc, site)) << ::testing::PrintToString(MessageTexts());
    EXPECT_EQ(doc->GetPathName(), site.string());
    EXPECT_TRUE(fs::exists(files.File("site.$$$")));
    EXPECT_FALSE(fs::exists(files.File("hard.$$$")));
    EXPECT_EQ(LastRowOf(hard), 30);
    EXPECT_EQ(InodeOf(site), inode);
    // Another user is kept from writing it under either name.
    for (const fs::path& name : {site, hard}) {
        SCOPED_TRACE(name.filename().string());
        ui->ClearRecords();
        EXPECT_EQ(LockDocumentFileAs(name.string(), 1, "other [host-b]", files.File("no-sys")), 0);
        ASSERT_EQ(MessageTexts().size(), 1u);
        EXPECT_EQ(MessageTexts()[0], "選択ファイルは「" + std::string(kOwner) + "」が使用中です。");
    }
    doc->OnCloseDocument();
    EXPECT_FALSE(fs::exists(files.File("site.$$$")));
}

// A name of the file in another folder would not find what a save cut off in the middle leaves
// to finish: the save asks before this name alone takes the new chart. No writes nothing; Yes
// splits the names.
TEST_F(DocFileNamesTest, ASaveAsksBeforeItSplitsNamesInOtherFolders) {
    const fs::path chart = SavedChart("chart.tbr", 10);
    fs::create_directory(files.File("elsewhere"));
    const fs::path far = files.File("elsewhere/far.tbr");
    fs::create_hard_link(chart, far);
    const std::string before = ReadBytes(chart);
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        auto doc = OpenChanged(chart, 40);
        ui->ClearRecords();
        ui->QueueAnswer(IDYES); // 上書きしますか？
        ui->QueueAnswer(answer);
        doc->OnFileSave();
        const std::vector<std::string> texts = MessageTexts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1], "「" + chart.string() +
                                "」には、ほかのフォルダーにも名前（ハードリンク）が1個あります。\n"
                                "この名前に保存すると、ほかの名前は元の内容のまま残ります。"
                                "保存しますか？");
        EXPECT_TRUE(SameBytes(ReadBytes(far), before)) << "the other name keeps the old chart";
        EXPECT_EQ(LastRowOf(chart), answer == IDYES ? 40 : 10);
        EXPECT_EQ(doc->IsModified(), answer == IDNO);
        doc->OnCloseDocument();
    }
}

} // namespace
} // namespace tembra
