// Two engine runs in one process: what the first run leaves in the game's queues, tables and
// managers is gone before the second starts, and nothing queued in the first runs in the second.
#include <gtest/gtest.h>

#include "testkit/testkit.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/core/code_pipeline.h"
#include "game/core/core.h"
#include "testkit/sandboxes.h"
#include "game/core/daily_reset_model.h"
#include "game/core/main_thread_dispatcher.h"
#include "game/core/message.h"
#include "game/core/time_gap_mgr.h"
#include "game/core/time_manager.h"
#include "platform/core/clock.h"

namespace tangent {
namespace {

using Ran = std::shared_ptr<std::vector<std::string>>;

// One engine run with the first scene's services, as start-up builds them.
struct GameRun {
  // The engine member is complete before this body runs, so a failed start is reported before the
  // scene is used. The check is an EXPECT because gtest's ASSERT macros return from the function
  // and cannot be used in a constructor.
  explicit GameRun(bool withServices = true) {
    EXPECT_TRUE(engine.ok()) << engine.error();
    if (!withServices) return;
    engine.scene().CreateObject("Core").AddComponent<Core>();
    engine.scene().CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  // Owned by the run: the end of a GameRun's scope ends its engine too, which is how the tests
  // below separate one run from the next.
  testkit::StandardEngine engine;
};

TEST(PerRunState, WorkStillQueuedWhenARunEndsIsDroppedNotRunByTheNext) {
  struct Case {
    const char* what;
    bool services;  // the first run has its core and dispatcher components
  };
  for (Case c : {Case{"queued behind a long call and from another thread", true},
                 Case{"queued before any component could run it", false}}) {
    // Shared with the queued lambdas, so they stay valid whichever run drops or calls them.
    auto ran = std::make_shared<std::vector<std::string>>();
    {
      GameRun first(c.services);
      if (c.services) {
        ASSERT_TRUE(CodePipeline::Init());
        CodePipeline::Push4Invoke([] { plat::Clock::AdvanceRealTime(0.5); });  // spends the frame's budget
      }
      CodePipeline::Push4Invoke([ran] { ran->push_back("pipeline"); });
      // The long call uses up this frame's pass, so "pipeline" stays queued. Without services no
      // frame is needed, as nothing could run the call.
      if (c.services) first.Frames(1);
      // Queued only after the frame, because a step would have emptied the dispatcher's queue.
      std::thread service([ran] { MainThreadDispatcher::Enqueue([ran] { ran->push_back("dispatcher"); }); });
      service.join();
      ASSERT_EQ(CodePipeline::pending(), 1u) << c.what;
      ASSERT_EQ(MainThreadDispatcher::QueuedCount(), 1u) << c.what;
    }
    GameRun second;
    EXPECT_EQ(CodePipeline::pending(), 0u) << c.what;
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 0u) << c.what;
    EXPECT_FALSE(CodePipeline::hasInit()) << c.what;
    ASSERT_TRUE(CodePipeline::Init());
    // Gives both queues the chance to run something left over; an empty `ran` then means dropped,
    // not merely late.
    second.Frames(3);
    // gtest evaluates the streamed text only when the check fails, and then `ran` has a front
    // element.
    EXPECT_TRUE(ran->empty()) << c.what << ": ran " << ran->front();
  }
}

TEST(PerRunState, TablesAndManagersStartEmptyInTheNextRun) {
  // Declared outside the first run's block, so the set time carries on into the second run.
  testkit::ClockSandbox clock;
  testkit::ClockSandbox::SetLocal(2024, 3, 10, 12, 0);
  auto heard = std::make_shared<int>(0);
  {
    GameRun first;
    Message::AddListener(MsgType::LOBBY_MAIN_OPEN, EventListener([heard](const std::any&) { ++*heard; }));
    // `true` makes the timer repeat. At ten seconds it is not due within three frames, so it is
    // still listed when the run ends.
    TimeManager::Add(10.0f, [] {}, true, nullptr);
    first.Frames(3);
    ASSERT_GT(TimeManager::GetPlayingTime(), 0.0f);
    DailyResetModel::inst().DailyInitData();
    ASSERT_TRUE(DailyResetModel::inst().data());
    // The pause is left open on purpose. If its start were kept, the resume in the second run
    // would count the 60 seconds that pass in between.
    TimeGapMgr::inst().OnAppPause(true);
  }
  testkit::ClockSandbox::AdvanceWall(60);
  GameRun second;
  Message::Send(MsgType::LOBBY_MAIN_OPEN);
  EXPECT_EQ(*heard, 0) << "the first run's listener is gone";
  EXPECT_EQ(Message::ListenerCount(MsgType::LOBBY_MAIN_OPEN), 0u);
  EXPECT_EQ(TimeManager::Count(), 0u);
  EXPECT_EQ(TimeManager::GetPlayingTime(), 0.0f);
  EXPECT_FALSE(DailyResetModel::inst().data()) << "read again at the next start, not kept";
  TimeGapMgr::inst().OnAppPause(false);
  EXPECT_EQ(TimeGapMgr::inst().nogameTimeVal(), 0) << "the first run's pause is not counted";
}

}  // namespace
}  // namespace tangent
