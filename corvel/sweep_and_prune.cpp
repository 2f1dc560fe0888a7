#include "corvel/sweep_and_prune.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvel {

namespace {

// How far the shared margin exceeds √3/2 times the second-largest half-extent length, for the
// rounding of boxesOverlap's float arithmetic (no unit).
constexpr double MARGIN_FACTOR = 1.05 * 0.8660254037844386;
// How far a body's axes may stray from orthonormal before the reach bound is not trusted; a
// re-orthonormalised orientation stays within about 1e-7.
constexpr double AXIS_TOLERANCE = 1e-5;
// Added to each body's reach per unit of its summed half extents: covers what axes within
// AXIS_TOLERANCE of orthonormal can add to a box's shadow (no unit).
constexpr double AXIS_SLACK = 1e-4;
// Room on the pair's distance bound for rounding (relative, no unit), on top of the slack.
constexpr double DISTANCE_MARGIN = 1.001;
constexpr double SQRT3 = 1.7320508075688772;
// The sweep axis changes only when another axis spreads the centres this much more widely,
// so that a scene between two shapes does not re-sort from scratch every frame.
constexpr double AXIS_SWITCH_RATIO = 1.5;

constexpr double INFINITE = std::numeric_limits<double>::infinity();

double dotAxes(const Vector3& a, const Vector3& b) {
  return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

// Finite, unit and mutually perpendicular within the tolerance.
bool trustworthy(const OrientedBox& box) {
  if (!std::isfinite(box.centre.x) || !std::isfinite(box.centre.y) || !std::isfinite(box.centre.z)) return false;
  for (int i = 0; i < 3; ++i) {
    for (int j = i; j < 3; ++j) {
      const double expected = i == j ? 1.0 : 0.0;
      const double product = dotAxes(box.worldAxes[i], box.worldAxes[j]);
      if (!(std::fabs(product - expected) <= AXIS_TOLERANCE)) return false;
    }
  }
  const Vector3& h = box.halfExtents;
  return std::isfinite(dotAxes(h, h));
}

bool overlapOn(const double lowA[3], const double highA[3], const double lowB[3], const double highB[3], int axis) {
  return lowB[axis] <= highA[axis] && lowA[axis] <= highB[axis];
}

double halfExtentLength(const OrientedBox& box) { return std::sqrt(dotAxes(box.halfExtents, box.halfExtents)); }

// The pair's own bound: centres no further apart than boxesOverlap can accept.
bool withinReach(const double centreA[3], double sizeA, double slackA, const double centreB[3], double sizeB,
                 double slackB) {
  const double dx = centreA[0] - centreB[0], dy = centreA[1] - centreB[1], dz = centreA[2] - centreB[2];
  const double limit = std::min(sizeA + SQRT3 * sizeB, sizeB + SQRT3 * sizeA) * DISTANCE_MARGIN + slackA + slackB;
  return dx * dx + dy * dy + dz * dz <= limit * limit;
}

}  // namespace

// √3/2 times the second-largest half-extent length among the trustworthy bodies, with room.
double SweepAndPrune::sharedMargin(const std::vector<std::unique_ptr<RigidBody>>& bodies) const {
  double largest = 0.0, second = 0.0;
  for (size_t i = 0; i < bodies.size(); ++i) {
    if (!trusted_[i]) continue;
    const double length = halfExtentLength(bodies[i]->box);
    if (length > largest) {
      second = largest;
      largest = length;
    } else if (length > second) {
      second = length;
    }
  }
  return MARGIN_FACTOR * second;
}

void SweepAndPrune::computeExtents(const std::vector<std::unique_ptr<RigidBody>>& bodies) {
  const size_t count = bodies.size();
  extents_.resize(count);
  trusted_.resize(count);
  for (size_t i = 0; i < count; ++i) trusted_[i] = trustworthy(bodies[i]->box);
  const double margin = sharedMargin(bodies);
  for (size_t i = 0; i < count; ++i) {
    const OrientedBox& box = bodies[i]->box;
    Extent& e = extents_[i];
    e.trusted = trusted_[i];
    if (!trusted_[i]) {
      for (int axis = 0; axis < 3; ++axis) {
        e.low[axis] = -INFINITE;
        e.high[axis] = INFINITE;
      }
      continue;
    }
    const double h[3] = {std::fabs(box.halfExtents.x), std::fabs(box.halfExtents.y), std::fabs(box.halfExtents.z)};
    const double slack = AXIS_SLACK * (h[0] + h[1] + h[2]);
    const double centre[3] = {box.centre.x, box.centre.y, box.centre.z};
    for (int axis = 0; axis < 3; ++axis) e.centre[axis] = centre[axis];
    e.size = halfExtentLength(box);
    e.slack = slack;
    for (int axis = 0; axis < 3; ++axis) {
      double halfWidth = 0.0;
      for (int k = 0; k < 3; ++k) {
        const Vector3& u = box.worldAxes[k];
        halfWidth += h[k] * std::fabs(axis == 0 ? u.x : axis == 1 ? u.y : u.z);
      }
      const double reach = halfWidth + margin + slack;
      e.low[axis] = centre[axis] - reach;
      e.high[axis] = centre[axis] + reach;
    }
  }
}

void SweepAndPrune::chooseAxisAndSort() {
  double spread[3] = {0, 0, 0};
  double mean[3] = {0, 0, 0};
  size_t finite = 0;
  for (const Extent& e : extents_) {
    if (!std::isfinite(e.low[0])) continue;
    ++finite;
    for (int axis = 0; axis < 3; ++axis) mean[axis] += e.low[axis];
  }
  for (int axis = 0; axis < 3; ++axis) mean[axis] /= static_cast<double>(std::max<size_t>(finite, 1));
  for (const Extent& e : extents_) {
    if (!std::isfinite(e.low[0])) continue;
    for (int axis = 0; axis < 3; ++axis) spread[axis] += (e.low[axis] - mean[axis]) * (e.low[axis] - mean[axis]);
  }
  int widest = axis_;
  for (int axis = 0; axis < 3; ++axis) {
    if (spread[axis] > spread[widest]) widest = axis;
  }
  const auto byLow = [this](int a, int b) { return extents_[a].low[axis_] < extents_[b].low[axis_]; };
  if (order_.size() != extents_.size() || (widest != axis_ && spread[widest] > AXIS_SWITCH_RATIO * spread[axis_])) {
    axis_ = widest;
    order_.resize(extents_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    std::sort(order_.begin(), order_.end(), byLow);
    return;
  }
  // Last frame's order is nearly right: insertion sort moves the few bodies that overtook.
  for (size_t i = 1; i < order_.size(); ++i) {
    const int body = order_[i];
    size_t j = i;
    while (j > 0 && byLow(body, order_[j - 1])) {
      order_[j] = order_[j - 1];
      --j;
    }
    order_[j] = body;
  }
}

void SweepAndPrune::sweep() {
  pairs_.clear();
  const size_t count = order_.size();
  for (size_t p = 0; p < count; ++p) {
    const int a = order_[p];
    const Extent& ea = extents_[a];
    for (size_t q = p + 1; q < count; ++q) {
      const int b = order_[q];
      const Extent& eb = extents_[b];
      if (eb.low[axis_] > ea.high[axis_]) break;  // every later body starts further on
      if (!overlapOn(ea.low, ea.high, eb.low, eb.high, (axis_ + 1) % 3) ||
          !overlapOn(ea.low, ea.high, eb.low, eb.high, (axis_ + 2) % 3)) {
        continue;
      }
      if (ea.trusted && eb.trusted && !withinReach(ea.centre, ea.size, ea.slack, eb.centre, eb.size, eb.slack)) continue;
      pairs_.push_back(a < b ? BodyPair{a, b} : BodyPair{b, a});
    }
  }
  std::sort(pairs_.begin(), pairs_.end());
}

const std::vector<BodyPair>& SweepAndPrune::candidates(const std::vector<std::unique_ptr<RigidBody>>& bodies) {
  computeExtents(bodies);
  chooseAxisAndSort();
  sweep();
  return pairs_;
}

}  // namespace corvel
