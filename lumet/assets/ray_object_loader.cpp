/*
 * Wraps a model's owned triangles as one primitive. Searches walk a flat box tree built from raw
 * pointers to those triangles, and the hit record points at the triangle hit, so callers ask it
 * for normals and texture coordinates. Turning or moving marks the tree stale, and the next
 * searchTree or prepareTree rebuilds it under a mutex; an atomic flag lets calls on an up-to-date
 * tree skip the lock. Questions asked of the object itself go to one shared default-constructed
 * triangle, so it keeps no state from one ray to the next.
 */
#include "lumet/assets/ray_object_loader.h"

namespace lumet {

rayObjectLoader::rayObjectLoader(std::unique_ptr<ObjModel> model) : model(std::move(model)) {}

// A function-local static is built once, even with several threads, and outlives every hit record
// that points at it.
const Triangle& rayObjectLoader::noHit() {
  static const Triangle none;
  return none;
}

// The pointers keep the order of triangles, so the index the tree reports (found.triangle) indexes
// triangles directly.
std::vector<Triangle*> rayObjectLoader::trianglePointers() const {
  std::vector<Triangle*> pointers;
  pointers.reserve(triangles.size());
  for (const auto& triangle : triangles) pointers.push_back(triangle.get());
  return pointers;
}

// Only marks the tree; the cost of the build falls on the first search, so several turns and moves
// in a row build it once.
void rayObjectLoader::rebuildTree() { stale_.store(true, std::memory_order_release); }

void rayObjectLoader::prepareTree() const {
  if (!stale_.load(std::memory_order_acquire)) return;
  const std::lock_guard<std::mutex> lock(building_);
  // A second check under the lock: a thread that waited here while another built the tree must not
  // build it again.
  if (!stale_.load(std::memory_order_relaxed)) return;  // another thread built it meanwhile
  tree_ = FlatBoxTree(trianglePointers());
  // The release store pairs with the acquire load above, so a thread that sees the flag false also
  // sees the finished tree_.
  stale_.store(false, std::memory_order_release);
}

const FlatBoxTree& rayObjectLoader::searchTree() const {
  prepareTree();
  return tree_;
}

// The tree is left empty and not stale, so searches find nothing until rebuildTree is called after
// this.
void rayObjectLoader::setTriangles(std::vector<std::unique_ptr<Triangle>> newTriangles) {
  tree_ = FlatBoxTree();
  stale_.store(false, std::memory_order_release);
  triangles = std::move(newTriangles);
}

float rayObjectLoader::intersect(Vector3 origin, Vector3 direction) const {
  return findHit(origin, direction, false, MISS_DISTANCE).distance;
}

float rayObjectLoader::intersectUV(Vector3 origin, Vector3 direction, TexCoord& uv) const {
  const HitRecord hit = findHit(origin, direction, true, MISS_DISTANCE);
  // On a miss, uv keeps whatever the caller passed in.
  if (hit.distance != MISS_DISTANCE) uv = hit.uv;
  return hit.distance;
}

HitRecord rayObjectLoader::findHit(Vector3 origin, Vector3 direction, bool withUV,
                                   float limit) const {
  HitRecord hit;
  // Even a miss gets a surface, the default triangle, so callers never see a null surface.
  hit.surface = &noHit();
  const FlatBoxTree::Hit found = searchTree().nearest(origin, direction, limit);
  if (found.triangle == FlatBoxTree::NO_TRIANGLE) return hit;
  const Triangle& triangle = *triangles[found.triangle];
  // The point the triangle's own test computed, so its sub-areas come out the same.
  const Vector3 point = origin + found.distance * direction;
  hit.distance = found.distance;
  hit.surface = &triangle;
  triangle.normalAt(point, hit.normal);
  if (withUV) hit.uv = triangle.uvAt(point);
  return hit;
}

float rayObjectLoader::chordLength(Vector3 origin, Vector3 direction) const {
  return noHit().chordLength(origin, direction);
}

// Each triangle turns first, then the tree is marked stale once for the whole model.
void rayObjectLoader::rotate(const Matrix3& M) {
  for (auto& triangle : triangles) triangle->rotate(M);
  rebuildTree();
}

void rayObjectLoader::translate(Vector3 offset) {
  for (auto& triangle : triangles) triangle->translate(offset);
  rebuildTree();
}

void rayObjectLoader::normalAt(Vector3 point, Vector3& normal) const {
  noHit().normalAt(point, normal);
}

void rayObjectLoader::tangentsAt(TexCoord uv, TangentPair& tangents) const {
  noHit().tangentsAt(uv, tangents);
}

Vector3& rayObjectLoader::getColor(Vector3& out) const { return noHit().getColor(out); }
float rayObjectLoader::getDiffuse() const { return noHit().getDiffuse(); }
float rayObjectLoader::getSpecular() const { return noHit().getSpecular(); }
float rayObjectLoader::getTransparency() const { return noHit().getTransparency(); }
float rayObjectLoader::getRefractiveIndex() const { return noHit().getRefractiveIndex(); }
int rayObjectLoader::getTextureIndex() const { return noHit().getTextureIndex(); }
int rayObjectLoader::getBumpIndex() const { return noHit().getBumpIndex(); }

}  // namespace lumet
