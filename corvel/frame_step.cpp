/*
 * Moves every body by gravity and one fixed step before the collision pass, so the pass sees each
 * body's new pose.
 */
#include "corvel/frame_step.h"

#include "corvel/collision_pass.h"
#include "corvel/simulation_state.h"

namespace corvel {

void stepBody(RigidBody& body) {
  applyForce(body, simulation.gravity);
  integrate(body, TIME_STEP);
}

void simulateFrame() {
  for (auto& body : simulation.bodies) stepBody(*body);
  collideAll();
}

}  // namespace corvel
