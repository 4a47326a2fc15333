#include "game/services/adapters/facebook_sdk.h"

#include "game/core/main_thread_dispatcher.h"
#include "game/services/third_event.h"
#include "game/services/third_sdk.h"
#include "platform/core/log.h"
#include "platform/sdk/stand_ins.h"

namespace tangent::ThirdInnerSdk {

using ThirdSdk::THIRD_EVENT_TYPE;

void FacebookSDK::Init() {
  plat::sdk::StandIns* sdk = plat::sdk::StandIns::Find();
  if (!sdk) return;
  if (sdk->fb().IsInitialized()) return OnInitSuccess();
  plat::sdk::facebook::InitParams params;
  params.appId = sdk->settings().facebookAppId;
  params.clientToken = sdk->settings().facebookClientToken;
  params.javascriptSDKLocale = "en_US";
  // The callback holds the bridge weakly and locks it only on the main thread, so a bridge gone by
  // then is skipped and not kept alive.
  sdk->fb().Init(params, [bridge = ThirdSdk::ThirdSDK::weak()] {
    MainThreadDispatcher::Enqueue([bridge] {
      if (auto b = bridge.lock()) b->facebook().OnInitComplete();
    });
  });
}

void FacebookSDK::OnInitComplete() {
  plat::sdk::StandIns* sdk = plat::sdk::StandIns::Find();
  // The callback itself carries no result, so success is read back from the SDK.
  if (!sdk || !sdk->fb().IsInitialized()) {
    plat::Log::Warning("Failed to Initialize the Facebook SDK");
    return;
  }
  OnInitSuccess();
}

void FacebookSDK::OnActive() {
  plat::sdk::StandIns* sdk = plat::sdk::StandIns::Find();
  if (sdk && sdk->fb().IsInitialized()) OnInitSuccess();
}

void FacebookSDK::OnInitSuccess() {
  plat::sdk::StandIns* sdk = plat::sdk::StandIns::Find();
  if (!sdk) return;
  sdk->fb().ActivateApp();
  // The link arrives on the SDK's thread; the channel takes it to the main thread.
  sdk->fb().FetchDeferredAppLinkData([](const plat::sdk::facebook::AppLinkResult& result) {
    ThirdSdk::ThirdEvent::Send(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, result.url);
  });
  // Sent without waiting for the link, whose callback may come later. OnActive passes here too, so
  // listeners can receive this event more than once in a run.
  ThirdSdk::ThirdEvent::inst().SendEvent(THIRD_EVENT_TYPE::TET_FB_INIT_COMPLETE);
}

}  // namespace tangent::ThirdInnerSdk
