// The collision impulse, alone and inside the narrow phase of one pair.

#include <gtest/gtest.h>

#include <cmath>

#include "corvel/impulse.h"
#include "corvel/narrow_phase.h"
#include "scene_builder.h"

namespace corvel {

namespace {

using testscene::addTestCube;
using testscene::addTestGround;
using testscene::finishWorld;
using testscene::WorldTest;

class ApplyImpulseTest : public WorldTest {
 protected:
  // Cube A left of cube B on the x axis; the contact lies on the line of centres, the normal
  // points toward A.
  PairContact headOnContact(RigidBody& a, RigidBody& b) {
    PairContact contact;
    contact.bodyA = &a;
    contact.bodyB = &b;
    contact.point = {0, 0, 0};
    contact.normal = {-1, 0, 0};
    return contact;
  }
};

struct ClosingCase {
  float speed;   // closing speed along the normal
  bool impulse;  // expected: does the pair get an impulse?
};

class ClosingSpeed : public ApplyImpulseTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingSpeed, ThresholdAndRestitutionForEqualMasses) {
  const float speed = GetParam().speed;
  RigidBody& a = addTestCube({-0.5f, 0, 0}, {speed / 2, 0, 0});
  RigidBody& b = addTestCube({0.5f, 0, 0}, {-speed / 2, 0, 0});
  finishWorld(false);
  PairContact contact = headOnContact(a, b);
  simulation.impulseApplied = false;
  applyImpulse(contact, a.velocity, b.velocity);
  EXPECT_EQ(GetParam().impulse, simulation.impulseApplied);
  const float separating = b.velocity.x - a.velocity.x;
  if (GetParam().impulse) {
    EXPECT_NEAR(0.726f * speed, separating, 1e-5f * speed);
  } else {
    EXPECT_EQ(-speed, separating) << "below the threshold nothing changes";
  }
  EXPECT_NEAR(0.0f, a.velocity.x + b.velocity.x, 1e-6f * speed) << "momentum of equal masses";
  EXPECT_NEAR(0.0f, a.angularMomentum.y, 1e-6f) << "a contact on the line of centres turns nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingSpeed,
                         ::testing::Values(ClosingCase{0.1f, false}, ClosingCase{0.19f, false},
                                           ClosingCase{0.21f, true}, ClosingCase{1.0f, true},
                                           ClosingCase{25.0f, true}));

TEST_F(ApplyImpulseTest, ImmovableBodyTakesNothingAndTheOtherRebounds) {
  RigidBody& cube = addTestCube({0, -3.5f, 0}, {0, -3, 0});
  RigidBody& ground = addTestGround();
  finishWorld(false);
  PairContact contact;
  contact.bodyA = &cube;
  contact.bodyB = &ground;
  contact.point = {0, -4, 0};
  contact.normal = {0, 1, 0};
  simulation.impulseApplied = false;
  applyImpulse(contact, cube.velocity, ground.velocity);
  EXPECT_NEAR(0.726f * 3, cube.velocity.y, 1e-5);
  EXPECT_TRUE(ground.velocity == (Vector3{}));
  EXPECT_TRUE(ground.angularVelocity == (Vector3{}));
}

TEST_F(ApplyImpulseTest, OnlyOneImpulsePerPairAndPass) {
  RigidBody& a = addTestCube({-0.5f, 0, 0}, {1, 0, 0});
  RigidBody& b = addTestCube({0.5f, 0, 0}, {-1, 0, 0});
  finishWorld(false);
  PairContact contact = headOnContact(a, b);
  const Vector3 va = a.velocity, vb = b.velocity;
  simulation.impulseApplied = false;
  applyImpulse(contact, va, vb);
  const Vector3 afterFirst = a.velocity;
  applyImpulse(contact, va, vb);  // the captured velocities still close
  EXPECT_TRUE(a.velocity == afterFirst);
}

TEST_F(ApplyImpulseTest, TwoImmovableBodiesAreLeftAloneWithoutNaN) {
  RigidBody& a = addTestGround();
  RigidBody& b = addTestGround();
  finishWorld(false);
  PairContact contact;
  contact.bodyA = &a;
  contact.bodyB = &b;
  contact.point = {0, -4, 0};
  contact.normal = {0, 1, 0};
  simulation.impulseApplied = false;
  applyImpulse(contact, {0, -5, 0}, {0, 0, 0});
  EXPECT_FALSE(simulation.impulseApplied);
  EXPECT_TRUE(a.velocity == (Vector3{}) && a.angularMomentum == (Vector3{}));
}

class CollidePairTest : public WorldTest {};

// Cube A sinks 0.02 into cube B with only one corner over B's top face. Several contacts exist
// (A's corner in B's top face, B's corner in A's bottom face, crossing edges), but only the
// first in loop order, A's vertices against B's faces, may act. Its impulse, worked out by hand
// from the effective-mass form 1/mA + 1/mB + (rA×n)·I⁻¹(rA×n) + (rB×n)·I⁻¹(rB×n):
//   contact X = (-0.38, 0.5, -0.28) where A's corner (-0.4, 0.48, -0.3) heads for A's centre,
//   rA = (-0.48, -0.48, -0.48), rB = X, n = (0, 1, 0), I⁻¹ = 2·identity,
//   j = 1.726 · 2 / (1 + 1 + 2·0.4608 + 2·0.2228) = 1.0251841.
TEST_F(CollidePairTest, AnswersOnlyTheFirstContactInLoopOrder) {
  RigidBody& a = addTestCube({0.1f, 0.98f, 0.2f}, {0, -2, 0});
  RigidBody& b = addTestCube({0, 0, 0});
  finishWorld(false);
  PairContact& contact = simulation.pairContacts[0];
  collidePair(a, b, contact);
  const double j = 1.726 * 2.0 / (2.0 + 2 * 0.4608 + 2 * 0.2228);
  EXPECT_NEAR(-2.0 + j, a.velocity.y, 1e-5);
  EXPECT_NEAR(-j, b.velocity.y, 1e-5);
  EXPECT_NEAR(0.0, a.velocity.x, 1e-6);
  // rA × J for J = (0, j, 0): (-(-0.48)·j, 0, -0.48·j).
  EXPECT_NEAR(0.48 * j, a.angularMomentum.x, 1e-5);
  EXPECT_NEAR(-0.48 * j, a.angularMomentum.z, 1e-5);
  EXPECT_TRUE(contact.bodyA == &a && contact.bodyB == &b) << "the bodies are exchanged back";
}

TEST_F(CollidePairTest, BodiesApartGetNoImpulseAndKeepTheirState) {
  RigidBody& a = addTestCube({0, 3, 0}, {0, -2, 0});
  RigidBody& b = addTestCube({0, 0, 0});
  finishWorld(false);
  collidePair(a, b, simulation.pairContacts[0]);
  EXPECT_TRUE(a.velocity == (Vector3{0, -2, 0}));
  EXPECT_TRUE(b.velocity == (Vector3{}));
  EXPECT_FALSE(simulation.impulseApplied);
}

}  // namespace

}  // namespace corvel
