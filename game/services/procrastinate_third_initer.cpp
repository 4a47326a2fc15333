/*
 * Catches the social SDK's app link and passes its source on as an analytics event, either at once
 * or through a one-slot cache that ThirdInit empties when analytics reports ready.
 */
#include "game/services/procrastinate_third_initer.h"

#include "game/core/code_pipeline.h"
#include "game/services/analystics_util.h"
#include "game/services/third_sdk.h"

namespace tangent {

using ThirdSdk::THIRD_EVENT_TYPE;
using ThirdSdk::THIRD_SDK_TYPE;
using ThirdSdk::ThirdSDK;

void ProcrastinateThirdIniter::Init() {
  // Registered before the SDK's start is queued, so a link reported during that start already has
  // its listener.
  ThirdSDK::inst().AddListener(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL,
                               EventListener::Of<&ProcrastinateThirdIniter::OnDeepLink>(this));
  CodePipeline::Push4Invoke([] { ThirdSDK::inst().InitSdk(THIRD_SDK_TYPE::TST_FACEBOOK); });
}

std::string ProcrastinateThirdIniter::LinkSource(const std::string& link) {
  std::size_t at = link.find("://");
  // The 3 is the length of "://".
  return at == std::string::npos ? link : link.substr(at + 3);
}

void ProcrastinateThirdIniter::OnDeepLink(const std::any& param) {
  const std::string* link = std::any_cast<std::string>(&param);
  if (!link || link->empty()) return;
  std::string source = LinkSource(*link);
  if (ThirdSDK::inst().IsFirebaseAvaliable()) AnalysticsUtil::CollectFbDeepLink(source);
  else _deepLinkCache = std::move(source);
}

void ProcrastinateThirdIniter::ValidateCacheInfo() {
  if (_deepLinkCache.empty()) return;
  std::string link = std::move(_deepLinkCache);
  // A moved-from string has unspecified contents, so it is cleared explicitly; a second call then
  // finds nothing to send.
  _deepLinkCache.clear();
  AnalysticsUtil::CollectFbDeepLink(link);
}

}  // namespace tangent
