#pragma once
// The reader of the remote values file: the JSON object that stands in for the configuration
// server's answer, key to value.
//
//   {"Ad_Cfg_V1": "{\"units\": []}", "Use_Billboard": "1", "and_Ad_Cfg_V1": "..."}
//
// Values are texts, as the server keeps them; numbers and true/false are taken as their JSON
// text. The service's limits hold: at most kMaxKeys keys of at most kMaxKeyLength characters,
// all values together at most kMaxTotalValueBytes. A value of another kind (null, an array, an
// object) or an over-long key is skipped with a problem noted, so its default stays; a text
// that is not a JSON object, or that breaks the size limits, is refused whole.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::sdk::firebase {

inline constexpr std::size_t kMaxKeys = 2000;
inline constexpr std::size_t kMaxKeyLength = 256;
inline constexpr std::size_t kMaxTotalValueBytes = 1000000;
// The longest text that can hold values within those limits; a longer file is refused by its
// size, before it is read.
inline constexpr std::size_t kMaxValuesFileBytes = kMaxTotalValueBytes + kMaxKeys * (kMaxKeyLength + 8);

struct RemoteValues {
  std::map<std::string, std::string> values;
  std::vector<std::string> problems;  // entries that were skipped, and why
};

// The values, or nullopt with `error` saying why the whole text was refused.
std::optional<RemoteValues> ReadRemoteValues(std::string_view text, std::string* error);

}  // namespace plat::sdk::firebase
