#pragma once
// The ownership book: which groups wait on which unit (so a unit shared by groups reports its
// failure or close only to those that asked for it), and the raw unit records that order the
// request queue. DeployAd builds the whole layer from a normalised configuration.
#include <map>
#include <string>
#include <vector>

#include "game/ads/ad_cfg.h"

namespace tangent::Ad {

class ADCenter {
 public:
  static void Subscribe(const std::string& groupName, const std::string& unitName);
  static void UnSubscribe(const std::string& groupName, const std::string& unitName);
  static bool HasSubscribe(const std::string& groupName, const std::string& unitName);
  // -1 when key1's unit is heavier than key2's, otherwise 1: heavier units sort first.
  static int SortReq(const std::string& key1, const std::string& key2);
  static void DeployAd(const AdCfg& cfg);
  static void RemoveAllBanner();
  static void Clear();
};

}  // namespace tangent::Ad
