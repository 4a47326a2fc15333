#pragma once
// The two folders the game keeps files in.
//
// Packaged data is read-only and ships with the program: the `resources/` folder beside the
// executable, or, when the program runs from somewhere else (tests, an installed build), the
// folder named by TANGENT_RESOURCES or <TANGENT_SOURCE_DIR>/resources. It is searched once, on
// first use, unless set explicitly.
//
// Writable data belongs to this installation and survives runs: preferences, downloads, maps
// written by the level editor. It is SDL's per-user folder for "Tangent Games"/"Tangent"
// unless the command line (--data-dir) or a test names another; it is created when missing.
// The choice is configuration of one run: an engine run holds it in a ScopedWritable, so a
// second run in the same process does not inherit the first one's --data-dir. A test that
// chooses a packaged folder holds a ScopedPackaged the same way.
//
// Paths from outside are joined to either folder only through PackagedFile / WritableFile
// (or SafeJoin), which refuse anything that would leave the folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/safe_path.h"

namespace plat::DataFolders {

// The packaged data folder; empty only when no candidate exists (a warning says so, once).
std::filesystem::path Packaged();
void SetPackaged(std::filesystem::path folder);

// The writable data folder, created if missing. Empty when the system has none and none was
// set (an error says so); callers then keep their data in memory.
std::filesystem::path Writable();
// Uses `folder` from now on, creating it if missing, and proves it writable by creating and
// removing a file in it. Returns an empty text when it can be used; otherwise one sentence that
// names the folder and says what is wrong (nothing is logged: the caller reports it). A folder
// that fails is still remembered, so nothing is written elsewhere instead.
std::string SetWritable(std::filesystem::path folder);

// Remember the folder chosen (or not yet chosen) when they are made and put that choice back
// when they go.
class ScopedWritable {
 public:
  ScopedWritable();
  ~ScopedWritable();
  ScopedWritable(const ScopedWritable&) = delete;
  ScopedWritable& operator=(const ScopedWritable&) = delete;

 private:
  std::optional<std::filesystem::path> previous_;
};
class ScopedPackaged {
 public:
  ScopedPackaged();
  ~ScopedPackaged();
  ScopedPackaged(const ScopedPackaged&) = delete;
  ScopedPackaged& operator=(const ScopedPackaged&) = delete;

 private:
  std::optional<std::filesystem::path> previous_;
};

ConfinedPath PackagedFile(std::string_view relative);
ConfinedPath WritableFile(std::string_view relative);

// Forgets explicit settings and earlier searches, so the next call looks again.
void Reset();

}  // namespace plat::DataFolders
