#include "fins.h"

#include "body_shape.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRootDepth = 0.03;   // how deep a fin's root sits inside the body, model units
constexpr double kEdgeHalfThickness = 0.003;  // half thickness at a fin's free edge, model units

// A fin that grows to full height over the first `peakAt` of its root and then falls to
// `tailShare` of it at the root's end: the outline of the dorsal and anal fins.
double sailProfile(double t, double peakAt, double tailShare) {
  if (t < peakAt) return std::sin(0.5 * kPi * t / peakAt);
  const double w = (t - peakAt) / (1.0 - peakAt);
  return 1.0 - (1.0 - tailShare) * std::pow(w, 1.2);
}

// Thickness falling linearly from `root` (model units) to the edge's.
std::function<double(double, double)> taperedThickness(double root) {
  return [root](double s, double) { return kEdgeHalfThickness + (root - kEdgeHalfThickness) * (1.0 - s); };
}

Vec3 lerp(Vec3 a, Vec3 b, double k) { return a + (b - a) * k; }

}  // namespace

PlateShape dorsalFin() {
  constexpr double kFrom = 0.30, kTo = 0.62;   // u of the root's ends on the back
  constexpr double kMinHeight = 0.04;           // model units, above the root line
  constexpr double kHeight = 0.27;              // model units, added at the peak
  constexpr double kSweep = 0.55;               // backward lean of the fin rays, dx per dy
  PlateShape fin;
  fin.midSurface = [=](double s, double t) {
    const double u = kFrom + (kTo - kFrom) * t;
    const Vec3 root = {body::x(u), body::centreY(u) + body::halfHeight(u) - kRootDepth, 0.0};
    // Full height a third of the way back, a quarter of it at the rear end.
    const double h = kMinHeight + kHeight * sailProfile(t, 0.3, 0.25);
    return root + Vec3{-kSweep * h * s, h * s, 0.0};
  };
  fin.halfThickness = taperedThickness(0.014);  // model units at the root
  fin.stepsS = 10;
  fin.stepsT = 28;
  return fin;
}

PlateShape tailFin() {
  constexpr double kRootX = -0.95;        // x of the root, inside the narrow tail root
  constexpr double kRootHalfHeight = 0.07; // model units, within the tail root's 0.08
  constexpr double kSpreadHalfHeight = 0.45;  // half height of the spread tail, model units
  constexpr double kForkLength = 0.30;    // root to the notch of the fork, model units
  constexpr double kLobeLength = 0.58;    // root to the tips of the two lobes, model units
  PlateShape fin;
  fin.midSurface = [=](double s, double t) {
    const double across = 2.0 * t - 1.0;  // -1 lower lobe, 0 notch, +1 upper lobe
    const double length = kForkLength + (kLobeLength - kForkLength) * std::pow(std::abs(across), 1.4);
    const double half = kRootHalfHeight + (kSpreadHalfHeight - kRootHalfHeight) * std::pow(s, 0.9);
    return Vec3{kRootX - length * s, body::centreY(1.0) + across * half, 0.0};
  };
  fin.halfThickness = taperedThickness(0.02);  // model units at the root, near the tail root's
  fin.stepsS = 16;
  fin.stepsT = 30;
  return fin;
}

PlateShape analFin() {
  constexpr double kFrom = 0.64, kTo = 0.84;  // u of the root's ends under the belly
  constexpr double kMinHeight = 0.04;          // model units, below the root line
  constexpr double kHeight = 0.13;             // model units, added at the peak
  constexpr double kSweep = 0.6;               // backward lean of the fin rays, dx per dy
  PlateShape fin;
  fin.midSurface = [=](double s, double t) {
    const double u = kFrom + (kTo - kFrom) * t;
    const Vec3 root = {body::x(u), body::centreY(u) - body::halfHeight(u) + kRootDepth, 0.0};
    const double h = kMinHeight + kHeight * sailProfile(t, 0.35, 0.3);  // peak at 35 %, 30 % at the rear
    return root + Vec3{-kSweep * h * s, -h * s, 0.0};
  };
  fin.halfThickness = taperedThickness(0.012);  // model units at the root
  fin.stepsS = 8;
  fin.stepsT = 16;
  return fin;
}

namespace {

// A paired fin: a fan whose root runs along the body between two points and whose rays
// leave it along `direction` (unit), fanning out by `spread` (model units at the edge, per
// unit of distance from the fan's middle) and reaching `length` (model units) in the middle,
// 35 % less at the two outer rays, which rounds the fin's edge.
PlateShape pairedFin(Vec3 rootA, Vec3 rootB, Vec3 direction, Vec3 spread, double length) {
  constexpr double kOuterShortening = 0.35;
  PlateShape fin;
  fin.midSurface = [=](double s, double t) {
    const double across = 2.0 * t - 1.0;
    const double reach = length * (1.0 - kOuterShortening * across * across);
    return lerp(rootA, rootB, t) + direction * (reach * s) + spread * (across * s);
  };
  fin.halfThickness = taperedThickness(0.01);  // model units at the root
  fin.stepsS = 10;
  fin.stepsT = 12;
  return fin;
}

// A root point on the side `side` at body position u and relative height eta, sunk into
// the body.
Vec3 rootPoint(double u, double eta, int side) {
  const double theta = body::thetaAtHeight(eta, side);
  return body::point(u, theta) - body::normal(u, theta) * kRootDepth;
}

}  // namespace

// Standing almost upright behind the gill cover, its rays pointing back, a little down and
// out from the body, so that it shows in profile against the scales.
PlateShape pectoralFin(int side) {
  constexpr double kU = 0.25;                          // just behind the gill cover
  constexpr double kLowEta = -0.45, kHighEta = -0.05;  // root ends, relative height
  constexpr double kRootLean = 0.02;                   // upper root end this much further forward, in u
  constexpr double kLength = 0.36;                     // model units
  const Vec3 direction = normalized({-1.0, -0.25, 0.45 * side});
  return pairedFin(rootPoint(kU, kLowEta, side), rootPoint(kU - kRootLean, kHighEta, side),
                   direction, {0.02, 0.09, 0.0}, kLength);
}

// Hanging from the belly below the pectoral fin, rays pointing down, back and out.
PlateShape pelvicFin(int side) {
  constexpr double kU = 0.40;           // middle of the root
  constexpr double kHalfRoot = 0.03;    // half the root's length, in u
  constexpr double kEta = -0.85;        // relative height of the root, low on the belly
  constexpr double kLength = 0.21;      // model units
  const Vec3 direction = normalized({-0.7, -1.0, 0.35 * side});
  return pairedFin(rootPoint(kU - kHalfRoot, kEta, side), rootPoint(kU + kHalfRoot, kEta, side),
                   direction, {0.05, 0.0, 0.0}, kLength);
}
