#pragma once
// Stand-in for the social SDK: initialise with the app's keys, report app activation, and hand
// over the deferred app link the install came from.
//
// Like the real SDK, initialisation needs an app id made of digits and a client token; without
// them the init callback still comes, and IsInitialized() stays false. The deferred link is
// delivered at most once per installation: the preference store remembers that it was (key
// kLinkDeliveredKey), and later fetches answer with an empty link. Callbacks arrive on a worker
// thread. The keys are never written to the log.
#include <atomic>
#include <functional>
#include <string>

#include "platform/sdk/worker.h"

namespace plat {
class Preferences;
}

namespace plat::sdk::facebook {

struct InitParams {
  std::string appId;
  std::string clientToken;
  bool cookie = true;
  bool logging = true;
  bool status = true;
  bool xfbml = false;
  bool frictionlessRequests = true;
  std::string javascriptSDKLocale = "en_US";
};

struct AppLinkResult {
  std::string url;    // empty when there is no deferred link
  std::string error;  // empty on success
};

class FB {
 public:
  static constexpr const char* kLinkDeliveredKey = "fb_deferred_link_delivered";

  // `deferredAppLink` is the link this installation came from ("" for none); `prefs` keeps
  // whether it was delivered.
  FB(std::string deferredAppLink, Preferences& prefs) : link_(std::move(deferredAppLink)), prefs_(prefs) {}

  void Init(const InitParams& params, std::function<void()> onInitComplete);
  bool IsInitialized() const { return initialized_.load(); }
  // Install and open reporting; ignored (with a warning) before initialisation.
  void ActivateApp();
  int activations() const { return activations_.load(); }
  void FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> done);

  void WaitIdle() { worker_.WaitIdle(); }
  void WaitDue() { worker_.WaitDue(); }

 private:
  const std::string link_;
  Preferences& prefs_;
  std::atomic<bool> initialized_{false};
  std::atomic<int> activations_{0};
  Worker worker_;  // last: its threads stop before the state above goes
};

}  // namespace plat::sdk::facebook
