/*
 * Keeps the counts and times of shown ads, and answers whether a cool-down length is still
 * running. A unit's show and close come in as a pair, so the on-screen counts rise and fall
 * together while the shown totals only grow. The cool-down timers are a separate path, fed by the
 * group calls and read by InGlobalGroupShowCD.
 */
#include "game/ads/ad_monitor.h"

#include <map>

#include "game/ads/ad_util.h"
#include "game/core/per_run.h"

namespace tangent::Ad {
namespace {
struct Counters {
  int videoShowing = 0, itstShowing = 0;
  int videoShowed = 0, itstShowed = 0, nativeShowed = 0;
  float lastVideoOpen = 0, lastVideoClose = 0, lastItstOpen = 0, lastItstClose = 0;
  // Key: cool-down length in seconds. Value: the ad clock at the last show or close of a group
  // with that length.
  std::map<int, float> _dictGlobalGroupLastShowSec;
};
PerRun<Counters> _counters;
Counters& C() { return _counters.get(); }
bool IsInterstitial(AD_TYPE t) { return t == AD_TYPE::INTERSTITIAL || t == AD_TYPE::NATIVE_INTERSTITIAL; }
float Now() { return ADUtil::realtimeSinceStartup(); }
}  // namespace

void AdMonitor::OnUnitShow(AD_TYPE type) {
  Counters& c = C();
  if (IsInterstitial(type)) {
    ++c.itstShowing;
    ++c.itstShowed;
    c.lastItstOpen = Now();
  } else if (type == AD_TYPE::VIDEO) {
    ++c.videoShowing;
    ++c.videoShowed;
    c.lastVideoOpen = Now();
  } else if (type == AD_TYPE::NATIVE) {
    ++c.nativeShowed;
  }
}

void AdMonitor::OnUnitClose(AD_TYPE type) {
  Counters& c = C();
  if (IsInterstitial(type)) {
    // A close without a matching show must not take the count below zero.
    if (c.itstShowing > 0) --c.itstShowing;
    c.lastItstClose = Now();
  } else if (type == AD_TYPE::VIDEO) {
    if (c.videoShowing > 0) --c.videoShowing;
    c.lastVideoClose = Now();
  }
}

void AdMonitor::OnGroupInit(int itvSec) {
  if (itvSec > 0) C()._dictGlobalGroupLastShowSec[itvSec] = static_cast<float>(itvSec);
}
void AdMonitor::OnGroupShow(int itvSec) {
  if (itvSec > 0) C()._dictGlobalGroupLastShowSec[itvSec] = Now();
}
// The close restarts the timer, so the wait counts from the end of the ad. With length 30, a show
// at 100 closed at 115 leaves the cool-down at 145, not 130.
void AdMonitor::OnGroupClose(int itvSec) {
  if (itvSec > 0) C()._dictGlobalGroupLastShowSec[itvSec] = Now();
}

bool AdMonitor::InGlobalGroupShowCD(int itvSec) {
  // Zero or less means no cool-down; the three calls above keep no timer for such lengths.
  if (itvSec < 1) return false;
  auto& timers = C()._dictGlobalGroupLastShowSec;
  auto it = timers.find(itvSec);
  // With no timer yet, the wait counts from clock zero: length 30 blocks until 30.
  if (it == timers.end()) return Now() < itvSec;
  return Now() - it->second < itvSec;
}

int AdMonitor::VideoShowingCnt() { return C().videoShowing; }
int AdMonitor::InterstitialShowingCnt() { return C().itstShowing; }
int AdMonitor::VideoShowedCnt() { return C().videoShowed; }
int AdMonitor::InterstitialShowedCnt() { return C().itstShowed; }
int AdMonitor::NativeShowedCnt() { return C().nativeShowed; }
float AdMonitor::LastVideoOpenSec() { return C().lastVideoOpen; }
float AdMonitor::LastVideoCloseSec() { return C().lastVideoClose; }
float AdMonitor::LastItstOpenSec() { return C().lastItstOpen; }
float AdMonitor::LastItstCloseSec() { return C().lastItstClose; }

}  // namespace tangent::Ad
