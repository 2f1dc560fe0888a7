#pragma once

// The narrow phase: contacts between the triangle meshes of one pair of bodies.

#include "corvel/pair_contact.h"

namespace corvel {

// Tests every vertex of a against every face of b, then every vertex of b against every face of
// a, then every straddling face pair's edges, all in index order and without early exit, and
// answers the first contact that closes fast enough with one impulse (at most one per call).
// a and b are contact.bodyA and contact.bodyB. The record keeps what the last test wrote.
void collidePair(RigidBody& a, RigidBody& b, PairContact& contact);

}  // namespace corvel
