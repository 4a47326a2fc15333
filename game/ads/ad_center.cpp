/*
 * Keeps, for each unit, the list of groups waiting on it and the raw record that gives its weight,
 * and builds or tears down units, groups and scenes together. ADGroup subscribes before it
 * requests or shows a unit and checks the book when that unit fails or closes. DeployAd starts
 * from an empty book, so earlier subscriptions do not outlive a new configuration.
 */
#include "game/ads/ad_center.h"

#include <algorithm>

#include "game/ads/ad_group.h"
#include "game/ads/ad_req_center.h"
#include "game/ads/ad_scene.h"
#include "game/ads/ad_unit_base.h"
#include "game/core/per_run.h"

namespace tangent::Ad {
namespace {
struct Book {
  std::map<std::string, std::vector<std::string>> _dictUnitSubscribe;
  std::map<std::string, AdUnitRawData> _dictUnitInfo;
};
PerRun<Book> _book;
}  // namespace

void ADCenter::Subscribe(const std::string& groupName, const std::string& unitName) {
  auto& list = _book.get()._dictUnitSubscribe[unitName];
  if (std::find(list.begin(), list.end(), groupName) == list.end()) list.push_back(groupName);
}

void ADCenter::UnSubscribe(const std::string& groupName, const std::string& unitName) {
  auto& dict = _book.get()._dictUnitSubscribe;
  auto it = dict.find(unitName);
  if (it == dict.end()) return;
  std::erase(it->second, groupName);
}

bool ADCenter::HasSubscribe(const std::string& groupName, const std::string& unitName) {
  auto& dict = _book.get()._dictUnitSubscribe;
  auto it = dict.find(unitName);
  return it != dict.end() && std::find(it->second.begin(), it->second.end(), groupName) != it->second.end();
}

int ADCenter::SortReq(const std::string& key1, const std::string& key2) {
  auto& info = _book.get()._dictUnitInfo;
  // A code without a record weighs 0, so it sorts before a unit of weight -5.
  auto weight = [&](const std::string& k) {
    auto it = info.find(k);
    return it == info.end() ? 0 : it->second.weight;
  };
  return weight(key1) > weight(key2) ? -1 : 1;
}

void ADCenter::DeployAd(const AdCfg& cfg) {
  Book& book = _book.get();
  book._dictUnitInfo.clear();
  book._dictUnitSubscribe.clear();
  for (const AdUnitRawData& u : cfg.units) book._dictUnitInfo.emplace(u.code, u);
  // The order matters: groups look up their units by code while they are built, so the units must
  // exist first.
  ADUnitBase::BuildUnits(cfg.units);
  ADGroup::BuildGroups(cfg.groups);
  ADSceneBase::BuildScenes(cfg.scenes);
}

void ADCenter::RemoveAllBanner() {
  for (const auto& [code, unit] : ADUnitBase::units())
    if (auto* banner = dynamic_cast<IBanner*>(unit.get())) banner->CloseOnShow();
  AdReqCenter::inst().RemovePendingBanner();
}

void ADCenter::Clear() {
  // Goes in the reverse of the build order, so groups take their listeners off the units before
  // the units are cleared.
  ADSceneBase::ClearAllScenes();
  ADGroup::ClearGroups();
  ADUnitBase::ClearUnits();
  _book.get() = Book{};
}

}  // namespace tangent::Ad
