// Scripts that send their calls without waiting for the answers, through the program the bus
// starts: `dbus-send` without --print-reply (one process a call, as a shell runs them) and
// dbus-python's ignore_reply=True (one process a burst). Both mark nothing on the wire: each call
// asks for an answer that nobody waits for, and its sender leaves at once. The program reads each
// call as it comes and serves it at once, so every call runs, and a DocClose "1" at the end of the
// script saves what the script's calls made.
#include "BusClient.h"
#include "support/SourceTree.h"

#include "support/TempDir.h"

#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

namespace tembra::test {
namespace {

namespace fs = std::filesystem;

// One call of a script: the member and its string arguments.
struct ScriptCall {
    QString member;
    QStringList args;
};

// The calls sent one process a call with `dbus-send` without --print-reply; whether each sender
// ran and ended well.
bool SendByDbusSend(const QString& chart, const std::vector<ScriptCall>& calls) {
    for (const ScriptCall& call : calls) {
        QStringList args{QStringLiteral("--session"), QStringLiteral("--type=method_call"),
                         QStringLiteral("--dest=") + kService, chart,
                         kDoc + QLatin1Char('.') + call.member};
        for (const QString& arg : call.args) {
            args << QStringLiteral("variant:string:") + arg;
        }
        QProcess send;
        send.start(QStringLiteral("dbus-send"), args);
        if (!send.waitForFinished(30000) || send.exitStatus() != QProcess::NormalExit ||
            send.exitCode() != 0) {
            ADD_FAILURE() << "dbus-send " << args.join(QLatin1Char(' ')).toStdString() << ": "
                          << send.readAllStandardError().toStdString();
            return false;
        }
    }
    return true;
}

// The calls sent by one dbus-python process with ignore_reply=True, which then leaves. It flushes
// what it sent before it ends: every call has reached the bus once the process is gone.
bool SendByDbusPython(const QString& chart, const std::vector<ScriptCall>& calls) {
    static const char* const kProgram = R"(
import sys
import dbus
bus = dbus.SessionBus()
chart = bus.get_object(sys.argv[1], sys.argv[2], introspect=False)
for line in sys.stdin.read().splitlines():
    member, *args = line.split('\t')
    chart.get_dbus_method(member, sys.argv[3])(*args, signature='v' * len(args),
                                               ignore_reply=True)
bus.flush()
)";
    QString lines;
    for (const ScriptCall& call : calls) {
        lines += (QStringList{call.member} + call.args).join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    QProcess send;
    send.start(QStringLiteral(TEMBRA_DBUS_PYTHON),
               {QStringLiteral("-c"), QString::fromLatin1(kProgram), kService, chart, kDoc});
    send.write(lines.toUtf8());
    send.closeWriteChannel();
    if (!send.waitForFinished(30000) || send.exitStatus() != QProcess::NormalExit ||
        send.exitCode() != 0) {
        ADD_FAILURE() << "dbus-python: " << send.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

class AutomationBusSendersTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(TEMBRA_BUS_HOME);
        ASSERT_NO_FATAL_FAILURE(AwaitNoProgram());
    }
    void TearDown() override {
        // Whatever a case left open goes, and the program with it.
        const QString chart = client.NewDocument();
        client.Call(chart, "AppClose");
        WaitUntil([] { return !ServiceRunning(); }, 30000);
    }

    // Whether the chart is still open: its object is there. The program must be running.
    bool ChartOpen(const QString& chart) {
        return client.Call(chart, "GetKouteiCount").errorName() !=
               QDBusError::errorString(QDBusError::UnknownObject);
    }

    TempDir files;
    Client client{QStringLiteral("senders")};
};

// A script of twenty HeaderItemSet, then a burst of twenty AddKoumokuData, a HeaderItemSet and a
// DocClose "1", every call sent without waiting by a sender that leaves at once: the chart closes
// and its file holds every value, the title the script's last.
TEST_F(AutomationBusSendersTest, EveryCallSentWithoutWaitingRunsAndTheCloseSavesThemAll) {
    struct Sender {
        const char* name;
        bool (*send)(const QString& chart, const std::vector<ScriptCall>& calls);
    };
    const Sender senders[] = {
        {"dbus-send", SendByDbusSend},
        {"dbus-python", SendByDbusPython},
    };
    constexpr int kCalls = 20;
    // A chart of the client's keeps the program running once a script's chart has closed.
    const QString keeper = client.NewDocument();
    ASSERT_FALSE(keeper.isEmpty());
    for (const Sender& sender : senders) {
        SCOPED_TRACE(sender.name);
        const QString tag = QString::fromLatin1(sender.name);
        const fs::path file = files.File(std::string(sender.name) + ".tbr");
        fs::copy_file(DataDir() / "sample.tbr", file);
        const QString chart = client.NewDocument();
        client.Call(chart, "AppInit");
        ASSERT_EQ(client.Answer(chart, "FileOpen", {V(file.string())}), I2(-1));

        std::vector<ScriptCall> titles;
        for (int i = 1; i <= kCalls; ++i) {
            titles.push_back({QStringLiteral("HeaderItemSet"),
                              {QStringLiteral("工事名称"), tag + QStringLiteral("-h%1").arg(i)}});
        }
        ASSERT_TRUE(sender.send(chart, titles));
        std::vector<ScriptCall> burst;
        std::vector<QString> cells;
        for (int row = 0; row < kCalls; ++row) {
            cells.push_back(tag + QStringLiteral("-k%1").arg(row, 2, 10, QLatin1Char('0')));
            burst.push_back({QStringLiteral("AddKoumokuData"),
                             {QString::number(row), QStringLiteral("0"), cells.back()}});
        }
        const QString company = tag + QStringLiteral("-company");
        burst.push_back({QStringLiteral("HeaderItemSet"), {QStringLiteral("会社名"), company}});
        burst.push_back({QStringLiteral("DocClose"), {QStringLiteral("1")}});
        ASSERT_TRUE(sender.send(chart, burst));

        WaitUntil([&] { return !ChartOpen(chart); });
        EXPECT_FALSE(ChartOpen(chart)) << "DocClose \"1\" ran";
        const std::string saved = TempDir::Read(file);
        for (const QString& cell : cells) {
            EXPECT_NE(saved.find(cell.toStdString()), std::string::npos)
                << cell.toStdString() << " is saved";
        }
        EXPECT_NE(saved.find(company.toStdString()), std::string::npos) << "会社名 is saved";
        const std::string last = (tag + QStringLiteral("-h%1").arg(kCalls)).toStdString();
        const std::string before = (tag + QStringLiteral("-h%1").arg(kCalls - 1)).toStdString();
        EXPECT_NE(saved.find(last), std::string::npos) << "the title is the script's last";
        EXPECT_EQ(saved.find(before), std::string::npos) << "not an earlier one";
    }
}

} // namespace
} // namespace tembra::test
