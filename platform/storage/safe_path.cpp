/*
 * Turns a folder and an outside relative path into a ConfinedPath, or into the reason it was
 * refused. SafeJoin first runs the checks that need only the text, then resolves the folder, walks
 * the links between it and the target, and last compares the resolved path with the folder. The
 * first check to fail decides the PathRefusal, so the order of the checks also fixes which reason
 * a caller sees. No state is kept between calls, and file system errors come back as refusals
 * through error codes.
 */
#include "platform/storage/safe_path.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace plat {
namespace fs = std::filesystem;

const char* PathRefusalName(PathRefusal refusal) {
  switch (refusal) {
    case PathRefusal::None: return "None";
    case PathRefusal::NoFolder: return "NoFolder";
    case PathRefusal::Empty: return "Empty";
    case PathRefusal::EmbeddedNul: return "EmbeddedNul";
    case PathRefusal::Absolute: return "Absolute";
    case PathRefusal::ParentStep: return "ParentStep";
    case PathRefusal::EscapesFolder: return "EscapesFolder";
    case PathRefusal::DanglingLink: return "DanglingLink";
    case PathRefusal::Unresolvable: return "Unresolvable";
  }
  // Reached only by a value that is not an enumerator. Without a default label, a compiler can
  // warn when a new PathRefusal is not handled here.
  return "?";
}

const char* ConfinedPath::reason() const {
  switch (refusal_) {
    case PathRefusal::None: return "accepted";
    case PathRefusal::NoFolder: return "there is no such folder";
    case PathRefusal::Empty: return "the path is empty";
    case PathRefusal::EmbeddedNul: return "the path holds a NUL byte";
    case PathRefusal::Absolute: return "the path is absolute";
    case PathRefusal::ParentStep: return "the path has a '..' step";
    case PathRefusal::EscapesFolder: return "the path leads out of its folder through a link";
    case PathRefusal::DanglingLink: return "the path passes through a link to nothing";
    case PathRefusal::Unresolvable: return "the path cannot be resolved";
  }
  return "?";
}

namespace {

// Absolute on this system or on another: "/x", "\x", and a drive letter "C:".
bool LooksAbsolute(std::string_view relative) {
  // front() needs a non-empty view; SafeJoin refuses the empty path before it calls this.
  if (relative.front() == '/' || relative.front() == '\\') return true;
  // isalpha is undefined for negative values, hence the cast to unsigned char. "C:x" counts too,
  // although no separator follows the colon.
  if (relative.size() >= 2 && relative[1] == ':' && std::isalpha(static_cast<unsigned char>(relative[0]))) return true;
  return fs::path(relative).has_root_path();
}

// Compares whole elements, so "..a" and "a..b" pass. For "a/../b" the first piece is "a" (0 to 1),
// the second starts at 2, ends at 4 and is "..", which gives true.
bool HasParentStep(std::string_view relative) {
  size_t start = 0;
  // start may equal size() after a trailing separator; substr then yields an empty piece, and the
  // next start is past the end and stops the loop.
  while (start <= relative.size()) {
    size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relative.size();
    if (relative.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// weakly_canonical keeps a trailing separator as an empty last element; the folder must not
// have one, or no path inside would share its elements.
fs::path WithoutTrailingSeparator(fs::path p) {
  // "/data/" becomes "/data". A bare root such as "/" also has an empty filename but no relative
  // path, so it is kept.
  if (!p.empty() && p.filename().empty() && p.has_relative_path()) p = p.parent_path();
  return p;
}

// Compares elements, not characters: "/data/app2/x" is not inside "/data/app", because "app2"
// differs from "app" and the base is not used up. The base itself counts as inside.
bool IsInside(const fs::path& base, const fs::path& candidate) {
  auto [baseEnd, _] = std::mismatch(base.begin(), base.end(), candidate.begin(), candidate.end());
  return baseEnd == base.end();
}

// weakly_canonical follows every link that exists, but stops at the first element that does
// not; a dangling link there would be judged by its name while a later write follows it.
PathRefusal CheckLinksOnTheWay(const fs::path& base, const fs::path& relative) {
  fs::path walk = base;
  for (const fs::path& part : relative) {
    if (part.empty() || part == ".") continue;
    walk /= part;
    std::error_code ec;
    fs::file_status linkStatus = fs::symlink_status(walk, ec);
    // The type is tested before ec, because a missing path may set ec as well and would otherwise
    // be reported as Unresolvable.
    if (linkStatus.type() == fs::file_type::not_found) return PathRefusal::None;  // nothing deeper exists
    if (ec) return PathRefusal::Unresolvable;
    if (linkStatus.type() != fs::file_type::symlink) continue;
    fs::file_status targetStatus = fs::status(walk, ec);
    if (targetStatus.type() == fs::file_type::not_found) return PathRefusal::DanglingLink;
    if (ec) return PathRefusal::Unresolvable;  // a loop of links, or no permission
  }
  return PathRefusal::None;
}

}  // namespace

ConfinedPath SafeJoin(const fs::path& folder, std::string_view relative) {
  if (folder.empty()) return ConfinedPath::Refused(PathRefusal::NoFolder);
  if (relative.empty()) return ConfinedPath::Refused(PathRefusal::Empty);
  // System calls that take C strings stop at a NUL, so the name opened could differ from the name
  // checked.
  if (relative.find('\0') != std::string_view::npos) return ConfinedPath::Refused(PathRefusal::EmbeddedNul);
  if (LooksAbsolute(relative)) return ConfinedPath::Refused(PathRefusal::Absolute);
  if (HasParentStep(relative)) return ConfinedPath::Refused(PathRefusal::ParentStep);

  std::error_code ec;
  // Made absolute first, because weakly_canonical may leave a relative folder relative when none
  // of it exists yet.
  fs::path absoluteFolder = fs::absolute(folder, ec);
  if (ec) return ConfinedPath::Refused(PathRefusal::Unresolvable);
  fs::path base = WithoutTrailingSeparator(fs::weakly_canonical(absoluteFolder, ec));
  if (ec) return ConfinedPath::Refused(PathRefusal::Unresolvable);

  fs::path rel(relative);
  if (PathRefusal links = CheckLinksOnTheWay(base, rel); links != PathRefusal::None) return ConfinedPath::Refused(links);

  // With base "/data" and "pics" linking to "/tmp", "pics/a.png" resolves to "/tmp/a.png" and is
  // refused; if "pics" links to "/data/img", it is accepted as "/data/img/a.png".
  fs::path resolved = fs::weakly_canonical(base / rel, ec);
  if (ec) return ConfinedPath::Refused(PathRefusal::Unresolvable);
  if (!IsInside(base, resolved)) return ConfinedPath::Refused(PathRefusal::EscapesFolder);
  return ConfinedPath::Accepted(std::move(resolved));
}

}  // namespace plat
