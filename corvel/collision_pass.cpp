#include "corvel/collision_pass.h"

#include "corvel/broad_phase.h"
#include "corvel/narrow_phase.h"
#include "corvel/simulation_state.h"

namespace corvel {

namespace {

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

}  // namespace

void collideAll() {
  auto& bodies = simulation.bodies;
  const int count = bodyCount();
  int i = 0;
  for (int j = 0; j < count; ++j) {
    for (int k = j + 1; k < count; ++k, ++i) {
      RigidBody& a = *bodies[j];
      RigidBody& b = *bodies[k];
      if (!boxesOverlap(a.box, b.box)) continue;
      PairContact& contact = simulation.pairContacts[i];
      if (cachedPlaneSeparates(contact)) continue;
      if (!findSeparatingFace(a, b, contact)) collidePair(a, b, contact);
    }
  }
}

}  // namespace corvel
