#include "lumet/box_tree/flat_box_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumet {

using raytrace::MISS_DISTANCE;

namespace {

// Unit roundoff of single precision, 2^-24.
constexpr double ROUNDOFF = 5.9604645e-8;

// Factor on the unit roundoff, times the triangle's size, by which the plane of its computed
// hit may stray from it: a few roundings each in the face normal and the hit point, with
// room to spare.
constexpr double TRIANGLE_STRAY = 64.0;

// The rounding of twice a sub-area, dot(n, cross(X, Y)), in units of u |X| |Y|: 3u for each
// of the differences and products of a cross-product component, 4u more through the dot
// product, over components whose normal weights sum to at most sqrt(3).
constexpr double SUBAREA_ROUNDING = 12.2;

// Room to spare on the stray within the plane, which can be large for slivers.
constexpr double STRAY_SAFETY = 2.0;

// Reach of a triangle too thin for its stray to be bounded: the box then prunes nothing.
constexpr double UNBOUNDED = 1e30;

// Relative size, against the coordinates involved, of the margin that covers the rounding of
// a hit point, of the box test's crossing points and of the slab test itself: over a hundred
// times what those roundings can reach.
constexpr float RELATIVE_MARGIN = 1e-5f;

float maxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// How far, along each axis, a point can lie from the triangle's box and still pass its test
// through rounding. The test measures sub-areas along the computed face normal n, and the hit
// point lies in the plane of n through the first corner. Two things let it stray: n is
// tilted against the true normal by the rounding of the cross product, which moves the plane
// off the far corners; and within the plane, the rounding of twice a sub-area, at most
// SUBAREA_ROUNDING * u * |X| |Y| for the corner differences X and Y, lets the point pass
// beyond a side by that much over the side's length: far for a sliver's short side. The
// second moves only within the plane, so not along an axis that n points along.
void strayOf(const Triangle& t, Vector3 n, float reach[3]) {
  reach[0] = reach[1] = reach[2] = 0.0f;
  if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return;  // never hit
  const Vector3 e1 = t.vertexC - t.vertexB, e2 = t.vertexA - t.vertexB;
  const Vector3 c = cross(e1, e2);
  const double twiceArea = std::sqrt(static_cast<double>(dot(c, c)));
  const Vector3 ab = t.vertexB - t.vertexA, ca = t.vertexA - t.vertexC;
  const double squares[3] = {dot(ab, ab), dot(e1, e1), dot(ca, ca)};
  const double longest = std::sqrt(std::max({squares[0], squares[1], squares[2]}));
  const double shortest = std::sqrt(std::min({squares[0], squares[1], squares[2]}));
  const double magnitude = std::max({maxAbs(t.vertexA), maxAbs(t.vertexB), maxAbs(t.vertexC)});
  // Rounding of each component of the cross product, against the size of its terms.
  auto term = [](float p, float q) { return std::fabs(static_cast<double>(p) * q); };
  const double slack = term(e1.y, e2.z) + term(e1.z, e2.y) + term(e1.z, e2.x) +
                       term(e1.x, e2.z) + term(e1.x, e2.y) + term(e1.y, e2.x);
  const double tilt = (slack / twiceArea + 1.0) * longest;  // plane off the far corners
  // Beyond a side of length s by up to x (longest + stray)^2 with x = k u / s; while x *
  // longest stays below 0.1, the stray is below 1.3 x longest^2.
  const double x = SUBAREA_ROUNDING * ROUNDOFF / shortest;
  const double inPlane = x * longest < 0.1 ? 1.3 * x * longest * longest : UNBOUNDED;
  const float along[3] = {n.x, n.y, n.z};
  for (int a = 0; a < 3; ++a) {
    const double across = std::sqrt(std::max(0.0, 1.0 - static_cast<double>(along[a]) * along[a]));
    reach[a] = static_cast<float>(std::min(
        UNBOUNDED,
        TRIANGLE_STRAY * ROUNDOFF * (tilt + magnitude) + STRAY_SAFETY * inPlane * across));
  }
}

// The tree's own box test: the line crosses one of the six faces within its bounds, bounds
// inclusive. For finite inputs each crossing point has the value that the face-plane form
// of the test computes (only the signs of zeros may differ, which no comparison sees). The
// faces are tried from the axis `first` on; the order cannot change the answer.
bool lineCrossesBox(const FlatBoxTree::Node& node, const float o[3], const float d[3],
                    int first) {
  for (int k = 0; k < 3; ++k) {
    const int a = (first + k) % 3, b = (a + 1) % 3, c = (a + 2) % 3;
    for (const float face : {node.lo[a], node.hi[a]}) {
      const float t = (face - o[a]) / d[a];
      const float qb = o[b] + t * d[b];
      const float qc = o[c] + t * d[c];
      if (node.lo[b] <= qb && qb <= node.hi[b] && node.lo[c] <= qc && qc <= node.hi[c]) {
        return true;
      }
    }
  }
  return false;
}

// The part of the line inside the node's box grown by its reach and the ray's margin:
// [near, far], and the axis whose faces the line enters by. An empty part has near > far.
struct Slab {
  float near, far;
  int axis;
};

Slab slabOf(const FlatBoxTree::Node& node, const float o[3], const float inverse[3],
            float margin) {
  Slab s{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0};
  for (int a = 0; a < 3; ++a) {
    const float grow = node.reach[a] + margin;
    const float t0 = (node.lo[a] - grow - o[a]) * inverse[a];
    const float t1 = (node.hi[a] + grow - o[a]) * inverse[a];
    // A NaN (a direction parallel to the axis with the origin on a grown face) limits nothing.
    const float enter = std::min(t0, t1), leave = std::max(t0, t1);
    if (enter > s.near) {
      s.near = enter;
      s.axis = a;
    }
    if (leave < s.far) s.far = leave;
  }
  return s;
}

}  // namespace

FlatBoxTree::Counters& FlatBoxTree::counters() {
  thread_local Counters perThread;
  return perThread;
}

namespace {

// Appends the subtree of `from` in depth-first order; returns its node's index.
// One triangle during the build: the first corner that the splits sort by, and its index in
// the list the tree is built from.
struct BuildEntry {
  Vector3 first;
  uint32_t source;
};

// Builds the tree exactly as buildBoxTree does, on one array in place: each node sorts its
// part of the array with the same comparisons, which std::sort answers with the same order
// whatever the element type, so every split, box and leaf comes out the same. Appends the
// node and its subtree in depth-first order; returns the node's index.
uint32_t buildNode(std::vector<BuildEntry>& entries, size_t begin, size_t end, int axis,
                   const std::vector<Triangle*>& list, FlatBoxTree& tree) {
  const auto index = static_cast<uint32_t>(tree.nodes.size());
  tree.nodes.emplace_back();
  FlatBoxTree::Node node;
  float reach[3] = {0.0f, 0.0f, 0.0f};
  if (end - begin > static_cast<size_t>(LEAF_LIMIT)) {
    const auto first = entries.begin() + static_cast<std::ptrdiff_t>(begin);
    std::sort(first, entries.begin() + static_cast<std::ptrdiff_t>(end),
              [axis](const BuildEntry& p, const BuildEntry& q) {
                return sortsBefore(sortKey(p.first, axis), sortKey(q.first, axis));
              });
    const size_t middle = begin + (end - begin) / 2;
    const int nextAxis = (axis + 1) % 3;
    node.count = FlatBoxTree::INNER;
    buildNode(entries, begin, middle, nextAxis, list, tree);
    node.rightOrFirst = buildNode(entries, middle, end, nextAxis, list, tree);
    const FlatBoxTree::Node& l = tree.nodes[index + 1];
    const FlatBoxTree::Node& r = tree.nodes[node.rightOrFirst];
    for (int a = 0; a < 3; ++a) {
      node.lo[a] = std::min(l.lo[a], r.lo[a]);
      node.hi[a] = std::max(l.hi[a], r.hi[a]);
      reach[a] = std::max(l.reach[a], r.reach[a]);
    }
  } else {
    node.rightOrFirst = static_cast<uint32_t>(tree.triangles.size());
    node.count = static_cast<uint32_t>(end - begin);
    for (size_t e = begin; e < end; ++e) {
      const Triangle& t = *list[entries[e].source];
      for (const Vector3 p : {t.vertexA, t.vertexB, t.vertexC}) {
        const float coordinates[3] = {p.x, p.y, p.z};
        for (int a = 0; a < 3; ++a) {
          if (coordinates[a] < node.lo[a]) node.lo[a] = coordinates[a];
          if (coordinates[a] > node.hi[a]) node.hi[a] = coordinates[a];
        }
      }
      FlatBoxTree::FlatTriangle flat;
      flat.a = t.vertexA, flat.b = t.vertexB, flat.c = t.vertexC;
      flat.n = t.faceNormal();
      flat.nDotA = dot(flat.n, flat.a);
      flat.source = entries[e].source;
      tree.triangles.push_back(flat);
      float stray[3];
      strayOf(t, flat.n, stray);
      for (int a = 0; a < 3; ++a) reach[a] = std::max(reach[a], stray[a]);
    }
  }
  // The box's own size bounds the rounding of crossing points and hit points within it.
  const float size = std::max({std::fabs(node.lo[0]), std::fabs(node.lo[1]),
                               std::fabs(node.lo[2]), std::fabs(node.hi[0]),
                               std::fabs(node.hi[1]), std::fabs(node.hi[2])});
  const bool empty = node.count == 0;
  for (int a = 0; a < 3; ++a) node.reach[a] = reach[a] + (empty ? 0.0f : RELATIVE_MARGIN * size);
  tree.nodes[index] = node;
  return index;
}

}  // namespace

FlatBoxTree::FlatBoxTree(const std::vector<Triangle*>& list) {
  std::vector<BuildEntry> entries(list.size());
  for (size_t i = 0; i < list.size(); ++i) entries[i] = {list[i]->vertexA, static_cast<uint32_t>(i)};
  nodes.reserve(list.size() / 2 + 1);
  triangles.reserve(list.size());
  buildNode(entries, 0, entries.size(), 0, list, *this);
  for (const Node& node : nodes) {
    for (int a = 0; a < 3; ++a) {
      if (!std::isfinite(node.lo[a]) || !std::isfinite(node.hi[a])) finite = false;
    }
    for (int a = 0; a < 3; ++a) {
      if (!std::isfinite(node.reach[a])) finite = false;
    }
  }
}

namespace {

// The intersection of one triangle, step for step as Triangle::intersect computes it, with
// the face normal and dot(n, a) taken from the table.
// A hit beyond `best` cannot win and is reported as a miss without its sub-areas.
float triangleHit(const FlatBoxTree::FlatTriangle& tri, Vector3 origin, Vector3 direction,
                  float best) {
  const float den = dot(direction, tri.n);
  if (den == 0.0f) return MISS_DISTANCE;
  const float t = (tri.nDotA - dot(tri.n, origin)) / den;
  if (!(t > 0.0f) || t > best) return MISS_DISTANCE;
  const Vector3 P = origin + t * direction;
  const float wA = 0.5f * dot(tri.n, cross(tri.b - P, tri.c - P));
  if (!(wA >= 0.0f)) return MISS_DISTANCE;
  const float wB = 0.5f * dot(tri.n, cross(tri.c - P, tri.a - P));
  if (!(wB >= 0.0f)) return MISS_DISTANCE;
  const float wC = 0.5f * dot(tri.n, cross(tri.a - P, tri.b - P));
  if (!(wC >= 0.0f)) return MISS_DISTANCE;
  return t;
}

// Keeps the nearer of the best so far and the leaf's triangles; among equal distances the
// one first in the walk's order (its index in the flat table) wins.
void searchLeaf(const FlatBoxTree& tree, const FlatBoxTree::Node& leaf, Vector3 origin,
                Vector3 direction, FlatBoxTree::Hit& best, uint32_t& bestIndex) {
  FlatBoxTree::counters().triangles += leaf.count;
  for (uint32_t i = leaf.rightOrFirst; i < leaf.rightOrFirst + leaf.count; ++i) {
    const float t = triangleHit(tree.triangles[i], origin, direction, best.distance);
    if (t < best.distance || (t == best.distance && i < bestIndex)) {
      best.distance = t;
      bestIndex = i;
    }
  }
}

}  // namespace

FlatBoxTree::Hit FlatBoxTree::nearest(Vector3 origin, Vector3 direction, float limit) const {
  if (nodes.empty()) return {};
  const bool finiteRay = std::isfinite(maxAbs(origin)) && std::isfinite(maxAbs(direction));
  return finite && finiteRay ? prunedWalk(origin, direction, limit)
                             : plainWalk(origin, direction, limit);
}

namespace {

// Deep enough for any tree of median splits: its depth grows with the logarithm of the
// triangle count, 34 levels for 2^32 triangles.
constexpr int STACK_SIZE = 96;

FlatBoxTree::Hit startOf(float limit) {
  return {limit < MISS_DISTANCE ? limit : MISS_DISTANCE, FlatBoxTree::NO_TRIANGLE};
}

FlatBoxTree::Hit finish(const FlatBoxTree& tree, FlatBoxTree::Hit best, uint32_t bestIndex,
                        bool found) {
  if (!found) return {};
  best.triangle = tree.triangles[bestIndex].source;
  return best;
}

}  // namespace

// The walk of nearestInTree itself, for rays or trees with coordinates that are not finite:
// every child of a node whose box the line crosses, left before right, with the face-plane
// box test.
FlatBoxTree::Hit FlatBoxTree::plainWalk(Vector3 origin, Vector3 direction, float limit) const {
  Hit best = startOf(limit);
  uint32_t bestIndex = 0;
  uint32_t stack[STACK_SIZE];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& node = nodes[stack[--top]];
    ++counters().nodes;
    if (node.count != INNER) {
      searchLeaf(*this, node, origin, direction, best, bestIndex);
      continue;
    }
    BoxTreeNode box;
    box.minX = node.lo[0], box.minY = node.lo[1], box.minZ = node.lo[2];
    box.maxX = node.hi[0], box.maxY = node.hi[1], box.maxZ = node.hi[2];
    fillFaces(box);
    if (!lineCrossesBox(box, origin, direction)) continue;
    stack[top++] = node.rightOrFirst;
    stack[top++] = static_cast<uint32_t>(&node - nodes.data()) + 1;
  }
  return finish(*this, best, bestIndex, best.distance < startOf(limit).distance);
}

FlatBoxTree::Hit FlatBoxTree::prunedWalk(Vector3 origin, Vector3 direction, float limit) const {
  Hit best = startOf(limit);
  uint32_t bestIndex = 0;
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {direction.x, direction.y, direction.z};
  const float inverse[3] = {1.0f / d[0], 1.0f / d[1], 1.0f / d[2]};
  // The ray's share of the margin: crossing and hit points round against the origin's size.
  const float margin = 3.0f * RELATIVE_MARGIN * maxAbs(origin);
  struct Entry {
    uint32_t node;
    float near;  // where the line enters the node's grown box
    int axis;    // the axis of the faces it enters by
  };
  Entry stack[STACK_SIZE];
  int top = 0;
  // A child is worth a visit when the line meets its grown box, not wholly behind the origin
  // and not wholly beyond the nearest hit so far.
  auto visit = [&](uint32_t index) {
    const Slab s = slabOf(nodes[index], o, inverse, margin);
    if (!(s.near > s.far) && !(s.far < 0.0f) && !(s.near > best.distance)) {
      stack[top++] = {index, s.near, s.axis};
    }
  };
  visit(0);
  while (top > 0) {
    const Entry entry = stack[--top];
    if (entry.near > best.distance) continue;  // a nearer hit was found since it was put here
    const Node& node = nodes[entry.node];
    ++counters().nodes;
    if (node.count != INNER) {
      searchLeaf(*this, node, origin, direction, best, bestIndex);
      continue;
    }
    // The tree's own test has the last word on whether the walk goes below this node.
    if (!lineCrossesBox(node, o, d, entry.axis)) continue;
    const int before = top;
    visit(entry.node + 1);
    visit(node.rightOrFirst);
    // Nearest first: the later entry is taken first.
    if (top - before == 2 && stack[top - 1].near > stack[top - 2].near) {
      std::swap(stack[top - 1], stack[top - 2]);
    }
  }
  return finish(*this, best, bestIndex, best.distance < startOf(limit).distance);
}

}  // namespace lumet
