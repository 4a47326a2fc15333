/*
 * Puts a VFS of its own in front of SQLite's default one and forwards calls to it, stepping in
 * only where a write or a lock request is to fail. The constructor fills and registers that VFS;
 * from then on Open wraps each real file in a File whose method table leads back to the functions
 * here. The test thread sets the faults in gFaults, and Write and Lock consult them as SQLite
 * calls in. One set of globals serves the process, so two disks must not live at once.
 */
#include "testkit/faulty_disk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace testkit {
namespace {

// One disk at a time: the faults and the real VFS underneath.
struct Faults {
  // Held while pathPart is set and while Open compares it; the atomics are read without it on each
  // lock or write.
  std::mutex mutex;
  std::string pathPart;
  sqlite3_vfs* real = nullptr;
  std::atomic<int> writeLocksToRefuse{0};
  std::atomic<int> refused{0};
  std::atomic<bool> full{false};
};
Faults gFaults;

// Our file: the real one follows it in the same allocation.
struct File {
  // Must stay the first member: SQLite holds a sqlite3_file pointer, and Real and Faulty cast it
  // back to File.
  sqlite3_file base;
  sqlite3_file* real;
  // Decided once in Open, so a handle keeps its answer for as long as it is open.
  bool faulty;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
bool Faulty(sqlite3_file* f) { return reinterpret_cast<File*>(f)->faulty; }

// The forwarders pass the real file, not ours, because the real methods cast their argument to
// their own struct.
int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), data, n, at); }
// The refusal comes before the real write, so nothing of it reaches the file; reads, truncation
// and syncs still work on a full disk.
int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
  if (Faulty(f) && gFaults.full) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), data, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
// Only RESERVED is refused, so readers still get their SHARED lock. A failed exchange reloads
// `left` and the loop tests it again, so threads racing here never take the count below zero. With
// a count of 2, two requests get SQLITE_BUSY and the third goes to the real file.
int Lock(sqlite3_file* f, int level) {
  if (Faulty(f) && level == SQLITE_LOCK_RESERVED) {
    for (int left = gFaults.writeLocksToRefuse.load(); left > 0;) {
      if (gFaults.writeLocksToRefuse.compare_exchange_weak(left, left - 1)) {
        ++gFaults.refused;
        return SQLITE_BUSY;
      }
    }
  }
  return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReserved(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

// The entries follow the field order of sqlite3_io_methods; the leading 3 is the version that
// tells SQLite the shared-memory and fetch entries exist.
const sqlite3_io_methods kMethods = {3,        Close,      Read,   Write,       Truncate,     Sync,
                                     FileSize, Lock,       Unlock, CheckReserved, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* ours = reinterpret_cast<File*>(f);
  ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
  // SQLite calls xClose only when the methods are set, so null is right until the real open has
  // set its own.
  ours->base.pMethods = nullptr;
  {
    std::lock_guard lock(gFaults.mutex);
    // SQLite passes a null name for temporary files, which are therefore never faulty; an empty
    // pathPart would match every named file.
    ours->faulty = name && std::strstr(name, gFaults.pathPart.c_str()) != nullptr;
  }
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  int rc = real->xOpen(real, name, ours->real, flags, outFlags);
  // The real file's methods must be version 3 for ours to stand in for them.
  if (ours->real->pMethods) ours->base.pMethods = &kMethods;
  // A failed open may still leave the real methods set; ours are then set too, so SQLite's xClose
  // reaches the real file.
  return rc;
}

sqlite3_vfs* RealOf(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

// Static because SQLite keeps the pointer it is given, not a copy.
sqlite3_vfs gVfs;

}  // namespace

FaultyDisk::FaultyDisk(std::string pathPart) {
  sqlite3_initialize();
  sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  // The forwarders below call version 3 entries without checking them for null; throwing here
  // leaves the faults and SQLite's VFS list as they were.
  if (!real || real->iVersion < 3) throw std::runtime_error("FaultyDisk needs a version 3 default VFS");
  {
    std::lock_guard lock(gFaults.mutex);
    gFaults.pathPart = std::move(pathPart);
    gFaults.real = real;
  }
  gFaults.writeLocksToRefuse = 0;
  gFaults.refused = 0;
  gFaults.full = false;
  gVfs = *real;
  gVfs.pNext = nullptr;
  gVfs.zName = "testkit-faulty-disk";
  // Lets the forwarders find the real VFS, which they pass on in place of ours so that its
  // functions see their own pAppData.
  gVfs.pAppData = real;
  // SQLite allocates this many bytes per file: with a 24-byte File and a real file of 120, it is
  // 144, and the real one starts at byte 24.
  gVfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
  gVfs.xOpen = Open;
  gVfs.xDelete = [](sqlite3_vfs* v, const char* name, int sync) { return RealOf(v)->xDelete(RealOf(v), name, sync); };
  gVfs.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
    return RealOf(v)->xAccess(RealOf(v), name, flags, out);
  };
  gVfs.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
    return RealOf(v)->xFullPathname(RealOf(v), name, n, out);
  };
  gVfs.xDlOpen = [](sqlite3_vfs* v, const char* name) { return RealOf(v)->xDlOpen(RealOf(v), name); };
  gVfs.xDlError = [](sqlite3_vfs* v, int n, char* out) { RealOf(v)->xDlError(RealOf(v), n, out); };
  gVfs.xDlSym = [](sqlite3_vfs* v, void* h, const char* sym) { return RealOf(v)->xDlSym(RealOf(v), h, sym); };
  gVfs.xDlClose = [](sqlite3_vfs* v, void* h) { RealOf(v)->xDlClose(RealOf(v), h); };
  gVfs.xRandomness = [](sqlite3_vfs* v, int n, char* out) { return RealOf(v)->xRandomness(RealOf(v), n, out); };
  gVfs.xSleep = [](sqlite3_vfs* v, int us) { return RealOf(v)->xSleep(RealOf(v), us); };
  gVfs.xCurrentTime = [](sqlite3_vfs* v, double* out) { return RealOf(v)->xCurrentTime(RealOf(v), out); };
  gVfs.xGetLastError = [](sqlite3_vfs* v, int n, char* out) { return RealOf(v)->xGetLastError(RealOf(v), n, out); };
  gVfs.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) { return RealOf(v)->xCurrentTimeInt64(RealOf(v), out); };
  gVfs.xSetSystemCall = [](sqlite3_vfs* v, const char* name, sqlite3_syscall_ptr p) {
    return RealOf(v)->xSetSystemCall(RealOf(v), name, p);
  };
  gVfs.xGetSystemCall = [](sqlite3_vfs* v, const char* name) { return RealOf(v)->xGetSystemCall(RealOf(v), name); };
  gVfs.xNextSystemCall = [](sqlite3_vfs* v, const char* name) { return RealOf(v)->xNextSystemCall(RealOf(v), name); };
  // Comes last, since SQLite may use the VFS as its default from here on.
  sqlite3_vfs_register(&gVfs, 1);
}

FaultyDisk::~FaultyDisk() {
  sqlite3_vfs_register(gFaults.real, 1);
  sqlite3_vfs_unregister(&gVfs);
  // A connection still open keeps our methods, so the faults are cleared for it as well.
  gFaults.writeLocksToRefuse = 0;
  gFaults.full = false;
}

// Replaces what is left of an earlier count rather than adding to it.
void FaultyDisk::RefuseWriteLocks(int times) { gFaults.writeLocksToRefuse = times; }
void FaultyDisk::SetFull(bool full) { gFaults.full = full; }
int FaultyDisk::refusedLocks() const { return gFaults.refused; }

}  // namespace testkit
