// Feeds arbitrary bytes to the remote values reader. Whatever the server sent, reading must end
// in values within the service's limits or a reason, and never crash.
#include "platform/sdk/firebase/remote_values.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plat::sdk::firebase;
  std::string error;
  auto values = ReadRemoteValues(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!values) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (values->values.size() > kMaxKeys) std::abort();
  std::size_t total = 0;
  for (const auto& [key, value] : values->values) {
    if (key.empty() || key.size() > kMaxKeyLength) std::abort();
    total += value.size();
  }
  if (total > kMaxTotalValueBytes) std::abort();
  return 0;
}
