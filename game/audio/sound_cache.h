#pragma once
// Clips loaded once at start-up: the UI click ("Sound/button_click", filled in by start-up when
// it arrives) and the one-minute signal ("Sound/one_min_passed", requested by Init).
#include "platform/audio/audio_clip.h"

namespace tangent {

struct SoundCache {
  static inline plat::AudioClipPtr click;
  static inline plat::AudioClipPtr clock;

  // Once per engine run: requests "Sound/one_min_passed" asynchronously into `clock`. When
  // that run ends both clips are dropped and the cache waits for the next run's Init.
  static void Init();
  static bool hasInit() { return _hasInit; }

 private:
  static inline bool _hasInit = false;
};

}  // namespace tangent
