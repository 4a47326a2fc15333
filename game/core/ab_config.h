#pragma once
// Static switches of this build, fixed in code.
namespace tangent {

struct ABConfig {
  // When true, the full-screen banner root window opens before the preload window.
  static inline bool USE_BANNER = false;
  static inline bool HIDE_KEY_IN_CORRECT = true;
  static inline bool JOIN_GAME_ON_FIRST_INSTALL = true;
  static inline bool USE_SMOOTHING_LEVEL_DIFF = false;

  // Start-up calls it; the switches already hold their values, so there is nothing to do.
  static void Init() {}
};

}  // namespace tangent
