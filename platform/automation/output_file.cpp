/*
 * Writes files below a folder that is opened once, resolving each path step by step from that
 * folder's descriptor. OutputFolder::Open takes the descriptor; Write walks down to the target's
 * folder, fills a fresh temporary file there and renames it over the target. Failures come back as
 * text, and an empty string from Write means success.
 */
#include "platform/automation/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace plat {
namespace fs = std::filesystem;
namespace {

// The steps of a relative path; "." and empty steps ("a//b", "./a") say nothing.
std::vector<std::string> Steps(std::string_view relative) {
  std::vector<std::string> steps;
  std::size_t start = 0;
  // "a//./b" gives "a" and "b". After the last step start is size + 1, which ends the loop.
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view step = relative.substr(start, end - start);
    if (!step.empty() && step != ".") steps.emplace_back(step);
    start = end + 1;
  }
  return steps;
}

// A name beside the target that nothing else uses: this process's id and a counter.
std::string FreshName(const std::string& name) {
  static std::atomic<unsigned> counter{0};
  return "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".part";
}

std::string Errno() { return std::strerror(errno); }

}  // namespace

std::optional<OutputFolder> OutputFolder::Open(const fs::path& folder, std::string* why) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) {
    if (why) *why = Errno();
    return std::nullopt;
  }
  return OutputFolder(std::move(fd), folder);
}

std::string OutputFolder::Write(std::string_view relative, std::string_view bytes) const {
  const std::vector<std::string> steps = Steps(relative);
  if (steps.empty()) return "the path names no file";
  // Down the folders by descriptor: what a name means is fixed the moment it is opened.
  UniqueFd below;
  int at = fd_.get();
  fs::path walked = path_;
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    walked /= steps[i];
    UniqueFd next(::openat(at, steps[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next) {
      if (errno == ENOENT) return "there is no folder " + walked.string();
      // A refused link may give either error, and a plain file gives ENOTDIR too, so a second look
      // that does not follow links tells which it was.
      if (errno == ELOOP || errno == ENOTDIR) {
        struct stat st {};
        if (::fstatat(at, steps[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
          return "the folder " + walked.string() + " is a symbolic link, which outputs never pass through";
        return walked.string() + " is not a folder";
      }
      return "cannot open the folder " + walked.string() + ": " + Errno();
    }
    // below owns the current folder's descriptor and at only borrows it, so at is taken afresh
    // after each move.
    below = std::move(next);
    at = below.get();
  }
  const std::string& name = steps.back();
  struct stat existing {};
  if (::fstatat(at, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(existing.st_mode))
    return "it exists and is not a file";

  // It lies in the target's own folder, so the rename stays on one file system and readers find
  // the old file or the new one, not a half-written one.
  const std::string temporary = FreshName(name);
  OpenedFile out = OpenRegularFile(temporary, OpenFor::CreateNew, at, /*noFollow=*/true);
  if (!out) return "cannot create it: " + out.why;
  std::string why;
  if (int error = WriteFully(out.fd.get(), bytes)) why = std::strerror(error);
  // Close runs even after a failed write, but its error counts only when there is no earlier one.
  if (int error = out.fd.Close(); why.empty() && error) why = std::strerror(error);
  if (why.empty() && ::renameat(at, temporary.c_str(), at, name.c_str()) != 0) why = "cannot replace it: " + Errno();
  if (!why.empty()) ::unlinkat(at, temporary.c_str(), 0);
  return why;
}

}  // namespace plat
