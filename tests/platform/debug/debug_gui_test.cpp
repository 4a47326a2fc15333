#include "platform/debug/debug_gui.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <vector>

#include "platform/app/engine.h"
#include "platform/input/input.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

// Stands for the UI kit and the scene below the debug GUI: what pointer events get through.
struct Below : Module {
  std::vector<PointerEvent::Type> got;
  bool OnPointer(const PointerEvent& e) override {
    got.push_back(e.type);
    return false;
  }
};

// A tool window at (0, 0), 300 x 200 pixels, with one button; counts the button's clicks.
class DebugGuiTest : public testkit::EngineTest {
 protected:
  DebugGuiTest() {
    engine().module<Below>();
    DebugGui::Get().onGui.Add([this] {
      ++drawn;
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(300, 200));
      ImGui::Begin("DEBUGGER", nullptr, ImGuiWindowFlags_NoMove);
      ImGui::SetCursorPos(ImVec2(10, 40));
      if (ImGui::Button("Clear", ImVec2(120, 60))) ++clicks;
      ImGui::End();
    }, this);
  }
  Below& below() { return engine().module<Below>(); }
  int drawn = 0;
  int clicks = 0;
};

TEST_F(DebugGuiTest, ToolsDrawEveryFrameHeadlessAndTheirButtonsTakeTheEnginesPointer) {
  Frames(3);
  EXPECT_EQ(drawn, 3) << "headless frames are not drawn, but tools still run";
  EXPECT_EQ(DebugGui::Get().frameCount(), 3);
  TapOverFrames({50, 60});  // on the button
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(below().got.empty()) << "a press on a tool window is the tool's, release included";

  TapOverFrames({250, 170});  // on the window, off the button
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(below().got.empty());

  // A scripted tap presses and releases within one frame.
  engine().input().PointerDown({40, 50});
  engine().input().PointerUp({40, 50});
  Frames(2);
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(below().got.empty());
}

TEST_F(DebugGuiTest, PressesOffItsWindowsReachTheGameWithTheirDragsAndRelease) {
  Frames(2);
  TapOverFrames({640, 400});
  engine().input().PointerDown({700, 500});
  Frames(1);
  engine().input().PointerMove({100, 100});  // dragged over the tool window: still the game's
  engine().input().PointerUp({100, 100});
  Frames(1);
  using T = PointerEvent::Type;
  EXPECT_EQ(below().got, (std::vector<T>{T::Down, T::Up, T::Down, T::Drag, T::Up}));
  EXPECT_EQ(clicks, 0);
}

// The pointer starts at (0, 0), over the tool window: the first tap elsewhere, pressed and
// released within one frame, still reaches the game.
TEST_F(DebugGuiTest, AOneFrameTapOffTheToolsReachesTheGameWhereverThePointerRested) {
  Frames(2);
  engine().input().PointerDown({640, 400});
  engine().input().PointerUp({640, 400});
  Frames(1);
  using T = PointerEvent::Type;
  EXPECT_EQ(below().got, (std::vector<T>{T::Down, T::Up}));
}

// A drawn frame carries ImGui's windows over the world.
TEST_F(DebugGuiTest, ADrawnFrameShowsTheToolWindow) {
  Frames(2);
  engine().RequestRender();
  Frames(1);
  SDL_Surface* frame = engine().graphics().ReadPixels();
  ASSERT_NE(frame, nullptr);
  auto pixel = [&](int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch + x * 4;
    return std::vector<int>{p[0], p[1], p[2]};
  };
  const std::vector<int> inside = pixel(150, 150), outside = pixel(600, 400);
  SDL_FreeSurface(frame);
  EXPECT_NE(inside, outside) << "the window's background differs from the camera's clear colour";
}

// The console's pages are labelled in Chinese: its font must carry those characters.
TEST_F(DebugGuiTest, FontsAskedForInAFrameAreBuiltForTheNextWithTheToolsCharacters) {
  static ImFont* first;  // static for the capture-less callback; set afresh for each run of the test
  static ImFont* later;
  static bool hasGlyphs;
  first = later = nullptr;
  hasGlyphs = false;
  DebugGui::Get().AddGlyphs("\xE5\x8D\xB8\xE8\xBD\xBD");  // "卸载"
  DebugGui::Get().onGui.Add([] {
    ImFont* f = DebugGui::Get().Font(30);
    (first ? later : first) = f;
    hasGlyphs = f->FindGlyphNoFallback(0x5378) && f->FindGlyphNoFallback(0x8F7D) && f->FindGlyphNoFallback(0x7CFB);  // 卸 载 系
  });
  Frames(1);
  EXPECT_EQ(first, ImGui::GetIO().Fonts->Fonts[0]) << "ImGui's own font until the face is built";
  EXPECT_FALSE(hasGlyphs);
  Frames(1);
  ASSERT_NE(later, nullptr);
  EXPECT_NE(later, ImGui::GetIO().Fonts->Fonts[0]);
  EXPECT_FLOAT_EQ(later->FontSize, 30);
  EXPECT_TRUE(hasGlyphs);
}

}  // namespace
}  // namespace plat
