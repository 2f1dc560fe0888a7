/*
 * Runs the scene under a given frame function and records every body's and every pair record's
 * floats at chosen frames, so two runs can be compared bit for bit, with the first differing field
 * named. captureWorld flattens the global simulation into named fields: 30 per body and 8 per
 * record. runScene builds the copies, steps, snapshots at checkpoints and resets.
 * compareCandidatesWhileRunning instead steps the bodies and calls collideAll itself, checking in
 * between that a sweep's box-filtered candidates equal the all-pairs reference. All of this shares
 * the global simulation, and each run resets it before building.
 */
#include "equivalence_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "all_pairs_reference.h"
#include "corvel/broad_phase.h"
#include "corvel/collision_pass.h"
#include "corvel/frame_step.h"
#include "corvel/scene.h"
#include "corvel/simulation_state.h"
#include "corvel/sweep_and_prune.h"

namespace corvel::equivalence {

namespace {

void addVector(std::vector<Field>& fields, const std::string& name, const Vector3& v) {
  fields.push_back({name + ".x", v.x});
  fields.push_back({name + ".y", v.y});
  fields.push_back({name + ".z", v.z});
}

void addMatrix(std::vector<Field>& fields, const std::string& name, const Matrix3& m) {
  for (int i = 0; i < 9; ++i) fields.push_back({name + "[" + std::to_string(i) + "]", m.m[i]});
}

std::vector<Field> bodyFields(const RigidBody& body) {
  std::vector<Field> fields;
  addVector(fields, "position", body.position);
  addMatrix(fields, "orientation", body.orientation);
  addVector(fields, "velocity", body.velocity);
  addVector(fields, "angularMomentum", body.angularMomentum);
  addVector(fields, "angularVelocity", body.angularVelocity);
  addMatrix(fields, "inverseInertiaWorld", body.inverseInertiaWorld);
  return fields;
}

std::vector<Field> recordFields(const PairContact& c) {
  std::vector<Field> fields;
  fields.push_back({"faceIndex", static_cast<float>(c.faceIndex)});
  fields.push_back({"hasPlane", c.hasPlane ? 1.0f : 0.0f});
  addVector(fields, "point", c.point);
  addVector(fields, "normal", c.normal);
  return fields;
}

// memcmp compares representations, so 0 and -0 count as different and two identical NaNs count as
// equal, unlike ==.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

WorldState captureWorld() {
  WorldState state;
  for (const auto& body : simulation.bodies) state.bodies.push_back(bodyFields(*body));
  for (const PairContact& c : simulation.pairContacts) state.records.push_back(recordFields(c));
  return state;
}

// Builds `copies` copies of the scene from the data folder.
bool buildCopies(int copies) {
  resetSimulation();
  // The scene's mesh files are opened relative to the working directory, so it is switched to
  // DATA_DIR and then restored before the result is reported.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(DATA_DIR);
  std::string error;
  const bool built = buildSceneCopies(copies, nullptr, error);
  std::filesystem::current_path(previous);
  EXPECT_TRUE(built) << error;
  return built;
}

}  // namespace

// The first difference, named, or "" when every bit agrees.
std::string firstDifference(const char* kind, const std::vector<std::vector<Field>>& expected,
                            const std::vector<std::vector<Field>>& actual) {
  // The field loop indexes actual[i] by expected[i]'s length; that holds because both sides come
  // from bodyFields or recordFields, which give fixed counts.
  if (expected.size() != actual.size()) return std::string(kind) + " counts differ";
  for (size_t i = 0; i < expected.size(); ++i) {
    for (size_t f = 0; f < expected[i].size(); ++f) {
      if (!sameBits(expected[i][f].value, actual[i][f].value)) {
        std::ostringstream out;
        // Nine significant digits are enough to print any two different floats differently.
        out.precision(9);
        out << kind << " " << i << " " << expected[i][f].name << ": all pairs " << expected[i][f].value
            << ", program " << actual[i][f].value;
        return out.str();
      }
    }
  }
  return "";
}

std::map<int, WorldState> runScene(int copies, const std::vector<int>& checkpoints, FrameFunction frame) {
  const bool built = buildCopies(copies);
  std::map<int, WorldState> states;
  // Runs up to the last checkpoint, so that entry must be the largest; for example {100, 200} runs
  // 200 frames and keeps two snapshots. A failed build runs nothing and returns an empty map.
  for (int done = 0; built && done < checkpoints.back();) {
    frame();
    ++done;
    for (int checkpoint : checkpoints) {
      if (checkpoint == done) states[done] = captureWorld();
    }
  }
  resetSimulation();
  return states;
}

void expectSameWorlds(const std::map<int, WorldState>& expected, const std::map<int, WorldState>& actual) {
  // With equal sizes, at() finds each frame only if both runs hit the same checkpoints; a missing
  // frame throws.
  ASSERT_EQ(expected.size(), actual.size());
  for (const auto& [frame, world] : expected) {
    const WorldState& other = actual.at(frame);
    EXPECT_EQ("", firstDifference("body", world.bodies, other.bodies)) << "at frame " << frame;
    EXPECT_EQ("", firstDifference("pair record", world.records, other.records)) << "at frame " << frame;
  }
}

// For example, 350 gives 100, 200, 300, and anything below 100 gives an empty list.
std::vector<int> everyHundredUpTo(int last) {
  std::vector<int> frames;
  for (int frame = 100; frame <= last; frame += 100) frames.push_back(frame);
  return frames;
}

Pairs overlappingCandidates(const std::vector<BodyPair>& candidates, const std::vector<std::unique_ptr<RigidBody>>& bodies) {
  Pairs pairs;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const BodyPair& p = candidates[i];
    EXPECT_LT(p.first, p.second);
    if (i > 0) {
      // Order is preserved into the result, so it can be compared with the reference list as an
      // ordered vector.
      EXPECT_TRUE(candidates[i - 1] < p) << "candidates out of pass order at " << i;
    }
    if (boxesOverlap(bodies[p.first]->box, bodies[p.second]->box)) pairs.emplace_back(p.first, p.second);
  }
  return pairs;
}

void compareCandidatesWhileRunning(int copies, int frames, int every) {
  ASSERT_TRUE(buildCopies(copies));
  SweepAndPrune sweep;
  size_t largest = 0;
  for (int frame = 1; frame <= frames; ++frame) {
    // Each body is stepped first and collideAll runs last, so the check sees the boxes just before
    // the collision pass.
    for (auto& body : simulation.bodies) stepBody(*body);
    if (frame % every == 0) {
      const Pairs expected = reference::pairsWithOverlappingBoxes();
      const Pairs actual = overlappingCandidates(sweep.candidates(simulation.bodies), simulation.bodies);
      ASSERT_EQ(expected, actual) << "frame " << frame;
      largest = std::max(largest, expected.size());
    }
    collideAll();
  }
  // For example, 9 copies need a checkpoint with more than 90 overlapping pairs.
  EXPECT_GT(largest, static_cast<size_t>(copies * 10)) << "the run must have had overlapping boxes to find";
  resetSimulation();
}

}  // namespace corvel::equivalence
