/*
 * Moves whole files between memory and disk through the descriptor calls of regular_file.h. A
 * write makes the parent folder, opens, writes everything and closes, and each step runs only if
 * the one before it succeeded; a full replacement then ends with a rename. No state is kept
 * between calls.
 */
#include "platform/storage/files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/regular_file.h"

namespace plat::Files {
namespace fs = std::filesystem;
namespace {

// Success is judged by ec, since create_directories also returns false when the folder already
// exists. A bare file name has no parent, so ec stays clear and the answer is true.
bool MakeParent(const fs::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) Log::Error("Files: cannot create the folder of " + file.string() + ": " + ec.message());
  return !ec;
}

}  // namespace

bool Exists(const fs::path& file) {
  std::error_code ec;
  return !file.empty() && fs::is_regular_file(file, ec);
}

std::optional<std::vector<std::uint8_t>> ReadAll(const fs::path& file, std::size_t cap) {
  if (file.empty()) return std::nullopt;
  ReadResult r = ReadRegularFile(file, cap);
  if (r.absent()) return std::nullopt;
  if (!r.bytes) Log::Error("Files: cannot read " + file.string() + ": " + r.why);
  // A member is not moved implicitly on return; without the move the whole buffer would be copied.
  return std::move(r.bytes);
}

bool WriteAll(const fs::path& file, std::span<const std::uint8_t> bytes) {
  if (file.empty() || !MakeParent(file)) return false;
  fs::path temporary = file;
  // The suffix follows the full name ("a.txt" gives "a.txt.part"), so both names share a folder
  // and the rename normally stays within one file system.
  temporary += ".part";
  // A stale temporary file of an interrupted write goes; a folder in its place stays and fails
  // the create below.
  ::unlink(temporary.c_str());
  OpenedFile out = OpenRegularFile(temporary, OpenFor::CreateNew);
  const bool opened = static_cast<bool>(out);
  int error = opened ? WriteFully(out.fd.get(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) : 0;
  // Some file systems report a failed write only at close, so this result must be known before the
  // rename replaces the old contents.
  if (opened && !error) error = out.fd.Close();
  if (!opened || error) {
    Log::Error("Files: cannot write " + file.string() + ": " + (opened ? std::strerror(error) : out.why));
    // Only a file created by this call is removed; if the open failed, whatever holds that name is
    // not ours.
    if (opened) ::unlink(temporary.c_str());
    return false;
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) {
    Log::Error("Files: cannot replace " + file.string() + ": " + ec.message());
    // This reuses ec, so the rename's message has to be logged first.
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

bool WriteAll(const fs::path& file, std::string_view text) {
  return WriteAll(file, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool AppendLine(const fs::path& file, std::string_view text) {
  if (file.empty() || !MakeParent(file)) return false;
  OpenedFile out = OpenRegularFile(file, OpenFor::Append);
  const bool opened = static_cast<bool>(out);
  std::string line(text);
  line += '\n';
  int error = opened ? WriteFully(out.fd.get(), line) : 0;
  if (opened && !error) error = out.fd.Close();
  if (!opened || error) {
    Log::Error("Files: cannot append to " + file.string() + ": " + (opened ? std::strerror(error) : out.why));
    return false;
  }
  return true;
}

bool Remove(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  if (ec) Log::Error("Files: cannot delete " + file.string() + ": " + ec.message());
  return !ec;
}

}  // namespace plat::Files
