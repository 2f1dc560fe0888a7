// The sweep finds every pair whose boxes overlap: checked against testing every pair, frame by
// frame on the real scene (900 cubes: large_scene_equivalence_test.cpp) and on random boxes
// near the bound of its reach.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "equivalence_support.h"
#include "corvel/broad_phase.h"
#include "corvel/sweep_and_prune.h"

namespace corvel {

namespace {

using equivalence::overlappingCandidates;
using equivalence::Pairs;

TEST(SweepAndPrune, FindsTheOverlappingPairsOfEveryFrameOfTheScene) {
  equivalence::compareCandidatesWhileRunning(1, 4000, 1);
}

Matrix3 randomRotation(std::mt19937& random) {
  // A unit quaternion from four normal samples, as a matrix, then made exactly as orthonormal
  // as the simulation keeps its orientations.
  std::normal_distribution<double> normal;
  double q[4];
  double length = 0;
  for (double& c : q) {
    c = normal(random);
    length += c * c;
  }
  length = std::sqrt(length);
  for (double& c : q) c /= length;
  const double w = q[0], x = q[1], y = q[2], z = q[3];
  Matrix3 r{{float(1 - 2 * (y * y + z * z)), float(2 * (x * y - w * z)), float(2 * (x * z + w * y)),
             float(2 * (x * y + w * z)), float(1 - 2 * (x * x + z * z)), float(2 * (y * z - w * x)),
             float(2 * (x * z - w * y)), float(2 * (y * z + w * x)), float(1 - 2 * (x * x + y * y))}};
  reorthonormalize(r);
  return r;
}

std::unique_ptr<RigidBody> randomBox(std::mt19937& random, double spread) {
  std::uniform_real_distribution<float> extent(0.05f, 3.0f), place(static_cast<float>(-spread), static_cast<float>(spread));
  auto body = std::make_unique<RigidBody>();
  OrientedBox& box = body->box;
  box.halfExtents = {extent(random), extent(random), extent(random)};
  setUnitAxes(box);
  const Matrix3 r = randomRotation(random);
  for (int k = 0; k < 3; ++k) box.worldAxes[k] = transformVector(r, box.bodyAxes[k]);
  box.centre = {place(random), place(random), place(random)};
  return body;
}

// Hundreds of randomly turned boxes of unlike shapes and one slab far larger than the rest,
// packed so that many pairs sit near the edge of the reach: every pair that boxesOverlap
// accepts must be among the candidates.
TEST(SweepAndPrune, RandomBoxesNearTheReachAreNeverMissed) {
  std::mt19937 random(12345);
  std::vector<std::unique_ptr<RigidBody>> bodies;
  for (int i = 0; i < 400; ++i) bodies.push_back(randomBox(random, 12.0));
  // One slab far larger than the rest, like a long ground: the reach must cover it too.
  bodies[0]->box.halfExtents = {30.0f, 0.5f, 20.0f};
  SweepAndPrune sweep;
  for (int round = 0; round < 20; ++round) {
    for (auto& body : bodies) {
      const Vector3 step = {0.3f * static_cast<float>(round % 3), -0.2f, 0.1f};
      body->box.centre = body->box.centre + step;
    }
    const Pairs actual = overlappingCandidates(sweep.candidates(bodies), bodies);
    Pairs expected;
    for (int j = 0; j < static_cast<int>(bodies.size()); ++j) {
      for (int k = j + 1; k < static_cast<int>(bodies.size()); ++k) {
        if (boxesOverlap(bodies[j]->box, bodies[k]->box)) expected.emplace_back(j, k);
      }
    }
    ASSERT_EQ(expected, actual) << "round " << round;
    ASSERT_GT(expected.size(), 100u);
  }
}

// The world-axis bounds of a box: its centre ± the sum of its half extents along each axis.
void worldBounds(const OrientedBox& box, double low[3], double high[3]) {
  const double centre[3] = {box.centre.x, box.centre.y, box.centre.z};
  const double h[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
  for (int axis = 0; axis < 3; ++axis) {
    double reach = 0;
    for (int k = 0; k < 3; ++k) {
      const Vector3& u = box.worldAxes[k];
      reach += h[k] * std::fabs(axis == 0 ? u.x : axis == 1 ? u.y : u.z);
    }
    low[axis] = centre[axis] - reach;
    high[axis] = centre[axis] + reach;
  }
}

bool worldBoundsApart(const OrientedBox& a, const OrientedBox& b) {
  double lowA[3], highA[3], lowB[3], highB[3];
  worldBounds(a, lowA, highA);
  worldBounds(b, lowB, highB);
  for (int axis = 0; axis < 3; ++axis) {
    if (highA[axis] < lowB[axis] || highB[axis] < lowA[axis]) return true;
  }
  return false;
}

// Two cubes turned 45° about different axes, corner to corner: for some placements they are
// apart (their world bounds do not meet) but the six face axes do not show it, so
// boxesOverlap accepts them, and so must the sweep.
TEST(SweepAndPrune, KeepsPairsThatOnlyTheFaceAxesCallOverlapping) {
  const float half = std::sqrt(0.5f);
  const Matrix3 aboutZ{{half, -half, 0, half, half, 0, 0, 0, 1}};
  const Matrix3 aboutX{{1, 0, 0, 0, half, -half, 0, half, half}};
  std::vector<std::unique_ptr<RigidBody>> bodies;
  for (const Matrix3* r : {&aboutZ, &aboutX}) {
    auto body = std::make_unique<RigidBody>();
    body->box.halfExtents = {0.5f, 0.5f, 0.5f};
    setUnitAxes(body->box);
    for (int k = 0; k < 3; ++k) body->box.worldAxes[k] = transformVector(*r, body->box.bodyAxes[k]);
    bodies.push_back(std::move(body));
  }
  SweepAndPrune sweep;
  int apartButAccepted = 0;
  for (float x = -1.6f; x <= 1.6f; x += 0.1f) {
    for (float y = -1.6f; y <= 1.6f; y += 0.1f) {
      for (float z = -1.6f; z <= 1.6f; z += 0.1f) {
        bodies[1]->box.centre = {x, y, z};
        if (!boxesOverlap(bodies[0]->box, bodies[1]->box)) continue;
        if (worldBoundsApart(bodies[0]->box, bodies[1]->box)) ++apartButAccepted;
        ASSERT_EQ(1u, sweep.candidates(bodies).size()) << x << " " << y << " " << z;
      }
    }
  }
  EXPECT_GT(apartButAccepted, 0) << "the fixture must hold placements that only an edge axis separates";
}

// A box whose centre is not a number overlaps everything for boxesOverlap (no comparison with
// NaN separates); the sweep pairs it with every other body.
TEST(SweepAndPrune, BodyWithoutFiniteCentreReachesEveryBody) {
  std::vector<std::unique_ptr<RigidBody>> bodies;
  for (int i = 0; i < 4; ++i) {
    auto body = std::make_unique<RigidBody>();
    body->box.halfExtents = {0.5f, 0.5f, 0.5f};
    setUnitAxes(body->box);
    body->box.centre = {100.0f * static_cast<float>(i), 0, 0};
    bodies.push_back(std::move(body));
  }
  bodies[2]->box.centre.y = std::numeric_limits<float>::quiet_NaN();
  SweepAndPrune sweep;
  const auto& candidates = sweep.candidates(bodies);
  const std::vector<BodyPair> expected = {{0, 2}, {1, 2}, {2, 3}};
  EXPECT_EQ(expected.size(), candidates.size());
  for (size_t i = 0; i < std::min(expected.size(), candidates.size()); ++i) {
    EXPECT_TRUE(expected[i] == candidates[i]) << i;
    EXPECT_TRUE(boxesOverlap(bodies[candidates[i].first]->box, bodies[candidates[i].second]->box));
  }
}

}  // namespace

}  // namespace corvel
