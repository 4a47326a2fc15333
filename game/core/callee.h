#pragma once
// How the game passes behaviour around.
//
// Multicast callbacks are plat::Delegate under the game's names: `callee` + argument kinds + "2"
// + result kind. Listeners run in the order they were attached, and each is identified by its
// owner and its handler, so the one who attached it can detach it again.
//
// A single callable that must be found again later (a timer's callback, an event listener)
// is a Callback: the callable together with that identity. Two Callbacks made from the same
// member function of the same object are the same callback; one made from a lambda is the same
// only as its own copies, so keep the value you passed in to remove it again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/delegate.h"
#include "platform/render/texture.h"

namespace tangent {

// Which handler a callback runs: the object it belongs to (null for free functions and
// lambdas) and the handler itself.
struct CalleeId {
  const void* owner = nullptr;
  const void* handler = nullptr;
  bool operator==(const CalleeId&) const = default;
};

// One address per compile-time handler (member or free function): its identity in a CalleeId.
template <auto Handler>
inline constexpr char kHandlerTag = 0;

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  using Fn = std::function<R(Args...)>;

  Callback() = default;
  // A callable of its own identity, shared by the copies of this Callback.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                              std::is_invocable_r_v<R, F&, Args...>>>
  Callback(F&& fn)  // NOLINT: a lambda converts, as a method group would
      : fn_(std::forward<F>(fn)), token_(std::make_shared<char>(0)), id_{nullptr, token_.get()} {}
  // A callable with an identity chosen by the caller.
  Callback(const void* owner, const void* handler, Fn fn) : fn_(std::move(fn)), id_{owner, handler} {}

  // object->Method as a callback; equal to every other Of<Method>(object).
  template <auto Method, class C>
  static Callback Of(C* object) {
    return Callback(object, &kHandlerTag<Method>,
                    [object](Args... args) -> R { return (object->*Method)(std::forward<Args>(args)...); });
  }
  // A free function as a callback; equal to every other Function<F>().
  template <auto F>
  static Callback Function() {
    return Callback(nullptr, &kHandlerTag<F>, [](Args... args) -> R { return F(std::forward<Args>(args)...); });
  }

  R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  const CalleeId& id() const { return id_; }
  const Fn& fn() const { return fn_; }
  // Same owner object and same handler.
  bool operator==(const Callback& other) const { return id_ == other.id_; }

  // Attaches to / detaches from a multicast callback under this identity.
  bool AttachTo(plat::Delegate<R(Args...)>& multicast) const { return multicast.Add(fn_, id_.owner, id_.handler); }
  bool DetachFrom(plat::Delegate<R(Args...)>& multicast) const { return multicast.Remove(id_.owner, id_.handler); }

 private:
  Fn fn_;
  std::shared_ptr<char> token_;  // gives a lambda its identity for as long as a copy lives
  CalleeId id_;
};

// Bytes that may be absent (a failed read or download).
using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// An asset bundle built from a packaged or downloaded file; defined with the data-file tools.
class AssetBundle;
using AssetBundlePtr = std::shared_ptr<AssetBundle>;

using calleeVoid = plat::Delegate<void()>;
using calleeVoid2Void = plat::Delegate<void()>;
using calleeStr2Void = plat::Delegate<void(const std::string&)>;
using calleeBool2Void = plat::Delegate<void(bool)>;
using calleeInt2Bool = plat::Delegate<bool(int)>;
using calleeBytes2Bytes = plat::Delegate<Bytes(const Bytes&)>;
using calleeBytes2Void = plat::Delegate<void(const Bytes&)>;
using calleeStrBytes2Void = plat::Delegate<void(const std::string&, const Bytes&)>;
using calleeTex2Void = plat::Delegate<void(const plat::TexturePtr&)>;
using calleeAB2Void = plat::Delegate<void(const AssetBundlePtr&)>;
using calleeStrAB2Void = plat::Delegate<void(const std::string&, const AssetBundlePtr&)>;

}  // namespace tangent
