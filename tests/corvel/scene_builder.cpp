/*
 * Builds small test worlds in the global simulation. Each helper loads a data-folder mesh as a new
 * body, then sets its box and starting state. finishWorld runs after the last body is added, so
 * its zero-step integration and its pair records see every body.
 */
#include "scene_builder.h"

#include "corvel/mesh_body.h"
#include "corvel/scene.h"

namespace corvel::testscene {

std::string dataFile(const std::string& name) { return std::string(DATA_DIR) + "/" + name; }

namespace {

// Each body gets the display number bodyCount() + 1, so bodies are numbered 1, 2, … in the order
// they are added. The new body is taken from the back of simulation.bodies. Its box size is then
// set here by hand.
RigidBody& loadBody(const std::string& file, float inverseMass, const Vector3& halfExtents) {
  std::string error;
  const bool loaded = loadMeshBody(dataFile(file), static_cast<unsigned>(bodyCount() + 1), inverseMass, error);
  EXPECT_TRUE(loaded) << error;
  RigidBody& body = *simulation.bodies.back();
  body.box.halfExtents = halfExtents;
  setUnitAxes(body.box);
  return body;
}

}  // namespace

RigidBody& addTestCube(const Vector3& position, const Vector3& velocity, const Matrix3& orientation, float inverseMass) {
  RigidBody& body = loadBody("cube.obj", inverseMass, {0.5f, 0.5f, 0.5f});
  body.position = position;
  body.velocity = velocity;
  body.orientation = orientation;
  return body;
}

RigidBody& addTestGround() {
  RigidBody& body = loadBody("plane2.obj", 0.0f, {5.0f, 1.5f, 5.0f});
  // The shift is added to whatever position the loader gave the body, not assigned.
  body.position = body.position + Vector3{0.0f, -4.0f, 0.0f};
  return body;
}

void finishWorld(bool gravity) {
  // A zero step refreshes the world vertices and the box centre before createPairContacts builds
  // the records from them.
  for (auto& body : simulation.bodies) integrate(*body, 0.0f);
  createPairContacts();
  simulation.gravity = gravity ? GRAVITY_FORCE : Vector3{};
}

}  // namespace corvel::testscene
