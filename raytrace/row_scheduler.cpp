/*
 * Runs per-row work on several threads while the calling thread receives finished rows strictly in
 * order. Workers take rows from a shared atomic counter and mark each one done in DoneRows. The
 * calling thread waits on DoneRows for row 0, then 1, then 2, delivering each in turn. With one
 * thread, one row, or no thread started, the calling thread alternates work and deliver itself.
 * processorCount gives a default thread count from the CPU affinity mask.
 */
#include "raytrace/row_scheduler.h"

#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace raytrace {

int processorCount() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return count;
  }
  // More processors than the set can name, or no answer: what the library knows.
  const unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? static_cast<int>(count) : 1;
}

namespace {

void runOnCallingThread(int rowCount, const std::function<void(int)>& work,
                        const std::function<void(int)>& deliver) {
  for (int row = 0; row < rowCount; ++row) {
    work(row);
    deliver(row);
  }
}

// Which rows are done, shared by the workers and the delivering thread.
class DoneRows {
 public:
  explicit DoneRows(int rowCount) : done_(static_cast<size_t>(rowCount), false) {}
  void markDone(int row) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_[static_cast<size_t>(row)] = true;
    }
    // Only the delivering thread ever waits, so waking one thread is enough.
    changed_.notify_one();
  }
  void waitFor(int row) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate also catches a row that was marked before the wait began.
    changed_.wait(lock, [&] { return done_[static_cast<size_t>(row)]; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<bool> done_;
};

}  // namespace

void runRowsInOrder(int rowCount, int threadCount, const std::function<void(int)>& work,
                    const std::function<void(int)>& deliver) {
  if (threadCount <= 1 || rowCount <= 1) {
    runOnCallingThread(rowCount, work, deliver);
    return;
  }
  std::atomic<int> nextRow{0};
  DoneRows done(rowCount);
  auto worker = [&] {
    // Each increment hands out a distinct row; a worker stops at the first number past the last
    // row.
    for (int row = nextRow++; row < rowCount; row = nextRow++) {
      work(row);
      done.markDone(row);
    }
  };
  std::vector<std::thread> workers;
  workers.reserve(static_cast<size_t>(threadCount));
  try {
    while (static_cast<int>(workers.size()) < threadCount) workers.emplace_back(worker);
  } catch (const std::system_error&) {
    // The system refused another thread: those already started share the rows.
    if (workers.empty()) {
      runOnCallingThread(rowCount, work, deliver);
      return;
    }
  }
  for (int row = 0; row < rowCount; ++row) {
    // If row 3 finishes before row 2, its delivery still waits for row 2.
    done.waitFor(row);
    deliver(row);
  }
  for (std::thread& thread : workers) thread.join();
}

}  // namespace raytrace
