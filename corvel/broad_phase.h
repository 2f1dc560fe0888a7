#pragma once

// Cheap tests that keep pairs which cannot touch away from the narrow phase: the oriented
// bounding boxes, and separating planes taken from the faces of the second body.

#include <vector>

#include "corvel/pair_contact.h"

namespace corvel {

// Separating-axis test on the six face axes of the two boxes (the nine edge-pair axes are not
// tried, so some boxes that are apart count as overlapping). Touching boxes overlap.
bool boxesOverlap(const OrientedBox& a, const OrientedBox& b);

// Does the plane through p with normal n separate a from b: the two centres strictly on
// opposite sides and every world vertex of a strictly on the side n points to? b's vertices are
// not examined (the plane is one of b's faces).
bool planeSeparates(const Vector3& p, const Vector3& n, const RigidBody& a, const RigidBody& b);

// Looks through b's faces in order for one whose plane, normal turned away from b's centre,
// separates a from b. On success caches it in the record (normal, faceIndex, hasPlane);
// otherwise leaves the record unchanged.
bool findSeparatingFace(const RigidBody& a, const RigidBody& b, PairContact& contact);

// The same with b's outward face normals already worked out (FaceGeometry::outwardNormal).
bool findSeparatingFace(const RigidBody& a, const RigidBody& b, const std::vector<Vector3>& outwardNormals,
                        PairContact& contact);

}  // namespace corvel
