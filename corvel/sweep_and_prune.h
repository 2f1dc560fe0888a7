#pragma once

// The pairs of bodies whose boxes can overlap, found without testing every pair: each body's
// box is wrapped in a world-axis box (its reach), the reaches are kept sorted along one world
// axis from frame to frame (bodies move little in a frame, so insertion sort has little to
// do), and one sweep along that axis yields the pairs whose reaches overlap.
//
// No pair escapes that boxesOverlap would accept. boxesOverlap tests only the six face axes;
// where it finds no separation, the centres' offset d along each axis u_i of box a is at most
// h_a,i + |h_b| (b's shadow on a unit axis is at most the length of its half-extent vector),
// so along a world axis w, |d_w| ≤ Σ_i |u_i,w|·(h_a,i + |h_b|) ≤ e_a,w + √3·|h_b|, where e_a,w
// is a's own world half-width; likewise with a and b exchanged. Every body's reach is its
// world half-width plus one margin M shared by all bodies, M = √3/2 times the second-largest
// |h| (a little more, for rounding): of any two bodies the smaller has √3·|h| ≤ 2M, so the
// two reaches together cover the bound. One huge body (a long ground) thus reaches only as far
// as its own width and the others' size. A pair whose reaches overlap is then held to the
// pair's own bound on the centres' distance, |d| ≤ min(|h_a| + √3·|h_b|, |h_b| + √3·|h_a|),
// before it is handed on. A body whose centre or axes are not finite, or whose
// axes are not orthonormal (the bound needs them to be), reaches every other body.

#include <memory>
#include <vector>

#include "corvel/body_pair.h"
#include "corvel/rigid_body.h"

namespace corvel {

class SweepAndPrune {
 public:
  // The candidate pairs of the bodies' current boxes, in the order of the collision pass
  // (first ascending, then second ascending); valid until the next call.
  const std::vector<BodyPair>& candidates(const std::vector<std::unique_ptr<RigidBody>>& bodies);

 private:
  // A body's reach along the three world axes, in double so that far-away centres lose
  // nothing to rounding.
  struct Extent {
    double low[3];      // centre − reach along x, y, z
    double high[3];     // centre + reach along x, y, z
    double centre[3];   // the box centre
    double size = 0;    // |h|, the length of the half-extent vector
    double slack = 0;   // room for rounding, as in the reach
    bool trusted = false;  // the bound holds for this body (else its reach is unbounded)
  };

  double sharedMargin(const std::vector<std::unique_ptr<RigidBody>>& bodies) const;
  void computeExtents(const std::vector<std::unique_ptr<RigidBody>>& bodies);
  void chooseAxisAndSort();
  void sweep();

  std::vector<Extent> extents_;   // by body index
  std::vector<bool> trusted_;     // by body index: finite, orthonormal axes (the bound holds)
  std::vector<int> order_;        // body indices by rising low[axis_]
  std::vector<BodyPair> pairs_;   // the result of the last call
  int axis_ = 0;                  // the world axis of the sweep (0: x, 1: y, 2: z)
};

}  // namespace corvel
