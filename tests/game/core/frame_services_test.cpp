// The per-frame services of the first scene: the core component (timers, pipeline) and the
// main-thread dispatcher, on a headless engine with the virtual clock.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "game/core/code_pipeline.h"
#include "game/core/core.h"
#include "testkit/sandboxes.h"
#include "game/core/main_thread_dispatcher.h"
#include "game/core/time_manager.h"
#include "platform/core/clock.h"

namespace tangent {
namespace {

// A callee that stands for 5 ms (or more) of work.
std::function<void()> Work(std::vector<int>& ran, int n, double seconds = 0.005) {
  // The callee holds `ran` by reference, so the vector must outlive every pass that may still run
  // it. Work is faked by moving the virtual clock, so nothing sleeps; with seconds = 0 the callee
  // uses none of a pass's budget.
  return [&ran, n, seconds] {
    ran.push_back(n);
    plat::Clock::AdvanceRealTime(seconds);
  };
}

// Gives each test a scene with one Core and one dispatcher. CodePipeline::Init is left to the
// tests, because some must queue calls before it or start it in the middle of a frame.
class FrameServicesTest : public testkit::EngineTest {
 protected:
  FrameServicesTest() {
    core = &scene().CreateObject("Core").AddComponent<Core>();
    dispatcher = &scene().CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
  }
  // Timer callbacks may capture a test's locals by reference, and the timer list is static.
  // Clearing it here keeps such a callback from firing after its test is over.
  ~FrameServicesTest() override { TimeManager::ClearInvoke(); }
  Core* core;
  MainThreadDispatcher* dispatcher;
};

// A pass goes on while budget is left and stops once it is spent: with 5 ms callees a fourth still
// starts at 15 ms, but no fifth at 20 ms. Ten callees therefore take three frames, and the zero
// for the fourth frame shows that the queue is empty.
TEST_F(FrameServicesTest, TenFiveMillisecondCalleesRunAsFourFourAndTwo) {
  ASSERT_TRUE(CodePipeline::Init());
  ASSERT_TRUE(CodePipeline::Init()) << "a second Init starts no second ticker";
  std::vector<int> ran;
  for (int i = 0; i < 10; ++i) CodePipeline::Push4Invoke(Work(ran, i));
  std::vector<std::size_t> perFrame;
  for (int frame = 0; frame < 4; ++frame) {
    std::size_t before = ran.size();
    Frames(1);
    perFrame.push_back(ran.size() - before);
  }
  EXPECT_EQ(perFrame, (std::vector<std::size_t>{4, 4, 2, 0}));
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(FrameServicesTest, CalleePushedByACalleeRunsInTheSameFrameOnlyWithinTheBudget) {
  ASSERT_TRUE(CodePipeline::Init());
  struct Case {
    double firstTakes;
    std::size_t ranInFirstFrame;
  };
  // After 5 ms the pass still has budget and takes the callee pushed meanwhile, so two run in the
  // first frame. After 20 ms the budget is gone and the new callee waits one frame. Both cases end
  // with an empty queue, which the next case needs because it uses the same pipeline.
  for (Case c : {Case{0.005, 2}, Case{0.020, 1}}) {
    std::vector<int> ran;
    CodePipeline::Push4Invoke([&ran, c] {
      ran.push_back(1);
      plat::Clock::AdvanceRealTime(c.firstTakes);
      CodePipeline::Push4Invoke([&ran] { ran.push_back(2); });
    });
    Frames(1);
    EXPECT_EQ(ran.size(), c.ranInFirstFrame) << "first callee takes " << c.firstTakes << " s";
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  }
}

// The budget is looked at between callees, not during one. A 0.5 s callee overruns it and still
// finishes, and the next one gets its turn on the following frame, so the queue moves on however
// slow its callees are.
TEST_F(FrameServicesTest, OneLongCalleeIsNeverCutAndAtLeastOneRunsEachFrame) {
  ASSERT_TRUE(CodePipeline::Init());
  std::vector<int> ran;
  CodePipeline::Push4Invoke(Work(ran, 0, 0.5));
  CodePipeline::Push4Invoke(Work(ran, 1, 0.5));
  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{0}));
  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
}

TEST_F(FrameServicesTest, CalleesPushedBeforeInitRunInsideInit) {
  std::vector<int> ran;
  // Pushing needs no started pipeline: the callee simply waits in the queue. No frame is stepped
  // in this test, so the run can only come from Init itself.
  CodePipeline::Push4Invoke(Work(ran, 0, 0));
  EXPECT_FALSE(CodePipeline::hasInit());
  ASSERT_TRUE(CodePipeline::Init());
  EXPECT_EQ(ran, (std::vector<int>{0}));
}

TEST_F(FrameServicesTest, FailingCalleeEndsThePassAndTheRestRunNextFrame) {
  testkit::LogRecorder log;
  ASSERT_TRUE(CodePipeline::Init());
  std::vector<int> ran;
  CodePipeline::Push4Invoke([] { throw std::runtime_error("deferred boom"); });
  // This callee costs no time, so if it does not run in the first frame, the reason is the
  // exception and not the budget. That it runs on the next frame shows that the failed callee has
  // left the queue and does not block it.
  CodePipeline::Push4Invoke(Work(ran, 1, 0));
  Frames(1);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(log.Count(plat::LogLevel::Error, "deferred boom"), 1);
  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1}));
}

// Started inside a frame (a creation step of a scene loaded during one), the pipeline's next
// pass is on the following frame, not later in the same one.
TEST_F(FrameServicesTest, PipelineStartedInsideAFrameRunsItsQueueOnTheNextFrame) {
  // Calls Init from its own Update, so that the pipeline starts while a frame is under way. The
  // hasInit check makes it queue its call on the first frame only.
  struct StartsThePipeline : plat::Component {
    std::vector<int>* ranOnFrames = nullptr;
    void Update() override {
      if (CodePipeline::hasInit()) return;
      CodePipeline::Init();
      CodePipeline::Push4Invoke([this] { ranOnFrames->push_back(plat::Time::frameCount()); });
    }
  };
  std::vector<int> ranOnFrames;
  scene().CreateObject("Starter").AddComponent<StartsThePipeline>().ranOnFrames = &ranOnFrames;
  // Read before stepping, this is the number of the frame about to run. The pipeline starts in
  // frame `first`, so the queued call must record first + 1, and a single entry after three frames
  // shows that it ran once.
  const int first = engine().time().frameCount;
  Frames(1);
  EXPECT_TRUE(ranOnFrames.empty()) << "the queued call ran in the frame that started the pipeline";
  Frames(2);
  EXPECT_EQ(ranOnFrames, (std::vector<int>{first + 1}));
}

TEST_F(FrameServicesTest, CoreAdvancesTimersWithTheFrameTime) {
  int runs = 0;
  // Nothing here calls TimeManager::Update; the Core component of the fixture passes the frame
  // time on. After two frames only about 0.017 s have gone by, after three about 0.033 s.
  TimeManager::Add(0.03f, [&] { ++runs; }, 1, nullptr);
  Frames(2);  // deltaTime 0, then 1/60
  EXPECT_EQ(runs, 0);
  Frames(1);  // 2/60 s >= 0.03 s
  EXPECT_EQ(runs, 1);
}

TEST_F(FrameServicesTest, SecondCoreDestroysItsObjectAndTheFirstStays) {
  auto& second = scene().CreateObject("Core (2)").AddComponent<Core>();
  // Take the handle before the frame: `second` must not be used once its object is destroyed,
  // while the handle can still be asked and then converts to false.
  auto gone = second.gameObject().handle();
  Frames(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(Core::Find(), core);
  EXPECT_TRUE(scene().SurvivesSceneLoad(core->gameObject()));
}

TEST_F(FrameServicesTest, CallFromABackgroundThreadRunsOnTheMainThreadNextFrame) {
  auto ranOn = std::make_shared<std::thread::id>();
  std::thread producer([ranOn] { MainThreadDispatcher::Enqueue([ranOn] { *ranOn = std::this_thread::get_id(); }); });
  // Joining first makes the read below free of a race. A default-constructed id stands for no
  // thread, so it shows that Enqueue only stored the call and did not run it on the producer.
  producer.join();
  EXPECT_EQ(*ranOn, std::thread::id());
  Frames(1);
  EXPECT_EQ(*ranOn, std::this_thread::get_id());
}

TEST_F(FrameServicesTest, CallsQueuedDuringTheStepRunInTheSameStepInOrder) {
  auto order = std::make_shared<std::vector<int>>();
  // When the first call queues 3, call 2 is already waiting, so 3 goes behind it. The step keeps
  // taking calls until the queue is empty, including those added while it runs.
  MainThreadDispatcher::Enqueue([order] {
    order->push_back(1);
    MainThreadDispatcher::Enqueue([order] { order->push_back(3); });
  });
  MainThreadDispatcher::Enqueue([order] { order->push_back(2); });
  Frames(1);
  EXPECT_EQ(*order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 0u);
}

TEST_F(FrameServicesTest, AnotherThreadEnqueuesWhileAQueuedCallRunsWithoutWaitingForIt) {
  // The queued call waits for a producer thread that enqueues while the call is running. Were
  // the queue locked during the step, the producer could not finish until the call had.
  auto order = std::make_shared<std::vector<int>>();
  MainThreadDispatcher::Enqueue([order] {
    order->push_back(1);
    std::promise<void> enqueued;
    std::future<void> done = enqueued.get_future();
    // The promise is moved into the thread, which then owns all it touches. The lambda must be
    // mutable because set_value changes the captured promise.
    std::thread producer([order, enqueued = std::move(enqueued)]() mutable {
      MainThreadDispatcher::Enqueue([order] { order->push_back(3); });
      enqueued.set_value();
    });
    // The wait is bounded, in real time, so that a queue locked during the call gives a failed
    // expectation instead of a hang.
    bool finished = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    EXPECT_TRUE(finished) << "the producer waited for the running call";
    // A blocked producer cannot be joined here, since it would be waiting for this very call to
    // return. It is detached instead, because destroying a joinable std::thread ends the process.
    if (finished) producer.join();
    else producer.detach();
    // Pushed after the producer has queued 3, yet expected before it: the queued call must wait
    // until this one returns.
    order->push_back(2);
  });
  Frames(1);
  EXPECT_EQ(*order, (std::vector<int>{1, 2, 3})) << "queued during the step: run in the step, after the caller";
  EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 0u);
}

TEST_F(FrameServicesTest, FailingQueuedCallLeavesTheRestForTheNextFrame) {
  testkit::LogRecorder log;
  auto ran = std::make_shared<int>(0);
  auto order = std::make_shared<std::vector<int>>();
  MainThreadDispatcher::Enqueue([] { throw std::runtime_error("queued boom"); });
  MainThreadDispatcher::Enqueue([ran, order] {
    ++*ran;
    order->push_back(1);
  });
  MainThreadDispatcher::Enqueue([order] { order->push_back(2); });
  Frames(1);
  EXPECT_EQ(*ran, 0);
  EXPECT_EQ(log.Count(plat::LogLevel::Error, "queued boom"), 1);
  // The failed call is gone and the two behind it remain. Call 3, queued next, must not overtake
  // call 2.
  EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 2u);
  MainThreadDispatcher::Enqueue([order] { order->push_back(3); });
  Frames(1);
  EXPECT_EQ(*ran, 1);
  EXPECT_EQ(*order, (std::vector<int>{1, 2, 3})) << "the rest keeps its place ahead of later calls";
}

TEST_F(FrameServicesTest, QueuedRoutineStartsInTheNextStepAndGoesOnEachFrame) {
  auto steps = std::make_shared<int>(0);
  std::thread producer([steps] {
    // A lambda coroutine's captures live in the closure, not in the coroutine frame, so the
    // closure has to stay alive until the routine ends. The count goes to 1 and 2, each followed
    // by a wait for the next frame, and at 3 the loop ends.
    MainThreadDispatcher::Enqueue([steps]() -> plat::Routine {
      while (++*steps < 3) co_await plat::NextFrame{};
    });
  });
  producer.join();
  EXPECT_EQ(*steps, 0);
  Frames(1);
  EXPECT_EQ(*steps, 1) << "its first step runs in the step that ran the queue";
  // Two more frames would be enough; the other two show that the finished routine is not resumed
  // or started again.
  Frames(4);
  EXPECT_EQ(*steps, 3);
}

TEST_F(FrameServicesTest, OnlyTheFirstDispatcherIsTheInstance) {
  auto& idle = scene().CreateObject("Dispatcher (2)").AddComponent<MainThreadDispatcher>();
  // The order of creation decides: the fixture's dispatcher came first, and adding another does
  // not replace it.
  EXPECT_EQ(MainThreadDispatcher::Instance(), dispatcher);
  EXPECT_NE(MainThreadDispatcher::Instance(), &idle);
  EXPECT_TRUE(MainThreadDispatcher::Exists());
}

// Uses no fixture, so there is neither a Core nor a dispatcher. Init must return false and leave
// hasInit false, and Instance gives null rather than creating a component.
TEST(FrameServicesWithoutComponents, PipelineAndDispatcherRefuseWithAnError) {
  testkit::LogRecorder log;
  EXPECT_FALSE(CodePipeline::Init());
  EXPECT_FALSE(CodePipeline::hasInit());
  EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
  EXPECT_FALSE(MainThreadDispatcher::Exists());
  EXPECT_EQ(log.Count(plat::LogLevel::Error, "@CodePipeline"), 1);
  EXPECT_EQ(log.Count(plat::LogLevel::Error, "first scene"), 2);
}

}  // namespace
}  // namespace tangent
