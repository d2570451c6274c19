#pragma once

#include <sqlite3.h>

#include <cstdint>

namespace engine {

// Installs, for its lifetime, a default SQLite VFS that forwards to the real one but can make every
// file write fail, as a full or failing disk does, or open every database file for reading only,
// as a read-only file does (tests run as root, where permissions stop nothing).
class FailingDisk {
 public:
  FailingDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    // The real VFS's other functions ignore the VFS pointer they are handed, so a copy serves.
    vfs_ = *real_;
    vfs_.pNext = nullptr;
    vfs_.zName = "failing-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FailingDisk() {
    sqlite3_vfs_unregister(&vfs_);
    failing_ = false;
    read_only_ = false;
  }
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

  void SetFailing(bool failing) { failing_ = failing; }
  void SetReadOnly(bool read_only) { read_only_ = read_only; }

 private:
  // SQLite allocates szOsFile bytes: this header, then the real VFS's file right after it.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };

  static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
    auto* wrapper = reinterpret_cast<File*>(file);
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    if (read_only_ && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE)) {
      // What the unix VFS does for a file it may not write: open it for reading, say so.
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int result = real_->xOpen(real_, name, wrapper->real, flags, out_flags);
    wrapper->base.pMethods = wrapper->real->pMethods ? &kMethods : nullptr;
    return result;
  }

  static int Write(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
    if (failing_) return SQLITE_IOERR_WRITE;
    return Real(file)->pMethods->xWrite(Real(file), data, size, offset);
  }

  static constexpr sqlite3_io_methods kMethods = {
      3,
      [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
      [](sqlite3_file* f, void* data, int size, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), data, size, offset);
      },
      &Write,
      [](sqlite3_file* f, sqlite3_int64 size) {
        return Real(f)->pMethods->xTruncate(Real(f), size);
      },
      [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
      [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
      },
      [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); },
      [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); },
      [](sqlite3_file* f, int* reserved) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), reserved);
      },
      [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
      },
      [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
      [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
      [](sqlite3_file* f, int region, int size, int extend, void volatile** memory) {
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, memory);
      },
      [](sqlite3_file* f, int offset, int count, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, count, flags);
      },
      [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
      [](sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); },
      [](sqlite3_file* f, sqlite3_int64 offset, int size, void** memory) {
        return Real(f)->pMethods->xFetch(Real(f), offset, size, memory);
      },
      [](sqlite3_file* f, sqlite3_int64 offset, void* memory) {
        return Real(f)->pMethods->xUnfetch(Real(f), offset, memory);
      },
  };

  static inline sqlite3_vfs* real_ = nullptr;
  static inline bool failing_ = false;
  static inline bool read_only_ = false;
  sqlite3_vfs vfs_{};
};

}  // namespace engine
