#pragma once
// The scene inspector, a developer tool on the debug GUI (debug_gui.h): a "Hierarchy" window
// listing every object of the scene, switched-off ones included, and an "Inspector" window for
// the selected one: its name, tag and active flag, its transform (local position, rotation in
// degrees, scale) and its components. The level editor moves and resizes level objects with it.
//
// In the world. While shown, a press on a picture of the world selects its object and a drag
// moves it: the object's world position follows the pointer in the camera's plane (its z
// stays), keeping the offset at which it was grabbed. Pictures are the sprites the main camera
// draws; the topmost one under the pointer wins, as drawn (sorting order, then depth, then the
// newest); a pick rule the game sets chooses which object a picture stands for. Colliders do not
// count: what a developer points at is what is drawn, and the debug tools sit beside physics,
// not over it. A press on no picture is left to the game. Presses on ImGui's windows never get
// here (the debug GUI takes them first), and the inspector takes its presses before the scene's
// own touch area does.
//
// Components show their type name. Game code makes their fields editable by registering an
// editor for the type; it runs inside the component's section, between ImGui calls, whenever
// an object with such a component is selected (for a derived type, the editors of every type
// it matches run, in the order they were registered). Fields drawn through Field() report
// finished edits with their undo and redo:
//
//   inspector.AddEditor<Circle>([&inspector](Circle& c) {
//     inspector.Field<int>(c, "CirSpeed", static_cast<int>(c.CirSpeed),
//         [](int& v) { return ImGui::InputInt("CirSpeed", &v); },
//         [](Circle& c, const int& v) { c.CirSpeed = static_cast<CircleSpeed>(v); });
//   }, owner);
//
// Undo. A finished drag (onMoved) and a finished field edit (onFieldEdited) are reported once
// each, with what it takes to put them back, so a game can keep an undo history; the
// inspector's own fields (name, tag, active, transform, enabled) report the same way.
//
// The inspector draws only while shown (off at start); an object destroyed while selected or
// dragged is simply no longer selected, and its drag reports nothing. Everything here belongs
// to one engine run.
#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/delegate.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/module.h"
#include "platform/scene/game_object.h"

namespace plat {

class SceneInspector : public Module {
 public:
  SceneInspector();
  ~SceneInspector() override;
  // Under the UI kit (1000), over the scene's screen layer (50).
  int order() const override { return 900; }

  static constexpr const char* kMissingMessage =
      "No scene inspector: it inspects the scene of a running engine; make a plat::Engine first.";
  // The inspector of the current engine, created on first use.
  static SceneInspector& Get();

  bool shown() const { return shown_; }
  void Show(bool shown) { shown_ = shown; }
  // Where the two windows stand (window pixels) the next time each is drawn, for a tool that
  // lays out windows of its own beside them; the developer may move them afterwards.
  void PlaceWindows(Rect hierarchy, Rect inspector) {
    hierarchyPlace_ = hierarchy;
    inspectorPlace_ = inspector;
  }

  GameObject* selected() const { return selected_.get(); }
  void Select(GameObject* object) { selected_ = object ? object->handle() : Handle<GameObject>(); }

  // ---- picking and moving in the world ----
  // The object a press at this screen point (window pixels) would select; null when it hits
  // no picture or the pick rule declines every picture there.
  GameObject* Pick(Vec2 screenPoint) const;
  // Chooses what a hit picture selects: given the picture's object, the object to select (the
  // level object the picture belongs to, say), or null to try the next picture below. Without
  // a rule the picture's own object is selected. A later rule replaces an earlier one.
  void SetPickRule(std::function<GameObject*(GameObject& hit)> rule, const void* owner = nullptr);
  // The object being dragged, null between drags.
  GameObject* dragged() const { return drag_ ? drag_->object.get() : nullptr; }

  // A drag ended with the object somewhere else: its local positions (in its parent's space,
  // where a level's records keep them) before and after.
  Delegate<void(GameObject& object, Vec3 from, Vec3 to)> onMoved;

  struct FieldEdit {
    GameObject* object = nullptr;  // the edited object, valid during the call
    std::string field;             // the field's label, without any "##" suffix
    std::function<void()> undo;    // puts back the value the field had when the edit began
    std::function<void()> redo;    // sets the edited value again
  };
  // An edit of a field ended (ImGui's IsItemDeactivatedAfterEdit, or at once for a one-click
  // widget such as a combo or a checkbox) with a value other than the one it began with.
  Delegate<void(const FieldEdit& edit)> onFieldEdited;

  // ---- editors ----
  template <class T>
  void AddEditor(std::function<void(T&)> edit, const void* owner = nullptr) {
    editors_.push_back({owner, [edit = std::move(edit)](Component& c) {
                          if (auto* t = dynamic_cast<T*>(&c)) edit(*t);
                        }});
  }
  // Takes away every editor, listener and pick rule added with this owner.
  void RemoveOwner(const void* owner);

  // One field of an editor. `widget` draws the field over a copy of `value` (the field as it
  // is now) and returns whether it changed the copy; each change is applied at once with
  // `apply`. When the edit ends with a value other than the one it began with, it is reported
  // through onFieldEdited; its undo and redo apply the old and the new value, and do nothing
  // once `target` (the component or object the field belongs to) is gone. Returns whether the
  // field changed this frame. Call it inside an editor, between ImGui calls.
  template <class V, class Target>
  bool Field(Target& target, const char* label, V value, const std::function<bool(V&)>& widget,
             std::type_identity_t<std::function<void(Target&, const V&)>> apply) {
    V edited = value;
    const bool changed = widget(edited);
    if (changed) apply(target, edited);
    NoteItem(FieldName(label));
    std::optional<std::any> began = TrackLastItem(label, changed, std::any(value));
    if (!began) return changed;
    V from = std::any_cast<V>(*began);
    if (from == edited) return changed;
    auto alive = HandleOf(target);
    FieldEdit edit;
    edit.object = &ObjectOf(target);
    edit.field = FieldName(label);
    edit.undo = [alive, apply, from] {
      if (auto* t = alive.get()) apply(*t, from);
    };
    edit.redo = [alive, apply, edited] {
      if (auto* t = alive.get()) apply(*t, edited);
    };
    onFieldEdited(edit);
    return changed;
  }

  // Names the item ImGui drew last ("CirSpeed", "CirSpeed/SPEED7" for a choice in its list),
  // so its place can be found; Field() names its field so. Inside an editor only.
  void NoteItem(const std::string& name);
  // Where a named item was drawn last frame, in window pixels: scripts and tests press there.
  std::optional<Rect> ItemRect(const std::string& name) const;

  // A readable name of a component's type ("plat::Rigidbody", "tangent::Circle").
  static std::string TypeName(const Component& component);

  bool OnPointer(const PointerEvent& event) override;

 private:
  void Draw();
  void DrawHierarchy(Scene& scene);
  void DrawNode(GameObject& object);
  void DrawInspector(GameObject& object);
  void DrawTransform(GameObject& object);
  void DragTo(Vec2 screenPoint);
  void EndDrag();  // reports the move, if the object moved

  // Follows the item ImGui drew last: its value when the edit began, once the edit has ended.
  std::optional<std::any> TrackLastItem(const char* label, bool changed, std::any valueBefore);
  static std::string FieldName(const char* label);
  static Handle<GameObject> HandleOf(GameObject& object) { return object.handle(); }
  template <std::derived_from<Component> C>
  static Handle<C> HandleOf(C& component) { return component.template handle<C>(); }
  static GameObject& ObjectOf(GameObject& object) { return object; }
  static GameObject& ObjectOf(Component& component) { return component.gameObject(); }

  struct Editor {
    const void* owner;
    std::function<void(Component&)> edit;
  };
  struct Drag {
    Handle<GameObject> object;
    int pointerId = 0;
    Vec2 pressedAt;   // window pixels
    Vec3 from;        // local position at the press
    Vec2 grabOffset;  // object's world position minus the pointer's, at the press
  };
  struct PendingEdit {
    unsigned id = 0;  // ImGui's id of the field's label
    std::any from;
  };

  bool shown_ = false;
  std::optional<Rect> hierarchyPlace_, inspectorPlace_;  // taken by the next draw of each window
  Handle<GameObject> selected_;
  std::vector<Editor> editors_;
  std::function<GameObject*(GameObject&)> pickRule_;
  const void* pickRuleOwner_ = nullptr;
  std::optional<Drag> drag_;
  PendingEdit pending_;
  std::map<std::string, Rect> itemRects_;  // named items of the last frame drawn
  std::map<std::string, Rect> drawing_;    // of the frame being drawn
};

}  // namespace plat
