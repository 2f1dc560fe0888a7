#include "frame_step.h"

#include "collision_pass.h"
#include "simulation_state.h"

void stepBody(RigidBody& body) {
  applyForce(body, simulation.gravity);
  integrate(body, TIME_STEP);
}

void simulateFrame() {
  for (auto& body : simulation.bodies) stepBody(*body);
  collideAll();
}
