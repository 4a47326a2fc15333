#pragma once
// Writing a script's outputs (screenshots, state dumps) inside its output folder, and only
// there, so that a failure is never taken for a success.
//
// The folder is opened once, when the script loads, and every output is made relative to that
// descriptor: each folder on the way is opened with O_NOFOLLOW, the file is written under a
// fresh name (O_CREAT | O_EXCL | O_NOFOLLOW) and renamed over the target with renameat. A link
// inside the folder — there from the start or swapped in while the run goes on — is never
// followed, and an existing file is replaced, never written through: a hard link to a file
// elsewhere keeps that file as it was. Every write is checked, the close too: some file systems
// report a full disk only then.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/regular_file.h"

namespace plat {

class OutputFolder {
 public:
  // The folder held open, or nullopt with the system's reason in `why`.
  static std::optional<OutputFolder> Open(const std::filesystem::path& folder, std::string* why);

  const std::filesystem::path& path() const { return path_; }

  // Writes the file at `relative` (no ".." step: the script loader refuses those) as a whole; an
  // empty result, or the reason ("No space left on device"). Folders on the way must exist and
  // be folders, not links; a target that exists and is not a regular file is refused, never
  // replaced.
  std::string Write(std::string_view relative, std::string_view bytes) const;

 private:
  OutputFolder(UniqueFd fd, std::filesystem::path path) : fd_(std::move(fd)), path_(std::move(path)) {}
  UniqueFd fd_;
  std::filesystem::path path_;
};

}  // namespace plat
