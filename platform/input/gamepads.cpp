/*
 * Turns SDL controller events into pad button state. Once Open has started the subsystem, Handle
 * opens a device when SDL reports it as added, and passes button events to InputState by button
 * number alone, so several pads share one set of buttons.
 */
#include "platform/input/gamepads.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace plat {

static_assert(PadButtons::A == SDL_CONTROLLER_BUTTON_A);

Gamepads::~Gamepads() { Close(); }

void Gamepads::Close() {
  // Quitting the subsystem closes the controllers it opened.
  if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  open_ = false;
}

bool Gamepads::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Info(std::string("Game controllers are not available: ") + SDL_GetError());
    return false;
  }
  open_ = true;
  return true;
}

bool Gamepads::Handle(const SDL_Event& ev, InputState& input) {
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // In an added event `which` is a device index, as this call expects, not an instance id.
      if (open_) SDL_GameControllerOpen(ev.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      input.PadButtonDown(ev.cbutton.button);
      return true;
    case SDL_CONTROLLERBUTTONUP:
      input.PadButtonUp(ev.cbutton.button);
      return true;
    default:
      return false;
  }
}

}  // namespace plat
