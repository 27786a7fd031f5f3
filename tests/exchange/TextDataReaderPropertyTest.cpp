// Damaged text data files through the program's open: a valid file with one byte changed,
// inserted or removed, or cut short. The open refuses it with a message, asks about a line, or
// takes it without a word; a file taken without a word and saved as a chart with no edit gives
// back, opened again, the values the file holds, read here by rules of this test's own: the
// period, the rows, every process's dates and rows and every event's date, row and text. A
// number the file does not hold exactly (a foreign byte in it, a field left empty), a colour
// that is neither a name nor such a number, or a quote without its end must have been said.
//
// TEMBRA_PROPERTY_SEEDS=n runs n seeds; TEMBRA_PROPERTY_FIRST_SEED=k replays seed k.
#include "ExchangeFixture.h"

#include "model/Event.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "model/SyokiSet.h"
#include "model/Utility.h"
#include "support/FileDamage.h"
#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;
using test::J;

// A small file of every record kind, as a producer of the form writes it.
std::string ValidTextData() {
    return J("; a chart\r\n"
             "0,TEMBRA_TXT,1\r\n"
             "1,0,A3\r\n"
             "1,1,2027/4/1,2027/7/31,1\r\n"
             "1,2,40\r\n"
             "1,3,2027/4/29,,2027/5/3\r\n"
             "1,4,0,20\r\n"
             "2,0,\"題名, 一\"\r\n"
             "2,1,現場\r\n"
             "3,0,2,2027/4/5,2027/4/9,2,5,9,1,2,3,Red\r\n"
             "3,1,8,1,100,Green,13,0,200,Magenta\r\n"
             "3,2,1,12,\"用語\"\"A\",2,1,1,0,1,1,1,yellow\r\n"
             "3,0,4,2027/4/12,2027/4/20,3,6,8,0,0,0,65280\r\n"
             "3,0,9,2027/5/6,2027/5/14,7,7,0,0,0,2,255\r\n"
             "4,0,2027/4/15,3,0,20,行事,2,1,1,1,0,255\r\n"
             "4,0,2027/6/1,12,1,10,\"検査,一\",0,0,0,0,1,Cyan\r\n"
             "5,0,3,30,30\r\n"
             "5,1,2,3,0,14,項目,1,0,1,Cyan\r\n");
}

// ---- The test's own reading of the file ---------------------------------------------------------

struct ExpectedProcess {
    CTime start;
    CTime end;
    int startRow = 0;
    int endRow = 0;
};
struct ExpectedEvent {
    CTime date;
    int row = 0;
    std::string text;
};
// The values the file holds, and whether every number and text the reader takes from it is
// written whole.
struct ExpectedChart {
    std::optional<CTime> start;
    std::optional<CTime> end;
    std::optional<int> rows;
    std::vector<ExpectedProcess> processes;
    std::vector<ExpectedEvent> events;
    bool whole = true;
};

bool LeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The fields of a line: a double quote opens and closes quoting (two in a row inside give one),
// a comma outside quoting ends a field, a double-byte character is never split. Nothing when a
// quote is left open.
std::optional<std::vector<std::string>> Split(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (LeadByte(static_cast<unsigned char>(c)) && i + 1 < line.size()) {
            fields.back() += line.substr(i, 2);
            ++i;
        } else if (c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    return fields;
}

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n';
}

// A whole number: blanks, a sign, digits (at most nine), blanks, and nothing else.
std::optional<long long> Number(const std::string& field) {
    std::size_t i = 0;
    while (i < field.size() && Blank(field[i])) {
        ++i;
    }
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    long long value = 0;
    std::size_t digits = 0;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') {
        value = value * 10 + (field[i] - '0');
        ++digits;
        ++i;
    }
    while (i < field.size() && Blank(field[i])) {
        ++i;
    }
    if (digits == 0 || digits > 9 || i != field.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<CTime> Date(const std::string& field) {
    std::vector<std::string> parts(1);
    for (const char c : field) {
        if (c == '/') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    if (parts.size() != 3) {
        return std::nullopt;
    }
    const auto y = Number(parts[0]);
    const auto m = Number(parts[1]);
    const auto d = Number(parts[2]);
    if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1) {
        return std::nullopt;
    }
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (*y % 4 == 0 && *y % 100 != 0) || *y % 400 == 0;
    if (*d > days[*m - 1] + (*m == 2 && leap ? 1 : 0)) {
        return std::nullopt;
    }
    const CTime date(static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*d));
    if (date < GetMinDate() || date > GetMaxDate()) {
        return std::nullopt;
    }
    return date;
}

bool Colour(const std::string& field) {
    std::string lower;
    for (const char c : field) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* name : {"black", "red", "green", "magenta", "cyan", "yellow"}) {
        if (lower == name) {
            return true;
        }
    }
    return Number(field).has_value();
}

ExpectedChart Expect(const std::string& file) {
    ExpectedChart chart;
    // A line ends at "\n", "\r\n" or a lone "\r".
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n') {
            continue;
        }
        if (file[i] == '\n' || file[i] == '\r') {
            lines.emplace_back();
        } else {
            lines.back() += file[i];
        }
    }
    const auto need = [&chart](bool whole) { chart.whole = chart.whole && whole; };
    bool header = true;
    for (std::string line : lines) {
        std::size_t first = 0;
        while (first < line.size() && Blank(line[first])) {
            ++first;
        }
        line.erase(0, first);
        if (line.empty() || line[0] == ';') {
            continue;
        }
        const auto split = Split(line);
        if (!split) {
            need(false);
            continue;
        }
        const std::vector<std::string>& f = *split;
        const auto at = [&f](std::size_t i) { return i < f.size() ? f[i] : std::string("?"); };
        if (header) {
            header = false;
            continue; // its version is kept nowhere
        }
        const std::string kind = at(0) + "," + at(1);
        if (kind == "1,1") {
            const auto start = Date(at(2));
            const auto end = Date(at(3));
            need(start && end);
            if (start && end) {
                chart.start = std::min(*start, *end);
                chart.end = std::max(*start, *end);
            }
        } else if (kind == "1,2") {
            const auto rows = Number(at(2));
            need(rows.has_value());
            if (rows) {
                chart.rows = static_cast<int>(*rows);
            }
        } else if (kind == "1,3") {
            for (std::size_t i = 2; i < f.size(); ++i) {
                need(f[i].empty() || Date(f[i]).has_value());
            }
        } else if (kind == "1,4") {
            need(Number(at(3)).has_value());
        } else if (kind == "3,0") {
            const auto start = Date(at(3));
            const auto end = Date(at(4));
            const auto startRow = Number(at(5));
            const auto endRow = Number(at(6));
            need(start && end && startRow && endRow && Colour(at(11)));
            const auto style = Number(at(2));
            if (style == 4) {
                need(Number(at(7)).has_value());
            }
            if (start && end && startRow && endRow) {
                chart.processes.push_back(
                    {*start, *end, static_cast<int>(*startRow) - 1, static_cast<int>(*endRow) - 1});
            }
        } else if (kind == "3,1") {
            need(Number(at(4)) && Colour(at(5)) && Number(at(8)) && Colour(at(9)));
        } else if (kind == "3,2") {
            need(Number(at(3)) && Colour(at(12)));
        } else if (kind == "4,0") {
            const auto date = Date(at(2));
            const auto row = Number(at(3));
            need(date && row && Number(at(5)) && Colour(at(12)));
            if (date && row) {
                chart.events.push_back(
                    {*date + CTimeSpan(0, 12, 0, 0), static_cast<int>(*row) - 1, at(6)});
            }
        } else if (kind == "5,0") {
            const auto levels = Number(at(2));
            need(levels.has_value());
            for (long long i = 0; levels && i + 1 < *levels && 3 + i < (long long)f.size(); ++i) {
                need(f[static_cast<std::size_t>(3 + i)].empty() ||
                     Number(f[static_cast<std::size_t>(3 + i)]).has_value());
            }
        } else if (kind == "5,1") {
            need(Number(at(2)) && Number(at(3)) && Number(at(5)) && Colour(at(10)));
        }
    }
    return chart;
}

// ---- The test -----------------------------------------------------------------------------------

class TextDataReaderPropertyTest : public test::ExchangeFixture {
protected:
    struct Closing {
        void operator()(CTembraDoc* document) const {
            document->OnCloseDocument();
            delete document;
        }
    };
    using Chart = std::unique_ptr<CTembraDoc, Closing>;

    Chart OpenChart(const fs::path& path) { return Chart(Open(path).release()); }

    // The chart's values against the file's, each difference named.
    static std::vector<std::string> Differences(CTembraDoc& chart, const ExpectedChart& file) {
        std::vector<std::string> found;
        const CSyokiSet& settings = chart.GetState().GetSyokiSet();
        if (file.start && settings.GetStartDate() != *file.start) {
            found.push_back("the period's start");
        }
        if (file.end && settings.GetEndDate() != *file.end) {
            found.push_back("the period's end");
        }
        if (file.rows && settings.GetLastRow() != *file.rows - 1) {
            found.push_back("the rows");
        }
        std::vector<ExpectedProcess> processes;
        std::vector<ExpectedEvent> events;
        for (POSITION pos = chart.GetState().GetHeadObjPosition(); pos != nullptr;) {
            CDataHeader* object = chart.GetState().GetNextObj(pos);
            if (const CKoutei* p = AsKoutei(object)) {
                processes.push_back(
                    {p->GetStartTime(), p->GetEndTime(), p->GetStartRow(), p->GetEndRow()});
            } else if (const CEvent* e = AsEvent(object)) {
                events.push_back({e->GetStartDate(), e->GetStartRow(), e->GetText()});
            }
        }
        if (processes.size() != file.processes.size()) {
            found.push_back("the number of processes");
        }
        for (std::size_t i = 0; i < processes.size() && i < file.processes.size(); ++i) {
            const ExpectedProcess& a = processes[i];
            const ExpectedProcess& b = file.processes[i];
            if (a.start != b.start || a.end != b.end || a.startRow != b.startRow ||
                a.endRow != b.endRow) {
                found.push_back("process " + std::to_string(i + 1));
            }
        }
        if (events.size() != file.events.size()) {
            found.push_back("the number of events");
        }
        for (std::size_t i = 0; i < events.size() && i < file.events.size(); ++i) {
            const ExpectedEvent& a = events[i];
            const ExpectedEvent& b = file.events[i];
            if (a.date != b.date || a.row != b.row || a.text != b.text) {
                found.push_back("event " + std::to_string(i + 1));
            }
        }
        return found;
    }
};

TEST_F(TextDataReaderPropertyTest, AFileTakenWithoutAWordSavesItsValues) {
    const std::string valid = ValidTextData();
    {
        // The file as it is: taken without a word, every value as this test reads it.
        const ExpectedChart expected = Expect(valid);
        ASSERT_TRUE(expected.whole);
        ASSERT_EQ(expected.processes.size(), 3u);
        ASSERT_EQ(expected.events.size(), 2u);
        Chart chart = OpenChart(files.Write("valid.psv", valid));
        ASSERT_NE(chart, nullptr);
        ASSERT_TRUE(Messages().empty()) << ::testing::PrintToString(MessageTexts());
        EXPECT_EQ(Differences(*chart, expected), std::vector<std::string>{});
    }

    int refused = 0;
    int worded = 0;
    int taken = 0;
    const test::SeedRange seeds = test::PropertySeeds(300);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        std::mt19937 random(seed);
        const test::DamagedFile damaged = test::Damaged(valid, random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + damaged.Describe());
        const fs::path path = files.Write("damaged.psv", damaged.bytes);

        ui->ClearRecords();
        Chart chart = OpenChart(path);
        if (!chart) {
            ++refused;
            EXPECT_FALSE(Messages().empty()) << "refused without a message";
            continue;
        }
        if (!Messages().empty() || chart->GetState().IsReadOnly()) {
            ++worded;
            continue;
        }
        ++taken;
        const ExpectedChart expected = Expect(damaged.bytes);
        EXPECT_TRUE(expected.whole)
            << "a value not written whole was taken without a word: " << damaged.Around();
        // Saved as a chart with no edit, and opened again.
        const fs::path saved = files.File("saved.tbr");
        ASSERT_TRUE(chart->DoSave(saved.string(), TRUE))
            << ::testing::PrintToString(MessageTexts());
        chart.reset();
        Chart back = OpenChart(saved);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Differences(*back, expected), std::vector<std::string>{}) << damaged.Around();
    }
    std::printf("text data: %d refused, %d asked or read-only, %d taken\n", refused, worded, taken);
}

} // namespace
} // namespace tembra
