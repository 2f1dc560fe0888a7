#pragma once

#include <memory>
#include <vector>

#include "lumet/triangle/triangle.h"

namespace lumet {

using raytrace::TexCoord;
using raytrace::Vector3;

// Most triangles a leaf holds; a list of LEAF_LIMIT + 1 or more is split in two.
constexpr int LEAF_LIMIT = 4;

// 2^31: the minima of an empty leaf start here and its maxima at -BOX_SENTINEL, an inverted
// box that no point lies in.
constexpr float BOX_SENTINEL = 2147483648.0f;

// The plane of the points p with dot(normal, p) + offset = 0.
struct FacePlane {
  Vector3 normal;       // outward unit normal of the box face
  float offset = 0.0f;  // minus the face's coordinate along the normal
};

// A node of a model object's box tree: an inner node has two children and no triangles, a
// leaf no children and at most LEAF_LIMIT triangles. The tree points to triangles that the
// model object owns.
struct BoxTreeNode {
  std::unique_ptr<BoxTreeNode> left;   // null in a leaf
  std::unique_ptr<BoxTreeNode> right;  // null in a leaf
  std::vector<Triangle*> leafTriangles;
  // Axis-aligned bounds of everything below the node, scene units.
  float minX = BOX_SENTINEL, maxX = -BOX_SENTINEL;
  float minY = BOX_SENTINEL, maxY = -BOX_SENTINEL;
  float minZ = BOX_SENTINEL, maxZ = -BOX_SENTINEL;
  // The six faces: x = maxX, x = minX, y = maxY, y = minY, z = maxZ, z = minZ.
  FacePlane faces[6];
};

// Builds the tree of the triangles, splitting at the median of vertexA's coordinate on axis
// (0 x, 1 y, 2 z), the children on the next axis in turn.
std::unique_ptr<BoxTreeNode> buildBoxTree(int axis, std::vector<Triangle*> triangles);

// The nearest hit below node that is nearer than best, else best unchanged. lastHit becomes
// the triangle of each nearer hit found.
float nearestInTree(Vector3 origin, Vector3 direction, const BoxTreeNode* node, float best,
                    const Triangle*& lastHit);

// As nearestInTree; also writes the texture coordinates of each nearer hit to uv, which is
// left untouched when nothing nearer is found.
float nearestInTreeUV(Vector3 origin, Vector3 direction, TexCoord& uv, const BoxTreeNode* node,
                      float best, const Triangle*& lastHit);

// The key a split on axis (0 x, 1 y, 2 z) sorts a triangle by: that coordinate of its first
// corner.
float sortKey(Vector3 firstCorner, int axis);

// The order of the splits' sort: ascending with less-than, NaN keys last, so that a NaN
// corner does not break the strict weak ordering that std::sort relies on.
bool sortsBefore(float a, float b);

// Fills the six face planes of the node from its bounds.
void fillFaces(BoxTreeNode& node);

// True when the ray's line crosses one of the node's faces within its bounds (inclusive).
// Comparisons with a non-finite point fail, so faces parallel to the ray never accept.
bool lineCrossesBox(const BoxTreeNode& node, Vector3 origin, Vector3 direction);

// The point where the ray's line (both ways) meets the plane; not finite for a line
// parallel to it.
Vector3 linePlanePoint(const FacePlane& plane, Vector3 origin, Vector3 direction);

}  // namespace lumet
