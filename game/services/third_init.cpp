/*
 * Starts the outside services as queued pipeline steps and releases the ad layer once the
 * analytics check has ended. Init adds its listeners before it queues the steps, so an answer
 * finds them in place. The complete event, the failure event and the time-out in Update all lead
 * to CheckOver, where hasComplete lets only the first through.
 */
#include "game/services/third_init.h"

#include "game/core/code_pipeline.h"
#include "game/core/daily_reset_model.h"
#include "game/core/guarded_call.h"
#include "game/core/main_thread_dispatcher.h"
#include "game/core/message.h"
#include "game/diagnostics/clog.h"
#include "game/services/analystics_util.h"
#include "game/services/procrastinate_third_initer.h"
#include "game/services/rmt_cfg.h"
#include "game/services/third_sdk.h"
#include "platform/app/time.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"

namespace tangent {
using ThirdSdk::THIRD_EVENT_TYPE;
using ThirdSdk::THIRD_SDK_TYPE;
using ThirdSdk::ThirdSDK;

void ThirdInit::Start() {
  // Set even when initOnStart is false, because ThirdEvent drops events until it has a runner and
  // Init may be called later from elsewhere.
  ThirdSDK::inst().InitEvent([](std::function<void()> action) { MainThreadDispatcher::Enqueue(std::move(action)); });
  if (initOnStart) {
    // Must precede Init, whose remote-configuration step hands these defaults to the bridge.
    if (RmtCfgDef::defaultCfg().empty()) RmtCfgDef::InitDefault();
    CodePipeline::Init();
    Init();
  }
}

void ThirdInit::Init() {
  // A second call would queue every step again.
  if (hasInit) return;
  hasInit = true;
  ProcrastinateThirdIniter::inst().Init();
  ThirdSDK& sdk = ThirdSDK::inst();
  sdk.AddListener(THIRD_EVENT_TYPE::TET_FIREBASE_INIT_COMPLETE, EventListener::Of<&ThirdInit::OnFirebaseInitComplete>(this));
  sdk.AddListener(THIRD_EVENT_TYPE::TET_FIREBASE_INIT_FAILURE, EventListener::Of<&ThirdInit::OnFirebaseInitFailure>(this));
  sdk.AddListener(THIRD_EVENT_TYPE::TET_FIREBASE_LOGIN_SUCCESS, EventListener::Of<&ThirdInit::OnFirebaseLoginSuccess>(this));
  sdk.AddListener(THIRD_EVENT_TYPE::TET_REMOTE_CONFIG_SUCCESS, EventListener::Of<&ThirdInit::OnRemoteConfigSuccess>(this));
  // The step runs later, when this component may be gone, so it holds a handle. Stamping the time
  // here keeps the wait in the pipeline out of the time-out.
  CodePipeline::Push4Invoke([self = handle<ThirdInit>()] {
    if (ThirdInit* t = self.get()) t->_checkStartedAt = plat::Time::realtimeSinceStartup();
    ThirdSDK::inst().InitSdk(THIRD_SDK_TYPE::TST_FIREBASE);
  });
  CodePipeline::Push4Invoke([] { AnalysticsUtil::Init(); });
  CodePipeline::Push4Invoke([] { RmtCfg::inst().InitRmtCfg(&RmtCfgDef::defaultCfg()); });
  CodePipeline::Push4Invoke([] { ThirdSDK::inst().HookEngineLog(); });
}

void ThirdInit::Update() {
  // A negative start means the check's step has not run. A check begun at 3.0 s times out on the
  // first update at or after 11.0 s.
  if (hasComplete || _checkStartedAt < 0) return;
  if (plat::Time::realtimeSinceStartup() - _checkStartedAt < CHECK_TIMEOUT_SEC) return;
  plat::Log::Warning("@ThirdInit the analytics start-up check did not answer within " +
                     AnalysticsUtil::FormatNumber(CHECK_TIMEOUT_SEC) + " s; the ads start without it");
  CheckOver();
}

void ThirdInit::OnFirebaseInitComplete(const std::any&) {
  ThirdSDK& sdk = ThirdSDK::inst();
  sdk.LoginAnonymous();
  sdk.SetUserProperty("loginDays", std::to_string(DailyResetModel::inst().LoginDay()));
  CLog::Log("OnFirebaseInitComplete and now try to LoginAnonymous");
  // A waiting link is sent before CheckOver, so it goes ahead of the ad layer's start.
  ProcrastinateThirdIniter::inst().ValidateCacheInfo();
  CheckOver();
}

void ThirdInit::OnFirebaseInitFailure(const std::any&) { CheckOver(); }

void ThirdInit::OnFirebaseLoginSuccess(const std::any&) { AnalysticsUtil::uid() = ThirdSDK::inst().GetUserId(); }

void ThirdInit::CheckOver() {
  if (hasComplete) return;  // a late answer after the time-out
  // Set before the message and the callback, so a listener that leads back here returns at once.
  hasComplete = true;
  Message::Send(MsgType::LOBBY_THIRD_INIT_COMPLETE);
  GuardedCall([this] { onAdLayerStart(); }, "@ThirdInit the ad layer's start failed");
}

void ThirdInit::OnApplicationPause(bool paused) {
  if (!paused && hasInit) ThirdSDK::inst().OnActive();
}

void ThirdInit::OnDestroy() {
  if (!IsCurrent()) return;
  Leave();
  // The channel outlives this component within the run; its listeners must not.
  if (auto sdk = ThirdSDK::find()) {
    // Each removal names the same event, method and object as its AddListener in Init; a listener
    // added there needs its counterpart here.
    sdk->RemoveListener(THIRD_EVENT_TYPE::TET_FIREBASE_INIT_COMPLETE, EventListener::Of<&ThirdInit::OnFirebaseInitComplete>(this));
    sdk->RemoveListener(THIRD_EVENT_TYPE::TET_FIREBASE_INIT_FAILURE, EventListener::Of<&ThirdInit::OnFirebaseInitFailure>(this));
    sdk->RemoveListener(THIRD_EVENT_TYPE::TET_FIREBASE_LOGIN_SUCCESS, EventListener::Of<&ThirdInit::OnFirebaseLoginSuccess>(this));
    sdk->RemoveListener(THIRD_EVENT_TYPE::TET_REMOTE_CONFIG_SUCCESS, EventListener::Of<&ThirdInit::OnRemoteConfigSuccess>(this));
  }
}

}  // namespace tangent
