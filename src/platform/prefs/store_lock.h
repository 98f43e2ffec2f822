#pragma once
// The one-writer lock of a store file: an advisory record lock on "<file>.lock" beside it, held
// for as long as the store is open. The system drops it when the process ends, however it ends (a
// crash or kill -9 included), and a child the process forks never holds it, so a lock left
// behind never shuts the player out. A second copy of the
// game on the same file finds it held and must not write: each copy loads every value at start,
// so two writers would overwrite each other's totals.
#include <filesystem>
#include <string>

namespace ld::prefs {

class StoreLock {
 public:
  enum class Result {
    Held,         // this process holds the lock
    HeldByOther,  // another process holds it
    Unavailable,  // no lock file can be made (a read-only folder): nobody can write there either
  };

  StoreLock() = default;
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // Takes the lock of `storeFile` without waiting. `holder` names the other process when known
  // (another store in this process counts as another copy).
  Result Acquire(const std::filesystem::path& storeFile, std::string& holder);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string key_;  // the lock file as this process's list of held locks names it
};

}  // namespace ld::prefs
