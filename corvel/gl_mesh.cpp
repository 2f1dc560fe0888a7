#include "corvel/gl_mesh.h"

#include <GL/gl.h>

#include <deque>

#include "corvel/mesh_reader.h"

namespace corvel {

namespace {

// The meshes whose arrays were handed to OpenGL's array pointers stay alive for the whole run.
std::deque<MeshData>& drawnMeshes() {
  static std::deque<MeshData> meshes;
  return meshes;
}

}  // namespace

bool loadMeshDisplayList(const std::string& fileName, unsigned listName, std::string& error) {
  MeshData mesh;
  if (!readMeshFile(fileName, mesh, error)) return false;
  const MeshData& kept = drawnMeshes().emplace_back(std::move(mesh));
  glVertexPointer(3, GL_FLOAT, 0, kept.vertices.data());
  glNormalPointer(GL_FLOAT, 0, kept.normals.data());

  glNewList(listName, GL_COMPILE);
  for (const MeshFace& face : kept.faces) {
    glBegin(GL_TRIANGLES);
    for (int corner = 0; corner < 3; ++corner) {
      glNormal3fv(&kept.normals[face.normal[corner]].x);
      glVertex3fv(&kept.vertices[face.vertex[corner]].x);
    }
    glEnd();
  }
  glEndList();
  return true;
}

}  // namespace corvel
