/*
 * Routes the game's calls to the service adapters and ties the bridge into the state dump and the
 * engine log. The constructor registers two probes and HookEngineLog one log subscription, and the
 * destructor takes them back. Their callbacks look up the object they need at each call instead of
 * capturing a pointer, so with none present they give an empty list or do nothing.
 */
#include "game/services/third_sdk.h"

#include <cstdlib>

#include "platform/core/probes.h"
#include "platform/core/log.h"
#include "platform/sdk/stand_ins.h"

namespace tangent::ThirdSdk {
namespace {

constexpr const char* kEventsProbe = "analytics.events";
constexpr const char* kRemoteConfigProbe = "rmtcfg";

}  // namespace

ThirdSDK::ThirdSDK() {
  // The state dump shows what this run sent and which remote values are in force.
  plat::Probes::Register(kEventsProbe, [] {
    std::string out = "[";
    if (auto* sdk = plat::sdk::StandIns::Find())
      for (const std::string& line : sdk->analytics().RunLines()) {
        if (out.size() > 1) out += ',';
        out += line;
      }
    return out + "]";
  });
  plat::Probes::Register(kRemoteConfigProbe, [] {
    std::string out = "{";
    if (auto bridge = find())
      for (const auto& [key, value] : bridge->_remoteConfig.ActiveValues()) {
        if (out.size() > 1) out += ',';
        // Keys and values are plain text, so both go through Quote, unlike the event lines above.
        out += plat::Probes::Quote(key);
        out += ':';
        out += plat::Probes::Quote(value);
      }
    return out + "}";
  });
}

ThirdSDK::~ThirdSDK() {
  if (_logHook) plat::Log::Unsubscribe(_logHook);
  plat::Probes::Unregister(kEventsProbe);
  plat::Probes::Unregister(kRemoteConfigProbe);
}

void ThirdSDK::InitSdk(THIRD_SDK_TYPE sdkType, const std::any&) {
  // Every case returns, so the warning is reached only by a value outside those listed. Without a
  // default label, compilers can warn about an enumerator that has no case.
  switch (sdkType) {
    case THIRD_SDK_TYPE::TST_FACEBOOK: return _facebook.Init();
    case THIRD_SDK_TYPE::TST_FIREBASE: return _firebase.Init();
    case THIRD_SDK_TYPE::TST_UTNOTIFICATIONS: return _notifications.Init();
    case THIRD_SDK_TYPE::TST_UMENG: return _umeng.Init();
    case THIRD_SDK_TYPE::TST_BUGLY: return _bugly.Init();
    case THIRD_SDK_TYPE::TST_APPSFLYER: return _appsFlyer.Init();
    case THIRD_SDK_TYPE::TST_KOCHAVA: return _kochava.Init();
    case THIRD_SDK_TYPE::TST_TIKTOK: return _tiktok.Init();
    case THIRD_SDK_TYPE::TST_HUAWEI: return _huawei.Init();
    case THIRD_SDK_TYPE::TST_TENJIN: return _tenjin.Init();
  }
  plat::Log::Warning("@ThirdSDK InitSdk of an unknown service " + EventName(sdkType));
}

void ThirdSDK::OnActive() { _facebook.OnActive(); }

void ThirdSDK::SendAnalyticsEvent(const std::string& eventName, const AnalyticsParams& dicParam) {
  if (_common.IsIgnored(eventName)) return;
  _firebase.SendEvent(eventName, dicParam);
  // This service and the next get the event's name only; the parameters go to Firebase alone.
  _appsFlyer.SendEvent(eventName);
  _huawei.SendEvent(eventName);
}

std::string ThirdSDK::GetCurCountryCode() const {
  auto* sdk = plat::sdk::StandIns::Find();
  return sdk ? sdk->countryCode() : "";
}

std::string ThirdSDK::GetCurFixedCountryCode() const {
  std::string code = GetCurCountryCode();
  // With no country from the device and a Korean system language, the result is "KR".
  return code.empty() ? CountryOfLanguage(plat::DeviceSystemLanguage()) : code;
}

std::string ThirdSDK::CountryOfLanguage(plat::SystemLanguage language) {
  switch (language) {
    // Chinese without a stated script is treated as simplified.
    case plat::SystemLanguage::Chinese:
    case plat::SystemLanguage::ChineseSimplified: return "CN";
    case plat::SystemLanguage::ChineseTraditional: return "TW";
    case plat::SystemLanguage::Korean: return "KR";
    case plat::SystemLanguage::Portuguese: return "BR";
    case plat::SystemLanguage::Russian: return "RU";
    // Languages not listed give no country, so callers of GetCurFixedCountryCode must still expect
    // an empty text.
    default: return "";
  }
}

void ThirdSDK::HookEngineLog() {
  // A second subscription would record each error twice, so repeated calls keep the first.
  if (_logHook) return;
  _logHook = plat::Log::Subscribe([](const plat::Log::Entry& e) {
    if (e.level != plat::LogLevel::Error && e.level != plat::LogLevel::Assert && e.level != plat::LogLevel::Exception)
      return;
    // The log message is passed as the reason, with the exception name left empty.
    if (auto bridge = find()) bridge->RecordException("", e.message, e.stackTrace);
  });
}

}  // namespace tangent::ThirdSdk
