#pragma once

// The pairs of bodies whose boxes can overlap, found without testing every pair: each body's
// box is wrapped in a cube of side 2·reach around its centre, the cubes are kept sorted along
// one world axis from frame to frame (bodies move little in a frame, so insertion sort has
// little to do), and one sweep along that axis yields the pairs whose cubes overlap.
//
// The reach is chosen so that no pair escapes that boxesOverlap would accept. boxesOverlap
// tests only the six face axes; where it finds no separation, the centres' distance d
// along each axis u_i of box a is at most h_a,i + |h_b| (the projection of b onto a unit axis
// is at most the length of b's half-extent vector), so |d| ≤ |h_a| + √3·|h_b|, and likewise
// with a and b exchanged. The smaller of the two is at most (1 + √3)/2 · (|h_a| + |h_b|), so a
// reach of REACH_FACTOR · |h| per body, a little above (1 + √3)/2 for rounding, covers every
// accepted pair. A body whose centre or axes are not finite, or whose axes are not orthonormal
// (the bound needs them to be), reaches every other body.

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
    double low[3];   // centre − reach along x, y, z
    double high[3];  // centre + reach along x, y, z
  };

  void computeExtents(const std::vector<std::unique_ptr<RigidBody>>& bodies);
  void chooseAxisAndSort();
  void sweep();

  std::vector<Extent> extents_;   // by body index
  std::vector<int> order_;        // body indices by rising low[axis_]
  std::vector<BodyPair> pairs_;   // the result of the last call
  int axis_ = 0;                  // the world axis of the sweep (0: x, 1: y, 2: z)
};

}  // namespace corvel
