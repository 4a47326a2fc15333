// The one live object of a kind: which of two is current under each rule, and what is left when
// they go in any order.
#include <gtest/gtest.h>

#include "platform/core/run_instance.h"

namespace plat {
namespace {

struct Store : RunInstance<Store> {
  static constexpr const char* kMissingMessage = "No store: make one first.";
  using RunInstance::Leave;
};
struct Keeper : RunInstance<Keeper, Rival::FirstStays> {
  static constexpr const char* kMissingMessage = "No keeper: make one first.";
  using RunInstance::Leave;
};

TEST(RunInstance, TheNewerOfTwoIsCurrentAndTheOlderReturnsWhenItGoes) {
  EXPECT_EQ(Store::Find(), nullptr);
  auto* older = new Store;
  {
    Store newer;
    EXPECT_EQ(Store::Find(), &newer);
    EXPECT_FALSE(older->IsCurrent());
  }
  EXPECT_EQ(&Store::Get(), older);
  delete older;
  EXPECT_EQ(Store::Find(), nullptr);
}

TEST(RunInstance, UnderFirstStaysALaterOneWaitsBehindAndTakesOverWhenTheFirstLeaves) {
  auto* first = new Keeper;
  Keeper second, third;
  EXPECT_EQ(Keeper::Find(), first);
  EXPECT_FALSE(second.IsCurrent());
  third.Leave();  // one that waits can go first without touching the rest
  first->Leave();
  EXPECT_EQ(Keeper::Find(), &second) << "the next in line";
  delete first;  // already gone: its destructor changes nothing
  EXPECT_EQ(Keeper::Find(), &second);
}

TEST(RunInstance, GetWithoutOneStopsWithTheKindsSentence) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(Store::Get(), "No store: make one first.");
}

}  // namespace
}  // namespace plat
