#pragma once
// A multicast callback. Listeners run in the order they were added; a listener added with an
// owner can be removed by that owner, and one added with a key (any pointer-sized identity,
// usually the handler's own address) can be removed by it. Invoking while listeners are being
// added or removed is safe: the call sees the listeners as they were when it started.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace plat {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  using Fn = std::function<R(Args...)>;

  struct Listener {
    const void* owner = nullptr;
    const void* key = nullptr;
    Fn fn;
    bool SameAs(const void* o, const void* k) const { return owner == o && key == k; }
  };

  Delegate() = default;
  Delegate(Fn fn) { if (fn) Add(std::move(fn)); }  // NOLINT: a plain function converts

  // Adds a listener; owner and key identify it for Remove. Returns false, adding nothing, when
  // a listener with the same non-null identity is already present.
  bool Add(Fn fn, const void* owner = nullptr, const void* key = nullptr) {
    if ((owner || key) && Contains(owner, key)) return false;
    auto next = std::make_shared<std::vector<Listener>>(*listeners_);
    next->push_back({owner, key, std::move(fn)});
    listeners_ = std::move(next);
    return true;
  }
  bool Contains(const void* owner, const void* key) const {
    return std::any_of(listeners_->begin(), listeners_->end(), [&](const Listener& l) { return l.SameAs(owner, key); });
  }
  // Removes the listener with this identity; returns whether one was removed.
  bool Remove(const void* owner, const void* key) {
    auto next = std::make_shared<std::vector<Listener>>(*listeners_);
    auto it = std::find_if(next->begin(), next->end(), [&](const Listener& l) { return l.SameAs(owner, key); });
    if (it == next->end()) return false;
    next->erase(it);
    listeners_ = std::move(next);
    return true;
  }
  // Removes every listener of this owner; returns how many.
  int RemoveOwner(const void* owner) {
    auto next = std::make_shared<std::vector<Listener>>(*listeners_);
    auto n = std::erase_if(*next, [&](const Listener& l) { return l.owner == owner; });
    listeners_ = std::move(next);
    return static_cast<int>(n);
  }
  void Clear() { listeners_ = std::make_shared<std::vector<Listener>>(); }
  bool empty() const { return listeners_->empty(); }
  std::size_t size() const { return listeners_->size(); }
  explicit operator bool() const { return !empty(); }

  // Runs every listener; returns the last one's result (or a default value when empty).
  R operator()(Args... args) const {
    auto snapshot = listeners_;  // keeps the list alive if a listener changes it
    if constexpr (std::is_void_v<R>) {
      for (const auto& l : *snapshot) l.fn(args...);
    } else {
      R result{};
      for (const auto& l : *snapshot) result = l.fn(args...);
      return result;
    }
  }

 private:
  std::shared_ptr<std::vector<Listener>> listeners_ = std::make_shared<std::vector<Listener>>();
};

}  // namespace plat
