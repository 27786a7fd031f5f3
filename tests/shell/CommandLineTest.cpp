// The program's command line: a print from it asks nobody (its messages are lines with their
// ids, its exit status says whether it printed), and a later start hands its command line to the
// running program, which opens or prints the file and answers; both in real processes too.
#include "ShellFixture.h"
#include "support/SourceTree.h"

#include "document/files/LockFiles.h"
#include "platform/Profile.h"
#include "shell/core/RecentFileList.h"
#include "support/PrintTargetCases.h"
#include "support/SpecialFiles.h"
#include "support/qt/WaitUntil.h"
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace tembra {
namespace {

namespace fs = std::filesystem;

// The PDF printer, which takes every paper.
class PdfCatalog : public IPrinterCatalog {
public:
    std::vector<std::string> PrinterNames() const override { return {kPdfPrinterName}; }
    std::optional<std::string> DefaultPrinter() const override { return kPdfPrinterName; }
    std::optional<PrinterDevMode> DefaultDevMode(const std::string& printer) const override {
        if (printer != kPdfPrinterName) {
            return std::nullopt;
        }
        return PrinterDevMode{kPdfPrinterName, 9, "A4", PrinterDevMode::kPortrait};
    }
    std::vector<int> PaperSizes(const std::string&) const override { return {8, 9, 12, 66}; }
};

bool Has(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

class CommandLineTest : public test::ShellFixture {
protected:
    CommandLineTest() {
        printers = &catalog;
        fs::copy_file(fs::path(tembra::test::DataDir()) / "sample.tbr", files.File("sample.tbr"));
        fs::copy_file(fs::path(tembra::test::DataDir()) / "sample.tbr", files.File("other.tbr"));
        // A folder where the PDF of "taken.tbr" would go.
        fs::copy_file(fs::path(tembra::test::DataDir()) / "sample.tbr", files.File("taken.tbr"));
        fs::create_directories(files.File("taken.pdf"));
        // A text data file whose third line is no record.
        files.Write("broken.psv", "0,TEMBRA_TXT,1\r\n1,2,20\r\n9,9,x\r\n");
    }
    // The program in a process of its own: offscreen, with the test's folders.
    QProcessEnvironment Environment(const std::string& now = "2000-05-01") const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TEMBRA_NOW", QString::fromStdString(now));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
        env.insert("XDG_CONFIG_HOME",
                   QString::fromStdString(paths.Dir().File("child-config").string()));
        env.insert("XDG_DATA_HOME",
                   QString::fromStdString(paths.Dir().File("child-data").string()));
        env.insert("XDG_CACHE_HOME",
                   QString::fromStdString(paths.Dir().File("child-cache").string()));
        return env;
    }
    struct Run {
        int exitCode = -1;
        QString errors;
        QString output;
    };
    // Runs the program to its end (a box that waited would not end it).
    Run RunProgram(const QStringList& args, const QProcessEnvironment& env) {
        return RunProcess(QStringLiteral(TEMBRA_PROGRAM), args, env);
    }
    Run RunProcess(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                   const std::function<void()>& inChild = {}) {
        QProcess process;
        process.setProcessEnvironment(env);
        if (inChild) {
            process.setChildProcessModifier(inChild);
        }
        process.setWorkingDirectory(QString::fromStdString(files.Path().string()));
        process.start(program, args);
        EXPECT_TRUE(process.waitForStarted(10000));
        test::WaitUntil([&] { return process.state() == QProcess::NotRunning; }, 60000);
        Run run;
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "still running";
            return run;
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        run.exitCode = process.exitCode();
        run.errors = QString::fromUtf8(process.readAllStandardError());
        run.output = QString::fromUtf8(process.readAllStandardOutput());
        return run;
    }

    PdfCatalog catalog;
    test::TempDir files;
    // The runtime folder of the program's processes: where this one's lock and socket lie.
    const fs::path runtime = [this] {
        const fs::path folder = paths.Dir().File("run");
        fs::create_directories(folder);
        ::chmod(folder.c_str(), 0700);
        return folder;
    }();
};

TEST_F(CommandLineTest, APrintFromTheCommandLineAsksNobody) {
    struct Case {
        const char* name;
        CTime now;
        std::string chart;
        int exitCode;
        std::vector<std::string> lines; // the starts of lines written
    };
    const std::vector<Case> cases = {
        {"a clock outside the calendar",
         CTime(1990, 6, 1),
         "sample.tbr",
         0,
         {"5116: システム時間が異常です。 今日の日付に合わせてください。"}},
        {"a PDF that cannot be written",
         CTime(2000, 5, 1),
         "taken.tbr",
         1,
         {"61702: 印刷を開始できませんでした。 " + files.File("taken.pdf").string() + ": "}},
        // Nobody agreed to print the chart without the line: nothing is printed.
        {"a text data file with a broken line",
         CTime(2000, 5, 1),
         "broken.psv",
         1,
         {"5168: 3 行目の記述に誤りがあります。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(c.now);
        commandLine.clear();
        ui.ClearRecords();
        EXPECT_EQ(Start({"/p", files.File(c.chart).string()}), std::optional<int>(c.exitCode));
        EXPECT_TRUE(ui.MessageBoxes().empty()) << "no box";
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(Has(commandLine, line)) << ::testing::PrintToString(commandLine);
        }
    }
    EXPECT_FALSE(fs::exists(files.File("broken.pdf")));
}

// A print from the command line is all such a start does: no main window, no name on the bus,
// and what the user's program finds at its next start stays as it was: the recent-file list,
// and the auto-saved copies of a session that ended unexpectedly, which the print's end used to
// remove.
TEST_F(CommandLineTest, APrintStartsNothingElseAndLeavesTheUsersFilesAsTheyWere) {
    const fs::path control = paths.Writable() / "AUTOCTRL.FNM";
    const fs::path copy = paths.Writable() / "TBRT0001.T_P";
    const fs::path site = files.File("other.tbr");
    ASSERT_TRUE(WritePrivateProfileString("AutoSave", "TBRT0001", site.c_str(), control));
    fs::copy_file(site, copy);
    ASSERT_TRUE(WriteProfileString(CRecentFileList::kSection, "File1", "/site/a.tbr"));

    ASSERT_EQ(Start({"/p", files.File("sample.tbr").string()}), std::optional<int>(0));
    EXPECT_EQ(app->MainFrame(), nullptr);
    EXPECT_EQ(app->AutomationBus(), nullptr);
    EXPECT_TRUE(app->Documents().empty());
    EXPECT_TRUE(fs::is_regular_file(files.File("sample.pdf")));
    EXPECT_FALSE(fs::exists(files.File("sample.$$$"))) << "the chart's lock went with it";
    // The program's end, as its main function ends it.
    app->ExitInstance();
    EndApp();
    EXPECT_TRUE(fs::is_regular_file(control));
    EXPECT_TRUE(fs::is_regular_file(copy));
    EXPECT_EQ(GetPrivateProfileString("AutoSave", "TBRT0001", "", 256, control), site.string());
    EXPECT_EQ(GetProfileString(CRecentFileList::kSection, "File1", ""), "/site/a.tbr");
    EXPECT_EQ(GetProfileString(CRecentFileList::kSection, "File2", "none"), "none");
}

TEST_F(CommandLineTest, TheProgramPrintsFromItsCommandLineWithoutABoxAndSaysHowItWent) {
    const QString taken = QString::fromStdString(files.File("taken.tbr").string());
    const Run failed = RunProgram({"/p", taken}, Environment("1990-06-01"));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.errors.contains("tembra: 5116: ")) << failed.errors.toStdString();
    EXPECT_TRUE(failed.errors.contains("tembra: 61702: ")) << failed.errors.toStdString();

    const Run printed = RunProgram({"/p", "sample.tbr"}, Environment("1990-06-01"));
    EXPECT_EQ(printed.exitCode, 0) << printed.errors.toStdString();
    EXPECT_TRUE(fs::is_regular_file(files.File("sample.pdf")));
    // Its compressed streams are zlib streams of the fastest level (the second byte of a zlib
    // stream names its level: 0x01 the fastest, 0x9C the default).
    const std::string pdf = test::TempDir::Read(files.File("sample.pdf"));
    int fastest = 0;
    for (std::size_t at = pdf.find("stream"); at != std::string::npos;
         at = pdf.find("stream", at + 1)) {
        std::size_t data = at + 6;
        data += pdf.compare(data, 2, "\r\n") == 0 ? 2 : 1;
        if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) {
            continue;
        }
        if (data + 1 < pdf.size() && pdf[data] == '\x78') {
            EXPECT_EQ(static_cast<unsigned char>(pdf[data + 1]), 0x01u) << "stream at " << at;
            ++fastest;
        }
    }
    EXPECT_GT(fastest, 0);
    // It ends at once after the print, and its locks go with it.
    EXPECT_FALSE(fs::exists(files.File("sample.$$$")));
    EXPECT_FALSE(fs::exists(runtime / "tembra.lock"));
    EXPECT_FALSE(fs::exists(runtime / "tembra.socket"));
}

// A print whose file cannot be written to its end (a full disk; here the system's limit on the
// size of a file the program writes, 8 KB against a PDF of some 30 KB) fails: the exit status and
// the message say so, and the name holds what it held before, never the part written. A name that
// is a link stays one, whether the print fails or not.
TEST_F(CommandLineTest, APrintCutShortLeavesNoHalfFile) {
    for (const test::PrintTargetCase& c : test::kPrintTargetCases) {
        SCOPED_TRACE(c.what);
        test::PrepareTarget(files, "sample.pdf", c);
        // The limit is in blocks of 512 bytes; a file past it fails to grow (its signal ignored).
        const Run run = RunProcess(
            QStringLiteral("/bin/sh"),
            {"-c", "trap '' XFSZ; ulimit -f 16 && exec \"$0\" /p sample.tbr", TEMBRA_PROGRAM},
            Environment());
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains("tembra: 61702: ")) << run.errors.toStdString();
        test::ExpectTargetAsFound(files, "sample.pdf", c);
    }

    // Without the limit the print goes through the link to the file it points to.
    const Run printed = RunProgram({"/p", "sample.tbr"}, Environment());
    EXPECT_EQ(printed.exitCode, 0) << printed.errors.toStdString();
    test::ExpectPrintedThroughLink(files, "sample.pdf");
}

// Every file under the folder, by its path there, with its size; hidden ones too.
std::map<std::string, std::uintmax_t> FilesUnder(const fs::path& folder) {
    std::map<std::string, std::uintmax_t> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        found[fs::relative(it->path(), folder).string()] =
            it->is_regular_file() ? it->file_size() : 0;
    }
    return found;
}

// The same limit as a user's shell sets it (ulimit -f, its signal left as it is), in a folder
// the program never wrote to: the print fails with the message and status 1 instead of being
// ended by the signal, and leaves nothing behind: no PDF, no temporary, no lock, and no copy of a
// shipped file cut at the limit that a later start would read.
TEST_F(CommandLineTest, APrintUnderTheShellsFileSizeLimitFailsAndLeavesNothing) {
    const auto before = FilesUnder(files.Path());
    const Run run =
        RunProcess(QStringLiteral(TEMBRA_PROGRAM), {"/p", "sample.tbr"}, Environment(), [] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{8192, 8192};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("tembra: 61702: ")) << run.errors.toStdString();
    EXPECT_EQ(FilesUnder(files.Path()), before);
    EXPECT_FALSE(fs::exists(runtime / "tembra.lock"));
    EXPECT_FALSE(fs::exists(runtime / "tembra.socket"));
    const fs::path shipped(tembra::test::DataDir());
    for (const auto& [name, size] : FilesUnder(paths.Dir().File("child-data"))) {
        SCOPED_TRACE(name);
        EXPECT_EQ(name.find(".tmp"), std::string::npos);
        const fs::path same = shipped / fs::path(name).filename();
        if (size > 0 && fs::is_regular_file(same)) {
            EXPECT_EQ(size, fs::file_size(same)) << "a copy cut at the limit";
        }
    }
}

// A print from a session with no screen (a server, SSH, a cron job) prints as well: the program
// falls back to drawing offscreen rather than ending where it cannot open a display.
TEST_F(CommandLineTest, APrintWhereNoScreenCanBeOpenedWritesThePdf) {
    QProcessEnvironment env = Environment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        env.remove(QString::fromLatin1(name));
    }
    const struct {
        const char* what;
        QStringList args;
    } cases[] = {
        {"/p", {"/p", "sample.tbr"}},
        {"/pt", {"/pt", "other.tbr", QString::fromLatin1(kPdfPrinterName), "driver", "port"}},
    };
    for (const auto& c : cases) {
        const Run run = RunProgram(c.args, env);
        EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.errors.toStdString();
    }
    EXPECT_TRUE(fs::is_regular_file(files.File("sample.pdf")));
    EXPECT_TRUE(fs::is_regular_file(files.File("other.pdf")));
}

TEST_F(CommandLineTest, ALaterStartHandsItsCommandLineToTheRunningProgram) {
    // The running program: this process, its lock and socket in the later start's runtime
    // folder.
    ASSERT_EQ(MakeApp().InitInstance({"-dde"}), std::nullopt);
    const std::size_t before = app->Documents().size();
    const auto open = [&](const fs::path& chart) {
        for (CTembraDoc* document : app->Documents()) {
            if (document->GetPathName() == chart.string()) {
                return true;
            }
        }
        return false;
    };
    struct Case {
        const char* name;
        QStringList args;
        int exitCode;
        const char* error; // a line the later start writes, or none
    };
    const std::vector<Case> cases = {
        {"a file, named from the later start's folder", {"other.tbr"}, 0, nullptr},
        {"a print of a chart open here", {"/p", "other.tbr"}, 0, nullptr},
        {"a print that cannot be written", {"/p", "taken.tbr"}, 1, "tembra: 61702: "},
        {"a print of a text data file", {"/p", "good.psv"}, 0, nullptr},
        {"nothing", {}, 0, nullptr},
    };
    const CTime end = GetMaxDate() - CTimeSpan(100, 0, 0, 0);
    files.Write("good.psv", "0,TEMBRA_TXT,1\r\n1,1," +
                                (end - CTimeSpan(40, 0, 0, 0)).Format("%Y/%m/%d") + "," +
                                end.Format("%Y/%m/%d") + ",0\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Run run = RunProgram(c.args, Environment());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        if (c.error != nullptr) {
            EXPECT_TRUE(run.errors.contains(c.error)) << run.errors.toStdString();
        }
    }
    EXPECT_TRUE(open(files.File("other.tbr"))) << "opened, and still open after its print";
    EXPECT_TRUE(fs::is_regular_file(files.File("other.pdf")));
    EXPECT_FALSE(open(files.File("taken.tbr"))) << "closed after its print";
    // The chart a text data file became is printed and goes: no window, no lock, nothing for the
    // auto-save to keep and bring back.
    EXPECT_TRUE(fs::is_regular_file(files.File("good.pdf")));
    EXPECT_FALSE(open(files.File("good.tbr")));
    EXPECT_FALSE(fs::exists(files.File("good.$$$")));
    EXPECT_EQ(app->Documents().size(), before + 1);
    app->State().AutoSave(app->Documents());
    EXPECT_FALSE(app->State().HasAutoSaveFiles()) << "nothing changed to keep";
    EXPECT_TRUE(ui.MessageBoxes().empty()) << "the print's message went to the later start";
}

TEST_F(CommandLineTest, ARuntimeFolderOthersMayWriteInIsRefusedAndThePrintGoesOn) {
    QProcessEnvironment env = Environment();
    env.remove("XDG_RUNTIME_DIR");
    const fs::path shared = paths.Dir().File("child-cache") / "tembra-run";
    fs::create_directories(shared);
    ::chmod(shared.c_str(), 0777);
    const Run run = RunProgram({"/p", "sample.tbr"}, env);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QString::fromStdString(shared.string())))
        << run.errors.toStdString();
    EXPECT_TRUE(fs::is_regular_file(files.File("sample.pdf")));
    EXPECT_FALSE(fs::exists(shared / "tembra.lock")) << "nothing of the program's in it";
}

// The user's answers, given only once the later start that handed the command has ended, as a
// user who looks at the box later gives them: a start still waiting for the box would never end.
class LaterUserUi : public test::FrameUi {
public:
    int MessageBox(const std::string& text, UINT type, UINT stringId) override {
        if (later != nullptr) {
            test::WaitUntil([this] { return later->state() == QProcess::NotRunning; }, 60000);
            endedFirst.push_back(later->state() == QProcess::NotRunning);
        }
        return FrameUi::MessageBox(text, type, stringId);
    }
    QProcess* later = nullptr;
    std::vector<bool> endedFirst;
};

// A later start hands over a chart whose open shows a box in the running program: a lock someone
// holds (the chart opens read-only), a FIFO, a socket or a device (refused), a broken line of a
// text data file (a question). The later start is answered at once, not when the box is closed:
// status 0 when the chart opened or the open asks the user (the command was taken), 1 when it could
// not be opened, and its messages on standard error; the boxes come up in the running program
// after.
TEST_F(CommandLineTest, AHandedOpenAnswersAtOnceAndItsBoxesComeAfter) {
    LaterUserUi user;
    // The program goes before the user interface it was given.
    struct ResetFirst {
        std::unique_ptr<CTembraApp>& app;
        ~ResetFirst() { app.reset(); }
    } resetFirst{app};
    MakeApp([&user](CTembraApp::Options& options) { options.ui = &user; });
    user.app = app.get();
    ASSERT_EQ(app->InitInstance({"-dde"}), std::nullopt);
    const fs::path held = files.File("held.tbr");
    fs::copy_file(files.File("sample.tbr"), held);
    std::string lock = "someone [pc9]";
    lock.resize(kLockFileSize, '\0');
    files.Write("held.$$$", lock);
    const std::vector<test::SpecialFile> special =
        test::MakeSpecialFiles(files.Path(), "pipe", ".tbr");
    ASSERT_FALSE(special.empty());
    struct Case {
        const char* name;
        QString arg;
        int exitCode;
        std::vector<QString> lines;
        std::vector<UINT> boxes;
        int answer; // of the box that asks, if any
    };
    std::vector<Case> cases = {
        {"a chart someone holds",
         "held.tbr",
         0,
         {"tembra: 5086: 選択ファイルは「someone [pc9]」が使用中です。",
          "tembra: 5085: 書込禁止モードで読み込みます。"},
         {5086, 5085},
         0},
        {"a broken line of a text data file",
         "broken.psv",
         0,
         {"tembra: the running Tembra took the command and asks in its window: 5168: 3 "
          "行目の記述に誤りがあります。"},
         {5168},
         IDNO},
    };
    // A FIFO, a socket, a device: refused. A name in the later start's folder is its own.
    for (const test::SpecialFile& file : special) {
        const fs::path& path = file.path;
        const bool here = path.parent_path() == files.Path();
        cases.push_back(
            {file.kind,
             QString::fromStdString(here ? path.filename().string() : path.string()),
             1,
             {"tembra: ファイルを開けませんでした。 " + QString::fromStdString(path.string()) +
              " " + QString::fromUtf8(file.reason)},
             {0},
             0});
    }
    test::FifoWatchdog watchdog(special[0].path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.ClearRecords();
        user.endedFirst.clear();
        if (c.answer != 0) {
            user.QueueAnswer(c.answer);
        }
        QProcess later;
        later.setProcessEnvironment(Environment());
        later.setWorkingDirectory(QString::fromStdString(files.Path().string()));
        user.later = &later;
        later.start(QStringLiteral(TEMBRA_PROGRAM), {c.arg});
        ASSERT_TRUE(later.waitForStarted(10000));
        test::WaitUntil([&] { return later.state() == QProcess::NotRunning; }, 60000);
        ASSERT_EQ(later.state(), QProcess::NotRunning);
        // The boxes, once the later start has gone.
        test::WaitUntil([&] { return user.MessageIds().size() >= c.boxes.size(); });
        user.later = nullptr;
        const QString errors = QString::fromUtf8(later.readAllStandardError());
        EXPECT_EQ(later.exitCode(), c.exitCode) << errors.toStdString();
        for (const QString& line : c.lines) {
            EXPECT_TRUE(errors.contains(line)) << errors.toStdString();
        }
        EXPECT_FALSE(errors.contains(QStringLiteral("has not answered"))) << errors.toStdString();
        EXPECT_EQ(user.MessageIds(), c.boxes);
        EXPECT_EQ(user.endedFirst, std::vector<bool>(c.boxes.size(), true))
            << "every box came up after the later start had its answer";
    }
    EXPECT_FALSE(watchdog.Released()) << "the open waited for a writer of the FIFO";
    // The chart someone holds is open, read-only; nothing else is.
    ASSERT_EQ(app->Documents().size(), 1u);
    EXPECT_EQ(app->Documents().front()->GetPathName(), held.string());
    EXPECT_TRUE(app->Documents().front()->GetState().IsReadOnly());
}

// "--version" and "--help" are answered as command-line programs answer them, on standard output
// with status 0: no window, no running program looked for, no file of that name opened.
TEST_F(CommandLineTest, VersionAndHelpAreAnsweredOnStandardOutput) {
    QProcessEnvironment env = Environment();
    // Without a screen to open: the answer needs none.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        env.remove(QString::fromLatin1(name));
    }
    const Run version = RunProgram({"--version"}, env);
    EXPECT_EQ(version.exitCode, 0) << version.errors.toStdString();
    EXPECT_EQ(version.output, QStringLiteral("tembra 05.80.00\n"));
    for (const char* asked : {"--help", "-h"}) {
        SCOPED_TRACE(asked);
        const Run help = RunProgram({QString::fromLatin1(asked)}, env);
        EXPECT_EQ(help.exitCode, 0) << help.errors.toStdString();
        EXPECT_TRUE(help.output.startsWith(QStringLiteral("Usage: tembra [FILE]\n")))
            << help.output.toStdString();
        EXPECT_TRUE(help.output.contains(QStringLiteral("--version"))) << help.output.toStdString();
        EXPECT_TRUE(help.errors.isEmpty()) << help.errors.toStdString();
    }
    EXPECT_FALSE(fs::exists(files.File("--version.$$$")));
    EXPECT_FALSE(fs::exists(files.File("-h.$$$"))) << "no file of that name was opened";
    EXPECT_FALSE(fs::exists(runtime / "tembra.lock")) << "no program started";
}

// A program ended by SIGTERM (a logout, a kill), also while a box of its start waits, leaves no
// lock of its own: neither its chart's nor the one of the user's one program. Another user's
// lock stays.
TEST_F(CommandLineTest, AProgramEndedBySigtermLeavesNoLockOfItsOwn) {
    const fs::path held = files.File("held.tbr");
    fs::copy_file(files.File("sample.tbr"), held);
    std::string theirs = "someone [pc9]";
    theirs.resize(kLockFileSize, '\0');
    files.Write("held.$$$", theirs);
    struct Case {
        const char* name;
        const char* chart;
        fs::path ownLock; // the chart's lock the program takes, if any
    };
    const Case cases[] = {
        {"a chart open", "sample.tbr", files.File("sample.$$$")},
        {"the box of a chart someone holds", "held.tbr", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess program;
        program.setProcessEnvironment(Environment());
        program.setWorkingDirectory(QString::fromStdString(files.Path().string()));
        program.start(QStringLiteral(TEMBRA_PROGRAM), {QString::fromLatin1(c.chart)});
        ASSERT_TRUE(program.waitForStarted(10000));
        test::WaitUntil([&] {
            return fs::exists(runtime / "tembra.lock") &&
                   (c.ownLock.empty() || fs::exists(c.ownLock));
        });
        ASSERT_TRUE(fs::exists(runtime / "tembra.lock"));
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
        test::WaitUntil([&] { return program.state() == QProcess::NotRunning; }, 60000);
        ASSERT_EQ(program.state(), QProcess::NotRunning);
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit) << "ended by the signal";
        EXPECT_FALSE(fs::exists(runtime / "tembra.lock"));
        EXPECT_FALSE(fs::exists(runtime / "tembra.socket"));
        if (!c.ownLock.empty()) {
            EXPECT_FALSE(fs::exists(c.ownLock));
        }
        EXPECT_EQ(test::TempDir::Read(files.File("held.$$$")), theirs) << "another's lock stays";
    }
}

// SIGTERM ends the program as AppClose does, without a question: the charts the user changed are
// written as the auto-save writes them, their locks go, and the next start offers them back with
// the changes; an unchanged chart leaves nothing.
TEST_F(CommandLineTest, SigtermKeepsTheChangedChartsForTheNextStart) {
    int ended = 0;
    MakeApp([&ended](CTembraApp::Options& options) {
        options.endOnSignals = true;
        options.endBySignal = [&ended](int signal) { ended = signal; };
    });
    ASSERT_EQ(app->InitInstance({"-dde"}), std::nullopt);
    const fs::path site = files.File("sample.tbr");
    CTembraDoc* changed = app->OpenDocumentFile(site.string());
    ASSERT_NE(changed, nullptr);
    changed->GetState().GetSyokiSet().SetLastRow(66);
    changed->SetModifiedFlag(TRUE);
    changed->GetState().SetChangedFlag(TRUE);
    ASSERT_NE(app->OpenDocumentFile(files.File("other.tbr").string()), nullptr);
    ASSERT_TRUE(fs::exists(files.File("sample.$$$")));
    ASSERT_TRUE(fs::exists(files.File("other.$$$")));
    ui.ClearRecords();

    ASSERT_EQ(::raise(SIGTERM), 0);
    test::WaitUntil([&] { return ended != 0; });
    EXPECT_EQ(ended, SIGTERM);
    EXPECT_TRUE(ui.MessageBoxes().empty()) << "nothing asked";
    EXPECT_FALSE(fs::exists(files.File("sample.$$$")));
    EXPECT_FALSE(fs::exists(files.File("other.$$$")));
    EXPECT_FALSE(fs::exists(paths.Dir().File("run") / "tembra.lock"));
    const fs::path control = paths.Writable() / "AUTOCTRL.FNM";
    EXPECT_EQ(GetPrivateProfileString("AutoSave", "TBRT0001", "", 256, control), site.string());
    EXPECT_EQ(GetPrivateProfileString("AutoSave", "TBRT0002", "", 256, control), "");
    // The process ends here; what it left is kept aside while the test's application object
    // goes (its close would remove the copy).
    const fs::path kept = files.File("kept");
    fs::create_directories(kept);
    for (const char* name : {"AUTOCTRL.FNM", "TBRT0001.T_P"}) {
        fs::copy_file(paths.Writable() / name, kept / name);
    }
    EndApp();
    for (const char* name : {"AUTOCTRL.FNM", "TBRT0001.T_P"}) {
        fs::copy_file(kept / name, paths.Writable() / name, fs::copy_options::overwrite_existing);
    }

    ui.ClearRecords();
    ASSERT_EQ(Start(), std::nullopt);
    EXPECT_EQ(ui.MessageIds(), std::vector<UINT>{5102});
    ASSERT_EQ(app->Documents().size(), 1u);
    CTembraDoc* back = app->Documents().front();
    EXPECT_EQ(back->GetPathName(), site.string());
    EXPECT_TRUE(back->IsModified());
    EXPECT_EQ(back->GetState().GetSyokiSet().GetLastRow(), 66);
    EXPECT_TRUE(fs::exists(files.File("sample.$$$"))) << "locked again as it was";
}

} // namespace
} // namespace tembra
