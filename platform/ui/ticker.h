#pragma once
// The kit's per-frame clock: things that animate (transitions, scrolling) join while they
// move and leave when they stop, so an idle interface costs nothing per frame. The root
// ticks it once per frame, after the scene's Update, with unscaled time (a paused game's
// interface still animates). The kit's timers and tweens run on the engine's tween kit.
namespace plat::ui {

class UIKit;

class Tickable {
 public:
  virtual ~Tickable();
  virtual void Tick(float dt) = 0;
  void StartTicking();
  void StopTicking();
  bool ticking() const { return ticking_; }

 private:
  friend class UIKit;
  void Detach() { ticking_ = false, kit_ = nullptr; }  // the kit it ticked in ends
  bool ticking_ = false;
  UIKit* kit_ = nullptr;  // the kit whose list holds it while ticking
};

namespace Ticker {
void TickAll(float dt);  // every ticking object of the running engine's kit
int count();
}  // namespace Ticker

}  // namespace plat::ui
