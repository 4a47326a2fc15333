/*
 * Keeps the run's shows as a JSON array: RecordShow appends an entry, and RecordClose later
 * completes the matching one in place.
 */
#include "game/ads/ad_shown_log.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "game/core/per_run.h"

namespace tangent::Ad::AdShownLog {
namespace {
constexpr std::size_t kKept = 256;  // the newest; a long session drops the oldest
PerRun<nlohmann::json> _log;
}  // namespace

void RecordShow(const std::string& scene, bool shown) {
  nlohmann::json& log = _log.get();
  // A fresh json value is null, so the first record turns it into an array.
  if (!log.is_array()) log = nlohmann::json::array();
  if (log.size() >= kKept) log.erase(log.begin());
  log.push_back({{"scene", scene}, {"result", shown ? "show" : "fail"}});
}

void RecordClose(const std::string& scene, bool canVideoReward) {
  nlohmann::json& log = _log.get();
  if (!log.is_array()) return;
  // Searched from the newest back, so a close lands on the scene's latest show that is still open.
  // If that entry was already dropped, nothing changes.
  for (auto it = log.rbegin(); it != log.rend(); ++it)
    if ((*it)["scene"] == scene && (*it)["result"] == "show" && !it->contains("closed")) {
      (*it)["closed"] = true;
      (*it)["reward"] = canVideoReward;
      return;
    }
}

std::string Json() {
  const nlohmann::json& log = _log.get();
  return log.is_array() ? log.dump() : "[]";
}

}  // namespace tangent::Ad::AdShownLog
