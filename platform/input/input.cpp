/*
 * Keeps the pointer, touch, key and pad state that game code reads during a frame. BeginFrame
 * drops the last frame's edges and ended touches while held state carries over, so it has to run
 * before the new frame's events are fed in. Button 0 doubles as a touch, which PointerDown must
 * begin before a drag or an up is reported for it.
 */
#include "platform/input/input.h"

#include <SDL_keycode.h>

#include <algorithm>

namespace plat {

// Game code names keys without SDL; the names are SDL's keycodes.
static_assert(Keys::Escape == SDLK_ESCAPE && Keys::Return == SDLK_RETURN && Keys::Space == SDLK_SPACE &&
              Keys::Backquote == SDLK_BACKQUOTE && Keys::Delete == SDLK_DELETE && Keys::Z == SDLK_z && Keys::F1 == SDLK_F1 &&
              Keys::F11 == SDLK_F11 && Keys::LeftCtrl == SDLK_LCTRL && Keys::LeftShift == SDLK_LSHIFT &&
              Keys::RightCtrl == SDLK_RCTRL && Keys::RightShift == SDLK_RSHIFT);

void InputState::BeginFrame() {
  events_.clear();
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  keysDown_.clear();
  keysUp_.clear();
  padDown_.clear();
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}

Touch* InputState::FindTouch(int id) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
  return it == touches_.end() ? nullptr : &*it;
}

void InputState::PointerDown(Vec2 pos, int pointerId, int button) {
  bool isTouch = button == 0;
  // A finger already tracked passes and starts again at Began. An ended touch still counts here
  // until the next BeginFrame removes it.
  if (isTouch && !multiTouch && !touches_.empty() && !FindTouch(pointerId)) return;  // one finger only
  pointer_ = pos;
  if (button >= 0 && button < 3) {
    held_[button] = true;
    down_[button] = true;
  }
  if (isTouch) {
    if (Touch* t = FindTouch(pointerId)) *t = {pointerId, pos, TouchPhase::Began};
    else touches_.push_back({pointerId, pos, TouchPhase::Began});
  }
  events_.push_back({PointerEvent::Type::Down, pos, pointerId, button});
}

void InputState::PointerMove(Vec2 pos, int pointerId) {
  Touch* t = FindTouch(pointerId);
  if (!t && !multiTouch && !touches_.empty()) return;
  pointer_ = pos;
  if (t) {
    t->position = pos;
    // A finger that lands and moves within one frame stays Began, so the start of the touch isn't
    // lost.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    events_.push_back({PointerEvent::Type::Drag, pos, pointerId, 0});
  }
}

void InputState::PointerUp(Vec2 pos, int pointerId, int button) {
  bool isTouch = button == 0;
  Touch* t = isTouch ? FindTouch(pointerId) : nullptr;
  if (isTouch && !t) return;  // a finger we never reported
  pointer_ = pos;
  if (button >= 0 && button < 3) {
    held_[button] = false;
    up_[button] = true;
  }
  if (t) {
    t->position = pos;
    t->phase = TouchPhase::Ended;
  }
  events_.push_back({PointerEvent::Type::Up, pos, pointerId, button});
}

void InputState::KeyDown(KeyCode key) {
  // Insert reports false for a key already held, so repeated downs make no second down edge.
  if (keysHeld_.insert(key).second) keysDown_.insert(key);
}

void InputState::KeyUp(KeyCode key) {
  if (keysHeld_.erase(key)) keysUp_.insert(key);
}

void InputState::PadButtonDown(int button) {
  if (padHeld_.insert(button).second) padDown_.insert(button);
}

void InputState::PadButtonUp(int button) { padHeld_.erase(button); }

// Works as if everything were let go in this frame: buttons and keys get their up edges, and
// touches stay listed as Ended until the next BeginFrame.
void InputState::ReleaseAll() {
  for (int b = 0; b < 3; ++b)
    if (held_[b]) { held_[b] = false; up_[b] = true; }
  for (KeyCode k : keysHeld_) keysUp_.insert(k);
  keysHeld_.clear();
  padHeld_.clear();
  for (Touch& t : touches_) t.phase = TouchPhase::Ended;
}

}  // namespace plat
