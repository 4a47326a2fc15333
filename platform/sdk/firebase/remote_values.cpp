#include "platform/sdk/firebase/remote_values.h"

#include <nlohmann/json.hpp>

namespace plat::sdk::firebase {

std::optional<RemoteValues> ReadRemoteValues(std::string_view text, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<RemoteValues> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Refused before parsing: a text this size cannot hold values within the limit.
  if (text.size() > kMaxValuesFileBytes)
    return fail("the values file is larger than the service allows");
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) return fail("the values file is not valid JSON");
  if (!root.is_object()) return fail("the values file is not a JSON object of keys and values");
  if (root.size() > kMaxKeys) return fail("the values file has more than " + std::to_string(kMaxKeys) + " keys");

  RemoteValues out;
  std::size_t total = 0;
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string& key = it.key();
    if (key.empty() || key.size() > kMaxKeyLength) {
      out.problems.push_back("a key of " + std::to_string(key.size()) + " characters was skipped (1 to " +
                             std::to_string(kMaxKeyLength) + " allowed)");
      continue;
    }
    const nlohmann::json& v = it.value();
    std::string value;
    if (v.is_string()) value = v.get<std::string>();
    else if (v.is_number() || v.is_boolean()) value = v.dump();
    else {
      out.problems.push_back("\"" + key + "\" is " + v.type_name() + ", not a text, number or true/false; skipped");
      continue;
    }
    total += value.size();
    if (total > kMaxTotalValueBytes)
      return fail("the values add up to more than " + std::to_string(kMaxTotalValueBytes) + " bytes");
    out.values[key] = std::move(value);
  }
  return out;
}

}  // namespace plat::sdk::firebase
