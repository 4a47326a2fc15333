#pragma once
// The ids of the game's windows (the key of every window operation) and the layout and
// animation choices a window makes. Only the ids that WinTool registers have a window; the
// others are names the framework knows and refuses with a warning.
#include <cstdint>
#include <string>

namespace tangent {

enum class WindowId : std::int32_t {
  FULL_ROOT = 0,
  PRELOAD = 1,
  MainHome = 2,
  WIN = 3,
  LOST = 4,
  RESTART = 5,
  SETTING = 6,
  EVALUATE = 7,
  COMMON = 8,
  CONTACT_US = 9,
  INFO_TIP = 10,
  ASK = 11,
  CONFIRM = 12,
  FLASH_TIP = 13,
  WIN_SWEEP = 14,
  LOBBY = 15,
  GAME_PLAY = 16,
  DIFF_SETTLE = 17,
  DIFF_FAIL = 18,
  PAUSE = 19,
  BOXS_RWD = 20,
  RATE_US = 21,
  FULL_TIPS = 22,
  TOUCH_BLOCK = 23,
  FULL_GUIDE = 24,
  AD_RECT = 25,
  MORE_COIN_ASK = 26,
};

enum class FitScreen : std::int32_t { None = 0, Center = 1, FullScreen = 2 };
enum class FadeInType : std::int32_t { None = 0, ScaleIn = 1, UpIn = 2, DownIn = 3, LeftIn = 4, RightIn = 5 };
enum class FadeOutType : std::int32_t { None = 0, ScaleOut = 1, UpOut = 2, DownOut = 3, LeftOut = 4, RightOut = 5, AlphaOut = 6 };

// Names as the logs show them ("LOST", "FullScreen"); a value outside the enumeration reads as
// its number.
std::string WindowIdName(WindowId id);
std::string FitScreenName(FitScreen fit);
std::string FadeInTypeName(FadeInType type);
std::string FadeOutTypeName(FadeOutType type);

}  // namespace tangent
