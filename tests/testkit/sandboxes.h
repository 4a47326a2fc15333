#pragma once
// Sandboxes for one test: the data folders, the preference store on a fresh file, and a wall
// clock and time zone set by the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/storage/data_folders.h"
#include "platform/storage/preference_store.h"
#include "platform/util/date_time.h"
#include "testkit/testkit.h"

namespace testkit {

// A fresh temporary folder that is the packaged (or the writable) data folder for as long as
// this lives; the folder chosen before, or the search not yet made, comes back afterwards.
class PackagedFolder : public TempDir {
 public:
  PackagedFolder() { plat::DataFolders::SetPackaged(path()); }

 private:
  plat::DataFolders::ScopedPackaged restore_;
};
class WritableFolder : public TempDir {
 public:
  WritableFolder() { plat::DataFolders::SetWritable(path()); }

 private:
  plat::DataFolders::ScopedWritable restore_;
};

// Neither data folder chosen nor searched for while this lives, as in a fresh process; both
// choices made before come back afterwards.
class NoFolderChosen {
 public:
  NoFolderChosen() { plat::DataFolders::Reset(); }

 private:
  plat::DataFolders::ScopedPackaged packaged_;
  plat::DataFolders::ScopedWritable writable_;
};

// A preference store of its own on an empty file, current for as long as this lives. The
// writable folder points at the sandbox meanwhile, so nothing reaches the user's own data folder.
class PrefsSandbox {
 public:
  PrefsSandbox() {
    plat::DataFolders::SetWritable(dir_.path());
    EXPECT_TRUE(plat::Prefs().Open(dir_ / "prefs.sqlite"));
    EXPECT_TRUE(plat::Prefs().All().empty());
  }
  PrefsSandbox(const PrefsSandbox&) = delete;
  PrefsSandbox& operator=(const PrefsSandbox&) = delete;

 private:
  plat::DataFolders::ScopedWritable restore_;
  TempDir dir_;
  plat::PreferenceStore store_;
};

// A time zone (POSIX TZ text) and a wall clock set for one test, both restored afterwards.
class ClockSandbox {
 public:
  explicit ClockSandbox(const char* tz = "JST-9") {
    if (const char* old = std::getenv("TZ")) oldTz_ = old;
    setenv("TZ", tz, 1);
    plat::ReloadTimeZone();
    wasVirtual_ = plat::Clock::VirtualRealTime();
    plat::Clock::UseVirtualRealTime(true);
  }
  ~ClockSandbox() {
    plat::Clock::ResetWallClock();
    plat::Clock::UseVirtualRealTime(wasVirtual_);
    if (oldTz_) setenv("TZ", oldTz_->c_str(), 1);
    else unsetenv("TZ");
    plat::ReloadTimeZone();
  }
  ClockSandbox(const ClockSandbox&) = delete;
  ClockSandbox& operator=(const ClockSandbox&) = delete;

  // Sets the wall clock to this local time, and lets more than a second of real time pass so
  // that cached epoch seconds are read afresh.
  static std::int64_t SetLocal(int year, int month, int day, int hour, int minute, int second = 0) {
    plat::LocalDateTime local;
    local.year = year;
    local.month = month;
    local.day = day;
    local.hour = hour;
    local.minute = minute;
    local.second = second;
    std::int64_t epoch = plat::ToEpochSeconds(local);
    plat::Clock::SetEpochSeconds(static_cast<double>(epoch));
    plat::Clock::AdvanceRealTime(1.5);
    plat::Clock::SetEpochSeconds(static_cast<double>(epoch));
    return epoch;
  }
  // Moves the wall clock on by whole seconds (real time does not move).
  static void AdvanceWall(double seconds) { plat::Clock::SetEpochSeconds(plat::Clock::EpochSeconds() + seconds); }

 private:
  std::optional<std::string> oldTz_;
  bool wasVirtual_ = false;
};

}  // namespace testkit
