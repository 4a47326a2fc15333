#pragma once
// The folder the level editor reads and writes its maps in: --maps-dir DIR when given, else the
// checkout's own StageData folder, the one the packaged maps come from (the packaged folder
// beside the binary links back to it). Names are confined to the folder: a map is "map" + N, and
// anything with a separator, a dot or other signs is refused before a path is made of it.
//
// Saving is atomic: the text goes into a temporary file in the same folder, is flushed to the
// disk and renamed over the old map, so a crash or a full disk leaves either the old map or the
// new one, never half of one. A save killed before its rename leaves the temporary file; the next
// save in the folder removes those of processes that have ended.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

#include "game/gameplay/map_data.h"

namespace tangent {

// How an existing file in the folder reads.
enum class MapFileState { Missing, Empty, Broken, Ok };

class MapFolder {
 public:
  // The folder of the running engine's configuration (see above).
  static std::filesystem::path Default();

  explicit MapFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}
  const std::filesystem::path& dir() const { return dir_; }

  // The file of `name` ("map3" -> DIR/map3.json); empty, with `why`, for a name that is not a
  // plain word of letters, digits and underscores.
  std::optional<std::filesystem::path> PathOf(const std::string& name, std::string* why) const;
  bool Exists(const std::string& name) const;

  // Reads and parses the file; `map` is filled only when the state is Ok.
  MapFileState Read(const std::string& name, MapData& map, std::string* why) const;

  // The stand-in for write(2) the tests give to make a write fail part-way.
  using WriteFn = std::function<ssize_t(int fd, const void* data, std::size_t size)>;
  // Writes `text` as the whole new content of `name`, atomically. False, with `why`, when it
  // could not: the old file is then as it was and no temporary file is left behind.
  bool WriteAtomically(const std::string& name, const std::string& text, std::string* why, const WriteFn& write = {}) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace tangent
