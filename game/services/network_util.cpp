/*
 * Reachability is answered either by asking the platform now or from a stored flag that only
 * UpdateCache refreshes; a failed live check can hand a tip key to an installed callback.
 */
#include "game/services/network_util.h"

#include "game/core/run_singleton.h"
#include "platform/core/log.h"
#include "platform/sdk/network_reachability.h"

namespace tangent {
namespace {

struct NetworkState : RunSingleton<NetworkState> {
  // False until the first UpdateCache, even when the network is up.
  bool IsAvaiableCache = false;
  calleeStr2Void showTips;
};

}  // namespace

bool NetworkUtil::IsNetworkAvaiable(bool tipsOnFail) {
  if (plat::sdk::NetworkReachable()) return true;
  if (tipsOnFail) {
    calleeStr2Void& tips = showTips();
    if (tips) tips(TIPS_KEY);
    else plat::Log::Warning(std::string("@NetworkUtil no network, and nothing shows the tip ") + TIPS_KEY);
  }
  return false;
}

void NetworkUtil::UpdateCache() { NetworkState::inst().IsAvaiableCache = plat::sdk::NetworkReachable(); }
bool NetworkUtil::IsAvaiableCache() { return NetworkState::inst().IsAvaiableCache; }
calleeStr2Void& NetworkUtil::showTips() { return NetworkState::inst().showTips; }

}  // namespace tangent
