#include "ray_object_loader.h"

rayObjectLoader::rayObjectLoader(std::unique_ptr<ObjModel> model) : model(std::move(model)) {}

const Triangle& rayObjectLoader::hitTriangle() const {
  static const Triangle noHit;
  return lastHit != nullptr ? *lastHit : noHit;
}

std::vector<Triangle*> rayObjectLoader::trianglePointers() const {
  std::vector<Triangle*> pointers;
  pointers.reserve(triangles.size());
  for (const auto& triangle : triangles) pointers.push_back(triangle.get());
  return pointers;
}

void rayObjectLoader::rebuildTree() { root = buildBoxTree(0, trianglePointers()); }

void rayObjectLoader::setTriangles(std::vector<std::unique_ptr<Triangle>> newTriangles) {
  root.reset();
  lastHit = nullptr;
  triangles = std::move(newTriangles);
}

float rayObjectLoader::intersect(Vector3 origin, Vector3 direction) const {
  if (root == nullptr) return MISS_DISTANCE;
  return nearestInTree(origin, direction, root.get(), MISS_DISTANCE, lastHit);
}

float rayObjectLoader::intersectUV(Vector3 origin, Vector3 direction, TexCoord& uv) const {
  if (root == nullptr) return MISS_DISTANCE;
  return nearestInTreeUV(origin, direction, uv, root.get(), MISS_DISTANCE, lastHit);
}

float rayObjectLoader::chordLength(Vector3 origin, Vector3 direction) const {
  return hitTriangle().chordLength(origin, direction);
}

void rayObjectLoader::rotate(const Matrix3& M) {
  for (auto& triangle : triangles) triangle->rotate(M);
  rebuildTree();
}

void rayObjectLoader::translate(Vector3 offset) {
  for (auto& triangle : triangles) triangle->translate(offset);
  rebuildTree();
}

void rayObjectLoader::normalAt(Vector3 point, Vector3& normal) const {
  hitTriangle().normalAt(point, normal);
}

void rayObjectLoader::tangentsAt(TexCoord uv, TangentPair& tangents) const {
  hitTriangle().tangentsAt(uv, tangents);
}

Vector3& rayObjectLoader::getColor(Vector3& out) const { return hitTriangle().getColor(out); }
float rayObjectLoader::getDiffuse() const { return hitTriangle().getDiffuse(); }
float rayObjectLoader::getSpecular() const { return hitTriangle().getSpecular(); }
float rayObjectLoader::getTransparency() const { return hitTriangle().getTransparency(); }
float rayObjectLoader::getRefractiveIndex() const { return hitTriangle().getRefractiveIndex(); }
int rayObjectLoader::getTextureIndex() const { return hitTriangle().getTextureIndex(); }
int rayObjectLoader::getBumpIndex() const { return hitTriangle().getBumpIndex(); }
