// The analytics stand-in: accepted events go to the JSON-lines file off the caller's thread,
// rule breaks become "firebase_error" records and a warning, never an exception.
#include "platform/sdk/firebase/analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/worker_pool.h"
#include "testkit/testkit.h"

namespace plat::sdk::firebase {
namespace {

using nlohmann::ordered_json;

TEST(AnalyticsStandIn, AcceptedEventsAreAppendedAsTypedJsonLines) {
  // Declared before the Analytics objects and therefore destroyed after them, so it is still there
  // while they finish their work.
  WorkerPool pool;  // the appends run on it
  testkit::TempDir dir;
  const auto file = dir / Analytics::kEventsFileName;
  {
    Analytics a(file);
    // One parameter for each value type. The expected line shows that the integer stays 3 without
    // a decimal point, the text keeps its trailing comma, and the order is the one given here.
    std::vector<Parameter> params = {{"game_stage", std::int64_t{3}}, {"load_sec", 2.5}, {"dead_pos", std::string("4,7,")}};
    a.LogEvent("game_end", params);
    a.LogEvent("ad_clicked");
    a.SetUserProperty("loginDays", "2");
    // Waits for the appends queued on the pool; reading the file without it could find fewer
    // lines.
    a.Flush();
    auto lines = testkit::ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"event":"game_end","params":{"game_stage":3,"load_sec":2.5,"dead_pos":"4,7,"}})");
    EXPECT_EQ(lines[1], R"({"event":"ad_clicked","params":{}})");
    EXPECT_EQ(lines[2], R"({"user_property":"loginDays","value":"2"})");
    // RunLines holds what this object recorded, in the same text as the file.
    EXPECT_EQ(a.RunLines(), lines);
  }
  // The first object is gone by the end of the block above. This one adds its line to the three
  // already in the file, which makes four.
  Analytics again(file);
  again.LogEvent("game_start");
  again.Flush();
  EXPECT_EQ(testkit::ReadLines(file).size(), 4u) << "a later run appends";
}

TEST(AnalyticsStandIn, WhatBreaksARuleIsDroppedWithAReasonAndAFirebaseError) {
  WorkerPool pool;  // the appends run on it
  testkit::LogRecorder warnings;
  // With an empty path the test reads its results through RunLines alone.
  Analytics a({});
  a.LogEvent("ad-request");
  // The value has 101 characters, one more than the 100 that Firebase allows for a parameter
  // value. The whole event is dropped, not just the parameter.
  a.LogEvent("game_fail", std::vector<Parameter>{{"dead_pos", std::string(101, '1')}});
  // The name has 25 characters, one more than Firebase allows for a user property.
  a.SetUserProperty("a_property_name_too_long_", "1");
  auto lines = a.RunLines();
  ASSERT_EQ(lines.size(), 3u);
  auto first = ordered_json::parse(lines[0]);
  EXPECT_EQ(first["event"], "firebase_error");
  EXPECT_EQ(first["params"]["firebase_error"], 2);
  EXPECT_EQ(first["params"]["firebase_error_value"], "ad-request");
  auto second = ordered_json::parse(lines[1]);
  EXPECT_EQ(second["params"]["firebase_error"], 4);
  EXPECT_EQ(second["params"]["firebase_error_value"], "dead_pos");
  // A bad parameter is reported under its own name, so the event it belonged to is named
  // separately.
  EXPECT_EQ(second["params"]["firebase_error_event"], "game_fail");
  EXPECT_EQ(ordered_json::parse(lines[2])["params"]["firebase_error"], 6);
  EXPECT_EQ(warnings.Of(LogLevel::Warning).size(), 3u);
  EXPECT_TRUE((warnings.Count(LogLevel::Warning, "dropped event ad-request") > 0));
}

TEST(AnalyticsStandIn, CollectionSwitchAndSessionStart) {
  WorkerPool pool;  // the appends run on it
  testkit::TempDir dir;
  Analytics a(dir / Analytics::kEventsFileName);
  a.SetAnalyticsCollectionEnabled(false);
  a.LogEvent("game_start");
  EXPECT_TRUE(a.RunLines().empty()) << "nothing is recorded while collection is off";
  a.SetAnalyticsCollectionEnabled(true);
  // Switching on twice must not record first_open and session_start a second time.
  a.SetAnalyticsCollectionEnabled(true);
  a.LogEvent("game_start");
  EXPECT_EQ(a.RunLines(), (std::vector<std::string>{R"({"event":"first_open","params":{}})",
                                                    R"({"event":"session_start","params":{}})",
                                                    R"({"event":"game_start","params":{}})"}));
  // Puts the first run's lines on disk before the next object is built on the same file.
  a.Flush();
  Analytics later(dir / Analytics::kEventsFileName);
  later.SetAnalyticsCollectionEnabled(true);
  EXPECT_EQ(later.RunLines(), (std::vector<std::string>{R"({"event":"session_start","params":{}})"}))
      << "first_open only on a new installation";
}

TEST(AnalyticsStandIn, AtMostTwentyFiveUserPropertiesPerRun) {
  WorkerPool pool;  // the appends run on it
  Analytics a({});
  for (int i = 0; i < 26; ++i) a.SetUserProperty("p" + std::to_string(i), "v");
  a.SetUserProperty("p0", "changed");
  auto lines = a.RunLines();
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(ordered_json::parse(lines[25])["params"]["firebase_error"], 8);
  EXPECT_EQ(lines[26], R"({"user_property":"p0","value":"changed"})");
}

TEST(AnalyticsStandIn, EventsLoggedFromSeveralThreadsAllArrive) {
  WorkerPool pool;  // the appends run on it
  testkit::TempDir dir;
  Analytics a(dir / Analytics::kEventsFileName);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&a] {
      for (int i = 0; i < 50; ++i) a.LogEvent("ad_request", std::vector<Parameter>{{"game_name", std::int64_t{i}}});
    });
  // The threads have to be done logging before Flush, or events could still be queued after it
  // returns.
  for (auto& t : threads) t.join();
  a.Flush();
  // Four threads with 50 events each give 200 lines; a lost line or two lines run together would
  // change the count.
  EXPECT_EQ(testkit::ReadLines(dir / Analytics::kEventsFileName).size(), 200u);
}

}  // namespace
}  // namespace plat::sdk::firebase
