// Ten copies of the scene side by side, 900 cubes over one long ground: the program's pass
// keeps every bit of the plain all-pairs pass over 2,000 frames, and its broad phase finds
// exactly the pairs whose boxes overlap. Too slow for the sanitizer build, which leaves it out.

#include <gtest/gtest.h>

#include "all_pairs_reference.h"
#include "corvel/frame_step.h"
#include "equivalence_support.h"

namespace corvel {

namespace {

constexpr int COPIES = 10;  // 900 cubes

TEST(LargeSceneEquivalence, NineHundredCubesKeepEveryBitOverTwoThousandFrames) {
  const std::vector<int> checkpoints = equivalence::everyHundredUpTo(2000);
  const auto expected = equivalence::runScene(COPIES, checkpoints, reference::simulateFrameAllPairs);
  const auto actual = equivalence::runScene(COPIES, checkpoints, simulateFrame);
  equivalence::expectSameWorlds(expected, actual);
}

TEST(LargeSceneEquivalence, BroadPhaseFindsTheOverlappingPairsOfNineHundredCubes) {
  equivalence::compareCandidatesWhileRunning(COPIES, 2000, 20);
}

}  // namespace

}  // namespace corvel
