#include "body_shape.h"

#include <algorithm>
#include <cmath>

namespace body {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kArch = 0.05;        // rise of the back's arch at mid-body, model units
constexpr double kMouthDrop = 0.04;   // how far the nose sits below the body's axis, model units
constexpr double kTailFlatten = 0.35; // fraction of the width lost from nose to tail root
constexpr double kSnoutExponent = 1.55; // 2 would make the head a half ellipsoid
constexpr double kStep = 1e-5;        // finite-difference step for the normal, in u and theta

// Section size relative to the deepest section. Over the head a quarter superellipse,
// (1 - d^p)^(1/p) with p below 2, gives a snout more pointed than a half ball but still
// round at the tip (the size grows like u^(1/p) there); a half cosine wave tapers the body
// to the tail root.
double sizeFactor(double u) {
  if (u < kDeepestAt) {
    const double d = (kDeepestAt - u) / kDeepestAt;
    return std::pow(std::max(0.0, 1.0 - std::pow(d, kSnoutExponent)), 1.0 / kSnoutExponent);
  }
  const double w = (u - kDeepestAt) / (1.0 - kDeepestAt);
  return kTailRootSize + (1.0 - kTailRootSize) * (0.5 + 0.5 * std::cos(kPi * w));
}

}  // namespace

double x(double u) { return kNoseX - kLength * u; }

double centreY(double u) {
  const double head = (1.0 - u) * (1.0 - u) * (1.0 - u) * (1.0 - u);
  return kArch * std::sin(kPi * u) - kMouthDrop * head;
}

double halfHeight(double u) { return kMaxHalfHeight * sizeFactor(u); }

double halfWidth(double u) { return kMaxHalfWidth * sizeFactor(u) * (1.0 - kTailFlatten * u); }

Vec3 point(double u, double theta) {
  return {x(u), centreY(u) - halfHeight(u) * std::cos(theta), halfWidth(u) * std::sin(theta)};
}

Vec3 normal(double u, double theta) {
  const double u0 = std::max(kStep, u - kStep);
  const double u1 = std::min(1.0, u + kStep);
  const Vec3 du = point(u1, theta) - point(u0, theta);
  const Vec3 dtheta = point(u, theta + kStep) - point(u, theta - kStep);
  Vec3 n = normalized(cross(du, dtheta));
  // Orient away from the section's centre.
  const Vec3 radial = point(u, theta) - Vec3{x(u), centreY(u), 0.0};
  return dot(n, radial) < 0.0 ? -n : n;
}

double thetaAtHeight(double eta, int side) {
  const double theta = std::acos(-eta);
  return side > 0 ? theta : 2.0 * kPi - theta;
}

}  // namespace body
