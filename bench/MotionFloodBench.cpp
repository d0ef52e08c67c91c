// SPDX-License-Identifier: Zlib
// Motion flood: during a left drag, 100,000 mouse moves are queued at once,
// as a fast pointer on a slow frame would leave them, and the loop drains
// them. What counts: the drain time (in frames, against a Render timed in
// the same run), the frames drawn, and that the angles after the drain are
// those the last move alone gives.
#include <vector>

#include "InProcessBench.h"
#include "InProcessDemo.h"
#include "Stats.h"
#include "core/Held.h"

namespace sferon::bench {
namespace {

constexpr int kMoves = 100000;
constexpr int kDownX = 400, kDownY = 250;
constexpr platform::Held kLeftHeld{0, platform::kButtonLeft};

void MotionFlood(benchmark::State& state) {
  InProcessDemo demo;
  if (!demo.Ok()) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  BenchForm1& form = demo.Form();
  demo.Post(WM_LBUTTONDOWN, MK_LBUTTON, sferon::PositionLParam(kDownX, kDownY), kLeftHeld);
  Application->ProcessMessages();
  for (int i = 0; i < 20; ++i) form.Render();

  std::vector<double> drain, frame;
  long frames = 0, floods = 0, wrongAngles = 0;
  for (auto _ : state) {
    // Each flood ends somewhere else, so a stale angle cannot pass.
    const int endX = kDownX - 150 + static_cast<int>(floods * 37 % 300);
    const int endY = kDownY - 100 + static_cast<int>(floods * 13 % 200);
    for (int i = 0; i < kMoves - 1; ++i)
      demo.Post(WM_MOUSEMOVE, MK_LBUTTON,
                sferon::PositionLParam(kDownX + i % 400 - 200, kDownY + i % 250 - 125), kLeftHeld);
    demo.Post(WM_MOUSEMOVE, MK_LBUTTON, sferon::PositionLParam(endX, endY), kLeftHeld);

    const long scenes = form.scenes;
    const auto start = Clock::now();
    Application->ProcessMessages();
    const auto end = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    drain.push_back(Ms(end - start));
    frames += form.scenes - scenes;
    ++floods;

    const float phi = form.FDragPhi, theta = form.FDragTheta;
    demo.Post(WM_MOUSEMOVE, MK_LBUTTON, sferon::PositionLParam(endX, endY), kLeftHeld);
    Application->ProcessMessages();
    if (phi != form.FDragPhi || theta != form.FDragTheta) ++wrongAngles;

    frame.push_back(TimeMs([&] { form.Render(); }));
  }
  state.counters["drain_ms"] = Median(drain);
  state.counters["frame_ms"] = Median(frame);
  state.counters["drain_frames"] = Median(drain) / Median(frame);
  state.counters["frames_per_flood"] = static_cast<double>(frames) / static_cast<double>(floods);
  state.counters["floods"] = static_cast<double>(floods);
  state.counters["wrong_angles"] = static_cast<double>(wrongAngles);
}

BENCHMARK(MotionFlood)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace

Row MotionFloodRow(const Results& r) {
  const Counters& c = r.counters;
  const double framesPerFlood = c.at("frames_per_flood");
  const double wrong = c.at("wrong_angles");
  const double floods = c.at("floods");
  return {"Motion flood",
          Format("%.1f frames per %d moves; final angles %s in %.0f of %.0f floods; drain %.2f frame costs "
                 "(%.3f ms)",
                 framesPerFlood, kMoves, wrong == 0 ? "those of the last move" : "WRONG", floods - wrong,
                 floods, c.at("drain_frames").value, c.at("drain_ms").value),
          "final angles of the last move; frames far fewer than moves",
          wrong == 0 && framesPerFlood <= kMoves / 100.0};
}

}  // namespace sferon::bench
