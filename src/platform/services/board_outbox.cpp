/*
 * Keeps runs waiting to be posted and a few identity values in two SQLite tables, with each
 * operation preparing a short-lived statement on one shared connection. Construction opens the
 * given file and creates the tables, or falls back to a database in memory, so the other methods
 * work the same way on both. Runs enter through Add, are read in id order by Oldest and stay until
 * Remove is given their id or Add trims them. Should even the memory database fail to open, db_
 * stays null, statements test false and reads come back empty.
 */
#include "platform/services/board_outbox.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <random>

#include "platform/engine/log.h"
#include "platform/services/world_board.h"

namespace ld::services {
namespace {

constexpr std::string_view kModule = "WorldBoard";

// Exactly n lowercase hex digits; uppercase is refused, so "AB" fails for n = 2 while "ab" passes.
bool IsHex(std::string_view s, std::size_t n) {
  return s.size() == n && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// A prepared statement, finalized when it goes.
struct Statement {
  sqlite3_stmt* s = nullptr;
  // A null db or a failed prepare leaves s null, which callers must test through operator bool
  // before binding or stepping.
  Statement(sqlite3* db, const char* sql) {
    if (db && sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
  }
  ~Statement() { sqlite3_finalize(s); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return s != nullptr; }
  void Bind(int i, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the view need not outlive this call.
    // Parameters count from 1, while the columns in Text count from 0.
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Bind(int i, std::int64_t v) { sqlite3_bind_int64(s, i, v); }
  // Asks for the text before the byte count, so the count belongs to the UTF-8 form. A NULL column
  // reads as an empty string.
  std::string Text(int column) const {
    const auto* p = sqlite3_column_text(s, column);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
             : std::string();
  }
};

}  // namespace

bool IsBoardServerUrl(std::string_view url) {
  if (url.size() > 200) return false;
  std::string_view rest;
  if (url.rfind("http://", 0) == 0)
    rest = url.substr(7);
  else if (url.rfind("https://", 0) == 0)
    rest = url.substr(8);
  else
    return false;
  // Only one trailing slash is forgiven: "host:8080/" becomes "host:8080", but "host//" keeps a
  // slash and fails the character check below, as does anything with a path, query or user name.
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty()) return false;
  return std::all_of(rest.begin(), rest.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == ':' || c == '[' || c == ']';
  });
}

std::string BoardOutbox::SavedServer(const std::filesystem::path& file) {
  if (file.empty()) return {};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  sqlite3* db = nullptr;
  std::string url;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    // Declared inside this block so that it is finalized before sqlite3_close, which refuses to
    // close a connection with live statements. A file without the table just fails the prepare and
    // leaves url empty.
    Statement s(db, "SELECT value FROM world_board_identity WHERE key = 'server'");
    if (s && sqlite3_step(s.s) == SQLITE_ROW) url = s.Text(0);
  }
  // Runs after a failed open too, because SQLite usually hands back a handle that still has to be
  // released.
  sqlite3_close(db);
  return IsBoardServerUrl(url) ? url : std::string();
}

BoardOutbox::BoardOutbox(const std::filesystem::path& file) {
  if (!file.empty()) {
    persistent_ = Open(file.string());
    if (!persistent_) engine::LogWarning(kModule, "runs waiting to be posted are kept in memory");
  }
  // persistent_ stays false here, even when the memory database opens well.
  if (!persistent_) Open(":memory:");
}

BoardOutbox::~BoardOutbox() {
  sqlite3_close(db_);
}

// Can be called again after a failure: it drops any earlier handle first, and every failing path
// leaves db_ null.
bool BoardOutbox::Open(const std::string& where) {
  sqlite3_close(db_);
  db_ = nullptr;
  if (sqlite3_open_v2(where.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    engine::LogWarning(kModule, "cannot open " + where);
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // This connection is used off the main thread: waiting a moment for the game's commit is fine.
  sqlite3_busy_timeout(db_, 2000);
  // Runs at every start, hence IF NOT EXISTS. A new id is one above the largest in the table, so
  // id order is age order; once the newest row is removed its id can be given out again.
  const char* kSchema =
      "CREATE TABLE IF NOT EXISTS world_board_outbox ("
      " id INTEGER PRIMARY KEY, score INTEGER NOT NULL, recording TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS world_board_identity ("
      " key TEXT PRIMARY KEY, value TEXT NOT NULL);";
  // SQLite reads the file lazily, so one that is not a database is usually found out here and not
  // at the open above.
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    engine::LogWarning(
        kModule, "cannot use the world board's tables in " + where + ": " + sqlite3_errmsg(db_));
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

bool BoardOutbox::Add(std::int64_t score, std::string_view recording) {
  if (recording.size() > kMaxRecordingBytes) {
    engine::LogWarning(kModule, "a run's recording is too long to post");
    return false;
  }
  Statement s(db_, "INSERT INTO world_board_outbox (score, recording) VALUES (?1, ?2)");
  if (!s) return false;
  s.Bind(1, score);
  s.Bind(2, recording);
  if (sqlite3_step(s.s) != SQLITE_DONE) {
    engine::LogWarning(kModule,
                       std::string("a run could not be kept to post: ") + sqlite3_errmsg(db_));
    return false;
  }
  // Keeps the kMaxRuns highest ids: with 200 rows held, the 201st insert deletes the lowest. The
  // new run is already stored, so a failed trim does not change the result.
  Statement trim(db_,
                 "DELETE FROM world_board_outbox WHERE id NOT IN "
                 "(SELECT id FROM world_board_outbox ORDER BY id DESC LIMIT ?1)");
  if (trim) {
    trim.Bind(1, static_cast<std::int64_t>(kMaxRuns));
    sqlite3_step(trim.s);
  }
  return true;
}

// Dropped rows count towards the limit, so a limit of 5 that meets one bad row returns 4 runs even
// when more are waiting.
std::vector<BoardOutbox::Run> BoardOutbox::Oldest(int limit) const {
  std::vector<Run> runs;
  Statement s(db_, "SELECT id, score, recording FROM world_board_outbox ORDER BY id LIMIT ?1");
  if (!s) return runs;
  s.Bind(1, static_cast<std::int64_t>(limit));
  while (sqlite3_step(s.s) == SQLITE_ROW) {
    Run r{sqlite3_column_int64(s.s, 0), sqlite3_column_int64(s.s, 1), s.Text(2)};
    // A row of the wrong shape (a damaged or edited file) is dropped rather than posted.
    if (r.score < 0 || r.score > std::numeric_limits<std::int32_t>::max() || r.recording.empty() ||
        r.recording.size() > kMaxRecordingBytes) {
      engine::LogWarning(kModule, "a kept run is not a run; dropped");
      // Reading has to delete here, hence the cast. SQLite allows removing a row the running
      // SELECT has already returned.
      const_cast<BoardOutbox*>(this)->Remove(r.id);
      continue;
    }
    runs.push_back(std::move(r));
  }
  return runs;
}

void BoardOutbox::Remove(std::int64_t id) {
  Statement s(db_, "DELETE FROM world_board_outbox WHERE id = ?1");
  if (!s) return;
  s.Bind(1, id);
  sqlite3_step(s.s);
}

int BoardOutbox::count() const {
  Statement s(db_, "SELECT COUNT(*) FROM world_board_outbox");
  return s && sqlite3_step(s.s) == SQLITE_ROW ? sqlite3_column_int(s.s, 0) : 0;
}

// A missing row and a failed statement both give nullopt; a stored empty string still counts as a
// value, left to the caller's shape check.
std::optional<std::string> BoardOutbox::Get(std::string_view key) const {
  Statement s(db_, "SELECT value FROM world_board_identity WHERE key = ?1");
  if (!s) return std::nullopt;
  s.Bind(1, key);
  if (sqlite3_step(s.s) != SQLITE_ROW) return std::nullopt;
  return s.Text(0);
}

// The key is the primary key, so a second Put replaces the value. A failed write is logged but not
// reported to the caller.
void BoardOutbox::Put(std::string_view key, std::string_view value) {
  Statement s(db_,
              "INSERT INTO world_board_identity (key, value) VALUES (?1, ?2) "
              "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  if (!s) return;
  s.Bind(1, key);
  s.Bind(2, value);
  if (sqlite3_step(s.s) != SQLITE_DONE)
    engine::LogWarning(kModule, "could not keep " + std::string(key));
}

std::string BoardOutbox::PlayerId() {
  // A stored id of any other shape is treated as absent and overwritten below.
  if (const auto id = Get("player"); id && IsHex(*id, 32)) return *id;
  std::random_device random;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string id;
  // Each draw keeps its low four bits as one digit, giving 32 digits or 128 bits.
  for (int i = 0; i < 32; ++i) id += kDigits[random() & 15];
  Put("player", id);
  return id;
}

void BoardOutbox::ForgetPlayer() {
  // One statement removes both, so neither the id nor the token is left without the other; name
  // and server stay.
  Statement s(db_, "DELETE FROM world_board_identity WHERE key IN ('player', 'token')");
  if (s) sqlite3_step(s.s);
}

std::string BoardOutbox::Token() const {
  const auto token = Get("token");
  return token && IsHex(*token, 64) ? *token : std::string();
}

// Nothing is checked on the way in: a token that is not 64 lowercase hex digits is stored but
// reads back as empty.
void BoardOutbox::SetToken(std::string_view token) {
  Put("token", token);
}

std::string BoardOutbox::Name() const {
  const auto name = Get("name");
  return name && IsBoardName(*name) ? *name : std::string();
}

void BoardOutbox::SetName(std::string_view name) {
  Put("name", name);
}

std::string BoardOutbox::Server() const {
  const auto url = Get("server");
  return url && IsBoardServerUrl(*url) ? *url : std::string();
}

// Storing an empty string clears the server, since an empty address fails the check in Server().
void BoardOutbox::SetServer(std::string_view url) {
  Put("server", url);
}

}  // namespace ld::services
