#include "platform/prefs/log_folder.h"

#include <sqlite3.h>

#include <string>

namespace ld::prefs {

LogFolder::LogFolder(const std::filesystem::path& file, std::mutex& gate) : gate_(gate) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  // Nothing here waits on another process: a fold that finds the file busy ends and is asked
  // again. The log's size limit applies to the writes made here too.
  sqlite3_busy_timeout(db_, 0);
  sqlite3_wal_autocheckpoint(db_, 0);
  sqlite3_exec(db_, "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=131072", nullptr, nullptr,
               nullptr);
  // Without threads (the browser) the store folds in line, as when this connection is refused.
  if (kThreads) worker_ = std::thread([this] { Work(); });
}

LogFolder::~LogFolder() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  sqlite3_close(db_);
}

void LogFolder::Request(Mode mode) {
  if (!running()) return;
  {
    std::lock_guard lock(mutex_);
    ++asked_;
    wanted_ = true;
    if (mode == Mode::Truncate) wantedMode_ = Mode::Truncate;
  }
  wake_.notify_one();
}

bool LogFolder::FoldAndWait(Mode mode) {
  if (!running()) return false;
  std::unique_lock lock(mutex_);
  const long mine = ++asked_;
  wanted_ = true;
  if (mode == Mode::Truncate) wantedMode_ = Mode::Truncate;
  wake_.notify_one();
  done_.wait(lock, [&] { return served_ >= mine || stop_; });
  return served_ >= mine && lastComplete_;
}

bool LogFolder::busy() const {
  std::lock_guard lock(mutex_);
  return wanted_ || folding_;
}

void LogFolder::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return stop_ || !(wanted_ || folding_); });
}

long LogFolder::folds() const {
  std::lock_guard lock(mutex_);
  return folds_;
}

long LogFolder::incompleteFolds() const {
  std::lock_guard lock(mutex_);
  return incomplete_;
}

void LogFolder::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || wanted_; });
    if (stop_) break;
    const Mode mode = wantedMode_;
    const long serving = asked_;
    wanted_ = false;
    wantedMode_ = Mode::Passive;
    folding_ = true;
    lock.unlock();
    const bool complete = Fold(mode);
    lock.lock();
    folding_ = false;
    ++folds_;
    if (!complete) ++incomplete_;
    served_ = serving;
    lastComplete_ = complete;
    done_.notify_all();
  }
  done_.notify_all();
}

bool LogFolder::Fold(Mode mode) {
  int logged = -1, folded = -1;
  if (mode == Mode::Truncate) {
    // Takes the writer's lock: a commit of this process must not find the file busy meanwhile.
    const std::lock_guard gate(gate_);
    const bool cut = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logged,
                                               &folded) == SQLITE_OK;
    if (cut) StartLogOver(db_);
    return cut;
  }
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded) !=
      SQLITE_OK)
    return false;
  // Commits that came meanwhile, or another process reading an older state, leave some to fold.
  if (logged != folded) return false;
  // Inside the gate, on a log folded whole. A commit that slipped in before the gate was taken
  // has started the log over already; this write then only adds a page to it.
  const std::lock_guard gate(gate_);
  StartLogOver(db_);
  return true;
}

bool StartLogOver(sqlite3* db) {
  // The file's own number, written back unchanged: a write that changes nothing.
  sqlite3_stmt* read = nullptr;
  int userVersion = -1;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
      sqlite3_step(read) == SQLITE_ROW)
    userVersion = sqlite3_column_int(read, 0);
  sqlite3_finalize(read);
  if (userVersion < 0) return false;
  const std::string sql = "PRAGMA user_version=" + std::to_string(userVersion);
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace ld::prefs
