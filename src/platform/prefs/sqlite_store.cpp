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

}  // namespace

SqliteStore::SqliteStore(fs::path path) : path_(std::move(path)) {
  std::error_code ec;
  if (path_.has_parent_path()) {
    fs::create_directories(path_.parent_path(), ec);
    if (ec) Log("cannot create " + path_.parent_path().string() + ": " + ec.message());
  }
  if (Open()) return;
  // A file we cannot lock, open or write (another running copy of the game holds it, a read-only
  // folder, a full disk) is not damaged: setting it aside would hide the player's progress. Such a
  // file is read as it lies, if it can be, and left alone.
  if (environmentFault_) {
    // Not while another copy of the game may be writing it: a read without locks could be torn.
    if (!busy_ && ReadAsItLies()) return;
  } else {
    SetAside();
    if (Open()) return;
  }
  Log("cannot use " + path_.string() + "; progress is kept in memory only and will not be saved");
}

SqliteStore::~SqliteStore() {
  if (!dirty_.empty())
    Log(std::to_string(dirty_.size()) + " uncommitted preference writes dropped at close");
  Close();
}

bool SqliteStore::Exec(const char* sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  if (rc == SQLITE_OK) return true;
  NoteError(rc);
  Log(std::string(path_.string()) + ": " + sql + ": " + (error ? error : sqlite3_errmsg(db_)));
  sqlite3_free(error);
  return false;
}

void SqliteStore::NoteError(int rc) {
  // Errors of the surroundings, not of the file's contents. Everything else (not a database,
  // corrupt, a table of another shape) is damage.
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
  cache_.Clear();
  dirty_.clear();
  environmentFault_ = false;
  busy_ = false;
  if (const int rc =
          sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      rc != SQLITE_OK) {
    NoteError(rc);
    Log("cannot open " + path_.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, 200);

  // The integrity check is the first read, so it is also where "not a database" shows up.
  bool healthy = false;
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  NoteError(rc);
  if (rc == SQLITE_ROW) {
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    healthy = verdict && std::strcmp(verdict, "ok") == 0;
    if (!healthy) Log(path_.string() + " fails its integrity check: " + (verdict ? verdict : "?"));
  } else {
    Log(path_.string() + " is not a usable database: " + sqlite3_errmsg(db_));
  }
  sqlite3_finalize(check);

  if (healthy && sqlite3_db_readonly(db_, "main") == 1) {
    // A sound file we may not write: the player's progress is still in it, so read it, use it in
    // memory and leave the file alone rather than set it aside.
    Log(path_.string() + " is read-only; progress is read from it but will not be saved");
    if (!Load()) cache_.Clear();
    Close();
    return true;
  }

  healthy = healthy && Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") &&
            Exec(
                "CREATE TABLE IF NOT EXISTS prefs ("
                "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value INTEGER NOT NULL)") &&
            Load() &&
            sqlite3_prepare_v2(db_,
                               "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                               "value = excluded.value",
                               -1, &upsert_, nullptr) == SQLITE_OK;
  if (!healthy) {
    Close();
    cache_.Clear();
    return false;
  }
  return true;
}

bool SqliteStore::Load() {
  sqlite3_stmt* select = nullptr;
  if (const int rc =
          sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
      rc != SQLITE_OK) {
    NoteError(rc);
    Log(path_.string() + ": cannot read the preferences table: " + sqlite3_errmsg(db_));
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
    Log(path_.string() + ": reading the preferences failed: " + sqlite3_errmsg(db_));
    return false;
  }
  if (skipped > 0)
    Log(path_.string() + ": skipped " + std::to_string(skipped) + " damaged entries");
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
  Log(path_.string() + " cannot be written; progress is read from it but will not be saved");
  return true;
}

void SqliteStore::Close() {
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

bool SqliteStore::Commit() {
  if (dirty_.empty()) return true;
  if (!db_) {
    if (!commitFailing_) Log("preferences are not being saved (no usable file)");
    commitFailing_ = true;
    return false;
  }
  bool ok = Exec("BEGIN IMMEDIATE");
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    const Entry* entry = cache_.Find(*it);
    if (!entry) continue;
    const std::int64_t value =
        entry->kind == EntryKind::Int ? entry->intValue : FloatBits(entry->floatValue);
    sqlite3_reset(upsert_);
    ok = sqlite3_bind_text(upsert_, 1, it->data(), static_cast<int>(it->size()),
                           SQLITE_TRANSIENT) == SQLITE_OK &&
         sqlite3_bind_int(upsert_, 2, static_cast<int>(entry->kind)) == SQLITE_OK &&
         sqlite3_bind_int64(upsert_, 3, value) == SQLITE_OK && sqlite3_step(upsert_) == SQLITE_DONE;
    if (!ok) Log("writing \"" + *it + "\" failed: " + sqlite3_errmsg(db_));
  }
  sqlite3_reset(upsert_);
  ok = ok && Exec("COMMIT");
  if (!ok) {
    // Nothing of this frame is saved; the writes stay pending and go with the next commit.
    if (sqlite3_get_autocommit(db_) == 0) Exec("ROLLBACK");
    if (!commitFailing_) Log("saving the preferences failed; will retry");
    commitFailing_ = true;
    return false;
  }
  if (commitFailing_) Log("saving the preferences works again");
  commitFailing_ = false;
  dirty_.clear();
  return true;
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
