/*
 * Puts a thin SQLite VFS in front of the default one so that tests can make file growth and syncs
 * fail on demand. The constructor copies the default VFS, swaps in its own Open and registers the
 * copy as the new default; Open then gives each file a method table that forwards to the real
 * file. Write and Sync first consult shared state that the FullDisk methods set. That state and
 * the VFS itself are globals, so use one instance at a time.
 */
#include "testing/engine/FullDisk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace kelvaris::testing {

namespace {

// The background commit writes on a worker thread, so the state is atomic.
std::atomic<int64_t> gSpace{FullDisk::kUnlimited};
std::atomic<bool> gFailSyncs{false};
std::atomic<int> gRefusals{0};
sqlite3_vfs* gReal = nullptr;
// SQLite keeps the address it is given, so this has static storage and stays valid for connections
// that outlast the FullDisk.
sqlite3_vfs gShim;

// Our file, with the real file's state laid out right after it.
struct ShimFile {
  // Must stay the first member: SQLite holds a sqlite3_file pointer, which Shim casts back to the
  // whole struct.
  sqlite3_file base;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ShimFile* Shim(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Shim(f)->real(); }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int amt, sqlite3_int64 off) {
  return Real(f)->pMethods->xRead(Real(f), buf, amt, off);
}
// Only growth is charged. With a 4096-byte file, 4096 bytes written at offset 2048 end at 6144 and
// use 2048 of the space; an overwrite inside the file is free.
int Write(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 off) {
  sqlite3_int64 size = 0;
  if (int rc = Real(f)->pMethods->xFileSize(Real(f), &size); rc != SQLITE_OK) return rc;
  const int64_t grow = off + amt > size ? off + amt - size : 0;
  for (int64_t space = gSpace.load(); grow > 0 && space != FullDisk::kUnlimited;) {
    // A failed exchange below reloads space, so the limit is checked again before each try. Growth
    // equal to the space passes and leaves 0, so a deduction cannot arrive at kUnlimited (-1).
    if (grow > space) {
      ++gRefusals;
      return SQLITE_FULL;
    }
    if (gSpace.compare_exchange_weak(space, space - grow)) break;
  }
  return Real(f)->pMethods->xWrite(Real(f), buf, amt, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
  if (gFailSyncs.load()) {
    ++gRefusals;
    return SQLITE_IOERR_FSYNC;
  }
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }
int Fetch(sqlite3_file* f, sqlite3_int64 off, int amt, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), off, amt, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), off, p); }

// Memory-mapped reads stay off (version 2), so every access goes through the calls above.
const sqlite3_io_methods kMethods = {2,        Close, Read,        Write,      Truncate,     Sync,
                                     FileSize, Lock,  Unlock,      CheckReservedLock,        FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                     ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  // Clears both halves, so pMethods is null in each until an open sets it.
  std::memset(f, 0, gShim.szOsFile);
  int rc = gReal->xOpen(gReal, name, Real(f), flags, outFlags);
  // SQLite calls xClose whenever pMethods is set, even after a failed open, so our table is
  // installed exactly when the real file has one to forward to.
  if (Real(f)->pMethods) f->pMethods = &kMethods;
  return rc;
}

}  // namespace

FullDisk::FullDisk() {
  gReal = sqlite3_vfs_find(nullptr);
  gShim = *gReal;
  gShim.zName = "kelvaris-full-disk";
  // SQLite allocates this many bytes per file: our header, then the real file's state that real()
  // points to.
  gShim.szOsFile = static_cast<int>(sizeof(ShimFile)) + gReal->szOsFile;
  gShim.pNext = nullptr;
  gShim.xOpen = Open;
  gSpace = kUnlimited;
  gFailSyncs = false;
  gRefusals = 0;
  sqlite3_vfs_register(&gShim, 1);
}

FullDisk::~FullDisk() {
  // Files still open keep our method table, so the limits are lifted below to let them carry on
  // normally.
  sqlite3_vfs_unregister(&gShim);
  gSpace = kUnlimited;
  gFailSyncs = false;
}

void FullDisk::SetSpace(int64_t bytes) { gSpace = bytes; }
void FullDisk::FailSyncs(bool fail) { gFailSyncs = fail; }
int FullDisk::refusals() const { return gRefusals.load(); }

}  // namespace kelvaris::testing
