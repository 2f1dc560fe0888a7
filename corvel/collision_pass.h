#pragma once

// The collision step of every frame.

namespace corvel {

// Goes through the pairs (j, k), j < k, in list order with their pair records: pairs whose
// boxes are apart are skipped (the broad phase leaves most of them out without a test), then
// pairs that the cached plane or a face of the second body separates; the rest go to the
// narrow phase. Impulses of earlier pairs show in the velocities that later pairs of the same
// pass see.
void collideAll();

// What one pass did, for the benchmark: how many pairs it looked at and how long the narrow
// phase took. Counting and timing change no result.
struct PassStatistics {
  long candidates = 0;         // pairs the broad phase handed to the pass
  long overlapping = 0;        // of those, pairs whose boxes overlap
  long narrowPhase = 0;        // pairs that went on to the narrow phase
  bool timeNarrowPhase = false;  // measure narrowSeconds (costs two clock reads per pair)
  double narrowSeconds = 0.0;  // wall time spent in the narrow phase (seconds)
};

// collideAll, adding what it does to statistics.
void collideAll(PassStatistics& statistics);

}  // namespace corvel
