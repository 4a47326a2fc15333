#pragma once
// A headless engine whose packaged folder is a temporary one holding small fixture packages,
// windows that record their hooks, and the kit's log recorder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ui/framework/occlusion_full_win_extend.h"
#include "game/ui/framework/ui_stacker.h"
#include "game/ui/framework/window_manager.h"
#include "game/ui/windows/game_window.h"
#include "platform/core/log.h"
#include "platform/ui/groot.h"
#include "platform/ui/object_factory.h"
#include "platform/ui/ui_package.h"
#include "testkit/sandboxes.h"
#include "testkit/sandboxes.h"
#include "testkit/testkit.h"

namespace testkit {

// A package with one full-screen frame that has a close button.
inline std::string FramePackage(const std::string& id8, const std::string& name) {
  return "<package id=\"" + id8 + "\" name=\"" + name + "\">\n"
         "  <component id=\"f0\" name=\"Frame\" width=\"1136\" height=\"640\">\n"
         "    <graph name=\"bg\" width=\"1136\" height=\"640\" color=\"#223344\" relations=\"size\"/>\n"
         "    <text name=\"title\" x=\"100\" y=\"100\" width=\"600\" height=\"60\" text=\"" + name + "\"/>\n"
         "  </component>\n"
         "</package>\n";
}

// What a test window does in its hooks, set by the test.
struct Hooks {
  std::function<void(tangent::WindowExtend&)> onInit, onShown, onHide;
  int inits = 0;
};
inline Hooks* g_hooks = nullptr;

template <int N>
class TestWindow : public tangent::GameWindow<plat::ui::GComponent> {
 protected:
  void InitControl() override {
    if (!g_hooks) return;
    ++g_hooks->inits;
    if (g_hooks->onInit) g_hooks->onInit(*this);
  }
  void OnShown() override {
    tangent::GameWindow<plat::ui::GComponent>::OnShown();
    if (g_hooks && g_hooks->onShown) g_hooks->onShown(*this);
  }
  void OnHide() override {
    if (g_hooks && g_hooks->onHide) g_hooks->onHide(*this);
    tangent::GameWindow<plat::ui::GComponent>::OnHide();
  }
};

// A window that is not full screen: never occluded.
class PlainWindow : public tangent::WindowExtend {
 public:
  PlainWindow() { fitType = tangent::FitScreen::FullScreen; }
};

inline tangent::SkinType FrameOf(const std::string& package) {
  return {typeid(plat::ui::GComponent), [package] {
            return std::dynamic_pointer_cast<plat::ui::GComponent>(plat::ui::UIPackage::CreateObject(package, "Frame"));
          }};
}
inline tangent::BinderType NoBinder() { return {typeid(void), [] {}}; }

class FrameworkTest : public EngineTest {
 protected:
  FrameworkTest() {
    for (auto [id, name] : {std::pair{"tsalpha1", "Alpha"}, {"tsbeta01", "Beta"}, {"tsgamma1", "Gamma"}, {"tsroot01", "Root"}})
      dir.Write(std::string("UI/") + name + ".xml", FramePackage(id, name));
    g_hooks = &hooks;
    tangent::UIStacker::reportScreen() = [this](const std::string& name) { screens.push_back(name); };
  }
  ~FrameworkTest() override {
    g_hooks = nullptr;
  }
  // LOST, WIN and SETTING as three full-screen windows of their own packages, FULL_ROOT plain.
  void RegisterThree() {
    tangent::WindowManager::Register(tangent::WindowId::LOST, "Alpha", NoBinder(), FrameOf("Alpha"), tangent::WindowOf<TestWindow<1>>(), false);
    tangent::WindowManager::Register(tangent::WindowId::WIN, "Beta", NoBinder(), FrameOf("Beta"), tangent::WindowOf<TestWindow<2>>(), false);
    tangent::WindowManager::Register(tangent::WindowId::SETTING, "Gamma", NoBinder(), FrameOf("Gamma"), tangent::WindowOf<TestWindow<3>>(), false);
    tangent::WindowManager::Register(tangent::WindowId::FULL_ROOT, "Root", NoBinder(), FrameOf("Root"), tangent::WindowOf<PlainWindow>(), false);
  }
  bool Visible(tangent::WindowId id) {
    auto w = tangent::WindowManager::GetWindow(id);
    return w && w->isShowing() && w->visible();
  }
  PackagedFolder dir;
  Hooks hooks;
  LogRecorder log;
  std::vector<std::string> screens;
};

}  // namespace testkit
