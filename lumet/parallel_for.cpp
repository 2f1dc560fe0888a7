/*
 * Spreads independent index calls over the threads this process may use. The caller and its helper
 * threads each claim indices from one shared atomic counter until it passes count.
 */
#include "lumet/parallel_for.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace lumet {

int usableProcessors() {
  cpu_set_t set;
  // If the affinity query fails, the code falls back to one processor.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

void parallelFor(int count, const std::function<void(int)>& work) {
  const int threads = std::min(count, usableProcessors());
  if (threads <= 1) {
    for (int i = 0; i < count; ++i) work(i);
    return;
  }
  std::atomic<int> next{0};
  auto worker = [&] {
    for (int i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) helpers.emplace_back(worker);
  worker();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace lumet
