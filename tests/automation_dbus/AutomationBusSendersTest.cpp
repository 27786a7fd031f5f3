// Scripts of every kind of sender through the program the bus starts (SenderTable.h), served at
// once and sent while the program is stopped: what becomes of a call is its sender's doing. A
// sender that left at once after sending has every call run, in order, and its DocClose "1" saves
// them all; a gdbus waiting for its answer is answered; a gdbus that gave up never has its call
// run, however the program and the bus hand its call and its departure over afterwards.
#include "BusClient.h"
#include "SenderTable.h"

#include "support/TempDir.h"

#include <QDBusConnectionInterface>
#include <QElapsedTimer>

#include <csignal>
#include <filesystem>
#include <sys/types.h>

namespace tembra::test {
namespace {

namespace fs = std::filesystem;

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

    TempDir files;
    Client client{QStringLiteral("senders")};
};

TEST_F(AutomationBusSendersTest, EverySenderThatLeftAtOnceHasItsCallsRunAndAGivenUpCallNeverRuns) {
    enum class Hold { None, Stopped };
    struct Case {
        const char* name;
        Hold hold;
    };
    const Case cases[] = {{"served at once", Hold::None}, {"stopped", Hold::Stopped}};
    // A chart of the client's keeps the program running once the scripts' charts have closed.
    const QString keeper = client.NewDocument();
    ASSERT_FALSE(keeper.isEmpty());
    const uint pid = QDBusConnection::sessionBus().interface()->servicePid(kService).value();
    ASSERT_GT(pid, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseFiles;
        SenderTable table(client, caseFiles);
        if (c.hold == Hold::None) {
            table.Send(false);
            table.Check();
            continue;
        }
        // Stopped at least 1.5 s, and until the gdbus that gives up has left.
        QElapsedTimer stopped;
        stopped.start();
        ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGSTOP), 0);
        table.Send(true);
        WaitUntil([&] { return table.GaveUp() && stopped.elapsed() >= 1500; }, 60000);
        ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGCONT), 0);
        ASSERT_TRUE(table.GaveUp());
        table.Check();
    }
}

} // namespace
} // namespace tembra::test
