#include "corvel/narrow_phase.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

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

// Would numerator / e (e not 0) surely round to a value below 0 or above 1? Only clear cases
// count, so that the division is saved where its result is plain: a quotient of at least 2
// rounds to at least 2; a negative quotient of magnitude 2^-20 or more rounds to a negative
// normal number, never to -0. Anything else (NaN included) goes on to the division.
bool quotientSurelyOutsideUnit(float numerator, float e) {
  constexpr float SMALLEST_CLEAR_RATIO = 0x1p-20f;  // far above the float underflow range
  const float size = std::fabs(numerator);
  const float divisorSize = std::fabs(e);
  if ((numerator > 0.0f) == (e > 0.0f)) return size >= 2.0f * divisorSize;
  const float smallest = SMALLEST_CLEAR_RATIO * divisorSize;
  return numerator != 0.0f && smallest > 0.0f && size >= smallest;
}

// testEdgeEdge without its writes to the normal: does edge q0 → q0 + qDirection pierce the
// triangle of edge `p` (p0 → p1) and its body's centre g? On success sets point.
bool edgePierces(const EdgePlane& p, const Vector3& p0, const Vector3& p1, const Vector3& g, const Vector3& q0,
                 const Vector3& qDirection, Vector3& point) {
  const Vector3& m = p.normal;
  const float e = dot(qDirection, m);
  if (e == 0.0f) return false;
  const float numerator = p.offset - dot(q0, m);
  if (quotientSurelyOutsideUnit(numerator, e)) return false;
  const float s = numerator / e;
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
  const EdgePlane* own = nullptr;    // the test's own edge (d1); null until an edge test has run
  const EdgePlane* other = nullptr;  // the other edge (d2)
};

void writeEdgeNormal(const LatestEdgeTest& latest, PairContact& contact) {
  contact.hasPlane = false;
  contact.normal = cross(latest.own->direction, latest.other->direction);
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
      latest = {&edgeB, &edgeA};
      if (!edgePierces(edgeB, b0, b1, b.position, a0, edgeA.direction, contact.point)) continue;
      latest = {&edgeA, &edgeB};
      if (!edgePierces(edgeA, a0, a1, a.position, b0, edgeB.direction, contact.point)) continue;
      writeEdgeNormal(latest, contact);
      applyImpulse(contact, va, vb);
    }
  }
}

// trianglesStraddle for every face pair of two bodies. Face fa of one body and face fb of the
// other are apart when all three corners of one lie strictly on one side of the other's plane.
// The side of a vertex depends only on the face plane and the vertex, so it is worked out once
// per face and vertex, kept as one bit per vertex, and a face pair reads its corners' bits.
// Bodies with more vertices than bits fall back to the dot products per face pair.
class StraddleTable {
 public:
  StraddleTable(const RigidBody& a, const FaceGeometry& ga, const RigidBody& b, const FaceGeometry& gb)
      : a_(a), ga_(ga), b_(b), gb_(gb),
        masked_(a.vertexCount <= MAX_MASKED_VERTICES && b.vertexCount <= MAX_MASKED_VERTICES) {
    if (!masked_) return;
    fillSides(ga.planes, a.faceCount, b, sidesOfB_);
    fillSides(gb.planes, b.faceCount, a, sidesOfA_);
  }

  bool straddle(int fa, int fb) const {
    if (!masked_) {
      return !allOnOneSide(ga_.planes.spanNormal[fa], &ga_.planes.corners[3 * fa], &gb_.planes.corners[3 * fb]) &&
             !allOnOneSide(gb_.planes.spanNormal[fb], &gb_.planes.corners[3 * fb], &ga_.planes.corners[3 * fa]);
    }
    return !allOnOneSide(sidesOfB_[fa], cornerBits(b_.faces[fb])) && !allOnOneSide(sidesOfA_[fb], cornerBits(a_.faces[fa]));
  }

 private:
  static constexpr int MAX_MASKED_VERTICES = 64;  // bits in a side mask

  struct Sides {
    uint64_t below = 0;  // vertices strictly below the plane (negative side of the normal)
    uint64_t above = 0;  // vertices strictly above it
  };

  static void fillSides(const FacePlanes& planes, int faceCount, const RigidBody& other, std::vector<Sides>& sides) {
    sides.resize(faceCount);
    for (int f = 0; f < faceCount; ++f) {
      const Vector3& n = planes.spanNormal[f];
      const Vector3& origin = planes.corners[3 * f];
      Sides s;
      for (int i = 0; i < other.vertexCount; ++i) {
        const float d = dot(n, other.worldVertices[i] - origin);
        if (d < 0.0f) s.below |= uint64_t{1} << i;
        if (d > 0.0f) s.above |= uint64_t{1} << i;
      }
      sides[f] = s;
    }
  }

  static uint64_t cornerBits(const MeshFace& face) {
    return (uint64_t{1} << face.vertex[0]) | (uint64_t{1} << face.vertex[1]) | (uint64_t{1} << face.vertex[2]);
  }

  static bool allOnOneSide(const Sides& s, uint64_t corners) {
    return (s.below & corners) == corners || (s.above & corners) == corners;
  }

  static bool allOnOneSide(const Vector3& n, const Vector3* face, const Vector3* corners) {
    const float d0 = dot(n, corners[0] - face[0]);
    const float d1 = dot(n, corners[1] - face[0]);
    const float d2 = dot(n, corners[2] - face[0]);
    return (d0 < 0.0f && d1 < 0.0f && d2 < 0.0f) || (d0 > 0.0f && d1 > 0.0f && d2 > 0.0f);
  }

  const RigidBody& a_;
  const FaceGeometry& ga_;
  const RigidBody& b_;
  const FaceGeometry& gb_;
  const bool masked_;  // both bodies' vertices fit the bit masks
  // Reused from pair to pair, so that the pass allocates nothing once warmed up.
  static inline std::vector<Sides> sidesOfB_;  // per face of a: b's vertices
  static inline std::vector<Sides> sidesOfA_;  // per face of b: a's vertices
};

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
  const StraddleTable straddleTable(a, ga, b, gb);
  LatestEdgeTest latest;
  for (int fa = 0; fa < a.faceCount; ++fa) {
    for (int fb = 0; fb < b.faceCount; ++fb) {
      if (straddleTable.straddle(fa, fb)) edgeContacts(a, ga, fa, b, gb, fb, contact, latest, va, vb);
    }
  }
  if (latest.own != nullptr) writeEdgeNormal(latest, contact);
}

void collidePair(RigidBody& a, RigidBody& b, PairContact& contact) {
  FaceGeometry ga, gb;
  computeFaceGeometry(a, ga);
  computeFaceGeometry(b, gb);
  collidePair(a, ga, b, gb, contact);
}

}  // namespace corvel
