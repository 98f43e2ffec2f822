#pragma once
// The preferences store on disk: one SQLite file in WAL mode holding a table of key -> kind +
// value. Every entry is loaded into memory when the file is opened, so reads never touch the disk;
// writes are seen by the next read at once and reach the file only in Commit(), all in one
// transaction, so the writes of a frame land together or not at all.
//
// One writer per file: the store holds the file's lock (StoreLock) while it is open. A second copy
// of the game on the same file reads what the first has saved and plays on without saving, and
// says so, rather than overwrite the first copy's totals with its own.
//
// Commit() never waits: a file busy in another process or a full disk fails the commit at once,
// and the writes stay pending and go with the next commit, whole, until they land. The failure is
// logged once (and its count at close); the write-ahead log is kept small so that a nearly full
// disk keeps saving. Folding the log into the file, and the disk syncs that takes, happens on a
// thread of the store's own (LogFolder), never in the frame's commit: while that thread writes to
// the file, or while the log is past its bound and a fold is under way, a commit is put off to
// the next frame instead of waiting (its writes stay pending, whole; this is no failure).
//
// Opening never fails: a file that is not a database or fails its integrity check is renamed aside
// (prefs.db.corrupt-<timestamp>), logged, and replaced by a fresh store; one that is readable but
// holds a table of another shape has its values carried into the fresh file first. A file that is
// sound but cannot be written or locked is read and left alone. When no file can be used at all
// the store keeps working in memory and Commit() reports false. A file that cannot be opened for
// want of room (a full disk) is read as it lies and opened again from the commits, once a second,
// until there is room; the writes made meanwhile are kept, whole, and saved then.
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/log_folder.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/store.h"
#include "platform/prefs/store_lock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ld::prefs {

// Whether what the player does is being saved, for the notice the window shows.
enum class SaveState {
  Saving,      // every commit lands (or nothing is pending)
  Retrying,    // commits are failing (busy file, full disk); the writes are kept and retried
  SecondCopy,  // another running copy holds the file: this one does not save
  NotSaving,   // no file can be written (read-only, unusable location): kept in memory only
};

class SqliteStore final : public Store {
 public:
  explicit SqliteStore(std::filesystem::path path);
  // Does not commit on its own account (the app commits at the end of every frame and at quit,
  // and closing in the middle of a frame must not save half of it), except that writes which
  // earlier commits failed to save get one last, patient try; whatever is still unsaved, and how
  // often saving failed, is logged with its count.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool HasKey(std::string_view key) const override;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  // False when the writes did not land: the commit failed (logged once, counted) or was put off
  // to the next frame (neither: see deferredCommits()).
  bool Commit() override;
  // What is pending is committed now, waiting for the folding thread if it is in the way, and the
  // log folded whole: the app is going to the background and may be ended there without another
  // frame. False when the commit failed.
  bool SaveNow();
  // Folds the write-ahead log into the file and truncates it, without waiting for other readers
  // (the app calls it when it goes to the background); false when that could not be done now.
  // Waits for the folding thread (a few milliseconds).
  bool Checkpoint();

  const std::filesystem::path& path() const { return path_; }
  // False when the store runs in memory only (no usable file, or another copy holds it).
  bool persistent() const { return db_ != nullptr; }
  SaveState saveState() const;
  // Why commits fail, while they do (the last error's text); empty otherwise.
  const std::string& failure() const { return failure_; }
  // Commits that failed over this store's life, and those in the current run of failures.
  long failedCommits() const { return failedCommits_; }
  long failingRun() const { return failingRun_; }
  // Another process holds the file's lock: this copy reads but never writes.
  bool secondCopy() const { return secondCopy_; }
  // The file had no room to be opened: the commits try it again until it opens.
  bool reopenPending() const { return reopenPending_; }
  // Where a damaged file was put aside when this store opened; empty when none was.
  const std::filesystem::path& setAsidePath() const { return setAside_; }
  std::size_t pendingWrites() const { return dirty_.size(); }
  // Commits put off to the next frame because the folding thread was writing to the file, or
  // the log had reached its bound while a fold was under way (frames came faster than the disk
  // folds: headless runs, or a disk slowed down by other programs).
  long deferredCommits() const { return deferredCommits_; }
  // Folds made by the folding thread so far (0 when it could not start).
  long folds() const { return folder_ ? folder_->folds() : 0; }
  // Waits until the folds asked for have ended (for tests and tools; the game never waits).
  void FinishFolds() {
    if (folder_) folder_->WaitUntilIdle();
  }

 private:
  bool Open();  // false: the file is unusable (the handle is closed again)
  bool Load();
  // Reads a file that cannot be opened for writing, without locks, then closes it again.
  bool ReadAsItLies();
  // Reads the file another copy of the game is writing (a consistent snapshot), then closes it.
  void ReadWhileHeld();
  // A sound file whose table has another shape: its values go into a fresh file, and so do the
  // best of its leaderboard's scores.
  void CarryIntoFreshFile();
  struct LeaderboardRow {
    std::string board;
    std::int64_t score = 0;
    std::string day;
  };
  std::vector<LeaderboardRow> ReadLeaderboard() const;  // of the file at the path, read only
  bool WriteLeaderboard(const std::vector<LeaderboardRow>& rows);
  void Close();
  void SetAside();
  // Runs `sql`; on failure remembers the error (and logs it unless `quiet`).
  bool Exec(const char* sql, bool quiet = false);
  bool TryCommit();
  // Starts the folding thread on the open file; without it the folds are made here.
  void StartFolder();
  void StopFolder();
  // Asks for a fold; waits for it only when `wait`.
  bool Fold(LogFolder::Mode mode, bool wait);
  static int OnLogWritten(void* self, sqlite3* db, const char* name, int pages);
  // Opens a file that had no room again, at most once a second; true when it is open now, with
  // the writes kept meanwhile pending on it.
  bool TryReopen();
  void Touch(std::string_view key);
  void NoteError(int rc);
  void Say(std::string_view line) const;  // a log line, unless opening again quietly

  std::filesystem::path path_;
  std::filesystem::path setAside_;
  StoreLock lock_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  // Held around every write to the file from this process, the folding thread's among them.
  std::mutex writeGate_;
  std::unique_ptr<LogFolder> folder_;
  int logPages_ = 0;  // pages in the write-ahead log after this connection's last commit
  long deferredCommits_ = 0;
  bool deferred_ = false;  // the last commit was put off: what it held still goes at close
  MemoryStore cache_;
  std::set<std::string, std::less<>> dirty_;
  // Why the last open failed, when it was not damage: a fault of the surroundings (no access, a
  // read-only folder, a full disk), among them another process holding the file.
  bool environmentFault_ = false;
  bool roomFault_ = false;  // among them, one of room: a full disk or a file that cannot grow
  bool busy_ = false;
  bool reopenPending_ = false;
  bool quiet_ = false;
  std::chrono::steady_clock::time_point nextOpenTry_;
  // The table is readable but cannot be written as ours (no key, a view): why, when so.
  std::string shapeFault_;
  bool secondCopy_ = false;
  bool commitFailing_ = false;  // a run of failing commits is logged once, at its start
  long failedCommits_ = 0;
  long failingRun_ = 0;
  std::string failure_;
  std::string lastError_;
};

// The default file: $XDG_DATA_HOME/lanedash/prefs.db, else (on XDG systems) under
// ~/.local/share/lanedash/, else in the platform's data folder (PlatformDataFolder()).
std::filesystem::path DefaultPrefsPath();
// The file to use: an explicit override (the --prefs flag) when not empty, else $LANEDASH_PREFS
// when set and not empty, else the default.
std::filesystem::path ResolvePrefsPath(std::string_view overridePath = {});

}  // namespace ld::prefs
