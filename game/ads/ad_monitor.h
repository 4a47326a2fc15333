#pragma once
// Counters of ads on screen and shown this run, and the group cool-down timers. A timer is kept
// per cool-down length (whole seconds), so groups with the same cool-down throttle each other.
// At deployment each timer is set to its own length, so a group with cool-down C first shows at
// ad clock 2·C.
#include "game/ads/ad_def.h"

namespace tangent::Ad {

class AdMonitor {
 public:
  static void OnUnitShow(AD_TYPE type);
  static void OnUnitClose(AD_TYPE type);
  static void OnGroupInit(int itvSec);
  static void OnGroupShow(int itvSec);
  static void OnGroupClose(int itvSec);
  static bool InGlobalGroupShowCD(int itvSec);

  static int VideoShowingCnt();
  static int InterstitialShowingCnt();
  static int VideoShowedCnt();
  static int InterstitialShowedCnt();
  static int NativeShowedCnt();
  static float LastVideoOpenSec();
  static float LastVideoCloseSec();
  static float LastItstOpenSec();
  static float LastItstCloseSec();
};

}  // namespace tangent::Ad
