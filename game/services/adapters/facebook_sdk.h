#pragma once
// The social side of the bridge: starts the social SDK with the build's keys (settings, never
// logged), reports app activation, and fetches the deferred app link, which goes out as
// TET_FB_DEEP_LINK_URL. Then TET_FB_INIT_COMPLETE. Coming back to the foreground repeats the
// activation and the link fetch (the SDK delivers a link only once per installation).
namespace tangent::ThirdInnerSdk {

class FacebookSDK {
 public:
  void Init();
  void OnActive();
  // The SDK's init callback, on the main thread.
  void OnInitComplete();
  void Logout() {}

  bool _isIDFAPermision = false;

 private:
  void OnInitSuccess();
};

}  // namespace tangent::ThirdInnerSdk
