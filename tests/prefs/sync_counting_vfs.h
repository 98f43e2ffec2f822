/*
 * SQLite allocates each file object with room for this layer's own struct and the system's file
 * behind it. Open links the two, and a method table passes each call on to the system's file, with
 * syncs going through OnSync first. One mutex guards the counters and the hold flag; one condition
 * variable tells a waiting test that a sync has stopped, the other lets stopped syncs go on.
 * Create the object before opening the connections to be watched and close them before destroying
 * it, because their files point back to it.
 */
#pragma once
// A file layer for SQLite, put in front of the system's while it lives: it counts the disk syncs
// made on the thread that made it and on every other, and can hold the other threads' syncs (a
// disk kept busy by other programs) until let go. Every connection opened meanwhile goes
// through it.
#include <sqlite3.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace ld::prefs::testing {

class SyncCountingVfs {
 public:
  // The creating thread becomes the owner. Its own syncs are counted but not held, so a test
  // cannot block itself.
  SyncCountingVfs() : owner_(std::this_thread::get_id()) {
    // Must come before the registration below, which makes this layer the default; looked up
    // later, it would find itself and forward calls in a circle.
    real_ = sqlite3_vfs_find(nullptr);
    std::memset(&vfs_, 0, sizeof vfs_);
    // Version 2 covers the methods up to xCurrentTimeInt64. Version 3 would promise system-call
    // methods, which the memset leaves null.
    vfs_.iVersion = 2;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "lanedash-sync-counting";
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int dirSync) {
      return Real(v)->xDelete(Real(v), name, dirSync);
    };
    vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
      return Real(v)->xAccess(Real(v), name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
      return Real(v)->xFullPathname(Real(v), name, n, out);
    };
    vfs_.xDlOpen = [](sqlite3_vfs* v, const char* name) { return Real(v)->xDlOpen(Real(v), name); };
    vfs_.xDlError = [](sqlite3_vfs* v, int n, char* out) { Real(v)->xDlError(Real(v), n, out); };
    vfs_.xDlSym = [](sqlite3_vfs* v, void* h, const char* name) {
      return Real(v)->xDlSym(Real(v), h, name);
    };
    vfs_.xDlClose = [](sqlite3_vfs* v, void* h) { Real(v)->xDlClose(Real(v), h); };
    vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
      return Real(v)->xRandomness(Real(v), n, out);
    };
    vfs_.xSleep = [](sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); };
    vfs_.xCurrentTime = [](sqlite3_vfs* v, double* t) { return Real(v)->xCurrentTime(Real(v), t); };
    vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
      return Real(v)->xGetLastError(Real(v), n, out);
    };
    vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* t) {
      return Real(v)->xCurrentTimeInt64(Real(v), t);
    };
    // The 1 makes this the default, so connections that name no file layer use it.
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~SyncCountingVfs() {
    // Frees syncs still being held, which would otherwise wait on condition variables that are
    // about to be destroyed.
    Hold(false);
    sqlite3_vfs_unregister(&vfs_);
  }
  SyncCountingVfs(const SyncCountingVfs&) = delete;
  SyncCountingVfs& operator=(const SyncCountingVfs&) = delete;

  int syncsHere() const {
    std::lock_guard lock(mutex_);
    return here_;
  }
  int syncsElsewhere() const {
    std::lock_guard lock(mutex_);
    return elsewhere_;
  }
  int heldElsewhere() const {
    std::lock_guard lock(mutex_);
    return waiting_;
  }
  // Waits until a sync on another thread is being held.
  void WaitUntilHeld() {
    // Needs Hold(true) first: a sync that is not held raises and lowers the count under one lock
    // and is not seen here, so this would go on waiting.
    std::unique_lock lock(mutex_);
    held_.wait(lock, [&] { return waiting_ > 0; });
  }
  void Reset() {
    // The count of waiting syncs stays, since it describes threads stopped right now.
    std::lock_guard lock(mutex_);
    here_ = elsewhere_ = 0;
  }
  // While held, a sync on another thread waits (counted in heldElsewhere()).
  void Hold(bool hold) {
    {
      std::lock_guard lock(mutex_);
      hold_ = hold;
    }
    // Notifying after the lock is released lets woken threads take it at once. Hold(true) notifies
    // too, which does no harm because waiters check the flag again.
    released_.notify_all();
  }

 private:
  struct File {
    // Must stay the first member: SQLite passes a pointer to it, which is cast back to File.
    sqlite3_file base;
    SyncCountingVfs* owner;
    sqlite3_file* real;  // right behind this struct, in the same allocation
  };

  static sqlite3_vfs* Real(sqlite3_vfs* v) {
    return static_cast<SyncCountingVfs*>(v->pAppData)->real_;
  }
  static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  void OnSync() {
    std::unique_lock lock(mutex_);
    if (std::this_thread::get_id() == owner_) {
      ++here_;
      return;
    }
    // Counted before waiting, so a test can see the sync while it is held; the wait gives up the
    // mutex, so the counters stay readable.
    ++elsewhere_;
    ++waiting_;
    held_.notify_all();
    released_.wait(lock, [&] { return !hold_; });
    --waiting_;
  }

  static int Open(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->owner = static_cast<SyncCountingVfs*>(v->pAppData);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Cleared first because it is read after the open, even when that fails.
    file->real->pMethods = nullptr;
    const int rc = Real(v)->xOpen(Real(v), name, file->real, flags, outFlags);
    // SQLite calls xClose even after a failed open if the method table is set, so it is set only
    // when the system's file has one.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
  }

  // The entries are matched by position and must keep the order of sqlite3_io_methods. Version 3
  // includes the shared-memory calls that write-ahead logging needs and the fetch calls, so the
  // system's files must offer them as well.
  static constexpr sqlite3_io_methods kMethods = {
      3,
      [](sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); },
      [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        return R(f)->pMethods->xRead(R(f), out, n, at);
      },
      [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
        return R(f)->pMethods->xWrite(R(f), in, n, at);
      },
      [](sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); },
      [](sqlite3_file* f, int flags) {
        // Comes before the real sync, so while a sync is held nothing of it has reached the disk.
        reinterpret_cast<File*>(f)->owner->OnSync();
        return R(f)->pMethods->xSync(R(f), flags);
      },
      [](sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); },
      [](sqlite3_file* f, int level) { return R(f)->pMethods->xLock(R(f), level); },
      [](sqlite3_file* f, int level) { return R(f)->pMethods->xUnlock(R(f), level); },
      [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); },
      [](sqlite3_file* f, int op, void* arg) {
        return R(f)->pMethods->xFileControl(R(f), op, arg);
      },
      [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); },
      [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); },
      [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return R(f)->pMethods->xShmMap(R(f), page, size, extend, out);
      },
      [](sqlite3_file* f, int offset, int n, int flags) {
        return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
      },
      [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); },
      [](sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); },
      [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return R(f)->pMethods->xFetch(R(f), at, n, out);
      },
      [](sqlite3_file* f, sqlite3_int64 at, void* p) {
        return R(f)->pMethods->xUnfetch(R(f), at, p);
      },
  };

  sqlite3_vfs vfs_;
  sqlite3_vfs* real_;
  const std::thread::id owner_;
  mutable std::mutex mutex_;
  std::condition_variable released_, held_;
  bool hold_ = false;
  int here_ = 0, elsewhere_ = 0, waiting_ = 0;
};

}  // namespace ld::prefs::testing
