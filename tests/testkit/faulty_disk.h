#pragma once
// A disk that misbehaves on cue under SQLite, for tests of the preference store: while a
// FaultyDisk lives, every database SQLite opens goes through it (it is the default VFS), and
// files whose path contains `pathPart` meet the faults asked for; every other file, and every
// operation not named here, is the real disk's.
//
//   testkit::FaultyDisk disk("prefs.sqlite");
//   disk.RefuseWriteLocks(2);      // another program is writing the file, twice
//   disk.SetFull(true);            // every write fails as on a full disk (SQLITE_FULL)
#include <string>

namespace testkit {

class FaultyDisk {
 public:
  explicit FaultyDisk(std::string pathPart);
  ~FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // The next `times` requests for the write lock (SQLite's RESERVED lock) answer SQLITE_BUSY,
  // as when another connection has just begun to write the file.
  void RefuseWriteLocks(int times);
  // Writes fail with SQLITE_FULL while set.
  void SetFull(bool full);
  // Write locks refused so far.
  int refusedLocks() const;
};

}  // namespace testkit
