#pragma once
// Named values that subsystems expose to the automation state dump (level, lives, open
// windows, preferences...). A probe returns its value as JSON text.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace plat::Probes {

using Probe = std::function<std::string()>;  // returns JSON text

void Register(const std::string& name, Probe probe);
void Unregister(const std::string& name);
// Every probe's name and current JSON value, in name order.
std::vector<std::pair<std::string, std::string>> Read();

// JSON text helpers for probe writers who do not want a JSON library in their file.
std::string Quote(const std::string& text);

}  // namespace plat::Probes
