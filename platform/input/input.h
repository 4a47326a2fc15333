#pragma once
// Pointer, touch and keyboard state as game code reads it during a frame. The mouse's left
// button acts as a single touch pointer (id 0); real touch screens report fingers. With
// multi-touch off (the game's setting) only the first finger down is reported.
// Positions are window pixels, origin top left, y down.
#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/math.h"

namespace plat {

using KeyCode = std::int32_t;  // SDL keycodes
namespace Keys {
inline constexpr KeyCode Escape = 27;  // also the back key
inline constexpr KeyCode Return = 13;
inline constexpr KeyCode Space = 32;
inline constexpr KeyCode Backquote = 96;
inline constexpr KeyCode Delete = 127;
inline constexpr KeyCode Z = 'z';
inline constexpr KeyCode F1 = (1 << 30) | 58;
inline constexpr KeyCode F11 = (1 << 30) | 68;
inline constexpr KeyCode LeftCtrl = (1 << 30) | 224;
inline constexpr KeyCode LeftShift = (1 << 30) | 225;
inline constexpr KeyCode RightCtrl = (1 << 30) | 228;
inline constexpr KeyCode RightShift = (1 << 30) | 229;
}  // namespace Keys

// A game controller's buttons, in SDL's numbering.
namespace PadButtons {
inline constexpr int A = 0;
}  // namespace PadButtons

struct PointerEvent {
  enum class Type { Down, Drag, Up };
  Type type = Type::Down;
  Vec2 position;   // window pixels
  int pointerId = 0;
  int button = 0;  // 0 left (or a finger), 1 right, 2 middle
};

enum class TouchPhase { Began, Moved, Stationary, Ended };
struct Touch {
  int fingerId = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

// The engine's input state: fed by the event pump and by automation scripts.
class InputState {
 public:
  void BeginFrame();
  void PointerDown(Vec2 pos, int pointerId = 0, int button = 0);
  void PointerMove(Vec2 pos, int pointerId = 0);
  void PointerUp(Vec2 pos, int pointerId = 0, int button = 0);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  void PadButtonDown(int button);
  void PadButtonUp(int button);
  // Forgets held buttons and keys (focus lost: their release may never arrive).
  void ReleaseAll();

  const std::vector<PointerEvent>& events() const { return events_; }
  bool button(int b) const { return b >= 0 && b < 3 && held_[b]; }
  bool buttonDown(int b) const { return b >= 0 && b < 3 && down_[b]; }
  bool buttonUp(int b) const { return b >= 0 && b < 3 && up_[b]; }
  Vec2 pointerPosition() const { return pointer_; }
  bool key(KeyCode k) const { return keysHeld_.count(k) != 0; }
  bool keyDown(KeyCode k) const { return keysDown_.count(k) != 0; }
  bool keyUp(KeyCode k) const { return keysUp_.count(k) != 0; }
  bool padButton(int b) const { return padHeld_.count(b) != 0; }
  bool padButtonDown(int b) const { return padDown_.count(b) != 0; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool multiTouch = true;

 private:
  Touch* FindTouch(int id);
  std::vector<PointerEvent> events_;
  bool held_[3] = {}, down_[3] = {}, up_[3] = {};
  Vec2 pointer_;
  std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
  std::set<int> padHeld_, padDown_;  // any controller's buttons
  std::vector<Touch> touches_;
};

namespace Input {
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vec2 mousePosition();
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
// Starts reading game controllers (not in a headless run); until then pads report nothing.
void UseGamepads();
bool GetPadButton(int button);
bool GetPadButtonDown(int button);
int touchCount();
Touch GetTouch(int index);
bool multiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);
// This frame's pointer events, in arrival order.
const std::vector<PointerEvent>& pointerEvents();
}  // namespace Input

}  // namespace plat
