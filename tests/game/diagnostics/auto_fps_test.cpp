// The frame-rate limiter: 50 frames under the target, checked every 15 s, give 60 s at 45.
#include "game/diagnostics/auto_fps.h"

#include <gtest/gtest.h>

#include "game/core/time_manager.h"
#include "platform/app/engine.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

// The scene gets no Core, so stepping frames does not advance TimeManager; the tests move its
// timers by calling Update themselves.
class AutoFPSTest : public testkit::EngineTest {
 protected:
  AutoFPSTest() : limiter(scene().CreateObject("AutoFPS").AddComponent<AutoFPS>()) {}
  AutoFPS& limiter;
};

TEST_F(AutoFPSTest, FiftyFramesBelowTheTargetReduceToFortyFiveForSixtySeconds) {
  Frames(1);
  EXPECT_EQ(&AutoFPS::inst(), &limiter);
  engine().SetTargetFrameRate(30);  // something else lowered it: every frame now counts
  // The first frame ran at the full target and was not counted, so these make 49, one short of the
  // limit.
  Frames(49);
  EXPECT_FALSE(limiter.beCmpt());
  EXPECT_EQ(limiter.failCnt(), 49);
  Frames(1);
  EXPECT_TRUE(limiter.beCmpt());
  EXPECT_EQ(engine().targetFrameRate(), AutoFPS::CMPT_FPS);
  EXPECT_EQ(limiter.failCnt(), 0);
  Frames(100);
  EXPECT_EQ(limiter.failCnt(), 0) << "no counting in the reduced mode";
  // The hundred frames above added nothing to the 60-second timer: 59.5 s is still short of it,
  // and 0.6 s more makes 60.1 s.
  TimeManager::Update(59.5f);
  EXPECT_TRUE(limiter.beCmpt());
  TimeManager::Update(0.6f);
  EXPECT_FALSE(limiter.beCmpt());
  EXPECT_EQ(engine().targetFrameRate(), 60);
}

TEST_F(AutoFPSTest, AtTheFullTargetNothingChangesAcrossChecks) {
  // 960 frames of 1/60 s are 16 seconds.
  Frames(60 * 16);  // past one 15-second check
  EXPECT_FALSE(limiter.beCmpt());
  EXPECT_EQ(limiter.failCnt(), 0);
  EXPECT_EQ(engine().targetFrameRate(), 60);
}

TEST_F(AutoFPSTest, TurnAndRestoreByHand) {
  Frames(1);
  limiter.Turn2Cmpt();
  EXPECT_EQ(engine().targetFrameRate(), 45);
  limiter.TryHighFPS();
  EXPECT_FALSE(limiter.beCmpt());
  EXPECT_EQ(engine().targetFrameRate(), 60);
  // Restoring goes to MaxFPS as it is at that moment, not to a fixed 60.
  limiter.MaxFPS = 30;
  limiter.OnAutoHigh();
  EXPECT_EQ(engine().targetFrameRate(), 30);
}

}  // namespace
}  // namespace tangent
