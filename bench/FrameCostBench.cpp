// Frame cost: the demo's Render at its window size against a bare clear and
// swap of the same surface, frame by frame in alternating order, so that
// both see the same machine.
#include <GL/gl.h>

#include <vector>

#include "InProcessBench.h"
#include "OffscreenDemo.h"
#include "Stats.h"

namespace sferon::bench {
namespace {

void FrameCost(benchmark::State& state) {
  OffscreenDemo demo;
  if (!demo.Ok()) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  BenchForm1& form = demo.Form();
  form.FSpinTimer->Enabled = false;  // the loop does not run here anyway
  // The first frames compile the GL driver's shaders.
  for (int i = 0; i < 20; ++i) {
    form.Render();
    demo.BareFrame();
  }
  std::vector<double> scene, bare;
  bool sceneFirst = true;
  const long scenes = form.scenes;
  for (auto _ : state) {
    if (sceneFirst) {
      scene.push_back(TimeMs([&] { form.Render(); }));
      bare.push_back(TimeMs([&] { demo.BareFrame(); }));
    } else {
      bare.push_back(TimeMs([&] { demo.BareFrame(); }));
      scene.push_back(TimeMs([&] { form.Render(); }));
    }
    sceneFirst = !sceneFirst;
  }
  if (form.scenes - scenes != static_cast<long>(scene.size())) state.SkipWithError("a Render drew no scene");
  state.counters["scene_ms"] = Median(scene);
  state.counters["bare_ms"] = Median(bare);
  state.counters["ratio"] = Median(scene) / Median(bare);
  state.counters["frames"] = static_cast<double>(scene.size());
  state.counters["width"] = form.GetClientWidth();
  state.counters["height"] = form.GetClientHeight();
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

BENCHMARK(FrameCost)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

Row FrameCostRow(const Results& r) {
  const Counters& c = r.counters;
  const double ratio = c.at("ratio");
  return {"Frame cost",
          Format("%.3f (scene %.3f ms, bare %.3f ms; median of %.0f frames each at %.0fx%.0f; %s)", ratio,
                 c.at("scene_ms").value, c.at("bare_ms").value, c.at("frames").value, c.at("width").value,
                 c.at("height").value, r.label.c_str()),
          "at most 1.10", ratio <= 1.10};
}

}  // namespace sferon::bench
