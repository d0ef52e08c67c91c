// SPDX-License-Identifier: Zlib
// The real sferon-demo as a process on an Xvfb of our own, against the
// minimal SDL2 program (MinimalGlWindow.cpp), which draws the same picture
// with the same GL calls and spins it on a 10 ms timer, measured the same
// way in the same run:
//
//   start-up   spawn to the first screenshot row that shows the scene, in
//              alternating runs; under the bare Xvfb and under openbox
//   memory     peak resident size 2 s after the first frame, both spinning
//   spin CPU   both programs spinning side by side: the CPU time of each
//              over the frames it presented (XDamage), demo over minimal
//   hidden     the demo minimized while its spin goes on: its CPU share,
//              on X11 and as a Wayland client (WaylandHidden.h)
//   input      an XTest motion during a left drag until the frame that
//              shows it reaches the window (XDamage)
//   idle       the demo's CPU after a click has stopped the spin
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BenchTable.h"
#include "ChildProcess.h"
#include "DamageWatch.h"
#include "ProcessProbe.h"
#include "Stats.h"
#include "WaylandHidden.h"
#include "XServer.h"

namespace sferon::bench {
namespace {

using test::Image;
using test::Rgb;
using test::WindowId;
using SteadyClock = std::chrono::steady_clock;

int g_runs = 15;  // --runs=N: start-ups of each program, under each server
constexpr double kSettleSeconds = 2.0;
constexpr double kMeasureSeconds = 2.0;
constexpr double kPairSeconds = 3.0;
constexpr double kTimeoutSeconds = 60.0;
constexpr int kPairs = 7;
constexpr int kHiddenRuns = 3;
constexpr int kInputRuns = 4;  // of each program
constexpr int kMovesPerRun = 200;
// The screen has room for two windows of the demo's size side by side.
constexpr int kScreenWidth = 2048, kScreenHeight = 1200, kBesideLeft = 1120;

struct Program {
  const char* name;
  std::string path;
};

double Cpu(pid_t pid) {
  const std::optional<double> cpu = CpuSeconds(pid);
  if (!cpu) throw std::runtime_error("no CPU statistics for process " + std::to_string(pid));
  return *cpu;
}

// A program started and showing its first frame, ended with the object.
class Started {
 public:
  Started(test::XServer& server, test::XClient& x, const Program& program) : x_(x), name_(program.name) {
    test::ChildProcess::Options options;
    options.path = program.path;
    options.setEnv = server.Env();
    options.unsetEnv = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    const auto spawned = SteadyClock::now();
    child_ = std::make_unique<test::ChildProcess>(options);
    window_ = WaitForPicture(x, child_->Pid(), ShowsScene, kTimeoutSeconds);
    startMs_ = Ms(SteadyClock::now() - spawned);
    if (!window_)
      throw std::runtime_error(name_ + " showed no frame (" + child_->CurrentStatus().Describe() +
                               "): " + child_->Stderr());
  }
  ~Started() { child_->Kill(SIGTERM, 5.0); }

  double StartMs() const { return startMs_; }
  pid_t Pid() const { return child_->Pid(); }
  WindowId Window() const { return window_; }
  test::Rect Geometry() const {
    const std::optional<test::Rect> r = x_.GetGeometry(window_);
    if (!r) throw std::runtime_error("no geometry for the window of " + name_);
    return *r;
  }
  void CheckRunning() {
    if (!child_->IsRunning())
      throw std::runtime_error(name_ + " ended early: " + child_->CurrentStatus().Describe());
  }
  // The middle row of the window as on the screen now.
  std::optional<Image> Row() {
    const test::Rect r = Geometry();
    return x_.CaptureRoot({r.x, r.y + r.height / 2, r.width, 1});
  }

 private:
  test::XClient& x_;
  std::string name_;
  std::unique_ptr<test::ChildProcess> child_;
  WindowId window_ = 0;
  double startMs_ = 0;
};

struct StartUps {
  std::vector<double> ms[2], peakMb[2];
};

// Each program `runs` times, in alternating order, after one start of each
// that is not counted (it loads what later ones find in the page cache).
StartUps MeasureStartUps(test::XServer& server, test::XClient& x, const Program (&programs)[2], bool memory) {
  StartUps out;
  for (const Program& p : programs) Started warm(server, x, p);
  TakeTurns(g_runs, [&](int which) {
    Started s(server, x, programs[which]);
    out.ms[which].push_back(s.StartMs());
    if (!memory) return;
    Sleep(kSettleSeconds);
    s.CheckRunning();
    const std::optional<long> kb = PeakResidentKb(s.Pid());
    if (!kb) throw std::runtime_error("no peak resident size");
    out.peakMb[which].push_back(*kb / 1024.0);
  });
  return out;
}

void AddStartUpRow(const char* where, const StartUps& s, const Program (&programs)[2], double target = 1.10) {
  PrintRuns(std::string(programs[0].name) + " start-up ms, " + where, s.ms[0]);
  PrintRuns(std::string(programs[1].name) + " start-up ms, " + where, s.ms[1]);
  const double ratio = Median(s.ms[0]) / Median(s.ms[1]);
  AddRow({Format("Start-up, %s", where),
          Format("%.3f (sferon-demo %.1f ms, %s %.1f ms; spawn to the first frame on the screen, "
                 "medians of %d alternating runs)",
                 ratio, Median(s.ms[0]), programs[1].name, Median(s.ms[1]), g_runs),
          Format("at most %.2f", target), ratio <= target});
}

// The same picture through freeglut, straight on GLX: what the window
// system itself costs before a first frame, without SDL's own start.
void MeasureStartUpAgainstGlut(test::XServer& server, test::XClient& x, const Program& demo) {
  const Program againstGlut[2] = {demo, {"freeglut", SFERON_MINIMAL_GLUT_PATH}};
  AddStartUpRow("bare Xvfb, against freeglut", MeasureStartUps(server, x, againstGlut, false), againstGlut,
                1.15);
}

// Both programs spinning side by side, so that both see the same machine.
void MeasureSpinCpu(test::XServer& server, test::XClient& x, DamageWatch& watch,
                    const Program (&programs)[2]) {
  std::vector<double> ratios, perStep[2], perSecond[2];
  for (int pair = 0; pair < kPairs; ++pair) {
    const int first = pair % 2;
    Started a(server, x, programs[first]);
    Started b(server, x, programs[1 - first]);
    Started* by[2] = {first == 0 ? &a : &b, first == 0 ? &b : &a};
    // Side by side: both open at the demo's place, and a covered window
    // reports no damage.
    watch.MoveWindow(b.Window(), kBesideLeft, a.Geometry().y);
    Sleep(0.5);
    for (Started* s : by) watch.Watch(s->Window());
    watch.Drain();
    const double cpu0[2] = {Cpu(by[0]->Pid()), Cpu(by[1]->Pid())};
    const auto t0 = SteadyClock::now();
    std::map<DamageWatch::WindowId, long> frames = watch.CountFrames(kPairSeconds);
    const double cpu1[2] = {Cpu(by[0]->Pid()), Cpu(by[1]->Pid())};
    const double wall = std::chrono::duration<double>(SteadyClock::now() - t0).count();
    double step[2];
    for (int i = 0; i < 2; ++i) {
      by[i]->CheckRunning();
      const long n = frames[by[i]->Window()];
      if (n == 0)
        throw std::runtime_error(std::string(programs[i].name) + " presented no frame while spinning");
      step[i] = (cpu1[i] - cpu0[i]) * 1000 / static_cast<double>(n);
      perStep[i].push_back(step[i]);
      perSecond[i].push_back(static_cast<double>(n) / wall);
      watch.Forget(by[i]->Window());
    }
    ratios.push_back(step[0] / step[1]);
  }
  PrintRuns("spin CPU per step, demo / minimal", ratios);
  const double ratio = Median(ratios);
  AddRow({"CPU per spin step",
          Format("%.3f (sferon-demo %.3f ms CPU a step at %.1f frames/s, minimal %.3f ms at %.1f frames/s; "
                 "medians of %d pairs spinning side by side for %.0f s, frames counted by XDamage)",
                 ratio, Median(perStep[0]), Median(perSecond[0]), Median(perStep[1]), Median(perSecond[1]),
                 kPairs, kPairSeconds),
          "at most 1.05", ratio <= 1.05});
}

struct Hidden {
  std::vector<double> hiddenPercent, shownPercent, idlePercent;
  int resumed = 0, runs = 0, idleStill = 0;
};

// The demo minimized by the X side while it spins, then restored: its CPU
// share then, and whether it draws and spins again. With `idle`, a click
// then stops the spin and its CPU share after that is measured too.
Hidden MeasureHidden(test::XServer& server, test::XClient& x, const Program& demo, bool idle) {
  Hidden h;
  for (int run = 0; run < kHiddenRuns; ++run) {
    Started s(server, x, demo);
    Sleep(0.5);
    h.shownPercent.push_back(CpuPercentOver(s.Pid(), kMeasureSeconds));
    if (!x.Iconify(s.Window()) || !test::WaitUntil([&] { return !x.Viewable(s.Window()); }, 10))
      throw std::runtime_error("the demo's window could not be minimized");
    Sleep(0.3);
    h.hiddenPercent.push_back(CpuPercentOver(s.Pid(), kMeasureSeconds));
    s.CheckRunning();
    if (!x.Map(s.Window()) || !test::WaitUntil([&] { return x.Viewable(s.Window()); }, 10))
      throw std::runtime_error("the demo's window could not be restored");
    ++h.runs;
    // Drawn again, and still turning.
    std::optional<Image> before;
    const bool drawn = test::WaitUntil(
        [&] {
          before = s.Row();
          return before && ShowsScene(*before);
        },
        10);
    Sleep(0.1);
    const std::optional<Image> later = s.Row();
    if (drawn && later && test::CountDifferingPixels(*before, *later, 8) > 0) ++h.resumed;
    if (!idle) continue;
    const test::Rect r = s.Geometry();
    if (!x.ClickAt(r.x + r.width / 2, r.y + r.height / 2))
      throw std::runtime_error("could not click the demo");
    Sleep(0.3);
    const std::optional<Image> still = x.CaptureWindow(s.Window());
    h.idlePercent.push_back(CpuPercentOver(s.Pid(), kMeasureSeconds));
    const std::optional<Image> after = x.CaptureWindow(s.Window());
    if (still && after && test::CountDifferingPixels(*still, *after) == 0) ++h.idleStill;
  }
  return h;
}

void AddHiddenRow(const char* where, const Hidden& h) {
  PrintRuns(std::string("sferon-demo CPU % minimized, ") + where, h.hiddenPercent);
  const double hidden = Median(h.hiddenPercent);
  AddRow({Format("Hidden window, minimized, %s", where),
          Format("%.2f %% of one core while the spin goes on (median of %d, %.0f s each; %.1f %% shown; "
                 "drawing and spinning again after the restore in %d of %d)",
                 hidden, h.runs, kMeasureSeconds, Median(h.shownPercent), h.resumed, h.runs),
          "under 2 % of one core", hidden < 2.0 && h.resumed == h.runs});
}

// A left press in the middle of the window, then moves of the pointer one
// pixel at a time: each must bring one frame to the window.
std::vector<double> MoveToFrame(test::XServer& server, test::XClient& x, DamageWatch& watch,
                                const Program& program, int& lost) {
  Started s(server, x, program);
  const test::Rect r = s.Geometry();
  const int cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  watch.MovePointer(cx, cy);
  Sleep(0.05);
  watch.Button(1, true);  // stops the spin, starts the drag
  Sleep(0.3);
  watch.Watch(s.Window());
  std::vector<double> ms;
  for (int i = 0; i < kMovesPerRun; ++i) {
    watch.Drain();
    const auto sent = SteadyClock::now();
    watch.MovePointer(cx + 1 + i % 150, cy);
    const auto frame = watch.NextFrame(s.Window(), 2.0);
    if (frame)
      ms.push_back(Ms(*frame - sent));
    else
      ++lost;
  }
  watch.Button(1, false);
  watch.Forget(s.Window());
  s.CheckRunning();
  return ms;
}

void MeasureInput(test::XServer& server, test::XClient& x, DamageWatch& watch, const Program (&programs)[2]) {
  std::vector<double> ms[2];
  int lost[2] = {0, 0};
  TakeTurns(kInputRuns, [&](int which) {
    const std::vector<double> got = MoveToFrame(server, x, watch, programs[which], lost[which]);
    ms[which].insert(ms[which].end(), got.begin(), got.end());
  });
  const double ratio = Median(ms[0]) / Median(ms[1]);
  AddRow(
      {"Input to picture",
       Format("%.3f (sferon-demo %.3f ms, minimal %.3f ms, p99 %.2f / %.2f ms; XTest motion to the frame's "
              "damage, medians of %zu / %zu moves in a left drag; %d / %d moves brought no frame)",
              ratio, Median(ms[0]), Median(ms[1]), Percentile(ms[0], 99), Percentile(ms[1], 99), ms[0].size(),
              ms[1].size(), lost[0], lost[1]),
       "at most 1.10", ratio <= 1.10 && lost[0] == 0 && lost[1] == 0});
}

}  // namespace
}  // namespace sferon::bench

int main(int argc, char** argv) {
  using namespace sferon::bench;
  TakeTableArgument(argc, argv);
  bool startUpOnly = false;  // --start-up-only: the start-up rows under the bare Xvfb alone
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--runs=", 7) == 0) g_runs = std::max(1, std::atoi(argv[i] + 7));
    if (std::strcmp(argv[i], "--start-up-only") == 0) startUpOnly = true;
  }
  const Program programs[2] = {{"sferon-demo", SFERON_DEMO_PATH}, {"minimal", SFERON_MINIMAL_PATH}};
  try {
    sferon::test::XServer::Options options;
    options.width = kScreenWidth;
    options.height = kScreenHeight;
    sferon::test::XServer server(options);
    sferon::test::XClient x(server.DisplayName());
    DamageWatch watch(server.DisplayName());

    if (startUpOnly) {
      AddStartUpRow("bare Xvfb", MeasureStartUps(server, x, programs, false), programs);
      MeasureStartUpAgainstGlut(server, x, programs[0]);
      return 0;
    }
    const StartUps bare = MeasureStartUps(server, x, programs, true);
    AddStartUpRow("bare Xvfb", bare, programs);
    PrintRuns("sferon-demo peak MiB", bare.peakMb[0]);
    PrintRuns("minimal peak MiB", bare.peakMb[1]);
    const double memory = Median(bare.peakMb[0]) / Median(bare.peakMb[1]);
    AddRow(
        {"Memory",
         Format("%.3f (sferon-demo %.1f MiB, minimal %.1f MiB peak resident 2 s after the first frame, both "
                "spinning; medians of %d)",
                memory, Median(bare.peakMb[0]), Median(bare.peakMb[1]), g_runs),
         "at most 1.03", memory <= 1.03});

    MeasureStartUpAgainstGlut(server, x, programs[0]);
    MeasureSpinCpu(server, x, watch, programs);
    MeasureInput(server, x, watch, programs);

    const Hidden hidden = MeasureHidden(server, x, programs[0], true);
    AddHiddenRow("bare Xvfb", hidden);
    PrintRuns("sferon-demo CPU % idle", hidden.idlePercent);
    const double idle = Median(hidden.idlePercent);
    AddRow({"Idle",
            Format("%.3f %% CPU (median of %d, %.0f s each, spin stopped by a click, no timer running; "
                   "the picture stood still in %d of %d)",
                   idle, hidden.runs, kMeasureSeconds, hidden.idleStill, hidden.runs),
            "under 1 %", idle < 1.0 && hidden.idleStill == hidden.runs});

    // The same under a window manager, which frames, places and iconifies.
    sferon::test::ChildProcess wm("openbox", {"--sm-disable"}, server.Env());
    if (!sferon::test::WaitUntil([&] { return x.WindowManagerRunning(); }, 10))
      throw std::runtime_error("openbox did not start: " + wm.Stderr());
    AddStartUpRow("openbox", MeasureStartUps(server, x, programs, false), programs);
    AddHiddenRow("openbox", MeasureHidden(server, x, programs[0], false));
    AddWaylandHiddenRow(programs[0].path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sferon-bench-process: %s\n", e.what());
    return 1;
  }
  return 0;
}
