/*
 * Turns the window framework's enum values into the text the logs print, by using each value as an
 * index into a table of names. The tables rely on the enums counting up from zero without gaps, so
 * a new enum value needs its name at the same position and a larger array size.
 */
#include "game/ui/framework/window_id.h"

#include <array>

namespace tangent {

namespace {
template <std::size_t N>
std::string NameIn(const std::array<const char*, N>& names, std::int32_t value) {
  // For a FitScreen (N = 3), value 2 gives "FullScreen", while 3 or -1 fails the range test and
  // reads as "3" or "-1".
  if (value >= 0 && static_cast<std::size_t>(value) < N) return names[static_cast<std::size_t>(value)];
  return std::to_string(value);
}
}  // namespace

std::string WindowIdName(WindowId id) {
  static constexpr std::array<const char*, 27> kNames = {
      "FULL_ROOT", "PRELOAD", "MainHome", "WIN", "LOST", "RESTART", "SETTING", "EVALUATE", "COMMON",
      "CONTACT_US", "INFO_TIP", "ASK", "CONFIRM", "FLASH_TIP", "WIN_SWEEP", "LOBBY", "GAME_PLAY",
      "DIFF_SETTLE", "DIFF_FAIL", "PAUSE", "BOXS_RWD", "RATE_US", "FULL_TIPS", "TOUCH_BLOCK",
      "FULL_GUIDE", "AD_RECT", "MORE_COIN_ASK"};
  return NameIn(kNames, static_cast<std::int32_t>(id));
}

std::string FitScreenName(FitScreen fit) {
  static constexpr std::array<const char*, 3> kNames = {"None", "Center", "FullScreen"};
  return NameIn(kNames, static_cast<std::int32_t>(fit));
}

std::string FadeInTypeName(FadeInType type) {
  static constexpr std::array<const char*, 6> kNames = {"None", "ScaleIn", "UpIn", "DownIn", "LeftIn", "RightIn"};
  return NameIn(kNames, static_cast<std::int32_t>(type));
}

std::string FadeOutTypeName(FadeOutType type) {
  static constexpr std::array<const char*, 7> kNames = {"None", "ScaleOut", "UpOut", "DownOut", "LeftOut", "RightOut", "AlphaOut"};
  return NameIn(kNames, static_cast<std::int32_t>(type));
}

}  // namespace tangent
