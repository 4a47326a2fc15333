/*
 * Keeps a button's title, icon, pressed and selected state in its own fields and pushes them to
 * the named children and the controller when those exist. The fields can therefore be set before
 * the children are there; LinkChildren then brings both sides together.
 */
#include "platform/ui/gbutton.h"

#include "platform/ui/controller.h"
#include "platform/ui/gloader.h"
#include "platform/ui/gtextfield.h"
#include "platform/ui/ui_config.h"
#include "platform/ui/ui_sound.h"

namespace plat::ui {

GButton::GButton() = default;

void GButton::SetTitle(const std::string& title) {
  title_ = title;
  if (auto* t = GetChild<GTextField>("title")) t->SetText(title);
}

void GButton::SetIcon(const std::string& url) {
  icon_ = url;
  if (auto* l = GetChild<GLoader>("icon")) l->SetURL(url);
}

void GButton::SetSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  UpdateState();
}

void GButton::UpdateState() {
  // Either flag is enough for "down", so a selected button stays down when the touch ends.
  if (Controller* c = GetController("button")) c->SetSelectedPage(pressed_ || selected_ ? "down" : "up");
}

void GButton::HandleTouchBegin(EventContext&) {
  pressed_ = true;
  UpdateState();
}

void GButton::HandleTouchEnd(EventContext&) {
  pressed_ = false;
  UpdateState();
}

void GButton::HandleClick(EventContext&) {
  if (soundEnabled) UISound::Play(sound.empty() ? UIConfig::Get().buttonSound : sound, soundVolume < 0 ? UIConfig::Get().buttonSoundVolume : soundVolume);
  if (mode == ButtonMode::Check) SetSelected(!selected_);
}

void GButton::LinkChildren() {
  // A title set earlier wins over the child's own text; only an empty one is filled from the
  // child.
  if (title_.empty())
    if (auto* t = GetChild<GTextField>("title")) title_ = t->text();
  if (!title_.empty()) SetTitle(title_);
  if (!icon_.empty()) SetIcon(icon_);
  UpdateState();
}

}  // namespace plat::ui
