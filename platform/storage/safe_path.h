#pragma once
// Confinement of outside paths. Every relative path that comes from a file, a script, a
// download or the command line is joined to its folder here, and only here, so that no such
// path can read or write outside the folder it was meant for.
//
// A path is refused when it is empty, holds a NUL byte, is absolute (or carries a root name),
// has a ".." step (split on '/' and on '\\', so a path written on another system is judged the
// same), or resolves — through symbolic links, followed with the file system as it is now —
// to a place outside the folder. A dangling link on the way is refused too: where it would
// lead once its target is created cannot be checked.
//
// Nothing is logged here; the caller knows what the path was for and says so.
#include <filesystem>
#include <string_view>

namespace plat {

enum class PathRefusal {
  None,           // accepted
  NoFolder,       // the folder itself is empty (no such data folder on this system)
  Empty,          // the relative path is empty
  EmbeddedNul,    // a NUL byte inside the path
  Absolute,       // starts at a root: "/etc/passwd", "C:\x"
  ParentStep,     // a ".." step
  EscapesFolder,  // resolves outside the folder through a symbolic link
  DanglingLink,   // passes through a symbolic link whose target does not exist
  Unresolvable,   // the file system refused to tell where the path leads
};
const char* PathRefusalName(PathRefusal refusal);

// The outcome of SafeJoin: a resolved path inside the folder, or the reason it was refused.
class ConfinedPath {
 public:
  static ConfinedPath Accepted(std::filesystem::path path) { return ConfinedPath(std::move(path), PathRefusal::None); }
  static ConfinedPath Refused(PathRefusal why) { return ConfinedPath({}, why); }

  explicit operator bool() const { return refusal_ == PathRefusal::None; }
  // The joined path with links resolved; empty when refused.
  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& operator*() const { return path_; }
  const std::filesystem::path* operator->() const { return &path_; }
  PathRefusal refusal() const { return refusal_; }
  // A short English reason for a log line ("has a '..' step").
  const char* reason() const;

 private:
  ConfinedPath(std::filesystem::path path, PathRefusal refusal) : path_(std::move(path)), refusal_(refusal) {}
  std::filesystem::path path_;
  PathRefusal refusal_;
};

// Joins `relative` onto `folder` when the result stays inside `folder`. The folder need not
// exist yet; parts of the path that do not exist are judged by their text.
ConfinedPath SafeJoin(const std::filesystem::path& folder, std::string_view relative);

}  // namespace plat
