// Saving and opening through the automation members, and the program control they ask of the
// host.
#include "AutomationFixture.h"
#include "support/SourceTree.h"
#include "support/UnwritableSamples.h"

#include "automation/AutomationCallUi.h"
#include "document/ConversionAnswers.h"
#include "document/DayCountingChange.h"
#include "document/files/LockFiles.h"
#include "model/Calendar.h"
#include "platform/SavePath.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tembra::test {
namespace {

using AutomationFileTest = AutomationFixture;

TEST_F(AutomationFileTest, SaveVersionFollowsTheNamedVersionAndStays) {
    struct Case {
        AutoArg version;
        int saved;
    };
    const Case cases[] = {{S("new"), 58000}, {S("580"), 58000},     {S("410"), 41000},
                          {S("600"), 40000}, {std::nullopt, 40000}, {S("550"), 55000}};
    int n = 0;
    for (const Case& c : cases) {
        const auto path = files.Path() / ("v" + std::to_string(n++) + ".tbr");
        EXPECT_EQ(automation.FileSaveAs(path.string(), c.version, std::nullopt), Saved());
        EXPECT_NE(ReadBytes(path).find(CTembraDoc::FormatVersion(c.saved)), std::string::npos)
            << c.version.value_or("(none)");
        EXPECT_EQ(doc->GetState().GetSaveVersion(), c.saved);
    }
}

// A call that writes nothing changes nothing for the saves after it: the chart's save form is the
// one the last saved call named, and its next save writes that.
TEST_F(AutomationFileTest, ARefusedSaveLeavesTheSaveVersionAsItWas) {
    const auto earlier = files.Path() / "earlier.tbr";
    WriteBytes(earlier, "earlier");
    WriteBytes(LockFilePath(files.Path() / "held.tbr"), std::string(kLockFileSize, 'x'));
    WriteBytes(files.Path() / "held.tbr", "held");
    struct Case {
        const char* name;
        std::filesystem::path path;
        AutoArg overwrite;
    };
    const Case cases[] = {
        {"a folder that does not exist", files.Path() / "missing" / "x.tbr", S("1")},
        {"an existing file kept", earlier, S("0")},
        {"a file someone holds", files.Path() / "held.tbr", S("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(doc->GetState().GetSaveVersion(), kCurrentFileVersion);
        EXPECT_EQ(automation.FileSaveAs(c.path.string(), S("400"), c.overwrite), NotSaved());
        EXPECT_EQ(doc->GetState().GetSaveVersion(), kCurrentFileVersion);
        // The user's next save writes the chart as it is.
        const auto next = files.Path() / "next.tbr";
        ASSERT_TRUE(doc->OnSaveDocument(next.string()));
        EXPECT_NE(ReadBytes(next).find(CTembraDoc::FormatVersion(kCurrentFileVersion)),
                  std::string::npos);
    }
}

// A name that is a symbolic link is not a place a call chooses: the call is refused with the
// question the window would ask, which names the link and the file, and nothing is written.
TEST_F(AutomationFileTest, ASaveUnderALinkIsRefusedNamingTheLink) {
    const auto target = files.Path() / "private.tbr";
    WriteBytes(target, "private");
    const auto link = files.Path() / "trap.tbr";
    std::filesystem::create_symlink(target, link);
    CAutomationCallUi call(ui.Get(), true);
    IUiServices* user = SetUiServices(&call);
    const AutoResult saved = automation.FileSaveAs(link.string(), S("new"), S("1"));
    SetUiServices(user);
    EXPECT_EQ(saved, NotSaved());
    EXPECT_EQ(ReadBytes(target), "private");
    ASSERT_EQ(call.Messages().size(), 1u);
    EXPECT_NE(call.Messages()[0].text.find(link.string()), std::string::npos);
    EXPECT_NE(call.Messages()[0].text.find(std::filesystem::canonical(target).string()),
              std::string::npos);
    EXPECT_TRUE(Messages().empty()) << "nobody was asked";
}

// What a save as another user told: its answer, then each message it would have shown.
std::string SavedAsAnotherUser(uid_t user, gid_t group, const std::function<std::string()>& save) {
    int report[2];
    if (::pipe(report) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        if (::setgroups(1, &group) != 0 || ::setresgid(group, group, group) != 0 ||
            ::setresuid(user, user, user) != 0) {
            ::_exit(2);
        }
        const std::string told = save();
        const bool written =
            ::write(report[1], told.data(), told.size()) == static_cast<ssize_t>(told.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(report[1]);
    std::string told;
    char buffer[1024];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        told.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(report[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the save as another user did not run";
    }
    return told;
}

// A colleague's chart in a shared folder is not replaced by a user who may not write it, though
// the folder would let the save rename its new file over the name: a group folder (setgid,
// 2770) where the colleague's chart is 0644, and a sticky folder (1777) where it is 0666 but
// only its owner may rename over it. The call and the window's save are refused with why, naming
// the owner; the chart keeps its file (inode) and bytes; the user's open of it is read-only, by
// the same test. Two users are needed: as root the test becomes them.
TEST_F(AutomationFileTest, AColleaguesChartIsNotReplacedByAUserWhoMayNotWriteIt) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs two users: only root may become them";
    }
    const uid_t colleague = 65534;
    const uid_t user = 65533;
    const gid_t group = 65532;
    std::filesystem::permissions(files.Path(), std::filesystem::perms::all);
    const std::filesystem::path sample = files.Path() / "sample.tbr";
    ASSERT_TRUE(NewChart()->OnSaveDocument(sample.string()));
    struct Folder {
        const char* name;
        mode_t folderMode;
        mode_t chartMode;
        std::string why; // what the refusal says of the folder, beside 書込禁止 and the owner
    };
    const Folder folders[] = {
        {"group folder", 02770, 0644, ""},
        {"sticky folder", 01777, 0666, "スティッキービット"},
    };
    struct Saver {
        const char* name;
        std::function<std::string(const std::string& path)> save;
    };
    const Saver savers[] = {
        {"FileSaveAs",
         [&](const std::string& path) {
             CAutomationCallUi call(ui.Get(), true);
             IUiServices* before = SetUiServices(&call);
             const AutoResult saved = automation.FileSaveAs(path, S("new"), S("1"));
             SetUiServices(before);
             std::string told = saved == Saved() ? "saved" : "refused";
             for (const auto& message : call.Messages()) {
                 told += "|" + message.text;
             }
             return told;
         }},
        {"the window's save",
         [&](const std::string& path) {
             auto mine = NewChart();
             ui->ClearRecords();
             std::string told = mine->DoSave(path, TRUE) ? "saved" : "refused";
             for (const std::string& text : MessageTexts()) {
                 told += "|" + text;
             }
             return told;
         }},
    };
    for (const Folder& f : folders) {
        for (const Saver& saver : savers) {
            SCOPED_TRACE(std::string(f.name) + ", " + saver.name);
            const std::filesystem::path folder = files.Path() / f.name;
            std::filesystem::create_directory(folder);
            ASSERT_EQ(::chown(folder.c_str(), 0, group), 0);
            ASSERT_EQ(::chmod(folder.c_str(), f.folderMode), 0);
            const std::filesystem::path chart = folder / "site.tbr";
            std::filesystem::copy_file(sample, chart);
            ASSERT_EQ(::chown(chart.c_str(), colleague, group), 0);
            ASSERT_EQ(::chmod(chart.c_str(), f.chartMode), 0);
            struct stat before {};
            ASSERT_EQ(::stat(chart.c_str(), &before), 0);
            const std::string bytes = ReadBytes(chart);

            const std::string told = SavedAsAnotherUser(user, group, [&] {
                CTembraDoc opened;
                const bool readOnly =
                    opened.OnOpenDocument(chart.string()) && opened.GetState().IsReadOnly();
                return std::string(readOnly ? "read-only|" : "writable|") +
                       saver.save(chart.string());
            });
            EXPECT_TRUE(told.starts_with("read-only|refused|")) << told;
            EXPECT_NE(told.find("書込禁止"), std::string::npos) << told;
            EXPECT_NE(told.find("「" + UserName(colleague) + "」"), std::string::npos) << told;
            EXPECT_NE(told.find(chart.string()), std::string::npos) << told;
            EXPECT_NE(told.find(f.why), std::string::npos) << told;
            struct stat after {};
            ASSERT_EQ(::stat(chart.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_uid, colleague);
            EXPECT_TRUE(SameBytes(ReadBytes(chart), bytes));
            std::filesystem::remove_all(folder);
        }
    }
}

TEST_F(AutomationFileTest, ExistingFileIsOverwrittenOnlyWhenFree) {
    const auto path = files.Path() / "chart.tbr";
    WriteBytes(path, "earlier");

    // Overwrite "0": refused.
    EXPECT_EQ(automation.FileSaveAs(path.string(), S("new"), S("0")), NotSaved());
    EXPECT_EQ(ReadBytes(path), "earlier");

    // Somebody's lock beside it: refused, whatever the permission.
    WriteBytes(LockFilePath(path), std::string(kLockFileSize, 'x'));
    EXPECT_EQ(automation.FileSaveAs(path.string(), S("new"), S("1")), NotSaved());
    EXPECT_EQ(ReadBytes(path), "earlier");
    std::filesystem::remove(LockFilePath(path));

    // Any other permission, or none that is a string: written.
    EXPECT_EQ(automation.FileSaveAs(path.string(), S("new"), std::nullopt), Saved());
    EXPECT_NE(ReadBytes(path), "earlier");
}

TEST_F(AutomationFileTest, OwnPathLockedByAnotherProcessIsNotOverwritten) {
    const auto path = files.Path() / "opened.tbr";
    ASSERT_EQ(automation.FileSaveAs(path.string(), S("new"), std::nullopt), Saved());
    ASSERT_EQ(automation.FileOpen(path.string()), Opened());
    // A chart driven by a client takes no lock when it opens a file: a user elsewhere can.
    EXPECT_FALSE(std::filesystem::exists(LockFilePath(path)));
    ASSERT_EQ(LockDocumentFileAs(path.string(), 1, "other [host-b]", files.Path()), 1);
    const std::string before = ReadBytes(path);

    EXPECT_EQ(automation.FileSaveAs(path.string(), S("new"), S("1")), NotSaved());
    EXPECT_TRUE(SameBytes(ReadBytes(path), before));
}

// A client's chart takes no lock of its own, but a lock somebody else holds still counts: the file
// opens read-only and the answer says who holds it, so that the client's save of its own file
// cannot write over the chart a colleague is editing. A file nobody else holds, or one this
// program holds for another of its charts, opens writable without a word, as before.
TEST_F(AutomationFileTest, AClientOpensAFileSomebodyElseHoldsReadOnly) {
    const auto path = files.Path() / "shared.tbr";
    ASSERT_EQ(automation.FileSaveAs(path.string(), S("new"), std::nullopt), Saved());
    enum class Holder { Nobody, Colleague, ThisProgram };
    struct Case {
        const char* name;
        Holder holder;
        bool readOnly;
    };
    const Case cases[] = {
        {"nobody holds it", Holder::Nobody, false},
        {"a colleague holds it", Holder::Colleague, true},
        {"this program holds it for the user's window", Holder::ThisProgram, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTembraDoc> usersChart;
        if (c.holder == Holder::Colleague) {
            ASSERT_EQ(LockDocumentFileAs(path.string(), 1, "other [host-b]", files.Path()), 1);
        } else if (c.holder == Holder::ThisProgram) {
            usersChart = NewChart();
            ASSERT_TRUE(usersChart->OnOpenDocument(path.string()));
            ASSERT_FALSE(usersChart->GetState().IsReadOnly());
        }
        const std::size_t shown = Messages().size();
        auto chart = NewChart();
        CTembraDocAutomation client(*chart, host, settings);
        client.AppInit();
        EXPECT_EQ(client.FileOpen(path.string()), Opened());
        EXPECT_EQ(chart->GetState().IsReadOnly() != FALSE, c.readOnly);
        const std::vector<UINT> all = Messages();
        const std::vector<UINT> told(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end());
        if (c.readOnly) {
            EXPECT_EQ(told, (std::vector<UINT>{5086, 5085})) << "who holds it, then read-only";
            EXPECT_NE(MessageTexts().at(shown).find("other"), std::string::npos);
        } else {
            EXPECT_TRUE(told.empty());
        }
        chart->OnCloseDocument();
        if (usersChart) {
            usersChart->OnCloseDocument();
        }
        std::filesystem::remove(LockFilePath(path));
    }
}

// What a client's save of its chart told: whether it wrote, and the messages it would have shown
// (nobody is asked over the bus).
struct ClientSave {
    bool saved = false;
    std::vector<CAutomationCallUi::Message> told;
};

// The two members that save a client's chart onto its file: DocClose "1" (the save its close
// makes) and FileSaveAs onto the chart's own name.
enum class ClientSaver { Close, SaveAsOwnName };

ClientSave SaveAsAClient(ScriptedUi& user, CTembraDoc& chart, CTembraDocAutomation& client,
                         ClientSaver saver) {
    CAutomationCallUi call(user, true);
    IUiServices* before = SetUiServices(&call);
    ClientSave result;
    result.saved = saver == ClientSaver::Close
                       ? chart.DoSave(chart.GetPathName(), TRUE) != FALSE
                       : client.FileSaveAs(chart.GetPathName(), std::string("new"),
                                           std::string("1")) == AutoResult::I2Notice(-1);
    SetUiServices(before);
    result.told = call.Messages();
    return result;
}

// A client's chart holds no lock of its file, so a colleague may open the file after the client
// did: the client's save then finds the colleague's lock, says who holds it (5086) and writes
// nothing, whichever member saves. Nobody's lock, or a lock this program holds for the user's
// window on the file, lets the save write.
TEST_F(AutomationFileTest, ALockTakenAfterTheClientOpenedItsFileRefusesTheClientsSave) {
    const auto path = files.Path() / "shared.tbr";
    ASSERT_EQ(automation.FileSaveAs(path.string(), S("new"), std::nullopt), Saved());
    enum class Holder { Nobody, Colleague, ThisProgram };
    struct Case {
        const char* name;
        Holder holder;
        ClientSaver saver;
        bool saves;
    };
    const Case cases[] = {
        {"nobody, DocClose", Holder::Nobody, ClientSaver::Close, true},
        {"nobody, FileSaveAs", Holder::Nobody, ClientSaver::SaveAsOwnName, true},
        {"a colleague, DocClose", Holder::Colleague, ClientSaver::Close, false},
        {"a colleague, FileSaveAs", Holder::Colleague, ClientSaver::SaveAsOwnName, false},
        {"this program for the user's window, DocClose", Holder::ThisProgram, ClientSaver::Close,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto chart = NewChart();
        CTembraDocAutomation client(*chart, host, settings);
        client.AppInit();
        ASSERT_EQ(client.FileOpen(path.string()), Opened());
        ASSERT_FALSE(chart->GetState().IsReadOnly());
        ASSERT_EQ(client.HeaderItemSet(S("工事名称"), S(c.name)), Ok());
        std::unique_ptr<CTembraDoc> usersChart;
        if (c.holder == Holder::Colleague) {
            ASSERT_EQ(LockDocumentFileAs(path.string(), 1, "other [host-b]", files.Path()), 1);
        } else if (c.holder == Holder::ThisProgram) {
            usersChart = NewChart();
            ASSERT_TRUE(usersChart->OnOpenDocument(path.string()));
            ASSERT_FALSE(usersChart->GetState().IsReadOnly());
            usersChart->SetPathName(path.string(), FALSE);
        }
        const std::string before = ReadBytes(path);

        const ClientSave save = SaveAsAClient(ui.Get(), *chart, client, c.saver);
        EXPECT_EQ(save.saved, c.saves);
        if (c.saves) {
            EXPECT_FALSE(SameBytes(ReadBytes(path), before)) << "the client's edit is written";
        } else {
            EXPECT_TRUE(SameBytes(ReadBytes(path), before));
            ASSERT_FALSE(save.told.empty());
            EXPECT_EQ(save.told[0].id, 5086u);
            EXPECT_NE(save.told[0].text.find("other [host-b]"), std::string::npos)
                << save.told[0].text;
        }
        chart->OnCloseDocument();
        if (usersChart) {
            usersChart->OnCloseDocument();
        }
        std::filesystem::remove(LockFilePath(path));
    }
}

// A chart its open called damaged is read-only: no member saves it onto its own name. A client's
// FileSaveAs there is refused with the message of the window's save (5033), as DocClose "1" is,
// and the file keeps its bytes; FileSaveAs to another name writes the chart there, as the
// window's Save As does.
TEST_F(AutomationFileTest, AChartOpenedAsDamagedIsNeverSavedOntoItsOwnName) {
    int n = 0;
    for (const UnwritableSample& sample : UnwritableSamples()) {
        for (const ClientSaver saver : {ClientSaver::SaveAsOwnName, ClientSaver::Close}) {
            SCOPED_TRACE(std::string(sample.what) +
                         (saver == ClientSaver::Close ? ", DocClose" : ", FileSaveAs"));
            ASSERT_FALSE(sample.bytes.empty());
            const auto path = files.Path() / ("damaged" + std::to_string(++n) + ".tbr");
            WriteBytes(path, sample.bytes);
            auto chart = NewChart();
            CTembraDocAutomation client(*chart, host, settings);
            client.AppInit();
            ASSERT_EQ(client.FileOpen(path.string()), Opened());
            ASSERT_TRUE(chart->GetState().IsReadOnly());

            const ClientSave save = SaveAsAClient(ui.Get(), *chart, client, saver);
            EXPECT_FALSE(save.saved);
            ASSERT_EQ(save.told.size(), 1u);
            EXPECT_EQ(save.told[0].id, 5033u);
            EXPECT_TRUE(SameBytes(ReadBytes(path), sample.bytes));

            const auto other = files.Path() / ("rescued" + std::to_string(n) + ".tbr");
            EXPECT_EQ(client.FileSaveAs(other.string(), S("new"), S("1")), Saved());
            EXPECT_TRUE(std::filesystem::exists(other));
            EXPECT_TRUE(SameBytes(ReadBytes(path), sample.bytes));
            chart->OnCloseDocument();
        }
    }
}

// The chart's file changed on disk since the client read it (another program wrote it): the
// client's save onto it asks the question the window's save asks, which nobody answers over the
// bus, and writes nothing, whichever member saves.
TEST_F(AutomationFileTest, AFileChangedOnDiskSinceTheClientReadItIsNotWrittenOver) {
    const auto path = files.Path() / "changing.tbr";
    ASSERT_EQ(automation.FileSaveAs(path.string(), S("new"), std::nullopt), Saved());
    const std::string first = ReadBytes(path);
    // The window's question, for the same file changed on disk after the user opened it.
    std::string asked;
    {
        auto usersChart = NewChart();
        ASSERT_TRUE(usersChart->OnOpenDocument(path.string()));
        usersChart->SetPathName(path.string(), FALSE);
        std::ofstream(path, std::ios::binary | std::ios::app) << "more";
        ui->ClearRecords();
        ui->QueueAnswer(IDNO);
        EXPECT_FALSE(usersChart->DoSave(path.string(), TRUE));
        ASSERT_EQ(MessageTexts().size(), 1u);
        asked = MessageTexts()[0];
        usersChart->OnCloseDocument();
    }
    for (const ClientSaver saver : {ClientSaver::Close, ClientSaver::SaveAsOwnName}) {
        SCOPED_TRACE(saver == ClientSaver::Close ? "DocClose" : "FileSaveAs");
        WriteBytes(path, first);
        auto chart = NewChart();
        CTembraDocAutomation client(*chart, host, settings);
        client.AppInit();
        ASSERT_EQ(client.FileOpen(path.string()), Opened());
        ASSERT_EQ(client.HeaderItemSet(S("工事名称"), S("client")), Ok());
        std::ofstream(path, std::ios::binary | std::ios::app) << "more";
        const std::string changed = ReadBytes(path);

        const ClientSave save = SaveAsAClient(ui.Get(), *chart, client, saver);
        EXPECT_FALSE(save.saved);
        ASSERT_EQ(save.told.size(), 1u);
        EXPECT_EQ(save.told[0].text, asked);
        EXPECT_TRUE(SameBytes(ReadBytes(path), changed));
        chart->OnCloseDocument();
    }
}

TEST_F(AutomationFileTest, FailedSaveLeavesTheEarlierFile) {
    // A folder where the file should go cannot be written: nothing there is deleted.
    const auto blocked = files.Path() / "blocked.tbr";
    std::filesystem::create_directory(blocked);
    std::filesystem::create_directory(blocked / "inside");
    EXPECT_EQ(automation.FileSaveAs(blocked.string(), S("new"), std::nullopt), NotSaved());
    EXPECT_TRUE(std::filesystem::exists(blocked / "inside"));
}

TEST_F(AutomationFileTest, OpenClosesIdleChartsFirstAndReadsTheFile) {
    EXPECT_EQ(automation.FileOpen(std::nullopt), NotOpened());
    EXPECT_EQ(automation.FileOpen(S("")), NotOpened());
    EXPECT_EQ(host.idleCloses, 0);

    const auto path = files.Path() / "source.tbr";
    ASSERT_EQ(automation.TakeInData(S("2005/04/01"), S(""), S("kickoff"), S("")), Ok());
    ASSERT_EQ(automation.RegularizeData(), Ok());
    ASSERT_EQ(automation.FileSaveAs(path.string(), S("new"), std::nullopt), Saved());

    auto other = NewChart();
    CTembraDocAutomation second(*other, host, settings);
    second.AppInit();
    EXPECT_EQ(second.FileOpen(path.string()), Opened());
    EXPECT_EQ(host.idleCloses, 1);
    EXPECT_EQ(second.GetEventCount(), AutoResult::I4(1));
    EXPECT_EQ(second.FileOpen(S("/nonexistent/none.tbr")), NotOpened());
}

TEST_F(AutomationFileTest, ClosingEndsTheProgramWhenNoOtherChartIsOpen) {
    struct Case {
        AutoArg option;
        bool othersOpen;
        std::vector<int> closedWith;
        int appCloses;
        // Whether the close goes through (else the chart stays: a failed save, the user's No).
        bool closes = true;
    };
    const Case cases[] = {
        {S("0"), true, {0}, 0},         {S("1"), true, {1}, 0},         {S("2"), false, {2}, 1},
        {std::nullopt, true, {0}, 0},   {S("3"), false, {}, 1},         {S("3"), true, {}, 0},
        {S("1"), false, {1}, 0, false}, {S("2"), false, {2}, 0, false},
    };
    for (const Case& c : cases) {
        host.closedWith.clear();
        host.appCloses = 0;
        host.othersOpen = c.othersOpen;
        host.closes = c.closes;
        EXPECT_EQ(automation.DocClose(c.option), Ok());
        EXPECT_EQ(host.closedWith, c.closedWith) << c.option.value_or("(none)");
        EXPECT_EQ(host.appCloses, c.appCloses) << c.option.value_or("(none)");
    }
}

TEST_F(AutomationFileTest, AnOpenedFileIsTheChartsOwnAndItsLockGoesWhenTheClientTakesIt) {
    const auto path = files.Path() / "site.tbr";
    ASSERT_EQ(automation.FileSaveAs(path.string(), S("new"), std::nullopt), Saved());
    const auto lock = LockFilePath(path);

    // Opened before AppInit, like the user's open: locked until the chart closes.
    for (const bool initLater : {false, true}) {
        auto chart = NewChart();
        CTembraDocAutomation client(*chart, host, settings);
        ASSERT_EQ(client.FileOpen(path.string()), Opened());
        EXPECT_EQ(chart->GetPathName(), path.string()) << "a close that saves writes it";
        EXPECT_TRUE(std::filesystem::exists(lock));
        if (initLater) {
            // A client's chart holds no lock, and nothing would release this one later.
            client.AppInit();
            EXPECT_FALSE(std::filesystem::exists(lock));
        }
        chart->OnCloseDocument();
        EXPECT_FALSE(std::filesystem::exists(lock)) << initLater;
    }
    EXPECT_TRUE(Messages().empty()) << "no lock of the program's own met";
}

TEST_F(AutomationFileTest, APaperChangeMayAskTheUser) {
    EXPECT_EQ(automation.PaperChange(S("2")), Ok());
    EXPECT_EQ(settings.paper, 2);
    EXPECT_EQ(settings.questionsAtPaper, 1) << "its question is one of its own";
    EXPECT_EQ(host.questions, 0);
}

// A chart in elapsed days that keeps, for its way back to calendar days, a closure its file cannot
// hold: the save asks first, as a DOS export that loses content does, and over the bus nobody
// answers the question; it is the caller's answer and nothing is written.
TEST_F(AutomationFileTest, AChartKeepingWhatItsFileCannotHoldIsNotSavedByACall) {
    doc->GetState().GetSyokiSet().SetStartDate(CTime(2010, 4, 1));
    doc->GetState().GetSyokiSet().SetEndDate(CTime(2010, 6, 30));
    // A site closure on Wednesday 14 April.
    doc->GetState().GetWorkCalendar().ToggleDayFlag(CTime(2010, 4, 14).GetTime(),
                                                    CCalendar::kUserToggle);
    ASSERT_EQ(automation.TakeInData(S("2010/04/12"), S("2010/04/20"), S("a"), S("")), Ok());
    ASSERT_EQ(automation.RegularizeData(), Ok());
    AnswerConversion(ui.Get(), CTime(2010, 4, 1));
    doc->GetDayCounting().OnChangeNobeReki();
    ASSERT_GT(doc->GetState().GetSyokiSet().GetNobeMode(), 0);

    const auto path = files.Path() / "elapsed.tbr";
    CAutomationCallUi call(ui.Get(), true);
    IUiServices* user = SetUiServices(&call);
    const AutoResult saved = automation.FileSaveAs(path.string(), S("new"), S("1"));
    SetUiServices(user);
    EXPECT_EQ(saved, NotSaved());
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(call.Messages().size(), 1u);
    EXPECT_EQ(call.Messages()[0].id, 5972u);
    EXPECT_NE(call.Messages()[0].text.find("2010/04/14"), std::string::npos);
    const std::vector<UINT> shown = Messages();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 5972u), 0) << "nobody was asked";

    // Back in calendar days the file holds it all: saved without a question.
    doc->GetDayCounting().OnChangeNobeReki();
    ASSERT_EQ(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
    CAutomationCallUi again(ui.Get(), true);
    user = SetUiServices(&again);
    EXPECT_EQ(automation.FileSaveAs(path.string(), S("new"), S("1")), Saved());
    SetUiServices(user);
    EXPECT_TRUE(again.Messages().empty());
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(AutomationFileTest, AppCloseFreesTakenInRecords) {
    ASSERT_EQ(automation.TakeInData(S("2005/04/01"), S(""), S("a"), S("")), Ok());
    EXPECT_EQ(automation.AppClose(), Ok());
    EXPECT_TRUE(automation.GetTakenIn().IsEmpty());
    EXPECT_EQ(host.appCloses, 1);
}

TEST_F(AutomationFileTest, HeaderPeriodAndCreationDate) {
    EXPECT_EQ(automation.HeaderItemSet(S("_!KIKAN_DATA!_"), S("2005,04,01,2006,03,31")), Ok());
    EXPECT_EQ(doc->GetState().GetPrHeader().GetPeriodSetFlag(), 1);
    EXPECT_EQ(automation.HeaderItemGet(S("_!KIKAN_DATA!_")),
              AutoResult::Text("2005,04,01,2006,03,31"));
    EXPECT_EQ(automation.HeaderItemSet(S("_!SAKUSEIBI_DATA!_"), S("2005,03,15")), Ok());
    EXPECT_EQ(doc->GetState().GetPrHeader().GetDateSetFlag(), 1);
    EXPECT_EQ(automation.HeaderItemGet(S("_!SAKUSEIBI_DATA!_")), AutoResult::Text("2005,03,15"));

    // Parts longer than their fields are cut; a value past the working field is refused.
    EXPECT_EQ(automation.HeaderItemSet(S("_!KIKAN_DATA!_"), S("20051,041,01,2006,3,31")), Ok());
    EXPECT_EQ(automation.HeaderItemGet(S("_!KIKAN_DATA!_")),
              AutoResult::Text("2005,04,01,2006,3,31"));
    EXPECT_EQ(automation.HeaderItemSet(S("_!KIKAN_DATA!_"), std::string(128, '1')), Refused());
    EXPECT_EQ(automation.HeaderItemGet(S("_!KIKAN_DATA!_")),
              AutoResult::Text("2005,04,01,2006,3,31"));

    // Nothing to match.
    EXPECT_EQ(automation.HeaderItemSet(S("_!KIKAN_DATA!_"), S("")), Refused());
    EXPECT_EQ(automation.HeaderItemSet(S("_!SAKUSEIBI_DATA!_"), S("2005/3/15")), Refused());
    EXPECT_EQ(automation.HeaderItemSet(S("no such item"), S("x")), Refused());
    EXPECT_EQ(automation.HeaderItemGet(S("no such item")), AutoResult::Text(""));
}

// The header fields of the shipped layouts a client fills in by name (the README lists them).
TEST_F(AutomationFileTest, TheShippedLayoutsHaveTheHeaderFieldsTheReadmeNames) {
    struct Case {
        const char* layout;
        std::vector<int> papers;
        std::vector<const char*> names;
    };
    const std::vector<int> all{0, 1, 2, 3, 4, 5};
    const Case cases[] = {
        {"MASTER01.LYT", all, {"工事名称", "会社名", "部署名"}},
        {"MASTER-A01.LYT", all, {"工事名称", "会社名", "部署名"}},
        // The plan sheet on A3, A2 and A1: its fields by number.
        {"MASTER-A01.LYT", {2, 4, 5}, {"010002", "010009"}},
        {"MASTER-A02.LYT", all, {"工事名称", "会社名", "部署名", "対象月", "月間目標"}},
    };
    for (const Case& c : cases) {
        for (const int paper : c.papers) {
            auto chart = NewChart();
            chart->GetState().GetPrHeader().InitFromSettings(
                chart.get(), paper, std::filesystem::path(tembra::test::DataDir()) / c.layout,
                FALSE);
            CTembraDocAutomation client(*chart, host, settings);
            for (const char* name : c.names) {
                EXPECT_EQ(client.HeaderItemSet(S(name), S("値")), Ok())
                    << c.layout << " paper " << paper << " " << name;
                EXPECT_EQ(client.HeaderItemGet(S(name)), AutoResult::Text("値"));
            }
            EXPECT_EQ(client.HeaderItemSet(S("_!KIKAN_DATA!_"), S("2027,04,01,2028,03,31")), Ok());
            EXPECT_EQ(client.HeaderItemSet(S("_!SAKUSEIBI_DATA!_"), S("2027,03,15")), Ok());
            // A fixed text of the layout is no field.
            EXPECT_EQ(client.HeaderItemSet(S("工事名"), S("x")), Refused()) << c.layout;
        }
    }
}

} // namespace
} // namespace tembra::test
