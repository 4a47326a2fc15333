#pragma once
// One loadable ad unit: its state machine, its request cool-down and load time-out, and the
// analytics of its facts. The network adapters (adapters/) derive from it and call the entry
// points (OnLoaded, OnError, OnImpression, OnVideoReward, OnPaid, OnClose) from their SDK's
// callbacks, on the main thread. The close, failure and load-feedback listeners are always
// called through the main-thread hand-off, never inside the entry point.
//
// The unit registry holds the units of the deployed configuration by code; a unit lives while
// the registry or a pending SDK callback holds it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_cfg.h"
#include "game/ads/ad_external_handle_def.h"

namespace tangent::Ad {

class INativeWrapper {
 public:
  virtual ~INativeWrapper() = default;
  virtual void Show() = 0;
  virtual void Dispose() = 0;
  virtual AD_CHANNEL GetAdChannel() = 0;
  virtual void Show(int x, int y, int w, int h, NATIVE_STYLE style) = 0;
  virtual void Cvt2Native() {}
};

class IBanner {
 public:
  virtual ~IBanner() = default;
  virtual void CloseOnShow() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
};

class INativeUnit {
 public:
  virtual ~INativeUnit() = default;
  virtual std::shared_ptr<INativeWrapper> PopAsWrapper() = 0;
};

// Supplied by the game's UI for a native banner (no unit of this game uses one).
class IFBNativeBannerHolder {
 public:
  virtual ~IFBNativeBannerHolder() = default;
  virtual void SetAdContent(const std::string& uniqueId, const std::string& title, const std::string& sponsored, const std::string& btnText) = 0;
  virtual void Close(const std::string& uniqueId) = 0;
};

class ADUnitBase : public std::enable_shared_from_this<ADUnitBase> {
 public:
  ADUnitBase() = default;
  virtual ~ADUnitBase() = default;
  ADUnitBase(const ADUnitBase&) = delete;
  ADUnitBase& operator=(const ADUnitBase&) = delete;

  // ---- registry ----
  static void BuildUnits(const std::vector<AdUnitRawData>& arrInfos);
  static std::shared_ptr<ADUnitBase> FetchUnit(const std::string& name);
  static void ClearUnits();
  static const std::map<std::string, std::shared_ptr<ADUnitBase>>& units();

  // ---- operations ----
  virtual void Dispose();
  virtual bool occupied() const { return false; }
  void InitUint(const AdUnitRawData& info);
  void Request(bool isBackUp, int gameName);
  virtual void LoadAd();
  virtual void RebuildRawUnit();
  virtual void DisposeRawUnit();
  void GroupShow(const std::string& group, const std::string& sceneName);
  virtual void Show();
  virtual bool IsUnitAvaiable() const { return _curState == AD_UNIT_STATE::LOADED; }
  void RestoreState() { _curState = _preState; }
  void DetectRequestConflict();
  void DetectAbandoned();

  bool isInit() const { return _curState == AD_UNIT_STATE::INIT; }
  bool isLoading() const { return _curState == AD_UNIT_STATE::LOADING; }
  bool isAvaiable() const { return IsUnitAvaiable(); }
  bool failed() const { return _curState == AD_UNIT_STATE::ERROR; }
  bool invalidate() const { return _curState == AD_UNIT_STATE::CLOSED || _curState == AD_UNIT_STATE::ERROR; }
  bool showing() const { return _curState == AD_UNIT_STATE::SHOWUP || _curState == AD_UNIT_STATE::IMPRESSION; }
  bool canVideoReward() const { return _canBeRewared; }
  bool onReqCD() const;
  bool isLoadOvertime() const;

  AD_CHANNEL channel() const { return _ch; }
  AD_TYPE type() const { return _type; }
  const std::string& key() const { return _key; }
  const std::string& code() const { return _code; }
  AD_UNIT_STATE state() const { return _curState; }
  const std::string& lastGroupShown() const { return _lastGroupShown; }
  const std::string& lastSceneShown() const { return _lastSceneShown; }
  bool abandoned() const { return _abandoned; }
  void SetAbandoned(bool on) { _abandoned = on; }

  // Which network object is current: each new one (a load, a rebuild) counts up, so callbacks of
  // a replaced object are ignored.
  int loadGeneration() const { return _loadGen; }

  ADExternalHandleDef::calleeUnitBack calleeClose, calleeFail, calleeLoadFeedback;
  std::string devLastError;
  float devLoadSec = 0;

 protected:
  // ---- network entry points ----
  void OnLoaded();
  void OnError(const std::string& errorMsg);
  void OnImpression();
  void OnClick();
  void OnVideoReward() { _canBeRewared = true; }
  void OnPaid(int adType, int paidType, std::int64_t paidValue);
  void OnClose();
  // A show the network refused or could not finish: the unit fails (its cool-down starts) and the
  // group that showed it hears a close without reward, so a video caller is always answered.
  void OnShowFailed(const std::string& errorMsg);
  void LoadFeedback();
  void SetState(AD_UNIT_STATE s) { _curState = s; }
  // Records the fact with this unit's source and code.
  void Collect(const char* evt, const std::string& reason = "", double loadSec = -1, std::int64_t game = -1, const std::string& scene = "",
               const std::string& group = "", std::int32_t adType = -1, std::int32_t paidType = 0, double paidValue = 0) const;
  // Calls one of the unit's listeners on the main thread, unless the unit is gone by then.
  void PostToListeners(ADExternalHandleDef::calleeUnitBack ADUnitBase::*listeners);

  AD_CHANNEL _ch = AD_CHANNEL::NONE;
  AD_TYPE _type = AD_TYPE::NONE;
  std::string _key, _code, _strCh;
  int _gameName = -1;
  AD_UNIT_STATE _curState = AD_UNIT_STATE::INIT, _preState = AD_UNIT_STATE::INIT;
  bool _abandoned = false;
  float _reqStartTime = -1;
  float _reqItvSec = 0;
  bool _canBeRewared = false;
  float _lastErrorTime = -1;
  float _lastLoadedTime = -1;
  std::string _lastGroupShown, _lastSceneShown;
  int _loadGen = 0;

  friend class AdUnitTestAccess;
};

}  // namespace tangent::Ad
