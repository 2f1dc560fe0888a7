// Benchmarks of lumet's model assets on a generated model: a wavy square sheet of 160 by 160
// quads (51,200 triangles) with texture coordinates and normals, written once to a temporary
// file. Reported per iteration; the search benchmarks report rays per second, and every
// benchmark the process's peak resident memory so far.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "lumet/assets/model_conversion.h"
#include "lumet/assets/model_preparation.h"
#include "lumet/assets/obj_reader.h"
#include "silenced_stdout.h"

using namespace raytrace;
using namespace lumet;

namespace {

// With 160 quads a side the sheet has 161 by 161 = 25,921 vertices and 25,600 quad faces, which
// the reader splits into the 51,200 triangles.
constexpr int GRID = 160;  // quads per side; two triangles each

// The model file, written on first use and removed at exit.
const std::string& modelPath() {
  // The lambda runs only on the first call, so the file is written once per process and every
  // later call returns the same path.
  static const std::string path = [] {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lumet-bench-" + std::to_string(getpid()) + ".obj");
    std::ofstream out(file);
    // Each vertex writes one v, one vt and one vn line, so position, texture coordinate and normal
    // share one index.
    const int side = GRID + 1;
    for (int j = 0; j < side; ++j) {
      for (int i = 0; i < side; ++i) {
        // x and y run from -3 to 3 in steps of 6/160; for example i = 0 gives -3 and i = 160 gives
        // 3.
        const float x = -3.0f + 6.0f * i / GRID, y = -3.0f + 6.0f * j / GRID;
        out << "v " << x << ' ' << y << ' ' << 0.3f * std::sin(2 * x) * std::cos(2 * y) << '\n'
            << "vt " << float(i) / GRID << ' ' << float(j) / GRID << '\n'
            << "vn 0 0 1\n";
      }
    }
    out << "g sheet\n";
    for (int j = 0; j < GRID; ++j) {
      for (int i = 0; i < GRID; ++i) {
        // OBJ indices start at 1, hence the +1; for i = j = 0 the quad is a = 1, b = 2, c = 163, d
        // = 162: a corner, its right neighbour, the one above that, then the one above a.
        const int a = j * side + i + 1, b = a + 1, c = a + side + 1, d = a + side;
        out << "f " << a << '/' << a << '/' << a << ' ' << b << '/' << b << '/' << b << ' ' << c
            << '/' << c << '/' << c << ' ' << d << '/' << d << '/' << d << '\n';
      }
    }
    // The handler calls modelPath() only at exit, when the static is already set, so it removes
    // this same file.
    std::atexit([] { std::filesystem::remove(modelPath()); });
    return file.string();
  }();
  return path;
}

void reportPeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is taken as kilobytes, as Linux reports it, so dividing by 1024 gives megabytes.
  state.counters["peakMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::unique_ptr<ObjModel> readAndPrepare() {
  auto model = glmReadOBJ(modelPath());
  unitizeModel(*model);
  scaleModel(*model, 3.0f);
  computeFacetNormals(*model);
  glmVertexNormals(*model, 45.0f);
  return model;
}

void BM_ReadAndPrepare(benchmark::State& state) {
  // Writing the file here keeps its one-time cost out of the first timed iteration.
  modelPath();
  SilencedStdout silenced;
  // Each iteration reads the file afresh, and the returned model is destroyed inside the loop, so
  // freeing it is timed as well.
  for (auto _ : state) benchmark::DoNotOptimize(readAndPrepare());
  reportPeakMemory(state);
}
BENCHMARK(BM_ReadAndPrepare)->Unit(benchmark::kMillisecond);

void BM_GlmDrawWithTree(benchmark::State& state) {
  SilencedStdout silenced;
  rayObjectLoader object(readAndPrepare());
  for (auto _ : state) {
    glmDraw(object);
    // Every iteration converts the model again and rebuilds the tree on the same object.
    object.prepareTree();
  }
  state.counters["triangles"] = static_cast<double>(object.triangles.size());
  reportPeakMemory(state);
}
BENCHMARK(BM_GlmDrawWithTree)->Unit(benchmark::kMillisecond);

// Rays from above the sheet toward random points on it, and some that miss it.
struct Ray {
  Vector3 origin, direction;
};
std::vector<Ray> rays() {
  // The fixed seed gives the same 1,024 rays on every run, so the tree and brute-force searches
  // see identical work.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-4.0f, 4.0f);
  std::vector<Ray> list;
  for (int i = 0; i < 1024; ++i) {
    const Vector3 origin{spread(random), spread(random), 6.0f};
    Vector3 direction = Vector3{spread(random), spread(random), 0.0f} - origin;
    normalize(direction);
    list.push_back({origin, direction});
  }
  return list;
}

const rayObjectLoader& preparedObject() {
  // The object is built once and shared by both search benchmarks, which keeps its preparation out
  // of their timing.
  static const std::unique_ptr<rayObjectLoader> object = [] {
    SilencedStdout silenced;
    auto made = std::make_unique<rayObjectLoader>(readAndPrepare());
    glmDraw(*made);
    made->prepareTree();
    return made;
  }();
  return *object;
}

void BM_NearestHitTree(benchmark::State& state) {
  const rayObjectLoader& object = preparedObject();
  const std::vector<Ray> list = rays();
  size_t i = 0;
  for (auto _ : state) {
    const Ray& ray = list[i++ % list.size()];
    TexCoord uv;
    benchmark::DoNotOptimize(object.intersectUV(ray.origin, ray.direction, uv));
  }
  // One ray per iteration, so items per second reads as rays per second.
  state.SetItemsProcessed(state.iterations());
  reportPeakMemory(state);
}
BENCHMARK(BM_NearestHitTree);

void BM_NearestHitBruteForce(benchmark::State& state) {
  const rayObjectLoader& object = preparedObject();
  const std::vector<Ray> list = rays();
  size_t i = 0;
  for (auto _ : state) {
    const Ray& ray = list[i++ % list.size()];
    // A triangle's t counts only when it is below the best so far, so best ends as the nearest t
    // among all triangles, or MISS_DISTANCE when none is lower.
    float best = MISS_DISTANCE;
    TexCoord uv;
    for (const auto& triangle : object.triangles) {
      const float t = triangle->intersectUV(ray.origin, ray.direction, uv);
      if (t < best) best = t;
    }
    benchmark::DoNotOptimize(best);
  }
  state.SetItemsProcessed(state.iterations());
  reportPeakMemory(state);
}
BENCHMARK(BM_NearestHitBruteForce)->Unit(benchmark::kMicrosecond);

}  // namespace
