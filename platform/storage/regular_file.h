#pragma once
// Opening a file that came from a data folder, an overlay or the command line, where anything
// may stand: a FIFO with no writer blocks a plain open() for ever, a device never ends, and a
// folder cannot be read. Every such file is opened here with O_NONBLOCK (so a FIFO or a device
// answers at once) and kept only when fstat says it is a regular file; the descriptor then
// blocks as usual, which changes nothing for a regular file.
//
// The open may be relative to a folder's descriptor (`folder`), so a caller that holds a
// folder open walks inside it and never by a name that could have been swapped meanwhile.
#include <fcntl.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A file descriptor, closed when it goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int Release();
  // Closes now; errno of a failed close (a write that the kernel could not store), else 0.
  int Close();

 private:
  void Reset();
  int fd_ = -1;
};

enum class OpenFor {
  Read,       // an existing file, read only
  Append,     // created when absent (0644), every write at the end
  CreateNew,  // a fresh file that must not exist yet (O_EXCL): nothing already there is followed
};

struct OpenedFile {
  UniqueFd fd;
  int error = 0;    // errno of the refusal (ENOENT: absent, EISDIR: a folder); 0 when open
  std::string why;  // a short English reason when refused ("it is a FIFO, not a file")
  explicit operator bool() const { return static_cast<bool>(fd); }
  bool absent() const { return error == ENOENT; }
};

// Opens `file` (relative to `folder` when it is a folder's descriptor) and keeps it only when it
// is a regular file. `noFollow` refuses a symbolic link as the last step (O_NOFOLLOW).
OpenedFile OpenRegularFile(const std::filesystem::path& file, OpenFor mode, int folder = AT_FDCWD, bool noFollow = false);

struct ReadResult {
  std::optional<std::vector<std::uint8_t>> bytes;  // nullopt when refused
  int error = 0;
  std::string why;
  bool absent() const { return error == ENOENT; }
};

// Reads a whole regular file of at most `cap` bytes; a longer one is refused (EFBIG) from its
// size before any byte is read, and a file that grows past the cap while it is read is refused
// too, so no memory beyond the cap is ever taken.
ReadResult ReadRegularFile(const std::filesystem::path& file, std::size_t cap);

// Writes every byte to `fd`, retrying short writes; 0 or the errno of the failure.
int WriteFully(int fd, std::string_view bytes);

}  // namespace plat
