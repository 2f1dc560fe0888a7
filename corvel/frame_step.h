#pragma once

// The simulation work of one frame, shared by the window and the headless driver.

#include "corvel/rigid_body.h"

namespace corvel {

// Gravity and one TIME_STEP for one body (the window draws the body right after).
void stepBody(RigidBody& body);

// One whole frame: stepBody for every body in list order, then the collision pass.
void simulateFrame();

}  // namespace corvel
