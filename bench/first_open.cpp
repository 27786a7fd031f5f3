// The first open of a chart in a fresh process: the chain chart (support/BenchChainChart.h) of
// 1,000 and of 10,000 processes with their relation lines, opened by a process of its own that
// this program starts afresh for every iteration and that ends as soon as the open is done. The
// time is the whole process's, from its start (the loader, the libraries, the heap's first pages)
// until it has ended: what a user waits for when the program starts on a chart, which a warm open
// inside a running process does not show.
//
// BM_FirstOpen: the chart read into a document and its page laid out (the chart's core, no window).
// BM_FirstOpenIntoWindow: the chart read and shown in a chart window of 1920 x 1080 pixels on the
// offscreen platform, up to its first paint. Goal: under 100 ms at 10,000.
//
// Counters (per open): "page_faults", the process's page faults (minor and major, which the
// machine's load does not change), and "cpu_ms", its user and system time; and where the wall
// time went: "start_ms" from the start until the program's main (the loader: the libraries mapped
// and relocated, their static set-up), "setup_ms" the program's set-up before the open (its
// folders and settings; Qt's application object and platform for the window), "read_ms" the
// chart file read into the document, and "show_ms" the page laid out or the window shown and
// painted.
//
// The process that opens is this program started with the arguments --open-once core|window FILE.
#include "document/TembraDoc.h"
#include "model/SyokiSet.h"
#include "platform/HeapPolicy.h"
#include "platform/qt/QtDC.h"
#include "render/KouteiLabels.h"
#include "render/PageLayout.h"
#include "support/BenchChainChart.h"
#include "support/BenchChartWindow.h"
#include "support/BenchFolders.h"
#include "support/BenchViewApplication.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace tembra;
namespace fs = std::filesystem;

constexpr char kChildFlag[] = "--open-once";

// The moments the opening process passed, on the clock every process of the machine shares: its
// main, the end of its set-up, the chart read, the open done. The process writes them on its
// standard output at its end.
struct Moments {
    std::int64_t main = 0;
    std::int64_t ready = 0;
    std::int64_t read = 0;
    std::int64_t done = 0;
};
Moments moments;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The chart files, written once for the life of the benchmark.
class Charts {
public:
    const fs::path& File(int processes) {
        fs::path& file = m_files[processes];
        if (file.empty()) {
            CTembraDoc chart;
            chart.OnNewDocument();
            bench::BenchChainChart::Fill(chart, processes);
            file = m_folders.Dir() / ("chain" + std::to_string(processes) + ".tbr");
            if (!chart.OnSaveDocument(file.string())) {
                std::fputs("first_open: the chart was not saved\n", stderr);
                std::abort();
            }
            chart.OnCloseDocument();
        }
        return file;
    }

private:
    bench::BenchFolders m_folders;
    std::map<int, fs::path> m_files;
};

Charts& Files() {
    static Charts charts;
    return charts;
}

// ---- The process that opens ---------------------------------------------------------------------

class OpenedPage : public IPageLayoutView {
public:
    explicit OpenedPage(CTembraDoc& doc) : m_doc(doc) {}
    IPageLayoutDocument* GetLayoutDocument() const override {
        return DocumentSeam<IPageLayoutDocument>(&m_doc);
    }
    CPageLayout layout;

private:
    CTembraDoc& m_doc;
};

int OpenCore(const std::string& file) {
    bench::BenchFolders folders;
    CTembraDoc doc;
    moments.ready = Now();
    if (!doc.OnOpenDocument(file) || doc.GetState().GetObjCount() == 0) {
        return 1;
    }
    moments.read = Now();
    OpenedPage page(doc);
    page.layout.Init(&page);
    return page.layout.GetPageRect().Width() > 0 ? 0 : 1;
}

int OpenIntoWindow(int argc, char** argv, const std::string& file) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    bench::BenchFolders folders([] { return std::unique_ptr<CDC>(CQtDC::ForScreen()); });
    InstallFontSubstitutions();
    bench::BenchViewApplication app;
    CTembraDoc doc;
    moments.ready = Now();
    if (!doc.OnOpenDocument(file) || doc.GetState().GetObjCount() == 0) {
        return 1;
    }
    moments.read = Now();
    CTembraFrame frame(doc, app);
    bench::ShowAtClientSize(frame, QSize(1920, 1080));
    frame.Pane(0, 0)->viewport()->repaint();
    return 0;
}

// The open, then the end of the process at once: what the system takes back at the end is not the
// open's time.
[[noreturn]] void OpenOnce(int argc, char** argv) {
    // The heap as the program sets it up at its start.
    tembra::TakeHeapInLargePages();
    const std::string mode = argv[2];
    const std::string file = argv[3];
    const int status = mode == "window" ? OpenIntoWindow(argc, argv, file) : OpenCore(file);
    moments.done = Now();
    std::printf("%lld %lld %lld %lld\n", static_cast<long long>(moments.main),
                static_cast<long long>(moments.ready), static_cast<long long>(moments.read),
                static_cast<long long>(moments.done));
    std::fflush(nullptr);
    std::_Exit(status);
}

// ---- The benchmarks -----------------------------------------------------------------------------

void FirstOpen(benchmark::State& state, const char* mode) {
    const std::string file = Files().File(static_cast<int>(state.range(0))).string();
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {self, kChildFlag, mode, file};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // The opening process writes its moments into a pipe; its own messages (Qt's about the
    // offscreen platform) stay off the table, and its failure shows in its status.
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    double faults = 0;
    double cpu = 0;
    double phases[4] = {};
    for (auto _ : state) {
        const std::int64_t start = Now();
        pid_t pid = 0;
        if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("the opening process did not start");
            break;
        }
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the chart did not open");
            break;
        }
        const std::int64_t end = Now();
        state.SetIterationTime(static_cast<double>(end - start) / 1e9);
        char line[128] = {};
        const ssize_t got = read(pipe[0], line, sizeof line - 1);
        long long at[4] = {};
        if (got <= 0 ||
            std::sscanf(line, "%lld %lld %lld %lld", &at[0], &at[1], &at[2], &at[3]) != 4) {
            state.SkipWithError("the opening process told no moments");
            break;
        }
        const long long from[4] = {start, at[0], at[1], at[2]};
        for (int i = 0; i < 4; ++i) {
            phases[i] += static_cast<double>(at[i] - from[i]) / 1e6;
        }
        faults += static_cast<double>(usage.ru_minflt + usage.ru_majflt);
        cpu +=
            1000.0 * (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[0]);
    close(pipe[1]);
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    const char* names[4] = {"start_ms", "setup_ms", "read_ms", "show_ms"};
    for (int i = 0; i < 4; ++i) {
        state.counters[names[i]] =
            benchmark::Counter(phases[i], benchmark::Counter::kAvgIterations);
    }
}

void BM_FirstOpen(benchmark::State& state) {
    FirstOpen(state, "core");
}
BENCHMARK(BM_FirstOpen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_FirstOpenIntoWindow(benchmark::State& state) {
    FirstOpen(state, "window");
}
BENCHMARK(BM_FirstOpenIntoWindow)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    moments.main = Now();
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) {
        OpenOnce(argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
