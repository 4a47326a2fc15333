#pragma once
// Game controllers as the engine's event pump sees them. SDL's controller subsystem starts only
// when a game asks for pads (Input::UseGamepads), so a run that never reads them pays nothing
// for the device scan. Controllers open as SDL reports them (those plugged in before the start
// are reported as added too) and close with the subsystem.
union SDL_Event;

namespace plat {

class InputState;

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts the controller subsystem once; false when SDL cannot (the run then has no pads).
  bool Open();
  // Closes the controllers and the subsystem (before SDL_Quit; the destructor does it too).
  void Close();
  bool open() const { return open_; }
  // Reads a controller event into the input state; false for any other event.
  bool Handle(const SDL_Event& ev, InputState& input);

 private:
  bool open_ = false;
};

}  // namespace plat
