#pragma once
// A game object: a name, a tag, an active flag, a transform and components. Objects belong to
// the scene that created them and are destroyed through it; keep a Handle, not a pointer, to
// an object that may be destroyed while you hold it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace plat {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date on every change of an active flag or a parent, so reading it is free.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  Handle<GameObject> handle() { return Handle<GameObject>(this, life_); }
  // False once Destroy has been asked for this object.
  bool alive() const { return life_.alive() && !destroying_; }

  // Adds a component built from args; Awake and OnEnable run at once when the object is active.
  // The scene calls only the per-frame hooks that T overrides.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), FrameHooksOf<T>());
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Position among the scene's root objects (meaningful for roots only).
  int RootIndex() const;

 private:
  friend class Scene;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component, FrameHooks hooks);
  void OnParentChanged(bool wasActiveInHierarchy);
  // Runs OnEnable/OnDisable on this subtree after its active-in-hierarchy state changed.
  void PropagateActive(bool nowActive);
  // Recomputes the cached active-in-hierarchy flag of this subtree from the flags above it.
  void RefreshActiveInHierarchy();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool survivesSceneLoad_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  LifeToken life_;
};

}  // namespace plat
