#pragma once
// Starts the social SDK on the pipeline and turns its deferred app link into the analytics
// event "from_ad". The link's source is what follows its scheme ("app://promo/7" gives
// "promo/7"; a link without "://" is taken whole). A link that arrives before analytics is
// ready waits, and a later link replaces it, until ValidateCacheInfo sends it.
#include <any>
#include <string>

#include "game/core/singleton_base.h"

namespace tangent {

class ProcrastinateThirdIniter : public SingletonBase<ProcrastinateThirdIniter> {
 public:
  void Init();
  void OnDeepLink(const std::any& param);
  void ValidateCacheInfo();
  const std::string& deepLinkCache() const { return _deepLinkCache; }

  static std::string LinkSource(const std::string& link);

 private:
  friend class SingletonBase<ProcrastinateThirdIniter>;
  ProcrastinateThirdIniter() = default;
  std::string _deepLinkCache;
};

}  // namespace tangent
