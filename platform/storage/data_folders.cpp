#include "platform/storage/data_folders.h"

#include <SDL.h>

#include <cstdlib>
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
  std::optional<fs::path> packaged;
  std::optional<fs::path> writable;
};

State& state() {
  static State s;
  return s;
}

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

bool CreateFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !IsDirectory(folder)) {
    Log::Error("Cannot create the writable data folder " + folder.string() + ": " +
               (ec ? ec.message() : std::string("not a directory")));
    return false;
  }
  return true;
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

bool SetWritable(fs::path folder) {
  bool created = !folder.empty() && CreateFolder(folder);
  if (folder.empty()) Log::Error("The writable data folder cannot be an empty path");
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.writable = std::move(folder);
  return created;
}

ConfinedPath PackagedFile(std::string_view relative) { return SafeJoin(Packaged(), relative); }
ConfinedPath WritableFile(std::string_view relative) { return SafeJoin(Writable(), relative); }

void Reset() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.packaged.reset();
  s.writable.reset();
}

}  // namespace plat::DataFolders
