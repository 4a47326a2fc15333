/*
 * Checks a listener list through what its listeners leave behind: they append to a vector, bump a
 * counter or return a number, so the order and number of calls can be read back.
 */
#include "platform/core/delegate.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat {
namespace {

TEST(Delegate, RunsListenersInOrderAndRemovesByIdentity) {
  std::vector<int> calls;
  Delegate<void(int)> d;
  int ownerA = 0, ownerB = 0;
  d.Add([&](int v) { calls.push_back(v * 1); }, &ownerA);
  d.Add([&](int v) { calls.push_back(v * 10); }, &ownerB);
  EXPECT_FALSE(d.Add([&](int) {}, &ownerA)) << "same identity twice";
  d(2);
  EXPECT_EQ(calls, (std::vector<int>{2, 20}));
  EXPECT_TRUE(d.Remove(&ownerA, nullptr));
  EXPECT_FALSE(d.Remove(&ownerA, nullptr));
  calls.clear();
  d(3);
  EXPECT_EQ(calls, (std::vector<int>{30}));
}

TEST(Delegate, ListenerRemovingItselfDuringCallDoesNotDisturbTheCall) {
  Delegate<void()> d;
  int owner = 0, runs = 0;
  d.Add([&] { d.Remove(&owner, nullptr); ++runs; }, &owner);
  d.Add([&] { ++runs; });
  d();
  d();
  // The first call runs both listeners although one removes itself, the second only the other: 2 +
  // 1 = 3.
  EXPECT_EQ(runs, 3);
}

TEST(Delegate, ReturnsLastResult) {
  Delegate<int()> d;
  EXPECT_EQ(d(), 0);
  d.Add([] { return 1; });
  d.Add([] { return 7; });
  EXPECT_EQ(d(), 7);
}

}  // namespace
}  // namespace plat
