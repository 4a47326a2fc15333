#include "platform/ui/ticker.h"

#include <algorithm>
#include <vector>

#include "platform/ui/gtween.h"
#include "platform/ui/timers.h"

namespace plat::ui {
namespace {
std::vector<Tickable*>& Active() {
  static std::vector<Tickable*> active;
  return active;
}
}  // namespace

Tickable::~Tickable() { StopTicking(); }

void Tickable::StartTicking() {
  if (ticking_) return;
  ticking_ = true;
  Active().push_back(this);
}

void Tickable::StopTicking() {
  if (!ticking_) return;
  ticking_ = false;
  auto& a = Active();
  std::replace(a.begin(), a.end(), static_cast<Tickable*>(this), static_cast<Tickable*>(nullptr));
}

void Ticker::TickAll(float dt) {
  Timers::inst().Tick(dt);
  GTween::TickAll(dt);
  auto& a = Active();
  for (size_t i = 0; i < a.size(); ++i)  // ticks may add (appended) or stop (nulled) others
    if (Tickable* t = a[i]) t->Tick(dt);
  std::erase(a, nullptr);
}

int Ticker::count() { return static_cast<int>(std::count_if(Active().begin(), Active().end(), [](Tickable* t) { return t; })); }

}  // namespace plat::ui
