#include "platform/scene/game_object.h"

#include "platform/scene/scene.h"

namespace plat {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() { life_.End(); }

void GameObject::RefreshActiveInHierarchy() {
  Transform* p = transform_.parent();
  activeInHierarchy_ = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  bool now = activeInHierarchy();
  if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
  // Depth first, each object's own components before its children's. A child that is off by
  // itself was not active before and is not now: its subtree is left alone.
  for (auto& c : components_) scene_->RefreshEnabled(*c);
  auto children = transform_.children();  // a hook may re-parent
  for (Transform* child : children)
    if (child->gameObject().activeSelf_) child->gameObject().PropagateActive(nowActive);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  scene_->OnParentChanged(*this);
  RefreshActiveInHierarchy();
  bool now = activeInHierarchy();
  if (now != wasActiveInHierarchy) PropagateActive(now);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  scene_->OnComponentAdded(c);
}

int GameObject::RootIndex() const { return scene_->RootIndexOf(*this); }

}  // namespace plat
