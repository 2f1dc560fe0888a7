/*
 * Sets a body's force and torque, and advances it one explicit Euler step before recomputing world
 * inertia, angular velocity, world vertices and box from the new pose.
 */
#include "corvel/rigid_body.h"

namespace corvel {

void applyForce(RigidBody& body, const Vector3& f) {
  body.force = f;
  Vector3 torque;
  // Torque sums offset × f over all world offsets, as if f acted at every vertex, while force
  // stays f.
  for (const Vector3& offset : body.worldOffsets) torque = torque + cross(offset, f);
  body.torque = torque;
}

namespace {

// World vertices, offsets and box follow the new position and orientation.
void refreshWorldGeometry(RigidBody& body) {
  for (int i = 0; i < body.vertexCount; ++i) {
    body.worldOffsets[i] = transformVector(body.orientation, body.bodyVertices[i]);
    body.worldVertices[i] = body.position + body.worldOffsets[i];
  }
  body.box.centre = body.position;
  for (int k = 0; k < 3; ++k) body.box.worldAxes[k] = transformVector(body.orientation, body.box.bodyAxes[k]);
}

Matrix3 plus(const Matrix3& a, const Matrix3& b) {
  Matrix3 sum;
  for (int i = 0; i < 9; ++i) sum.m[i] = a.m[i] + b.m[i];
  return sum;
}

}  // namespace

void integrate(RigidBody& body, float dt) {
  // The rotation uses the angular velocity of the previous step, before anything changes.
  const Matrix3 spin = skewMatrix(body.angularVelocity, dt);
  body.position = body.position + dt * body.velocity;
  body.velocity = body.velocity + dt * (body.inverseMass * body.force);
  body.orientation = plus(body.orientation, multiply(spin, body.orientation));
  // The first-order update R + ΩR·dt is not exactly a rotation, and reorthonormalizing keeps
  // orientation orthonormal so the vertices stay rigid.
  reorthonormalize(body.orientation);
  body.angularMomentum = body.angularMomentum + dt * body.torque;
  // World inverse inertia is R·I⁻¹·Rᵀ with the new orientation, and an immovable body's zero
  // tensor gives zero angular velocity.
  body.inverseInertiaWorld =
      multiply(body.orientation, multiply(body.inverseInertiaBody, transpose(body.orientation)));
  body.angularVelocity = transformVector(body.inverseInertiaWorld, body.angularMomentum);
  refreshWorldGeometry(body);
}

}  // namespace corvel
