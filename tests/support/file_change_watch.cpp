/*
 * Puts a SQLite VFS in front of the default one and tells a reporter about file changes before
 * passing the calls on. The FileChangeWatch constructor stores the reporter, points the store's
 * own change hook at the same report() and makes the wrapper the default VFS. From then on
 * watchedOpen gives each file it opens a method table whose functions report or merely forward.
 * The reporter and the wrapper are shared by the whole process, and connections opened before the
 * watch keep the VFS they started with.
 */
#include "support/file_change_watch.h"

#include <sqlite3.h>

#include <cstring>
#include <utility>

#include "platform/store/store_files.h"

namespace testsupport {

namespace {

std::function<void(std::string_view)>& reporter() {
  static std::function<void(std::string_view)> report;
  return report;
}

// Silent without a reporter, so a file still open after its watch has ended goes on working
// through the wrapper.
void report(std::string_view what) {
  if (reporter()) reporter()(what);
}

// A file of the wrapping VFS: the real file follows it in the same block.
struct WatchedFile {
  // Must stay first: SQLite hands back a pointer to this member, and realOf casts it to the whole
  // WatchedFile.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<WatchedFile*>(file)->real; }

int watchedClose(sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); }
int watchedRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return realOf(f)->pMethods->xRead(realOf(f), buffer, amount, offset);
}
int watchedWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  report("sqlite write");
  return realOf(f)->pMethods->xWrite(realOf(f), buffer, amount, offset);
}
int watchedTruncate(sqlite3_file* f, sqlite3_int64 size) {
  report("sqlite truncate");
  return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int watchedSync(sqlite3_file* f, int flags) {
  report("sqlite sync");
  return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int watchedFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int watchedLock(sqlite3_file* f, int lock) { return realOf(f)->pMethods->xLock(realOf(f), lock); }
int watchedUnlock(sqlite3_file* f, int lock) { return realOf(f)->pMethods->xUnlock(realOf(f), lock); }
int watchedCheckReservedLock(sqlite3_file* f, int* out) {
  return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int watchedFileControl(sqlite3_file* f, int op, void* arg) {
  return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int watchedSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int watchedDeviceCharacteristics(sqlite3_file* f) {
  return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
// The shared-memory calls, used for the index of a write-ahead log, are forwarded without a
// report.
int watchedShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int watchedShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void watchedShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int watchedShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
// SQLite calls xFetch and xUnfetch only on tables of version 3 or later, so under version 2 these
// two stay idle.
int watchedFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return realOf(f)->pMethods->xFetch(realOf(f), offset, amount, out);
}
int watchedUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return realOf(f)->pMethods->xUnfetch(realOf(f), offset, page);
}

// Version 2: no memory-mapped reads, so that every page goes through xRead.
const sqlite3_io_methods kWatchedMethods = {
    2,          watchedClose,       watchedRead,          watchedWrite,     watchedTruncate,
    watchedSync, watchedFileSize,   watchedLock,          watchedUnlock,    watchedCheckReservedLock,
    watchedFileControl, watchedSectorSize, watchedDeviceCharacteristics, watchedShmMap, watchedShmLock,
    watchedShmBarrier, watchedShmUnmap, watchedFetch, watchedUnfetch};

sqlite3_vfs* realVfs() { return static_cast<sqlite3_vfs*>(sqlite3_vfs_find(nullptr)); }

sqlite3_vfs watchedVfs;
sqlite3_vfs* wrapped = nullptr;

int watchedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* watched = reinterpret_cast<WatchedFile*>(file);
  // The first byte after the wrapper's struct; szOsFile, set in the constructor, makes SQLite
  // allocate room for both.
  watched->real = reinterpret_cast<sqlite3_file*>(watched + 1);
  watched->base.pMethods = nullptr;
  // Only an open that may create the file is reported; opening an existing one without that flag
  // changes nothing.
  if (flags & SQLITE_OPEN_CREATE) report("sqlite open");
  const int code = wrapped->xOpen(wrapped, name, watched->real, flags, outFlags);
  // SQLite calls xClose even after a failed open if pMethods is set. Following the real file here,
  // whatever the code, closes it exactly when it needs closing.
  if (watched->real->pMethods) watched->base.pMethods = &kWatchedMethods;
  return code;
}

int watchedDelete(sqlite3_vfs*, const char* name, int syncDir) {
  report("sqlite delete");
  return wrapped->xDelete(wrapped, name, syncDir);
}

int watchedAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return wrapped->xAccess(wrapped, name, flags, out);
}

int watchedFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return wrapped->xFullPathname(wrapped, name, size, out);
}

}  // namespace

FileChangeWatch::FileChangeWatch(std::function<void(std::string_view)> reportTo) {
  reporter() = std::move(reportTo);
  platform::storefiles::setChangeHookForTests(report);
  if (!wrapped) {
    // Must run before the wrapper is registered: afterwards the default VFS is the wrapper itself,
    // and it would forward to itself without end. Later watches reuse what the first one set up.
    wrapped = realVfs();
    // The copy brings along the limits, the application data and the functions not replaced below,
    // such as those for randomness, sleep and time.
    watchedVfs = *wrapped;
    watchedVfs.zName = "file-change-watch";
    watchedVfs.szOsFile = static_cast<int>(sizeof(WatchedFile)) + wrapped->szOsFile;
    // The link belongs to SQLite's own list of VFSes, so the copied value must not be kept.
    watchedVfs.pNext = nullptr;
    watchedVfs.xOpen = watchedOpen;
    watchedVfs.xDelete = watchedDelete;
    watchedVfs.xAccess = watchedAccess;
    watchedVfs.xFullPathname = watchedFullPathname;
  }
  // The 1 makes it the default, so connections opened without naming a VFS go through it.
  sqlite3_vfs_register(&watchedVfs, 1);
}

FileChangeWatch::~FileChangeWatch() {
  // Taking the wrapper off the list lets SQLite fall back to another registered VFS for new
  // connections. The struct is static, so connections still using it keep a valid pointer.
  sqlite3_vfs_unregister(&watchedVfs);
  platform::storefiles::setChangeHookForTests({});
  reporter() = {};
}

}  // namespace testsupport
