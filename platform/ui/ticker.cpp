/*
 * Objects join the kit's list when they start and leave a null when they stop or are destroyed;
 * TickAll sweeps the nulls out after its pass.
 */
#include "platform/ui/ticker.h"

#include <algorithm>
#include <vector>

#include "platform/ui/ui_kit.h"

namespace plat::ui {

Tickable::~Tickable() { StopTicking(); }

void Tickable::StartTicking() {
  if (ticking_) return;
  ticking_ = true;
  kit_ = &UIKit::Get();
  kit_->ticking.push_back(this);
}

void Tickable::StopTicking() {
  if (!ticking_) return;
  ticking_ = false;
  auto& a = kit_->ticking;
  // Erasing here would shift later entries under a TickAll in progress and make it skip one.
  std::replace(a.begin(), a.end(), static_cast<Tickable*>(this), static_cast<Tickable*>(nullptr));
  kit_ = nullptr;
}

void Ticker::TickAll(float dt) {
  auto& a = UIKit::Get().ticking;
  for (size_t i = 0; i < a.size(); ++i)  // ticks may add (appended) or stop (nulled) others
    if (Tickable* t = a[i]) t->Tick(dt);
  std::erase(a, nullptr);
}

int Ticker::count() {
  auto& a = UIKit::Get().ticking;
  return static_cast<int>(std::count_if(a.begin(), a.end(), [](Tickable* t) { return t; }));
}

}  // namespace plat::ui
