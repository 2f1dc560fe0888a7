/*
 * Tests runRowsInOrder. It must run work for every row exactly once on at most the given number of
 * threads. It must call deliver on the calling thread for each row in order, only after that row
 * and every row below it are done. Also checks that processorCount matches the process's CPU
 * affinity, including when a child process is narrowed to a single processor.
 */
#include "raytrace/row_scheduler.h"

#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace raytrace;

namespace {

TEST(RowScheduler, OneThreadWorksAndDeliversEachRowInTurn) {
  std::vector<std::string> events;
  // With one thread, work and delivery alternate row by row.
  runRowsInOrder(3, 1, [&](int row) { events.push_back("work " + std::to_string(row)); },
                 [&](int row) { events.push_back("deliver " + std::to_string(row)); });
  EXPECT_EQ(events, (std::vector<std::string>{"work 0", "deliver 0", "work 1", "deliver 1",
                                              "work 2", "deliver 2"}));
}

TEST(RowScheduler, DeliversInOrderOnTheCallingThreadOnlyRowsDoneWithAllBelow) {
  constexpr int ROWS = 61;
  for (int threads : {2, 3, 8}) {
    std::vector<std::atomic<int>> timesWorked(ROWS);
    std::atomic<int> working{0}, mostAtOnce{0};
    std::vector<int> delivered;
    const std::thread::id caller = std::this_thread::get_id();
    auto work = [&](int row) {
      const int now = ++working;
      // Lock-free running maximum: compare_exchange_weak reloads most on failure. The loop ends
      // once most is already at least now, or the store succeeds.
      for (int most = mostAtOnce; now > most && !mostAtOnce.compare_exchange_weak(most, now);) {
      }
      // Uneven rows: every seventh takes long, so that rows above it finish first.
      std::this_thread::sleep_for(std::chrono::milliseconds(row % 7 == 2 ? 8 : 1));
      ++timesWorked[static_cast<size_t>(row)];
      --working;
    };
    auto deliver = [&](int row) {
      EXPECT_EQ(std::this_thread::get_id(), caller);
      // Delivering row r requires rows 0 to r each to have been worked exactly once. A failing
      // ASSERT only returns from this lambda, so the run goes on.
      for (int below = 0; below <= row; ++below) {
        ASSERT_EQ(timesWorked[static_cast<size_t>(below)].load(), 1)
            << "row " << row << " delivered before row " << below << " was done";
      }
      delivered.push_back(row);
    };
    runRowsInOrder(ROWS, threads, work, deliver);

    ASSERT_EQ(delivered.size(), static_cast<size_t>(ROWS)) << threads << " threads";
    for (int row = 0; row < ROWS; ++row) {
      EXPECT_EQ(delivered[static_cast<size_t>(row)], row);
      EXPECT_EQ(timesWorked[static_cast<size_t>(row)].load(), 1) << "row " << row;
    }
    // At least two rows must overlap, and no more rows than there are threads may run at once.
    EXPECT_GT(mostAtOnce.load(), 1) << threads << " threads: rows must be worked at once";
    EXPECT_LE(mostAtOnce.load(), threads);
  }
}

TEST(ProcessorCount, FollowsTheAffinity) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  // CPU_COUNT gives the number of processors in the affinity set.
  EXPECT_EQ(processorCount(), CPU_COUNT(&allowed));

  // The lowest allowed processor is the one the child narrows itself to. The child exits with
  // processorCount, so code 1 passes, and 100 signals that sched_setaffinity failed. EXPECT_EXIT
  // runs this in a separate process, so this process's affinity is unchanged.
  int first = 0;
  while (!CPU_ISSET(first, &allowed)) ++first;
  // Narrowed to one processor, as `taskset -c` does, in a child process of its own.
  EXPECT_EXIT(
      {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0) std::exit(100);
        std::exit(processorCount());
      },
      testing::ExitedWithCode(1), "");
}

}  // namespace
