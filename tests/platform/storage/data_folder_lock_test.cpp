// One game per data folder: the lock is held for the run and goes with it, and what is in the
// way of it says so.
#include "platform/storage/data_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "testkit/testkit.h"

namespace plat {
namespace {
namespace fs = std::filesystem;

TEST(DataFolderLock, ASecondHolderIsToldTheFolderIsInUseUntilTheFirstLetsGo) {
  testkit::TempDir tmp;
  std::string why;
  std::optional<DataFolderLock> first{DataFolderLock::Take(tmp.path(), why)};
  ASSERT_TRUE(first->held()) << why;

  DataFolderLock second = DataFolderLock::Take(tmp.path(), why);
  EXPECT_FALSE(second.held());
  EXPECT_EQ(why, "Another game is using the data folder " + tmp.path().string() + "; close it first");

  first.reset();
  why.clear();
  DataFolderLock third = DataFolderLock::Take(tmp.path(), why);
  EXPECT_TRUE(third.held()) << why;
}

// A game killed with the folder locked leaves the lock file behind, but not the lock.
TEST(DataFolderLock, AKilledHoldersLockGoesWithIt) {
  testkit::TempDir tmp;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string why;
    DataFolderLock lock = DataFolderLock::Take(tmp.path(), why);
    char held = lock.held() ? 1 : 0;
    if (write(ready[1], &held, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  close(ready[0]);
  ASSERT_EQ(held, 1);
  std::string why;
  EXPECT_FALSE(DataFolderLock::Take(tmp.path(), why).held()) << "another process holds it";
  ASSERT_EQ(kill(child, SIGKILL), 0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  EXPECT_TRUE(fs::exists(tmp / DataFolderLock::kFileName));
  EXPECT_TRUE(DataFolderLock::Take(tmp.path(), why).held()) << why;
}

// A link where the lock file goes is neither followed nor replaced (the file it names is not
// created), nor is a folder or a pipe taken for it: the game is told why it cannot start.
TEST(DataFolderLock, OnlyAFileServesAsTheLockFile) {
  testkit::TempDir tmp;
  fs::create_directories(tmp / "data");
  fs::create_symlink(tmp / "elsewhere.txt", tmp / "data" / DataFolderLock::kFileName);
  std::string why;
  EXPECT_FALSE(DataFolderLock::Take(tmp / "data", why).held());
  EXPECT_EQ(why.rfind("Cannot lock the data folder " + (tmp / "data").string(), 0), 0u) << why;
  EXPECT_FALSE(fs::exists(tmp / "elsewhere.txt"));
  // Nor is anything else in its place taken for it: a pipe would hang a blocking open.
  for (const char* kind : {"folder", "pipe"}) {
    testkit::TempDir other;
    const fs::path lock = other / DataFolderLock::kFileName;
    if (std::string(kind) == "folder") fs::create_directories(lock);
    else ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0);
    why.clear();
    EXPECT_FALSE(DataFolderLock::Take(other.path(), why).held()) << kind;
    EXPECT_EQ(why.rfind("Cannot lock the data folder " + other.path().string(), 0), 0u) << why;
  }
}

}  // namespace
}  // namespace plat
