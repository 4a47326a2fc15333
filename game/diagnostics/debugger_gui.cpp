// The debug console's drawing: Dear ImGui calls only, run from the debug GUI's frame. Sizes are
// given for a 1080-pixel-high screen and scaled to the window, so the console reads the same on
// a phone and on a desktop window.

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/game_version.h"
#include "game/diagnostics/debugger.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/debug/debug_gui.h"
#include "platform/device/device_info.h"
#include "platform/device/quality_settings.h"
#include "platform/resources/resources.h"

namespace tangent {

namespace {

// The pages' texts beyond ASCII, handed to the debug GUI so its CJK font carries every one.
constexpr const char* kLabelText =
    "卸载未使用的资源使用GC垃圾回收操作系统：系统内存：处理器：处理器数量：显卡：显卡类型：显存：显卡标识："
    "显卡供应商：显卡供应商标识码：设备模式：设备名称：设备类型：设备标识：DPI：分辨率：全屏图形质量：[最低][最高]"
    "降低一级图形质量提升一级图形质量项目名称：项目版本：版本：公司名称：退出程序";

ImVec4 Rgba(Debugger::Colour colour) {
  switch (colour) {
    case Debugger::Colour::White: return {1, 1, 1, 1};
    case Debugger::Colour::Yellow: return {1, 0.92f, 0.016f, 1};
    case Debugger::Colour::Red: return {1, 0, 0, 1};
  }
  return {1, 1, 1, 1};
}
// Marks the button of the page that is open; the other page buttons are white.
const ImVec4 kGrey{0.5f, 0.5f, 0.5f, 1};

// Takes the kind strings of LogData::type, and DrawConsole passes its filter names through it too,
// so a filter has the colour of its entries. Info and any other string come out white.
ImVec4 EntryColour(const std::string& type) {
  if (type == "Warning") return Rgba(Debugger::Colour::Yellow);
  if (type == "Error" || type == "Fatal") return Rgba(Debugger::Colour::Red);
  return Rgba(Debugger::Colour::White);
}

// A font of the debug skin's size (text fields, buttons and toggles 30, labels 50) on this screen.
ImFont* SkinFont(float size, float scale) { return plat::DebugGui::Get().Font(std::max(13.0f, std::round(size * scale))); }

// The colour is pushed and popped around this one button, so whatever is drawn next keeps its own.
// A zero in `size` lets ImGui fit that dimension to the label.
bool ColouredButton(const std::string& label, ImVec4 colour, ImVec2 size) {
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
  const bool pressed = ImGui::Button(label.c_str(), size);
  ImGui::PopStyleColor();
  return pressed;
}

// TextUnformatted takes the string as it is, so a percent sign in a device name is not read as a
// format.
void Label(const std::string& text) { ImGui::TextUnformatted(text.c_str()); }

void Title(const char* title, float scale) {
  ImGui::PushFont(SkinFont(50, scale));
  Label(title);
  ImGui::PopFont();
}

}  // namespace

// Runs once per debug GUI frame through the hook set in Start. The scale is the window height over
// 1080: at 720 it is about 0.667, which makes the 100-pixel buttons 67 high and the size 30 font
// 20. Each push here needs its pop after the drawing, or the style would leak into other debug
// windows.
void Debugger::OnGui() {
  plat::Engine* engine = plat::Engine::Current();
  if (!engine || !AllowDebugging) return;
  const float scale = static_cast<float>(engine->graphics().height()) / 1080.0f;
  ImGui::PushFont(SkinFont(30, scale));
  ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, 60 * scale);
  // The mode is chosen once per frame; a button that changes _expansion during the drawing
  // switches the view on the next frame.
  if (_expansion) DrawExpanded(scale);
  else DrawCollapsed(scale);
  ImGui::PopStyleVar();
  ImGui::PopFont();
}

void Debugger::DrawCollapsed(float scale) {
  // Appearing sets the position only when the window comes up, so it can be dragged afterwards.
  // DrawExpanded uses the same title, which makes both modes one ImGui window: after a collapse it
  // stays in the corner where the full-screen view put it.
  ImGui::SetNextWindowPos(ImVec2(_windowRect.x, _windowRect.y), ImGuiCond_Appearing);
  // Set on every frame from the base size: 200 x 100 at scale 1 gives a window of 300 x 150 around
  // a button of 240 x 90.
  ImGui::SetNextWindowSize(ImVec2(_windowRect.width * scale * 1.5f, _windowRect.height * scale * 1.5f), ImGuiCond_Always);
  if (ImGui::Begin("DEBUGGER", nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoScrollbar)) {
    const ImVec2 at = ImGui::GetWindowPos();
    _windowRect.x = at.x;
    _windowRect.y = at.y;
    if (ColouredButton("FPS:" + std::to_string(_fps), Rgba(_fpsColor), ImVec2(160 * scale * 1.5f, 60 * scale * 1.5f)))
      SetExpansion(true);
  }
  // ImGui requires End after every Begin, even one that returned false, so it stands outside the
  // test.
  ImGui::End();
}

void Debugger::DrawExpanded(float scale) {
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
  ImGui::SetNextWindowSize(screen, ImGuiCond_Always);
  // Set before the rows are drawn: the "FPS:" button in DrawPageRow may call SetExpansion(false),
  // and its smaller size must not be overwritten afterwards.
  _windowRect = DebugRect{0, 0, screen.x, screen.y};
  if (ImGui::Begin("DEBUGGER", nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove)) {
    DrawCommandRow(scale);
    DrawPageRow(scale);
    ImGui::Separator();
    switch (_debugType) {
      case DebugType::Console: DrawConsole(scale); break;
      case DebugType::Memory: DrawMemory(scale); break;
      case DebugType::System: DrawSystem(scale); break;
      case DebugType::Screen: DrawScreen(scale); break;
      case DebugType::Quality: DrawQuality(scale); break;
      case DebugType::Environment: DrawEnvironment(scale); break;
    }
  }
  ImGui::End();
}

void Debugger::DrawCommandRow(float scale) {
  const float h = BTN_H * scale;
  const float confirmWidth = 160 * scale;
  // ImGui makes a text field as high as its font plus twice the vertical padding, so this padding
  // brings the field to the height of the button beside it: with h = 100 and a font of 30 it is
  // 35, and 30 + 70 = 100. The floor of 2 keeps it positive when the window is so small that the
  // font outgrows the row.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8 * scale, std::max(2.0f, (h - ImGui::GetFontSize()) / 2)));
  // Leaves room on the same line for the "Confirm" button and the gap before it.
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - confirmWidth - ImGui::GetStyle().ItemSpacing.x);
  // The focus request applies to the next widget, so it has to come before the field. The flag is
  // cleared at once; otherwise the field would take the keyboard back on every frame.
  if (_focusField) ImGui::SetKeyboardFocusHere();
  _focusField = false;
  ImGui::PushID(TF_GM_INDTRUCTION);
  // "help" is only a hint shown while the field is empty; it is never submitted.
  const bool entered = ImGui::InputTextWithHint("##tfGMInstruction", "help", &_currGmInstruction,
                                                ImGuiInputTextFlags_EnterReturnsTrue);
  ImGui::PopID();
  ImGui::SameLine();
  const bool confirmed = ImGui::Button("Confirm", ImVec2(confirmWidth, h));
  ImGui::PopStyleVar();
  if (entered || confirmed) {
    SubmitInstruction();
    _focusField = entered;  // keep typing after Return
  }
}

void Debugger::DrawPageRow(float scale) {
  const ImVec2 size(0, BTN_H * scale * 0.7f);
  if (ColouredButton("FPS:" + std::to_string(_fps), Rgba(_fpsColor), size)) SetExpansion(false);
  for (DebugType page : {DebugType::Console, DebugType::Memory, DebugType::System, DebugType::Screen, DebugType::Quality,
                         DebugType::Environment}) {
    ImGui::SameLine();
    // DrawExpanded reads _debugType after this row, so the chosen page is drawn in the same frame,
    // while the grey mark may move one frame later.
    if (ColouredButton(DebugTypeName(page), page == _debugType ? kGrey : Rgba(Colour::White), size)) _debugType = page;
  }
}

void Debugger::DrawConsole(float scale) {
  // Handled before the list is walked, so the indices below already come from the emptied list.
  if (ImGui::Button("Clear", ImVec2(0, BTN_H * scale * 0.6f))) Clear();
  struct Filter {
    const char* kind;
    // Points at the console's own flag: the checkbox writes it directly, and VisibleLogIndices
    // below sees the change in the same frame.
    bool* shown;
  } filters[] = {{"Info", &_showInfoLog}, {"Warning", &_showWarningLog}, {"Error", &_showErrorLog}, {"Fatal", &_showFatalLog}};
  for (const Filter& f : filters) {
    ImGui::SameLine();
    const std::string label = std::string(f.kind) + " [" + std::to_string(Count(f.kind)) + "]";
    ImGui::PushStyleColor(ImGuiCol_Text, EntryColour(f.kind));
    ImGui::Checkbox(label.c_str(), f.shown);
    ImGui::PopStyleColor();
  }
  const float screenH = ImGui::GetIO().DisplaySize.y;
  const float detailH = BTN_H * scale;
  // The list takes at most 76% of the screen height, and less if the detail box would not fit
  // under it. On a 1080-high screen with 850 left and a gap of 4, 850 - 100 - 4 = 746 wins over
  // 820.8.
  const float listH = std::min(0.76f * screenH, ImGui::GetContentRegionAvail().y - detailH - ImGui::GetStyle().ItemSpacing.y);
  // ImGui reads a zero or negative child height as relative to the space left, so the height is
  // kept at 20 or more.
  if (ImGui::BeginChild("logs", ImVec2(0, std::max(listH, 20.0f)), true)) {
    for (int i : VisibleLogIndices()) {
      const LogData& d = _logInformations[static_cast<std::size_t>(i)];
      // ImGui does not show what follows "##" but uses it for the widget's identity; the index
      // keeps two entries with the same time and message apart.
      const std::string line = "[" + d.time + "] [" + d.type + "] " + d.message + "##" + std::to_string(i);
      ImGui::PushStyleColor(ImGuiCol_Text, EntryColour(d.type));
      if (ImGui::Selectable(line.c_str(), i == _currentLogIndex)) _currentLogIndex = i;
      ImGui::PopStyleColor();
    }
  }
  ImGui::EndChild();
  // A local copy, since the widget takes a writable string even when read-only. The text can be
  // selected and copied there without touching the entry.
  std::string detail = SelectedDetail();
  ImGui::InputTextMultiline("##detail", &detail, ImVec2(-1, detailH), ImGuiInputTextFlags_ReadOnly);
}

void Debugger::DrawMemory(float scale) {
  Title("Memory Information", scale);
  const ImVec2 size(0, BTN_H * scale);
  if (ImGui::Button("卸载未使用的资源", size)) {
    const int released = plat::Resources::Get().UnloadUnusedAssets();
    // Reported through the engine log, which brings the result back as an entry on the Console
    // page.
    plat::Log::Info("@Debugger released " + std::to_string(released) + " unused resources");
  }
  // No collector runs in this program; the nearest thing is giving freed heap back to the system.
  if (ImGui::Button("使用GC垃圾回收", size)) {
    plat::Device::ReleaseFreeHeap();
    plat::Log::Info("@Debugger returned the freed heap to the system");
  }
}

void Debugger::DrawSystem(float scale) {
  Title("System Information", scale);
  // Not tested for null here: OnGui, through which the pages are drawn, returns early when no
  // engine is current.
  plat::Engine* engine = plat::Engine::Current();
  const plat::GraphicsFacts g = plat::Device::Graphics(engine->graphics().renderer());
  // At scale 1 the facts are 50 * 0.6 = 30 pixels high, under a title of 50.
  ImGui::PushFont(SkinFont(50, scale * 0.6f));
  Label("操作系统：" + plat::Device::OperatingSystem());
  Label("系统内存：" + std::to_string(plat::Device::SystemMemoryMB()) + "MB");
  Label("处理器：" + plat::Device::ProcessorType());
  Label("处理器数量：" + std::to_string(plat::Device::ProcessorCount()));
  Label("显卡：" + g.deviceName);
  Label("显卡类型：" + g.deviceType);
  Label("显存：" + std::to_string(g.memoryMB) + "MB");
  Label("显卡标识：" + std::to_string(g.deviceId));
  Label("显卡供应商：" + g.vendor);
  Label("显卡供应商标识码：" + std::to_string(g.vendorId));
  Label("设备模式：" + plat::Device::Model());
  Label("设备名称：" + plat::Device::Name());
  Label(std::string("设备类型：") + plat::DeviceTypeName(plat::Device::Type()));
  Label("设备标识：" + plat::Device::UniqueIdentifier());
  ImGui::PopFont();
}

void Debugger::DrawScreen(float scale) {
  Title("Screen Information", scale);
  plat::Graphics& graphics = plat::Engine::Current()->graphics();
  const plat::DisplayFacts display = plat::Device::Display(graphics.window());
  ImGui::PushFont(SkinFont(50, scale * 0.6f));
  char dpi[32];
  // %g drops trailing zeros, so 96.0 reads "96" and 120.5 stays "120.5".
  std::snprintf(dpi, sizeof dpi, "%g", static_cast<double>(display.dpi));
  Label(std::string("DPI：") + dpi);
  Label("分辨率：" + std::to_string(graphics.width()) + " x " + std::to_string(graphics.height()));
  ImGui::PopFont();
  // Comes after the resolution label, so a size changed by the switch can show from the next frame
  // at the earliest.
  if (ImGui::Button("全屏", ImVec2(0, BTN_H * scale))) graphics.ToggleFullScreen();
}

void Debugger::DrawQuality(float scale) {
  Title("Quality Information", scale);
  plat::QualitySettings& quality = plat::Quality();
  // Composed before the buttons below are handled, so a changed level is shown on the next frame.
  std::string level = "图形质量：" + quality.LevelName();
  if (quality.AtLowest()) level += " [最低]";
  else if (quality.AtHighest()) level += " [最高]";
  ImGui::PushFont(SkinFont(50, scale * 0.6f));
  Label(level);
  ImGui::PopFont();
  const ImVec2 size(0, BTN_H * scale);
  if (ImGui::Button("降低一级图形质量", size)) quality.DecreaseLevel();
  if (ImGui::Button("提升一级图形质量", size)) quality.IncreaseLevel();
}

void Debugger::DrawEnvironment(float scale) {
  Title("Environment Information", scale);
  ImGui::PushFont(SkinFont(50, scale * 0.6f));
  Label(std::string("项目名称：") + kProductName);
  Label(std::string("项目版本：") + kVersion);
  // The engine's name is part of the label here, in front of the word for version.
  Label(plat::Device::EngineName() + "版本：" + plat::Device::EngineVersion());
  Label(std::string("公司名称：") + kCompanyName);
  ImGui::PopFont();
  if (ImGui::Button("退出程序", ImVec2(0, BTN_H * scale))) plat::Application::Quit(0);
}

// The CJK font must carry every character of the pages before they are first drawn.
void RegisterDebuggerGlyphs() { plat::DebugGui::Get().AddGlyphs(kLabelText); }

}  // namespace tangent
