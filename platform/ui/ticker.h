#pragma once
// The kit's per-frame clock: things that animate (transitions, scrolling) join while they
// move and leave when they stop, so an idle interface costs nothing per frame. The root
// ticks it once per frame, after the scene's Update, with unscaled time (a paused game's
// interface still animates).
namespace plat::ui {

class Tickable {
 public:
  virtual ~Tickable();
  virtual void Tick(float dt) = 0;
  void StartTicking();
  void StopTicking();
  bool ticking() const { return ticking_; }

 private:
  bool ticking_ = false;
};

namespace Ticker {
void TickAll(float dt);  // timers, tweens, then every ticking object
int count();
}  // namespace Ticker

}  // namespace plat::ui
