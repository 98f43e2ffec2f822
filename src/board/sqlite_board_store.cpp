/*
 * Keeps players and their runs in SQLite and answers the leaderboard's queries. The public methods
 * lock the one mutex, prepare a Statement, bind its parameters and step through the rows; SQLite
 * failures surface as StoreUnavailable. AddRun is the one method that writes rows, in a single
 * transaction that is either committed whole or rolled back. The mutex is not recursive, so a
 * method must release it before calling another that locks.
 */
#include "board/sqlite_board_store.h"

#include <sqlite3.h>

#include <string>

namespace ld::board {

namespace {

// The unique recording_hash is what makes AddRun report a duplicate. The reference to players
// means a player's row must exist before the first run is inserted.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY,
  token_hash TEXT NOT NULL,
  name TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS runs (
  id INTEGER PRIMARY KEY,
  player TEXT NOT NULL REFERENCES players(id),
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  day TEXT NOT NULL,
  at INTEGER NOT NULL,
  recording_hash TEXT NOT NULL UNIQUE
);
CREATE INDEX IF NOT EXISTS runs_by_player ON runs (player, score DESC, at);
CREATE INDEX IF NOT EXISTS runs_by_time ON runs (at);
)";

// Numbers each player's runs since ?1 from the best down and keeps number 1, so a player appears
// once. Of equal scores the earlier run wins, within a player and between players. The name comes
// from players, so old runs show under the current name.
constexpr const char* kTop = R"(
SELECT p.name, b.score, b.day FROM (
  SELECT player, score, day, at,
         ROW_NUMBER() OVER (PARTITION BY player ORDER BY score DESC, at, id) AS k
  FROM runs WHERE at >= ?1) b
JOIN players p ON p.id = b.player
WHERE b.k = 1 ORDER BY b.score DESC, b.at LIMIT ?2)";

// Counts players, not runs, whose best score is strictly higher, so players with equal bests share
// a rank.
constexpr const char* kRank = R"(
SELECT COUNT(*) FROM (SELECT MAX(score) AS best FROM runs GROUP BY player) WHERE best > ?1)";

// The join gives no row for a player without runs. The subquery counts all of the player's runs,
// although only the best one is returned.
constexpr const char* kPlayer = R"(
SELECT p.name, r.score, r.day, (SELECT COUNT(*) FROM runs WHERE player = ?1)
FROM players p JOIN runs r ON r.player = p.id
WHERE p.id = ?1 ORDER BY r.score DESC, r.at, r.id LIMIT 1)";

}  // namespace

// A prepared statement with its parameters bound; finalized when it goes.
class SqliteBoardStore::Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) Fail("prepare");
  }
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int i, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the viewed text need not outlive this
    // call.
    if (sqlite3_bind_text(s_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
      Fail("bind");
    return *this;
  }
  Statement& Bind(int i, std::int64_t value) {
    if (sqlite3_bind_int64(s_, i, value) != SQLITE_OK) Fail("bind");
    return *this;
  }
  // True while there is a row; false once done. A constraint failure is reported by `constraint`.
  bool Step(bool* constraint = nullptr) {
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The low byte holds the primary code, so extended codes match too: a unique violation is
    // 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT. The flag is set but never cleared here, so
    // the caller starts it at false.
    if (constraint && (rc & 0xff) == SQLITE_CONSTRAINT) {
      *constraint = true;
      return false;
    }
    Fail("step");
    return false;
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(s_, column); }
  std::string Text(int column) const {
    const auto* p = sqlite3_column_text(s_, column);
    // A NULL column comes back as an empty string.
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<std::size_t>(sqlite3_column_bytes(s_, column)))
             : std::string();
  }

 private:
  [[noreturn]] void Fail(const char* what) {
    throw StoreUnavailable(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* s_ = nullptr;
};

SqliteBoardStore::SqliteBoardStore(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle, which holds the message and has to be closed. The
    // message is copied first because closing frees it.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreUnavailable("cannot open " + file.string() + ": " + message);
  }
  // Set before the first statement, so that one also waits up to five seconds for another
  // connection's lock.
  sqlite3_busy_timeout(db_, 5000);
  try {
    // FULL: each commit is on the disk before the run is answered as kept.
    Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    Exec(kSchema);
    {
      // The block finalizes this statement before the handler below can close the connection. The
      // handler closes it itself because a constructor that throws gets no destructor call.
      Statement check(db_, "PRAGMA quick_check");
      if (!check.Step() || check.Text(0) != "ok")
        throw StoreUnavailable(file.string() + " fails its integrity check");
    }
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteBoardStore::~SqliteBoardStore() {
  sqlite3_close(db_);
}

void SqliteBoardStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string text = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw StoreUnavailable("sqlite: " + text);
  }
}

std::optional<std::string> SqliteBoardStore::TokenHash(std::string_view player) {
  const std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT token_hash FROM players WHERE id = ?1");
  s.Bind(1, player);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

bool SqliteBoardStore::HasRecording(std::string_view recordingHash) {
  const std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT 1 FROM runs WHERE recording_hash = ?1");
  s.Bind(1, recordingHash);
  return s.Step();
}

BoardStore::AddResult SqliteBoardStore::AddRun(const RunRow& run, std::string_view tokenHash,
                                               bool& newPlayer) {
  const std::lock_guard lock(mutex_);
  newPlayer = false;
  // Takes the write lock at once, so no other connection can change the player between the token
  // check and the inserts. It stands outside the try because there is nothing to roll back if it
  // fails.
  Exec("BEGIN IMMEDIATE");
  try {
    {
      Statement known(db_, "SELECT token_hash FROM players WHERE id = ?1");
      known.Bind(1, run.player);
      if (known.Step()) {
        // A known player must bring the stored hash; otherwise nothing is renamed or added.
        if (known.Text(0) != tokenHash) {
          Exec("ROLLBACK");
          return AddResult::WrongToken;
        }
        Statement rename(db_, "UPDATE players SET name = ?2 WHERE id = ?1");
        rename.Bind(1, run.player).Bind(2, run.name).Step();
      } else {
        Statement add(db_, "INSERT INTO players (id, token_hash, name) VALUES (?1, ?2, ?3)");
        add.Bind(1, run.player).Bind(2, tokenHash).Bind(3, run.name).Step();
        newPlayer = true;
      }
    }
    bool duplicate = false;
    {
      Statement insert(db_,
                       "INSERT INTO runs (player, name, score, day, at, recording_hash) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
      insert.Bind(1, run.player)
          .Bind(2, run.name)
          .Bind(3, run.score)
          .Bind(4, run.day)
          .Bind(5, run.at)
          .Bind(6, run.recordingHash)
          .Step(&duplicate);
    }
    // The rollback also undoes the rename or the new player's row: a first run with an already
    // kept recording leaves no player behind, and newPlayer returns to false.
    if (duplicate) {
      Exec("ROLLBACK");
      newPlayer = false;
      return AddResult::Duplicate;
    }
    Exec("COMMIT");
    return AddResult::Added;
  } catch (...) {
    // Called directly with its result ignored: Exec could throw here and replace the exception
    // being passed on.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    newPlayer = false;
    throw;
  }
}

std::vector<TopRow> SqliteBoardStore::Top(int limit, std::int64_t since) {
  const std::lock_guard lock(mutex_);
  Statement s(db_, kTop);
  s.Bind(1, since).Bind(2, static_cast<std::int64_t>(limit));
  std::vector<TopRow> rows;
  while (s.Step()) rows.push_back({s.Text(0), s.Int(1), s.Text(2)});
  return rows;
}

std::int64_t SqliteBoardStore::RankOf(std::int64_t score) {
  const std::lock_guard lock(mutex_);
  Statement s(db_, kRank);
  s.Bind(1, score);
  // With bests of 500, 300 and 300, a score of 300 has one player above it and ranks 2. With no
  // runs the count is 0 and the rank 1.
  return s.Step() ? s.Int(0) + 1 : 1;
}

std::optional<PlayerStanding> SqliteBoardStore::Player(std::string_view player) {
  PlayerStanding standing;
  {
    const std::lock_guard lock(mutex_);
    Statement s(db_, kPlayer);
    s.Bind(1, player);
    if (!s.Step()) return std::nullopt;
    standing = {s.Text(0), s.Int(1), s.Text(2), 0, s.Int(3)};
  }
  // RankOf locks the mutex itself, so the block above has to release it first.
  standing.rank = RankOf(standing.best);
  return standing;
}

std::int64_t SqliteBoardStore::RunCount() {
  const std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT COUNT(*) FROM runs");
  return s.Step() ? s.Int(0) : 0;
}

}  // namespace ld::board
