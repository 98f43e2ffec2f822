#include "platform/prefs/sqlite_store.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/prefs/browser_saves.h"
#include "platform/prefs/leaderboard_table.h"
#include "platform/prefs/platform_data_folder.h"
#include "platform/prefs/prefs_log.h"

namespace ld::prefs {

namespace fs = std::filesystem;

namespace {

// Floats are kept as their bit pattern so that every value (NaN included, which SQLite would turn
// into NULL as a REAL) comes back exactly.
std::int64_t FloatBits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return static_cast<std::int64_t>(bits);
}

float BitsFloat(std::int64_t stored) {
  const auto bits = static_cast<std::uint32_t>(stored);
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames from -> to when from exists; returns false only when a rename was needed and failed.
bool MoveIfPresent(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(from, ec))) return true;
  fs::rename(from, to, ec);
  if (ec) Log("cannot rename " + from.string() + " to " + to.string() + ": " + ec.message());
  return !ec;
}

// Opening may wait a little for another process's lock (it happens once, before the first frame);
// commits never wait.
constexpr int kOpenBusyMs = 1000;
// Patience for the last try at close, when the session is over and no frame waits on it.
constexpr int kCloseBusyMs = 2000;
// The write-ahead log is folded into the file once it holds this many pages and cut back to this
// size: a few small commits a run need only a few pages, and a nearly full disk has room for a
// small log where the default (about 4 MB before the first fold) does not fit. The fold runs on
// its own thread and takes a few milliseconds, or far longer when other programs keep the disk
// busy; a commit that finds the log a quarter past its size while a fold is under way is put off
// rather than let the log grow.
constexpr int kWalPages = 16;
constexpr int kWalBoundPages = kWalPages + kWalPages / 4;
constexpr std::size_t kCheckpointAfterKeys = 4;
constexpr const char* kJournalLimit = "PRAGMA journal_size_limit=131072";
// A file that could not be opened for want of room is tried again this often, from the commits.
constexpr std::chrono::milliseconds kReopenEvery{1000};

std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

SqliteStore::SqliteStore(fs::path path) : path_(std::move(path)) {
  std::error_code ec;
  if (path_.has_parent_path()) {
    fs::create_directories(path_.parent_path(), ec);
    if (ec) Log("cannot create " + path_.parent_path().string() + ": " + ec.message());
  }
  std::string holder;
  if (lock_.Acquire(path_, holder) == StoreLock::Result::HeldByOther) {
    secondCopy_ = true;
    Log("another copy of the game" + (holder.empty() ? std::string() : " (" + holder + ")") +
        " is using " + path_.string() +
        "; this copy reads the progress saved there but does not save its own");
    ReadWhileHeld();
    return;
  }
  const bool hadProgress = fs::file_size(path_, ec) > 0 && !ec;
  if (Open()) return;
  if (!shapeFault_.empty()) {
    // Whatever happens to the fresh file, the values read stay in memory for this session.
    CarryIntoFreshFile();
    if (persistent()) return;
  } else if (environmentFault_) {
    // A file we cannot lock, open or write (another running copy of the game holds it, a read-only
    // folder, a full disk) is not damaged: setting it aside would hide the player's progress. Such
    // a file is read as it lies, if it can be, and left alone. Not while another process may be
    // writing it: a read without locks could be torn.
    // A full disk (the shared-memory file cannot grow either) is a fault that passes: the file is
    // opened again from the commits, as they are retried, once there is room, and the writes of
    // this session are kept for it meanwhile. Only when what the session starts from is what the
    // file holds (read as it lies, or no progress yet), or its writes would overwrite more.
    const bool noRoom = roomFault_;
    quiet_ = noRoom;  // not "will not be saved": it may be, below
    const bool read = !busy_ && ReadAsItLies();
    quiet_ = false;
    if (noRoom && (read || !hadProgress) && lock_.held()) {
      reopenPending_ = true;
      nextOpenTry_ = std::chrono::steady_clock::now() + kReopenEvery;
      Log("no room to open " + path_.string() + " for saving; the file is tried again every " +
          "second and what is played is saved once there is room");
      return;
    }
    if (read) return;
  } else {
    SetAside();
    if (Open()) return;
  }
  Log("cannot use " + path_.string() + "; progress is kept in memory only and will not be saved");
}

SqliteStore::~SqliteStore() {
  // The folds from here on are made on this thread: the folding thread ends first.
  StopFolder();
  // The session is over: one last try of a file that had no room, whatever the time.
  if (reopenPending_ && !dirty_.empty()) {
    nextOpenTry_ = {};
    if (TryReopen()) {
      StopFolder();
      commitFailing_ = true;  // what follows is the patient try of the writes kept
    }
  }
  if (!dirty_.empty() && db_ && (commitFailing_ || deferred_)) {
    // What is pending includes the writes of frames whose commits failed; losing them because the
    // window closed would be a silent loss.
    // Writes an earlier frame could not save: the session is over, so this try may wait.
    sqlite3_busy_timeout(db_, kCloseBusyMs);
    Checkpoint();  // a full disk may find room once the log is folded in
    Commit();
  }
  if (db_) Checkpoint();
  if (failedCommits_ > 0)
    Log("saving the preferences failed " +
        Plural(static_cast<std::size_t>(failedCommits_), "time", "times") + " in this session" +
        (dirty_.empty() ? "; everything was saved in the end" : ""));
  if (!dirty_.empty()) {
    const std::string why = secondCopy_         ? "another copy of the game holds " + path_.string()
                            : !failure_.empty() ? failure_
                            : db_               ? "closed before the frame's commit"
                                                : "no usable file";
    Log(Plural(dirty_.size(), "preference write was", "preference writes were") +
        " not saved at close (" + why + ")");
  }
  Close();
}

bool SqliteStore::Exec(const char* sql, bool quiet) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  if (rc == SQLITE_OK) return true;
  NoteError(rc);
  lastError_ = error ? error : sqlite3_errmsg(db_);
  if (!quiet) Say(std::string(path_.string()) + ": " + sql + ": " + lastError_);
  sqlite3_free(error);
  return false;
}

void SqliteStore::Say(std::string_view line) const {
  if (!quiet_) Log(line);
}

bool SqliteStore::TryReopen() {
  const auto now = std::chrono::steady_clock::now();
  if (now < nextOpenTry_) return false;
  nextOpenTry_ = now + kReopenEvery;
  // Opening starts from what the file holds, which is what this session started from (this
  // process has held the file's lock since): the writes made since go on top of it, whole.
  const MemoryStore kept = cache_;
  const std::set<std::string, std::less<>> pending = dirty_;
  quiet_ = true;  // tried every second: the first failure was said
  const bool opened = Open() && db_;
  quiet_ = false;
  if (!opened) {
    Close();
    cache_ = kept;
    dirty_ = pending;
    return false;
  }
  reopenPending_ = false;
  for (const auto& [key, entry] : kept.entries())
    if (pending.contains(key)) cache_.Put(key, entry);
  for (const std::string& key : pending) Touch(key);
  Log("there is room to open " + path_.string() + " again; " +
      Plural(pending.size(), "write kept meanwhile is", "writes kept meanwhile are") +
      " saved now");
  return true;
}

void SqliteStore::NoteError(int rc) {
  // Errors of the surroundings, not of the file's contents. Everything else (not a database,
  // corrupt, a table of another shape) is damage.
  if ((rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR) roomFault_ = true;
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      busy_ = true;
      environmentFault_ = true;
      break;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_NOLFS:
      environmentFault_ = true;
      break;
    default:
      break;
  }
}

bool SqliteStore::Open() {
  shapeFault_.clear();
  cache_.Clear();
  dirty_.clear();
  environmentFault_ = false;
  roomFault_ = false;
  busy_ = false;
  if (const int rc =
          sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      rc != SQLITE_OK) {
    NoteError(rc);
    Say("cannot open " + path_.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, kOpenBusyMs);

  // The integrity check is the first read, so it is also where "not a database" shows up.
  bool healthy = false;
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  NoteError(rc);
  if (rc == SQLITE_ROW) {
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    healthy = verdict && std::strcmp(verdict, "ok") == 0;
    if (!healthy) Say(path_.string() + " fails its integrity check: " + (verdict ? verdict : "?"));
  } else {
    Say(path_.string() + " is not a usable database: " + sqlite3_errmsg(db_));
  }
  sqlite3_finalize(check);

  if (healthy && sqlite3_db_readonly(db_, "main") == 1) {
    // A sound file we may not write: the player's progress is still in it, so read it, use it in
    // memory and leave the file alone rather than set it aside.
    Say(path_.string() + " is read-only; progress is read from it but will not be saved");
    if (!Load()) cache_.Clear();
    Close();
    return true;
  }

  healthy = healthy && Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") &&
            Exec(kJournalLimit) &&
            Exec(
                "CREATE TABLE IF NOT EXISTS prefs ("
                "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value INTEGER NOT NULL)") &&
            Load();
  if (healthy && sqlite3_prepare_v2(db_,
                                    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                                    "value = excluded.value",
                                    -1, &upsert_, nullptr) != SQLITE_OK) {
    // Readable but not ours to write (the key lost its uniqueness, the table became a view): the
    // values read so far are kept for a fresh file.
    shapeFault_ = sqlite3_errmsg(db_);
    Close();
    return false;
  }
  if (!healthy) {
    Close();
    cache_.Clear();
    return false;
  }
  // What the last session left in the log is folded in now, before the first frame, and the log
  // started over: its header is written and synced here, not in the first frame's commit.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
      SQLITE_OK)
    StartLogOver(db_);
  // No fold in the commit itself: the log's size after each commit decides when to ask for one.
  sqlite3_wal_hook(db_, &SqliteStore::OnLogWritten, this);
  sqlite3_busy_timeout(db_, 0);  // from here on a busy file fails a commit at once
  StartFolder();
  return true;
}

int SqliteStore::OnLogWritten(void* self, sqlite3*, const char*, int pages) {
  static_cast<SqliteStore*>(self)->logPages_ = pages;
  return SQLITE_OK;
}

void SqliteStore::StartFolder() {
  if (!LogFolder::kThreads) return;  // folded in the frame, as planned: nothing to say
  folder_ = std::make_unique<LogFolder>(path_, writeGate_);
  if (folder_->running()) return;
  folder_.reset();
  Say(path_.string() + ": no second connection for folding the log; folding it in the frame");
}

void SqliteStore::StopFolder() {
  folder_.reset();
}

bool SqliteStore::Fold(LogFolder::Mode mode, bool wait) {
  if (!db_) return false;
  if (folder_) {
    if (wait) return folder_->FoldAndWait(mode);
    folder_->Request(mode);
    return true;
  }
  const int how =
      mode == LogFolder::Mode::Truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
  const bool folded =
      sqlite3_wal_checkpoint_v2(db_, nullptr, how, nullptr, nullptr) == SQLITE_OK;
  NoteSavesWritten();
  return folded;
}

std::vector<SqliteStore::LeaderboardRow> SqliteStore::ReadLeaderboard() const {
  std::vector<LeaderboardRow> rows;
  sqlite3* old = nullptr;
  sqlite3_stmt* select = nullptr;
  // Outside input like the rest of the file: only rows of sane values, and the best of them.
  const std::string sql =
      "SELECT board, score, day FROM leaderboard WHERE typeof(board) = 'text' AND "
      "typeof(score) = 'integer' AND typeof(day) = 'text' AND length(CAST(board AS BLOB)) "
      "BETWEEN 1 AND " +
      std::to_string(kLongestBoardId) +
      " AND score > 0 AND length(CAST(day AS BLOB)) <= " + std::to_string(kLongestDay) +
      " ORDER BY score DESC, day ASC LIMIT " + std::to_string(kCarriedLeaderboardRows);
  if (sqlite3_open_v2(path_.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(old, sql.c_str(), -1, &select, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(old, kOpenBusyMs);
    while (sqlite3_step(select) == SQLITE_ROW) {
      const auto text = [&](int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
        return bytes ? std::string(bytes,
                                   static_cast<std::size_t>(sqlite3_column_bytes(select, column)))
                     : std::string();
      };
      rows.push_back({text(0), sqlite3_column_int64(select, 1), text(2)});
    }
  }
  sqlite3_finalize(select);
  sqlite3_close_v2(old);
  return rows;
}

bool SqliteStore::WriteLeaderboard(const std::vector<LeaderboardRow>& rows) {
  if (rows.empty()) return true;
  sqlite3_stmt* insert = nullptr;
  bool ok = Exec(kLeaderboardSchema) && Exec("BEGIN IMMEDIATE") &&
            sqlite3_prepare_v2(db_,
                               "INSERT OR IGNORE INTO leaderboard (board, score, day) "
                               "VALUES (?1, ?2, ?3)",
                               -1, &insert, nullptr) == SQLITE_OK;
  for (std::size_t i = 0; ok && i < rows.size(); ++i) {
    const LeaderboardRow& row = rows[i];
    sqlite3_reset(insert);
    ok = sqlite3_bind_text(insert, 1, row.board.data(), static_cast<int>(row.board.size()),
                           SQLITE_TRANSIENT) == SQLITE_OK &&
         sqlite3_bind_int64(insert, 2, row.score) == SQLITE_OK &&
         sqlite3_bind_text(insert, 3, row.day.data(), static_cast<int>(row.day.size()),
                           SQLITE_TRANSIENT) == SQLITE_OK &&
         sqlite3_step(insert) == SQLITE_DONE;
  }
  sqlite3_finalize(insert);
  ok = ok && Exec("COMMIT");
  if (!ok && sqlite3_get_autocommit(db_) == 0) Exec("ROLLBACK", true);
  return ok;
}

void SqliteStore::CarryIntoFreshFile() {
  const MemoryStore carried = cache_;
  const std::string why = shapeFault_;
  shapeFault_.clear();
  const std::vector<LeaderboardRow> scores = ReadLeaderboard();
  SetAside();
  const bool opened = Open();
  for (const auto& [key, entry] : carried.entries()) {
    cache_.Put(key, entry);
    Touch(key);
  }
  const bool scoresKept = opened && WriteLeaderboard(scores);
  if (!opened) {
    Log(path_.string() + " holds a preferences table of another shape (" + why +
        ") and no fresh file can be made; its values are used in memory only");
    return;
  }
  const bool saved = Commit();
  Log(path_.string() + " holds a preferences table of another shape (" + why + "); " +
      Plural(carried.size(), "value", "values") + " and " +
      Plural(scoresKept ? scores.size() : 0, "leaderboard score", "leaderboard scores") +
      " were carried into a fresh file" + (saved ? "" : " (not saved yet)") +
      (setAside_.empty() ? std::string() : "; the original is kept as " + setAside_.string()));
}

void SqliteStore::ReadWhileHeld() {
  // A read-only handle sees the last commit of the copy that writes, never a half of one.
  cache_.Clear();
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db_, kOpenBusyMs);
    if (!Load()) cache_.Clear();
  }
  Close();
}

bool SqliteStore::Load() {
  sqlite3_stmt* select = nullptr;
  if (const int rc =
          sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
      rc != SQLITE_OK) {
    NoteError(rc);
    Say(path_.string() + ": cannot read the preferences table: " + sqlite3_errmsg(db_));
    return false;
  }
  int rc = SQLITE_OK;
  int skipped = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    // The type is asked first: reading a column may convert it.
    const int valueType = sqlite3_column_type(select, 2);
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const int keyBytes = sqlite3_column_bytes(select, 0);
    const std::int64_t kind = sqlite3_column_int64(select, 1);
    const std::int64_t value = sqlite3_column_int64(select, 2);
    // The file is outside input: a row of the wrong shape is skipped, never trusted.
    const bool intOk = kind == static_cast<int>(EntryKind::Int) &&
                       value >= std::numeric_limits<std::int32_t>::min() &&
                       value <= std::numeric_limits<std::int32_t>::max();
    const bool floatOk = kind == static_cast<int>(EntryKind::Float) && value >= 0 &&
                         value <= std::numeric_limits<std::uint32_t>::max();
    if (!key || valueType != SQLITE_INTEGER || !(intOk || floatOk)) {
      ++skipped;
      continue;
    }
    const std::string_view name(key, static_cast<std::size_t>(keyBytes));
    if (intOk)
      cache_.Put(name, Entry{EntryKind::Int, static_cast<std::int32_t>(value), 0.0f});
    else
      cache_.Put(name, Entry{EntryKind::Float, 0, BitsFloat(value)});
  }
  sqlite3_finalize(select);
  NoteError(rc);
  if (rc != SQLITE_DONE) {
    Say(path_.string() + ": reading the preferences failed: " + sqlite3_errmsg(db_));
    return false;
  }
  if (skipped > 0)
    Say(path_.string() + ": skipped " + std::to_string(skipped) + " damaged entries");
  return true;
}

bool SqliteStore::ReadAsItLies() {
  std::error_code ec;
  if (!fs::is_regular_file(path_, ec)) return false;
  // Opened immutable: no locks and no shared-memory file, which a folder we may not write has no
  // room for. What a crash left in a write-ahead log beside it is not seen; the log is not ours to
  // fold in without write access.
  std::string uri = "file:";
  for (const unsigned char c : path_.string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  uri += "?immutable=1";
  cache_.Clear();
  dirty_.clear();
  const bool read = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                    nullptr) == SQLITE_OK &&
                    Load();
  Close();
  if (!read) {
    cache_.Clear();
    return false;
  }
  Say(path_.string() + " cannot be written; progress is read from it but will not be saved");
  return true;
}

void SqliteStore::Close() {
  StopFolder();
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteStore::SetAside() {
  // The journal files go with the database: a stale WAL must never be replayed into the fresh file.
  fs::path aside = path_;
  aside += ".corrupt-" + Timestamp();
  for (int n = 2; fs::exists(aside); ++n) {
    aside = path_;
    aside += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  }
  // Only a file that is there is set aside; stale journal files alone are moved but name nothing.
  std::error_code ec;
  const bool present = fs::exists(fs::symlink_status(path_, ec));
  bool moved = MoveIfPresent(path_, aside);
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path from = path_, to = aside;
    from += suffix;
    to += suffix;
    moved = MoveIfPresent(from, to) && moved;
  }
  if (moved && present) {
    setAside_ = aside;
    Log("kept the damaged preferences file aside as " + aside.string() + "; starting fresh");
  }
}

void SqliteStore::Touch(std::string_view key) {
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

bool SqliteStore::HasKey(std::string_view key) const {
  return cache_.HasKey(key);
}

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return cache_.GetInt(key, defaultValue);
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
  return cache_.GetFloat(key, defaultValue);
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
  cache_.SetInt(key, value);
  Touch(key);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
  cache_.SetFloat(key, value);
  Touch(key);
}

SaveState SqliteStore::saveState() const {
  if (secondCopy_) return SaveState::SecondCopy;
  if (!db_) return reopenPending_ ? SaveState::Retrying : SaveState::NotSaving;
  return commitFailing_ ? SaveState::Retrying : SaveState::Saving;
}

bool SqliteStore::TryCommit() {
  // Quiet: a failing commit is retried every frame and must not fill the log.
  bool ok = Exec("BEGIN IMMEDIATE", true);
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    const Entry* entry = cache_.Find(*it);
    if (!entry) continue;
    const std::int64_t value =
        entry->kind == EntryKind::Int ? entry->intValue : FloatBits(entry->floatValue);
    sqlite3_reset(upsert_);
    int rc =
        sqlite3_bind_text(upsert_, 1, it->data(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, static_cast<int>(entry->kind));
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(upsert_, 3, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    ok = rc == SQLITE_DONE;
    if (!ok) {
      NoteError(rc);
      lastError_ = "writing \"" + *it + "\": " + sqlite3_errmsg(db_);
    }
  }
  sqlite3_reset(upsert_);
  ok = ok && Exec("COMMIT", true);
  if (!ok && sqlite3_get_autocommit(db_) == 0) {
    const std::string why = lastError_;
    Exec("ROLLBACK", true);
    lastError_ = why;
  }
  return ok;
}

bool SqliteStore::Commit() {
  if (dirty_.empty()) return true;
  if (secondCopy_) return false;  // said once when the store opened
  if (!db_ && !(reopenPending_ && TryReopen())) {
    if (reopenPending_) {
      // Kept and tried again, like a commit that failed (said once, at the start).
      ++failedCommits_;
      ++failingRun_;
      failure_ = "no room to open the file";
    } else if (!commitFailing_) {
      Log("preferences are not being saved (no usable file)");
    }
    commitFailing_ = true;
    return false;
  }
  // The folding thread holds the gate while it writes (a disk sync, at times a long one): the
  // frame does not wait for it.
  std::unique_lock gate(writeGate_, std::try_to_lock);
  if (!gate.owns_lock() || (logPages_ >= kWalBoundPages && folder_ && folder_->busy())) {
    ++deferredCommits_;
    deferred_ = true;
    return false;
  }
  deferred_ = false;
  const bool landed = TryCommit();
  gate.unlock();
  if (!landed) {
    // Nothing of this frame is saved; the writes stay pending and go with the next commit, whole.
    ++failedCommits_;
    ++failingRun_;
    failure_ = lastError_;
    if (!commitFailing_)
      Log("saving the preferences failed (" + failure_ + "); " +
          Plural(dirty_.size(), "write is", "writes are") + " kept and retried every frame");
    commitFailing_ = true;
    // A full disk may have room for this commit once the log's pages are folded into the file.
    if (sqlite3_extended_errcode(db_) == SQLITE_FULL ||
        (sqlite3_errcode(db_) & 0xff) == SQLITE_FULL)
      Fold(LogFolder::Mode::Truncate, false);
    return false;
  }
  if (commitFailing_)
    Log("saving the preferences works again (after " +
        Plural(static_cast<std::size_t>(failingRun_), "failed try", "failed tries") + ")");
  commitFailing_ = false;
  failingRun_ = 0;
  failure_.clear();
  const std::size_t written = dirty_.size();
  dirty_.clear();
  NoteSavesWritten();
  // A commit of many keys is a run's summary or a purchase, a few a run: folding the log into the
  // file after each keeps the disk space the store needs at its least.
  if (written >= kCheckpointAfterKeys || logPages_ >= kWalPages)
    Fold(LogFolder::Mode::Passive, false);
  return true;
}

bool SqliteStore::SaveNow() {
  FinishFolds();  // a commit is not put off while no fold is asked for or under way
  const bool saved = Commit();
  Checkpoint();
  return saved;
}

bool SqliteStore::Checkpoint() {
  return Fold(LogFolder::Mode::Truncate, true);
}

fs::path DefaultPrefsPath() {
  // XDG asks for an absolute path; a relative one is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return fs::path(xdg) / "lanedash" / "prefs.db";
#if defined(__unix__) && !defined(__ANDROID__)
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
    return fs::path(home) / ".local" / "share" / "lanedash" / "prefs.db";
#endif
  // Phones and other desktops keep app files where the platform says (Android: internal storage).
  if (const fs::path folder = PlatformDataFolder(); !folder.empty()) return folder / "prefs.db";
  Log("no data folder (XDG_DATA_HOME, HOME or the platform's); using prefs.db in the working "
      "folder");
  return fs::path("prefs.db");
}

fs::path ResolvePrefsPath(std::string_view overridePath) {
  if (!overridePath.empty()) return fs::path(overridePath);
  if (const char* env = std::getenv("LANEDASH_PREFS"); env && env[0] != '\0') return fs::path(env);
  return DefaultPrefsPath();
}

}  // namespace ld::prefs
