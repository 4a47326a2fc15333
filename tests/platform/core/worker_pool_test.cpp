// The run's worker pool: tasks run on its few threads, completions on the thread that delivers
// them, a thousand tasks add no thread, and its shutdown runs what is queued and drops the rest.
#include "platform/core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "testkit/testkit.h"

namespace plat {
namespace {

TEST(WorkerPool, TasksRunOnItsThreadsAndCompletionsWhereTheyAreDelivered) {
  WorkerPool pool(3);
  ASSERT_EQ(pool.threadCount(), 3);
  EXPECT_EQ(WorkerPool::Find(), &pool) << "the newest pool is the current one";
  std::atomic<int> offPool{0};
  std::vector<int> results;
  std::set<std::thread::id> completedOn;
  for (int i = 0; i < 100; ++i)
    ASSERT_TRUE(pool.Post(
        [&, i] {
          if (!pool.OnPoolThread()) ++offPool;
          return i * 2;
        },
        [&](int doubled) {
          results.push_back(doubled);
          completedOn.insert(std::this_thread::get_id());
        }));
  pool.WaitUntilIdle();
  EXPECT_TRUE(results.empty()) << "a completion waits for the main thread to deliver it";
  EXPECT_EQ(pool.DeliverCompletions(), 100u);
  EXPECT_EQ(offPool, 0);
  ASSERT_EQ(results.size(), 100u);
  std::set<int> distinct(results.begin(), results.end());
  EXPECT_EQ(distinct.size(), 100u);
  EXPECT_EQ(completedOn, std::set<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(pool.DeliverCompletions(), 0u) << "each is delivered once";
}

TEST(WorkerPool, AThousandTasksAddNoThread) {
  const std::size_t withoutPool = testkit::ThreadCount();
  WorkerPool pool(4);
  const std::size_t withPool = testkit::ThreadCount();
  // At least: a sanitizer's runtime starts a thread of its own beside the first one made.
  EXPECT_GE(withPool, withoutPool + 4) << "its threads are made once, when it is";
  std::mutex mutex;
  std::set<std::thread::id> ranOn;
  std::atomic<int> ran{0};
  for (int i = 0; i < 1000; ++i) {
    auto task = [&] {
      {
        std::lock_guard lock(mutex);
        ranOn.insert(std::this_thread::get_id());
      }
      ++ran;
    };
    if (i % 2) ASSERT_TRUE(pool.Post(task));
    else ASSERT_TRUE(pool.Post([task] { task(); return 0; }, [](int) {}));
  }
  pool.WaitUntilIdle();
  pool.DeliverCompletions();
  EXPECT_EQ(ran, 1000);
  EXPECT_LE(ranOn.size(), 4u);
  EXPECT_LE(testkit::ThreadCount(), withPool);
}

TEST(WorkerPool, ADelayedTaskRunsOnceDueAndHoldsNoThreadMeanwhile) {
  WorkerPool pool(1);
  std::promise<std::thread::id> ran;
  auto ranOn = ran.get_future();
  ASSERT_TRUE(pool.PostAfter(0.01, [&] { ran.set_value(std::this_thread::get_id()); }));
  // A task posted after it but due at once overtakes it: the one thread was not waiting on it.
  std::promise<bool> overtook;
  ASSERT_TRUE(pool.Post([&] { overtook.set_value(ranOn.wait_for(std::chrono::seconds(0)) != std::future_status::ready); }));
  EXPECT_TRUE(overtook.get_future().get());
  EXPECT_NE(ranOn.get(), std::this_thread::get_id());
}

// The shutdown rule: no new task; what is queued runs to its end; delayed tasks not due and
// undelivered completions are dropped, and what they hold is freed.
TEST(WorkerPool, ShutdownRunsTheQueuedTasksAndDropsTheRest) {
  auto pool = std::make_unique<WorkerPool>(1);
  std::atomic<bool> release{false};
  std::vector<int> ran;  // only the pool's one thread appends
  // Holds the pool's one thread, so that everything below is still queued when shutdown begins.
  ASSERT_TRUE(pool->Post([&] {
    while (!release) std::this_thread::yield();
  }));
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(pool->Post([&ran, i] { ran.push_back(i); }));
  auto timerHolds = std::make_shared<int>(1);
  auto completionHolds = std::make_shared<int>(2);
  std::weak_ptr<int> timerData = timerHolds, completionData = completionHolds;
  bool timerRan = false, completionRan = false;
  ASSERT_TRUE(pool->PostAfter(3600, [&timerRan, held = std::move(timerHolds)] { timerRan = true; }));
  ASSERT_TRUE(pool->PostCompletion([&completionRan, held = std::move(completionHolds)] { completionRan = true; }));

  std::thread releaser([&] {
    // Once shutdown has begun (the pool refuses tasks), the held thread goes on.
    while (pool->Post([] {})) std::this_thread::yield();
    release = true;
  });
  pool->Shutdown();
  releaser.join();

  ASSERT_EQ(ran.size(), 50u) << "every task queued before the shutdown ran";
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i) << "in the order posted";
  EXPECT_FALSE(timerRan);
  EXPECT_TRUE(timerData.expired()) << "the delayed task is dropped with what it holds";
  EXPECT_EQ(pool->DeliverCompletions(), 0u);
  EXPECT_FALSE(completionRan);
  EXPECT_TRUE(completionData.expired()) << "the undelivered completion is dropped with what it holds";
  bool late = false;
  EXPECT_FALSE(pool->Post([&late] { late = true; }));
  EXPECT_FALSE(pool->PostCompletion([&late] { late = true; }));
  pool.reset();
  EXPECT_FALSE(late);
}

TEST(WorkerPool, EachEngineRunOwnsItsPoolAndDeliversCompletionsAtTheNextFrame) {
  for (int run = 0; run < 2; ++run) {
    testkit::StandardEngine engine;
    WorkerPool& pool = engine.workers();
    EXPECT_EQ(WorkerPool::Find(), &pool);
    EXPECT_EQ(pool.threadCount(), WorkerPool::kThreads);
    std::thread::id deliveredOn;
    int deliveredAtFrame = -1;
    const int askedAtFrame = engine.time().frameCount;
    ASSERT_TRUE(pool.Post([] { return 7; }, [&](int v) {
      deliveredOn = std::this_thread::get_id();
      deliveredAtFrame = engine.time().frameCount;
      EXPECT_EQ(v, 7);
    }));
    pool.WaitUntilIdle();
    EXPECT_EQ(deliveredAtFrame, -1) << "not before a frame delivers it";
    engine.Step();
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(deliveredAtFrame, askedAtFrame);
  }
  EXPECT_EQ(WorkerPool::Find(), nullptr) << "the pools went with their runs";
}

}  // namespace
}  // namespace plat
