// lumet's run without a window, phase by phase, on the shipped model in data/:
//   build/bin/lumet_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Loading reads and prepares the eleven copies; set-up converts them to triangles and builds,
// turns, moves and transforms their box trees; rendering traces the 800 by 300 frame, on one
// thread and on one per processor.

#include <cstdio>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "render_threads.h"
#include "silenced_stdout.h"

#include "frame_writer.h"
#include "lumet_scene.h"
#include "ray_object_loader.h"
#include "render.h"
#include "scene.h"

namespace {


void releaseScene() {
  objects.clear();  // the model objects are owned by models[]
  for (rayObjectLoader*& model : models) {
    delete model;
    model = nullptr;
  }
  resetSceneForTests();
}

void loadPhase() {
  SilencedStdout silenced;
  initSettings();
  loadModels();
  clearScene();
}

void setUpPhase() {
  SilencedStdout silenced;
  setUpScene();
  transformToCamera();
}

void BM_LoadAndPrepare(benchmark::State& state) {
  for (auto _ : state) {
    loadPhase();
    state.PauseTiming();
    releaseScene();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadAndPrepare)->Unit(benchmark::kMillisecond);

void BM_SceneSetUp(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    loadPhase();
    state.ResumeTiming();
    setUpPhase();
    state.PauseTiming();
    releaseScene();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneSetUp)->Unit(benchmark::kMillisecond);

void BM_Render(benchmark::State& state) {
  loadPhase();
  setUpPhase();
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    SilencedStdout silenced;
    benchmark::DoNotOptimize(renderPixels(FRAME_WIDTH, FRAME_HEIGHT, threads));
  }
  releaseScene();
}
BENCHMARK(BM_Render)->Apply(oneAndAllThreads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::current_path(DATA_DIR);  // the model is read by relative name
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
