/*
 * Answers game code's questions about the display and keeps its orientation, autorotation and
 * sleep choices. Size and full screen go straight to the current engine's graphics, while the
 * other choices are stored in a module of that engine, reached through settings(). With no engine
 * running, sizes read 0, full-screen requests are dropped and the stored choices go to one
 * fallback shared by the whole process.
 */
#include "platform/app/screen.h"

#include <SDL.h>

#include "platform/app/engine.h"
#include "platform/device/device_info.h"

namespace plat {
namespace {

struct Settings {
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  bool left = true, right = true, portrait = false, upsideDown = false;
  int sleepTimeout = SleepTimeout::NeverSleep;
};

// The settings belong to the run: each engine starts with the defaults.
struct ScreenSettings : Module {
  Settings settings;
};

// Looks the engine up on each call, so the reference should be used at once and not kept: the next
// engine has its own Settings.
Settings& settings() {
  if (Engine* e = Engine::Current()) return e->module<ScreenSettings>().settings;
  static Settings outsideAnyRun;  // tools that ask without an engine
  return outsideAnyRun;
}

}  // namespace

const char* ScreenOrientationName(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::Portrait: return "Portrait";
    case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight: return "LandscapeRight";
    case ScreenOrientation::AutoRotation: return "AutoRotation";
  }
  // Reached only by a value outside the enum, such as one cast from a number.
  return "?";
}

int Screen::width() { return Engine::Current() ? Engine::Current()->graphics().width() : 0; }
int Screen::height() { return Engine::Current() ? Engine::Current()->graphics().height() : 0; }

float Screen::dpi() {
  Engine* e = Engine::Current();
  return Device::Display(e ? e->graphics().window() : nullptr).dpi;
}

bool Screen::fullScreen() { return Engine::Current() && Engine::Current()->graphics().fullScreen(); }
void Screen::SetFullScreen(bool on) {
  if (Engine::Current()) Engine::Current()->graphics().SetFullScreen(on);
}

ScreenOrientation Screen::orientation() { return settings().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { settings().orientation = o; }
void Screen::SetAutorotate(bool left, bool right, bool portrait, bool upsideDown) {
  settings().left = left;
  settings().right = right;
  settings().portrait = portrait;
  settings().upsideDown = upsideDown;
}
bool Screen::autorotateToLandscapeLeft() { return settings().left; }
bool Screen::autorotateToLandscapeRight() { return settings().right; }
bool Screen::autorotateToPortrait() { return settings().portrait; }
bool Screen::autorotateToPortraitUpsideDown() { return settings().upsideDown; }

int Screen::sleepTimeout() { return settings().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) {
  settings().sleepTimeout = timeout;
  // Only NeverSleep (-1) passes true. SystemSetting (-2) and a timeout such as 30 both pass false,
  // though sleepTimeout() still reports the exact value stored.
  if (Engine::Current()) Engine::Current()->SetScreenNeverSleeps(timeout == SleepTimeout::NeverSleep);
}

}  // namespace plat
