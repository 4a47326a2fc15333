/*
 * Keeps named callbacks in one shared map and calls them when Read takes a snapshot; registering a
 * name again replaces its callback.
 */
#include "platform/automation/probes.h"

#include <map>

#include <nlohmann/json.hpp>

namespace plat::Probes {
namespace {
std::map<std::string, Probe>& probes() {
  // Built on first use, so Register works even from another file's static initialiser.
  static std::map<std::string, Probe> p;
  return p;
}
}  // namespace

void Register(const std::string& name, Probe probe) { probes()[name] = std::move(probe); }
void Unregister(const std::string& name) { probes().erase(name); }

std::vector<std::pair<std::string, std::string>> Read() {
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& [name, fn] : probes()) out.emplace_back(name, fn ? fn() : "null");
  return out;
}

std::string Quote(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace plat::Probes
