#pragma once

// Building a ready RigidBody from a mesh in memory: centre of mass, inertia tensor and its
// inverse. The body's mass is spread in equal point masses over the mesh vertices, so the faces
// play no part in the mass properties.

#include <string>
#include <vector>

#include "corvel/rigid_body.h"

namespace corvel {

// Fills body from the vertices (mesh-file coordinates, only read) and faces. inverseMass 0
// makes the body immovable with a zero inverse inertia tensor. Refuses, returning false with a
// message in error, a mesh without vertices and a movable body whose inertia tensor cannot be
// inverted (all vertices on one line or point): those would give infinite or NaN motion.
bool initBody(RigidBody& body, const std::vector<Vector3>& vertices, std::vector<MeshFace> faces,
              float inverseMass, const Vector3& velocity, const Matrix3& orientation,
              const Vector3& angularMomentum, const OrientedBox& box, unsigned listName,
              std::string& error);

}  // namespace corvel
