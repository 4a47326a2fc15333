#pragma once
// An asset bundle: a zip archive of resources addressed by their paths inside it
// ("Sound/hitCircle.ogg"), read with libzip. A bundle is built from a file or from bytes, at
// once or on a worker thread; it reads every entry when it is built, so using it afterwards
// touches no file and no thread.
//
// A bundle that cannot be built is null, with the reason logged: bytes that are no zip archive,
// an entry whose name is absolute, has a ".." step or holds a NUL or a line break (a bundle's
// names become paths, so none may lead outside the folder they are unpacked into), a symbolic
// link, two entries that name one file ("./a" and "a"), entries larger than the caps below
// (summed from what they declare before anything is unpacked), and an entry whose CRC is wrong
// or that holds more or less than it declares.
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/core/callee.h"

namespace tangent {

class AssetBundle {
 public:
  // Bundles hold a level's worth of art and sound: 64 MiB of unpacked bytes at most, and at most
  // 4096 entries; an archive claiming more is refused before anything is unpacked.
  static constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{64} << 20;
  static constexpr std::size_t kMaxEntries = 4096;
  // A bundle file is read whole: its entries within the caps, with room for the archive's own
  // headers (a few hundred bytes per entry).
  static constexpr std::uint64_t kMaxArchiveBytes = kMaxUnpackedBytes + (std::uint64_t{8} << 20);

  // `what` names the bundle in messages (a path, "bytes").
  static AssetBundlePtr LoadFromMemory(std::span<const std::uint8_t> bytes, const std::string& what = "bytes");
  static AssetBundlePtr LoadFromFile(const std::filesystem::path& file);
  // Builds on the run's worker pool; the future is ready when the bundle (or null) is, and is
  // polled, never waited for, on the main thread. The reason for a null is logged from the
  // pool, which the log hands to the main thread.
  static std::shared_future<AssetBundlePtr> LoadFromMemoryAsync(Bytes bytes, std::string what = "bytes");

  // The reason the last build on this thread failed (for tests and tools), empty after success.
  static std::string LastError();

  bool Contains(const std::string& path) const { return entries_.count(path) != 0; }
  // The entry's bytes, or nullopt when the bundle has no such path.
  std::optional<std::span<const std::uint8_t>> LoadAsset(const std::string& path) const;
  std::vector<std::string> GetAllAssetNames() const;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::map<std::string, std::vector<std::uint8_t>> entries_;  // by path; folders are not entries
};

// Why a name taken from outside cannot stand as a relative path ("has a '..' step"), or null
// when it can: not empty, no NUL byte or line break, not absolute (no leading '/' or '\\', no
// drive), no ".." step (split on '/' and '\\').
const char* NameProblem(std::string_view name);
bool IsSafeRelativeName(std::string_view name);
// The one name an entry stands for: "." steps and empty steps dropped ("./a" and "a//b" are
// "a" and "a/b").
std::string NormalisedEntryName(std::string_view name);

}  // namespace tangent
