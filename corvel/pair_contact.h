#pragma once

// What the collision code remembers about one unordered pair of bodies from pass to pass.

#include "corvel/rigid_body.h"

namespace corvel {

struct PairContact {
  RigidBody* bodyA = nullptr;  // the body of lower index in the body list
  RigidBody* bodyB = nullptr;  // the body of higher index
  int faceIndex = -1;          // face that goes with normal; -1 until first written
  Vector3 point;               // contact point of the last contact found (world)
  Vector3 normal;              // unit normal of the last contact test or the cached plane
  bool hasPlane = false;       // normal and faceIndex describe a candidate separating plane
                               // that the collision pass tries first
};

}  // namespace corvel
