#include "game/core/callee.h"
#include "game/core/singleton_base.h"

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
  EXPECT_TRUE(Callback<void()>::Of<&Window::OnClose>(&a).DetachFrom(onClose));
  onClose();
  EXPECT_EQ(a.closes, 1);
  EXPECT_EQ(b.closes, 2);
}

struct Counted : SingletonBase<Counted> {
  Counted() { ++made; }
  static inline std::atomic<int> made{0};
};

TEST(SingletonBase, FirstAccessFromManyThreadsMakesOneInstance) {
  std::atomic<bool> go{false};
  std::vector<Counted*> seen(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      seen[i] = &Counted::inst();
    });
  go = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(Counted::made, 1);
  for (Counted* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(&Counted::GetInstance(), seen[0]);
}

struct FailsFirst : SingletonBase<FailsFirst> {
  FailsFirst() {
    if (attempts++ == 0) throw std::runtime_error("not ready");
  }
  static inline int attempts = 0;
};

TEST(SingletonBase, ConstructorFailureReachesTheCallerAndLeavesNoInstance) {
  EXPECT_THROW(FailsFirst::inst(), std::runtime_error);
  FailsFirst& made = FailsFirst::inst();
  EXPECT_EQ(&made, &FailsFirst::inst());
  EXPECT_EQ(FailsFirst::attempts, 2);
}

}  // namespace
}  // namespace tangent
