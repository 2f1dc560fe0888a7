// Cost of the headless simulation: whole frames over the first ten time units, one collision
// pass at the busiest stages with the pairs it looked at, the share of the narrow phase, and
// how the cost per step grows with the number of cubes.
//
//   build/bin/corvel_bench                              all, five repetitions each, medians reported
//   build/bin/corvel_bench --benchmark_filter=CollideAll
//   build/bin/corvel_bench --benchmark_filter=Scaling   90, 900 and 9,000 cubes

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "corvel/collision_pass.h"
#include "corvel/frame_step.h"
#include "corvel/scene.h"
#include "corvel/simulation_state.h"

namespace corvel {
namespace {

constexpr int FRAMES = 4000;  // ten time units, the clusters' collisions included
constexpr int REPETITIONS = 5;
constexpr int SCALING_FRAMES = 400;  // one time unit: the clusters land and the thrown cubes hit

// Builds `copies` copies of the scene afresh; false when the mesh files cannot be read.
bool freshScene(benchmark::State& state, int copies = 1) {
  resetSimulation();
  std::filesystem::current_path(DATA_DIR);
  std::string error;
  if (!buildSceneCopies(copies, nullptr, error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  return true;
}

// One frame as simulateFrame runs it, adding what its collision pass did to statistics.
void countedFrame(PassStatistics& statistics) {
  for (auto& body : simulation.bodies) stepBody(*body);
  collideAll(statistics);
}

// Pairs per frame of a run: handed to the pass, with overlapping boxes, in the narrow phase.
void reportPairs(benchmark::State& state, const PassStatistics& s, double frames) {
  state.counters["pairs_examined"] = static_cast<double>(s.candidates) / frames;
  state.counters["boxes_overlapping"] = static_cast<double>(s.overlapping) / frames;
  state.counters["narrow_phase_pairs"] = static_cast<double>(s.narrowPhase) / frames;
}

void BM_HeadlessFrames(benchmark::State& state) {
  PassStatistics statistics;
  for (auto _ : state) {
    state.PauseTiming();
    if (!freshScene(state)) return;
    statistics = PassStatistics{};
    state.ResumeTiming();
    for (int frame = 0; frame < FRAMES; ++frame) countedFrame(statistics);
  }
  state.counters["frames_per_second"] = benchmark::Counter(FRAMES, benchmark::Counter::kIsIterationInvariantRate);
  reportPairs(state, statistics, FRAMES);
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
  PassStatistics statistics;
  for (auto _ : state) {
    state.PauseTiming();
    restore(snapshot);
    statistics = PassStatistics{};
    state.ResumeTiming();
    collideAll(statistics);
  }
  reportPairs(state, statistics, 1);
}
BENCHMARK(BM_CollideAll)->Arg(320)->Arg(600)->Unit(benchmark::kMicrosecond)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);

// Positions and velocities to the bit, to show the timed pass changes no result.
std::vector<float> stateBits() {
  std::vector<float> values;
  for (const auto& body : simulation.bodies) {
    for (const Vector3* v : {&body->position, &body->velocity}) values.insert(values.end(), {v->x, v->y, v->z});
  }
  return values;
}

// The share of the frame time spent in the narrow phase over the first ten time units.
void BM_NarrowPhaseShare(benchmark::State& state) {
  if (!freshScene(state)) return;
  for (int frame = 0; frame < FRAMES; ++frame) simulateFrame();
  const std::vector<float> expected = stateBits();

  double narrow = 0.0, total = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!freshScene(state)) return;
    state.ResumeTiming();
    PassStatistics statistics;
    statistics.timeNarrowPhase = true;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < FRAMES; ++frame) countedFrame(statistics);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    narrow += statistics.narrowSeconds;
  }
  const std::vector<float> actual = stateBits();
  if (std::memcmp(actual.data(), expected.data(), actual.size() * sizeof(float)) != 0) {
    state.SkipWithError("the timed pass changed the result");
  }
  state.counters["narrow_phase_share"] = narrow / total;
}
BENCHMARK(BM_NarrowPhaseShare)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);

// state.range(0) copies of the scene side by side over one long ground (90 cubes each), run
// for SCALING_FRAMES frames: the time divided by SCALING_FRAMES is the time per step.
void BM_ScalingScene(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  PassStatistics statistics;
  for (auto _ : state) {
    state.PauseTiming();
    if (!freshScene(state, copies)) return;
    statistics = PassStatistics{};
    state.ResumeTiming();
    for (int frame = 0; frame < SCALING_FRAMES; ++frame) countedFrame(statistics);
  }
  const double bodies = static_cast<double>(bodyCount());
  state.counters["bodies"] = bodies;
  reportPairs(state, statistics, SCALING_FRAMES);
}
BENCHMARK(BM_ScalingScene)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace corvel
