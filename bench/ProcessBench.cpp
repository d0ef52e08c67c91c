// Start-up, memory and idle of the real sferon-demo under an Xvfb of our
// own, against the minimal GL program (MinimalGlWindow.cpp) measured the same
// way in the same run. Each program is started several times, in rotating
// order, and its window watched by screenshots from the moment it was
// spawned.
//
//   start-up  spawn to the first screenshot that shows the program's first
//             frame: the demo's wedges, or the minimal program's colour
//   memory    peak resident size 2 seconds after that frame (the demo
//             spinning all the while)
//   idle      the demo's CPU time over 2 seconds after a click on its window
//             has stopped the spin (no timer runs then); its share while it
//             was spinning is shown beside it, as proof the probe sees work
//
// The minimal program also runs with --draw (one triangle besides the
// clear): not a target, but what the GL driver costs any program that draws.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BenchTable.h"
#include "ChildProcess.h"
#include "MinimalWindow.h"
#include "ProcessProbe.h"
#include "Stats.h"
#include "XServer.h"

namespace sferon::bench {
namespace {

using test::Image;
using test::Rgb;
using SteadyClock = std::chrono::steady_clock;

int g_runs = 7;  // --runs=N
constexpr double kSettleSeconds = 2.0;
constexpr double kIdleSeconds = 2.0;
constexpr double kTimeoutSeconds = 60.0;

std::size_t Area(const Image& shot) { return static_cast<std::size_t>(shot.width) * shot.height; }

// What the middle row of each program's first frame shows.

// The demo: its wedges, whose faces cross the middle in every turn of the
// spin, over a tenth of the row at least.
bool ShowsDemoFrame(const Image& row) {
  const Rgb colours[] = {{255, 255, 0}, {0, 255, 0}, {255, 0, 0}, {0, 0, 255}};
  std::size_t n = 0;
  for (const Rgb& c : colours) n += test::CountPixelsNear(row, c, 16);
  return n >= Area(row) / 10;
}

// The minimal program: its colour, all of the row.
bool ShowsMinimalFrame(const Image& row) {
  const Rgb clear{minimal::kRed, minimal::kGreen, minimal::kBlue};
  return row.width == minimal::kWidth && test::CountPixelsNear(row, clear, 4) == Area(row);
}

// With --draw: its triangle, a quarter of the row across the middle, in its
// colour.
bool ShowsMinimalTriangleFrame(const Image& row) {
  const Rgb clear{minimal::kRed, minimal::kGreen, minimal::kBlue}, red{minimal::kTriangleRed, 0, 0};
  return row.width == minimal::kWidth && test::CountPixelsNear(row, clear, 4) >= Area(row) / 2 &&
         test::CountPixelsNear(row, red, 4) >= Area(row) / 5;
}

struct Program {
  const char* name;
  std::string path;
  std::vector<std::string> args;
  bool (*shows)(const Image&);
  bool isDemo;
};

struct Run {
  double firstFrameMs = -1;
  double peakMb = -1;
  double spinningPercent = -1, idlePercent = -1;  // the demo only
  std::string error;
};

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The CPU share of the process over `seconds` from now, in percent.
double CpuPercentOver(pid_t pid, double seconds, std::string& error) {
  const std::optional<double> cpu0 = CpuSeconds(pid);
  const auto t0 = SteadyClock::now();
  Sleep(seconds);
  const std::optional<double> cpu1 = CpuSeconds(pid);
  const double wall = std::chrono::duration<double>(SteadyClock::now() - t0).count();
  if (!cpu0 || !cpu1) {
    error = "no CPU statistics for process " + std::to_string(pid);
    return -1;
  }
  return std::max(0.0, *cpu1 - *cpu0) / wall * 100;
}

// Stops the demo's spin with a click, then measures; the picture must stand
// still all the while.
double IdlePercent(test::XClient& x, pid_t pid, test::WindowId window, std::string& error) {
  const std::optional<test::Rect> r = x.GetGeometry(window);
  if (!r || !x.ClickAt(r->x + r->width / 2, r->y + r->height / 2)) {
    error = "could not click the demo's window";
    return -1;
  }
  Sleep(0.3);
  const std::optional<Image> before = x.CaptureWindow(window);
  const double percent = CpuPercentOver(pid, kIdleSeconds, error);
  const std::optional<Image> after = x.CaptureWindow(window);
  if (!before || !after || test::CountDifferingPixels(*before, *after) != 0)
    error = "the demo's picture still changed after the click: the spin did not stop";
  return percent;
}

Run Launch(test::XServer& server, test::XClient& x, const Program& program) {
  Run run;
  test::ChildProcess::Options options;
  options.path = program.path;
  options.args = program.args;
  options.setEnv = server.Env();
  options.unsetEnv = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  const auto spawned = SteadyClock::now();
  test::ChildProcess child(options);
  const test::WindowId window = WaitForPicture(x, child.Pid(), program.shows, kTimeoutSeconds);
  const auto shown = SteadyClock::now();
  if (!window) {
    run.error = std::string(program.name) + " showed no frame (" + child.CurrentStatus().Describe() +
                "): " + child.Stderr();
    return run;
  }
  run.firstFrameMs = Ms(shown - spawned);
  if (program.isDemo)
    run.spinningPercent = CpuPercentOver(child.Pid(), kSettleSeconds, run.error);
  else
    Sleep(kSettleSeconds);
  if (const std::optional<long> kb = PeakResidentKb(child.Pid())) run.peakMb = *kb / 1024.0;
  if (program.isDemo && run.error.empty()) run.idlePercent = IdlePercent(x, child.Pid(), window, run.error);
  if (!child.IsRunning())
    run.error = std::string(program.name) + " ended early: " + child.CurrentStatus().Describe();
  child.Kill(SIGTERM, 5.0);
  return run;
}

struct Results {
  std::vector<double> startMs, peakMb, spinningPercent, idlePercent;
};

// The single runs, for judging the medians' spread.
void PrintRuns(const char* name, const std::vector<double>& values) {
  std::printf("%-32s", name);
  for (double v : values) std::printf(" %.3f", v);
  std::printf("\n");
}

void AddRows(const Results& demo, const Results& minimal, const Results& drawing) {
  const double start = Median(demo.startMs) / Median(minimal.startMs);
  AddRow({"Start-up",
          Format("%.3f (sferon-demo %.1f ms, minimal %.1f ms; spawn to first frame on screen, medians of %d; "
                 "minimal with a triangle: %.1f ms)",
                 start, Median(demo.startMs), Median(minimal.startMs), g_runs, Median(drawing.startMs)),
          "at most 1.20", start <= 1.20});
  const double memory = Median(demo.peakMb) / Median(minimal.peakMb);
  AddRow({"Memory",
          Format("%.3f (sferon-demo %.1f MiB, minimal %.1f MiB peak resident, medians of %d; minimal with a "
                 "triangle: %.1f MiB, the demo %.3f of it)",
                 memory, Median(demo.peakMb), Median(minimal.peakMb), g_runs, Median(drawing.peakMb),
                 Median(demo.peakMb) / Median(drawing.peakMb)),
          "at most 1.20", memory <= 1.20});
  const double idle = Median(demo.idlePercent), spinning = Median(demo.spinningPercent);
  AddRow(
      {"Idle",
       Format(
           "%.3f %% CPU (median of %d, %.0f s each, spin stopped, no timer running; %.1f %% while spinning)",
           idle, g_runs, kIdleSeconds, spinning),
       "under 1 %", idle < 1.0 && spinning > idle});
}

}  // namespace
}  // namespace sferon::bench

int main(int argc, char** argv) {
  using namespace sferon::bench;
  TakeTableArgument(argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--runs=", 7) == 0) g_runs = std::max(1, std::atoi(argv[i] + 7));
  const Program programs[] = {
      {"sferon-demo", SFERON_DEMO_PATH, {}, ShowsDemoFrame, true},
      {"minimal", SFERON_MINIMAL_PATH, {}, ShowsMinimalFrame, false},
      {"minimal --draw", SFERON_MINIMAL_PATH, {"--draw"}, ShowsMinimalTriangleFrame, false},
  };
  Results results[3];
  try {
    sferon::test::XServer server;
    sferon::test::XClient x(server.DisplayName());
    // The first start of each loads what later ones find in the page cache.
    for (const Program& p : programs) Launch(server, x, p);
    for (int i = 0; i < g_runs; ++i) {
      for (int k = 0; k < 3; ++k) {
        const int which = (i + k) % 3;
        const Run r = Launch(server, x, programs[which]);
        if (!r.error.empty()) {
          std::fprintf(stderr, "sferon-bench-process: %s\n", r.error.c_str());
          return 1;
        }
        Results& out = results[which];
        out.startMs.push_back(r.firstFrameMs);
        out.peakMb.push_back(r.peakMb);
        out.spinningPercent.push_back(r.spinningPercent);
        out.idlePercent.push_back(r.idlePercent);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sferon-bench-process: %s\n", e.what());
    return 1;
  }
  for (int i = 0; i < 3; ++i) {
    PrintRuns((std::string(programs[i].name) + " start-up ms").c_str(), results[i].startMs);
    PrintRuns((std::string(programs[i].name) + " peak MiB").c_str(), results[i].peakMb);
  }
  PrintRuns("sferon-demo CPU % spinning", results[0].spinningPercent);
  PrintRuns("sferon-demo CPU % idle", results[0].idlePercent);
  AddRows(results[0], results[1], results[2]);
  return 0;
}
