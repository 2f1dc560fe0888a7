#pragma once

// The whole state of the simulation, kept in one global record as the program has always done:
// the bodies, the pair records and the gravity of the frame loop. resetSimulation() returns it
// to the empty state so that tests can build scenes one after the other.

#include <memory>
#include <vector>

#include "corvel/pair_contact.h"
#include "corvel/rigid_body.h"

namespace corvel {

struct SimulationState {
  // Bodies in creation order; pair records point at them, so each lives in its own allocation.
  std::vector<std::unique_ptr<RigidBody>> bodies;
  // One record per pair (j, k), j < k, in the order j outer, k inner.
  std::vector<PairContact> pairContacts;
  // Force applied to every body each frame; zero until the scene switches it on.
  Vector3 gravity;
  // Set once the pair under test has received its impulse; reset by every collidePair.
  bool impulseApplied = false;
};

extern SimulationState simulation;

inline int bodyCount() { return static_cast<int>(simulation.bodies.size()); }

void resetSimulation();

}  // namespace corvel
