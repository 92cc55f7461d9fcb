// Start-up of the main window against a bare Qt window with the same widgets: the time from the
// process's start (the moment before it is spawned, loading of the program and its libraries
// included) to the first frame shown, and the peak memory, offscreen. Each run is a fresh process,
// since neither font registration nor peak memory can be undone inside one; the two windows run in
// pairs, one right after the other, so that a change in the machine's load meets both alike.
#include "PDLMain.h"
#include "Program.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

extern char **environ;

namespace {

using TClock = std::chrono::steady_clock;

// The same components as the main window, kind for kind, as plain Qt widgets in a grid.
std::unique_ptr<QWidget> BareWindow() {
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(742, 601);
    int serial = 0;
    const auto named = [&serial](QWidget *widget) {
        widget->setObjectName(QStringLiteral("W%1").arg(++serial));
        return widget;
    };
    auto *panel1 = named(new QFrame(window.get()));
    panel1->setGeometry(0, 0, 742, 601);
    auto *panel3 = named(new QFrame(panel1));
    panel3->setGeometry(1, 1, 740, 598);
    const struct {
        int Labels, Edits, Combos, Checks, Top, Height;
    } groups[] = {{12, 10, 3, 2, 13, 170},
                  {8, 8, 0, 0, 201, 144},
                  {6, 7, 0, 0, 359, 140},
                  {3, 0, 0, 0, 513, 70}};
    for (const auto &g : groups) {
        auto *group = named(new QGroupBox(QStringLiteral("Group"), panel3));
        group->setGeometry(14, g.Top, 710, g.Height);
        int cell = 0;
        const auto place = [&cell](QWidget *widget) {
            widget->setGeometry(8 + cell % 4 * 170, 20 + cell / 4 * 14, 160, 13);
            ++cell;
        };
        for (int i = 0; i < g.Labels; ++i)
            place(named(new QLabel(QStringLiteral("Label %1:").arg(i), group)));
        for (int i = 0; i < g.Edits; ++i)
            place(named(new QLineEdit(QStringLiteral("0,00"), group)));
        for (int i = 0; i < g.Combos; ++i) {
            auto *combo = new QComboBox(group);
            combo->addItems({QStringLiteral("1"), QStringLiteral("2")});
            place(named(combo));
        }
        for (int i = 0; i < g.Checks; ++i)
            place(named(new QCheckBox(QStringLiteral("Check"), group)));
    }
    return window;
}

int NamedWidgets(const QWidget &window) {
    const auto all = window.findChildren<QWidget *>();
    return static_cast<int>(std::count_if(
        all.begin(), all.end(), [](const QWidget *w) { return !w->objectName().isEmpty(); }));
}

// The first paint of the top-level after show, done and flushed: the first frame.
class TFirstFrame final : public QObject {
public:
    explicit TFirstFrame(QObject *parent) : QObject(parent) {}
    TClock::time_point Shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && !FPainted) {
            FPainted = true;
            // The frame is flushed once the paint has returned to the loop.
            QTimer::singleShot(0, qApp, [this] {
                Shown = TClock::now();
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool FPainted = false;
};

long long Nanoseconds(TClock::time_point time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

// The steady clock is the system's monotonic clock, the same in every process: the child reports
// the moments at which main began and the first frame was shown, and the parent measures both
// from the moment before it spawned the child.
int RunChild(const std::string &kind, int argc, char **argv) {
    const TClock::time_point entered = TClock::now();
    QApplication application(argc, argv);
    std::unique_ptr<QWidget> window;
    if (kind == "form") {
        StartPradolin();
        window = std::make_unique<TFormMain>();
    } else {
        window = BareWindow();
    }
    auto *frame = new TFirstFrame(window.get());
    window->installEventFilter(frame);
    window->show();
    QApplication::exec();
    std::printf("%lld %lld %d\n", Nanoseconds(entered), Nanoseconds(frame->Shown),
                NamedWidgets(*window));
    return 0;
}

struct TRun {
    double FirstFrameMs = 0;
    double BeforeMainMs = 0;
    double ProcessMs = 0;
    double PeakMb = 0;
    int Widgets = -1;
};

double MillisecondsBetween(long long from, long long to) {
    return static_cast<double>(to - from) / 1e6;
}

TRun RunProcess(const char *kind) {
    int out[2];
    if (pipe(out) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char self[] = "/proc/self/exe";
    char option[] = "--child";
    std::string kindArg = kind;
    char *args[] = {self, option, kindArg.data(), nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const TClock::time_point start = TClock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, &actions, nullptr, args, environ) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    TRun run;
    run.ProcessMs = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    run.PeakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    long long entered = 0;
    long long shown = 0;
    int widgets = 0;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
        std::sscanf(text.c_str(), "%lld %lld %d", &entered, &shown, &widgets) == 3) {
        run.Widgets = widgets;
        run.BeforeMainMs = MillisecondsBetween(Nanoseconds(start), entered);
        run.FirstFrameMs = MillisecondsBetween(Nanoseconds(start), shown);
    }
    return run;
}

std::vector<std::pair<TRun, TRun>> Pairs;

// One pair an iteration: the bare window and the main window, first one, then the other, in turn.
void BM_StartUpPair(benchmark::State &state) {
    for (auto _ : state) {
        const bool bareFirst = Pairs.size() % 2 == 0;
        const TRun first = RunProcess(bareFirst ? "bare" : "form");
        const TRun second = RunProcess(bareFirst ? "form" : "bare");
        if (first.Widgets < 0 || second.Widgets < 0) {
            state.SkipWithError("a child process failed");
            return;
        }
        const auto &[bare, form] = bareFirst ? std::pair{first, second} : std::pair{second, first};
        Pairs.emplace_back(bare, form);
        state.SetIterationTime(form.FirstFrameMs / 1000.0);
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Other processes on the machine only ever add time, so the fastest run is the steadiest figure.
double Minimum(std::vector<double> values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

void PrintRatios() {
    if (Pairs.empty())
        return;
    const auto [bare0, form0] = Pairs.front();
    if (bare0.Widgets != form0.Widgets)
        std::printf("warning: %d widgets in the bare window, %d in the main window\n",
                    bare0.Widgets, form0.Widgets);
    std::printf("\n%zu paired runs, %d widgets          bare Qt    main window   ratio "
                "(median of the pairs' ratios for the median)\n",
                Pairs.size(), form0.Widgets);
    for (const auto &[name, field, unit] :
         {std::tuple{"process start to first frame", &TRun::FirstFrameMs, "ms"},
          std::tuple{"  of which before main", &TRun::BeforeMainMs, "ms"},
          std::tuple{"start-up and quit (process)", &TRun::ProcessMs, "ms"},
          std::tuple{"peak memory (RSS)", &TRun::PeakMb, "MB"}}) {
        std::vector<double> bare, form, ratios;
        for (const auto &[b, f] : Pairs) {
            bare.push_back(b.*field);
            form.push_back(f.*field);
            ratios.push_back(f.*field / b.*field);
        }
        std::printf("%-30s median  %7.1f %s %9.1f %s %8.3f\n", name, Median(bare), unit,
                    Median(form), unit, Median(ratios));
        std::printf("%-30s minimum %7.1f %s %9.1f %s %8.3f\n", "", Minimum(bare), unit,
                    Minimum(form), unit, Minimum(form) / Minimum(bare));
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 3 && std::string(argv[1]) == "--child")
        return RunChild(argv[2], argc, argv);
    benchmark::RegisterBenchmark("start_up_pair", BM_StartUpPair)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
