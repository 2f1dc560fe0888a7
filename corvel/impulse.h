#pragma once

// The collision response: one instantaneous impulse along the contact normal, without friction.

#include "corvel/constants.h"
#include "corvel/pair_contact.h"

namespace corvel {

// Applies the impulse for contact.point and contact.normal (the normal points toward bodyA)
// to contact.bodyA and contact.bodyB, whose linear velocities at the start of the pair's test
// are va and vb. Does nothing when the contact is not closing fast enough, when the pair has
// already had its impulse in this pass, or when neither body can move.
void applyImpulse(PairContact& contact, const Vector3& va, const Vector3& vb);

}  // namespace corvel
