/*
 * Holds one opener per engine run for the no-ad tip; setting another replaces it, and an empty one
 * brings back the log line.
 */
#include "game/ads/ad_windows.h"

#include "game/core/per_run.h"
#include "platform/core/log.h"

namespace tangent::Ad::AdWindows {
namespace {
struct Openers {
  std::function<void()> noAdTip;
};
PerRun<Openers> _openers;
}  // namespace

void SetNoAdTipOpener(std::function<void()> opener) { _openers.get().noAdTip = std::move(opener); }

void OpenNoAdTip() {
  if (auto& open = _openers.get().noAdTip) open();
  else plat::Log::Info("@AdWindows no ad can be shown now (no tip window is wired)");
}

}  // namespace tangent::Ad::AdWindows
