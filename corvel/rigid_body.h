#pragma once

// A simulated solid: a triangle mesh with mass properties and a state of position, orientation,
// linear velocity and angular momentum, advanced by explicit Euler steps.

#include <vector>

#include "corvel/constants.h"
#include "corvel/matrix3.h"
#include "corvel/mesh_face.h"
#include "corvel/oriented_box.h"
#include "corvel/vector3.h"

namespace corvel {

struct RigidBody {
  Matrix3 inverseInertiaBody;         // inverse inertia tensor about the centre of mass, body
                                      // coordinates; all zero for an immovable body
  std::vector<Vector3> bodyVertices;  // mesh vertices relative to the centre of mass, body coords
  int vertexCount = 0;                // number of mesh vertices
  std::vector<Vector3> worldVertices; // vertex positions in the world, refreshed every step
  std::vector<MeshFace> faces;        // the triangles; only the vertex indices matter here
  Vector3 position;                   // world position of the centre of mass
  Vector3 meshCentroid;               // centre of mass in mesh-file coordinates (for drawing)
  OrientedBox box;                    // broad-phase bounding box
  Matrix3 inverseInertiaWorld;        // inverse inertia tensor in world coordinates
  std::vector<Vector3> worldOffsets;  // orientation · bodyVertices[i]
  float inverseMass = 0.0f;           // 1 / mass; 0 for an immovable body
  Vector3 velocity;                   // linear velocity of the centre of mass (length / time)
  Vector3 angularMomentum;            // about the centre of mass, world coordinates
  Matrix3 orientation;                // rotation from body to world coordinates
  Vector3 angularVelocity;            // derived: inverseInertiaWorld · angularMomentum (rad / time)
  int faceCount = 0;                  // number of triangles
  unsigned displayList = 0;           // name of the OpenGL display list that draws the mesh
  Vector3 force;                      // force accumulator, overwritten by applyForce
  Vector3 torque;                     // torque accumulator, overwritten by applyForce
};

// Sets the force to f and the torque to the sum over the vertices of offset × f. Both
// accumulators are overwritten, not added to.
void applyForce(RigidBody& body, const Vector3& f);

// Advances the body by dt: position and orientation move with the old velocities, velocity and
// angular momentum take the accumulated force and torque, then every derived quantity (world
// inertia, angular velocity, world vertices, box) is refreshed. dt = 0 only refreshes.
void integrate(RigidBody& body, float dt);

}  // namespace corvel
