#pragma once

// The whole state of the simulation, kept in one global record as the program has always done:
// the bodies, the pair records and the gravity of the frame loop. resetSimulation() returns it
// to the empty state so that tests can build scenes one after the other.

#include <memory>
#include <vector>

#include "corvel/face_geometry.h"
#include "corvel/pair_contact.h"
#include "corvel/rigid_body.h"
#include "corvel/sweep_and_prune.h"

namespace corvel {

// A body's face geometry with the collision pass each part was worked out in.
struct FaceGeometryCache {
  FaceGeometry geometry;
  long planesPass = -1;    // pass of geometry.planes
  long contactsPass = -1;  // pass of geometry.contacts
};

struct SimulationState {
  // Bodies in creation order; pair records point at them, so each lives in its own allocation.
  std::vector<std::unique_ptr<RigidBody>> bodies;
  // One record per pair (j, k), j < k, in the order j outer, k inner.
  std::vector<PairContact> pairContacts;
  // Force applied to every body each frame; zero until the scene switches it on.
  Vector3 gravity;
  // Set once the pair under test has received its impulse; reset by every collidePair.
  bool impulseApplied = false;
  // The broad phase's sorted order, kept from pass to pass; it never changes a result.
  SweepAndPrune broadPhase;
  // Face geometry per body, each part worked out at most once per collision pass, when the
  // body first needs it.
  std::vector<FaceGeometryCache> faceGeometry;
  long passNumber = 0;  // collision passes run so far
};

extern SimulationState simulation;

inline int bodyCount() { return static_cast<int>(simulation.bodies.size()); }

void resetSimulation();

}  // namespace corvel
