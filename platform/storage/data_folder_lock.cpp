#include "platform/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace plat {

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder, std::string& why) {
  const std::filesystem::path file = folder / kFileName;
  // O_NOFOLLOW: a link in its place is not followed to lock, or create, some other file;
  // O_NONBLOCK: a pipe in its place does not hang the start.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    why = "Cannot lock the data folder " + folder.string() + " (" + file.filename().string() + ": " + std::strerror(errno) + ")";
    return {};
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "Cannot lock the data folder " + folder.string() + ": " + file.filename().string() + " there is not a file";
    return {};
  }
  int rc;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    why = error == EWOULDBLOCK ? "Another game is using the data folder " + folder.string() + "; close it first"
                               : "Cannot lock the data folder " + folder.string() + ": " + std::strerror(error);
    return {};
  }
  return DataFolderLock(fd);
}

}  // namespace plat
