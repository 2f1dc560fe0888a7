#pragma once

// The collision pass in its plain form, kept as the reference that the program's faster pass
// must match bit for bit: every pair (j, k) of the body list tested in order, each contact test
// written out as the plain functions of contact_tests.h, no cached geometry, no early exits.

#include <utility>
#include <vector>

namespace corvel::reference {

// One collision pass over all pairs, changing the global simulation state.
void collideAllPairs();

// One whole frame as the program runs it, with the plain collision pass.
void simulateFrameAllPairs();

// The pairs, in pass order, whose boxes overlap in the current state: the pairs that the
// plain pass goes on to act on (cached plane, face search, narrow phase).
std::vector<std::pair<int, int>> pairsWithOverlappingBoxes();

}  // namespace corvel::reference
