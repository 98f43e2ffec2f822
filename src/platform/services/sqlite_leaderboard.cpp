/*
 * Keeps the scores of named boards in an SQLite table and reads the best ones back. Open sets up
 * the connection, the table and two prepared statements, or leaves all three pointers null. Add
 * and Top test their statement first, so with no database scores are refused and boards read
 * empty. The constructor and MoveToFile both try a file and fall back to memory, with persistent_
 * telling which one holds the scores.
 */
#include "platform/services/sqlite_leaderboard.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/prefs/leaderboard_table.h"

namespace ld::services {
namespace {

constexpr std::string_view kModule = "Leaderboard";
constexpr std::size_t kMaxDate = 32;  // a stored day is outside input: longer text is cut

// A statement's reset and unbinding: no read or write is left open between calls, so the
// preferences store's checkpoints never wait for this connection.
struct Reset {
  sqlite3_stmt* statement;
  ~Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

SqliteLeaderboard::SqliteLeaderboard(const std::filesystem::path& file) {
  if (!file.empty()) {
    persistent_ = Open(file.string());
    if (!persistent_) engine::LogWarning(kModule, "kept in memory for this session");
  }
  if (!persistent_ && !Open(":memory:")) engine::LogError(kModule, "no leaderboard at all");
}

SqliteLeaderboard::~SqliteLeaderboard() {
  Close();
}

bool SqliteLeaderboard::Open(const std::string& where) {
  Close();
  // SQLite can hand back a handle even when opening fails; it carries the error text and still has
  // to be closed.
  if (sqlite3_open_v2(where.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    engine::LogWarning(kModule, "cannot open " + where + ": " +
                                    (db_ ? sqlite3_errmsg(db_) : std::string("out of memory")));
    Close();
    return false;
  }
  // Never wait on the file: the frame goes on, and a score not written now is posted again at the
  // next menu start.
  sqlite3_busy_timeout(db_, 0);
  char* error = nullptr;
  bool ok = sqlite3_exec(db_, prefs::kLeaderboardSchema, nullptr, nullptr, &error) == SQLITE_OK;
  if (ok) {
    // SQLite columns may hold values of another type, so the query passes over text scores and
    // those outside the range. Of two equal scores the earlier day comes first: "2026-12-01"
    // before "2026-12-24".
    ok = sqlite3_prepare_v2(db_,
                            "INSERT OR IGNORE INTO leaderboard (board, score, day) "
                            "VALUES (?1, ?2, ?3)",
                            -1, &insert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_,
                            "SELECT score, day FROM leaderboard WHERE board = ?1 AND "
                            "typeof(score) = 'integer' AND score BETWEEN 1 AND 9999999999 "
                            "ORDER BY score DESC, day ASC LIMIT ?2",
                            -1, &top_, nullptr) == SQLITE_OK;
  }
  if (!ok) {
    // A failed prepare leaves error null, so the text comes from the connection and must be read
    // before Close.
    engine::LogWarning(kModule, "cannot use the leaderboard table in " + where + ": " +
                                    (error ? error : sqlite3_errmsg(db_)));
    sqlite3_free(error);
    Close();
    return false;
  }
  return true;
}

void SqliteLeaderboard::Close() {
  // Statements go first: sqlite3_close refuses a connection that still has some. Finalizing null
  // does nothing, so a half-finished Open can end here too.
  sqlite3_finalize(insert_);
  sqlite3_finalize(top_);
  insert_ = top_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqliteLeaderboard::MoveToFile(const std::filesystem::path& file) {
  if (persistent_ || file.empty() || !db_) return persistent_;
  struct Held {
    std::string board, day;
    std::int64_t score;
  };
  // Copied out first, because Open closes the memory database and its rows vanish with it.
  std::vector<Held> held;
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT board, score, day FROM leaderboard", -1, &all, nullptr) ==
      SQLITE_OK) {
    while (sqlite3_step(all) == SQLITE_ROW) {
      const auto text = [&](int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(all, column));
        return std::string(bytes ? bytes : "");
      };
      // Held puts day before score, hence columns 0, 2, 1.
      held.push_back({text(0), text(2), sqlite3_column_int64(all, 1)});
    }
  }
  sqlite3_finalize(all);
  persistent_ = Open(file.string());
  if (!persistent_ && !Open(":memory:")) engine::LogError(kModule, "no leaderboard at all");
  // Runs after a failed move as well, refilling the new memory board.
  for (const Held& h : held) Add(h.board, h.score, h.day);
  if (persistent_)
    engine::Log(kModule, "kept in " + file.string() + " from now on, with the " +
                             std::to_string(held.size()) + " scores posted meanwhile");
  return persistent_;
}

bool SqliteLeaderboard::Add(std::string_view board, std::int64_t score, std::string_view date) {
  if (!insert_ || score <= 0) return false;
  // Its destructor runs after the return value is computed, so the error text and change count are
  // read before the reset.
  Reset reset{insert_};
  sqlite3_bind_text(insert_, 1, board.data(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(insert_, 2, score);
  sqlite3_bind_text(insert_, 3, date.data(), static_cast<int>(date.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(insert_) != SQLITE_DONE) {
    engine::LogWarning(kModule, std::string("score not written: ") + sqlite3_errmsg(db_));
    return false;
  }
  // An ignored insert also ends in SQLITE_DONE but changes no row, giving false.
  return sqlite3_changes(db_) > 0;
}

std::vector<SqliteLeaderboard::Entry> SqliteLeaderboard::Top(std::string_view board,
                                                             int limit) const {
  std::vector<Entry> out;
  // SQLite takes a negative LIMIT as no limit, so it must not reach the query.
  if (!top_ || limit <= 0) return out;
  Reset reset{top_};
  sqlite3_bind_text(top_, 1, board.data(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(top_, 2, limit);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(top_)) == SQLITE_ROW) {
    Entry entry;
    entry.score = sqlite3_column_int64(top_, 0);
    const auto* day = reinterpret_cast<const char*>(sqlite3_column_text(top_, 1));
    const int length = sqlite3_column_bytes(top_, 1);
    if (day && length > 0)
      entry.date.assign(day, std::min<std::size_t>(static_cast<std::size_t>(length), kMaxDate));
    out.push_back(std::move(entry));
  }
  // After an error the rows read so far are still returned.
  if (rc != SQLITE_DONE)
    engine::LogWarning(kModule, std::string("board not read whole: ") + sqlite3_errmsg(db_));
  return out;
}

}  // namespace ld::services
