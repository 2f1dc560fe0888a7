// The state update of a body: forces, the Euler step and the derived quantities.

#include <gtest/gtest.h>

#include <cmath>

#include "scene_builder.h"

namespace corvel {

namespace {

using testscene::addTestCube;
using testscene::addTestGround;
using testscene::WorldTest;

class IntegrateTest : public WorldTest {};

// Under gravity alone, after n steps from rest: v = -20·n·dt and the fall is 20·dt²·n(n-1)/2,
// because the position moves with the velocity of the step before.
TEST_F(IntegrateTest, FreeFallVelocityAndOneStepLagOfPosition) {
  for (int steps : {1, 2, 10, 400}) {
    resetSimulation();
    RigidBody& body = addTestCube({0, 5, 0});
    integrate(body, 0.0f);
    for (int n = 0; n < steps; ++n) {
      applyForce(body, GRAVITY_FORCE);
      integrate(body, TIME_STEP);
    }
    const double dt = 0.0025;
    EXPECT_NEAR(-20.0 * steps * dt, body.velocity.y, 2e-5 * steps) << steps << " steps";
    EXPECT_NEAR(5.0 - 20.0 * dt * dt * steps * (steps - 1) / 2.0, body.position.y, 1e-5 * steps) << steps << " steps";
    EXPECT_EQ(0.0f, body.position.x);
    EXPECT_EQ(0.0f, body.position.z);
    EXPECT_FLOAT_EQ(0.0f, body.angularVelocity.x) << "a uniform force must not start a rotation";
  }
}

TEST_F(IntegrateTest, ZeroStepRefreshesDerivedStateOnly) {
  RigidBody& body = addTestCube({1, 2, 3}, {4, 5, 6});
  body.angularMomentum = {0.1f, 0.2f, 0.3f};
  body.force = {7, 8, 9};
  body.torque = {1, 1, 1};
  integrate(body, 0.0f);
  EXPECT_TRUE(body.position == (Vector3{1, 2, 3}));
  EXPECT_TRUE(body.velocity == (Vector3{4, 5, 6}));
  EXPECT_TRUE(body.angularMomentum == (Vector3{0.1f, 0.2f, 0.3f}));
  // The cube's inverse inertia is 2·identity, so the angular velocity is twice the momentum.
  EXPECT_FLOAT_EQ(0.2f, body.angularVelocity.x);
  EXPECT_FLOAT_EQ(0.6f, body.angularVelocity.z);
  EXPECT_TRUE(body.box.centre == body.position);
  for (int i = 0; i < body.vertexCount; ++i) {
    const Vector3 expected = body.position + body.bodyVertices[i];
    EXPECT_FLOAT_EQ(expected.x, body.worldVertices[i].x);
    EXPECT_FLOAT_EQ(expected.y, body.worldVertices[i].y);
    EXPECT_FLOAT_EQ(expected.z, body.worldVertices[i].z);
  }
}

TEST_F(IntegrateTest, ImmovableBodyNeverMoves) {
  RigidBody& ground = addTestGround();
  integrate(ground, 0.0f);
  const Vector3 start = ground.position;
  ground.angularMomentum = {3, -2, 1};  // as if impulses had pushed it
  for (int n = 0; n < 400; ++n) {
    applyForce(ground, GRAVITY_FORCE);
    integrate(ground, TIME_STEP);
  }
  EXPECT_TRUE(ground.position == start);
  EXPECT_TRUE(ground.velocity == (Vector3{}));
  EXPECT_TRUE(ground.angularVelocity == (Vector3{}));
  EXPECT_EQ(identityMatrix().m, ground.orientation.m);
}

TEST_F(IntegrateTest, ConstantSpinKeepsRotationOrthonormalAndTurnsAtItsRate) {
  RigidBody& body = addTestCube({0, 0, 0});
  body.angularMomentum = {0, 0, 1};  // cube: I = 0.5, so 2 radians per time unit about z
  integrate(body, 0.0f);
  for (int n = 0; n < 400; ++n) {
    applyForce(body, {});
    integrate(body, TIME_STEP);
  }
  const auto& m = body.orientation.m;
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) {
      const double d = double(m[a]) * m[b] + double(m[3 + a]) * m[3 + b] + double(m[6 + a]) * m[6 + b];
      EXPECT_NEAR(a == b ? 1.0 : 0.0, d, 1e-5);
    }
  }
  // One time unit at 2 rad per unit; each Euler step turns by atan(2·dt), a hair under 2·dt.
  EXPECT_NEAR(400 * std::atan(2.0 * 0.0025), std::atan2(m[3], m[0]), 1e-3);
}

TEST_F(IntegrateTest, ApplyForceOverwritesAndSumsVertexTorques) {
  // A body with an uneven vertex set: the vertex offsets sum to zero about the centroid, so a
  // uniform force gives no torque whatever the vertices.
  RigidBody& body = addTestCube({0, 0, 0});
  integrate(body, 0.0f);
  applyForce(body, {1, 2, 3});
  applyForce(body, {0, -20, 0});
  EXPECT_TRUE(body.force == (Vector3{0, -20, 0})) << "the force is replaced, not added";
  EXPECT_NEAR(0.0f, body.torque.x, 1e-6);
  EXPECT_NEAR(0.0f, body.torque.z, 1e-6);

  // Offsets that do not cancel: torque = (sum of offsets) × F, by hand.
  body.worldOffsets = {{1, 0, 0}, {0, 1, 0}};
  applyForce(body, {0, 0, 2});
  EXPECT_TRUE(body.torque == (Vector3{2, -2, 0}));
}

}  // namespace

}  // namespace corvel
