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

#include "platform/core/handle.h"

namespace plat {

class GameObject;
class Transform;
class Collider;
struct Collision;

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
  // The per-frame hooks most components leave alone: the default marks the component so the
  // scene stops calling it (so an override must not call these base versions).
  virtual void FixedUpdate() { skipsFixedUpdate_ = true; }
  virtual void Update() { skipsUpdate_ = true; }
  virtual void LateUpdate() { skipsLateUpdate_ = true; }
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
  bool skipsFixedUpdate_ = false, skipsUpdate_ = false, skipsLateUpdate_ = false;
};

}  // namespace plat
