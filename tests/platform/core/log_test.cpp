/*
 * Subscribes a recorder to the log, writes from the test's own thread and from a short-lived
 * worker, and compares what has arrived before and after the queue is delivered. Each test first
 * makes its own thread the main one, and unsubscribes before checking the final contents of the
 * vectors its callback fills.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace plat {
namespace {

TEST(LogTest, MessagesFromAnotherThreadAreDeliveredOnTheMainThread) {
  Log::SetMainThread();
  const auto main = std::this_thread::get_id();
  std::vector<std::pair<LogLevel, std::string>> got;
  std::vector<std::thread::id> threads;
  int id = Log::Subscribe([&](LogLevel l, const std::string& m) {
    got.emplace_back(l, m);
    threads.push_back(std::this_thread::get_id());
  });
  Log::Warning("from main");
  ASSERT_EQ(got.size(), 1u) << "main-thread messages arrive at once";
  std::thread worker([] {
    Log::Error("from worker 1");
    Log::Info("from worker 2");
  });
  // Joined first, so both worker messages are already logged and nothing else runs while the
  // vector is read.
  worker.join();
  EXPECT_EQ(got.size(), 1u) << "worker messages wait for the main loop";
  Log::DeliverQueued();
  Log::Unsubscribe(id);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1], (std::pair<LogLevel, std::string>{LogLevel::Error, "from worker 1"}));
  EXPECT_EQ(got[2].second, "from worker 2");
  for (auto t : threads) EXPECT_EQ(t, main);
  Log::Info("after unsubscribe");
  EXPECT_EQ(got.size(), 3u);
}

// The debug console shows, under each entry, where it was logged; a queued message keeps it.
TEST(LogTest, EntriesSayWhereTheyWereLogged) {
  Log::SetMainThread();
  std::vector<Log::Entry> got;
  int id = Log::Subscribe([&](const Log::Entry& e) { got.push_back(e); });
  // Names the line of the next statement, so the two must stay adjacent.
  const int line = __LINE__ + 1;
  Log::Error("here");
  std::thread worker([] { Log::Warning("there"); });
  worker.join();
  Log::DeliverQueued();
  Log::Unsubscribe(id);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].level, LogLevel::Error);
  EXPECT_EQ(got[0].message, "here");
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix check.
  EXPECT_EQ(got[0].stackTrace.rfind("tests/platform/core/log_test.cpp:" + std::to_string(line) + " in ", 0), 0u) << got[0].stackTrace;
  EXPECT_NE(got[0].stackTrace.find("TestBody"), std::string::npos) << got[0].stackTrace;
  EXPECT_NE(got[1].stackTrace.find("log_test.cpp:"), std::string::npos) << got[1].stackTrace;
}

}  // namespace
}  // namespace plat
