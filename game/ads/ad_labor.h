#pragma once
// The game's ad policy: which scenes are preloaded at start, how an interstitial between levels
// is asked for, and the video-availability event on the bus.
#include <functional>
#include <string>

namespace tangent::Ad {

class AdLabor {
 public:
  static void OnAppStartCheck();
  // Shows the between-levels interstitial when one is ready, otherwise asks for one.
  static void ShowInsertAD();
  static void OnHintClose();
  static void OnVideoStateChange(bool avaiable);
  static void GameStartCheck(int name);
  static void MayCauseGameBack();
  static void OnVideoClose();
  // What a revive or skip button does: with no video ready, a load and the no-ad tip; the show is
  // asked for either way, so `done` always hears whether the reward was earned.
  static void ShowVideoOrTip(const std::string& sceneName, std::function<void(bool)> done);

  static bool& hasInit();
  static bool& _gameOpBack();
  static double& _lastVideoClose();
};

}  // namespace tangent::Ad
