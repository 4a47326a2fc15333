#pragma once
// One game per writable data folder. Two games on one folder would each believe its progress is
// the one kept, interleave their log files and race for the store; desktop programs settle it
// with a lock file, and so does this: the first game holds "tangent.lock" in the folder for as
// long as it runs, and a second one is told that the folder is in use.
//
// The lock is the kernel's (flock), so it goes with the process however it ends, a kill
// included: a lock file left behind never locks anyone out. It is not passed on to programs the
// game starts (a browser opening a link).
#include <filesystem>
#include <string>

namespace plat {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "tangent.lock";

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;

  // Takes the lock of `folder`. Empty, when it is held elsewhere or cannot be taken: `why` is
  // then one sentence for the player that names the folder.
  static DataFolderLock Take(const std::filesystem::path& folder, std::string& why);
  bool held() const { return fd_ >= 0; }

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace plat
