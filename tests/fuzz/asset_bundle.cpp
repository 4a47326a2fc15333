// Feeds arbitrary bytes to the asset-bundle reader. Whatever a file or a download held, the
// reader must give a bundle within its caps whose every name is a safe, normalised relative path, or null
// with a reason, and never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/assets/asset_bundle.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    plat::Log::SetEcho(false);
    return true;
  }();
  static_cast<void>(quiet);
  auto bundle = tangent::AssetBundle::LoadFromMemory(std::span<const std::uint8_t>(data, size));
  if (!bundle) {
    if (tangent::AssetBundle::LastError().empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::uint64_t total = 0;
  const auto names = bundle->GetAllAssetNames();
  if (names.size() > tangent::AssetBundle::kMaxEntries) std::abort();
  for (const auto& name : names) {
    if (!tangent::IsSafeRelativeName(name) || tangent::NormalisedEntryName(name) != name) std::abort();
    auto bytes = bundle->LoadAsset(name);
    if (!bytes) std::abort();
    total += bytes->size();
  }
  if (total > tangent::AssetBundle::kMaxUnpackedBytes) std::abort();
  return 0;
}
