#pragma once
// A headless engine with the UI root, a small test package in memory, and helpers that press
// the pointer on the root the way the engine's dispatch does.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/input.h"
#include "platform/ui/groot.h"
#include "platform/ui/object_factory.h"
#include "platform/ui/string_table.h"
#include "platform/ui/timers.h"
#include "platform/ui/ui_package.h"
#include "testkit/testkit.h"

namespace testkit {

// Row: 200 x 50 with a label. Btn: a button with a "button" controller. Panel: a controller
// "state" with gears on "ok", a looping list of Rows 150 high, a transition "fade".
inline const char* kTestPackage = R"(<package id="tk00test" name="TestKit">
  <component id="c0" name="Row" width="200" height="50">
    <graph name="bg" width="200" height="50" color="#336699"/>
    <text name="label" width="200" height="50" text="row" size="20"/>
  </component>
  <component id="c1" name="Btn" type="button" width="100" height="40">
    <controller name="button" pages="up,down"/>
    <graph name="bg" width="100" height="40" color="#FFFFFF">
      <gear type="alpha" controller="button" values="1=0.5"/>
    </graph>
    <text name="title" id="title" width="100" height="40" text="OK"/>
  </component>
  <component id="c2" name="Panel" width="400" height="300">
    <controller name="state" pages="a,b"/>
    <graph name="bg" width="400" height="300" relations="size"/>
    <text name="caption" x="10" y="250" width="300" height="30" text="Hello"/>
    <component name="ok" src="c1" x="10" y="10" title="Go">
      <gear type="display" controller="state" pages="1"/>
      <gear type="xy" controller="state" values="1=50,60"/>
    </component>
    <list name="lst" x="200" y="50" width="200" height="150" defaultItem="c0" virtual="true" loop="true"/>
    <transition name="fade">
      <item time="0" duration="1" target="bg" type="alpha" from="0" to="1" ease="Linear"/>
      <item time="0.5" duration="0.5" target="caption" type="scale" from="1,1" to="2,2" ease="Linear"/>
      <item time="1" target="caption" type="visible" from="true" to="false"/>
    </transition>
  </component>
</package>)";

class UiTest : public EngineTest {
 protected:
  UiTest() {
    std::string error;
    pkg = plat::ui::UIPackage::AddPackageFromText("UI/TestKit", kTestPackage, &error);
    EXPECT_NE(pkg, nullptr) << error;
  }
  plat::ui::GRoot& root() { return plat::ui::GRoot::inst(); }
  // Pointer events at stage (design) positions, as the engine hands them to the root.
  bool Pointer(plat::PointerEvent::Type type, plat::Vec2 stage, int id = 0) {
    plat::PointerEvent ev;
    ev.type = type;
    ev.position = stage * root().contentScale();
    ev.pointerId = id;
    return root().OnPointer(ev);
  }
  bool Down(plat::Vec2 p) { return Pointer(plat::PointerEvent::Type::Down, p); }
  bool Move(plat::Vec2 p) { return Pointer(plat::PointerEvent::Type::Drag, p); }
  bool Up(plat::Vec2 p) { return Pointer(plat::PointerEvent::Type::Up, p); }
  bool Tap(plat::Vec2 p) {
    bool taken = Down(p);
    Up(p);
    return taken;
  }
  // A drag from a to b in `steps` moves, one frame each.
  void Drag(plat::Vec2 a, plat::Vec2 b, int steps) {
    Down(a);
    for (int i = 1; i <= steps; ++i) {
      Frames(1);
      Move(plat::Vec2::Lerp(a, b, static_cast<float>(i) / steps));
    }
    Up(b);
  }
  plat::ui::UIPackage* pkg = nullptr;
};

}  // namespace testkit
