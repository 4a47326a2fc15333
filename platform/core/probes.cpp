/*
 * Reads and writes the current run's probe table; without a table, registering does nothing and
 * Read returns an empty list. Registering a name again replaces its probe.
 */
#include "platform/core/probes.h"

#include <nlohmann/json.hpp>

namespace plat::Probes {

void Register(const std::string& name, Probe probe) {
  if (ProbeTable* t = ProbeTable::Find()) t->probes[name] = std::move(probe);
}
void Unregister(const std::string& name) {
  if (ProbeTable* t = ProbeTable::Find()) t->probes.erase(name);
}

std::vector<std::pair<std::string, std::string>> Read() {
  std::vector<std::pair<std::string, std::string>> out;
  if (ProbeTable* t = ProbeTable::Find())
    for (auto& [name, fn] : t->probes) out.emplace_back(name, fn ? fn() : "null");
  return out;
}

std::string Quote(const std::string& text) {
  // Invalid UTF-8 is replaced rather than throwing, so odd text can't abort a dump.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace plat::Probes
