// The services' channel: sends from any thread, listeners on the main thread in send order.
#include "game/services/third_event.h"
#include "game/services/third_sdk.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "services_test_support.h"

namespace tangent::ThirdSdk {
namespace {

using testkit::ServicesTest;
using ThirdEventTest = ServicesTest;

// Covers delivery on ThirdEvent: a send passes the event to the runner given to Init, here one
// that enqueues it on MainThreadDispatcher, and listeners are called when a frame runs the
// dispatcher. The tests therefore call Init, send, run Frames and then check. The channel and the
// bridge are reached through inst(), so the last test runs two engines in turn to see that nothing
// is carried over.
void ToDispatcher(std::function<void()> action) { MainThreadDispatcher::Enqueue(std::move(action)); }

TEST_F(ThirdEventTest, EventsSentBeforeTheRunnerIsSetAreLost) {
  auto& events = ThirdEvent::inst();
  int heard = 0;
  EventListener count([&](const std::any&) { ++heard; });
  events.AddListener(THIRD_EVENT_TYPE::TET_FB_INIT_COMPLETE, count);
  events.SendEvent(THIRD_EVENT_TYPE::TET_FB_INIT_COMPLETE);
  // Two frames after this call nothing has been heard: the earlier send was dropped, not kept for
  // the runner.
  events.Init(ToDispatcher);
  Frames(2);
  EXPECT_EQ(heard, 0);
  // The listener was added before Init and is still registered, so it is the send that needs a
  // runner, not the registration.
  events.SendEvent(THIRD_EVENT_TYPE::TET_FB_INIT_COMPLETE);
  EXPECT_EQ(heard, 0) << "delivery waits for the main thread's dispatcher step";
  Frames(1);
  EXPECT_EQ(heard, 1);
}

TEST_F(ThirdEventTest, SendsFromAnotherThreadReachListenersOnTheMainThreadInOrder) {
  auto& events = ThirdEvent::inst();
  events.Init(ToDispatcher);
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> heard;
  bool allOnMain = true;
  events.AddListener(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, EventListener([&](const std::any& p) {
                       allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                       heard.push_back(std::any_cast<int>(p));
                     }));
  // The payload is the loop index, so the check below covers the order as well as the number of
  // events.
  std::thread sender([] {
    for (int i = 0; i < 200; ++i) ThirdEvent::Send(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, i);
  });
  // Frames run while the other thread sends: the dispatcher's queue is the only meeting point.
  for (int frame = 0; frame < 1000 && heard.size() < 200; ++frame) Frames(1);
  // The frame after the join delivers what was enqueued after the loop had stopped at its limit of
  // 1000 frames.
  sender.join();
  Frames(1);
  ASSERT_EQ(heard.size(), 200u);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(heard[i], i);
  EXPECT_TRUE(allOnMain);
}

TEST_F(ThirdEventTest, AListenerAddedTwiceRunsOnceAndRemovalStopsIt) {
  auto& events = ThirdEvent::inst();
  events.Init(ToDispatcher);
  int heard = 0;
  EventListener count([&](const std::any&) { ++heard; });
  events.AddListener(THIRD_EVENT_TYPE::TET_REMOTE_CONFIG_SUCCESS, count);
  events.AddListener(THIRD_EVENT_TYPE::TET_REMOTE_CONFIG_SUCCESS, count);
  events.SendEvent(THIRD_EVENT_TYPE::TET_REMOTE_CONFIG_SUCCESS);
  Frames(1);
  EXPECT_EQ(heard, 1);
  events.RemoveListener(THIRD_EVENT_TYPE::TET_REMOTE_CONFIG_SUCCESS, count);
  // One removal is enough after two adds, as the second add left no second entry.
  EXPECT_EQ(events.ListenerCount(THIRD_EVENT_TYPE::TET_REMOTE_CONFIG_SUCCESS), 0u);
  events.SendEvent(THIRD_EVENT_TYPE::TET_REMOTE_CONFIG_SUCCESS);
  Frames(1);
  EXPECT_EQ(heard, 1);
}

TEST(ThirdEventRuns, ASecondEngineRunStartsWithAFreshChannelAndBridge) {
  {
    // Declared before the engine, so it is destroyed after it: the analytics writer still needs
    // the folder while the engine goes.
    testkit::ServicesFolder folder;
    plat::Engine engine(plat::EngineConfig::ForTests());
    ThirdEvent::inst().Init(ToDispatcher);
    ThirdEvent::inst().AddListener(THIRD_EVENT_TYPE::TET_FB_INIT_COMPLETE, EventListener([](const std::any&) {}));
    ThirdSDK::inst().SetIgnoreEvent("game_start");
  }
  testkit::ServicesFolder folder;
  plat::Engine engine(plat::EngineConfig::ForTests());
  EXPECT_FALSE(ThirdEvent::inst().hasRunner());
  EXPECT_EQ(ThirdEvent::inst().ListenerCount(THIRD_EVENT_TYPE::TET_FB_INIT_COMPLETE), 0u);
  EXPECT_FALSE(ThirdSDK::inst().common().IsIgnored("game_start"));
  EXPECT_FALSE(ThirdSDK::inst().IsFirebaseAvaliable());
}

}  // namespace
}  // namespace tangent::ThirdSdk
