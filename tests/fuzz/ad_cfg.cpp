// The ad configuration reader on arbitrary text: it must never crash, and what it returns must
// hold together (every group reference of a scene names a group that was kept, every unit of a
// group a unit that was kept, no code twice).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "game/ads/ad_cfg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> problems;
  auto cfg = tangent::Ad::ReadAdCfg(std::string_view(reinterpret_cast<const char*>(data), size), &problems);
  if (!cfg) return 0;
  std::set<std::string> units, groups;
  for (const auto& u : cfg->units)
    if (!units.insert(u.code).second) std::abort();
  for (const auto& g : cfg->groups) {
    if (g.units.empty() || !groups.insert(g.code).second) std::abort();
    for (const auto& b : g.units)
      if (!units.count(b.unit)) std::abort();
  }
  for (const auto& s : cfg->scenes)
    for (const auto& r : s.groups)
      if (!groups.count(r.group)) std::abort();
  return 0;
}
