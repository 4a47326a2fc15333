#pragma once
// A reference to an engine-owned thing (object, component) that may be destroyed while the
// reference is held. It reads as null once the target is gone, never as a dangling pointer.
#include <memory>

namespace plat {

// What the target holds; handles watch it.
class LifeToken {
 public:
  LifeToken() : alive_(std::make_shared<char>(0)) {}
  void End() { alive_.reset(); }
  bool alive() const { return static_cast<bool>(alive_); }
  std::weak_ptr<char> Watch() const { return alive_; }

 private:
  std::shared_ptr<char> alive_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT
  Handle(T* target, const LifeToken& token) : target_(target), life_(token.Watch()) {}
  template <class U>
  Handle(const Handle<U>& other) : target_(other.target_), life_(other.life_) {}  // NOLINT: upcast

  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { target_ = nullptr; life_.reset(); }

 private:
  template <class U>
  friend class Handle;
  T* target_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace plat
