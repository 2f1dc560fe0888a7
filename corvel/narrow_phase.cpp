#include "corvel/narrow_phase.h"

#include <utility>

#include "corvel/contact_tests.h"
#include "corvel/impulse.h"
#include "corvel/simulation_state.h"

namespace corvel {

namespace {

// testVertexFace for every vertex of `vertexBody` against every face of `faceBody`, with the
// face normal, its offset and the centre's side worked out once per face instead of once per
// vertex. The record's bodyA must be vertexBody, so that the normal (toward the vertex's body)
// points toward bodyA.
void vertexFaceContacts(const RigidBody& vertexBody, const RigidBody& faceBody, const FaceGeometry& faces,
                        PairContact& contact, const Vector3& vertexVelocity, const Vector3& faceVelocity) {
  const Vector3& g = vertexBody.position;
  for (int f = 0; f < faceBody.faceCount; ++f) {
    const Vector3& f1 = faces.planes.corners[3 * f];
    const Vector3& f2 = faces.planes.corners[3 * f + 1];
    const Vector3& f3 = faces.planes.corners[3 * f + 2];
    const Vector3& n = faces.contacts.contactNormal[f];
    const float centreSide = dot(n, g - f1);
    for (const Vector3& v : vertexBody.worldVertices) {
      // The vertex has not crossed the face plane while it is on its own centre's side.
      if (dot(n, v - f1) * centreSide > 0.0f) continue;
      const float e = dot(n, g - v);
      if (e == 0.0f) continue;
      const float s = (faces.contacts.contactOffset[f] - dot(n, v)) / e;
      if (s < 0.0f || s > 1.0f) continue;
      const Vector3 x = v + s * (g - v);
      const Vector3 a = f1 - x, b = f2 - x, c = f3 - x;
      if (dot(n, cross(b, c)) < 0.0f || dot(n, cross(c, a)) < 0.0f || dot(n, cross(a, b)) < 0.0f) continue;
      contact.normal = e < 0.0f ? -n : n;
      contact.point = x;
      contact.hasPlane = true;
      contact.faceIndex = f;
      applyImpulse(contact, vertexVelocity, faceVelocity);
    }
  }
}

// testEdgeEdge without its writes to the normal: does edge q0 → q0 + qDirection pierce the
// triangle of edge `p` (p0 → p1) and its body's centre g? On success sets point.
bool edgePierces(const EdgePlane& p, const Vector3& p0, const Vector3& p1, const Vector3& g, const Vector3& q0,
                 const Vector3& qDirection, Vector3& point) {
  const Vector3& m = p.normal;
  const float e = dot(qDirection, m);
  if (e == 0.0f) return false;
  const float s = (p.offset - dot(q0, m)) / e;
  if (s < 0.0f || s > 1.0f) return false;
  const Vector3 x = q0 + s * qDirection;
  if (dot(m, cross(p1 - x, g - x)) < 0.0f || dot(m, cross(g - x, p0 - x)) < 0.0f ||
      dot(m, cross(p0 - x, p1 - x)) < 0.0f) {
    return false;
  }
  point = x;
  return true;
}

// Every edge test writes the unit cross product of its two edge directions into the record's
// normal and clears hasPlane; only the last one's shows after the pair, and the one an impulse
// reads. So the directions of the latest test are kept and the normal is formed when needed.
struct LatestEdgeTest {
  bool any = false;   // an edge test has run for this pair
  Vector3 first;      // the test's own edge direction (d1)
  Vector3 second;     // the other edge's direction (d2)
};

void writeEdgeNormal(const LatestEdgeTest& latest, PairContact& contact) {
  contact.hasPlane = false;
  contact.normal = cross(latest.first, latest.second);
  normalizeVector(contact.normal);
}

// Edge pairs of two straddling faces: b's edge through the triangle of a's edge and a's centre,
// then a's edge through b's; both must agree before an impulse.
void edgeContacts(const RigidBody& a, const FaceGeometry& ga, int fa, const RigidBody& b, const FaceGeometry& gb,
                  int fb, PairContact& contact, LatestEdgeTest& latest, const Vector3& va, const Vector3& vb) {
  const Vector3* ca = &ga.planes.corners[3 * fa];
  const Vector3* cb = &gb.planes.corners[3 * fb];
  for (int ea = 0; ea < 3; ++ea) {
    const EdgePlane& edgeA = ga.contacts.edges[3 * fa + ea];
    const Vector3& a0 = ca[EDGE_START[ea]];
    const Vector3& a1 = ca[EDGE_END[ea]];
    for (int eb = 0; eb < 3; ++eb) {
      const EdgePlane& edgeB = gb.contacts.edges[3 * fb + eb];
      const Vector3& b0 = cb[EDGE_START[eb]];
      const Vector3& b1 = cb[EDGE_END[eb]];
      latest = {true, edgeB.direction, edgeA.direction};
      if (!edgePierces(edgeB, b0, b1, b.position, a0, edgeA.direction, contact.point)) continue;
      latest = {true, edgeA.direction, edgeB.direction};
      if (!edgePierces(edgeA, a0, a1, a.position, b0, edgeB.direction, contact.point)) continue;
      writeEdgeNormal(latest, contact);
      applyImpulse(contact, va, vb);
    }
  }
}

// trianglesStraddle with the face normals worked out already.
bool allOnOneSide(const Vector3& n, const Vector3& origin, const Vector3 corners[3]) {
  const float d0 = dot(n, corners[0] - origin);
  const float d1 = dot(n, corners[1] - origin);
  const float d2 = dot(n, corners[2] - origin);
  return (d0 < 0.0f && d1 < 0.0f && d2 < 0.0f) || (d0 > 0.0f && d1 > 0.0f && d2 > 0.0f);
}

}  // namespace

void collidePair(RigidBody& a, const FaceGeometry& ga, RigidBody& b, const FaceGeometry& gb, PairContact& contact) {
  // Impulses change the bodies' velocities; every test of this pair uses the ones from before.
  const Vector3 va = a.velocity;
  const Vector3 vb = b.velocity;
  simulation.impulseApplied = false;

  vertexFaceContacts(a, b, gb, contact, va, vb);
  std::swap(contact.bodyA, contact.bodyB);
  vertexFaceContacts(b, a, ga, contact, vb, va);
  std::swap(contact.bodyA, contact.bodyB);

  // Face pairs that straddle each other's planes go on to their edges.
  LatestEdgeTest latest;
  for (int fa = 0; fa < a.faceCount; ++fa) {
    const Vector3* ca = &ga.planes.corners[3 * fa];
    const Vector3& normalA = ga.planes.spanNormal[fa];
    for (int fb = 0; fb < b.faceCount; ++fb) {
      const Vector3* cb = &gb.planes.corners[3 * fb];
      if (allOnOneSide(normalA, ca[0], cb) || allOnOneSide(gb.planes.spanNormal[fb], cb[0], ca)) continue;
      edgeContacts(a, ga, fa, b, gb, fb, contact, latest, va, vb);
    }
  }
  if (latest.any) writeEdgeNormal(latest, contact);
}

void collidePair(RigidBody& a, RigidBody& b, PairContact& contact) {
  FaceGeometry ga, gb;
  computeFaceGeometry(a, ga);
  computeFaceGeometry(b, gb);
  collidePair(a, ga, b, gb, contact);
}

}  // namespace corvel
