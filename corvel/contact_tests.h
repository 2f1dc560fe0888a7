#pragma once

// The geometric contact tests of the narrow phase. Each writes what it found into the pair
// record, because the next collision pass starts from the plane the last test left there.

#include "corvel/pair_contact.h"

namespace corvel {

// Has vertex v (of the body whose centre of mass is g) passed through the triangle f1, f2, f3 of
// the other body? Tested with the segment from v to g: on success the contact point is where
// that segment meets the face plane, and the normal is the face normal turned toward g.
// Sets normal, point and hasPlane on success only.
bool testVertexFace(const Vector3& f1, const Vector3& f2, const Vector3& f3, const Vector3& v,
                    const Vector3& g, PairContact& contact);

// Does edge q0→q1 of one body pierce the triangle spanned by edge p0→p1 of the other body and
// that body's centre g? Always clears hasPlane and sets normal to the unit (p1 − p0) × (q1 − q0);
// on success sets point to where the edge pierces the triangle.
bool testEdgeEdge(const Vector3& p0, const Vector3& p1, const Vector3& g, const Vector3& q0,
                  const Vector3& q1, PairContact& contact);

// Does each triangle meet or touch the plane of the other? (Vertices on both sides of, or on,
// each plane.) Corners are world positions.
bool trianglesStraddle(const Vector3 a[3], const Vector3 b[3]);

}  // namespace corvel
