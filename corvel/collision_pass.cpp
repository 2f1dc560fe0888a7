#include "corvel/collision_pass.h"

#include <chrono>
#include <vector>

#include "corvel/body_pair.h"
#include "corvel/broad_phase.h"
#include "corvel/narrow_phase.h"
#include "corvel/simulation_state.h"

namespace corvel {

namespace {

using Clock = std::chrono::steady_clock;

// Does the plane cached in the record still separate its bodies? The plane is anchored at
// corner 1 of face faceIndex of bodyB. After a vertex-face contact found with the bodies
// exchanged, faceIndex numbers a face of bodyA; an index that is not a face of bodyB is not
// used as an anchor, and the pair goes on to the face search.
bool cachedPlaneSeparates(const PairContact& contact) {
  const RigidBody& b = *contact.bodyB;
  if (!contact.hasPlane || contact.faceIndex < 0 || contact.faceIndex >= b.faceCount) return false;
  const Vector3& anchor = b.worldVertices[b.faces[contact.faceIndex].vertex[0]];
  return planeSeparates(anchor, contact.normal, *contact.bodyA, b);
}

// The face planes of body i for this pass; worked out on first use within the pass (bodies
// do not move during a pass: impulses change only velocities).
const FaceGeometry& facePlanesOf(int i) {
  FaceGeometryCache& cache = simulation.faceGeometry[i];
  if (cache.planesPass != simulation.passNumber) {
    computeFacePlanes(*simulation.bodies[i], cache.geometry.planes);
    cache.planesPass = simulation.passNumber;
  }
  return cache.geometry;
}

// All the face geometry of body i for this pass, for the narrow phase.
const FaceGeometry& faceGeometryOf(int i) {
  FaceGeometryCache& cache = simulation.faceGeometry[i];
  facePlanesOf(i);
  if (cache.contactsPass != simulation.passNumber) {
    computeFaceContacts(*simulation.bodies[i], cache.geometry.planes, cache.geometry.contacts);
    cache.contactsPass = simulation.passNumber;
  }
  return cache.geometry;
}

}  // namespace

void collideAll() {
  PassStatistics ignored;
  collideAll(ignored);
}

void collideAll(PassStatistics& statistics) {
  auto& bodies = simulation.bodies;
  const int count = bodyCount();
  simulation.faceGeometry.resize(count);
  ++simulation.passNumber;
  // Pairs left out by the broad phase are pairs whose boxes are apart: the pass would skip
  // them untouched. The rest come in pass order, so impulses land in the same order.
  const std::vector<BodyPair>& candidates = simulation.broadPhase.candidates(bodies);
  statistics.candidates += static_cast<long>(candidates.size());
  for (const BodyPair& pair : candidates) {
    RigidBody& a = *bodies[pair.first];
    RigidBody& b = *bodies[pair.second];
    if (!boxesOverlap(a.box, b.box)) continue;
    ++statistics.overlapping;
    PairContact& contact = simulation.pairContacts[pairIndex(pair.first, pair.second, count)];
    if (cachedPlaneSeparates(contact)) continue;
    if (findSeparatingFace(a, b, facePlanesOf(pair.second).planes.outwardNormal, contact)) continue;
    ++statistics.narrowPhase;
    const auto start = statistics.timeNarrowPhase ? Clock::now() : Clock::time_point{};
    collidePair(a, faceGeometryOf(pair.first), b, faceGeometryOf(pair.second), contact);
    if (statistics.timeNarrowPhase) statistics.narrowSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
}

}  // namespace corvel
