#pragma once
// The engine's immediate-mode debug drawing: Dear ImGui on the engine's SDL renderer, for the
// developer tools (the debug console, the scene inspector, the level editor's panels). Tools
// include <imgui.h> and draw from an onGui listener:
//
//   DebugGui::Get().onGui.Add([this] { if (ImGui::Begin("DEBUGGER")) { ... } ImGui::End(); }, this);
//   ...
//   DebugGui::Get().onGui.RemoveOwner(this);   // in OnDestroy
//
// Every frame, after LateUpdate, the module starts an ImGui frame, runs the listeners in the
// order they were added and closes the frame; when the engine draws the frame, ImGui's windows
// go on screen over everything else. Headless frames that are not drawn still run the
// listeners, so tests and scripted runs can drive a tool.
//
// Input. The pointer ImGui sees is the engine's (Input's position and buttons), so scripted
// taps and touches work its buttons as they work the game's; keys, text and the wheel come from
// the window's SDL events as the engine pumps them. A press that lands on one of its windows
// (as they stood last frame) is ImGui's: it and the drags and release that follow it stop here
// and reach neither the UI kit nor the scene; so do presses while ImGui holds the pointer (a
// window being dragged). wantsKeyboard() tells a tool whether keys go into a text field.
//
// Text. ImGui's own font has Latin letters only, at 13 pixels. Font(pixels) gives a face of the
// system's CJK font (Noto Sans CJK SC, found through fontconfig) at that size with Latin, the
// common simplified Chinese characters and every character handed to AddGlyphs. Fonts are
// built between frames: asked for inside a frame, the first one is ready on the next frame,
// and until then Font() answers ImGui's own font, so a tool can always PushFont what it gets.
// Ask every frame: a rebuild (AddGlyphs, a new size) replaces every font, so a kept pointer
// would dangle.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/delegate.h"
#include "platform/core/math.h"

struct ImGuiContext;
struct ImFont;

namespace plat {

class DebugGui : public Module {
 public:
  DebugGui();
  ~DebugGui() override;
  // Over the UI kit (1000): its windows take the pointer first.
  int order() const override { return 2000; }

  static constexpr const char* kMissingMessage =
      "No debug GUI: it draws over a running engine; make a plat::Engine first.";
  // The module of the current engine, created (with its ImGui context) on first use.
  static DebugGui& Get();

  // Run once per frame between ImGui's NewFrame and Render: ImGui calls belong here.
  Delegate<void()> onGui;

  ImFont* Font(float pixels);
  // Characters (UTF-8) a tool shows that may lie beyond the common set; fonts made from now on
  // carry them, and fonts already made are rebuilt with them before the next frame.
  void AddGlyphs(std::string_view utf8);

  bool wantsPointer() const;
  bool wantsKeyboard() const;
  // Whether a point (window pixels) is on one of the windows drawn last frame.
  bool IsOverWindow(Vec2 point) const;
  // A tool is dragging or pressing one of its items, or a modal popup is open.
  bool HoldsPointer() const;
  // Frames that ImGui has been run for (tests).
  int frameCount() const { return frames_; }

  bool OnPointer(const PointerEvent& event) override;
  void AfterLateUpdate() override;
  void RenderOverlay(RenderContext& ctx) override;
  bool NeedsRedraw() override;

 private:
  ImGuiContext* context_ = nullptr;
  bool ready_ = false;  // both backends started
  void BuildFonts();
  struct FontRequest {
    float pixels;
    ImFont* font;  // null until built
  };
  std::vector<FontRequest> fonts_;
  std::string extraGlyphs_;
  std::vector<unsigned short> glyphRanges_;  // ImWchar pairs, alive while the atlas is
  bool fontsDirty_ = false;
  int frames_ = 0;
  bool holding_ = false;  // a press went to ImGui and has not been released yet
};

}  // namespace plat
