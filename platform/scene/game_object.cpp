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
  // The OnEnable and OnDisable hooks run from here may add components (refreshed as they are
  // added), re-parent, or destroy objects at once, this one included: walk by index over the
  // components there were, and reach the children through handles.
  const Handle<GameObject> self = handle();
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count && self && i < components_.size(); ++i) scene_->RefreshEnabled(*components_[i]);
  if (!self) return;
  std::vector<Handle<GameObject>> children;
  children.reserve(transform_.children().size());
  for (Transform* child : transform_.children()) children.push_back(child->gameObject().handle());
  for (auto& child : children)
    if (GameObject* go = child.get(); go && go->activeSelf_) go->PropagateActive(nowActive);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  scene_->OnParentChanged(*this);
  RefreshActiveInHierarchy();
  bool now = activeInHierarchy();
  if (now != wasActiveInHierarchy) PropagateActive(now);
}

void GameObject::Attach(std::unique_ptr<Component> component, FrameHooks hooks) {
  Component& c = *component;
  c.object_ = this;
  c.frameHooks_ = hooks;
  components_.push_back(std::move(component));
  scene_->OnComponentAdded(c);
}

int GameObject::RootIndex() const { return scene_->RootIndexOf(*this); }

}  // namespace plat
