/*
 * Builds and searches a bounding-box tree over a model's triangles. buildBoxTree sorts its list by
 * the first corner on one axis, halves it at the median and recurses on the next axis; an inner
 * node's bounds are the union of its children's, and a leaf's are grown from its corners.
 * fillFaces turns the bounds into six face planes, which lineCrossesBox meets through
 * linePlanePoint to decide whether a ray's line enters the box. nearestInTree and nearestInTreeUV
 * walk the tree left before right, testing every triangle of each leaf they reach and passing the
 * best distance from one call to the next.
 */
#include "lumet/box_tree/box_tree.h"

#include <algorithm>
#include <cmath>

namespace lumet {

namespace {

void sortByAxis(std::vector<Triangle*>& triangles, int axis) {
  std::sort(triangles.begin(), triangles.end(), [axis](const Triangle* p, const Triangle* q) {
    return sortsBefore(sortKey(p->vertexA, axis), sortKey(q->vertexA, axis));
  });
}

// Comparisons with NaN are false, so a NaN coordinate leaves the bounds unchanged.
void growBox(BoxTreeNode& node, Vector3 p) {
  if (p.x < node.minX) node.minX = p.x;
  if (p.x > node.maxX) node.maxX = p.x;
  if (p.y < node.minY) node.minY = p.y;
  if (p.y > node.maxY) node.maxY = p.y;
  if (p.z < node.minZ) node.minZ = p.z;
  if (p.z > node.maxZ) node.maxZ = p.z;
}

}  // namespace

float sortKey(Vector3 firstCorner, int axis) {
  return axis == 0 ? firstCorner.x : axis == 1 ? firstCorner.y : firstCorner.z;
}

bool sortsBefore(float a, float b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

void fillFaces(BoxTreeNode& node) {
  // With minX 2 and maxX 5, faces[0] is normal (1,0,0), offset -5: x - 5 is zero on x = 5;
  // faces[1] gives -x + 2, zero on x = 2.
  node.faces[0] = {{1, 0, 0}, -node.maxX};
  node.faces[1] = {{-1, 0, 0}, node.minX};
  node.faces[2] = {{0, 1, 0}, -node.maxY};
  node.faces[3] = {{0, -1, 0}, node.minY};
  node.faces[4] = {{0, 0, 1}, -node.maxZ};
  node.faces[5] = {{0, 0, -1}, node.minZ};
}

bool lineCrossesBox(const BoxTreeNode& node, Vector3 origin, Vector3 direction) {
  for (int face = 0; face < 6; ++face) {
    const Vector3 q = linePlanePoint(node.faces[face], origin, direction);
    const bool inX = node.minX <= q.x && q.x <= node.maxX;
    const bool inY = node.minY <= q.y && q.y <= node.maxY;
    const bool inZ = node.minZ <= q.z && q.z <= node.maxZ;
    // A face checks only the other two axes, since the point lies on its own axis's face.
    const int pair = face / 2;  // 0: x faces, 1: y faces, 2: z faces
    if ((pair == 0 && inY && inZ) || (pair == 1 && inX && inZ) || (pair == 2 && inX && inY)) {
      return true;
    }
  }
  return false;
}

Vector3 linePlanePoint(const FacePlane& plane, Vector3 origin, Vector3 direction) {
  // Negative t is kept, so a box wholly behind the origin still counts as crossed; origin (0,0,0),
  // direction (1,0,0) and faces[0] above give t = 5 and the point (5,0,0).
  const float t = -(dot(plane.normal, origin) + plane.offset) / dot(plane.normal, direction);
  return origin + t * direction;
}

std::unique_ptr<BoxTreeNode> buildBoxTree(int axis, std::vector<Triangle*> triangles) {
  auto node = std::make_unique<BoxTreeNode>();
  if (triangles.size() > static_cast<std::size_t>(LEAF_LIMIT)) {
    sortByAxis(triangles, axis);
    // The left half takes the smaller part: 5 triangles split 2 and 3, and since every split list
    // has more than LEAF_LIMIT, no child is empty.
    const auto middle = triangles.begin() + static_cast<std::ptrdiff_t>(triangles.size() / 2);
    const int nextAxis = (axis + 1) % 3;
    node->left = buildBoxTree(nextAxis, std::vector<Triangle*>(triangles.begin(), middle));
    node->right = buildBoxTree(nextAxis, std::vector<Triangle*>(middle, triangles.end()));
    const BoxTreeNode& l = *node->left;
    const BoxTreeNode& r = *node->right;
    node->minX = std::min(l.minX, r.minX);
    node->maxX = std::max(l.maxX, r.maxX);
    node->minY = std::min(l.minY, r.minY);
    node->maxY = std::max(l.maxY, r.maxY);
    node->minZ = std::min(l.minZ, r.minZ);
    node->maxZ = std::max(l.maxZ, r.maxZ);
  } else {
    // Only an empty input list gives a leaf with no triangles; its box stays inverted at the
    // sentinels.
    for (const Triangle* triangle : triangles) {
      growBox(*node, triangle->vertexA);
      growBox(*node, triangle->vertexB);
      growBox(*node, triangle->vertexC);
    }
    node->leafTriangles = std::move(triangles);
  }
  fillFaces(*node);
  return node;
}

float nearestInTree(Vector3 origin, Vector3 direction, const BoxTreeNode* node, float best,
                    const Triangle*& lastHit) {
  // A leaf is never tested against its box: reaching it means searching all its triangles.
  if (node->left == nullptr) {
    for (const Triangle* triangle : node->leafTriangles) {
      const float t = triangle->intersect(origin, direction);
      // Strict less-than keeps the earlier triangle among equal distances, and a miss,
      // MISS_DISTANCE, replaces nothing while best is at most that.
      if (t < best) {
        lastHit = triangle;
        best = t;
      }
    }
    return best;
  }
  // No distance pruning: both children are searched whenever the line crosses the box.
  if (!lineCrossesBox(*node, origin, direction)) return best;
  // The right child starts from the left's best, so one of its hits wins only when strictly
  // nearer.
  best = nearestInTree(origin, direction, node->left.get(), best, lastHit);
  return nearestInTree(origin, direction, node->right.get(), best, lastHit);
}

float nearestInTreeUV(Vector3 origin, Vector3 direction, TexCoord& uv, const BoxTreeNode* node,
                      float best, const Triangle*& lastHit) {
  if (node->left == nullptr) {
    for (const Triangle* triangle : node->leafTriangles) {
      TexCoord hitUV;
      const float t = triangle->intersectUV(origin, direction, hitUV);
      if (t < best) {
        lastHit = triangle;
        best = t;
        // uv changes only together with best, so it always belongs to lastHit's hit.
        uv = hitUV;
      }
    }
    return best;
  }
  if (!lineCrossesBox(*node, origin, direction)) return best;
  best = nearestInTreeUV(origin, direction, uv, node->left.get(), best, lastHit);
  return nearestInTreeUV(origin, direction, uv, node->right.get(), best, lastHit);
}

}  // namespace lumet
