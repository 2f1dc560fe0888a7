/*
 * Reads a mesh file, multiplies its vertices per axis by a stretch, builds a body at rest from
 * them and appends it to the shared body list; the shorter form passes a stretch of (1, 1, 1).
 */
#include "corvel/mesh_body.h"

#include <memory>

#include "corvel/body_init.h"
#include "corvel/mesh_reader.h"
#include "corvel/simulation_state.h"

namespace corvel {

bool loadMeshBody(const std::string& fileName, unsigned listName, float inverseMass, std::string& error) {
  return loadMeshBody(fileName, listName, inverseMass, Vector3{1.0f, 1.0f, 1.0f}, error);
}

bool loadMeshBody(const std::string& fileName, unsigned listName, float inverseMass, const Vector3& stretch,
                  std::string& error) {
  MeshData mesh;
  if (!readMeshFile(fileName, mesh, error)) return false;
  // Multiplying by 1 is exact, so an unstretched mesh keeps every bit.
  for (Vector3& v : mesh.vertices) v = {v.x * stretch.x, v.y * stretch.y, v.z * stretch.z};
  auto body = std::make_unique<RigidBody>();
  std::string problem;
  // On failure the new body is dropped and the list stays unchanged; initBody's message is
  // prefixed with the file name.
  if (!initBody(*body, mesh.vertices, std::move(mesh.faces), inverseMass, Vector3{}, identityMatrix(),
                Vector3{}, OrientedBox{}, listName, problem)) {
    error = fileName + ": cannot build a body: " + problem;
    return false;
  }
  simulation.bodies.push_back(std::move(body));
  return true;
}

}  // namespace corvel
