// The fish's body as a smooth surface: elliptic sections along x, from the nose (u = 0) to
// the root of the tail (u = 1). Sections are parametrised by the angle theta from the belly
// (theta = 0) over the +z side (theta = pi/2, the side the camera sees) to the back
// (theta = pi) and down the -z side. The fins and eyes are placed on this surface.
#pragma once

#include "vec3.h"

namespace body {

constexpr double kNoseX = 1.5;          // x of the nose tip, model units
constexpr double kLength = 2.5;         // nose tip to tail root along -x, model units
constexpr double kMaxHalfHeight = 0.40; // half height of the deepest section, model units
constexpr double kMaxHalfWidth = 0.20;  // half width of the deepest section, model units
constexpr double kDeepestAt = 0.35;     // u of the deepest section (the head is rounder)
constexpr double kTailRootSize = 0.2;   // section size at u = 1, as a fraction of the deepest

double x(double u);
double centreY(double u);     // the section's centre; the back arches a little
double halfHeight(double u);
double halfWidth(double u);   // the body also flattens toward the tail

// Point of the surface; theta in radians.
Vec3 point(double u, double theta);

// Outward unit normal of the surface; defined for 0 < u <= 1.
Vec3 normal(double u, double theta);

// theta at which a section reaches the relative height eta (-1 belly, +1 back) on the side
// `side` (+1 for +z, -1 for -z).
double thetaAtHeight(double eta, int side);

}  // namespace body
