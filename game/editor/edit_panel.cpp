#include "game/editor/edit_panel.h"

#include <imgui.h>

#include <cstdio>
#include <string>

#include "game/editor/edit_mgr.h"
#include "game/gameplay/fight.h"
#include "platform/app/engine.h"
#include "platform/debug/debug_gui.h"

namespace tangent {

namespace {

constexpr float kFontPixels = 18;
constexpr float kRow = 30;       // height of a button row
// Texts the panel shows beyond the common set of the font.
constexpr const char* kGlyphs = "切换状态弹快完成后请点我长轨起点终点一线测试：ONFF，继续两点地图保存刷新撤销重做未命名";

// The panel's Chinese label on the button, its English meaning in a tooltip.
bool Button(const std::string& label, const char* id, float width, const char* tip) {
  const bool clicked = ImGui::Button((label + "##" + id).c_str(), ImVec2(width, kRow));
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", tip);
  return clicked;
}

}  // namespace

void EditPanel::Awake() {
  plat::DebugGui& gui = plat::DebugGui::Get();
  gui.AddGlyphs(kGlyphs);
  // The callback captures this; passing this as owner too is what lets OnDestroy remove it.
  gui.onGui.Add([this] { OnGui(); }, this);
}

void EditPanel::OnDestroy() {
  if (auto* engine = plat::Engine::Current())
    if (auto* gui = engine->findModule<plat::DebugGui>()) gui->onGui.RemoveOwner(this);
}

void EditPanel::OnGui() {
  EditMgr* edit = EditMgr::Instance();
  if (!edit) return;
  ImGui::PushFont(plat::DebugGui::Get().Font(kFontPixels));
  ImGui::SetNextWindowPos(ImVec2(kLeft, kTop), ImGuiCond_Always);  // under the level label
  // A fixed size: status lines scroll in their own area, so the panel never grows over the
  // object list below it.
  ImGui::SetNextWindowSize(ImVec2(kWidth, kHeight), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.85f);
  if (ImGui::Begin("EditMgr", nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove)) {
    const float inner = kWidth - 2 * ImGui::GetStyle().WindowPadding.x;
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    const float half = (inner - gap) / 2;

    // The map number: typed and taken with Enter, or stepped with - and +.
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("地图");
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Map");
    ImGui::SameLine();
    if (Button("-", "minus", kRow, "Previous map")) edit->OnclickMinu();
    ImGui::SameLine();
    ImGui::SetNextItemWidth(80);
    if (ImGui::InputText("##map", field_, sizeof field_, ImGuiInputTextFlags_EnterReturnsTrue)) edit->OnChangeInputfild(field_);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Map number: type it and press Enter");
    // While it is not being typed in, the field shows the map being edited.
    if (!ImGui::IsItemActive()) std::snprintf(field_, sizeof field_, "%s", edit->inputfild.c_str());
    ImGui::SameLine();
    if (Button("+", "plus", kRow, "Next map")) edit->OnclickAdd();

    if (Button(edit->txtCan, "test", half, "Test play on or off: in test play taps release the ball")) edit->OnClickTest();
    ImGui::SameLine();
    if (Button(edit->txtElement, "mode", half, "Drawing mode: none, bounce boards, path board")) edit->OnClickSwitchObj();
    if (Button(edit->txtEditStatu, "status", inner, "Status: ends a chain of bounce boards (or release the right mouse button)"))
      edit->OnClickOk();
    if (Button("保存", "save", half, "Save the map (the level checker checks it)")) edit->saveMapDataToFile();
    ImGui::SameLine();
    if (Button("刷新", "refresh", half, "Refresh: apply the sizes and speeds set in the inspector")) {
      if (Fight* f = Fight::Instance()) f->RefreshAllEditObj();
    }
    ImGui::BeginDisabled(!edit->history().canUndo());
    if (Button("撤销", "undo", half, "Undo (Ctrl+Z)")) edit->UndoEdit();
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::BeginDisabled(!edit->history().canRedo());
    if (Button("重做", "redo", half, "Redo (Ctrl+Shift+Z)")) edit->RedoEdit();
    ImGui::EndDisabled();

    ImGui::BeginChild("status", ImVec2(0, 0));
    ImGui::PushTextWrapPos(0);
    if (!edit->statusMessage.empty()) ImGui::TextUnformatted(edit->statusMessage.c_str());
    if (edit->lastVerdict.ran || !edit->lastVerdict.why.empty()) {
      const bool good = edit->lastVerdict.ran && edit->lastVerdict.passable;
      ImGui::PushStyleColor(ImGuiCol_Text, good ? ImVec4(0.6f, 1, 0.6f, 1) : ImVec4(1, 0.6f, 0.4f, 1));
      ImGui::TextUnformatted(("checker: " + edit->lastVerdict.Describe()).c_str());
      ImGui::PopStyleColor();
      ImGui::Text("saved in %.1f ms", edit->lastSaveSeconds * 1000);
    }
    ImGui::PopTextWrapPos();
    ImGui::EndChild();
  }
  ImGui::End();
  ImGui::PopFont();
}

}  // namespace tangent
