#include "platform/debug/debug_gui.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/render/text/font_locator.h"

#include <utility>

namespace plat {

DebugGui::DebugGui() {
  IMGUI_CHECKVERSION();
  // Another context may be in use already; it is selected again at the end of the constructor.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // window places are not saved beside the program
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  Engine* engine = Engine::Current();
  Graphics* graphics = engine ? &engine->graphics() : nullptr;
  if (graphics && graphics->window() && graphics->renderer()) {
    ready_ = ImGui_ImplSDL2_InitForSDLRenderer(graphics->window());
    // The renderer backend is started only if the SDL one succeeded.
    ready_ = ready_ && ImGui_ImplSDLRenderer_Init(graphics->renderer());
  }
  if (!ready_) Log::Error("Debug GUI: no window or renderer to draw on; debug tools stay hidden");
  if (engine)
    engine->eventPumped.Add([this](const SDL_Event& ev) {
      if (!ready_) return;
      ImGui::SetCurrentContext(context_);
      ImGui_ImplSDL2_ProcessEvent(&ev);
    }, this);
  if (previous) ImGui::SetCurrentContext(previous);
}

DebugGui::~DebugGui() {
  if (Engine* engine = Engine::Current()) engine->eventPumped.RemoveOwner(this);
  // The backends keep their state in the current context, so it must be selected before they shut
  // down, and they must shut down before it is destroyed.
  ImGui::SetCurrentContext(context_);
  if (ready_) {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext(context_);
}

DebugGui& DebugGui::Get() { return Engine::CurrentModule<DebugGui>(); }

bool DebugGui::wantsPointer() const {
  ImGui::SetCurrentContext(context_);
  // ImGui works out its capture flags in NewFrame, so before the first frame there is no answer to
  // trust.
  return ready_ && frames_ > 0 && ImGui::GetIO().WantCaptureMouse;
}

bool DebugGui::HoldsPointer() const {
  if (!ready_ || frames_ == 0) return false;
  ImGui::SetCurrentContext(context_);
  return GImGui->ActiveId != 0 || ImGui::GetTopMostPopupModal() != nullptr;
}

bool DebugGui::wantsKeyboard() const {
  ImGui::SetCurrentContext(context_);
  return ready_ && frames_ > 0 && ImGui::GetIO().WantCaptureKeyboard;
}

// Sizes are matched exactly, so 16 and 16.5 are two fonts. A face that is not built yet, or could
// not be loaded, is answered with the atlas's first font.
ImFont* DebugGui::Font(float pixels) {
  ImGui::SetCurrentContext(context_);
  for (const FontRequest& f : fonts_)
    if (f.pixels == pixels) return f.font ? f.font : ImGui::GetIO().Fonts->Fonts[0];
  fonts_.push_back({pixels, nullptr});
  // Only marked here: the atlas must not change while a frame is using it, so AfterLateUpdate
  // rebuilds it before the next NewFrame.
  fontsDirty_ = true;
  return ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
}

void DebugGui::AddGlyphs(std::string_view utf8) {
  extraGlyphs_.append(utf8);
  // With no font requested there is nothing to rebuild; the text is kept for the first build.
  if (!fonts_.empty()) fontsDirty_ = true;
}

// Rebuilds the atlas: ImGui's own font first (the fallback), then every face asked for.
void DebugGui::BuildFonts() {
  fontsDirty_ = false;
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  // This destroys every ImFont, which is why each request's pointer is reset below.
  atlas.Clear();
  atlas.AddFontDefault();
  auto face = text::LocateFontFamily("Noto Sans CJK SC", false, false);
  if (!face) face = text::LocateFontFamily("Noto Sans CJK", false, false);
  if (!face) Log::Warning("Debug GUI: no CJK font found; tools show ImGui's own font");
  if (face) {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(atlas.GetGlyphRangesChineseSimplifiedCommon());
    builder.AddText(extraGlyphs_.data(), extraGlyphs_.data() + extraGlyphs_.size());
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    // The atlas keeps a pointer to these ranges rather than a copy and reads them when it is
    // built, so they live in a member and not in the local vector.
    glyphRanges_.assign(ranges.begin(), ranges.end());
  }
  for (FontRequest& f : fonts_) {
    f.font = nullptr;
    if (!face) continue;
    ImFontConfig config;
    // One font file can hold several faces; this picks the one the locator found.
    config.FontNo = static_cast<int>(face->faceIndex);
    config.OversampleH = 1;  // one pass per glyph: thousands of glyphs build quickly
    f.font = atlas.AddFontFromFileTTF(face->path.c_str(), f.pixels, &config, glyphRanges_.data());
    if (!f.font) Log::Warning("Debug GUI: cannot read the font " + face->path);
  }
  ImGui_ImplSDLRenderer_DestroyFontsTexture();
  ImGui_ImplSDLRenderer_CreateFontsTexture();  // builds the atlas and uploads it
}

bool DebugGui::IsOverWindow(Vec2 point) const {
  if (!ready_ || frames_ == 0) return false;
  ImGui::SetCurrentContext(context_);
  const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
  // From pixels to ImGui's points: at scale 2, (300, 200) becomes (150, 100). A scale of zero
  // counts as 1.
  const ImVec2 p(point.x / (scale.x > 0 ? scale.x : 1), point.y / (scale.y > 0 ? scale.y : 1));
  for (ImGuiWindow* w : GImGui->Windows)
    if (w->Active && !w->Hidden && !(w->Flags & ImGuiWindowFlags_NoMouseInputs) && w->Rect().Contains(p)) return true;
  return false;
}

bool DebugGui::OnPointer(const PointerEvent& event) {
  switch (event.type) {
    case PointerEvent::Type::Down:
      // ImGui's own capture flag comes from the last frame's pointer: a press that lands off
      // the tool windows within the frame the pointer arrived (a one-frame tap) is the game's,
      // unless a tool holds the pointer or a modal popup takes every press.
      if (IsOverWindow(event.position) || HoldsPointer()) holding_ = true;
      return holding_;
    case PointerEvent::Type::Drag: return holding_;
    case PointerEvent::Type::Up: return std::exchange(holding_, false);
  }
  return false;
}

// The order matters: fonts first, then the backends' NewFrame, then the engine's pointer and time
// over what the backends set, and last ImGui's NewFrame, which reads them all.
void DebugGui::AfterLateUpdate() {
  if (!ready_) return;
  ImGui::SetCurrentContext(context_);
  if (fontsDirty_) BuildFonts();
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  const Graphics& graphics = Engine::Current()->graphics();
  // A hidden (headless) window may report no size; the frame is the renderer's.
  if (io.DisplaySize.x <= 0 || io.DisplaySize.y <= 0) {
    io.DisplaySize = ImVec2(static_cast<float>(graphics.width()), static_cast<float>(graphics.height()));
    io.DisplayFramebufferScale = ImVec2(1, 1);
  }
  // The engine's pointer, in ImGui's window points.
  const InputState& input = Engine::Current()->input();
  const Vec2 pointer = input.pointerPosition();
  const ImVec2 scale = io.DisplayFramebufferScale;
  io.MousePos = ImVec2(pointer.x / (scale.x > 0 ? scale.x : 1), pointer.y / (scale.y > 0 ? scale.y : 1));
  // A press and release within one frame still counts as held for this one.
  for (int b = 0; b < 3; ++b) io.MouseDown[b] = input.button(b) || input.buttonDown(b);
  // Under the virtual clock every frame is the engine's frame, not the wall clock's.
  const float dt = Engine::Current()->time().unscaledDeltaTime;
  // ImGui requires a positive step, so a frame with no elapsed time counts as 1/60 second.
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60;
  ImGui::NewFrame();
  onGui();
  ImGui::Render();
  ++frames_;
}

bool DebugGui::NeedsRedraw() { return ready_ && frames_ > 0; }  // its windows are rebuilt every frame

void DebugGui::RenderOverlay(RenderContext&) {
  // Draw data exists only after the first Render; it stays valid until the next NewFrame.
  if (!ready_ || frames_ == 0) return;
  ImGui::SetCurrentContext(context_);
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace plat
