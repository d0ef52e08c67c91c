// SPDX-License-Identifier: Zlib
// Frame cost: the demo's Render against the same frame drawn by hand
// (RawScene.h) on the same surface and context, after checking that the two
// give the same pixels; and, for information, against a bare clear and
// swap. The three kinds of frame take turns frame by frame, so that all see
// the same machine. Each frame is timed in wall time and in the CPU time of
// the whole process, which includes llvmpipe's drawing threads.
#include <GL/gl.h>
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <vector>

#include "FrameCost.h"
#include "InProcessDemo.h"
#include "Stats.h"

namespace sferon::bench {
namespace {

constexpr double kTarget = 1.03;

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Timed {
  std::vector<double> wall, cpu;
  template <class F>
  void Add(F&& frame) {
    const double c0 = CpuMs();
    wall.push_back(TimeMs(frame));
    cpu.push_back(CpuMs() - c0);
  }
};

struct AtSize {
  int width = 0, height = 0;
  double renderMs = 0, rawMs = 0, bareMs = 0, renderCpu = 0, rawCpu = 0, bareCpu = 0;
  std::size_t frames = 0;
};

long Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size()) return -1;
  long n = 0;
  for (std::size_t i = 0; i + 2 < a.size(); i += 3)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
  return n;
}

long Lit(const std::vector<unsigned char>& a) {
  long n = 0;
  for (std::size_t i = 0; i + 2 < a.size(); i += 3)
    if (a[i] || a[i + 1] || a[i + 2]) ++n;
  return n;
}

// Sizes the window, checks the hand-drawn frame against Render's, then
// times all three kinds of frame for `seconds`.
bool Measure(InProcessDemo& demo, int width, int height, double seconds, AtSize& out) {
  BenchForm1& form = demo.Form();
  form.ClientWidth = width;
  form.ClientHeight = height;
  Application->ProcessMessages();
  int dw = 0, dh = 0;
  demo.SurfaceSize(dw, dh);
  if (form.GetClientWidth() != width || form.GetClientHeight() != height || dw != width || dh != height) {
    std::fprintf(stderr, "frame cost: the window is %dx%d (surface %dx%d), not %dx%d\n",
                 form.GetClientWidth(), form.GetClientHeight(), dw, dh, width, height);
    return false;
  }
  // The first frames compile the GL driver's shaders.
  for (int i = 0; i < 10; ++i) {
    form.Render();
    demo.RawFrame();
    demo.BareFrame();
  }
  form.Render();
  const std::vector<unsigned char> byView = demo.ReadFrame();
  demo.RawFrame();
  const std::vector<unsigned char> byHand = demo.ReadFrame();
  const long differing = Differing(byView, byHand), lit = Lit(byView);
  if (differing != 0 || lit < static_cast<long>(byView.size() / 3 / 50)) {
    std::fprintf(stderr,
                 "frame cost at %dx%d: the frame drawn by hand is not the demo's (%ld of %zu pixels differ, "
                 "%ld lit): the baseline would not measure the same picture\n",
                 width, height, differing, byView.size() / 3, lit);
    return false;
  }

  Timed render, raw, bare;
  const long scenes = form.scenes;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  for (int turn = 0; Clock::now() < end || render.wall.size() < 50; ++turn) {
    // Each kind goes first, second and third equally often.
    for (int k = 0; k < 3; ++k) switch ((turn + k) % 3) {
        case 0: render.Add([&] { form.Render(); }); break;
        case 1: raw.Add([&] { demo.RawFrame(); }); break;
        default: bare.Add([&] { demo.BareFrame(); }); break;
      }
  }
  if (form.scenes - scenes != static_cast<long>(render.wall.size())) {
    std::fprintf(stderr, "frame cost: a Render drew no scene\n");
    return false;
  }
  out = {width,
         height,
         Median(render.wall),
         Median(raw.wall),
         Median(bare.wall),
         Median(render.cpu),
         Median(raw.cpu),
         Median(bare.cpu),
         render.wall.size()};
  return true;
}

}  // namespace

bool RunFrameCost(const Driver& driver) {
  InProcessDemo demo(driver.backend.c_str());
  if (!demo.Ok()) return false;
  BenchForm1& form = demo.Form();
  form.FSpinTimer->Enabled = false;  // the frames are timed one by one, not by the loop
  // Some way into the spin, where all four wedges show their faces.
  const TNotifyEvent step = form.FSpinTimer->OnTimer;
  for (int i = 0; i < 37; ++i) step(form.FSpinTimer);

  struct Size {
    int width, height;
    bool target;
  };
  const Size sizes[] = {{320, 184, false}, {870, 500, true}, {1740, 1000, false}, {3480, 2000, true}};
  std::vector<AtSize> results;
  for (const Size& s : sizes) {
    AtSize r;
    if (!Measure(demo, s.width, s.height, s.target ? 3.0 : 1.5, r)) return false;
    results.push_back(r);
    if (!s.target) continue;
    const double wall = r.renderMs / r.rawMs, cpu = r.renderCpu / r.rawCpu;
    AddRow(
        {Format("Frame cost, %s, %dx%d", driver.label.c_str(), s.width, s.height),
         Format("wall %.3f, CPU %.3f (Render %.3f ms, %.3f ms CPU; the same calls by hand %.3f ms, %.3f ms "
                "CPU; medians of %zu frames each; 0 pixels differ)",
                wall, cpu, r.renderMs, r.renderCpu, r.rawMs, r.rawCpu, r.frames),
         "at most 1.03 in wall time and in CPU", wall <= kTarget && cpu <= kTarget});
  }
  std::string clear, scaling;
  for (const AtSize& r : results) {
    clear += Format("%s%dx%d %.2f (CPU %.2f)", clear.empty() ? "" : ", ", r.width, r.height,
                    r.renderMs / r.bareMs, r.renderCpu / r.bareCpu);
    scaling +=
        Format("%s%dx%d %.3f / %.3f ms", scaling.empty() ? "" : "; ", r.width, r.height, r.renderMs, r.rawMs);
  }
  AddRow({Format("Frame against a clear, %s", driver.label.c_str()),
          clear + " (Render against the background clear and swap alone, wall time; CPU in brackets)",
          "information", true, true});
  AddRow({Format("Frame time by size, %s", driver.label.c_str()),
          scaling + " (Render / the same calls by hand, wall medians)", "information", true, true});
  return true;
}

}  // namespace sferon::bench
