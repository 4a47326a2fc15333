#pragma once
// A whole game run from the first scene, in this process, for the screens' end-to-end tests:
// headless on the virtual clock, with its preferences on disk (so a second run is a restart),
// taps at window pixels or on a window's control, and screenshots. Screenshots go to the
// folder named by TANGENT_SHOTS_DIR when it is set (to look at them), else into the run's
// temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/gameplay/ball.h"
#include "game/gameplay/fight.h"
#include "game/ui/framework/window_extend.h"
#include "game/ui/framework/window_manager.h"
#include "game/ui/windows/window_classes.h"
#include "platform/app/engine.h"
#include "platform/app/graphics.h"
#include "platform/ui/gobject.h"
#include "testkit/scripted_game.h"
#include "testkit/testkit.h"

namespace testkit {

class ScreensRun {
 public:
  // A window of `width` x `height` pixels, or the tests' default size with 0.
  explicit ScreensRun(const std::filesystem::path& dataDir, int width = 0, int height = 0) {
    plat::EngineConfig c = plat::EngineConfig::ForTests();
    c.memoryPreferences = false;
    c.dataDir = dataDir.string();
    if (width > 0 && height > 0) c.width = width, c.height = height;
    engine_ = std::make_unique<GameEngine>(c);
    engine_->LoadScene("Launch");
    Frames(2);
  }
  plat::Engine& engine() { return *engine_; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  // Steps until `done` holds, at most `frames` frames; whether it came to hold.
  bool Until(const std::function<bool()>& done, int frames = 1200) {
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    return done();
  }
  void Tap(plat::Vec2 pixels) {
    engine_->input().PointerDown(pixels);
    Frames(1);
    engine_->input().PointerUp(pixels);
    Frames(1);
  }
  // The centre of a control in window pixels.
  plat::Vec2 CentreOf(const plat::ui::GObject& o) {
    plat::Vec2 stage = o.LocalToGlobal({o.width() * 0.5f, o.height() * 0.5f});
    return stage * engine_->graphics().uiScale();
  }
  void TapOn(const plat::ui::GObject* o) {
    ASSERT_NE(o, nullptr);
    Tap(CentreOf(*o));
  }
  template <class W>
  std::shared_ptr<W> Window(tangent::WindowId id) {
    return std::dynamic_pointer_cast<W>(tangent::WindowManager::GetWindow(id));
  }
  bool Open(tangent::WindowId id) { return tangent::WindowManager::IsOpened(id); }
  void Shot(const std::string& name) {
    const char* dir = std::getenv("TANGENT_SHOTS_DIR");
    std::filesystem::path folder = dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    engine_->RequestRender();
    engine_->Render();
    EXPECT_TRUE(engine_->graphics().SavePng((folder / (name + ".png")).string())) << name;
  }

  // The home window's play button, and the level up and playing.
  void PlayFromHome() {
    ASSERT_TRUE(Until([&] { return Open(tangent::WindowId::MainHome); }));
    auto home = Window<tangent::MainHomeWindow>(tangent::WindowId::MainHome);
    ASSERT_NE(home, nullptr);
    TapOn(home->uiPanel->btnPlayGame);
    ASSERT_TRUE(Until([&] { return tangent::Fight::Instance() && tangent::Fight::Instance()->ball && tangent::Fight::Instance()->ball->isHit; }));
  }
  // A throw straight down from the left of the first circle; true when it cost a life. (A throw
  // can land on another circle instead; the callers throw again.)
  bool ThrowDown() {
    tangent::Fight* f = tangent::Fight::Instance();
    if (!f || !f->ball || !Until([&] { return f->ball->isHit; })) return false;
    Frames(40);  // past the ball's jump lock
    const int lives = f->ball->curLife;
    f->ball->PlaceOnOrbit(*f->_circleList.front(), 3.14159f);
    Tap({640, 360});
    return Until([&] { return f->ball->curLife < lives || Open(tangent::WindowId::LOST); }, 900);
  }
  void LoseAllLives() {
    tangent::Fight* f = tangent::Fight::Instance();
    ASSERT_TRUE(f && f->ball);
    // The last loss plays the death effect before the window opens.
    for (int i = 0; i < 12 && f->ball->curLife > 0 && !Open(tangent::WindowId::LOST); ++i) ThrowDown();
    ASSERT_TRUE(Until([&] { return Open(tangent::WindowId::LOST); }, 600));
    Frames(30);  // the window's show animation
  }

 private:
  std::unique_ptr<StandardEngine> engine_;
};

}  // namespace testkit
