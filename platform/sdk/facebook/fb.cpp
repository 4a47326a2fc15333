/*
 * Gates the SDK's calls on one flag, initialized_, which an accepted Init raises from the worker
 * thread. Activations and link requests made before that are refused, so callers should wait for
 * Init's callback first.
 */
#include "platform/sdk/facebook/fb.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/storage/preferences.h"

namespace plat::sdk::facebook {
namespace {

bool ValidAppId(const std::string& id) {
  // all_of is true for an empty range, so emptiness needs its own test.
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void FB::Init(const InitParams& params, std::function<void()> onInitComplete) {
  bool ok = ValidAppId(params.appId) && !params.clientToken.empty();
  if (!ok)
    Log::Warning(std::string("@facebook init refused: ") +
                 (ValidAppId(params.appId) ? "the client token is empty" : "the app id is missing or not all digits"));
  worker_.Run([this, ok, done = std::move(onInitComplete)] {
    // Raised before the callback runs, so that the callback can already use ActivateApp. A later
    // refused Init does not lower it again.
    if (ok) initialized_.store(true);
    if (done) done();
  });
}

void FB::ActivateApp() {
  if (!IsInitialized()) {
    Log::Warning("@facebook ActivateApp before the SDK is initialised; ignored");
    return;
  }
  activations_.fetch_add(1);
}

void FB::FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> done) {
  AppLinkResult result;
  if (!IsInitialized()) {
    result.error = "the SDK is not initialised";
  } else if (!link_.empty() && prefs_.GetInt(kLinkDeliveredKey, 0) == 0) {
    // Marked before the answer goes out: a crash in the callback must not deliver it twice.
    prefs_.SetInt(kLinkDeliveredKey, 1);
    result.url = link_;
  }
  worker_.Run([result, done = std::move(done)] {
    if (done) done(result);
  });
}

}  // namespace plat::sdk::facebook
