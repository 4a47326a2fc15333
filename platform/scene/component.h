#pragma once
// A component gives a game object behaviour. The engine calls its hooks; every hook does
// nothing by default, so a component overrides only what it needs.
//
// Lifecycle, as the scene runs it:
//   Awake      once, when the component is added to an active object (or when its object first
//              becomes active in the hierarchy);
//   OnEnable   after Awake, and whenever the component or its object is switched back on;
//   Start      once, before the component's first Update (on the frame after it was added);
//   FixedUpdate, Update, LateUpdate   while active and enabled;
//   OnDisable  when switched off, and before OnDestroy;
//   OnDestroy  once, when the component or its object is destroyed (at the end of the frame).
#include <string>
#include <type_traits>

#include "platform/core/handle.h"

namespace plat {

class GameObject;
class Transform;
class Collider;
struct Collision;

// The per-frame hooks a component type overrides, so the scene calls no one for nothing.
struct FrameHooks {
  bool fixedUpdate = true, update = true, lateUpdate = true;
  bool operator==(const FrameHooks&) const = default;
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // False once Destroy has been asked for this component or its object.
  bool alive() const { return life_.alive() && !destroying_; }

  template <class T = Component>
  Handle<T> handle() { return Handle<T>(static_cast<T*>(this), life_); }

  // The hooks are public so the engine's modules (physics, audio) can deliver them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The per-frame hooks most components leave alone. The scene calls only those that the
  // component's type overrides (read from the type when it is added: see FrameHooksOf).
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  // A solid collider of this object began touching another solid collider.
  virtual void OnCollisionEnter(const Collision& collision) {}
  // A collider of this object began touching a trigger, or this trigger was entered.
  virtual void OnTriggerEnter(Collider& other) {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* object_ = nullptr;
  LifeToken life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  FrameHooks frameHooks_;
};

// Which per-frame hooks type T overrides, decided at compile time: where T (or a class between
// it and Component) overrides Update, &T::Update is a member of that class, not of Component.
// A hook that cannot be named from here (a private override, an overloaded name) counts as
// overridden: calling a do-nothing hook costs little, missing a real one would be a fault.
template <class T>
constexpr FrameHooks FrameHooksOf() {
  static_assert(std::is_base_of_v<Component, T>, "a component type derives from plat::Component");
  FrameHooks hooks;
  if constexpr (requires { &T::FixedUpdate; }) hooks.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  if constexpr (requires { &T::Update; }) hooks.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  if constexpr (requires { &T::LateUpdate; }) hooks.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  return hooks;
}

}  // namespace plat
