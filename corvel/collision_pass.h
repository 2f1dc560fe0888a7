#pragma once

// The collision step of every frame.

namespace corvel {

// Goes through the pairs (j, k), j < k, in list order with their pair records: pairs whose
// boxes are apart are skipped (the broad phase leaves most of them out without a test), then
// pairs that the cached plane or a face of the second body separates; the rest go to the
// narrow phase. Impulses of earlier pairs show in the velocities that later pairs of the same
// pass see.
void collideAll();

}  // namespace corvel
