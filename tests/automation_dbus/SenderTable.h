// The senders a script uses, each on a chart of its own, and what must become of their calls
// however the program was held meanwhile:
//   - dbus-send without --print-reply (a process a call), dbus-python with ignore_reply=True (one
//     process for all): each call asks for an answer, and the sender leaves at once without it;
//   - busctl --expect-reply=no (a process a call): its calls say that no answer is wanted;
// each of these sends a script that sets the title, twenty item cells, the title again and
// closes the chart with DocClose "1": every call runs in order, and the file holds all of it;
//   - gdbus waiting for its answer: its call runs and it is answered;
//   - gdbus giving up (--timeout 1): its call never runs.
// Before them a client pings the program.
// Every call waits for the event loop's turn: the program may be this very process.
#pragma once

#include "BusClient.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tembra::test {

// One call of a script: the member and its string arguments.
struct ScriptCall {
    QString member;
    QStringList args;
};

// A process of a sender; false, with the failure added, when it did not end well.
inline bool RunSender(const QString& program, const QStringList& args,
                      const QByteArray& input = {}) {
    QProcess process;
    process.start(program, args);
    if (!input.isEmpty()) {
        process.write(input);
    }
    process.closeWriteChannel();
    WaitUntil([&process] { return process.state() == QProcess::NotRunning; }, 60000);
    if (process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << args.join(QLatin1Char(' ')).toStdString()
                      << ": " << process.readAllStandardError().toStdString();
        process.kill();
        process.waitForFinished();
        return false;
    }
    return true;
}

// The calls, one `dbus-send` without --print-reply each, as a shell script runs them.
inline bool SendByDbusSend(const QString& chart, const std::vector<ScriptCall>& calls) {
    for (const ScriptCall& call : calls) {
        QStringList args{QStringLiteral("--session"), QStringLiteral("--type=method_call"),
                         QStringLiteral("--dest=") + kService, chart,
                         kDoc + QLatin1Char('.') + call.member};
        for (const QString& arg : call.args) {
            args << QStringLiteral("variant:string:") + arg;
        }
        if (!RunSender(QStringLiteral("dbus-send"), args)) {
            return false;
        }
    }
    return true;
}

// The calls of one dbus-python process with ignore_reply=True, which leaves once it has flushed
// them to the bus.
inline bool SendByDbusPython(const QString& chart, const std::vector<ScriptCall>& calls) {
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
    return RunSender(QStringLiteral(TEMBRA_DBUS_PYTHON),
                     {QStringLiteral("-c"), QString::fromLatin1(kProgram), kService, chart, kDoc},
                     lines.toUtf8());
}

// The calls, one `busctl --expect-reply=no` each.
inline bool SendByBusctl(const QString& chart, const std::vector<ScriptCall>& calls) {
    for (const ScriptCall& call : calls) {
        QStringList args{QStringLiteral("--user"),
                         QStringLiteral("call"),
                         QStringLiteral("--expect-reply=no"),
                         kService,
                         chart,
                         kDoc,
                         call.member,
                         QString(call.args.size(), QLatin1Char('v'))};
        for (const QString& arg : call.args) {
            args << QStringLiteral("s") << arg;
        }
        if (!RunSender(QStringLiteral("busctl"), args)) {
            return false;
        }
    }
    return true;
}

// A gdbus process calling HeaderItemSet on the chart, waiting for its answer timeoutS seconds
// (0: gdbus's own 25).
inline std::unique_ptr<QProcess> StartGdbus(const QString& chart, const QString& field,
                                            const QString& value, int timeoutS = 0) {
    auto gdbus = std::make_unique<QProcess>();
    QStringList args{QStringLiteral("call"),
                     QStringLiteral("--session"),
                     QStringLiteral("--dest"),
                     kService,
                     QStringLiteral("--object-path"),
                     chart,
                     QStringLiteral("--method"),
                     kDoc + QStringLiteral(".HeaderItemSet"),
                     GdbusString(field),
                     GdbusString(value)};
    if (timeoutS > 0) {
        args << QStringLiteral("--timeout") << QString::number(timeoutS);
    }
    gdbus->start(QStringLiteral("gdbus"), args);
    return gdbus;
}

// The table's senders on their charts, their scripts sent while the program is held (or not).
class SenderTable {
public:
    SenderTable(Client& client, TempDir& files) : m_client(client) {
        const Script scripts[] = {
            {"dbus-send", SendByDbusSend},
            {"dbus-python", SendByDbusPython},
            {"busctl", SendByBusctl},
        };
        for (const Script& script : scripts) {
            Sent sent{script, files.File(std::string(script.name) + ".tbr"), {}};
            std::filesystem::copy_file(DataDir() / "sample.tbr", sent.file);
            sent.chart = client.NewDocument();
            client.Call(sent.chart, "AppInit");
            EXPECT_EQ(client.Answer(sent.chart, "FileOpen", {V(sent.file.string())}), I2(-1));
            m_sent.push_back(std::move(sent));
        }
        // A Ping of the program, which a bus library answers by itself wherever it sees one: the
        // witness of the calls, which sees it too, answers nothing.
        const QDBusMessage ping =
            client.Send(QDBusMessage::createMethodCall(kService, kRoot,
                                                       QStringLiteral("org.freedesktop.DBus.Peer"),
                                                       QStringLiteral("Ping")),
                        30000);
        EXPECT_EQ(ping.type(), QDBusMessage::ReplyMessage) << ping.errorMessage().toStdString();
        m_waiters = client.NewDocument();
        EXPECT_EQ(client.Answer(m_waiters, "HeaderItemSet", {V("工事名称"), V("before")}), I2(-1));
    }

    // Sends every script, and starts the gdbus that waits; with givingUp, the gdbus that gives up
    // too, which the hold must outlast: with the program held, gdbus first waits 3 s for the
    // object's introspection, then 1 s for its call. Whether every script's sender ended well.
    void Send(bool givingUp) {
        if (givingUp) {
            m_givingUp =
                StartGdbus(m_waiters, QStringLiteral("工事名称"), QStringLiteral("gave-up"), 1);
        }
        m_waiting = StartGdbus(m_waiters, QStringLiteral("会社名"), QStringLiteral("waited"));
        for (Sent& sent : m_sent) {
            SCOPED_TRACE(sent.script.name);
            EXPECT_TRUE(sent.script.send(sent.chart, Calls(sent.script.name)));
        }
    }
    // The gdbus that gives up has given up and left.
    bool GaveUp() const {
        return m_givingUp == nullptr || m_givingUp->state() == QProcess::NotRunning;
    }

    // Once the program goes on: every script ran whole, in order, and its chart closed saved; the
    // waiting gdbus was answered, the one that gave up never ran.
    void Check() {
        if (m_givingUp != nullptr) {
            EXPECT_EQ(m_givingUp->exitStatus(), QProcess::NormalExit);
            EXPECT_NE(m_givingUp->exitCode(), 0) << "gdbus gave up";
        }
        WaitUntil([this] { return m_waiting->state() == QProcess::NotRunning; }, 60000);
        EXPECT_EQ(m_waiting->exitCode(), 0) << m_waiting->readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(m_waiting->readAllStandardOutput()).trimmed(),
                  QStringLiteral("(int16 -1,)"));
        EXPECT_EQ(m_client.Answer(m_waiters, "HeaderItemGet", {V("会社名")}),
                  QVariant(QStringLiteral("waited")));
        EXPECT_EQ(m_client.Answer(m_waiters, "HeaderItemGet", {V("工事名称")}),
                  QVariant(QStringLiteral("before")))
            << "the call of the gdbus that gave up never runs";
        for (const Sent& sent : m_sent) {
            SCOPED_TRACE(sent.script.name);
            WaitUntil([&] { return !ChartOpen(sent.chart); }, 60000);
            EXPECT_FALSE(ChartOpen(sent.chart)) << "DocClose \"1\" ran";
            const std::string saved = TempDir::Read(sent.file);
            const QString tag = QString::fromLatin1(sent.script.name);
            for (int row = 0; row < kCells; ++row) {
                const std::string cell = Cell(tag, row).toStdString();
                EXPECT_NE(saved.find(cell), std::string::npos) << cell << " is saved";
            }
            EXPECT_NE(saved.find((tag + QStringLiteral("-last")).toStdString()), std::string::npos)
                << "the title is the last";
            EXPECT_EQ(saved.find((tag + QStringLiteral("-first")).toStdString()), std::string::npos)
                << "not the first";
        }
    }

private:
    static constexpr int kCells = 20;
    struct Script {
        const char* name;
        bool (*send)(const QString& chart, const std::vector<ScriptCall>& calls);
    };
    struct Sent {
        Script script;
        std::filesystem::path file;
        QString chart;
    };

    // The script: the title, twenty cells, the title again, and the close that saves.
    static std::vector<ScriptCall> Calls(const char* name) {
        const QString tag = QString::fromLatin1(name);
        std::vector<ScriptCall> calls{
            {QStringLiteral("HeaderItemSet"),
             {QStringLiteral("工事名称"), tag + QStringLiteral("-first")}}};
        for (int row = 0; row < kCells; ++row) {
            calls.push_back({QStringLiteral("AddKoumokuData"),
                             {QString::number(row), QStringLiteral("0"), Cell(tag, row)}});
        }
        calls.push_back({QStringLiteral("HeaderItemSet"),
                         {QStringLiteral("工事名称"), tag + QStringLiteral("-last")}});
        calls.push_back({QStringLiteral("DocClose"), {QStringLiteral("1")}});
        return calls;
    }
    // The text of a cell: no cell's text is another's beginning.
    static QString Cell(const QString& tag, int row) {
        return tag + QStringLiteral("-k%1").arg(row, 2, 10, QLatin1Char('0'));
    }
    // Whether the chart is still open: its object is there.
    bool ChartOpen(const QString& chart) {
        return m_client.Call(chart, "GetKouteiCount").errorName() !=
               QDBusError::errorString(QDBusError::UnknownObject);
    }

    Client& m_client;
    std::vector<Sent> m_sent;
    QString m_waiters;
    std::unique_ptr<QProcess> m_waiting;
    std::unique_ptr<QProcess> m_givingUp;
};

} // namespace tembra::test
