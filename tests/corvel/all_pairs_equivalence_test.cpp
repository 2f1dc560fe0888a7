// The program's collision pass against the plain all-pairs pass kept in all_pairs_reference:
// every body's full state and every pair record identical to the bit on the real scene (the
// 900-cube scene is in large_scene_equivalence_test.cpp).

#include <gtest/gtest.h>

#include <cmath>

#include "all_pairs_reference.h"
#include "equivalence_support.h"
#include "corvel/frame_step.h"
#include "corvel/simulation_state.h"

namespace corvel {

namespace {

using equivalence::everyHundredUpTo;
using equivalence::expectSameWorlds;
using equivalence::firstDifference;
using equivalence::FrameFunction;
using equivalence::runScene;

TEST(AllPairsEquivalence, RealSceneKeepsEveryBitAtEveryHundredthFrameUpToTenTimeUnits) {
  const std::vector<int> checkpoints = everyHundredUpTo(4000);  // includes 400, 1600 and 4000
  const auto expected = runScene(1, checkpoints, reference::simulateFrameAllPairs);
  const auto actual = runScene(1, checkpoints, simulateFrame);
  expectSameWorlds(expected, actual);
}

// The comparison must be able to fail: a thrown cube's speed one unit in the last place off
// after the first frame shows at the checkpoint.
TEST(AllPairsEquivalence, ComparisonSeesOneUlpChangeInOneFrame) {
  static bool nudged = false;
  nudged = false;
  const FrameFunction nudgedFrame = [] {
    simulateFrame();
    if (!nudged) {
      float& vz = simulation.bodies[60]->velocity.z;
      vz = std::nextafter(vz, 0.0f);
      nudged = true;
    }
  };
  const auto expected = runScene(1, {400}, simulateFrame);
  const auto actual = runScene(1, {400}, nudgedFrame);
  EXPECT_NE("", firstDifference("body", expected.at(400).bodies, actual.at(400).bodies));
}

}  // namespace

}  // namespace corvel
