#pragma once

#include <benchmark/benchmark.h>

#include "raytrace/row_scheduler.h"

// A render benchmark on one thread and on one per processor, side by side, in wall-clock
// time (the threads' processor time would add up).
inline void oneAndAllThreads(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("threads")->Arg(1);
  if (raytrace::processorCount() > 1) benchmark->Arg(raytrace::processorCount());
  benchmark->UseRealTime();
}
