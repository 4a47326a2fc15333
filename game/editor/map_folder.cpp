/*
 * Turns map names into paths inside one folder and reads and writes map files there. Names pass
 * through PathOf, which refuses anything but a plain word, before Exists, Read or WriteAtomically
 * touches the disk. Read sorts a file into missing, empty, broken or ok. WriteAtomically first
 * sweeps away leftovers of ended processes, then goes through write, flush, close and rename in
 * that order, and a step that fails before the rename leaves the old map in place.
 */
#include "game/editor/map_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/app/engine.h"
#include "platform/storage/data_folders.h"
#include "platform/storage/regular_file.h"

namespace tangent {

namespace {

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A map is a few hundred objects; anything near this is not one.
constexpr std::size_t kMaxMapFileBytes = std::size_t{4} << 20;

// The cast keeps isalnum defined for bytes above 127, which may be negative as plain char.
bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char ch : name)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) return false;
  return true;
}

// The folder's own entry made durable too: without it the rename may not survive a crash.
void SyncFolder(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// ".map3.json.<pid>.<n>.tmp": the temporary file of a save by process <pid>.
std::optional<pid_t> SaverOfTemporary(const std::string& name) {
  // For ".map3.json.812.0.tmp" the marker is found at 5, so the name is "map3", the numbers start
  // at 11 and end before 16, and the result is 812.
  if (name.size() < 2 || name[0] != '.' || !name.ends_with(".tmp")) return std::nullopt;
  const std::size_t json = name.find(".json.");
  if (json == std::string::npos || !PlainName(name.substr(1, json - 1))) return std::nullopt;
  const char* at = name.data() + json + 6;
  const char* end = name.data() + name.size() - 4;
  long long pid = 0;
  unsigned long long n = 0;
  auto [afterPid, e1] = std::from_chars(at, end, pid);
  // Zero and negative numbers are refused because kill would take them as process groups.
  if (e1 != std::errc() || afterPid == end || *afterPid != '.' || pid <= 0) return std::nullopt;
  auto [afterN, e2] = std::from_chars(afterPid + 1, end, n);
  if (e2 != std::errc() || afterN != end) return std::nullopt;
  return static_cast<pid_t>(pid);
}

// A save killed half-way leaves its temporary file behind. Those of processes that have ended
// go at the next save; a save of another editor still running is left alone.
void RemoveStaleTemporaries(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::optional<pid_t> saver = SaverOfTemporary(entry.path().filename().string());
    if (!saver || *saver == ::getpid() || !entry.is_regular_file(ec)) continue;
    // Signal 0 delivers nothing and just tests whether the process exists; ESRCH means it does
    // not. Another error, such as EPERM for another user's process, keeps the file.
    if (::kill(*saver, 0) != 0 && errno == ESRCH) std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace

std::filesystem::path MapFolder::Default() {
  plat::Engine* engine = plat::Engine::Current();
  if (engine && !engine->config().mapsDir.empty()) return engine->config().mapsDir;
  std::error_code ec;
  const std::filesystem::path packaged = plat::DataFolders::Packaged() / "StageData";
  // Following the link matters: maps are then saved in the folder it points to. If it cannot be
  // resolved, the packaged path itself is used.
  std::filesystem::path source = std::filesystem::canonical(packaged, ec);
  return ec ? packaged : source;
}

std::optional<std::filesystem::path> MapFolder::PathOf(const std::string& name, std::string* why) const {
  if (!PlainName(name)) {
    if (why) *why = "\"" + name + "\" is not a map name (letters, digits and _ only)";
    return std::nullopt;
  }
  return dir_ / (name + ".json");
}

bool MapFolder::Exists(const std::string& name) const {
  auto path = PathOf(name, nullptr);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

MapFileState MapFolder::Read(const std::string& name, MapData& map, std::string* why) const {
  auto path = PathOf(name, why);
  if (!path) return MapFileState::Missing;
  plat::ReadResult read = plat::ReadRegularFile(*path, kMaxMapFileBytes);
  if (read.absent()) {
    if (why) *why = path->string() + " does not exist";
    return MapFileState::Missing;
  }
  if (!read.bytes) {
    if (why) *why = path->string() + " cannot be read: " + read.why;
    return MapFileState::Broken;
  }
  const std::string text(read.bytes->begin(), read.bytes->end());
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    if (why) *why = path->string() + " is empty";
    return MapFileState::Empty;
  }
  // Parsing goes into a local, so the caller's map stays unchanged if the text or its content is
  // refused.
  MapData parsed;
  std::string error;
  if (!MapFromJson(text, parsed, &error)) {
    if (why) *why = path->string() + " is not a map: " + error;
    return MapFileState::Broken;
  }
  if (std::string problem = ProblemOfMap(parsed); !problem.empty()) {
    if (why) *why = path->string() + ": " + problem;
    return MapFileState::Broken;
  }
  map = std::move(parsed);
  return MapFileState::Ok;
}

bool MapFolder::WriteAtomically(const std::string& name, const std::string& text, std::string* why, const WriteFn& write) const {
  auto path = PathOf(name, why);
  if (!path) return false;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  // The result of create_directories is not looked at, as this test settles whether there is a
  // folder to write to.
  if (!std::filesystem::is_directory(dir_, ec)) {
    if (why) *why = "the maps folder " + dir_.string() + " cannot be made";
    return false;
  }
  RemoveStaleTemporaries(dir_);
  // A name of its own per save, so two editors saving at once never share a temporary file.
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path temp =
      dir_ / ("." + name + ".json." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1)) + ".tmp");
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (why) *why = Errno(("cannot make " + temp.string()).c_str());
    return false;
  }
  // Its message argument is built before the body runs, so errno is read before close and remove
  // can alter it.
  auto fail = [&](std::string message) {
    if (fd >= 0) ::close(fd);
    std::filesystem::remove(temp, ec);
    if (why) *why = std::move(message);
    return false;
  };
  const char* at = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = write ? write(fd, at, left) : ::write(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    // A count of 0 is a failure too, since the loop would otherwise spin without progress.
    if (n <= 0) return fail(Errno(("writing " + temp.string() + " failed").c_str()));
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  // The data must be on disk before the rename, or a crash could leave the map's name on an
  // incomplete file.
  if (::fsync(fd) != 0) return fail(Errno(("flushing " + temp.string() + " failed").c_str()));
  const int closed = ::close(fd);
  // Marks the descriptor as closed, so that fail does not close that number a second time.
  fd = -1;
  if (closed != 0) return fail(Errno(("closing " + temp.string() + " failed").c_str()));
  if (::rename(temp.c_str(), path->c_str()) != 0) return fail(Errno(("renaming over " + path->string() + " failed").c_str()));
  SyncFolder(dir_);
  return true;
}

}  // namespace tangent
