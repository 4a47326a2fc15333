#pragma once
// A headless engine with a black-background camera at 100 pixels per world unit (the world
// origin is the centre of the 1280 x 720 frame), and read-back of the drawn frame.
#include <SDL.h>

#include <memory>

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "testkit/testkit.h"

namespace testkit {

struct Pixel {
  int r, g, b, a;
};

class Frame {
 public:
  explicit Frame(SDL_Surface* s) : surface_(s, SDL_FreeSurface) {}
  bool ok() const { return surface_ != nullptr; }
  Pixel At(int x, int y) const {
    auto* p = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;  // RGBA32: R, G, B, A bytes
    return {p[0], p[1], p[2], p[3]};
  }
  // The pixel under a world point for the fixture's camera.
  Pixel AtWorld(plat::Vec2 w) const { return At(static_cast<int>(640 + w.x * 100), static_cast<int>(360 - w.y * 100)); }

 private:
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
};

class EffectsTest : public EngineTest {
 protected:
  EffectsTest() {
    auto& cam = scene().CreateObject("cam");
    cam.transform().SetLocalPosition({0, 0, -10});
    auto& c = cam.AddComponent<plat::Camera>();
    c.orthographicSize = 3.6f;  // 720 px show 7.2 units
    c.backgroundColor = plat::Color::Black();
  }
  Frame Draw() {
    engine().Render();
    return Frame(engine().graphics().ReadPixels());
  }
  // Runs one frame that also draws, and returns what it drew.
  Frame StepAndDraw() {
    engine().RequestRender();
    engine().Step();
    return Frame(engine().graphics().ReadPixels());
  }
};

}  // namespace testkit
