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

// Drives a running chart service over D-Bus from a test client and checks how the chart's members
// take and refuse arguments. Each test builds a 40-row chart through MakeChart and records what a
// client can read of it; the second test also records the bytes a save writes. It then sends a
// table of calls and compares, after each one, the error name, the message and that recorded
// state. kInvalid and kUnstorable are the two error names the tables expect. TearDown closes any
// chart still open and waits for the service to stop, so the next test's SetUp finds no program
// running.
const QString kInvalid = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
// The tables pair this name only with texts holding characters outside CP932; every other refused
// call in them expects kInvalid.
const QString kUnstorable = QStringLiteral("org.tembra.Tembra.Error.Message5930");

// Shared state: files is the temporary folder the saves go to, client is the bus connection, and
// chart holds the document's object path, empty while no chart is open.
class AutomationBusArgumentsTest : public ::testing::Test {
protected:
    // The wrapped call's fatal failures abort SetUp, and googletest then skips the test body
    // rather than running it against whatever the wait found.
    void SetUp() override {
        fs::create_directories(TEMBRA_BUS_HOME);
        ASSERT_NO_FATAL_FAILURE(AwaitNoProgram());
    }
    // An empty chart means the test closed it itself (the third test clears it after DocClose) or
    // never got one, so only an open chart is closed here, with option "0". The service is then
    // given up to 30000 ms to exit, and the expectation reports it if it did not.
    void TearDown() override {
        if (!chart.isEmpty()) {
            client.Call(chart, "DocClose", {V("0")});
        }
        WaitUntil([] { return !ServiceRunning(); }, 30000);
        EXPECT_FALSE(ServiceRunning());
    }
    // A chart of 40 rows (0 to 39) for a client.
    void MakeChart() {
        // NewDocument yields the object path every later call addresses; an empty path means no
        // chart was made.
        chart = client.NewDocument();
        ASSERT_FALSE(chart.isEmpty());
        client.Call(chart, "AppInit");
        // Forty rows gives rows 0 to 39, the range the cases below quote as "0 to 39"; -1 is the
        // answer LineChange gives when it takes the count.
        ASSERT_EQ(client.Answer(chart, "LineChange", {V("40")}), I2(-1));
    }
    // Reads the property by a hand-built Properties.Get, because the reply's first argument is a
    // QDBusVariant wrapping the value and must be unwrapped twice. An error reply has no
    // arguments, so value(0) gives an invalid QVariant and the result is invalid too.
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

// First a real chart and a saved file are made, so that a refused call has something to change and
// files on disk to overwrite or remove.
TEST_F(AutomationBusArgumentsTest, BadCallsAnswerAnErrorAndChangeNothingInTheChartOrOnDisk) {
    MakeChart();
    const std::string saved = files.File("site.tbr").string();
    ASSERT_EQ(client.Answer(chart, "HeaderItemSet", {V("工事名称"), V("現場")}), I2(-1));
    // SetProperty answers with the reply message itself; a ReplyMessage type rather than an
    // ErrorMessage shows the row was taken.
    ASSERT_EQ(client.SetProperty(chart, "InsertLine", I2(3)).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(
        client.Answer(chart, "TakeInData", {V("2027/04/05"), V("2027/04/09"), V("掘削"), V("")}),
        I2(-1));
    ASSERT_EQ(client.Answer(chart, "RegularizeData"), I2(-1));
    // Arguments are the path, the save version "new" and the overwrite permission "1", as the
    // cases below name them; this leaves site.tbr on disk for Contents to record.
    ASSERT_EQ(client.Answer(chart, "FileSaveAs", {V(saved), V("new"), V("1")}), I2(-1));

    // What a client reads of the chart.
    const auto state = [this] {
        // InsertLine is read last, so a refused call that moved the insertion row shows up here
        // even when the chart's records are unchanged.
        return QVariantList{client.Answer(chart, "HeaderItemGet", {V("工事名称")}),
                            client.Answer(chart, "GetKouteiCount"),
                            client.Answer(chart, "GetFirstKoutei"),
                            client.Answer(chart, "GetEventCount"), InsertLine()};
    };
    // Both snapshots are taken before any bad call, and each case is compared against them, not
    // against the state after the previous case.
    const QVariantList before = state();
    const auto onDisk = Contents(files.Path());

    // The test's case names call these characters ones CP932 cannot hold; the check after the loop
    // names only U+20BB7, the first of them.
    const QVariant unstorable = V("現場𠮷野😀");
    // 1 << 40 is 1099511627776, past any 32-bit int, for the "row count past every int" case.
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
    // Each call must fail with its own error name and a non-empty message and leave every read in
    // state() unchanged; a member that changed the chart and then refused would fail the last
    // check.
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

    // Each value is refused on its own: 40 is one past row 39, 32767 fits an int16 but not the
    // chart, 100000 does not fit an int16, and 3.0 is refused although it is whole, because a
    // double is neither a string nor an integer.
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
    // "two" is no number, and 2^40 is past every int, so both margins must be refused before being
    // read as some other value.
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
    // RegularizeData answered -1 after data had been taken in; 0 here shows the refused call
    // queued nothing.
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
    // before[3] is the GetEventCount read in state(), so the count is unchanged from before the
    // bad calls.
    EXPECT_EQ(client.Answer(chart, "GetEventCount"), before[3]);
    // The refused RegularizeData must not have written a new file or removed site.tbr.
    EXPECT_EQ(Contents(files.Path()), onDisk) << "nothing written, nothing removed";
    // With 21 rows, row 20 exists, so the same two records now go in and the count rises by
    // exactly 2.
    ASSERT_EQ(client.Answer(chart, "LineChange", {V("21")}), I2(-1));
    EXPECT_EQ(client.Answer(chart, "RegularizeData"), I2(-1));
    EXPECT_EQ(client.Answer(chart, "GetEventCount"), QVariant(before[3].toInt() + 2));
}

// A value the member would read as something else (a period swapped or cut to a day, a row count
// cut to the last, a margin taken as none, a name cut to its field, an unknown field read as
// empty) or one past the field it goes into is refused with the argument and its range, and the
// chart stays as it was, byte for byte as a save writes it.
TEST_F(AutomationBusArgumentsTest, ValuesAMemberWouldReadAsOthersAreRefusedWithTheirRange) {
    MakeChart();
    // The period 2027/04/01 to 2027/09/30 is the range the "period" cases fall outside and the
    // edge cases fall on.
    ASSERT_EQ(client.Answer(chart, "KikanChange", {V("2027/04/01"), V("2027/09/30")}), I2(-1));
    ASSERT_EQ(client.Answer(chart, "HeaderItemSet", {V("工事名称"), V("現場")}), I2(-1));
    ASSERT_EQ(client.SetProperty(chart, "InsertLine", I2(3)).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(
        client.Answer(chart, "TakeInData", {V("2027/04/05"), V("2027/04/09"), V("掘削"), V("")}),
        I2(-1));
    ASSERT_EQ(client.Answer(chart, "RegularizeData"), I2(-1));
    ASSERT_EQ(client.Answer(chart, "AddKoumokuData", {V("3"), V("0"), V("基礎")}), I2(-1));

    // The chart as a save writes it, and what a client reads of it beside.
    const std::string probe = files.File("probe.tbr").string();
    // Each call of state() overwrites probe.tbr with permission "1", with a 60000 ms timeout for
    // the save, and returns its bytes together with the counts, the insertion row and both
    // margins.
    const auto state = [&] {
        const QDBusMessage saved =
            client.Call(chart, "FileSaveAs", {V(probe), V("new"), V("1")}, 60000);
        EXPECT_EQ(saved.type(), QDBusMessage::ReplyMessage) << saved.errorMessage().toStdString();
        QVariantList reads{client.Answer(chart, "GetKouteiCount"),
                           client.Answer(chart, "GetEventCount"), InsertLine()};
        for (const char* margin : {"MaeYohaku", "AtoYohaku"}) {
            QDBusMessage get = QDBusMessage::createMethodCall(
                kService, chart, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("Get"));
            get.setArguments({kDoc, QString::fromLatin1(margin)});
            reads << client.Send(get, 30000).arguments().value(0).value<QDBusVariant>().variant();
        }
        return std::make_pair(TempDir::Read(probe), reads);
    };
    const auto before = state();
    ASSERT_FALSE(before.first.empty());
    // Two saves of the same chart must match, or every later comparison would fail for reasons
    // other than the call under test.
    ASSERT_EQ(state(), before) << "two saves of an unchanged chart write the same bytes";

    // 70 × "あ" is 140 bytes at two bytes a character in CP932, past the 128 the messages quote; 64
    // such characters is exactly 128 and is accepted below.
    std::string seventy;
    for (int i = 0; i < 70; ++i) {
        seventy += "あ";
    }
    std::string hugeName;
    // 3,400,000 characters at three UTF-8 bytes each is 10.2 million bytes, reserved up front so
    // building the string does not reallocate.
    hugeName.reserve(3400000 * 3);
    for (int i = 0; i < 3400000; ++i) {
        hugeName += "あ";
    }
    const std::string hugeTitle(20000000, 'x');
    const std::string cell129(129, 'c');
    struct Case {
        const char* what;
        const char* member;
        QVariantList args;
        // What the message must name: the argument and the range.
        std::vector<const char*> names;
    };
    // Each case names what its message must contain; for example 1991/01/01 to 2029/12/31 spans 39
    // years, and the message must quote the limit "30".
    const Case cases[] = {
        {"a period ending before it starts",
         "KikanChange",
         {V("2027/09/30"), V("2027/04/01")},
         {"argument 2", "2027/04/01"}},
        {"a period of 39 years", "KikanChange", {V("1991/01/01"), V("2029/12/31")}, {"30"}},
        {"a period of no dates",
         "KikanChange",
         {V("2027-04-01"), V("2027/09/30")},
         {"argument 1", "yyyy/mm/dd"}},
        {"a process ending before it starts",
         "TakeInData",
         {V("2027/04/09"), V("2027/04/05"), V("x"), V("")},
         {"argument 2"}},
        {"a process before the chart's period",
         "TakeInData",
         {V("2026/01/05"), V("2026/01/09"), V("x"), V("")},
         {"argument 1", "period"}},
        {"an event after the chart's period",
         "TakeInData",
         {V("2028/01/05"), V(""), V("x"), V("")},
         {"argument 1", "period"}},
        {"a process name of 70 full-width characters",
         "TakeInData",
         {V("2027/04/05"), V("2027/04/09"), V(seventy), V("")},
         {"argument 3", "128", "64 full-width"}},
        {"a process name of 3.4 million characters",
         "TakeInData",
         {V("2027/04/05"), V("2027/04/09"), V(hugeName), V("")},
         {"argument 3", "128"}},
        {"an event text of 70 full-width characters",
         "TakeInData",
         {V("2027/04/05"), V(""), V(seventy), V("")},
         {"argument 3", "128"}},
        {"a row count past the last", "LineChange", {V("100000000")}, {"1 to 150"}},
        {"no rows", "LineChange", {V("0")}, {"1 to 150"}},
        {"rows to clear before the first", "ClearLine", {V("-3"), V("-1")}, {"0 to 999"}},
        {"rows to clear past the last", "ClearLine", {V("5"), V("1000")}, {"0 to 999"}},
        {"rows to clear the wrong way round", "ClearLine", {V("10"), V("5")}, {"argument 2"}},
        {"an unknown field to read", "HeaderItemGet", {V("工期")}, {"工期", "工事名称"}},
        {"an unknown field to set", "HeaderItemSet", {V("工期"), V("x")}, {"工期", "工事名称"}},
        {"an empty field name", "HeaderItemSet", {V(""), V("")}, {"argument 1", "工事名称"}},
        {"a title of 20 million characters",
         "HeaderItemSet",
         {V("工事名称"), V(hugeTitle)},
         {"argument 2", "128"}},
        {"a title of 70 full-width characters",
         "HeaderItemSet",
         {V("工事名称"), V(seventy)},
         {"argument 2", "128"}},
        {"a company name past a field's 1024 bytes",
         "HeaderItemSet",
         {V("会社名"), V(std::string(1025, 'k'))},
         {"argument 2", "1024"}},
        {"a period item of three parts",
         "HeaderItemSet",
         {V("_!KIKAN_DATA!_"), V("2028,04,01")},
         {"argument 2", "yyyy,mm,dd,yyyy,mm,dd"}},
        {"a period item with a five-digit year",
         "HeaderItemSet",
         {V("_!KIKAN_DATA!_"), V("20280,04,01,2028,08,31")},
         {"argument 2"}},
        {"an empty period item", "HeaderItemSet", {V("_!KIKAN_DATA!_"), V("")}, {"argument 2"}},
        {"a creation date with slashes",
         "HeaderItemSet",
         {V("_!SAKUSEIBI_DATA!_"), V("2028/03/15")},
         {"argument 2", "yyyy,mm,dd"}},
        {"a cell on a row the chart does not have",
         "AddKoumokuData",
         {V("40"), V("0"), V("x")},
         {"argument 1", "0 to 39"}},
        {"a cell in column 10", "AddKoumokuData", {V("3"), V("10"), V("x")}, {"0 to 9"}},
        {"a cell text of 129 bytes", "AddKoumokuData", {V("3"), V("0"), V(cell129)}, {"128"}},
        {"a line type 9", "ModifyKeisenType", {V("3"), V("0"), V("1"), V("9")}, {"0 to 5"}},
        {"nothing to change of a line",
         "ModifyKeisenType",
         {V("3"), V("0"), V("0"), V("1")},
         {"argument 3", "1 to 7"}},
        {"a ruled line on a row the chart does not have",
         "ModifyKeisenType",
         {V("9999"), V("0"), V("1"), V("1")},
         {"argument 1", "0 to 39"}},
        {"paper 6", "PaperChange", {V("6")}, {"0 to 5"}},
        {"holidays neither kept nor not",
         "ChangeNobeToReki",
         {V("1"), V("2027,04,01"), V("2"), V("1,1"), V("0")},
         {"argument 3", "0 to 1"}},
        {"coefficients that are no digits",
         "ChangeNobeToReki",
         {V("1"), V("2027,04,01"), V("0"), V("a,b"), V("0")},
         {"argument 4"}},
        {"a conversion date with slashes",
         "ChangeNobeToReki",
         {V("1"), V("2027/04/01"), V("0"), V("1,1"), V("0")},
         {"argument 2", "yyyy,mm,dd"}},
        {"a save version of none",
         "FileSaveAs",
         {V(probe), V("600"), V("1")},
         {"argument 2", "new"}},
        {"an overwrite permission of none",
         "FileSaveAs",
         {V(probe), V("new"), V("yes")},
         {"argument 3"}},
    };
    // The message must contain each name, stay under 1000 characters (so the 20-million-character
    // title is quoted, not echoed), and the save bytes must still match.
    for (const Case& c : cases) {
        const QDBusMessage reply = client.Call(chart, c.member, c.args, 60000);
        EXPECT_EQ(reply.errorName(), kInvalid)
            << c.what << ": " << reply.errorMessage().toStdString();
        for (const char* name : c.names) {
            EXPECT_TRUE(reply.errorMessage().contains(QString::fromUtf8(name)))
                << c.what << ": " << name << " in " << reply.errorMessage().toStdString();
        }
        EXPECT_LT(reply.errorMessage().size(), 1000)
            << c.what << ": the message quotes, not copies";
        EXPECT_EQ(state(), before) << c.what;
    }

    // -5 is below 0, and 1000000000 and 10000 are above 9999; all three are refused with the range
    // "0 to 9999".
    const struct {
        const char* name;
        QVariant value;
    } margins[] = {{"MaeYohaku", QStringLiteral("-5")},
                   {"AtoYohaku", QStringLiteral("1000000000")},
                   {"MaeYohaku", 10000}};
    for (const auto& m : margins) {
        const QDBusMessage reply = client.SetProperty(chart, m.name, m.value);
        EXPECT_EQ(reply.errorName(), kInvalid) << m.name << " " << m.value.toString().toStdString();
        EXPECT_TRUE(reply.errorMessage().contains(QStringLiteral("0 to 9999")))
            << reply.errorMessage().toStdString();
        EXPECT_EQ(state(), before) << m.name;
    }

    // A call of an interface the chart does not have is served by none of its members.
    QDBusMessage wrong = QDBusMessage::createMethodCall(
        kService, chart, QStringLiteral("org.example.Other"), QStringLiteral("ClearLine"));
    wrong.setArguments({V("3"), V("3")});
    EXPECT_EQ(client.Send(wrong, 30000).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"));
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, chart, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({QStringLiteral("org.example.Other"), QStringLiteral("InsertLine")});
    EXPECT_EQ(client.Send(get, 30000).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"));
    // The same holds at the application's root object, not only at the chart.
    QDBusMessage app = QDBusMessage::createMethodCall(
        kService, kRoot, QStringLiteral("org.example.Other"), QStringLiteral("NewDocument"));
    EXPECT_EQ(client.Send(app, 30000).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"));
    // None of the three refused calls reached a member, so the chart still saves the same bytes.
    EXPECT_EQ(state(), before);

    // The values at the edges of the ranges are taken.
    std::string sixtyFour;
    for (int i = 0; i < 64; ++i) {
        sixtyFour += "い";
    }
    // Order matters here: LineChange 150 runs before the ruled line on row 149, which the chart
    // has only after that count.
    const struct {
        const char* what;
        const char* member;
        QVariantList args;
    } taken[] = {
        {"a title of 64 full-width characters", "HeaderItemSet", {V("工事名称"), V(sixtyFour)}},
        {"a process name of 64 full-width characters",
         "TakeInData",
         {V("2027/04/01"), V("2027/09/30"), V(sixtyFour), V("")}},
        {"an event on the period's last day",
         "TakeInData",
         {V("2027/09/30"), V(""), V("e"), V("")}},
        {"the last row count", "LineChange", {V("150")}},
        {"every row to clear", "ClearLine", {V("0"), V("999")}},
        {"a ruled line of type 5 on the last row",
         "ModifyKeisenType",
         {V("149"), V("0"), V("7"), V("5")}},
        {"a full period item", "HeaderItemSet", {V("_!KIKAN_DATA!_"), V("2028,4,1,2028,8,31")}},
    };
    // Each edge value must be taken with the answer -1; unlike the refused tables, these change
    // the chart, so no state comparison follows.
    for (const auto& t : taken) {
        const QDBusMessage reply = client.Call(chart, t.member, t.args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << t.what << ": " << reply.errorMessage().toStdString();
        EXPECT_EQ(reply.arguments().value(0), I2(-1)) << t.what;
    }
    // 9999 is the top of the margin range, accepted as a string.
    EXPECT_EQ(client.SetProperty(chart, "MaeYohaku", QStringLiteral("9999")).type(),
              QDBusMessage::ReplyMessage);
    // The title reads back in full, so the 128-byte value was stored, not cut.
    EXPECT_EQ(client.Answer(chart, "HeaderItemGet", {V("工事名称")}).toString(),
              QString::fromUtf8(sixtyFour.c_str()));
}

// The insertion row is set through every integer width and as strings, and each setting is proved
// by an event taken in on that row.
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
        // Whatever type the row was sent as, it reads back as an int16.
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
    // expected now holds 13, 12, 7, 6, 2, 39, 0, 21, 22, in the order the events were taken in.
    expected.insert(expected.end(), {21, 22});
    ASSERT_EQ(client.Answer(chart, "RegularizeData"), I2(-1));
    // After RegularizeData the event list follows the order the events were taken in, not row
    // order, so the rows must match expected exactly.
    EXPECT_EQ(EventRows(), expected);

    // Numbers of the members' own as integers too.
    EXPECT_EQ(client.Answer(chart, "AddKoumokuData",
                            {Variant(QVariant::fromValue(short(2))), Variant(0), V("基礎")}),
              I2(-1));
    // One bound as an int and one as a string clear rows 21 to 22, the two events taken in by
    // gdbus, which are the last two in expected.
    EXPECT_EQ(client.Answer(chart, "ClearLine", {Variant(21), V("22")}), I2(-1));
    expected.resize(expected.size() - 2);
    EXPECT_EQ(EventRows(), expected) << "rows 21 and 22 cleared, counted from 0 as set";
    // The close option as an integer; clearing chart stops TearDown from closing it a second time.
    EXPECT_EQ(client.Answer(chart, "DocClose", {Variant(0)}), I2(-1));
    chart.clear();
}

} // namespace
} // namespace tembra::test
