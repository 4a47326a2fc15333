#pragma once
// Named values that subsystems expose to the automation state dump (level, lives, open
// windows, preferences...). A probe returns its value as JSON text.
//
// The probes belong to one engine run: the engine owns the table, and a probe registered while
// no engine runs is dropped, since no dump could read it.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/run_instance.h"

namespace plat {

class ProbeTable : public RunInstance<ProbeTable> {
 public:
  static constexpr const char* kMissingMessage = "No probe table: probes exist only while an engine runs.";
  std::map<std::string, std::function<std::string()>> probes;
};

namespace Probes {

using Probe = std::function<std::string()>;  // returns JSON text

void Register(const std::string& name, Probe probe);
void Unregister(const std::string& name);
// Every probe's name and current JSON value, in name order.
std::vector<std::pair<std::string, std::string>> Read();

// JSON text helpers for probe writers who do not want a JSON library in their file.
std::string Quote(const std::string& text);

}  // namespace Probes
}  // namespace plat
