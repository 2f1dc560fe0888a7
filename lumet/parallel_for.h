#pragma once

#include <functional>

namespace lumet {

// Runs work(0) ... work(count - 1), spread over as many threads as the processors this
// process may run on (at most count); returns when all are done. The calls must not depend
// on one another's order.
void parallelFor(int count, const std::function<void(int)>& work);

// Processors this process may run on (its CPU affinity), at least 1.
int usableProcessors();

}  // namespace lumet
