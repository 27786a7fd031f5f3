// Writes one generated schedule (support/BenchGeneratedChart.h) of n processes in the forms of
// the programs the print comparison times: the chart file Tembra prints (chart.tbr), the same
// processes as a GNOME Planner project (chart.planner: its XML file form, each process a task of
// the same name, start and length) and as a PlantUML Gantt diagram (chart.puml).
//
// Usage: bench_peer_schedules N FOLDER
#include "BenchFolders.h"
#include "BenchGeneratedChart.h"
#include "document/TembraDoc.h"
#include "model/Koutei.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace tembra;
namespace fs = std::filesystem;

// One row of the peer files: a process's name, its start and its length in whole days.
struct Task {
    std::string name;
    CTime start;
    int days = 0;
};

std::string Ymd(const CTime& t, const char* format) {
    return t.Format(format);
}

// Writes a Planner project whose default week puts every weekday on day type 0, with a 0000 to
// 2359 interval, followed by one task per entry of the vector.
void WritePlanner(const fs::path& file, const std::vector<Task>& tasks) {
    std::ofstream out(file);
    out << "<?xml version=\"1.0\"?>\n"
           "<project name=\"Bench\" company=\"\" manager=\"\" phase=\"\" "
           "project-start=\"20100101T000000Z\" mrproject-version=\"2\" calendar=\"1\">\n"
           "  <properties/>\n  <phases/>\n  <calendars>\n    <day-types>\n"
           "      <day-type id=\"0\" name=\"Working\" description=\"A working day\"/>\n"
           "      <day-type id=\"1\" name=\"Nonworking\" description=\"A non working day\"/>\n"
           "      <day-type id=\"2\" name=\"Use base\" description=\"Use the base calendar\"/>\n"
           "    </day-types>\n    <calendar id=\"1\" name=\"Default\">\n"
           "      <default-week mon=\"0\" tue=\"0\" wed=\"0\" thu=\"0\" fri=\"0\" sat=\"0\" "
           "sun=\"0\"/>\n      <overridden-day-types>\n"
           "        <overridden-day-type id=\"0\">\n"
           "          <interval start=\"0000\" end=\"2359\"/>\n"
           "        </overridden-day-type>\n      </overridden-day-types>\n"
           "      <days/>\n    </calendar>\n  </calendars>\n  <tasks>\n";
    // Task ids start at 1 and follow the vector's order.
    int id = 1;
    for (const Task& task : tasks) {
        // The end is the start plus the whole days, so a 9-day task from 2010-01-01 ends on
        // 2010-01-10.
        const CTime end = task.start + CTimeSpan(task.days, 0, 0, 0);
        const std::string start = Ymd(task.start, "%Y%m%dT000000Z");
        // Work is given in seconds, days times 86400 (9 days gives 777600). The start is pinned by
        // a must-start-on constraint at the same time stamp.
        out << "    <task id=\"" << id++ << "\" name=\"" << task.name << "\" note=\"\" work=\""
            << task.days * 86400 << "\" start=\"" << start << "\" end=\""
            << Ymd(end, "%Y%m%dT000000Z") << "\" work-start=\"" << start
            << "\" percent-complete=\"0\" priority=\"0\" type=\"normal\" "
               "scheduling=\"fixed-work\">\n      <constraint type=\"must-start-on\" time=\""
            << start << "\"/>\n    </task>\n";
    }
    out << "  </tasks>\n  <resource-groups/>\n  <resources/>\n  <allocations/>\n</project>\n";
}

// Writes one PlantUML line per task, such as "[Work 0] starts 2010-01-01 and lasts 9 days".
void WritePlantUml(const fs::path& file, const std::vector<Task>& tasks) {
    std::ofstream out(file);
    out << "@startgantt\nProject starts 2010-01-01\n";
    for (const Task& task : tasks) {
        out << "[" << task.name << "] starts " << Ymd(task.start, "%Y-%m-%d") << " and lasts "
            << task.days << " days\n";
    }
    out << "@endgantt\n";
}

} // namespace

int main(int argc, char** argv) {
    // std::atoi gives 0 for text that is not a number, so a count like "abc" is rejected with the
    // usage exit code 2, as is a missing argument.
    if (argc != 3 || std::atoi(argv[1]) <= 0) {
        std::fputs("usage: bench_peer_schedules N FOLDER\n", stderr);
        return 2;
    }
    const int processes = std::atoi(argv[1]);
    const fs::path folder = argv[2];
    std::error_code ec;
    // The error_code overload does not throw, and an existing folder is accepted as it is.
    fs::create_directories(folder, ec);
    bench::BenchFolders folders;
    CTembraDoc chart;
    chart.OnNewDocument();
    bench::GeneratedSchedule::Fill(chart, processes);
    std::vector<Task> tasks;
    int n = 0;
    // GetNextObj moves pos on before the type check, so the continue below still advances through
    // the list.
    for (POSITION pos = chart.GetState().GetHeadObjPosition(); pos != nullptr;) {
        const CDataHeader* object = chart.GetState().GetNextObj(pos);
        if (object->GetType() != kTypeKoutei) {
            continue;
        }
        const auto* process = static_cast<const CKoutei*>(object);
        // The span between end and start is cut to whole days by GetDays.
        const auto days = (process->GetEndTime() - process->GetStartTime()).GetDays();
        // n counts processes only, so the names run Work 0, Work 1 and so on in list order,
        // whatever other objects lie between them.
        tasks.push_back(
            {"Work " + std::to_string(n++), process->GetStartTime(), static_cast<int>(days)});
    }
    // A failed save ends the run with exit code 1 before either peer file is written.
    if (!chart.OnSaveDocument((folder / "chart.tbr").string())) {
        std::fputs("bench_peer_schedules: the chart was not saved\n", stderr);
        return 1;
    }
    // The tasks hold their own copies of names and times, so closing the document leaves them
    // intact for the two writers.
    chart.OnCloseDocument();
    WritePlanner(folder / "chart.planner", tasks);
    WritePlantUml(folder / "chart.puml", tasks);
    return 0;
}
