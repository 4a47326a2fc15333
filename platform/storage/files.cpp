/*
 * Reads, replaces, appends to and deletes whole files, reporting failure through the return value
 * and a logged error. Both kinds of write create the parent folder first, and WriteAll goes
 * through a temporary file so that a failed write leaves the old content in place.
 */
#include "platform/storage/files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/core/log.h"

namespace plat::Files {
namespace fs = std::filesystem;
namespace {

// A bare file name has no parent to create and passes.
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

// A missing file gives nullopt quietly, while one that exists but cannot be opened is logged too.
// An empty file gives an empty vector, not nullopt.
std::optional<std::vector<std::uint8_t>> ReadAll(const fs::path& file) {
  if (!Exists(file)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    Log::Error("Files: cannot read " + file.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  return bytes;
}

bool WriteAll(const fs::path& file, std::span<const std::uint8_t> bytes) {
  if (file.empty() || !MakeParent(file)) return false;
  fs::path temporary = file;
  // Appends to the name itself: save.json becomes save.json.part in the same folder, so the rename
  // below stays within one directory.
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a disk that fills up late shows in the stream's
    // state before the old file is replaced.
    out.close();
    if (!out) {
      Log::Error("Files: cannot write " + file.string() + ": " + std::strerror(errno));
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) {
    Log::Error("Files: cannot replace " + file.string() + ": " + ec.message());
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
  // Append mode keeps the existing lines and creates the file if there is none. Unlike WriteAll it
  // writes in place, so a failure can leave part of a line.
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.put('\n');
  out.close();
  if (!out) Log::Error("Files: cannot append to " + file.string() + ": " + std::strerror(errno));
  return static_cast<bool>(out);
}

bool Remove(const fs::path& file) {
  std::error_code ec;
  // Deleting a file that is not there sets no error, so it counts as success.
  fs::remove(file, ec);
  if (ec) Log::Error("Files: cannot delete " + file.string() + ": " + ec.message());
  return !ec;
}

}  // namespace plat::Files
