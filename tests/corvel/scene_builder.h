#pragma once

// Small worlds for the simulation tests, built through the real readers and initBody into the
// global simulation state. WorldTest resets that state around every test.

#include <gtest/gtest.h>

#include <string>

#include "corvel/matrix3.h"
#include "corvel/rigid_body.h"
#include "corvel/simulation_state.h"

namespace corvel::testscene {

std::string dataFile(const std::string& name);  // path of a file in data/

// Adds a unit cube (data/cube.obj) with its centre at position, the given inverse mass,
// orientation and velocity; its box is the unit cube's.
RigidBody& addTestCube(const Vector3& position, const Vector3& velocity = {}, const Matrix3& orientation = identityMatrix(),
                       float inverseMass = 1.0f);

// Adds the immovable ground (data/plane2.obj) moved by (0, -4, 0): top face at y = -4.
RigidBody& addTestGround();

// Integrates every body with dt = 0 and creates the pair records, as the scene set-up does;
// gravity is switched on when asked.
void finishWorld(bool gravity);

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSimulation(); }
  void TearDown() override { resetSimulation(); }
};

}  // namespace corvel::testscene
