#pragma once

// Running a scene with the program's collision pass and with the plain all-pairs pass, and
// comparing what they leave to the bit.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "corvel/body_pair.h"
#include "corvel/rigid_body.h"

namespace corvel::equivalence {

// A float field of a body or pair record by name; compared by its bits (so -0 and 0 differ).
struct Field {
  std::string name;
  float value;
};

// Every body and every pair record at one frame: position, orientation, velocity, angular
// momentum and velocity, world inverse inertia; face index, plane flag, point and normal.
struct WorldState {
  std::vector<std::vector<Field>> bodies;
  std::vector<std::vector<Field>> records;
};

// The first difference, named with both values, or "" when every bit agrees.
std::string firstDifference(const char* kind, const std::vector<std::vector<Field>>& expected,
                            const std::vector<std::vector<Field>>& actual);

using FrameFunction = void (*)();

// Runs `copies` copies of the scene (side by side) with the given frame function up to the
// last checkpoint and keeps the world at every checkpoint. Leaves the simulation empty.
std::map<int, WorldState> runScene(int copies, const std::vector<int>& checkpoints, FrameFunction frame);

// Expects the same checkpoints with the same bits.
void expectSameWorlds(const std::map<int, WorldState>& expected, const std::map<int, WorldState>& actual);

// 100, 200, ... up to last.
std::vector<int> everyHundredUpTo(int last);

using Pairs = std::vector<std::pair<int, int>>;

// The candidates that pass the box test; expects the candidates in pass order.
Pairs overlappingCandidates(const std::vector<BodyPair>& candidates, const std::vector<std::unique_ptr<RigidBody>>& bodies);

// Runs `copies` copies of the scene with the program's pass and, every `every` frames, expects
// a sweep of its own to find exactly the pairs that the all-pairs box test finds, just before
// the collision pass.
void compareCandidatesWhileRunning(int copies, int frames, int every);

}  // namespace corvel::equivalence
