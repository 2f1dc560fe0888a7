// Physical behaviour through the real code: bodies from the data files, the frame step and the
// collision pass, no hand-made contacts.

#include <gtest/gtest.h>

#include <cmath>

#include "corvel/collision_pass.h"
#include "corvel/frame_step.h"
#include "scene_builder.h"

namespace corvel {

namespace {

using testscene::addTestCube;
using testscene::addTestGround;
using testscene::finishWorld;
using testscene::WorldTest;

constexpr float GROUND_TOP = -4.0f;  // top face of the ground after its move
// How far a corner may sink into the ground. There is no penetration correction: a body at rest
// gets an impulse only once its contact closes at 0.2, leaves with 0.726 of that and so sinks a
// little with every bounce (a cube resting flat sinks about 0.1 at a corner in 4000 frames).
constexpr float PENETRATION_ALLOWED = 0.15f;
// The lowest a resting cube's centre may come above the ground's top face (length units).
constexpr float LOWEST_CENTRE = 0.4f;

// A rotation that turns the body diagonal (1, 1, 1) to point straight down, built in double by
// Rodrigues' formula: axis (1,1,1)×(0,-1,0) normalised, angle between the two.
Matrix3 cornerDown() {
  const double s3 = std::sqrt(3.0);
  const double ax = 1 / std::sqrt(2.0), az = -1 / std::sqrt(2.0);  // (1, 0, -1)/√2
  const double c = -1 / s3, s = std::sqrt(2.0 / 3.0), t = 1 - c;
  return {{float(t * ax * ax + c), float(-s * az), float(t * ax * az),
           float(s * az), float(c), float(-s * ax),
           float(t * ax * az), float(s * ax), float(t * az * az + c)}};
}

float lowestVertex(const RigidBody& body) {
  float lowest = body.worldVertices[0].y;
  for (const Vector3& v : body.worldVertices) lowest = std::min(lowest, v.y);
  return lowest;
}

class PhysicsTest : public WorldTest {};

TEST_F(PhysicsTest, CubeDroppedCornerDownReboundsWithRestitutionAndGroundStays) {
  RigidBody& cube = addTestCube({1.3f, GROUND_TOP + 0.866f + 0.3f, 0.7f}, {}, cornerDown());
  RigidBody& ground = addTestGround();
  finishWorld(true);
  ASSERT_NEAR(GROUND_TOP + 0.3f, lowestVertex(cube), 1e-4) << "one corner lowest, 0.3 above the ground";
  const Vector3 groundStart = ground.position;

  for (int frame = 0; frame < 400; ++frame) {
    for (auto& body : simulation.bodies) stepBody(*body);
    const Vector3 before = cube.velocity;
    collideAll();
    if (cube.velocity.y != before.y) {
      ASSERT_LT(before.y, -0.2f);
      EXPECT_NEAR(-0.726f * before.y, cube.velocity.y, 1e-3f * -before.y) << "frame " << frame;
      EXPECT_NEAR(0.0f, cube.velocity.x, 1e-4f) << "the contact lies on the vertical through the centre";
      EXPECT_NEAR(0.0f, cube.velocity.z, 1e-4f);
      EXPECT_NEAR(0.0f, std::hypot(cube.angularMomentum.x, cube.angularMomentum.z), 1e-3f);
      EXPECT_TRUE(ground.velocity == (Vector3{}) && ground.position == groundStart);
      return;
    }
  }
  FAIL() << "the cube never hit the ground";
}

TEST_F(PhysicsTest, CubeDroppedFlatNeverPassesThroughAndComesToRest) {
  RigidBody& cube = addTestCube({0.3f, -2.0f, 0.7f});
  RigidBody& ground = addTestGround();
  finishWorld(true);
  for (int frame = 1; frame <= 4000; ++frame) {
    simulateFrame();
    ASSERT_GT(lowestVertex(cube), GROUND_TOP - PENETRATION_ALLOWED) << "frame " << frame;
    ASSERT_GT(cube.position.y, GROUND_TOP + LOWEST_CENTRE) << "frame " << frame;
  }
  EXPECT_LT(cube.position.y, GROUND_TOP + 0.6f) << "resting on a face";
  EXPECT_LT(std::fabs(cube.velocity.y), 0.3f);
  EXPECT_LT(std::fabs(cube.position.x), 5.0f);
  EXPECT_LT(std::fabs(cube.position.z), 5.0f);
  EXPECT_TRUE(ground.velocity == (Vector3{}));
}

// Total linear momentum (equal masses: the sum of velocities) and total angular momentum about
// the origin (spin plus m·x × v) must both survive the impact.
TEST_F(PhysicsTest, TwoThrownCubesConserveMomentumThroughTheImpact) {
  RigidBody& a = addTestCube({-1.5f, 0.2f, 0.1f}, {3, 0.5f, 0}, identityMatrix());
  RigidBody& b = addTestCube({1.5f, -0.1f, -0.2f}, {-2, 0, 0.4f}, identityMatrix());
  finishWorld(false);
  const auto total = [&] { return a.velocity + b.velocity; };
  const auto angular = [&] {
    return a.angularMomentum + b.angularMomentum + cross(a.position, a.velocity) + cross(b.position, b.velocity);
  };
  const Vector3 startMomentum = total();
  int impacts = 0;
  for (int frame = 0; frame < 400; ++frame) {
    for (auto& body : simulation.bodies) stepBody(*body);
    const Vector3 before = a.velocity;
    const Vector3 angularBefore = angular();
    collideAll();
    const Vector3 sum = total();
    EXPECT_NEAR(startMomentum.x, sum.x, 1e-5f);
    EXPECT_NEAR(startMomentum.y, sum.y, 1e-5f);
    EXPECT_NEAR(startMomentum.z, sum.z, 1e-5f);
    const Vector3 angularAfter = angular();
    EXPECT_NEAR(angularBefore.x, angularAfter.x, 1e-4f);
    EXPECT_NEAR(angularBefore.y, angularAfter.y, 1e-4f);
    EXPECT_NEAR(angularBefore.z, angularAfter.z, 1e-4f);
    if (!(a.velocity == before)) ++impacts;
  }
  EXPECT_GE(impacts, 1) << "the cubes must actually collide";
  EXPECT_LT(a.velocity.x, b.velocity.x) << "and fly apart afterwards";
}

}  // namespace

}  // namespace corvel
