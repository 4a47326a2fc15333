// The remote-configuration stand-in: defaults, fetch from the values file with the cache
// expiration, activation, throttling, and a values reader that refuses what the service would.
#include "platform/sdk/firebase/remote_config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/clock.h"
#include "platform/core/worker_pool.h"
#include "platform/sdk/firebase/remote_values.h"
#include "testkit/fifo.h"
#include "testkit/testkit.h"

namespace plat::sdk::firebase {
namespace {

// The cache expiration that FetchNow passes, in the seconds the tests also add to the wall clock:
// 15 * 60 = 900.
constexpr std::uint64_t kFifteenMinutes = 15 * 60;

// Members are built before the constructor body runs, so rc already exists when the clock is
// pinned. They go in reverse order after the destructor body: rc first, while its pool and folder
// still stand.
class RemoteConfigStandIn : public ::testing::Test {
 protected:
  // Real time stands still, so the wall clock reads exactly what the test set.
  RemoteConfigStandIn() : wasVirtual_(Clock::VirtualRealTime()) {
    Clock::UseVirtualRealTime(true);
    Clock::SetEpochSeconds(1'700'000'000);
  }
  // The clock is shared by the whole process, so it is put back for the tests that follow, with
  // the virtual-time switch returned to what it was before this fixture.
  ~RemoteConfigStandIn() override {
    Clock::ResetWallClock();
    Clock::UseVirtualRealTime(wasVirtual_);
  }
  // Read in the initializer list, before the body turns virtual time on; read any later it would
  // be true whatever the earlier setting was.
  bool wasVirtual_;

  // Fetches and waits for the answer; true when the callback came.
  bool FetchNow(RemoteConfig& rc) {
    bool called = false;
    // The callback writes to a local through a reference, so WaitIdle has to come before the
    // return. True means only that an answer came: a failed fetch answers too, and the tests read
    // its outcome from GetInfo.
    rc.Fetch(kFifteenMinutes, [&called] { called = true; });
    rc.WaitIdle();
    return called;
  }
  void Serve(const std::string& json) { dir.Write(RemoteConfig::kValuesFileName, json); }

  testkit::TempDir dir;
  WorkerPool pool_;  // before the stand-in, which answers on it
  RemoteConfig rc{dir / RemoteConfig::kValuesFileName, 0};
};

TEST_F(RemoteConfigStandIn, DefaultsAnswerUntilFetchedValuesAreActivated) {
  // Lookup falls through three levels: activated remote values, then these defaults, then a static
  // value that reads as an empty string.
  rc.SetDefaults({{"Ad_Cfg_V1", "{}"}, {"count", "7"}});
  EXPECT_EQ(rc.GetValue("Ad_Cfg_V1").source, ValueSource::kDefaultValue);
  EXPECT_EQ(rc.GetLong("count"), 7);
  EXPECT_EQ(rc.GetValue("absent").source, ValueSource::kStaticValue);
  EXPECT_EQ(rc.GetString("absent"), "");

  // The first two values are strings that hold JSON themselves, so they must come back unescaped;
  // the bare 0.5 and true are read through the typed getters.
  Serve(R"({"Ad_Cfg_V1": "{\"a\":1}", "and_Ad_Cfg_V1": "{\"b\":2}", "ratio": 0.5, "on": true})");
  ASSERT_TRUE(FetchNow(rc));
  EXPECT_EQ(rc.GetInfo().last_fetch_status, LastFetchStatus::kSuccess);
  EXPECT_EQ(rc.GetString("Ad_Cfg_V1"), "{}") << "fetched values wait for Activate";
  EXPECT_TRUE(rc.Activate());
  EXPECT_EQ(rc.GetString("Ad_Cfg_V1"), R"({"a":1})");
  EXPECT_EQ(rc.GetValue("Ad_Cfg_V1").source, ValueSource::kRemoteValue);
  EXPECT_DOUBLE_EQ(rc.GetDouble("ratio"), 0.5);
  EXPECT_TRUE(rc.GetBoolean("on"));
  EXPECT_EQ(rc.GetLong("count"), 7) << "a key the server does not have keeps its default";
  // Defaults and remote keys are merged and sorted: Ad_Cfg_V1 is in both and listed once, count
  // comes from the defaults alone, and asking for "absent" added no key.
  EXPECT_EQ(rc.GetKeys(), (std::vector<std::string>{"Ad_Cfg_V1", "and_Ad_Cfg_V1", "count", "on", "ratio"}));
  EXPECT_FALSE(rc.Activate()) << "nothing new to activate";
}

TEST_F(RemoteConfigStandIn, AbsentOrBadValuesFileFailsAndKeepsWhatWasActive) {
  rc.SetDefaults({{"k", "default"}});
  ASSERT_TRUE(FetchNow(rc));
  EXPECT_EQ(rc.GetInfo().last_fetch_status, LastFetchStatus::kFailure);
  EXPECT_EQ(rc.GetInfo().last_fetch_failure_reason, FetchFailureReason::kError);
  EXPECT_EQ(rc.GetInfo().failure_message, "the network is unavailable");

  Serve(R"({"k": "remote"})");
  ASSERT_TRUE(FetchNow(rc));
  rc.Activate();
  // 2 * 900 = 1800 seconds on. Without this step the earlier success would still answer from the
  // cache, and the broken file would not be read.
  Clock::SetEpochSeconds(1'700'000'000 + 2 * kFifteenMinutes);  // past the cache
  Serve("{not json");
  ASSERT_TRUE(FetchNow(rc));
  EXPECT_EQ(rc.GetInfo().last_fetch_status, LastFetchStatus::kFailure);
  EXPECT_FALSE(rc.Activate());
  EXPECT_EQ(rc.GetString("k"), "remote");
}

// Like the service, the stand-in keeps what was activated on the device: the next start answers
// with it before any fetch. A kept file that cannot be used leaves the defaults, with a warning.
TEST_F(RemoteConfigStandIn, ActivatedValuesAreTheActiveOnesAtTheNextStart) {
  const std::filesystem::path kept = dir / RemoteConfig::kActiveFileName;
  {
    // The third argument names the file that keeps activated values. The block destroys this
    // instance before the next one starts on the same file.
    RemoteConfig first{dir / RemoteConfig::kValuesFileName, 0, kept};
    Serve(R"({"and_Ad_Cfg_V1": "{\"units\":[]}", "n": 3})");
    ASSERT_TRUE(FetchNow(first));
    EXPECT_FALSE(std::filesystem::exists(kept)) << "fetched is not yet activated";
    ASSERT_TRUE(first.Activate());
  }
  std::filesystem::remove(dir / RemoteConfig::kValuesFileName);  // no network at the next start
  {
    RemoteConfig next{dir / RemoteConfig::kValuesFileName, 0, kept};
    next.SetDefaults({{"n", "1"}});
    EXPECT_EQ(next.GetValue("and_Ad_Cfg_V1").source, ValueSource::kRemoteValue);
    EXPECT_EQ(next.GetString("and_Ad_Cfg_V1"), R"({"units":[]})");
    EXPECT_EQ(next.GetLong("n"), 3);
    ASSERT_TRUE(FetchNow(next));
    EXPECT_EQ(next.GetInfo().last_fetch_status, LastFetchStatus::kFailure);
    EXPECT_EQ(next.GetLong("n"), 3) << "a failed fetch keeps the active values";
  }
  // The first text is no JSON at all; the second parses, but an array is no usable value. Both
  // must end at the default of 1.
  for (const char* broken : {"{not json", R"({"n": [1]})"}) {
    dir.Write(RemoteConfig::kActiveFileName, broken);
    testkit::LogRecorder log;
    RemoteConfig next{dir / RemoteConfig::kValuesFileName, 0, kept};
    next.SetDefaults({{"n", "1"}});
    EXPECT_EQ(next.GetLong("n"), 1) << broken;
    EXPECT_EQ(log.Count(LogLevel::Warning, RemoteConfig::kActiveFileName), 1) << broken;
  }
}

// The server's answer is judged by its size before it is read: a file far past what the
// service allows takes none of its size in memory, and a FIFO is never waited on.
TEST_F(RemoteConfigStandIn, AValuesFileTooLargeOrNotAFileFailsWithoutBeingRead) {
  const auto file = dir / RemoteConfig::kValuesFileName;
  Serve("");
  // The cast widens the 1 before the shift, since 1 << 40 does not fit an int. Only the length is
  // set and no data is written.
  std::filesystem::resize_file(file, std::uintmax_t{1} << 40);  // a sparse tebibyte
  ASSERT_TRUE(FetchNow(rc));
  EXPECT_EQ(rc.GetInfo().last_fetch_status, LastFetchStatus::kFailure);
  EXPECT_EQ(rc.GetInfo().failure_message, "the values file is larger than the service allows");

  // The name must be free before a FIFO can be made there. The clock has not moved, so the new
  // message below also shows that a failed fetch is not cached.
  std::filesystem::remove(file);
  testkit::MakeFifo(file);
  ASSERT_TRUE(FetchNow(rc));
  EXPECT_EQ(rc.GetInfo().failure_message, "the values file cannot be read: it is a FIFO, not a file");
}

TEST_F(RemoteConfigStandIn, AFetchWithinTheCacheExpirationDoesNotAskTheServer) {
  Serve(R"({"k": "first"})");
  ASSERT_TRUE(FetchNow(rc));
  rc.Activate();
  Serve(R"({"k": "second"})");
  // Both sides of the limit: at 899 seconds the first answer still holds, at exactly 900 the
  // server is asked again.
  Clock::SetEpochSeconds(1'700'000'000 + kFifteenMinutes - 1);
  ASSERT_TRUE(FetchNow(rc));
  rc.Activate();
  EXPECT_EQ(rc.GetString("k"), "first");
  Clock::SetEpochSeconds(1'700'000'000 + kFifteenMinutes);
  ASSERT_TRUE(FetchNow(rc));
  rc.Activate();
  EXPECT_EQ(rc.GetString("k"), "second");
}

TEST_F(RemoteConfigStandIn, TooManyServerFetchesAreThrottledUntilTheWindowEnds) {
  const double start = 1'700'000'000;
  for (int i = 0; i < RemoteConfig::kFetchesPerWindow; ++i) {
    Clock::SetEpochSeconds(start + i * 60);
    ASSERT_TRUE(FetchNow(rc));  // no file: every one reaches the server and fails
    EXPECT_EQ(rc.GetInfo().last_fetch_failure_reason, FetchFailureReason::kError);
  }
  // Must fall after the last fetch of the loop and before the window ends, so that this is the one
  // fetch too many. Failed fetches count towards the limit as well.
  Clock::SetEpochSeconds(start + 600);
  ASSERT_TRUE(FetchNow(rc));
  ConfigInfo info = rc.GetInfo();
  EXPECT_EQ(info.last_fetch_status, LastFetchStatus::kFailure);
  EXPECT_EQ(info.last_fetch_failure_reason, FetchFailureReason::kThrottled);
  // The window runs from the first fetch, made at start, and its end is given in milliseconds,
  // hence the factor of 1000.
  EXPECT_EQ(info.throttled_end_time, static_cast<std::uint64_t>((start + RemoteConfig::kThrottleWindowSec) * 1000));
  // The end is exclusive: a fetch at this very second reaches the server again and fails for want
  // of a file, not for throttling.
  Clock::SetEpochSeconds(start + RemoteConfig::kThrottleWindowSec);
  ASSERT_TRUE(FetchNow(rc));
  EXPECT_EQ(rc.GetInfo().last_fetch_failure_reason, FetchFailureReason::kError) << "the window has moved on";
}

// Two kinds of refusal: a text that is not a JSON object, or is too large, is refused whole, while
// a bad entry is reported as a problem and its neighbours are kept. In the third case null, an
// array and an object give 3 problems and "e" is the 1 value.
TEST(RemoteValues, WhatTheReaderTakesAndRefuses) {
  struct Case {
    std::string text;
    bool accepted;
    std::size_t values;
    std::size_t problems;
  };
  const Case cases[] = {
      {R"({"a": "x", "b": 3, "c": false})", true, 3, 0},
      {R"({})", true, 0, 0},
      {R"({"a": null, "b": [1], "c": {"d": 1}, "e": "kept"})", true, 1, 3},
      {R"({"": "x"})", true, 0, 1},
      {"{\"" + std::string(257, 'k') + "\": \"x\"}", true, 0, 1},
      {R"(["a", "b"])", false, 0, 0},
      {R"("text")", false, 0, 0},
      {"", false, 0, 0},
      {"{\"a\": \"unterminated", false, 0, 0},
      {"{\"a\": \"" + std::string(kMaxTotalValueBytes + 1, 'x') + "\"}", false, 0, 0},
  };
  for (const Case& c : cases) {
    std::string error;
    auto values = ReadRemoteValues(c.text, &error);
    // The text is cut to 60 characters so that a failure in the oversized case does not flood the
    // output.
    ASSERT_EQ(values.has_value(), c.accepted) << c.text.substr(0, 60) << ": " << error;
    if (!values) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(values->values.size(), c.values) << c.text.substr(0, 60);
    EXPECT_EQ(values->problems.size(), c.problems) << c.text.substr(0, 60);
  }
  std::string many = "{";
  // The loop includes kMaxKeys itself, so the object {"k0":1,"k1":1,...} has kMaxKeys + 1 entries,
  // one too many. The null error pointer shows that the reason is optional.
  for (std::size_t i = 0; i <= kMaxKeys; ++i) many += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  EXPECT_FALSE(ReadRemoteValues(many + "}", nullptr));
}

TEST(ConfigValueTest, TypedReadings) {
  EXPECT_EQ((ConfigValue{"42"}).AsLong(), 42);
  // The whole text must be a number: "4x" gives 0, not the 4 it begins with.
  EXPECT_EQ((ConfigValue{"4x"}).AsLong(), 0);
  EXPECT_DOUBLE_EQ((ConfigValue{"2.5"}).AsDouble(), 2.5);
  for (const char* yes : {"1", "true", "TRUE", "yes", "on", "t"}) EXPECT_TRUE((ConfigValue{yes}).AsBool()) << yes;
  // "2" is false, so the reading matches words and is no test for a nonzero number.
  for (const char* no : {"0", "false", "", "2", "nope"}) EXPECT_FALSE((ConfigValue{no}).AsBool()) << no;
}

}  // namespace
}  // namespace plat::sdk::firebase
