/*
 * Finds the folder of packaged resources and the folder the game writes to, and keeps both in one
 * process-wide state behind a mutex. Each is looked up when first asked for and then remembered,
 * even when the lookup found nothing, until a setter, a scope's end or Reset changes it. A
 * writable folder chosen by the caller is tried out on disk first, and a failure comes back as a
 * sentence rather than an exception.
 */
#include "platform/storage/data_folders.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace plat::DataFolders {
namespace fs = std::filesystem;
namespace {

constexpr const char* kOrganisation = "Tangent Games";
constexpr const char* kApplication = "Tangent";

struct State {
  std::mutex mutex;  // guards everything below
  // Unset means not looked up yet, while an empty path means the lookup failed; the second is not
  // tried again.
  std::optional<fs::path> packaged;
  std::optional<fs::path> writable;
};

State& state() {
  static State s;
  return s;
}

// Takes ownership of a string SDL allocated: it is copied, then released with SDL's own
// deallocator. Null becomes an empty string.
std::string TakeSdlString(char* text) {
  if (!text) return {};
  std::string copy(text);
  SDL_free(text);
  return copy;
}

bool IsDirectory(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

// The order is the priority, since FindPackaged takes the first that is a directory: a resources
// folder beside the program wins over TANGENT_RESOURCES, which wins over TANGENT_SOURCE_DIR.
std::vector<fs::path> PackagedCandidates() {
  std::vector<fs::path> candidates;
  if (std::string base = TakeSdlString(SDL_GetBasePath()); !base.empty()) {
    candidates.push_back(fs::path(base) / "resources");
    candidates.push_back(fs::path(base) / ".." / "share" / "tangent" / "resources");  // installed build
  }
  if (const char* env = std::getenv("TANGENT_RESOURCES"); env && *env) candidates.emplace_back(env);
  if (const char* src = std::getenv("TANGENT_SOURCE_DIR"); src && *src) candidates.push_back(fs::path(src) / "resources");
  return candidates;
}

fs::path FindPackaged() {
  std::vector<fs::path> candidates = PackagedCandidates();
  for (const fs::path& candidate : candidates) {
    if (IsDirectory(candidate)) return candidate.lexically_normal();
  }
  std::string message = "No packaged data folder found (tried:";
  for (const fs::path& candidate : candidates) message.append(" ").append(candidate.string());
  if (candidates.empty()) message += " nothing";
  Log::Warning(message + ")");
  return {};
}

// What stops `folder` from being made: the nearest part of it that exists is not a folder, or
// cannot be written.
std::string WhyNotCreated(const fs::path& folder, const std::error_code& ec) {
  std::error_code ignored;
  // Climbs from the folder towards the root, which is its own parent and so ends the loop. For
  // /a/b/c where /a/b is a file, c does not exist, b does, and the message names /a/b.
  for (fs::path part = folder; !part.empty() && part != part.parent_path(); part = part.parent_path()) {
    if (!fs::exists(part, ignored)) continue;
    if (!IsDirectory(part)) return part == folder ? "it is a file, not a folder" : part.string() + " is a file, not a folder";
    break;
  }
  if (ec == std::errc::permission_denied) return "no permission to create it";
  if (ec == std::errc::read_only_file_system) return "it is on a read-only file system";
  return ec ? ec.message() : std::string("a file of that name is in the way");
}

// Creates and removes a file in the folder: the one check that agrees with what a later write
// meets, whoever runs the game (a permission test passes root everywhere and knows nothing of
// mount options or a full disk).
std::string WhyNotWritable(const fs::path& folder) {
  // mkstemp replaces the six X's in place with a unique name, so the probe cannot overwrite an
  // existing file, and the unlink below needs the changed string.
  std::string probe = (folder / ".write-check-XXXXXX").string();
  int fd = mkstemp(probe.data());
  if (fd >= 0) {
    close(fd);
    unlink(probe.c_str());
    return {};
  }
  int error = errno;
  if (error == EACCES || error == EPERM) return "no permission to create files in it";
  if (error == EROFS) return "it is on a read-only file system";
  if (error == ENOSPC || error == EDQUOT) return "the disk is full";
  return std::strerror(error);
}

// Empty when the folder exists (made now if needed) and takes new files.
std::string CheckFolder(const fs::path& folder) {
  if (folder.empty()) return "The writable data folder cannot be an empty path";
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The write probe runs only once the folder is known to exist; otherwise its error would hide
  // why the folder could not be made.
  std::string why = ec || !IsDirectory(folder) ? WhyNotCreated(folder, ec) : WhyNotWritable(folder);
  return why.empty() ? why : "Cannot use the writable data folder " + folder.string() + ": " + why;
}

fs::path DefaultWritable() {
  std::string pref = TakeSdlString(SDL_GetPrefPath(kOrganisation, kApplication));
  if (pref.empty()) {
    Log::Error(std::string("No writable data folder on this system: ") + SDL_GetError());
    return {};
  }
  return fs::path(pref);
}

}  // namespace

fs::path Packaged() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // The search runs with the lock held, so two threads cannot both search. The mutex is not
  // recursive: nothing called from here may ask for either folder again.
  if (!s.packaged) s.packaged = FindPackaged();
  return *s.packaged;
}

void SetPackaged(fs::path folder) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.packaged = std::move(folder);
}

fs::path Writable() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.writable) s.writable = DefaultWritable();  // SDL creates it
  return *s.writable;
}

std::string SetWritable(fs::path folder) {
  // Checked before the lock is taken, so slow disk work does not hold up other threads. The path
  // is stored whatever the check says; the returned reason is the caller's only sign of failure.
  std::string why = CheckFolder(folder);
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.writable = std::move(folder);
  return why;
}

ScopedWritable::ScopedWritable() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Copies the optional itself instead of calling Writable, so a folder not looked up yet is
  // neither created now nor fixed: it goes back to unset afterwards.
  previous_ = s.writable;
}

ScopedWritable::~ScopedWritable() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.writable = previous_;
}

ScopedPackaged::ScopedPackaged() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  previous_ = s.packaged;
}

ScopedPackaged::~ScopedPackaged() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.packaged = previous_;
}

ConfinedPath PackagedFile(std::string_view relative) { return SafeJoin(Packaged(), relative); }
ConfinedPath WritableFile(std::string_view relative) { return SafeJoin(Writable(), relative); }

void Reset() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Unset, not empty, so the next request searches again and reads the environment variables
  // afresh.
  s.packaged.reset();
  s.writable.reset();
}

}  // namespace plat::DataFolders
