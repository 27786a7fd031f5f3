// What a script saves over the bus, read back from the file it wrote: the edits it made are saved
// by DocClose "1"; a chart it locked (FileOpen before AppInit) saves onto its own file; an older
// version or the DOS export is written as the script chose, and the answer names what that form
// did not keep; a save or an open that cannot be done says why. A call whose caller left the bus
// while the program could not answer (stopped) is never run.
#include "BusClient.h"
#include "support/ChartFileVersion.h"
#include "support/SourceTree.h"
#include "support/UnwritableSamples.h"

#include "document/files/LockFiles.h"
#include "support/TempDir.h"

#include <QDBusConnectionInterface>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tembra::test {
namespace {

namespace fs = std::filesystem;

const QString kMessage = QStringLiteral("org.tembra.Tembra.Error.Message");

// A small file system of its own (tmpfs), gone with the object; mounting needs root.
class SmallDisk {
public:
    SmallDisk(const fs::path& where, const char* options) : m_where(where) {
        fs::create_directories(where);
        if (::mount("tmpfs", where.c_str(), "tmpfs", 0, options) != 0) {
            m_error = std::strerror(errno);
        }
    }
    ~SmallDisk() {
        if (m_error.empty()) {
            ::umount2(m_where.c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty when mounted.
    const std::string& Error() const { return m_error; }
    // Writes a file until the disk holds no more.
    void Fill() const {
        const int fd = ::open((m_where / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    // Mounted again read-only.
    bool MakeReadOnly() const {
        return ::mount(nullptr, m_where.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    fs::path m_where;
    std::string m_error;
};

std::string Bytes(const fs::path& file) {
    return TempDir::Read(file);
}

class AutomationBusSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(TEMBRA_BUS_HOME);
        ASSERT_NO_FATAL_FAILURE(AwaitNoProgram());
    }
    void TearDown() override {
        // Whatever a case left open goes, and the program with it.
        Client closer(QStringLiteral("closer"));
        const QString chart = closer.NewDocument();
        closer.Call(chart, "AppClose");
        WaitUntil([] { return !ServiceRunning(); }, 30000);
    }

    // A copy of the shipped sample chart.
    fs::path Sample(const fs::path& where) {
        fs::create_directories(where.parent_path());
        fs::copy_file(DataDir() / "sample.tbr", where);
        return where;
    }

    // What the file holds, read by a chart of its own: its processes and two header fields.
    struct Contents {
        int processes = -1;
        QString company;
        QString title;
    };
    Contents ReadBack(const fs::path& file) {
        Client reader(QStringLiteral("reader"));
        const QString chart = reader.NewDocument();
        reader.Call(chart, "AppInit");
        Contents contents;
        const QDBusMessage opened = reader.Call(chart, "FileOpen", {V(file.string())});
        EXPECT_EQ(opened.arguments().value(0), I2(-1)) << opened.errorMessage().toStdString();
        contents.processes = reader.Answer(chart, "GetKouteiCount").toInt();
        contents.company = reader.Answer(chart, "HeaderItemGet", {V("会社名")}).toString();
        contents.title = reader.Answer(chart, "HeaderItemGet", {V("工事名称")}).toString();
        reader.Call(chart, "DocClose", {V("0")});
        return contents;
    }

    TempDir files;
    Client client{QStringLiteral("saving")};
};

// A script's edits are changes of the chart: DocClose "1" writes them into the chart's file,
// whether the chart holds the file's lock (opened before AppInit) or not.
TEST_F(AutomationBusSaveTest, WhatAScriptChangedIsWhatDocCloseOneSaves) {
    struct Case {
        const char* what;
        std::function<void(const QString& chart)> edit;
        std::function<void(const Contents& before, const Contents& after)> check;
    };
    const Case cases[] = {
        {"processes taken in and placed",
         [this](const QString& chart) {
             // Days the sample's period holds: those of its first process.
             const QString first = client.Answer(chart, "GetFirstKoutei").toString();
             const std::string start = first.left(10).toStdString();
             const std::string end = first.section(QLatin1Char(','), 2, 2).left(10).toStdString();
             ASSERT_EQ(client.SetProperty(chart, "InsertLine", I2(3)).type(),
                       QDBusMessage::ReplyMessage);
             for (const char* name : {"script a", "script b"}) {
                 ASSERT_EQ(client.Answer(chart, "TakeInData", {V(start), V(end), V(name), V("")}),
                           I2(-1));
             }
             ASSERT_EQ(client.Answer(chart, "RegularizeData"), I2(-1));
         },
         [](const Contents& before, const Contents& after) {
             EXPECT_EQ(after.processes, before.processes + 2);
         }},
        {"a header field",
         [this](const QString& chart) {
             ASSERT_EQ(client.Answer(chart, "HeaderItemSet", {V("会社名"), V("東西建設")}), I2(-1));
         },
         [](const Contents&, const Contents& after) {
             EXPECT_EQ(after.company, QStringLiteral("東西建設"));
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        for (const bool locked : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (locked ? ", locked" : ", after AppInit"));
            const fs::path file = Sample(files.File("chart" + std::to_string(n++) + ".tbr"));
            const Contents before = ReadBack(file);
            const QString chart = client.NewDocument();
            if (!locked) {
                client.Call(chart, "AppInit");
            }
            ASSERT_EQ(client.Answer(chart, "FileOpen", {V(file.string())}), I2(-1));
            EXPECT_EQ(fs::exists(LockFilePath(file)), locked);
            c.edit(chart);
            EXPECT_EQ(client.Answer(chart, "DocClose", {V("1")}), I2(-1));
            EXPECT_FALSE(fs::exists(LockFilePath(file)));
            c.check(before, ReadBack(file));
        }
    }
}

// The README's way to lock a chart (FileOpen before AppInit): FileSaveAs onto the chart's own
// file saves, the lock staying the chart's until it closes; another's lock there refuses the save
// with whose it is.
TEST_F(AutomationBusSaveTest, AChartThatHoldsItsLockSavesOntoItsOwnFile) {
    const fs::path file = Sample(files.File("own.tbr"));
    const QString chart = client.NewDocument();
    ASSERT_EQ(client.Answer(chart, "FileOpen", {V(file.string())}), I2(-1));
    ASSERT_TRUE(fs::exists(LockFilePath(file)));
    ASSERT_EQ(client.Answer(chart, "HeaderItemSet", {V("工事名称"), V("自社保存")}), I2(-1));
    const QDBusMessage saved =
        client.Call(chart, "FileSaveAs", {V(file.string()), V("new"), V("1")});
    ASSERT_EQ(saved.type(), QDBusMessage::ReplyMessage) << saved.errorMessage().toStdString();
    EXPECT_EQ(saved.arguments(), (QVariantList{I2(-1), QString()}));
    EXPECT_TRUE(fs::exists(LockFilePath(file))) << "the chart still holds its file";
    EXPECT_EQ(client.Answer(chart, "DocClose", {V("0")}), I2(-1));
    EXPECT_FALSE(fs::exists(LockFilePath(file)));
    EXPECT_EQ(ReadBack(file).title, QStringLiteral("自社保存"));
}

// A form the script names is the form written: an older version or the DOS pair. Nobody is
// there to be asked, so the answer's notice names what the form did not keep, the list the
// window's question shows for the same write (a DocClose "1" in that version asks it).
TEST_F(AutomationBusSaveTest, AnOlderVersionOrTheDosExportIsWrittenAndTheAnswerNamesItsLosses) {
    struct Case {
        const char* version;
        const char* name;
        // Whether the window's question for the same form can be had through DocClose "1".
        bool questionToCompare;
    };
    const Case cases[] = {
        {"400", "v400.tbr", true},
        {"410", "v410.tbr", true},
        {"500", "v500.tbr", true},
        {"new", "export.phd", false},
    };
    const fs::path file = Sample(files.File("site.tbr"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString chart = client.NewDocument();
        client.Call(chart, "AppInit");
        ASSERT_EQ(client.Answer(chart, "FileOpen", {V(file.string())}), I2(-1));
        const fs::path target = files.File(c.name);
        const QDBusMessage saved =
            client.Call(chart, "FileSaveAs", {V(target.string()), V(c.version), V("1")});
        ASSERT_EQ(saved.type(), QDBusMessage::ReplyMessage) << saved.errorMessage().toStdString();
        EXPECT_EQ(saved.arguments().value(0), I2(-1));
        const QString notice = saved.arguments().value(1).toString();
        EXPECT_TRUE(notice.contains(QStringLiteral("保存されていません"))) << notice.toStdString();
        ASSERT_TRUE(fs::exists(target));
        // The file is a chart again when read.
        EXPECT_GT(ReadBack(target).processes, 0);

        if (c.questionToCompare) {
            // The chart's own file saved in the version now in force: the window's question.
            const QString title = client.Answer(chart, "HeaderItemGet", {V("工事名称")}).toString();
            ASSERT_EQ(
                client.Answer(chart, "HeaderItemSet", {V("工事名称"), V(title.toStdString())}),
                I2(-1));
            const QDBusMessage asked = client.Call(chart, "DocClose", {V("1")});
            ASSERT_EQ(asked.errorName(), kMessage + QStringLiteral("5973"));
            const QStringList lines = notice.split(QLatin1Char('\n'));
            int heads = 0;
            for (const QString& line : lines) {
                if (line.startsWith(QStringLiteral("・"))) {
                    ++heads;
                    EXPECT_TRUE(asked.errorMessage().contains(line))
                        << line.toStdString() << " in " << asked.errorMessage().toStdString();
                }
            }
            EXPECT_GT(heads, 0) << notice.toStdString();
        }
        EXPECT_EQ(client.Answer(chart, "DocClose", {V("0")}), I2(-1));
    }
}

// A save that is refused or fails answers an error whose text says why, and the file there is
// left as it was.
TEST_F(AutomationBusSaveTest, ARefusedSaveSaysWhy) {
    struct Case {
        const char* what;
        // Prepares the place and answers the path to save to; empty to skip, with the reason.
        std::function<fs::path(std::string& skip)> place;
        const char* reason;
    };
    std::unique_ptr<SmallDisk> full;
    std::unique_ptr<SmallDisk> readOnly;
    const Case cases[] = {
        {"a colleague's lock",
         [this](std::string&) {
             const fs::path file = Sample(files.File("held.tbr"));
             std::string lock = "colleague [site-pc]";
             lock.resize(kLockFileSize, '\0');
             std::ofstream(LockFilePath(file), std::ios::binary) << lock;
             return file;
         },
         "「colleague [site-pc]」が使用中です"},
        {"a full disk",
         [&](std::string& skip) {
             full = std::make_unique<SmallDisk>(files.File("full"), "size=256k");
             if (!full->Error().empty()) {
                 skip = "no small disk can be mounted here: " + full->Error();
                 return fs::path();
             }
             const fs::path file = Sample(files.File("full") / "chart.tbr");
             full->Fill();
             return file;
         },
         "ディスクの空き容量が不足しているため保存に失敗しました"},
        {"a disk that may not be written",
         [&](std::string& skip) {
             readOnly = std::make_unique<SmallDisk>(files.File("ro"), "size=256k");
             if (!readOnly->Error().empty()) {
                 skip = "no small disk can be mounted here: " + readOnly->Error();
                 return fs::path();
             }
             const fs::path file = Sample(files.File("ro") / "chart.tbr");
             if (!readOnly->MakeReadOnly()) {
                 skip = "the small disk cannot be made read-only";
             }
             return file;
         },
         // Found before the write: the same test that opens such a file read-only.
         "書込禁止です（Read-only file system）"},
    };
    const QString chart = client.NewDocument();
    client.Call(chart, "AppInit");
    ASSERT_EQ(client.Answer(chart, "HeaderItemSet", {V("工事名称"), V("上書き")}), I2(-1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string skip;
        const fs::path target = c.place(skip);
        if (!skip.empty()) {
            std::cout << "[  SKIPPED ] " << c.what << ": " << skip << "\n";
            continue;
        }
        const std::string before = Bytes(target);
        const QDBusMessage saved =
            client.Call(chart, "FileSaveAs", {V(target.string()), V("new"), V("1")});
        EXPECT_EQ(saved.type(), QDBusMessage::ErrorMessage) << saved.arguments().value(0).toInt();
        EXPECT_TRUE(saved.errorName().startsWith(kMessage)) << saved.errorName().toStdString();
        EXPECT_TRUE(saved.errorMessage().contains(QString::fromUtf8(c.reason)))
            << saved.errorMessage().toStdString();
        EXPECT_EQ(Bytes(target), before);
    }
}

// A client's chart holds no lock (AppInit), so a colleague may open its file after the client
// did: DocClose "1" then finds the colleague's lock at its save, answers who holds it (5086),
// writes nothing and keeps the chart open with the script's edit. Once the colleague has let go
// of the file, the same close saves it.
TEST_F(AutomationBusSaveTest, DocCloseOneFindsALockTakenAfterTheClientsOpen) {
    const fs::path file = Sample(files.File("site.tbr"));
    const QString chart = client.NewDocument();
    client.Call(chart, "AppInit");
    ASSERT_EQ(client.Answer(chart, "FileOpen", {V(file.string())}), I2(-1));
    ASSERT_EQ(client.Answer(chart, "HeaderItemSet", {V("工事名称"), V("スクリプト")}), I2(-1));
    std::string lock = "colleague [site-pc]";
    lock.resize(kLockFileSize, '\0');
    std::ofstream(LockFilePath(file), std::ios::binary) << lock;
    const std::string before = Bytes(file);

    const QDBusMessage refused = client.Call(chart, "DocClose", {V("1")});
    EXPECT_EQ(refused.errorName(), kMessage + QStringLiteral("5086"));
    EXPECT_TRUE(
        refused.errorMessage().contains(QStringLiteral("「colleague [site-pc]」が使用中です")))
        << refused.errorMessage().toStdString();
    EXPECT_TRUE(Bytes(file) == before) << "the colleague's file was written";
    EXPECT_EQ(client.Answer(chart, "HeaderItemGet", {V("工事名称")}).toString(),
              QStringLiteral("スクリプト"))
        << "the chart stays open, as the script left it";

    fs::remove(LockFilePath(file));
    EXPECT_EQ(client.Answer(chart, "DocClose", {V("1")}), I2(-1));
    EXPECT_EQ(ReadBack(file).title, QStringLiteral("スクリプト"));
}

// A chart its open called damaged is read-only: neither FileSaveAs onto its own name nor
// DocClose "1" after an edit writes it, each answering the window's refusal (5033); the file
// keeps its bytes.
TEST_F(AutomationBusSaveTest, ADamagedChartIsNeverSavedOntoItsOwnName) {
    // A chart of its own keeps the program between the cases.
    const QString keeper = client.NewDocument();
    int n = 0;
    for (const UnwritableSample& sample : UnwritableSamples()) {
        SCOPED_TRACE(sample.what);
        ASSERT_FALSE(sample.bytes.empty());
        const fs::path file = files.File("damaged" + std::to_string(++n) + ".tbr");
        std::ofstream(file, std::ios::binary) << sample.bytes;
        const QString chart = client.NewDocument();
        client.Call(chart, "AppInit");
        const QDBusMessage opened = client.Call(chart, "FileOpen", {V(file.string())});
        ASSERT_EQ(opened.arguments().value(0), I2(-1)) << opened.errorMessage().toStdString();
        ASSERT_TRUE(opened.arguments().value(1).toString().contains(
            QStringLiteral("書込禁止モードで開きます")))
            << opened.arguments().value(1).toString().toStdString();

        const QDBusMessage saved =
            client.Call(chart, "FileSaveAs", {V(file.string()), V("new"), V("1")});
        EXPECT_EQ(saved.errorName(), kMessage + QStringLiteral("5033"))
            << saved.errorName().toStdString() << " " << saved.errorMessage().toStdString();
        ASSERT_EQ(client.Answer(chart, "HeaderItemSet", {V("工事名称"), V("上書き")}), I2(-1));
        const QDBusMessage closed = client.Call(chart, "DocClose", {V("1")});
        EXPECT_EQ(closed.errorName(), kMessage + QStringLiteral("5033"))
            << closed.errorName().toStdString() << " " << closed.errorMessage().toStdString();
        EXPECT_TRUE(Bytes(file) == sample.bytes) << "the damaged file was written";
        EXPECT_EQ(client.Answer(chart, "DocClose", {V("0")}), I2(-1));
    }
    EXPECT_EQ(client.Answer(keeper, "DocClose", {V("0")}), I2(-1));
}

// A chart whose lock cannot be written (a full disk) opens read-only, and the notice says so
// and why: a colleague's open would not learn that it is being edited.
TEST_F(AutomationBusSaveTest, AChartWhoseLockCannotBeWrittenOpensReadOnlySayingWhy) {
    const SmallDisk disk(files.File("full"), "size=256k");
    if (!disk.Error().empty()) {
        GTEST_SKIP() << "no small disk can be mounted here: " << disk.Error();
    }
    const fs::path file = Sample(files.File("full") / "chart.tbr");
    disk.Fill();
    const QString chart = client.NewDocument();
    const QDBusMessage opened = client.Call(chart, "FileOpen", {V(file.string())});
    ASSERT_EQ(opened.type(), QDBusMessage::ReplyMessage) << opened.errorMessage().toStdString();
    EXPECT_EQ(opened.arguments().value(0), I2(-1));
    const QString notice = opened.arguments().value(1).toString();
    EXPECT_TRUE(notice.contains(QStringLiteral("ロックファイルを作成できませんでした")))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(QString::fromUtf8(std::strerror(ENOSPC)))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("書込禁止モードで読み込みます")))
        << notice.toStdString();
    EXPECT_FALSE(fs::exists(LockFilePath(file)));
    EXPECT_GT(client.Answer(chart, "GetKouteiCount").toInt(), 0);
    EXPECT_EQ(client.Answer(chart, "DocClose", {V("0")}), I2(-1));
}

// However the program was kept from reading its calls (here stopped, as long work on its main
// thread would keep it), a call whose caller gave up and left the bus meanwhile is never run
// once the program goes on: neither a chart's member nor the application's.
TEST_F(AutomationBusSaveTest, ACallWhoseCallerLeftWhileTheProgramWasStoppedIsNeverRun) {
    const QString chart = client.NewDocument();
    ASSERT_EQ(client.Answer(chart, "HeaderItemSet", {V("工事名称"), V("early")}), I2(-1));
    const uint pid = QDBusConnection::sessionBus().interface()->servicePid(kService).value();
    ASSERT_GT(pid, 0u);

    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGSTOP), 0);
    auto gone = std::make_unique<Client>(QStringLiteral("gone"));
    const QString goneName = gone->UniqueName();
    QDBusMessage late =
        QDBusMessage::createMethodCall(kService, chart, kDoc, QStringLiteral("HeaderItemSet"));
    late.setArguments({V("工事名称"), V("late")});
    const std::vector<QDBusPendingCall> calls = {
        gone->Bus().asyncCall(late, 1000),
        gone->Bus().asyncCall(
            QDBusMessage::createMethodCall(kService, kRoot, kApp, QStringLiteral("NewDocument")),
            1000)};
    WaitUntil([&] { return calls[0].isFinished() && calls[1].isFinished(); }, 30000);
    for (const QDBusPendingCall& call : calls) {
        EXPECT_TRUE(call.isFinished() && call.isError()) << "it timed out";
    }
    gone.reset();
    WaitUntil(
        [&] {
            return !QDBusConnection::sessionBus()
                        .interface()
                        ->isServiceRegistered(goneName)
                        .value();
        },
        30000);
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGCONT), 0);

    EXPECT_EQ(client.Answer(chart, "HeaderItemGet", {V("工事名称")}),
              QVariant(QStringLiteral("early")));
    QDBusMessage nodes = QDBusMessage::createMethodCall(
        kService, QStringLiteral("/org/tembra/Tembra/Document"),
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const QString charts = client.Send(nodes, 30000).arguments().value(0).toString();
    EXPECT_EQ(charts.count(QStringLiteral("<node name=")), 1) << charts.toStdString();
}

// A call sent without waiting for an answer (busctl --expect-reply=no) is run in its turn,
// also when its sender has left the bus long before the program reads it; one whose sender waited
// for the answer, gave up and left is dropped. The program is stopped meanwhile, as long work on
// its main thread would keep it from reading.
TEST_F(AutomationBusSaveTest, ACallSentWithoutWaitingRunsWhateverBecameOfItsSender) {
    constexpr int kCharts = 10;
    std::vector<QString> charts;
    for (int i = 0; i < kCharts; ++i) {
        charts.push_back(client.NewDocument());
        client.Call(charts.back(), "AppInit");
        ASSERT_EQ(client.Answer(charts.back(), "HeaderItemSet", {V("部署名"), V("early")}), I2(-1));
    }
    const fs::path file = Sample(files.File("closing.tbr"));
    const QString closing = client.NewDocument();
    client.Call(closing, "AppInit");
    ASSERT_EQ(client.Answer(closing, "FileOpen", {V(file.string())}), I2(-1));
    ASSERT_EQ(client.Answer(closing, "HeaderItemSet", {V("工事名称"), V("閉じる前")}), I2(-1));
    const uint pid = QDBusConnection::sessionBus().interface()->servicePid(kService).value();
    ASSERT_GT(pid, 0u);

    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGSTOP), 0);
    std::vector<QString> left;
    {
        // Twenty fields set without waiting, by a sender that leaves at once.
        Client quick(QStringLiteral("quick"));
        left.push_back(quick.UniqueName());
        for (int i = 0; i < kCharts; ++i) {
            for (const char* field : {"工事名称", "会社名"}) {
                QDBusMessage set = QDBusMessage::createMethodCall(kService, charts[i], kDoc,
                                                                  QStringLiteral("HeaderItemSet"));
                set.setArguments({V(field), V(std::string(field) + std::to_string(i))});
                ASSERT_TRUE(quick.Bus().send(set));
            }
        }
    }
    {
        // Its neighbour: a sender that waits for the answer, gives up and leaves.
        Client impatient(QStringLiteral("impatient"));
        left.push_back(impatient.UniqueName());
        QDBusMessage late = QDBusMessage::createMethodCall(kService, charts[0], kDoc,
                                                           QStringLiteral("HeaderItemSet"));
        late.setArguments({V("部署名"), V("late")});
        const QDBusPendingCall waited = impatient.Bus().asyncCall(late, 1000);
        WaitUntil([&] { return waited.isFinished(); }, 30000);
        ASSERT_TRUE(waited.isFinished() && waited.isError()) << "it timed out";
    }
    // A script that ends with a close sent without waiting, by a process that leaves once the
    // call is sent.
    QProcess send;
    send.start(QStringLiteral("busctl"), {QStringLiteral("--user"), QStringLiteral("call"),
                                          QStringLiteral("--expect-reply=no"), kService, closing,
                                          kDoc, QStringLiteral("DocClose"), QStringLiteral("v"),
                                          QStringLiteral("s"), QStringLiteral("1")});
    ASSERT_TRUE(send.waitForFinished(30000));
    ASSERT_EQ(send.exitCode(), 0) << send.readAllStandardError().toStdString();
    WaitUntil(
        [&] {
            return std::none_of(left.begin(), left.end(), [](const QString& name) {
                return QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
            });
        },
        30000);
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGCONT), 0);

    for (int i = 0; i < kCharts; ++i) {
        SCOPED_TRACE(i);
        for (const char* field : {"工事名称", "会社名"}) {
            EXPECT_EQ(client.Answer(charts[i], "HeaderItemGet", {V(field)}).toString(),
                      QString::fromStdString(std::string(field) + std::to_string(i)));
        }
    }
    EXPECT_EQ(client.Answer(charts[0], "HeaderItemGet", {V("部署名")}).toString(),
              QStringLiteral("early"))
        << "the call whose sender gave up is not run";
    EXPECT_EQ(client.Call(closing, "GetKouteiCount").errorName(),
              QDBusError::errorString(QDBusError::UnknownObject))
        << "the chart closed";
    EXPECT_EQ(ReadBack(file).title, QStringLiteral("閉じる前")) << "and was saved";
}

// The form a FileSaveAs names is the form of that chart's saves and of no other chart's: another
// client's DocClose "1" writes its chart in its own file's form and asks nothing. The chart that
// named the form keeps it for its own DocClose "1". A chart a client made has the file its
// FileSaveAs wrote as its own; one without a file says so when DocClose "1" would save it.
TEST_F(AutomationBusSaveTest, AFormAScriptChoosesIsThatChartsOnly) {
    const fs::path theirs = Sample(files.File("theirs.tbr"));
    const QString older = client.NewDocument();
    client.Call(older, "AppInit");
    ASSERT_EQ(client.Answer(older, "FileOpen", {V(theirs.string())}), I2(-1));
    const QDBusMessage saved400 = client.Call(
        older, "FileSaveAs", {V(files.File("theirs400.tbr").string()), V("400"), V("1")});
    ASSERT_EQ(saved400.arguments().value(0), I2(-1)) << saved400.errorMessage().toStdString();

    Client other(QStringLiteral("other"));
    const fs::path mine = Sample(files.File("mine.tbr"));
    const long version = ChartFileVersion(mine);
    const QString own = other.NewDocument();
    other.Call(own, "AppInit");
    ASSERT_EQ(other.Answer(own, "FileOpen", {V(mine.string())}), I2(-1));
    ASSERT_EQ(other.Answer(own, "HeaderItemSet", {V("工事名称"), V("自分の工程表")}), I2(-1));
    const QDBusMessage closed = other.Call(own, "DocClose", {V("1")});
    EXPECT_EQ(closed.type(), QDBusMessage::ReplyMessage)
        << closed.errorName().toStdString() << " " << closed.errorMessage().toStdString();
    EXPECT_EQ(ChartFileVersion(mine), version) << "its own form";
    EXPECT_EQ(ReadBack(mine).title, QStringLiteral("自分の工程表"));

    // A new chart saved with "400" has that file, and its DocClose "1" saves it in that form.
    const fs::path made = files.File("made.tbr");
    const QString fresh = client.NewDocument();
    client.Call(fresh, "AppInit");
    ASSERT_EQ(client.Answer(fresh, "HeaderItemSet", {V("工事名称"), V("最初")}), I2(-1));
    const QDBusMessage first =
        client.Call(fresh, "FileSaveAs", {V(made.string()), V("400"), V("1")});
    ASSERT_EQ(first.arguments().value(0), I2(-1)) << first.errorMessage().toStdString();
    ASSERT_EQ(client.Answer(fresh, "HeaderItemSet", {V("工事名称"), V("二度目")}), I2(-1));
    const QDBusMessage second = client.Call(fresh, "DocClose", {V("1")});
    EXPECT_EQ(second.type(), QDBusMessage::ReplyMessage)
        << second.errorName().toStdString() << " " << second.errorMessage().toStdString();
    EXPECT_EQ(ChartFileVersion(made), 40000);
    EXPECT_EQ(ReadBack(made).title, QStringLiteral("二度目"));

    // Without a file there is nothing to save into: the chart stays open, as it was.
    const QString unsaved = client.NewDocument();
    client.Call(unsaved, "AppInit");
    ASSERT_EQ(client.Answer(unsaved, "HeaderItemSet", {V("工事名称"), V("未保存")}), I2(-1));
    const QDBusMessage refused = client.Call(unsaved, "DocClose", {V("1")});
    EXPECT_EQ(refused.errorName(), kMessage) << refused.errorName().toStdString();
    EXPECT_TRUE(refused.errorMessage().contains(QStringLiteral("ファイルがない")))
        << refused.errorMessage().toStdString();
    EXPECT_EQ(client.Answer(unsaved, "HeaderItemGet", {V("工事名称")}).toString(),
              QStringLiteral("未保存"));
    EXPECT_EQ(client.Answer(older, "DocClose", {V("0")}), I2(-1));
}

// A chart opened read-only over the bus says why in the open's notice: the holder the lock names
// (and only a lock in the form this program writes names one), or whose file it is that may not
// be written.
TEST_F(AutomationBusSaveTest, AReadOnlyOpenSaysWhy) {
    struct Case {
        const char* what;
        // Prepares the file and answers it; empty to skip, with the reason.
        std::function<fs::path(std::string& skip)> place;
        bool appInit;
        const char* reason;
        const char* notShown;
    };
    const auto lockWith = [this](const char* name, const std::string& bytes) {
        const fs::path file = Sample(files.File(name));
        std::ofstream(LockFilePath(file), std::ios::binary) << bytes;
        return file;
    };
    const auto padded = [](std::string text) {
        text.resize(kLockFileSize, '\0');
        return text;
    };
    std::unique_ptr<SmallDisk> readOnly;
    const Case cases[] = {
        {"a colleague's lock",
         [&](std::string&) { return lockWith("held.tbr", padded("colleague [site-pc]")); }, false,
         "「colleague [site-pc]」が使用中です", nullptr},
        {"a lock of control characters",
         [&](std::string&) { return lockWith("garbage.tbr", padded("\x01\x1b[2Jevil\x07 [x]")); },
         false, "「不明」が使用中です", "evil"},
        {"a lock longer than a lock",
         [&](std::string&) { return lockWith("long.tbr", padded("colleague [site-pc]") + "tail"); },
         false, "「不明」が使用中です", "colleague"},
        {"a disk that may not be written",
         [&](std::string& skip) {
             readOnly = std::make_unique<SmallDisk>(files.File("ro"), "size=256k");
             if (!readOnly->Error().empty()) {
                 skip = "no small disk can be mounted here: " + readOnly->Error();
                 return fs::path();
             }
             const fs::path file = Sample(files.File("ro") / "chart.tbr");
             if (!readOnly->MakeReadOnly()) {
                 skip = "the small disk cannot be made read-only";
             }
             return file;
         },
         true, "書込禁止です（Read-only file system）", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string skip;
        const fs::path file = c.place(skip);
        if (!skip.empty()) {
            std::cout << "[  SKIPPED ] " << c.what << ": " << skip << "\n";
            continue;
        }
        const QString chart = client.NewDocument();
        if (c.appInit) {
            client.Call(chart, "AppInit");
        }
        const QDBusMessage opened = client.Call(chart, "FileOpen", {V(file.string())});
        ASSERT_EQ(opened.type(), QDBusMessage::ReplyMessage) << opened.errorMessage().toStdString();
        EXPECT_EQ(opened.arguments().value(0), I2(-1));
        const QString notice = opened.arguments().value(1).toString();
        EXPECT_TRUE(notice.contains(QString::fromUtf8(c.reason))) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QStringLiteral("書込禁止モードで読み込みます")))
            << notice.toStdString();
        if (c.notShown != nullptr) {
            EXPECT_FALSE(notice.contains(QString::fromUtf8(c.notShown))) << notice.toStdString();
        }
        // The refused save names the same reason.
        const QDBusMessage kept =
            client.Call(chart, "FileSaveAs", {V(file.string()), V("new"), V("1")});
        EXPECT_EQ(kept.type(), QDBusMessage::ErrorMessage);
        EXPECT_TRUE(kept.errorMessage().contains(QString::fromUtf8(c.reason)))
            << kept.errorMessage().toStdString();
        EXPECT_EQ(client.Answer(chart, "DocClose", {V("0")}), I2(-1));
    }
}

// A save never puts a chart in the place of a FIFO, the saver's own included, in any form.
TEST_F(AutomationBusSaveTest, AFifoStaysAFifo) {
    const fs::path fifo = files.File("pipe.tbr");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    const QString chart = client.NewDocument();
    client.Call(chart, "AppInit");
    for (const char* version : {"400", "new"}) {
        SCOPED_TRACE(version);
        const QDBusMessage saved =
            client.Call(chart, "FileSaveAs", {V(fifo.string()), V(version), V("1")});
        EXPECT_EQ(saved.type(), QDBusMessage::ErrorMessage);
        EXPECT_TRUE(saved.errorMessage().contains(QStringLiteral("名前付きパイプ（FIFO）")))
            << saved.errorMessage().toStdString();
        EXPECT_TRUE(fs::is_fifo(fifo));
    }
}

} // namespace
} // namespace tembra::test
