/*
 * Draws a tree of the scene's objects and an editable panel for the selected one, and lets the
 * pointer pick and drag sprites in the world. Drawing starts in the debug GUI's per-frame
 * listener, while presses and drags arrive separately through OnPointer; both paths meet in the
 * selection and the shown flag. A press picks the topmost sprite, moves go straight to the
 * transform, and one report goes out when the drag ends. Field edits work likewise: the value from
 * before the edit is kept until ImGui lets go of the item. Objects are held by handle wherever
 * they could be destroyed in between.
 */
#include "platform/debug/scene_inspector.h"

#include <cxxabi.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/app/engine.h"
#include "platform/debug/debug_gui.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"

namespace plat {

// The listener stays registered while the inspector is hidden and then draws nothing, so showing
// it again needs no new registration.
SceneInspector::SceneInspector() {
  DebugGui::Get().onGui.Add([this] {
    if (shown_) Draw();
  }, this);
}

SceneInspector::~SceneInspector() {
  Engine* engine = Engine::Current();
  // Looks the module up instead of calling DebugGui::Get(), which would create a debug GUI during
  // teardown just to unsubscribe from it.
  if (DebugGui* gui = engine ? engine->findModule<DebugGui>() : nullptr) gui->onGui.RemoveOwner(this);
}

SceneInspector& SceneInspector::Get() { return Engine::CurrentModule<SceneInspector>(); }

std::string SceneInspector::TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // The demangled text is in a malloc'd buffer, so it is copied into the string before the free
  // below. If demangling fails, the mangled name is used and the free gets null, which does
  // nothing.
  std::string name = status == 0 && readable ? readable : mangled;
  std::free(readable);
  return name;
}

void SceneInspector::SetPickRule(std::function<GameObject*(GameObject& hit)> rule, const void* owner) {
  pickRule_ = std::move(rule);
  // There is one rule at a time, and an empty rule has no owner.
  pickRuleOwner_ = pickRule_ ? owner : nullptr;
}

void SceneInspector::RemoveOwner(const void* owner) {
  std::erase_if(editors_, [owner](const Editor& e) { return e.owner == owner; });
  onMoved.RemoveOwner(owner);
  onFieldEdited.RemoveOwner(owner);
  // Only the owner of the rule in force clears it; a rule that someone else has set since stays.
  if (pickRule_ && pickRuleOwner_ == owner) SetPickRule(nullptr);
}

// ---- picking and moving ----

namespace {

// Whether the main camera draws this sprite, and the world point lies on its rectangle.
bool Covers(const SpriteRenderer& r, Vec2 world) {
  if (!r.isActiveAndEnabled() || !r.sprite || !r.sprite->texture || r.color.a <= 0) return false;
  const Vec3 scale = r.transform().lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;  // drawn as nothing
  const Sprite& sp = *r.sprite;
  const Vec2 size = sp.worldSize();
  // Taking the point into the sprite's own space lets a plain rectangle test serve rotated and
  // scaled sprites. With size 2 by 1 and pivot (0.5, 0.5) the rectangle starts at (-1, -0.5):
  // local (0.9, 0.4) hits and (1.1, 0) misses. Points on the edge count as hits.
  const Vec2 local = r.transform().InverseTransformPoint(world);
  const float x0 = -sp.pivot.x * size.x, y0 = -sp.pivot.y * size.y;
  return local.x >= x0 && local.x <= x0 + size.x && local.y >= y0 && local.y <= y0 + size.y;
}

}  // namespace

GameObject* SceneInspector::Pick(Vec2 screenPoint) const {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const Vec2 world = camera->ScreenToWorldPoint(screenPoint);
  std::vector<const SpriteRenderer*> hits;
  for (Component* c : Engine::Current()->scene().components())
    if (auto* r = dynamic_cast<const SpriteRenderer*>(c); r && Covers(*r, world)) hits.push_back(r);
  // The order the world is drawn in (world_renderers.cpp); the last drawn is on top.
  std::stable_sort(hits.begin(), hits.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    // Within one sorting order the larger z sorts first, so of z 5 and z 1 the sprite at z 1 is on
    // top. Full ties keep the order of the scene's component list, which is why the sort must be
    // stable.
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->transform().position().z > b->transform().position().z;
  });
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    GameObject& hit = (*it)->gameObject();
    // The rule may answer another object in place of the one hit, or null to refuse it; after a
    // refusal the next sprite below is tried.
    if (GameObject* target = pickRule_ ? pickRule_(hit) : &hit) return target;
  }
  return nullptr;
}

bool SceneInspector::OnPointer(const PointerEvent& event) {
  using Type = PointerEvent::Type;
  if (drag_ && event.pointerId == drag_->pointerId) {
    // A drag is seen through to its release even if the inspector is hidden meanwhile: the
    // game never hears half of a press.
    if (event.type == Type::Drag) {
      DragTo(event.position);
      return true;
    }
    if (event.type == Type::Up && event.button == 0) {
      DragTo(event.position);
      EndDrag();
      return true;
    }
    // Closing the old drag reports its move; control then falls through, so this same press can
    // start a new one.
    if (event.type == Type::Down && event.button == 0) EndDrag();  // its release was lost
  }
  if (!shown_ || event.type != Type::Down || event.button != 0) return false;
  GameObject* target = Pick(event.position);
  if (!target) return false;
  Select(target);
  // The main camera exists here, since Pick answers null without one.
  const Vec2 world = Camera::main()->ScreenToWorldPoint(event.position);
  Transform& t = target->transform();
  // The start is kept as a local position, to restore and report; the grab offset is in world
  // units and stops the object from jumping to the pointer. An object at (3, 2) pressed at (2.5,
  // 2) has offset (0.5, 0), so a pointer at (4, 2) puts it at (4.5, 2).
  drag_ = Drag{target->handle(), event.pointerId, event.position, t.localPosition(), t.position().xy() - world};
  return true;
}

void SceneInspector::EndDrag() {
  // Needs a drag in progress. It is taken out before onMoved runs, so a listener that calls back
  // in finds no drag. Nothing is reported if the object is gone or ended where it began, as after
  // a plain click.
  Drag done = std::move(*drag_);
  drag_.reset();
  if (GameObject* object = done.object.get()) {
    const Vec3 to = object->transform().localPosition();
    if (!(to == done.from)) onMoved(*object, done.from, to);
  }
}

void SceneInspector::DragTo(Vec2 screenPoint) {
  GameObject* object = drag_->object.get();
  Camera* camera = Camera::main();
  if (!object || !camera) return;
  Transform& t = object->transform();
  // Back where it was pressed, the object is exactly where it was: no move of a rounding error.
  if (screenPoint == drag_->pressedAt) {
    t.SetLocalPosition(drag_->from);
    return;
  }
  // Each step is computed from the pointer and the fixed offset, not added to the last position,
  // so rounding does not build up. The object keeps its z.
  const Vec2 world = camera->ScreenToWorldPoint(screenPoint) + drag_->grabOffset;
  t.SetPosition({world, t.position().z});
}

// ---- finished edits ----

std::optional<std::any> SceneInspector::TrackLastItem(const char* label, bool changed, std::any valueBefore) {
  // Must run right after the item is drawn, because ImGui's item queries refer to the last one.
  // The id also depends on the PushID stack, so equal labels under different objects stay apart.
  const ImGuiID id = ImGui::GetID(label);
  const bool active = ImGui::IsItemActive();
  // A drag or a text field ends when ImGui lets go of it; a combo or a checkbox changes its
  // value in one click, while it is not (or no longer) the active item.
  const bool ended = ImGui::IsItemDeactivatedAfterEdit() || (changed && !active);
  // While the edit lasts, the first value is kept and later ones are ignored. Dragging 1.0 through
  // 1.4 to 1.5 returns 1.0 on release, so one edit yields one old value.
  if (pending_.id == id && pending_.from.has_value()) {
    if (ended) return std::exchange(pending_, {}).from;
    if (!active && !changed) pending_ = {};  // let go without an edit (a combo opened and closed)
    return std::nullopt;
  }
  if (ended) return valueBefore;  // began and ended within this frame
  if (active || changed) pending_ = {id, std::move(valueBefore)};
  return std::nullopt;
}

std::string SceneInspector::FieldName(const char* label) {
  const std::string_view text(label);
  // ImGui hides what follows "##": "Scale##2" gives "Scale", "##active" gives an empty name, and a
  // label without it is returned whole.
  return std::string(text.substr(0, text.find("##")));
}

// ---- drawing ----

void SceneInspector::NoteItem(const std::string& name) {
  if (name.empty()) return;
  const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  // Converts ImGui's points to window pixels. At scale 2 an item from (10, 20) to (110, 40)
  // becomes x 20, y 40, width 200, height 40. A name noted twice in a frame keeps the later
  // rectangle.
  drawing_[name] = Rect{a.x * scale.x, a.y * scale.y, (b.x - a.x) * scale.x, (b.y - a.y) * scale.y};
}

std::optional<Rect> SceneInspector::ItemRect(const std::string& name) const {
  auto it = itemRects_.find(name);
  // The rectangles of the last drawing remain after hiding, so the flag has to be checked too.
  if (!shown_ || it == itemRects_.end()) return std::nullopt;
  return it->second;
}

namespace {

// A placement asked for once: it applies to the window's next Begin and is then forgotten.
void PlaceNextWindow(std::optional<Rect>& place) {
  if (!place) return;
  ImGui::SetNextWindowPos(ImVec2(place->x, place->y), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(place->w, place->h), ImGuiCond_Always);
  place.reset();
}

}  // namespace

void SceneInspector::Draw() {
  Scene& scene = Engine::Current()->scene();
  drawing_.clear();
  DrawHierarchy(scene);
  // The selection is read after the tree is drawn, so a click there shows in the inspector within
  // the same frame.
  if (GameObject* object = selected()) DrawInspector(*object);
  // Published only once both windows are done, so ItemRect called during drawing still sees the
  // previous complete set.
  itemRects_ = std::move(drawing_);
  drawing_.clear();
}

void SceneInspector::DrawHierarchy(Scene& scene) {
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(260, 400), ImGuiCond_FirstUseEver);
  // Comes after the first-use defaults because the later call replaces them.
  PlaceNextWindow(hierarchyPlace_);
  if (ImGui::Begin("Hierarchy")) {
    // A hook may create objects while the list is drawn: walk a copy.
    std::vector<Handle<GameObject>> roots;
    for (GameObject* root : scene.roots()) roots.push_back(root->handle());
    for (auto& root : roots)
      if (GameObject* go = root.get()) DrawNode(*go);
  }
  // ImGui wants End for every Begin, even when Begin returned false for a collapsed window.
  ImGui::End();
}

void SceneInspector::DrawNode(GameObject& object) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (&object == selected()) flags |= ImGuiTreeNodeFlags_Selected;
  if (!object.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  // The object's address is the node's id, so siblings with the same name open and close
  // separately.
  bool open = ImGui::TreeNodeEx(static_cast<void*>(&object), flags, "%s", object.name().c_str());
  // Popped before Select, so that nothing a selection sets off can change the active state between
  // the push and the pop.
  if (!object.activeInHierarchy()) ImGui::PopStyleColor();
  // A click on the arrow only opens or closes the node.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) Select(&object);
  if (!open) return;
  for (Transform* child : object.transform().children()) DrawNode(child->gameObject());
  ImGui::TreePop();
}

void SceneInspector::DrawInspector(GameObject& object) {
  ImGui::SetNextWindowPos(ImVec2(280, 10), ImGuiCond_FirstUseEver);
  // The whole height: a level object carries several components, each with its fields.
  ImGui::SetNextWindowSize(ImVec2(340, std::max(480.0f, ImGui::GetIO().DisplaySize.y - 20)), ImGuiCond_FirstUseEver);
  PlaceNextWindow(inspectorPlace_);
  if (ImGui::Begin("Inspector")) {
    // Fields of different objects never share an edit in progress.
    ImGui::PushID(&object);
    Field<bool>(object, "##active", object.activeSelf(), [](bool& v) { return ImGui::Checkbox("##active", &v); },
                [](GameObject& o, const bool& v) { o.SetActive(v); });
    ImGui::SameLine();
    Field<std::string>(object, "Name", object.name(), [](std::string& v) { return ImGui::InputText("Name", &v); },
                       [](GameObject& o, const std::string& v) { o.SetName(v); });
    Field<std::string>(object, "Tag", object.tag(), [](std::string& v) { return ImGui::InputText("Tag", &v); },
                       [](GameObject& o, const std::string& v) { o.SetTag(v); });
    if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) DrawTransform(object);

    // An editor may add or remove components: walk handles, not the live list.
    std::vector<Handle<Component>> components;
    for (auto& c : object.components()) components.push_back(c->handle());
    int index = 0;
    for (auto& handle : components) {
      Component* c = handle.get();
      if (!c || !c->alive()) continue;
      // Two components of one type would otherwise share ids for their header and "Enabled" box.
      // Skipped components leave the loop before the push, which keeps the ID stack balanced.
      ImGui::PushID(index++);
      if (ImGui::CollapsingHeader(TypeName(*c).c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        Field<bool>(*c, "Enabled", c->enabled(), [](bool& v) { return ImGui::Checkbox("Enabled", &v); },
                    [](Component& comp, const bool& v) { comp.SetEnabled(v); });
        for (auto& editor : editors_) {
          // Every editor is offered each component, and an earlier one may have destroyed it; the
          // handle is asked again before the raw pointer is used.
          if (!handle.get()) break;
          editor.edit(*c);
        }
      }
      ImGui::PopID();
    }
    ImGui::PopID();
  }
  ImGui::End();
}

void SceneInspector::DrawTransform(GameObject& object) {
  auto vec3 = [](const char* label, float speed) {
    return [label, speed](Vec3& v) {
      float f[3] = {v.x, v.y, v.z};
      // Without a change the value is left untouched. The speed is per pixel dragged: at 0.01, 100
      // pixels move a position by 1.
      if (!ImGui::DragFloat3(label, f, speed)) return false;
      v = {f[0], f[1], f[2]};
      return true;
    };
  };
  Transform& t = object.transform();
  Field<Vec3>(object, "Position", t.localPosition(), vec3("Position", 0.01f),
              [](GameObject& o, const Vec3& v) { o.transform().SetLocalPosition(v); });
  Field<float>(object, "Rotation", t.localRotation(), [](float& v) { return ImGui::DragFloat("Rotation", &v, 0.5f); },
               [](GameObject& o, const float& v) { o.transform().SetLocalRotation(v); });
  Field<Vec3>(object, "Scale", t.localScale(), vec3("Scale", 0.005f),
              [](GameObject& o, const Vec3& v) { o.transform().SetLocalScale(v); });
}

}  // namespace plat
