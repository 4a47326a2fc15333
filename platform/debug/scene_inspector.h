#pragma once
// The scene inspector, a developer tool on the debug GUI (debug_gui.h): a "Hierarchy" window
// listing every object of the scene, switched-off ones included, and an "Inspector" window for
// the selected one: its name, tag and active flag, its transform (local position, rotation in
// degrees, scale) and its components. The level editor moves and resizes level objects with it.
//
// Components show their type name. Game code makes their fields editable by registering an
// editor for the type; it runs inside the component's section, between ImGui calls, whenever
// an object with such a component is selected (for a derived type, the editors of every type
// it matches run, in the order they were registered):
//
//   SceneInspector::Get().AddEditor<Circle>([](Circle& c) {
//     int speed = static_cast<int>(c.CirSpeed);
//     if (ImGui::InputInt("CirSpeed", &speed)) c.CirSpeed = static_cast<CircleSpeed>(speed);
//   });
//
// The inspector draws only while shown (off at start); an object destroyed while selected is
// simply no longer selected.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/handle.h"
#include "platform/scene/game_object.h"

namespace plat {

class SceneInspector : public Module {
 public:
  SceneInspector();
  ~SceneInspector() override;

  // The inspector of the current engine, created on first use.
  static SceneInspector& Get();

  bool shown() const { return shown_; }
  void Show(bool shown) { shown_ = shown; }

  GameObject* selected() const { return selected_.get(); }
  void Select(GameObject* object) { selected_ = object ? object->handle() : Handle<GameObject>(); }

  template <class T>
  void AddEditor(std::function<void(T&)> edit) {
    editors_.push_back([edit = std::move(edit)](Component& c) {
      if (auto* t = dynamic_cast<T*>(&c)) {
        edit(*t);
        return true;
      }
      return false;
    });
  }

  // A readable name of a component's type ("plat::Rigidbody", "tangent::Circle").
  static std::string TypeName(const Component& component);

 private:
  void Draw();
  void DrawHierarchy(Scene& scene);
  void DrawNode(GameObject& object);
  void DrawInspector(GameObject& object);

  bool shown_ = false;
  Handle<GameObject> selected_;
  std::vector<std::function<bool(Component&)>> editors_;
};

}  // namespace plat
