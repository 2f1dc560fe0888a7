#include "corvel/impulse.h"

#include "corvel/simulation_state.h"

namespace corvel {

namespace {

// The change of a body's state under impulse j at offset r from its centre of mass.
void receiveImpulse(RigidBody& body, const Vector3& r, const Vector3& j) {
  body.angularMomentum = body.angularMomentum + cross(r, j);
  body.velocity = body.velocity + body.inverseMass * j;
  body.angularVelocity = transformVector(body.inverseInertiaWorld, body.angularMomentum);
}

// How far a unit impulse along n at offset r turns into rotation of the contact point.
Vector3 angularResponse(const RigidBody& body, const Vector3& r, const Vector3& n) {
  return cross(transformVector(body.inverseInertiaWorld, cross(r, n)), r);
}

}  // namespace

void applyImpulse(PairContact& contact, const Vector3& va, const Vector3& vb) {
  RigidBody& a = *contact.bodyA;
  RigidBody& b = *contact.bodyB;
  const Vector3& n = contact.normal;
  const Vector3 ra = contact.point - a.position;
  const Vector3 rb = contact.point - b.position;
  const Vector3 pointVelocityA = va + cross(a.angularVelocity, ra);
  const Vector3 pointVelocityB = vb + cross(b.angularVelocity, rb);
  const float closing = dot(n, pointVelocityA - pointVelocityB);
  if (static_cast<double>(closing) > -CLOSING_SPEED_THRESHOLD || simulation.impulseApplied) return;

  const float denominator = dot(n, angularResponse(a, ra, n) + angularResponse(b, rb, n)) +
                            a.inverseMass + b.inverseMass;
  // Two immovable bodies: no impulse can change anything, and dividing would give infinity.
  if (!(denominator > 0.0f)) return;
  const float j = -IMPULSE_FACTOR * closing / denominator;
  const Vector3 impulse = j * n;
  receiveImpulse(a, ra, impulse);
  receiveImpulse(b, rb, -impulse);
  simulation.impulseApplied = true;
}

}  // namespace corvel
