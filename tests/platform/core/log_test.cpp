#include "platform/core/log.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace plat
