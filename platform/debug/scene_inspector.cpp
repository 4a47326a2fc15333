#include "platform/debug/scene_inspector.h"

#include <cxxabi.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "platform/app/engine.h"
#include "platform/debug/debug_gui.h"
#include "platform/scene/scene.h"

namespace plat {

SceneInspector::SceneInspector() {
  DebugGui::Get().onGui.Add([this] {
    if (shown_) Draw();
  }, this);
}

SceneInspector::~SceneInspector() {
  Engine* engine = Engine::Current();
  if (DebugGui* gui = engine ? engine->findModule<DebugGui>() : nullptr) gui->onGui.RemoveOwner(this);
}

SceneInspector& SceneInspector::Get() { return Engine::Current()->module<SceneInspector>(); }

std::string SceneInspector::TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : mangled;
  std::free(readable);
  return name;
}

void SceneInspector::Draw() {
  Scene& scene = Engine::Current()->scene();
  DrawHierarchy(scene);
  if (GameObject* object = selected()) DrawInspector(*object);
}

void SceneInspector::DrawHierarchy(Scene& scene) {
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(260, 400), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Hierarchy")) {
    // A hook may create objects while the list is drawn: walk a copy.
    std::vector<Handle<GameObject>> roots;
    for (GameObject* root : scene.roots()) roots.push_back(root->handle());
    for (auto& root : roots)
      if (GameObject* go = root.get()) DrawNode(*go);
  }
  ImGui::End();
}

void SceneInspector::DrawNode(GameObject& object) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (&object == selected()) flags |= ImGuiTreeNodeFlags_Selected;
  if (!object.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  bool open = ImGui::TreeNodeEx(static_cast<void*>(&object), flags, "%s", object.name().c_str());
  if (!object.activeInHierarchy()) ImGui::PopStyleColor();
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) Select(&object);
  if (!open) return;
  for (Transform* child : object.transform().children()) DrawNode(child->gameObject());
  ImGui::TreePop();
}

void SceneInspector::DrawInspector(GameObject& object) {
  ImGui::SetNextWindowPos(ImVec2(280, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(340, 480), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Inspector")) {
    bool active = object.activeSelf();
    if (ImGui::Checkbox("##active", &active)) object.SetActive(active);
    ImGui::SameLine();
    std::string name = object.name();
    if (ImGui::InputText("Name", &name)) object.SetName(name);
    std::string tag = object.tag();
    if (ImGui::InputText("Tag", &tag)) object.SetTag(tag);

    if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
      Transform& t = object.transform();
      Vec3 p = t.localPosition();
      float position[3] = {p.x, p.y, p.z};
      if (ImGui::DragFloat3("Position", position, 0.01f)) t.SetLocalPosition({position[0], position[1], position[2]});
      float rotation = t.localRotation();
      if (ImGui::DragFloat("Rotation", &rotation, 0.5f)) t.SetLocalRotation(rotation);
      Vec3 s = t.localScale();
      float scale[3] = {s.x, s.y, s.z};
      if (ImGui::DragFloat3("Scale", scale, 0.005f)) t.SetLocalScale({scale[0], scale[1], scale[2]});
    }

    // An editor may add or remove components: walk handles, not the live list.
    std::vector<Handle<Component>> components;
    for (auto& c : object.components()) components.push_back(c->handle());
    int index = 0;
    for (auto& handle : components) {
      Component* c = handle.get();
      if (!c || !c->alive()) continue;
      ImGui::PushID(index++);
      if (ImGui::CollapsingHeader(TypeName(*c).c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        bool enabled = c->enabled();
        if (ImGui::Checkbox("Enabled", &enabled)) c->SetEnabled(enabled);
        for (auto& edit : editors_) {
          if (!handle.get()) break;
          edit(*c);
        }
      }
      ImGui::PopID();
    }
  }
  ImGui::End();
}

}  // namespace plat
