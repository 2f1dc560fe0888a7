#pragma once

// What the contact tests need of a body's faces in world space, worked out once per body and
// collision pass instead of once for every pair and every vertex or edge that meets the face.
// Each value is formed by exactly the operations the plain tests use, so it has the same bits.

#include <vector>

#include "corvel/rigid_body.h"

namespace corvel {

// One edge of a face together with the centre of its body.
struct EdgePlane {
  Vector3 direction;  // end − start
  Vector3 normal;     // unit normal of the triangle (start, end, centre): cross(centre − end, start − end)
  float offset = 0;   // dot(start, normal): where that triangle's plane stands
};

// Edges of a face in the order (corner 1, corner 2), (1, 3), (2, 3): start and end corners.
constexpr int EDGE_START[3] = {0, 0, 1};
constexpr int EDGE_END[3] = {1, 2, 2};

// What the separating-plane search needs: every face's plane.
struct FacePlanes {
  std::vector<Vector3> corners;        // per face three: the world corners 1, 2, 3
  std::vector<Vector3> spanNormal;     // per face: cross(c2 − c1, c3 − c1), not normalised (straddle test)
  std::vector<Vector3> outwardNormal;  // per face: unit spanNormal turned away from the centre
};

// What the narrow phase needs besides the planes.
struct FaceContacts {
  std::vector<Vector3> contactNormal;  // per face: unit cross(c3 − c2, c1 − c2), the vertex test's normal
  std::vector<float> contactOffset;    // per face: dot(contactNormal, c1)
  std::vector<EdgePlane> edges;        // per face three, in EDGE_START/EDGE_END order
};

struct FaceGeometry {
  FacePlanes planes;
  FaceContacts contacts;
};

// Fill the parts from the body's current world vertices and position; the arrays are sized
// once and reused. computeFaceContacts needs the planes of the same pose.
void computeFacePlanes(const RigidBody& body, FacePlanes& planes);
void computeFaceContacts(const RigidBody& body, const FacePlanes& planes, FaceContacts& contacts);

// Both parts.
void computeFaceGeometry(const RigidBody& body, FaceGeometry& geometry);

}  // namespace corvel
