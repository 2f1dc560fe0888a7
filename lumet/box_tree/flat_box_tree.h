#pragma once

#include <cstdint>
#include <vector>

#include "lumet/box_tree/box_tree.h"
#include "lumet/triangle/triangle.h"

namespace lumet {

using raytrace::MISS_DISTANCE;

// A model object's box tree laid out for searching: the nodes of the tree that buildBoxTree
// makes, in one array in depth-first order, and the triangles' corners in flat arrays in the
// order the walk meets them. Its search finds exactly the hit of nearestInTree (the same
// distance bits, the same triangle, the same choice among equal distances) while visiting far
// fewer nodes: children are visited nearest first, a cheap slab test in front of the tree's
// own box test rejects most boxes the line misses, and boxes wholly beyond the nearest hit
// so far are skipped.
class FlatBoxTree {
 public:
  // What a search found: the distance, and the triangle as its index in the list the tree was
  // built from; MISS_DISTANCE and NO_TRIANGLE when nothing nearer than the limit was hit.
  struct Hit {
    float distance = MISS_DISTANCE;
    uint32_t triangle = NO_TRIANGLE;
  };
  static constexpr uint32_t NO_TRIANGLE = UINT32_MAX;

  FlatBoxTree() = default;
  // The tree of buildBoxTree(0, triangles), flattened.
  explicit FlatBoxTree(const std::vector<Triangle*>& triangles);

  // The nearest hit nearer than limit (at most MISS_DISTANCE), with the first triangle of the
  // walk of nearestInTree winning among equal distances.
  Hit nearest(Vector3 origin, Vector3 direction, float limit) const;

  // Nodes entered and triangles tested by the searches of this thread so far.
  struct Counters {
    uint64_t nodes = 0;
    uint64_t triangles = 0;
  };
  static Counters& counters();

  // A node in depth-first order; the left child of an inner node follows it directly.
  struct Node {
    float lo[3] = {BOX_SENTINEL, BOX_SENTINEL, BOX_SENTINEL};     // box minima x, y, z
    float hi[3] = {-BOX_SENTINEL, -BOX_SENTINEL, -BOX_SENTINEL};  // box maxima x, y, z
    // How far along x, y and z, in scene units, a computed hit on a triangle below can lie
    // outside the box through rounding; the slab test and the distance cut use the box
    // grown by this much.
    float reach[3] = {0.0f, 0.0f, 0.0f};
    uint32_t rightOrFirst = 0;  // inner node: the right child; leaf: its first triangle
    uint32_t count = 0;         // leaf: its triangles (0 to LEAF_LIMIT); inner node: INNER
  };
  static constexpr uint32_t INNER = UINT32_MAX;

  // A triangle with the constants of its intersection computed once.
  struct FlatTriangle {
    Vector3 a, b, c;   // corners
    Vector3 n;         // unit face normal, exactly as the triangle computes it
    float nDotA = 0;   // dot(n, a)
    uint32_t source = 0;  // index in the list the tree was built from
  };

  std::vector<Node> nodes;
  std::vector<FlatTriangle> triangles;  // in the order of the walk
  // False when some bound or reach is not finite: then searches take the plain walk.
  bool finite = true;

 private:
  Hit plainWalk(Vector3 origin, Vector3 direction, float limit) const;
  Hit prunedWalk(Vector3 origin, Vector3 direction, float limit) const;
};

}  // namespace lumet
