/*
 * Runs one collision pass over every pair (j, k) with j < k of the global body list and checks
 * each pair in four steps, cheapest first. The steps are the box overlap test, the plane cached in
 * the pair's record, a fresh face search with findSeparatingFace, and, only when no face
 * separates, the plain narrow phase. The narrow phase tests a's vertices against b's faces, then
 * b's vertices against a's faces, then edge against edge on every pair of triangles that straddle.
 * Every step reads and writes the shared simulation state. The pair records are indexed in the
 * same order as the pairs are visited.
 */
#include "all_pairs_reference.h"

#include "corvel/broad_phase.h"
#include "corvel/contact_tests.h"
#include "corvel/frame_step.h"
#include "corvel/impulse.h"
#include "corvel/simulation_state.h"

namespace corvel::reference {

namespace {

// Copies the face's three corners from worldVertices, so they are only as current as the body's
// last update of its world vertices.
void faceCorners(const RigidBody& body, const MeshFace& face, Vector3 corners[3]) {
  for (int c = 0; c < 3; ++c) corners[c] = body.worldVertices[face.vertex[c]];
}

// Tests every vertex of vertexBody against every face of faceBody, and each hit applies an impulse
// at once. The velocities passed in are the ones taken before the pair's tests, not the ones
// changed by earlier hits.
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

// Corner index pairs for the three edges of a triangle: (0,1), (0,2), (1,2).
constexpr int EDGE_START[3] = {0, 0, 1};
constexpr int EDGE_END[3] = {1, 2, 2};

void edgeContacts(const RigidBody& a, const RigidBody& b, const Vector3 ca[3], const Vector3 cb[3],
                  PairContact& contact, const Vector3& va, const Vector3& vb) {
  for (int ea = 0; ea < 3; ++ea) {
    for (int eb = 0; eb < 3; ++eb) {
      const Vector3& a0 = ca[EDGE_START[ea]];
      const Vector3& a1 = ca[EDGE_END[ea]];
      const Vector3& b0 = cb[EDGE_START[eb]];
      const Vector3& b1 = cb[EDGE_END[eb]];
      // An edge contact needs both tests: a's edge against b's, measured from b's position, and
      // the reverse. The && skips the second test when the first misses.
      if (testEdgeEdge(b0, b1, b.position, a0, a1, contact) && testEdgeEdge(a0, a1, a.position, b0, b1, contact)) {
        applyImpulse(contact, va, vb);
      }
    }
  }
}

void collidePairPlain(RigidBody& a, RigidBody& b, PairContact& contact) {
  // Taken before any impulse so that every contact test of this pair works from the velocities the
  // pair started with.
  const Vector3 va = a.velocity;
  const Vector3 vb = b.velocity;
  simulation.impulseApplied = false;
  vertexFaceContacts(a, b, contact, va, vb);
  // Swapping the record's bodies lets the second round treat b as the vertex body. Swapping back
  // restores the order that cachedPlaneSeparates relies on, with bodyB as the owner of the face.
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

// Only trusts a cached plane whose face index lies inside bodyB's faces. An index of 12 on a cube
// with 12 faces, or any negative index, falls through to a new face search.
bool cachedPlaneSeparates(const PairContact& contact) {
  const RigidBody& b = *contact.bodyB;
  if (!contact.hasPlane || contact.faceIndex < 0 || contact.faceIndex >= b.faceCount) return false;
  const Vector3& anchor = b.worldVertices[b.faces[contact.faceIndex].vertex[0]];
  return planeSeparates(anchor, contact.normal, *contact.bodyA, b);
}

}  // namespace

void collideAllPairs() {
  auto& bodies = simulation.bodies;
  const int count = bodyCount();
  int i = 0;
  for (int j = 0; j < count; ++j) {
    // i advances on every pair, including skipped ones, so it always matches the record order;
    // with three bodies (0,1)→0, (0,2)→1, (1,2)→2.
    for (int k = j + 1; k < count; ++k, ++i) {
      RigidBody& a = *bodies[j];
      RigidBody& b = *bodies[k];
      if (!boxesOverlap(a.box, b.box)) continue;
      PairContact& contact = simulation.pairContacts[i];
      if (cachedPlaneSeparates(contact)) continue;
      // A separating face found here ends the pair's work; the narrow phase runs only when none is
      // found.
      if (!findSeparatingFace(a, b, contact)) collidePairPlain(a, b, contact);
    }
  }
}

void simulateFrameAllPairs() {
  // Every body is stepped before any pair is tested, so each contact test sees the positions after
  // the step.
  for (auto& body : simulation.bodies) stepBody(*body);
  collideAllPairs();
}

// Uses the same j < k order and the same box test as collideAllPairs, without the later steps.
std::vector<std::pair<int, int>> pairsWithOverlappingBoxes() {
  std::vector<std::pair<int, int>> pairs;
  const int count = bodyCount();
  for (int j = 0; j < count; ++j) {
    for (int k = j + 1; k < count; ++k) {
      if (boxesOverlap(simulation.bodies[j]->box, simulation.bodies[k]->box)) pairs.emplace_back(j, k);
    }
  }
  return pairs;
}

}  // namespace corvel::reference
