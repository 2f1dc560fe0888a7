#pragma once

#include <functional>

namespace raytrace {

// Processors this process may run on (its CPU affinity), at least 1: `taskset -c 0` makes it 1.
int processorCount();

// Runs work(row) for every row from 0 to rowCount - 1 on threadCount threads, which take the
// rows in increasing order, and deliver(row) on the calling thread for every row in increasing
// order, each as soon as that row and every row below it are done. work must be safe to run
// on several threads at once; deliver runs on the calling thread only.
// With one thread (or where no thread can be started) the calling thread does it all in
// today's single-threaded order: work(0), deliver(0), work(1), deliver(1), ...
void runRowsInOrder(int rowCount, int threadCount, const std::function<void(int)>& work,
                    const std::function<void(int)>& deliver);

}  // namespace raytrace
