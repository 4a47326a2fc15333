/*
 * Opens files through POSIX descriptors, accepting only regular ones, and reads or writes them in
 * full. The type check runs on the open descriptor rather than on the path, so what was checked is
 * what gets used. UniqueFd holds a descriptor, with -1 for none, and passes it on through Release.
 * Failures travel as errno values, joined by a sentence when opening or reading.
 */
#include "platform/storage/regular_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace plat {

// Without the self-check, Reset would close the very descriptor being kept.
UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    Reset();
    fd_ = other.Release();
  }
  return *this;
}

int UniqueFd::Release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

// Release empties the holder before the result is known, so a failed close is not repeated on a
// number that may by then belong to another file. With nothing held it returns 0.
int UniqueFd::Close() {
  if (fd_ < 0) return 0;
  int rc = ::close(Release());
  return rc == 0 ? 0 : errno;
}

void UniqueFd::Reset() {
  if (fd_ >= 0) ::close(Release());
}

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a FIFO, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

OpenedFile Refused(int error, std::string why) {
  OpenedFile r;
  r.error = error;
  r.why = std::move(why);
  return r;
}

}  // namespace

OpenedFile OpenRegularFile(const std::filesystem::path& file, OpenFor mode, int folder, bool noFollow) {
  // O_NONBLOCK keeps the open itself from waiting on a FIFO that has no writer, and O_NOCTTY keeps
  // a terminal from becoming the controlling one.
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (noFollow ? O_NOFOLLOW : 0);
  switch (mode) {
    case OpenFor::Read: flags |= O_RDONLY; break;
    case OpenFor::Append: flags |= O_WRONLY | O_APPEND | O_CREAT; break;
    case OpenFor::CreateNew: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
  }
  UniqueFd fd(::openat(folder, file.c_str(), flags, 0644));
  if (!fd) {
    const int error = errno;
    // A FIFO opened for writing with no reader answers ENXIO; a folder opened for writing EISDIR.
    if (error == ENXIO) return Refused(error, "it is a FIFO or a device, not a file");
    if (error == EISDIR) return Refused(error, "it is a folder, not a file");
    if (error == ELOOP && noFollow) return Refused(error, "it is a symbolic link, which is never followed here");
    return Refused(error, std::strerror(error));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Refused(errno, std::strerror(errno));
  // Opening a folder or a FIFO for reading succeeds, so those are caught here and not by the errno
  // cases above.
  if (!S_ISREG(st.st_mode)) return Refused(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, KindOf(st.st_mode));
  // Back to blocking reads and writes: a regular file never waits, but a later reader of the
  // descriptor should not have to handle EAGAIN.
  const int current = ::fcntl(fd.get(), F_GETFL);
  if (current >= 0) ::fcntl(fd.get(), F_SETFL, current & ~O_NONBLOCK);
  OpenedFile r;
  r.fd = std::move(fd);
  return r;
}

ReadResult ReadRegularFile(const std::filesystem::path& file, std::size_t cap) {
  ReadResult r;
  OpenedFile opened = OpenRegularFile(file, OpenFor::Read);
  if (!opened) {
    r.error = opened.error;
    r.why = std::move(opened.why);
    return r;
  }
  auto tooLong = [&] {
    r.error = EFBIG;
    r.why = "it is larger than " + std::to_string(cap) + " bytes";
    return r;
  };
  struct stat st {};
  if (::fstat(opened.fd.get(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) > cap) return tooLong();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
  // Adding one to SIZE_MAX would wrap to 0, so that cap is used as it is.
  const std::size_t limit = cap < SIZE_MAX ? cap + 1 : cap;
  std::size_t have = 0;
  for (;;) {
    // One byte past the cap tells a file that grew while it was read from one of exactly the cap.
    if (have == bytes.size()) {
      if (bytes.size() > cap) return tooLong();
      // The reported size is only a first guess. With a cap of 10000 and a reported size of 0, the
      // buffer grows to 4096, 8192 and then 10001; filling that last one means the file is too
      // long. A buffer filled exactly still grows once, so that the next read can return 0 and
      // show the end.
      bytes.resize(std::min(limit, std::max<std::size_t>(bytes.size() * 2, 4096)));
    }
    const ssize_t n = ::read(opened.fd.get(), bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.error = errno;
      r.why = std::strerror(errno);
      return r;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > cap) return tooLong();
  bytes.resize(have);
  r.bytes = std::move(bytes);
  return r;
}

// A write may accept fewer bytes than offered: if 4 of 10 go out, the loop offers the remaining 6.
// On an error the bytes already accepted stay in the file, so cleaning up is left to the caller.
int WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace plat
