#pragma once

// The narrow phase: contacts between the triangle meshes of one pair of bodies.

#include "corvel/face_geometry.h"
#include "corvel/pair_contact.h"

namespace corvel {

// Tests every vertex of a against every face of b, then every vertex of b against every face of
// a, then every straddling face pair's edges, all in index order and without early exit, and
// answers the first contact that closes fast enough with one impulse (at most one per call).
// a and b are contact.bodyA and contact.bodyB. The record keeps what the last test wrote.
void collidePair(RigidBody& a, RigidBody& b, PairContact& contact);

// The same with the face geometry of both bodies already worked out for their current pose
// (the collision pass does that once per body and pass).
void collidePair(RigidBody& a, const FaceGeometry& ga, RigidBody& b, const FaceGeometry& gb, PairContact& contact);

}  // namespace corvel
