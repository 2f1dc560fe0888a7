// lumet's run without a window, phase by phase, on the shipped model in data/:
//   build/bin/lumet_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Loading reads and prepares the eleven copies; set-up converts them to triangles, turns and
// moves them, transforms them into camera space and builds their box trees; rendering traces
// the 800 by 300 frame, on one thread and on one per processor, reported per primary ray as
// well; on one thread also the nodes entered and the triangles tested per primary ray (all
// searches of the frame, shadow rays included, over the primary rays).
// Set LUMET_BENCH_DIR to a folder with models/orvessa.obj to measure another model.

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "render_threads.h"
#include "silenced_stdout.h"

#include "lumet/assets/ray_object_loader.h"
#include "lumet/frame_writer.h"
#include "lumet/lumet_scene.h"
#include "raytrace/render.h"
#include "raytrace/scene.h"

using namespace raytrace;
using namespace lumet;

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
  prepareModelTrees();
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
  FlatBoxTree::counters() = {};  // this thread's searches: all of them on one thread
  for (auto _ : state) {
    SilencedStdout silenced;
    benchmark::DoNotOptimize(renderPixels(FRAME_WIDTH, FRAME_HEIGHT, threads));
  }
  const double primaryRays = static_cast<double>(state.iterations()) * FRAME_WIDTH * FRAME_HEIGHT;
  state.counters["ns/primary ray"] = benchmark::Counter(
      primaryRays * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (threads == 1) {
    const FlatBoxTree::Counters& count = FlatBoxTree::counters();
    state.counters["nodes/primary ray"] = static_cast<double>(count.nodes) / primaryRays;
    state.counters["triangles/primary ray"] = static_cast<double>(count.triangles) / primaryRays;
  }
  releaseScene();
}
BENCHMARK(BM_Render)->Apply(oneAndAllThreads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The model is read by relative name.
  const char* folder = std::getenv("LUMET_BENCH_DIR");
  std::filesystem::current_path(folder != nullptr ? folder : DATA_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
