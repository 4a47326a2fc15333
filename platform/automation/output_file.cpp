/*
 * Writes an output by filling a temporary file beside the target and renaming it over the target.
 * WriteToStream does the checked write and flush, and WriteOutputFile adds the checked close. An
 * empty string means success at each stage, so the rename runs only when no earlier stage gave a
 * reason.
 */
#include "platform/automation/output_file.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace plat {
namespace fs = std::filesystem;

std::string WriteToStream(std::ostream& out, std::string_view bytes) {
  // Cleared first so that a code left by an earlier call is not reported as this write's reason.
  errno = 0;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (out) return {};
  return errno ? std::strerror(errno) : "the stream refused the bytes";
}

namespace {

// A name beside the target that nothing else uses: this process's id and a counter, so the
// temporary file is always new and opening it follows no link that was already there.
fs::path FreshNameBeside(const fs::path& file) {
  static std::atomic<unsigned> counter{0};
  fs::path temporary = file;
  temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".part";
  return temporary;
}

std::string ErrnoOr(const char* fallback) { return errno ? std::strerror(errno) : fallback; }

}  // namespace

std::string WriteOutputFile(const fs::path& file, std::string_view bytes) {
  std::error_code ec;
  const fs::path folder = file.parent_path();
  if (!fs::is_directory(folder, ec)) return "there is no folder " + folder.string();
  // symlink_status looks at the link itself, so a target that is a link is refused even when it
  // leads to a regular file.
  const fs::file_status existing = fs::symlink_status(file, ec);
  if (fs::exists(existing) && !fs::is_regular_file(existing)) return "it exists and is not a file";

  fs::path temporary;
  for (int attempt = 0; attempt < 8 && temporary.empty(); ++attempt) {
    fs::path candidate = FreshNameBeside(file);
    if (!fs::exists(fs::symlink_status(candidate, ec))) temporary = std::move(candidate);
  }
  if (temporary.empty()) return "no free temporary name beside it";

  std::string why;
  {
    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create it: " + ErrnoOr("unknown reason");
    why = WriteToStream(out, bytes);
    if (why.empty()) {
      errno = 0;
      // Closed by hand because the destructor would discard a failure to close.
      out.close();
      if (!out) why = ErrnoOr("closing the file failed");
    }
  }
  if (why.empty()) {
    fs::rename(temporary, file, ec);
    if (ec) why = "cannot replace it: " + ec.message();
  }
  if (!why.empty()) fs::remove(temporary, ec);
  return why;
}

}  // namespace plat
