// ray's render: the whole picture without and with a window, on one thread and on one per
// processor, and one primary sample at a time.
//   xvfb-run -s "-screen 0 1280x1024x24" build/bin/ray_bench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true   (one command)

#include <cstdio>

#include <benchmark/benchmark.h>

#include "render_threads.h"
#include "silenced_stdout.h"

#include "ray/ray_scene.h"
#include "raytrace/output_window.h"
#include "raytrace/render.h"
#include "raytrace/scene.h"
#include "raytrace/trace.h"

using namespace raytrace;
using namespace ray;

namespace {

void setUpRayScene() {
  resetSceneForTests();
  initSettings();
  buildScene();
  transformToCamera();
}

void BM_WholeRender(benchmark::State& state) {
  setUpRayScene();
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    SilencedStdout silenced;
    benchmark::DoNotOptimize(renderPixels(800, 800, threads));
  }
}
BENCHMARK(BM_WholeRender)->Apply(oneAndAllThreads)->Unit(benchmark::kMillisecond);

// The same render drawn into the window, where there is a display (run under Xvfb, say).
void BM_WholeRenderIntoWindow(benchmark::State& state) {
  static OutputWindow* window = createMainWindow(800, 800);
  if (window == nullptr) {
    state.SkipWithError("no display: run with DISPLAY set, e.g. under xvfb-run");
    return;
  }
  setUpRayScene();
  deviceContext = window;
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    SilencedStdout silenced;
    benchmark::DoNotOptimize(renderPixels(800, 800, threads));
  }
  deviceContext = nullptr;
}
BENCHMARK(BM_WholeRenderIntoWindow)->Apply(oneAndAllThreads)->Unit(benchmark::kMillisecond);

// Every eighth row's primary samples, traced in render order on one thread; time per sample.
void BM_TraceRayPerPrimarySample(benchmark::State& state) {
  setUpRayScene();
  const SceneSearch scene(objects);  // prepared once, as a render does
  int64_t samples = 0;
  for (auto _ : state) {
    for (int row = 0; row < 800; row += 8) {
      for (int column = 0; column < 800; ++column) {
        for (const auto& offset : SAMPLE_OFFSETS) {
          IntColor color;
          traceRay(scene, {0, 0, 0},
                   sampleDirection(column, row, offset[0], offset[1], 800, 800), 0, color, 1.0f,
                   false);
          benchmark::DoNotOptimize(color);
          ++samples;
        }
      }
    }
  }
  state.SetItemsProcessed(samples);
}
BENCHMARK(BM_TraceRayPerPrimarySample)->Unit(benchmark::kMillisecond);

}  // namespace
