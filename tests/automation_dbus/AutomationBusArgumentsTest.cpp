// What a chart's members take over the bus: every argument a string variant, a number also an
// integer variant, rows counted from 0 as the chart's records keep them. A call that would not do
// what its client meant (an argument missing, extra or of the wrong type, a row the chart does
// not have, a close option of none, a text the chart's files cannot hold) answers a D-Bus error
// and changes nothing in the chart or on disk.
#include "BusClient.h"

#include "support/TempDir.h"

#include <QDBusArgument>
#include <QStringList>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tembra::test {
namespace {

namespace fs = std::filesystem;

const QString kInvalid = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
const QString kUnstorable = QStringLiteral("org.tembra.Tembra.Error.Message5930");

class AutomationBusArgumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run inside dbus-run-session";
        fs::create_directories(TEMBRA_BUS_HOME);
        // The program of an earlier test ends by itself.
        WaitUntil([] { return !ServiceRunning(); }, 90000);
        ASSERT_FALSE(ServiceRunning());
    }
    void TearDown() override {
        if (!chart.isEmpty()) {
            client.Call(chart, "DocClose", {V("0")});
        }
        WaitUntil([] { return !ServiceRunning(); }, 30000);
        EXPECT_FALSE(ServiceRunning());
    }
    // A chart of 40 rows (0 to 39) for a client.
    void MakeChart() {
        chart = client.NewDocument();
        ASSERT_FALSE(chart.isEmpty());
        client.Call(chart, "AppInit");
        ASSERT_EQ(client.Answer(chart, "LineChange", {V("40")}), I2(-1));
    }
    QVariant InsertLine() {
        QDBusMessage get = QDBusMessage::createMethodCall(
            kService, chart, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        get.setArguments({kDoc, QStringLiteral("InsertLine")});
        return client.Send(get, 30000).arguments().value(0).value<QDBusVariant>().variant();
    }
    // The rows of the chart's events, in list order.
    std::vector<int> EventRows() {
        std::vector<int> rows;
        for (QString text = client.Answer(chart, "GetFirstEvent").toString(); !text.isEmpty();
             text = client.Answer(chart, "GetNextEvent").toString()) {
            rows.push_back(text.section(QLatin1Char(','), 1, 1).toInt());
        }
        return rows;
    }

    TempDir files;
    Client client{QStringLiteral("arguments")};
    QString chart;
};

// Every file under the folder with its contents.
std::map<fs::path, std::string> Contents(const fs::path& dir) {
    std::map<fs::path, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        found[entry.path()] = entry.is_regular_file() ? TempDir::Read(entry.path()) : std::string();
    }
    return found;
}

TEST_F(AutomationBusArgumentsTest, BadCallsAnswerAnErrorAndChangeNothingInTheChartOrOnDisk) {
    MakeChart();
    const std::string saved = files.File("site.tbr").string();
    ASSERT_EQ(client.Answer(chart, "HeaderItemSet", {V("工事名称"), V("現場")}), I2(-1));
    ASSERT_EQ(client.SetProperty(chart, "InsertLine", I2(3)).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(
        client.Answer(chart, "TakeInData", {V("2027/04/05"), V("2027/04/09"), V("掘削"), V("")}),
        I2(-1));
    ASSERT_EQ(client.Answer(chart, "RegularizeData"), I2(-1));
    ASSERT_EQ(client.Answer(chart, "FileSaveAs", {V(saved), V("new"), V("1")}), I2(-1));

    // What a client reads of the chart.
    const auto state = [this] {
        return QVariantList{client.Answer(chart, "HeaderItemGet", {V("工事名称")}),
                            client.Answer(chart, "GetKouteiCount"),
                            client.Answer(chart, "GetFirstKoutei"),
                            client.Answer(chart, "GetEventCount"), InsertLine()};
    };
    const QVariantList before = state();
    const auto onDisk = Contents(files.Path());

    const QVariant unstorable = V("現場𠮷野😀");
    const QVariant wide = Variant(QVariant::fromValue(qulonglong(1) << 40));
    struct Case {
        const char* what;
        const char* member;
        QVariantList args;
        QString error;
    };
    const Case calls[] = {
        {"a text CP932 cannot hold", "HeaderItemSet", {V("工事名称"), unstorable}, kUnstorable},
        {"an item name CP932 cannot hold", "HeaderItemSet", {unstorable, V("x")}, kUnstorable},
        {"an item name CP932 cannot hold to read", "HeaderItemGet", {unstorable}, kUnstorable},
        {"no value", "HeaderItemSet", {V("工事名称")}, kInvalid},
        {"no arguments", "HeaderItemSet", {}, kInvalid},
        {"a number for a text", "HeaderItemSet", {V("工事名称"), Variant(5)}, kInvalid},
        {"an argument too many", "HeaderItemSet", {V("工事名称"), V("x"), V("y")}, kInvalid},
        {"an argument of a member that takes none", "GetEventCount", {V("x")}, kInvalid},
        {"a number for a date", "TakeInData", {Variant(20270401), V(""), V("x"), V("")}, kInvalid},
        {"no end, text or link", "TakeInData", {V("2027/04/05")}, kInvalid},
        {"a process text CP932 cannot hold",
         "TakeInData",
         {V("2027/04/05"), V("2027/04/09"), unstorable, V("")},
         kUnstorable},
        {"an event link CP932 cannot hold",
         "TakeInData",
         {V("2027/04/05"), V(""), V("x"), unstorable},
         kUnstorable},
        {"a cell text CP932 cannot hold",
         "AddKoumokuData",
         {V("0"), V("0"), unstorable},
         kUnstorable},
        {"a row that is no number", "AddKoumokuData", {V("1x"), V("0"), V("t")}, kInvalid},
        {"an empty row", "AddKoumokuData", {V(""), V("0"), V("t")}, kInvalid},
        {"a fraction for a row count", "LineChange", {Variant(3.5)}, kInvalid},
        {"a row count past every int", "LineChange", {wide}, kInvalid},
        {"one row to clear of two", "ClearLine", {V("3")}, kInvalid},
        {"a list for a path", "FileOpen", {Variant(QStringList{QStringLiteral("a")})}, kInvalid},
        {"a save without version and permission", "FileSaveAs", {V(saved)}, kInvalid},
        {"a close option of none", "DocClose", {V("abc")}, kInvalid},
        {"a close option past the three", "DocClose", {V("3")}, kInvalid},
        {"a close option number past the three", "DocClose", {Variant(7)}, kInvalid},
        {"no close option", "DocClose", {}, kInvalid},
    };
    for (const Case& c : calls) {
        const QDBusMessage reply = client.Call(chart, c.member, c.args);
        EXPECT_EQ(reply.errorName(), c.error)
            << c.what << ": " << reply.errorMessage().toStdString();
        EXPECT_FALSE(reply.errorMessage().isEmpty()) << c.what;
        EXPECT_EQ(state(), before) << c.what;
    }
    // The window's message names the characters it cannot store.
    EXPECT_TRUE(client.Call(chart, "HeaderItemSet", {V("工事名称"), unstorable})
                    .errorMessage()
                    .contains(QStringLiteral("U+20BB7")));

    const struct {
        const char* what;
        QVariant value;
    } rows[] = {
        {"past the last row", I2(40)},      {"before the first", I2(-1)},
        {"far past the chart", I2(10000)},  {"the last 16-bit row", I2(32767)},
        {"past 16 bits", Variant(100000)},  {"a string past the chart", QStringLiteral("10000")},
        {"a word", QStringLiteral("five")}, {"digits and more", QStringLiteral("13abc")},
        {"an empty string", QString()},     {"a fraction", 3.0},
    };
    for (const auto& r : rows) {
        const QDBusMessage reply = client.SetProperty(chart, "InsertLine", r.value);
        EXPECT_EQ(reply.errorName(), kInvalid) << r.what;
        EXPECT_EQ(state(), before) << r.what;
    }
    for (const char* margin : {"MaeYohaku", "AtoYohaku"}) {
        EXPECT_EQ(client.SetProperty(chart, margin, QStringLiteral("two")).errorName(), kInvalid);
        EXPECT_EQ(
            client.SetProperty(chart, margin, QVariant::fromValue(qulonglong(1) << 40)).errorName(),
            kInvalid);
    }

    // A row set before and lost since, as the chart lost rows: nothing is taken in on it.
    ASSERT_EQ(client.SetProperty(chart, "InsertLine", I2(30)).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(client.Answer(chart, "LineChange", {V("20")}), I2(-1));
    EXPECT_EQ(client.Call(chart, "TakeInData", {V("2027/04/05"), V(""), V("x"), V("")}).errorName(),
              kInvalid);
    EXPECT_EQ(client.Answer(chart, "RegularizeData"), I2(0)) << "nothing was taken in";

    // The layout moves a record below the last row: it stays out of the chart until the chart
    // has that row.
    ASSERT_EQ(client.SetProperty(chart, "InsertLine", I2(19)).type(), QDBusMessage::ReplyMessage);
    for (const char* text : {"first", "second"}) {
        ASSERT_EQ(client.Answer(chart, "TakeInData", {V("2027/04/05"), V(""), V(text), V("")}),
                  I2(-1));
    }
    ASSERT_EQ(client.Answer(chart, "AdjustTakeInData"), I2(20));
    EXPECT_EQ(client.Call(chart, "RegularizeData").errorName(), kInvalid);
    EXPECT_EQ(client.Answer(chart, "GetEventCount"), before[3]);
    EXPECT_EQ(Contents(files.Path()), onDisk) << "nothing written, nothing removed";
    ASSERT_EQ(client.Answer(chart, "LineChange", {V("21")}), I2(-1));
    EXPECT_EQ(client.Answer(chart, "RegularizeData"), I2(-1));
    EXPECT_EQ(client.Answer(chart, "GetEventCount"), QVariant(before[3].toInt() + 2));
}

TEST_F(AutomationBusArgumentsTest, ArgumentsComeAsStringsOrIntegersAndRowsCountFromZero) {
    MakeChart();
    struct Case {
        const char* what;
        QVariant value;
        int row;
    };
    const Case cases[] = {
        {"a string", QStringLiteral("13"), 13},
        {"an int16", I2(12), 12},
        {"an int32", 7, 7},
        {"a uint16", QVariant::fromValue(ushort(6)), 6},
        {"a byte", QVariant::fromValue(uchar(2)), 2},
        {"an int64 on the last row", QVariant::fromValue(qlonglong(39)), 39},
        {"a signed string on the first row", QStringLiteral("+0"), 0},
    };
    std::vector<int> expected;
    for (const Case& c : cases) {
        const QDBusMessage set = client.SetProperty(chart, "InsertLine", c.value);
        EXPECT_EQ(set.type(), QDBusMessage::ReplyMessage)
            << c.what << ": " << set.errorMessage().toStdString();
        EXPECT_EQ(InsertLine(), QVariant::fromValue(short(c.row))) << c.what;
        ASSERT_EQ(client.Answer(chart, "TakeInData", {V("2027/04/05"), V(""), V(c.what), V("")}),
                  I2(-1));
        expected.push_back(c.row);
    }
    // Set as gdbus sets it, from a script.
    for (const char* value : {"<'21'>", "<int16 22>"}) {
        const GdbusResult r =
            Gdbus(chart, QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                  {kDoc, QStringLiteral("InsertLine"), QString::fromLatin1(value)});
        EXPECT_EQ(r.exitCode, 0) << value << ": " << r.err.toStdString();
        ASSERT_EQ(client.Answer(chart, "TakeInData", {V("2027/04/06"), V(""), V(value), V("")}),
                  I2(-1));
    }
    expected.insert(expected.end(), {21, 22});
    ASSERT_EQ(client.Answer(chart, "RegularizeData"), I2(-1));
    EXPECT_EQ(EventRows(), expected);

    // Numbers of the members' own as integers too.
    EXPECT_EQ(client.Answer(chart, "AddKoumokuData",
                            {Variant(QVariant::fromValue(short(2))), Variant(0), V("基礎")}),
              I2(-1));
    EXPECT_EQ(client.Answer(chart, "ClearLine", {Variant(21), V("22")}), I2(-1));
    expected.resize(expected.size() - 2);
    EXPECT_EQ(EventRows(), expected) << "rows 21 and 22 cleared, counted from 0 as set";
    EXPECT_EQ(client.Answer(chart, "DocClose", {Variant(0)}), I2(-1));
    chart.clear();
}

} // namespace
} // namespace tembra::test
