// The injectable real-time clock.
#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plat {
namespace {

// Two fixed-step runs of the game must keep the same times to the last float bit, however long
// the process took to reach its engine; so virtual time starts on a whole second, never behind
// the machine's.
TEST(Clock, VirtualRealTimeStartsOnTheNextWholeSecond) {
  const bool before = Clock::VirtualRealTime();
  Clock::UseVirtualRealTime(false);
  const double machine = Clock::RealSeconds();
  Clock::UseVirtualRealTime(true);
  const double start = Clock::RealSeconds();
  Clock::AdvanceRealTime(0.25);
  const double later = Clock::RealSeconds();
  Clock::UseVirtualRealTime(before);

  EXPECT_GE(start, machine);
  EXPECT_LE(start - machine, 1.0);
  EXPECT_EQ(start, std::floor(start));
  EXPECT_EQ(later, start + 0.25);
}

}  // namespace
}  // namespace plat
