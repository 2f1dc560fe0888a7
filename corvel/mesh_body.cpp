#include "corvel/mesh_body.h"

#include <memory>

#include "corvel/body_init.h"
#include "corvel/mesh_reader.h"
#include "corvel/simulation_state.h"

namespace corvel {

bool loadMeshBody(const std::string& fileName, unsigned listName, float inverseMass, std::string& error) {
  MeshData mesh;
  if (!readMeshFile(fileName, mesh, error)) return false;
  auto body = std::make_unique<RigidBody>();
  std::string problem;
  if (!initBody(*body, mesh.vertices, std::move(mesh.faces), inverseMass, Vector3{}, identityMatrix(),
                Vector3{}, OrientedBox{}, listName, problem)) {
    error = fileName + ": cannot build a body: " + problem;
    return false;
  }
  simulation.bodies.push_back(std::move(body));
  return true;
}

}  // namespace corvel
