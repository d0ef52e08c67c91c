// SPDX-License-Identifier: Zlib
// Start-up of the Windows build under Wine: sferon-demo.exe against the
// minimal Win32 + WGL program (bench/windows/MinimalWglWindow.cpp), which
// draws the same first frame, each started as `wine PROGRAM.exe` and timed
// from that exec to the first screenshot row of its window that shows the
// scene, as the Linux start-up row is. Wine's own start is in both figures.
// Runs on the X server of DISPLAY with the Wine prefix of WINEPREFIX, on a
// wineserver kept running for the series (run-windows-bench.sh sets these
// up), after one start of each that is not counted: a prefix's first start
// is Wine's set-up, not the program's.
//   sferon-bench-windows-startup [--table=PATH] [--runs=N] DEMO.exe MINIMAL.exe
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchTable.h"
#include "ChildProcess.h"
#include "ProcessProbe.h"
#include "Stats.h"
#include "XClient.h"

namespace sferon::bench {
namespace {

constexpr double kTarget = 1.10;
constexpr double kTimeoutSeconds = 60.0;

// Exec of `wine program` to its first picture on the screen, in ms; the
// program is ended (with every thread Wine gave it) before this returns.
double StartUpMs(test::XClient& x, const std::string& program) {
  test::ChildProcess::Options options;
  options.path = "wine";
  options.args = {program};
  const auto spawned = std::chrono::steady_clock::now();
  test::ChildProcess child(options);
  const test::WindowId window = WaitForPicture(x, child.Pid(), ShowsScene, kTimeoutSeconds);
  const double ms = Ms(std::chrono::steady_clock::now() - spawned);
  if (!window)
    throw std::runtime_error(program + " showed no frame (" + child.CurrentStatus().Describe() +
                             "): " + child.Stderr());
  child.Kill(SIGKILL, 5.0);
  // Its windows are gone once the X server has seen the connection close.
  test::WaitUntil([&] { return x.FindWindowsByPid(child.Pid()).empty(); }, 10);
  return ms;
}

}  // namespace
}  // namespace sferon::bench

int main(int argc, char** argv) {
  using namespace sferon::bench;
  TakeTableArgument(argc, argv);
  int runs = 15;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--runs=", 7) == 0)
      runs = std::max(1, std::atoi(argv[i] + 7));
    else
      programs.push_back(argv[i]);
  }
  const char* display = std::getenv("DISPLAY");
  if (programs.size() != 2 || !display || !std::getenv("WINEPREFIX")) {
    std::fprintf(stderr,
                 "usage: DISPLAY=... WINEPREFIX=... %s [--table=PATH] [--runs=N] DEMO.exe MINIMAL.exe\n",
                 argv[0]);
    return 2;
  }
  try {
    sferon::test::XClient x(display);
    for (const std::string& p : programs) StartUpMs(x, p);
    std::vector<double> ms[2];
    TakeTurns(runs, [&](int which) { ms[which].push_back(StartUpMs(x, programs[which])); });
    PrintRuns("sferon-demo.exe start-up ms, Wine", ms[0]);
    PrintRuns("minimal Win32 start-up ms, Wine", ms[1]);
    const double ratio = Median(ms[0]) / Median(ms[1]);
    AddRow({"Start-up, Windows under Wine (openbox on Xvfb)",
            Format("%.3f (sferon-demo.exe %.1f ms, minimal Win32 + WGL program %.1f ms; exec of `wine "
                   "PROGRAM.exe` to the first frame on the screen, Wine's own start in both, on a running "
                   "wineserver after one untimed start of each; medians of %d alternating runs)",
                   ratio, Median(ms[0]), Median(ms[1]), runs),
            "at most 1.10", ratio <= kTarget});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sferon-bench-windows-startup: %s\n", e.what());
    return 1;
  }
  return 0;
}
