/*
 * Checks that CLog reaches the info log only while its static FireLog switch is on, then turns the
 * switch off again so later tests start silent.
 */
#include "game/diagnostics/clog.h"

#include <gtest/gtest.h>

#include "game/core/core_test_support.h"

namespace tangent {
namespace {

TEST(CLog, SilentUntilFireLogIsSwitchedOn) {
  testing::LogRecorder log;
  EXPECT_FALSE(CLog::FireLog) << "off at start";
  CLog::Log("CollectAdInfo quiet");
  CLog::FireLog = true;
  CLog::Log("CollectAdInfo heard");
  CLog::FireLog = false;
  EXPECT_EQ(log.Count(plat::LogLevel::Info, "CollectAdInfo quiet"), 0);
  EXPECT_EQ(log.Count(plat::LogLevel::Info, "CollectAdInfo heard"), 1);
}

}  // namespace
}  // namespace tangent
