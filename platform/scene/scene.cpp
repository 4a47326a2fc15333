#include "platform/scene/scene.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "platform/core/log.h"

namespace plat {
namespace {

// Leaves out awoken_: callers test that themselves.
bool Live(const Component& c) { return c.alive() && c.enabled() && c.gameObject().activeInHierarchy(); }

}  // namespace

// Whether a component's per-frame hooks run: awake and Live. RefreshEnabled leaves
// onEnableCalled_ equal to that after every change of an enabled flag, an active flag or a
// parent (they all pass through it); destruction only sets destroying_. Both flags sit in the
// component, so a frame's walks need not read every component's object as well. Debug builds
// check the two ways agree on every call.
bool Scene::Running(const Component& c) {
  const bool running = c.onEnableCalled_ && !c.destroying_;
  assert(running == (c.awoken_ && Live(c)));
  return running;
}

// A second registration under the same name replaces the first builder.
void Templates::Register(const std::string& name, TemplateBuilder builder) { RunInstance<Scene>::Get().templates_[name] = std::move(builder); }
bool Templates::Has(const std::string& name) {
  Scene* scene = RunInstance<Scene>::Find();
  return scene && scene->templates_.count(name) != 0;
}

void SceneRegistry::Register(const std::string& name, SceneBuilder builder) { RunInstance<Scene>::Get().scenes_[name] = std::move(builder); }
bool SceneRegistry::Has(const std::string& name) {
  Scene* scene = RunInstance<Scene>::Find();
  return scene && scene->scenes_.count(name) != 0;
}
std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> names;
  // Names come out sorted, since scenes_ is a map; with no scene running the list is empty.
  if (Scene* scene = RunInstance<Scene>::Find())
    for (auto& [n, b] : scene->scenes_) names.push_back(n);
  return names;
}

Scene::Scene() = default;

Scene::~Scene() {
  // Tear down in reverse creation order so children and late objects go first.
  while (!roots_.empty()) DestroyNow(*roots_.back());
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& go = *objects_.back();
  // A new object always starts as a root; SetParent then leads to OnParentChanged, which takes it
  // out of roots_ again.
  roots_.push_back(&go);
  if (parent) go.transform().SetParent(parent, false);
  return go;
}

GameObject* Scene::Instantiate(const std::string& templateName, Transform* parent) {
  auto it = templates_.find(templateName);
  if (it == templates_.end()) {
    Log::Error("Scene: no template named \"" + templateName + "\"");
    return nullptr;
  }
  // The copy is built whole before any of its components wakes: an Awake that looks for a
  // renderer or a body on a child finds it, and fields the builder sets after AddComponent
  // are in place when Awake reads them.
  ++instantiating_;
  GameObject* made = nullptr;
  try {
    made = &it->second(*this, parent);
  } catch (...) {
    // Without this a throwing builder would leave the count above zero, and components added later
    // would never wake.
    --instantiating_;
    throw;
  }
  // Only the outermost copy wakes anything: if template A instantiates B, the count goes 1, 2, 1,
  // 0, and B's components wait until A is complete too.
  if (--instantiating_ == 0) {
    // Moved to a local first because an Awake may instantiate again and refill deferredAwake_
    // during this loop.
    auto waiting = std::move(deferredAwake_);
    deferredAwake_.clear();
    for (auto& h : waiting)
      if (Component* c = h.get()) RefreshEnabled(*c);
  }
  return made;
}

void Scene::OnParentChanged(GameObject& object) {
  bool isRoot = object.transform().parent() == nullptr;
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  // An object that becomes a root goes to the end of the root order. A move between two parents
  // changes nothing here.
  if (isRoot && it == roots_.end()) roots_.push_back(&object);
  if (!isRoot && it != roots_.end()) roots_.erase(it);
}

int Scene::RootIndexOf(const GameObject& object) const {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Scene::OnComponentAdded(Component& c) {
  components_.push_back(&c);
  if (c.frameHooks_.fixedUpdate) fixedUpdates_.Add(&c);
  if (c.frameHooks_.update) updates_.Add(&c);
  if (c.frameHooks_.lateUpdate) lateUpdates_.Add(&c);
  starts_.Add(&c);
  // Listeners hear of the component before its Awake or OnEnable can run.
  componentAdded(c);
  RefreshEnabled(c);
}

void Scene::RefreshEnabled(Component& c) {
  if (!c.alive()) return;
  GameObject& go = c.gameObject();
  if (!c.awoken_ && instantiating_ > 0) {
    deferredAwake_.push_back(c.handle());  // wakes when the whole template copy exists
    return;
  }
  if (!c.awoken_ && go.activeInHierarchy()) {
    c.awoken_ = true;
    c.Awake();
    if (!c.alive()) return;  // Awake destroyed it
  }
  bool shouldRun = c.awoken_ && Live(c);
  // Every way a component comes on passes here: the next Update pass looks for Starts due.
  if (shouldRun && !c.started_) startsDue_ = true;
  if (shouldRun && !c.onEnableCalled_) {
    c.onEnableCalled_ = true;
    c.OnEnable();
  } else if (!shouldRun && c.onEnableCalled_) {
    c.onEnableCalled_ = false;
    c.OnDisable();
  }
}

template <class Fn>
void Scene::ForEachLive(HookList& list, Fn&& fn) {
  list.ForEach([&](Component& c) {
    if (Running(c)) fn(c);
  });
}

void Scene::RunFixedUpdate() {
  // started_ is set in RunUpdate, so a new component gets no FixedUpdate before its Start.
  ForEachLive(fixedUpdates_, [](Component& c) { if (c.started_) c.FixedUpdate(); });
}

void Scene::RunUpdate() {
  // Components that are off wait in starts_ (a level keeps dozens switched off); the list is
  // walked only when one came on since the last walk began (one that comes on during a Start
  // of this walk asks for the next).
  if (startsDue_ && !starts_.empty()) {
    startsDue_ = false;
    try {
      ForEachLive(starts_, [](Component& c) {
        c.started_ = true;
        c.Start();
      });
    } catch (...) {
      startsDue_ = true;  // the ones after a Start that threw are still due
      throw;
    }
    // Components that are off keep waiting for their Start.
    starts_.RemoveIf([](Component& c) { return c.started_; });
  }
  ForEachLive(updates_, [](Component& c) { if (c.started_) c.Update(); });
}

void Scene::RunLateUpdate() {
  ForEachLive(lateUpdates_, [](Component& c) { if (c.started_) c.LateUpdate(); });
}

void Scene::SendApplicationPause(bool paused) {
  // Rare enough to walk a copy: a pause hook may add or destroy components.
  std::vector<Handle<Component>> all;
  all.reserve(components_.size());
  for (Component* c : components_) all.push_back(c->handle());
  for (auto& h : all)
    if (Component* c = h.get(); c && c->awoken_ && Live(*c)) c->OnApplicationPause(paused);
}

// Marks the whole subtree, so children stop reading as alive at once and a later Destroy on one of
// them returns early: it goes with its ancestor.
void Scene::MarkDestroying(GameObject& object) {
  object.destroying_ = true;
  for (auto& c : object.components_) c->destroying_ = true;
  for (Transform* child : object.transform().children()) MarkDestroying(child->gameObject());
}

void Scene::Destroy(GameObject& object) {
  if (object.destroying_) return;
  MarkDestroying(object);
  pendingObjects_.push_back(object.handle());
}

void Scene::Destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  pendingComponents_.push_back(component.handle());
}

void Scene::DestroyImmediate(GameObject& object) {
  // An object already queued by Destroy may come through here too; its pending handle then reads
  // as null in the flush.
  MarkDestroying(object);
  DestroyNow(object);
}

void Scene::DontDestroyOnLoad(GameObject& object) {
  // As in any engine, only a whole hierarchy survives: the flag goes on the root.
  object.transform().root()->gameObject().survivesSceneLoad_ = true;
}

// Reads the flag on the present root, so an object moved under another root follows that root's
// flag.
bool Scene::SurvivesSceneLoad(const GameObject& object) const {
  const Transform* t = &object.transform();
  while (t->parent()) t = t->parent();
  return t->gameObject().survivesSceneLoad_;
}

void Scene::DestroyComponentNow(Component& c) {
  if (c.onEnableCalled_) {
    c.onEnableCalled_ = false;
    c.OnDisable();
  }
  // A component that never woke gets no OnDestroy.
  if (c.awoken_) c.OnDestroy();
  componentRemoved(c);
  std::erase(components_, &c);
  for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_, &starts_}) list->Remove(&c);
  // Ended last, so handles to the component still resolve during the hooks above. The memory is
  // freed by the caller, through the object's components_.
  c.life_.End();
}

void Scene::DestroyNow(GameObject& object) {
  // Children go first, so a parent's OnDestroy still finds nothing half torn down above it.
  while (object.transform().childCount() > 0) DestroyNow(object.transform().GetChild(object.transform().childCount() - 1)->gameObject());
  for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it) DestroyComponentNow(**it);
  // Detaches without SetParent: the parent must not keep a dangling child, yet the object must not
  // be listed as a root or run activation hooks. This also ends the loop over children in the
  // caller.
  object.transform().DetachFromParent();
  roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &object; });
  if (it != objects_.end()) objects_.erase(it);  // deletes the object
}

void Scene::FlushDestroyed() {
  // OnDestroy hooks may ask for more destruction; keep going until nothing is pending.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // Taken into a local because OnDestroy hooks may queue more; the outer loop picks those up.
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& h : comps) {
      Component* c = h.get();
      if (!c) continue;
      GameObject& go = c->gameObject();
      if (go.destroying_) continue;  // goes with its object
      DestroyComponentNow(*c);
      auto& list = go.components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
    }
    auto objs = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (auto& h : objs)
      if (GameObject* go = h.get()) DestroyNow(*go);
  }
}

bool Scene::Load(const std::string& sceneName) {
  auto it = scenes_.find(sceneName);
  // An unknown name leaves the current scene untouched.
  if (it == scenes_.end()) {
    Log::Error("Scene: no scene named \"" + sceneName + "\"");
    return false;
  }
  // A copy, because DestroyNow edits roots_.
  std::vector<GameObject*> doomed;
  for (GameObject* r : roots_)
    if (!r->survivesSceneLoad_) doomed.push_back(r);
  // All are marked before the first one goes, so teardown hooks see every doomed object as no
  // longer alive.
  for (GameObject* r : doomed) MarkDestroying(*r);
  for (auto rit = doomed.rbegin(); rit != doomed.rend(); ++rit) DestroyNow(**rit);
  // Clears what was queued earlier or by teardown hooks, before the builder adds new objects.
  FlushDestroyed();
  name_ = sceneName;
  it->second(*this);
  return true;
}

// The first name may match an object at any depth, in creation order. For "hud/bar/fill" each
// active "hud" is tried with "bar/fill" until one has that path.
GameObject* Scene::Find(std::string_view name) const {
  auto slash = name.find('/');
  std::string_view first = name.substr(0, slash);
  for (auto& o : objects_) {
    if (!o->alive() || !o->activeInHierarchy() || o->name() != first) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->transform().Find(name.substr(slash + 1)); t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->alive() && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->alive() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

}  // namespace plat
