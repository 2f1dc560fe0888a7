// Cost of the headless simulation: whole frames over the first ten time units, one collision
// pass at the busiest stage, and the share of the narrow phase in the frame time.
//
//   build/bin/corvel_bench                       all, five repetitions each, medians reported
//   build/bin/corvel_bench --benchmark_filter=CollideAll

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "corvel/broad_phase.h"
#include "corvel/collision_pass.h"
#include "corvel/frame_step.h"
#include "corvel/narrow_phase.h"
#include "corvel/scene.h"
#include "corvel/simulation_state.h"

namespace corvel {
namespace {

constexpr int FRAMES = 4000;  // ten time units, the clusters' collisions included
constexpr int REPETITIONS = 5;

// Builds the scene afresh; false when the mesh files cannot be read.
bool freshScene(benchmark::State& state) {
  resetSimulation();
  std::filesystem::current_path(DATA_DIR);
  std::string error;
  if (!buildScene(nullptr, error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  return true;
}

void BM_HeadlessFrames(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!freshScene(state)) return;
    state.ResumeTiming();
    for (int frame = 0; frame < FRAMES; ++frame) simulateFrame();
  }
  state.counters["frames_per_second"] = benchmark::Counter(FRAMES, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HeadlessFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);

// Everything a collision pass changes, so that the same pass can be run again and again.
struct Snapshot {
  std::vector<RigidBody> bodies;
  std::vector<PairContact> pairs;
};

Snapshot takeSnapshot() {
  Snapshot s;
  for (const auto& body : simulation.bodies) s.bodies.push_back(*body);
  s.pairs = simulation.pairContacts;
  return s;
}

// Copies the values back into the same body objects, so the pair records' pointers stay valid.
void restore(const Snapshot& s) {
  for (size_t i = 0; i < s.bodies.size(); ++i) *simulation.bodies[i] = s.bodies[i];
  simulation.pairContacts = s.pairs;
}

// One collision pass after state.range(0) frames (320: the thrown cubes reach the falling
// clusters; 600: the heap on the ground), always on the same state.
void BM_CollideAll(benchmark::State& state) {
  if (!freshScene(state)) return;
  for (int frame = 0; frame < state.range(0); ++frame) simulateFrame();
  for (auto& body : simulation.bodies) stepBody(*body);
  const Snapshot snapshot = takeSnapshot();
  for (auto _ : state) {
    state.PauseTiming();
    restore(snapshot);
    state.ResumeTiming();
    collideAll();
  }
}
BENCHMARK(BM_CollideAll)->Arg(320)->Arg(600)->Unit(benchmark::kMicrosecond)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);

// The collision pass as collideAll runs it, with the narrow phase timed on its own.
double timedCollisionPass() {
  double narrowSeconds = 0.0;
  auto& bodies = simulation.bodies;
  int i = 0;
  for (int j = 0; j < bodyCount(); ++j) {
    for (int k = j + 1; k < bodyCount(); ++k, ++i) {
      RigidBody& a = *bodies[j];
      RigidBody& b = *bodies[k];
      if (!boxesOverlap(a.box, b.box)) continue;
      PairContact& c = simulation.pairContacts[i];
      if (c.hasPlane && c.faceIndex >= 0 && c.faceIndex < b.faceCount &&
          planeSeparates(b.worldVertices[b.faces[c.faceIndex].vertex[0]], c.normal, a, b)) {
        continue;
      }
      if (findSeparatingFace(a, b, c)) continue;
      const auto start = std::chrono::steady_clock::now();
      collidePair(a, b, c);
      narrowSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  return narrowSeconds;
}

// Positions and velocities to the bit, to show the timed pass changes no result.
std::vector<float> stateBits() {
  std::vector<float> values;
  for (const auto& body : simulation.bodies) {
    for (const Vector3* v : {&body->position, &body->velocity}) values.insert(values.end(), {v->x, v->y, v->z});
  }
  return values;
}

void BM_NarrowPhaseShare(benchmark::State& state) {
  if (!freshScene(state)) return;
  for (int frame = 0; frame < FRAMES; ++frame) simulateFrame();
  const std::vector<float> expected = stateBits();

  double narrow = 0.0, total = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!freshScene(state)) return;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < FRAMES; ++frame) {
      for (auto& body : simulation.bodies) stepBody(*body);
      narrow += timedCollisionPass();
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const std::vector<float> actual = stateBits();
  if (std::memcmp(actual.data(), expected.data(), actual.size() * sizeof(float)) != 0) {
    state.SkipWithError("the timed pass changed the result");
  }
  state.counters["narrow_phase_share"] = narrow / total;
}
BENCHMARK(BM_NarrowPhaseShare)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace corvel
