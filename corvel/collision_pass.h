#pragma once

namespace corvel {

// The collision step of every frame.

// Walks all pairs (j, k), j < k, in list order with their pair records: pairs whose boxes are
// apart are skipped, then pairs that the cached plane or a face of the second body separates;
// the rest go to the narrow phase. Impulses of earlier pairs show in the velocities that later
// pairs of the same pass see.
void collideAll();

}  // namespace corvel
