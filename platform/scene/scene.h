#pragma once
// The scene: every live game object, the component lifecycle, deferred destruction, lookup
// by name and tag, templates and scene builders.
//
// One Scene object lives as long as the engine. Loading a scene by name destroys every
// object not marked to survive scene loads, then runs that scene's builder function.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/delegate.h"
#include "platform/core/run_instance.h"
#include "platform/scene/game_object.h"
#include "platform/scene/hook_list.h"

namespace plat {

class Scene;

// Builds one instance of a template (the counterpart of a prefab) under parent (may be null)
// and returns its root object.
using TemplateBuilder = std::function<GameObject&(Scene& scene, Transform* parent)>;
// Fills an empty scene with its objects.
using SceneBuilder = std::function<void(Scene& scene)>;

// Templates and scene builders belong to the running engine's scene (a second engine starts with
// none); register them once the engine exists.
namespace Templates {
void Register(const std::string& name, TemplateBuilder builder);
bool Has(const std::string& name);
}  // namespace Templates

namespace SceneRegistry {
void Register(const std::string& name, SceneBuilder builder);
bool Has(const std::string& name);
std::vector<std::string> Names();
}  // namespace SceneRegistry

class Scene : public RunInstance<Scene> {
 public:
  static constexpr const char* kMissingMessage =
      "No scene: templates and scenes are registered with a running engine; make the engine first.";
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Builds a registered template; null, with an error logged, when the name is unknown.
  // Awake (and OnEnable) of the copy's components run after the whole copy is built.
  GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

  // Destruction happens at the end of the frame; until then the target still answers but gets
  // no further Update calls and reads as not alive().
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Destroys at once, also from inside another object's hook; not for use on an object whose
  // own hook is running.
  void DestroyImmediate(GameObject& object);
  void DontDestroyOnLoad(GameObject& object);
  bool SurvivesSceneLoad(const GameObject& object) const;

  // Active objects only, as a game expects of a lookup: by name ("a/b" walks children), by tag.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) return t;
    return nullptr;
  }
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }
  // Every component, in the order they were added.
  const std::vector<Component*>& components() const { return components_; }

  // Told when a component joins or leaves the scene, so modules can keep their own lists
  // (renderers, bodies) without scanning every component every frame.
  Delegate<void(Component&)> componentAdded;
  Delegate<void(Component&)> componentRemoved;

  // ---- driven by the engine loop ----
  void RunFixedUpdate();
  void RunUpdate();  // Start for new components, then Update
  void RunLateUpdate();
  void SendApplicationPause(bool paused);
  void FlushDestroyed();
  // Destroys every object that does not survive scene loads, then builds the named scene.
  bool Load(const std::string& sceneName);

  // ---- used by GameObject and Component ----
  void RefreshEnabled(Component& component);
  void OnComponentAdded(Component& component);
  void OnParentChanged(GameObject& object);
  int RootIndexOf(const GameObject& object) const;

 private:
  void MarkDestroying(GameObject& object);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  template <class Fn>
  void ForEachLive(HookList& list, Fn&& fn);
  static bool Running(const Component& component);

  friend void Templates::Register(const std::string&, TemplateBuilder);
  friend bool Templates::Has(const std::string&);
  friend void SceneRegistry::Register(const std::string&, SceneBuilder);
  friend bool SceneRegistry::Has(const std::string&);
  friend std::vector<std::string> SceneRegistry::Names();
  std::map<std::string, TemplateBuilder> templates_;
  std::map<std::string, SceneBuilder> scenes_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;
  // Per-frame hook lists: a component is in those whose hooks its type overrides.
  HookList fixedUpdates_, updates_, lateUpdates_;
  HookList starts_;  // components that have not had their Start yet
  bool startsDue_ = false;  // one of them came on since the last walk of starts_ began
  int instantiating_ = 0;  // template copies being built (one may build another)
  std::vector<Handle<Component>> deferredAwake_;  // their components, to wake once all exist
  std::vector<Handle<GameObject>> pendingObjects_;
  std::vector<Handle<Component>> pendingComponents_;
};

}  // namespace plat
