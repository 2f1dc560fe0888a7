#include "corvel/narrow_phase.h"

#include <utility>

#include "corvel/contact_tests.h"
#include "corvel/impulse.h"
#include "corvel/simulation_state.h"

namespace corvel {

namespace {

// The three world corners of a face.
void faceCorners(const RigidBody& body, const MeshFace& face, Vector3 corners[3]) {
  for (int c = 0; c < 3; ++c) corners[c] = body.worldVertices[face.vertex[c]];
}

// Vertices of `vertexBody` against faces of `faceBody`; the record's bodyA must be vertexBody,
// so that the normal (toward the vertex's body) points toward bodyA.
void vertexFaceContacts(const RigidBody& vertexBody, const RigidBody& faceBody, PairContact& contact,
                        const Vector3& vertexVelocity, const Vector3& faceVelocity) {
  for (int f = 0; f < faceBody.faceCount; ++f) {
    Vector3 corner[3];
    faceCorners(faceBody, faceBody.faces[f], corner);
    for (int k = 0; k < vertexBody.vertexCount; ++k) {
      if (testVertexFace(corner[0], corner[1], corner[2], vertexBody.worldVertices[k], vertexBody.position,
                         contact)) {
        contact.faceIndex = f;
        applyImpulse(contact, vertexVelocity, faceVelocity);
      }
    }
  }
}

// Edges of a face in the order (1, 2), (1, 3), (2, 3): start and end corner indices.
constexpr int EDGE_START[3] = {0, 0, 1};
constexpr int EDGE_END[3] = {1, 2, 2};

// Edge pairs of two straddling faces. Both directions must agree before an impulse: b's edge
// through the triangle of a's edge and a's centre, then a's edge through b's. The second test
// leaves the normal (edge of a) × (edge of b), unoriented, and the point on b's edge.
void edgeContacts(const RigidBody& a, const RigidBody& b, const Vector3 ca[3], const Vector3 cb[3],
                  PairContact& contact, const Vector3& va, const Vector3& vb) {
  for (int ea = 0; ea < 3; ++ea) {
    for (int eb = 0; eb < 3; ++eb) {
      const Vector3& a0 = ca[EDGE_START[ea]];
      const Vector3& a1 = ca[EDGE_END[ea]];
      const Vector3& b0 = cb[EDGE_START[eb]];
      const Vector3& b1 = cb[EDGE_END[eb]];
      if (testEdgeEdge(b0, b1, b.position, a0, a1, contact) && testEdgeEdge(a0, a1, a.position, b0, b1, contact)) {
        applyImpulse(contact, va, vb);
      }
    }
  }
}

}  // namespace

void collidePair(RigidBody& a, RigidBody& b, PairContact& contact) {
  // Impulses change the bodies' velocities; every test of this pair uses the ones from before.
  const Vector3 va = a.velocity;
  const Vector3 vb = b.velocity;
  simulation.impulseApplied = false;

  vertexFaceContacts(a, b, contact, va, vb);
  std::swap(contact.bodyA, contact.bodyB);
  vertexFaceContacts(b, a, contact, vb, va);
  std::swap(contact.bodyA, contact.bodyB);

  for (int fa = 0; fa < a.faceCount; ++fa) {
    Vector3 ca[3];
    faceCorners(a, a.faces[fa], ca);
    for (int fb = 0; fb < b.faceCount; ++fb) {
      Vector3 cb[3];
      faceCorners(b, b.faces[fb], cb);
      if (trianglesStraddle(ca, cb)) edgeContacts(a, b, ca, cb, contact, va, vb);
    }
  }
}

}  // namespace corvel
