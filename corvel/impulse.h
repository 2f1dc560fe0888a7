#pragma once

// The collision response: one instantaneous impulse along the contact normal, without friction.

#include "pair_contact.h"

// One plus the coefficient of restitution 0.726: the impulse removes the closing speed and
// gives back 0.726 of it as separating speed.
constexpr float IMPULSE_FACTOR = 1.726f;
// An impulse is applied only when the contact points close at least this fast along the
// normal (length / time); slower contacts, resting ones included, are left alone.
constexpr double CLOSING_SPEED_THRESHOLD = 0.2;

// Applies the impulse for contact.point and contact.normal (the normal points toward bodyA)
// to contact.bodyA and contact.bodyB, whose linear velocities at the start of the pair's test
// are va and vb. Does nothing when the contact is not closing fast enough, when the pair has
// already had its impulse in this pass, or when neither body can move.
void applyImpulse(PairContact& contact, const Vector3& va, const Vector3& vb);
