#pragma once

#include "corvel/vector3.h"

namespace corvel {

// The bounding box of a body for the broad phase: a box that turns with the body.
struct OrientedBox {
  Vector3 centre;         // world centre; kept equal to the body's position
  Vector3 halfExtents;    // half the box's size along its own x, y, z axes (length units)
  Vector3 worldAxes[3];   // the box axes in world coordinates: orientation · bodyAxes[k]
  Vector3 bodyAxes[3];    // the box axes in body coordinates, fixed after set-up
};

// Unit x, y and z as both body and world axes: how every box of the scene starts.
void setUnitAxes(OrientedBox& box);

}  // namespace corvel
