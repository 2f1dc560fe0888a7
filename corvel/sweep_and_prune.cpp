#include "corvel/sweep_and_prune.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvel {

namespace {

// (1 + √3)/2 ≈ 1.366 with room for the rounding of boxesOverlap's float arithmetic (no unit).
constexpr double REACH_FACTOR = 1.4;
// How far a body's axes may stray from orthonormal before the reach bound is not trusted.
constexpr double AXIS_TOLERANCE = 1e-3;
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

}  // namespace

void SweepAndPrune::computeExtents(const std::vector<std::unique_ptr<RigidBody>>& bodies) {
  const size_t count = bodies.size();
  extents_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const OrientedBox& box = bodies[i]->box;
    Extent& e = extents_[i];
    if (!trustworthy(box)) {
      for (int axis = 0; axis < 3; ++axis) {
        e.low[axis] = -INFINITE;
        e.high[axis] = INFINITE;
      }
      continue;
    }
    const double reach = REACH_FACTOR * std::sqrt(dotAxes(box.halfExtents, box.halfExtents));
    const double centre[3] = {box.centre.x, box.centre.y, box.centre.z};
    for (int axis = 0; axis < 3; ++axis) {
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
