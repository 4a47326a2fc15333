#pragma once
// Screen settings as game code sets them at start-up. On the desktop the orientation is the
// landscape window itself: the values are kept and reported, and nothing rotates.
namespace plat {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
const char* ScreenOrientationName(ScreenOrientation orientation);

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

namespace Screen {
int width();   // pixels of the drawing area
int height();
float dpi();   // 0 when unknown
bool fullScreen();
void SetFullScreen(bool on);

ScreenOrientation orientation();
void SetOrientation(ScreenOrientation orientation);
// Which orientations automatic rotation may choose.
void SetAutorotate(bool landscapeLeft, bool landscapeRight, bool portrait, bool portraitUpsideDown);
bool autorotateToLandscapeLeft();
bool autorotateToLandscapeRight();
bool autorotateToPortrait();
bool autorotateToPortraitUpsideDown();

// NeverSleep keeps the screen saver off while the game runs; SystemSetting lets it act.
int sleepTimeout();
void SetSleepTimeout(int timeout);
}  // namespace Screen

}  // namespace plat
