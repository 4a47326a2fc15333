#include "game/diagnostics/clog.h"

#include <gtest/gtest.h>

#include "testkit/sandboxes.h"
#include "game/core/global_def.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

class CLogTest : public testkit::EngineTest {};

TEST_F(CLogTest, SilentUntilFireLogIsSwitchedOn) {
  testkit::LogRecorder log;
  EXPECT_FALSE(CLog::FireLog) << "off at start";
  CLog::Log("CollectAdInfo quiet");
  CLog::FireLog = true;
  CLog::Log("CollectAdInfo heard");
  EXPECT_EQ(log.Count(plat::LogLevel::Info, "CollectAdInfo quiet"), 0);
  EXPECT_EQ(log.Count(plat::LogLevel::Info, "CollectAdInfo heard"), 1);
}

// The switches a run turns are its own: the next run in the same process starts from the
// values the game starts with, with nothing to reset by hand.
TEST(PerRunSwitches, WhatOneRunTurnsTheNextStartsWithout) {
  {
    testkit::StandardEngine first;
    CLog::FireLog = true;
    GlobalDef::Picture4NtfyClick = 12;
    GlobalDef::useAliyun = true;
    EXPECT_TRUE(CLog::FireLog);
    EXPECT_EQ(GlobalDef::Picture4NtfyClick.get(), 12);
  }
  testkit::StandardEngine second;
  EXPECT_FALSE(CLog::FireLog);
  EXPECT_EQ(GlobalDef::Picture4NtfyClick.get(), -1);
  EXPECT_FALSE(GlobalDef::useAliyun);
}

}  // namespace
}  // namespace tangent
