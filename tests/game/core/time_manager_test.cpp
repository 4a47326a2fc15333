/*
 * Drives the timer list by hand, one Update call per pretend frame, and checks when callbacks
 * fire, how often, and which timers are left. Add and CallLater return an id that Find and Remove
 * accept. Update takes the frame time off what each timer has left, fires those that are due, and
 * drops a timer once its repeats are used up or its callback throws. No engine runs here, so time
 * moves only when a test calls Update. The list is static, so it is emptied around each test;
 * callbacks capture test locals by reference and must not outlive them.
 */
#include "game/core/time_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "testkit/sandboxes.h"

namespace tangent {
namespace {

// The tests do not count on ids or playing time starting from a fixed value after ClearInvoke:
// they compare both with earlier readings.
class TimeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { TimeManager::ClearInvoke(); }
  void TearDown() override { TimeManager::ClearInvoke(); }
};

TEST_F(TimeManagerTest, OneShotFiresOnTheFrameItsDelayIsReachedAndIsThenGone) {
  int runs = 0;
  auto id = TimeManager::Add(1.0f, [&] { ++runs; }, 1, nullptr);
  EXPECT_EQ(id + 1, TimeManager::Add(5.0f, [] {}, 1, nullptr)) << "ids count up";
  TimeManager::Update(0.4f);
  TimeManager::Update(0.4f);
  EXPECT_EQ(runs, 0);
  // Two frames leave 0.2 s of the 1.0 s; this one takes the rest and the timer fires, 0.2 s late.
  TimeManager::Update(0.4f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(TimeManager::Find(id), nullptr);
  TimeManager::Update(2.0f);
  EXPECT_EQ(runs, 1);
}

TEST_F(TimeManagerTest, RepeatCountsLimitFiringsAndZeroOrLessRepeatsForever) {
  struct Case {
    std::int32_t repeatCount;
    int expectedRuns;  // over ten one-second frames
    bool stillThere;
  };
  // A count of 3 fires in the first three frames and the timer is then removed. Zero and negative
  // counts have no limit, so those timers fire in all ten frames and stay listed.
  for (Case c : {Case{3, 3, false}, Case{1, 1, false}, Case{0, 10, true}, Case{-5, 10, true}}) {
    TimeManager::ClearInvoke();
    int runs = 0;
    auto id = TimeManager::Add(1.0f, [&] { ++runs; }, c.repeatCount, nullptr);
    for (int i = 0; i < 10; ++i) TimeManager::Update(1.0f);
    EXPECT_EQ(runs, c.expectedRuns) << "repeatCount " << c.repeatCount;
    EXPECT_EQ(TimeManager::Find(id) != nullptr, c.stillThere) << "repeatCount " << c.repeatCount;
  }
  TimeManager::ClearInvoke();
  int loops = 0, once = 0;
  // A bool picks another overload than the int32 count above: true repeats forever, false fires
  // once.
  TimeManager::Add(1.0f, [&] { ++loops; }, true, nullptr);
  TimeManager::Add(1.0f, [&] { ++once; }, false, nullptr);
  for (int i = 0; i < 4; ++i) TimeManager::Update(1.0f);
  EXPECT_EQ(loops, 4);
  EXPECT_EQ(once, 1);
}

TEST_F(TimeManagerTest, LongFrameFiresOnceClampsAndFiresAgainOnTheNextFrame) {
  int runs = 0;
  auto id = TimeManager::Add(1.0f, [&] { ++runs; }, true, nullptr);
  TimeManager::Update(10.0f);
  EXPECT_EQ(runs, 1);
  // One Update fires a timer at most once, however long the frame. Here 1 - 10 + 1 gives -8, which
  // is clamped to 0, so a long frame leaves at most one further firing due at once instead of a
  // burst.
  EXPECT_EQ(TimeManager::Find(id)->curTime, 0.0f);
  TimeManager::Update(0.01f);
  EXPECT_EQ(runs, 2);
  EXPECT_FLOAT_EQ(TimeManager::Find(id)->curTime, 0.99f) << "re-armed with a full interval";
}

TEST_F(TimeManagerTest, TimeOwedIsCarriedIntoTheNextInterval) {
  int runs = 0;
  auto id = TimeManager::Add(1.0f, [&] { ++runs; }, true, nullptr);
  TimeManager::Update(1.5f);
  EXPECT_EQ(runs, 1);
  // 1.0 - 1.5 + 1.0 = 0.5: the half second of overrun shortens the next interval, which keeps a
  // repeating timer from drifting.
  EXPECT_FLOAT_EQ(TimeManager::Find(id)->curTime, 0.5f);
  TimeManager::Update(0.5f);
  EXPECT_EQ(runs, 2);
}

TEST_F(TimeManagerTest, ZeroFrameChangesNothingAndPlayingTimeSumsOtherFrames) {
  int runs = 0;
  auto id = TimeManager::CallLater([&] { ++runs; }, nullptr);
  float before = TimeManager::GetPlayingTime();
  TimeManager::Update(0.0f);
  EXPECT_EQ(runs, 0);
  // CallLater is a one-shot timer of 0.001 s. A frame of zero length leaves even that untouched,
  // so the call waits for the first frame with real length.
  EXPECT_EQ(TimeManager::Find(id)->curTime, 0.001f);
  EXPECT_EQ(TimeManager::GetPlayingTime(), before);
  TimeManager::Update(0.25f);
  TimeManager::Update(0.5f);
  EXPECT_EQ(runs, 1) << "CallLater runs once";
  EXPECT_FLOAT_EQ(TimeManager::GetPlayingTime() - before, 0.75f);
}

TEST_F(TimeManagerTest, RemoveByCallbackCountsAllAndRemovesOneOrAll) {
  int runs = 0;
  // Kept in a variable because copies of one TimerCallback match each other, while two made from
  // separate lambdas do not.
  TimerCallback f = [&] { ++runs; };
  TimerCallback other = [&] {};
  auto first = TimeManager::Add(1.0f, f, true, nullptr);
  auto second = TimeManager::Add(1.0f, f, true, nullptr);
  TimeManager::Add(1.0f, other, true, nullptr);
  auto third = TimeManager::Add(1.0f, f, true, nullptr);

  // The result is the number of matches, 3, even though only one timer is removed and three of the
  // four stay.
  EXPECT_EQ(TimeManager::Remove(f, false), 3);
  EXPECT_EQ(TimeManager::Count(), 3u);
  EXPECT_EQ(TimeManager::Find(third), nullptr) << "the one found last goes";
  EXPECT_NE(TimeManager::Find(first), nullptr);
  EXPECT_NE(TimeManager::Find(second), nullptr);

  EXPECT_EQ(TimeManager::Remove(f, true), 2);
  EXPECT_EQ(TimeManager::Count(), 1u);
  EXPECT_EQ(TimeManager::Remove(f, true), 0);
  EXPECT_EQ(TimeManager::Remove(TimerCallback([] {}), true), 0) << "another lambda is another callback";
}

struct Governor {
  int highs = 0;
  void OnAutoHigh() { ++highs; }
};

TEST_F(TimeManagerTest, MemberCallbacksMatchByOwnerAndHandler) {
  Governor a, b;
  TimeManager::Add(60.0f, TimerCallback::Of<&Governor::OnAutoHigh>(&a), false, nullptr);
  TimeManager::Add(60.0f, TimerCallback::Of<&Governor::OnAutoHigh>(&b), false, nullptr);
  // A callback built anew from the same object and member function matches the one that was added.
  // The timer of `b` has the same handler but another owner, so it stays.
  EXPECT_EQ(TimeManager::Remove(TimerCallback::Of<&Governor::OnAutoHigh>(&a), true), 1);
  TimeManager::Update(60.0f);
  EXPECT_EQ(a.highs, 0);
  EXPECT_EQ(b.highs, 1);
}

TEST_F(TimeManagerTest, RemoveByTargetMatchesTheVeryObjectOnly) {
  int ownerA = 0, ownerB = 0;
  TimeManager::Add(1.0f, [] {}, true, &ownerA);
  TimeManager::Add(1.0f, [] {}, true, &ownerA);
  auto kept = TimeManager::Add(1.0f, [] {}, true, &ownerB);
  auto unowned = TimeManager::Add(1.0f, [] {}, true, nullptr);
  // A null target matches nothing, not even the timer that was added without one, so all four
  // remain.
  TimeManager::Remove(nullptr);
  EXPECT_EQ(TimeManager::Count(), 4u);
  TimeManager::Remove(&ownerA);
  EXPECT_EQ(TimeManager::Count(), 2u);
  EXPECT_NE(TimeManager::Find(kept), nullptr);
  TimeManager::Remove(unowned);
  // An id that no timer has is ignored.
  TimeManager::Remove(12345u);
  EXPECT_EQ(TimeManager::Count(), 1u);
}

TEST_F(TimeManagerTest, CallbacksMayAddAndRemoveTimersWhileTheFrameRuns) {
  std::vector<std::string> calls;
  // Captured by reference, because the first callback is created before the victim has an id. It
  // must be assigned before Update runs.
  std::uint32_t victim = 0;
  TimeManager::Add(1.0f, [&] {
    calls.push_back("first");
    TimeManager::Remove(victim);  // already due this frame: still runs now
    TimeManager::Add(0.001f, [&] { calls.push_back("added"); }, 1, nullptr);
  }, 1, nullptr);
  victim = TimeManager::Add(1.0f, [&] { calls.push_back("victim"); }, true, nullptr);
  // The timers due in a frame are settled before the first callback runs, so removing one then
  // only prevents later firings.
  TimeManager::Update(1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "victim"})) << "a timer added now is advanced next frame";
  TimeManager::Update(1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "victim", "added"}));
  EXPECT_EQ(TimeManager::Count(), 0u);
}

TEST_F(TimeManagerTest, FailingCallbackIsLoggedAndDroppedWhileTheOthersRun) {
  testkit::LogRecorder log;
  int before = 0, after = 0;
  TimerCallback failing = [] { throw std::runtime_error("boom"); };
  TimeManager::Add(1.0f, [&] { ++before; }, true, nullptr);
  TimeManager::Add(1.0f, failing, true, nullptr);
  // A failure drops every timer with the same callback, so this one goes although it never ran:
  // four timers become two.
  TimeManager::Add(5.0f, failing, true, nullptr);  // not due, dropped with the failing one
  TimeManager::Add(1.0f, [&] { ++after; }, true, nullptr);
  TimeManager::Update(1.0f);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(TimeManager::Count(), 2u);
  EXPECT_EQ(log.Count(plat::LogLevel::Error, "boom"), 1);
  TimeManager::Update(1.0f);
  EXPECT_EQ(after, 2);
}

}  // namespace
}  // namespace tangent
