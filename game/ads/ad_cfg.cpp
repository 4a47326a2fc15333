/*
 * Turns the configuration text into an AdCfg, with Reader checking the fields and collecting the
 * problem lines. Units are read first, then groups, then scenes, and each later step gets the
 * codes kept by the one before, so a dropped entry also takes out the references to it. For
 * example, if unit "a" has an unknown format, a group listing only "a" is dropped, and so is a
 * scene's entry for that group; the scene itself stays, perhaps with no groups.
 */
#include "game/ads/ad_cfg.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "game/ads/ad_util.h"

namespace tangent::Ad {
namespace {

using nlohmann::json;

class Reader {
 public:
  explicit Reader(std::vector<std::string>* problems) : problems_(problems) {}

  // A null list is allowed: the same things are left out, only without a report.
  void Problem(std::string what) {
    if (problems_) problems_->push_back(std::move(what));
  }
  // A missing or null key keeps what out already holds, without a problem line; a value of another
  // type keeps it too but is reported.
  void Text(const json& o, const char* key, std::string& out, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (it->is_string()) out = it->get<std::string>();
    else Problem(where + key + " must be a text");
  }
  // A whole or fractional number within [lo, hi]; otherwise the default stands.
  template <class T>
  void Number(const json& o, const char* key, T& out, double lo, double hi, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (!it->is_number()) {
      Problem(where + key + " must be a number");
      return;
    }
    const double v = it->get<double>();
    // Checked before the cast, because converting a double that does not fit an int is undefined.
    // Both bounds are allowed: with 0 to 86400, 86400 passes, while 86401 is reported and leaves
    // the default.
    if (!std::isfinite(v) || v < lo || v > hi) {
      Problem(where + key + " is out of range (" + std::to_string(static_cast<long long>(lo)) + " to " +
              std::to_string(static_cast<long long>(hi)) + ")");
      return;
    }
    // For an int field the fraction is cut off toward zero: 2.9 becomes 2.
    out = static_cast<T>(v);
  }
  // The pointer leads into the parsed document, so it is good only while root in ReadAdCfg lives.
  // Null means there is nothing to loop over; of the causes, only a value of the wrong type is
  // reported.
  const json* Array(const json& o, const char* key, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return nullptr;
    if (it->is_array()) return &*it;
    Problem(where + key + " must be an array");
    return nullptr;
  }

 private:
  std::vector<std::string>* problems_;
};

std::optional<AdUnitRawData> ReadUnit(Reader& r, const json& j, std::size_t index) {
  const std::string at = "units[" + std::to_string(index) + "].";
  if (!j.is_object()) {
    r.Problem(at.substr(0, at.size() - 1) + " is not an object");
    return std::nullopt;
  }
  AdUnitRawData u;
  r.Text(j, "code", u.code, at);
  // Once the code is known, problem lines name the unit by it; until then they use its index,
  // counted from 0.
  const std::string where = u.code.empty() ? at : "unit " + u.code + ": ";
  if (u.code.empty()) {
    r.Problem(at + "code is missing; the unit is left out");
    return std::nullopt;
  }
  r.Text(j, "unit", u.unit, where);
  r.Text(j, "platform", u.platform, where);
  r.Text(j, "format", u.format, where);
  r.Number(j, "reqcd", u.reqcd, 0, kMaxSeconds, where);
  r.Number(j, "delay", u.delay, 0, kMaxSeconds, where);
  r.Number(j, "delayRatio", u.delayRatio, 0, kMaxSeconds, where);
  r.Number(j, "weight", u.weight, -kMaxWeight, kMaxWeight, where);
  // Only tests that the format text is known: adType is not filled in here and stays NONE.
  if (ADUtil::Name2AD_TYPE(u.format) == AD_TYPE::NONE) {
    r.Problem(where + "unknown format \"" + u.format + "\"; the unit is left out");
    return std::nullopt;
  }
  return u;
}

std::optional<AdGroupRawData> ReadGroup(Reader& r, const json& j, std::size_t index, const std::set<std::string>& units) {
  const std::string at = "groups[" + std::to_string(index) + "].";
  if (!j.is_object()) {
    r.Problem(at.substr(0, at.size() - 1) + " is not an object");
    return std::nullopt;
  }
  AdGroupRawData g;
  r.Text(j, "code", g.code, at);
  if (g.code.empty()) {
    r.Problem(at + "code is missing; the group is left out");
    return std::nullopt;
  }
  const std::string where = "group " + g.code + ": ";
  r.Number(j, "policy", g.policy, -kMaxWeight, kMaxWeight, where);
  r.Number(j, "limits", g.limits, -kMaxWeight, kMaxWeight, where);
  r.Number(j, "cooldown", g.cooldown, -kMaxSeconds, kMaxSeconds, where);
  if (const json* list = r.Array(j, "units", where)) {
    for (const json& b : *list) {
      AdUnitBrief brief;
      if (!b.is_object()) {
        r.Problem(where + "a unit entry is not an object");
        continue;
      }
      r.Text(b, "unit", brief.unit, where);
      r.Number(b, "weight", brief.weight, -kMaxWeight, kMaxWeight, where);
      // The set holds only the codes of units that were kept, so a reference to a dropped unit
      // fails like one to a unit never listed.
      if (!units.count(brief.unit)) {
        r.Problem(where + "no unit \"" + brief.unit + "\"; the entry is left out");
        continue;
      }
      g.units.push_back(std::move(brief));
    }
  }
  if (g.units.empty()) {
    r.Problem(where + "no known unit; the group is left out");
    return std::nullopt;
  }
  return g;
}

// Reads a scene or, with withCountries false, one of its country overrides, which have the same
// shape. The flag stops the recursion after one level: a countries list inside an override is not
// read. A scene left with no groups is still returned.
std::optional<AdSceneInfo> ReadScene(Reader& r, const json& j, const std::string& at, const std::set<std::string>& groups, bool withCountries) {
  if (!j.is_object()) {
    r.Problem(at + " is not an object");
    return std::nullopt;
  }
  AdSceneInfo s;
  r.Text(j, "code", s.code, at + ".");
  if (s.code.empty()) {
    r.Problem(at + ".code is missing; it is left out");
    return std::nullopt;
  }
  const std::string where = (withCountries ? "scene " : at + " ") + s.code + ": ";
  r.Number(j, "interval", s.interval, -kMaxSeconds, kMaxSeconds, where);
  if (const json* list = r.Array(j, "groups", where)) {
    for (const json& b : *list) {
      if (!b.is_object()) {
        r.Problem(where + "a group entry is not an object");
        continue;
      }
      AdGroupBrief brief;
      int policy = 0;
      r.Text(b, "group", brief.group, where);
      // Read as an int so that the range is checked before the value becomes an enum. A policy of
      // 7 is reported and leaves 0, so the entry stays, with NONE.
      r.Number(b, "policy", policy, 0, static_cast<int>(GROUP_POLICY::END), where);
      r.Number(b, "weight", brief.weight, 0, kMaxWeight, where);
      brief.policy = static_cast<GROUP_POLICY>(policy);
      if (!groups.count(brief.group)) {
        r.Problem(where + "no group \"" + brief.group + "\"; the entry is left out");
        continue;
      }
      s.groups.push_back(std::move(brief));
    }
  }
  if (withCountries)
    if (const json* list = r.Array(j, "countries", where))
      for (std::size_t i = 0; i < list->size(); ++i)
        if (auto c = ReadScene(r, (*list)[i], "scene " + s.code + " countries[" + std::to_string(i) + "]", groups, false))
          s.countries.push_back(std::move(*c));
  return s;
}

}  // namespace

std::optional<AdCfg> ReadAdCfg(std::string_view text, std::vector<std::string>* problems) {
  // With exceptions off, broken text gives a discarded value, which is tested below.
  json root = json::parse(text, nullptr, false);
  Reader r(problems);
  if (root.is_discarded() || !root.is_object()) {
    r.Problem("the ad configuration is not a JSON object");
    return std::nullopt;
  }
  AdCfg cfg;
  for (auto [key, out] : {std::pair{"admobApp", &cfg.admobApp}, {"unityApp", &cfg.unityApp}, {"adcolonyApp", &cfg.adcolonyApp},
                          {"mintegralApp", &cfg.mintegralApp}, {"chartboostApp", &cfg.chartboostApp}, {"baiduApp", &cfg.baiduApp},
                          {"wmadApp", &cfg.wmadApp}, {"ironApp", &cfg.ironApp}, {"applovinApp", &cfg.applovinApp},
                          {"huaweiApp", &cfg.huaweiApp}})
    r.Text(root, key, *out, "");
  r.Number(root, "unitStandLoadSec", cfg.unitStandLoadSec, 0, kMaxSeconds, "");
  r.Number(root, "fbBannerAutoRefreshSec", cfg.fbBannerAutoRefreshSec, 0, kMaxSeconds, "");

  std::set<std::string> unitCodes, groupCodes, sceneCodes;
  if (const json* list = r.Array(root, "units", ""))
    for (std::size_t i = 0; i < list->size(); ++i)
      if (auto u = ReadUnit(r, (*list)[i], i)) {
        // The code is taken only after the unit has been read in full, so a first unit "a" dropped
        // for its format leaves "a" free for a later one. Among the units that pass, the first
        // wins.
        if (!unitCodes.insert(u->code).second) {
          r.Problem("unit " + u->code + ": the code is used twice; the second is left out");
          continue;
        }
        cfg.units.push_back(std::move(*u));
      }
  if (const json* list = r.Array(root, "groups", ""))
    for (std::size_t i = 0; i < list->size(); ++i)
      if (auto g = ReadGroup(r, (*list)[i], i, unitCodes)) {
        if (!groupCodes.insert(g->code).second) {
          r.Problem("group " + g->code + ": the code is used twice; the second is left out");
          continue;
        }
        cfg.groups.push_back(std::move(*g));
      }
  if (const json* list = r.Array(root, "scenes", ""))
    for (std::size_t i = 0; i < list->size(); ++i)
      if (auto s = ReadScene(r, (*list)[i], "scenes[" + std::to_string(i) + "]", groupCodes, true)) {
        if (!sceneCodes.insert(s->code).second) {
          r.Problem("scene " + s->code + ": the code is used twice; the second is left out");
          continue;
        }
        cfg.scenes.push_back(std::move(*s));
      }
  return cfg;
}

}  // namespace tangent::Ad
