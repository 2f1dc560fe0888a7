// corvel's mesh reader into bodies.

#include "harness_support.h"
#include "corvel/mesh_body.h"
#include "corvel/simulation_state.h"

namespace fuzzing {

using corvel::MeshFace;
using corvel::RigidBody;
using corvel::loadMeshBody;
using corvel::resetSimulation;
using corvel::simulation;

namespace {

constexpr const char* MESH_FILE = "fuzz-mesh.obj";

// What the simulation relies on in a body it was given: every face names vertices it has.
void checkBody(const RigidBody& body) {
  if (body.vertexCount != static_cast<int>(body.bodyVertices.size()) ||
      body.faceCount != static_cast<int>(body.faces.size())) {
    broken("a body's counts differ from its arrays");
  }
  for (const MeshFace& face : body.faces) {
    for (int corner = 0; corner < 3; ++corner) {
      if (face.vertex[corner] < 0 || face.vertex[corner] >= body.vertexCount) {
        broken("a face of an accepted mesh names a vertex outside the body");
      }
    }
  }
}

}  // namespace

Outcome meshBody(const std::string& bytes) {
  writeBytes(MESH_FILE, bytes);
  Outcome outcome;
  // The scene's two kinds of body: a movable one (the cube) and an immovable one (the plane).
  for (const float inverseMass : {1.0f, 0.0f}) {
    resetSimulation();
    std::string error;
    if (!loadMeshBody(MESH_FILE, 1, inverseMass, error)) {
      if (error.rfind(MESH_FILE, 0) != 0) broken("a refusal does not name the file: " + error);
      if (simulation.bodies.size() != 0) broken("a refused mesh left a body behind");
      outcome.refused = true;
      outcome.message = error;
      break;
    }
    if (simulation.bodies.size() != 1) broken("an accepted mesh did not make exactly one body");
    checkBody(*simulation.bodies[0]);
  }
  resetSimulation();
  return outcome;
}

}  // namespace fuzzing
