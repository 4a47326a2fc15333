// How long the engine worked on a frame, by the machine's clock: what the start-up figures
// are made of. A busy frame here spends a known time working (it spins; nothing sleeps).
#include <gtest/gtest.h>

#include <chrono>

#include "platform/app/engine.h"
#include "platform/scene/scene.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

void Spin(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
  }
}

constexpr double kBusy = 0.060;  // seconds a busy frame works

struct BusyOnce : Component {
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    Spin(kBusy);
  }
};

TEST(FrameWork, ABusyFrameCountsItsWorkByTheMachinesClockAndTheNextStartsAfresh) {
  // The test engine runs on the virtual clock, where every frame lasts 1/60 s of real time:
  // the work is measured by the machine all the same.
  testkit::StandardEngine engine;
  engine.Step();
  engine.scene().CreateObject("busy").AddComponent<BusyOnce>();
  engine.Step();
  const double busy = engine.frameWorkSeconds();
  EXPECT_GE(busy, kBusy);
  engine.Step();
  EXPECT_LT(engine.frameWorkSeconds(), busy) << "the busy frame's work is not carried into the next";
}

TEST(FrameWork, RunsFirstFrameCountsTheBuildingOfTheFirstScene) {
  EngineConfig config = EngineConfig::ForTests();
  config.scene = "SlowToBuild";
  config.maxFrames = 1;
  testkit::StandardEngine engine(config);
  SceneRegistry::Register("SlowToBuild", [](Scene&) { Spin(kBusy); });
  ASSERT_EQ(engine.Run(), 0);
  EXPECT_GE(engine.frameWorkSeconds(), kBusy);
}

}  // namespace
}  // namespace plat
