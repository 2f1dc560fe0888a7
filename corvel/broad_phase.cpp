/*
 * Tests that let the collision pass skip a pair before the narrow phase. boxesOverlap compares the
 * oriented boxes on their six face axes. Each findSeparatingFace overload walks b's faces, builds
 * or takes an outward normal, and asks planeSeparates whether that face's plane leaves all of a on
 * its far side. A plane it finds is written into the pair record, which the pass tries first next
 * time.
 */
#include "corvel/broad_phase.h"

#include <cmath>

namespace corvel {

namespace {

// Half the length of the box's shadow on axis l.
float projectedRadius(const OrientedBox& box, const Vector3& l) {
  // Sums each half-extent times the absolute cosine between l and that box axis; for a box aligned
  // with l this is just that half-extent.
  return std::fabs(dot(l, box.worldAxes[0])) * box.halfExtents.x +
         std::fabs(dot(l, box.worldAxes[1])) * box.halfExtents.y +
         std::fabs(dot(l, box.worldAxes[2])) * box.halfExtents.z;
}

bool separatedOnAxis(const OrientedBox& a, const OrientedBox& b, const Vector3& l) {
  // The comparison is strict, so shadows that exactly meet count as not separated.
  return projectedRadius(a, l) + projectedRadius(b, l) < std::fabs(dot(l, a.centre - b.centre));
}

}  // namespace

bool boxesOverlap(const OrientedBox& a, const OrientedBox& b) {
  for (const Vector3& axis : a.worldAxes) {
    if (separatedOnAxis(a, b, axis)) return false;
  }
  for (const Vector3& axis : b.worldAxes) {
    if (separatedOnAxis(a, b, axis)) return false;
  }
  return true;
}

bool planeSeparates(const Vector3& p, const Vector3& n, const RigidBody& a, const RigidBody& b) {
  // A product of zero or more means the centres lie on the same side or one lies on the plane;
  // this rejects the pair before the vertex loop.
  if (dot(n, a.position - p) * dot(n, b.position - p) >= 0.0f) return false;
  for (const Vector3& v : a.worldVertices) {
    // One vertex of a on or behind the plane is enough to reject it.
    if (dot(n, v - p) <= 0.0f) return false;
  }
  return true;
}

bool findSeparatingFace(const RigidBody& a, const RigidBody& b, PairContact& contact) {
  for (int f = 0; f < b.faceCount; ++f) {
    const MeshFace& face = b.faces[f];
    const Vector3& c1 = b.worldVertices[face.vertex[0]];
    const Vector3& c2 = b.worldVertices[face.vertex[1]];
    const Vector3& c3 = b.worldVertices[face.vertex[2]];
    Vector3 n = cross(c2 - c1, c3 - c1);
    normalizeVector(n);
    // worldOffsets holds vertex minus centre, so a negative dot means n points toward b's centre
    // and is flipped.
    if (dot(b.worldOffsets[face.vertex[0]], n) < 0.0f) n = -n;
    if (planeSeparates(c1, n, a, b)) {
      contact.normal = n;
      contact.faceIndex = f;
      contact.hasPlane = true;
      return true;
    }
  }
  return false;
}

bool findSeparatingFace(const RigidBody& a, const RigidBody& b, const std::vector<Vector3>& outwardNormals,
                        PairContact& contact) {
  for (int f = 0; f < b.faceCount; ++f) {
    const Vector3& n = outwardNormals[f];
    if (planeSeparates(b.worldVertices[b.faces[f].vertex[0]], n, a, b)) {
      contact.normal = n;
      contact.faceIndex = f;
      contact.hasPlane = true;
      return true;
    }
  }
  return false;
}

}  // namespace corvel
