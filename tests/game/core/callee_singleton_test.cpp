/*
 * Checks callback identity and the life of singletons. A callback built from a method equals
 * another with the same owner and handler, so it can be detached without keeping the original
 * object. A singleton is made on first access, shared by all threads, and destroyed when its
 * engine run ends. Scene components reached by inst() differ: they are not made on demand, and a
 * missing one ends the process with a message.
 */
#include "game/ads/ad_agent.h"
#include "game/core/callee.h"
#include "game/core/core.h"
#include "game/core/singleton_base.h"
#include "game/diagnostics/auto_fps.h"
#include "game/services/third_init.h"
#include "testkit/testkit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tangent {
namespace {

struct Window {
  int closes = 0;
  void OnClose() { ++closes; }
  void OnOpen() {}
};

TEST(Callback, IdentityIsOwnerAndHandler) {
  Window a, b;
  using C = Callback<void()>;
  EXPECT_EQ(C::Of<&Window::OnClose>(&a), C::Of<&Window::OnClose>(&a));
  EXPECT_FALSE(C::Of<&Window::OnClose>(&a) == C::Of<&Window::OnClose>(&b)) << "other owner";
  EXPECT_FALSE(C::Of<&Window::OnClose>(&a) == C::Of<&Window::OnOpen>(&a)) << "other handler";
  C lambda = [] {};
  // A copy keeps the identity of its source, while a second lambda with the same empty body does
  // not match it.
  C copy = lambda;
  EXPECT_EQ(lambda, copy);
  EXPECT_FALSE(lambda == C([] {})) << "each lambda is its own callback";
}

TEST(Callback, AttachesToAMulticastCalleeAndDetachesByIdentity) {
  Window a, b;
  calleeVoid onClose;
  EXPECT_TRUE(Callback<void()>::Of<&Window::OnClose>(&a).AttachTo(onClose));
  EXPECT_TRUE(Callback<void()>::Of<&Window::OnClose>(&b).AttachTo(onClose));
  onClose();
  // Detaches with a newly built callback, which matches by owner and handler. The first call
  // reached both windows and the second only b, hence 1 and 2.
  EXPECT_TRUE(Callback<void()>::Of<&Window::OnClose>(&a).DetachFrom(onClose));
  onClose();
  EXPECT_EQ(a.closes, 1);
  EXPECT_EQ(b.closes, 2);
}

// Each test is one engine run, so the instances a test makes go when its engine shuts down.
class SingletonBaseTest : public testkit::EngineTest {};

struct Counted : SingletonBase<Counted> {
  Counted() { ++made; }
  static inline std::atomic<int> made{0};
};

TEST_F(SingletonBaseTest, FirstAccessFromManyThreadsMakesOneInstance) {
  // The counter is static and outlives engine runs, so the test compares with its value at the
  // start.
  int before = Counted::made;
  std::atomic<bool> go{false};
  std::vector<Counted*> seen(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      // Each thread writes its own element of a vector that is already sized, so no lock is
      // needed.
      seen[i] = &Counted::inst();
    });
  // Releases the waiting threads together, to make their first accesses overlap.
  go = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(Counted::made, before + 1);
  for (Counted* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(&Counted::GetInstance(), seen[0]);
}

struct FailsFirst : SingletonBase<FailsFirst> {
  FailsFirst() {
    // Tests the value before the increment: the first attempt sees 0 and throws, the second sees 1
    // and succeeds. The third access finds the instance, so attempts ends at 2.
    if (attempts++ == 0) throw std::runtime_error("not ready");
  }
  static inline int attempts = 0;
};

TEST_F(SingletonBaseTest, ConstructorFailureReachesTheCallerAndLeavesNoInstance) {
  FailsFirst::attempts = 0;
  EXPECT_THROW(FailsFirst::inst(), std::runtime_error);
  FailsFirst& made = FailsFirst::inst();
  EXPECT_EQ(&made, &FailsFirst::inst());
  EXPECT_EQ(FailsFirst::attempts, 2);
}

struct Tracked : SingletonBase<Tracked> {
  Tracked() { ++alive; }
  ~Tracked() { --alive; }
  int value = 0;
  static inline int alive = 0;
};

// Creates its engines by hand, because it must look at the count after one run has ended and
// before the next begins.
TEST(SingletonBase, TheEndOfAnEngineRunDestroysTheInstanceAndTheNextRunMakesAFreshOne) {
  {
    plat::Engine first(plat::EngineConfig::ForTests());
    Tracked::inst().value = 7;
    EXPECT_EQ(Tracked::alive, 1);
  }
  EXPECT_EQ(Tracked::alive, 0) << "destroyed with its run";
  {
    plat::Engine second(plat::EngineConfig::ForTests());
    EXPECT_EQ(Tracked::inst().value, 0) << "nothing of the first run is left";
    EXPECT_EQ(Tracked::alive, 1);
  }
  EXPECT_EQ(Tracked::alive, 0);
}

// A component reached by inst() that its scene lacks: the sentence says which scene adds it.
TEST(SceneComponents, InstWithoutTheComponentStopsWithASentenceNamingWhereItComesFrom) {
  // In this style the child process runs the test binary again up to the death statement, which is
  // sounder than a bare fork when threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Find() reports a missing component as null, where inst() ends the process.
  EXPECT_EQ(Core::Find(), nullptr);
  // The expected text is a regular expression, so its parentheses are escaped.
  EXPECT_DEATH(Core::inst(), "No core component: the first scene \\(Launch\\) adds it");
  EXPECT_DEATH(Ad::AdAgent::inst(), "No ad agent: the first scene \\(Launch\\) adds it");
  EXPECT_DEATH(ThirdInit::inst(), "No outside-service start-up: the first scene \\(Launch\\) adds it");
  EXPECT_DEATH(AutoFPS::inst(), "No frame-rate limiter");
}

}  // namespace
}  // namespace tangent
