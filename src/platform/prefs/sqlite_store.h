#pragma once
// The preferences store on disk: one SQLite file in WAL mode holding a table of key -> kind +
// value. Every entry is loaded into memory when the file is opened, so reads never touch the disk;
// writes are seen by the next read at once and reach the file only in Commit(), all in one
// transaction, so the writes of a frame land together or not at all.
//
// Opening never fails: a file that is not a database, fails its integrity check or holds a table
// of another shape is renamed aside (prefs.db.corrupt-<timestamp>), logged, and replaced by a fresh
// store. A file that is sound but cannot be written or locked is read and left alone. When no file
// can be used at all the store keeps working in memory and Commit() reports false.
#include <filesystem>
#include <set>
#include <string>

#include "platform/prefs/memory_store.h"
#include "platform/prefs/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ld::prefs {

class SqliteStore final : public Store {
 public:
  explicit SqliteStore(std::filesystem::path path);
  // Does not commit: the app commits at the end of every frame and at quit, and closing in the
  // middle of a frame must not save half of it. Uncommitted writes are logged and dropped.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool HasKey(std::string_view key) const override;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  bool Commit() override;

  const std::filesystem::path& path() const { return path_; }
  // False when the store runs in memory only (no usable file).
  bool persistent() const { return db_ != nullptr; }
  // Where a damaged file was put aside when this store opened; empty when none was.
  const std::filesystem::path& setAsidePath() const { return setAside_; }
  std::size_t pendingWrites() const { return dirty_.size(); }

 private:
  bool Open();  // false: the file is unusable (the handle is closed again)
  bool Load();
  // Reads a file that cannot be opened for writing, without locks, then closes it again.
  bool ReadAsItLies();
  void Close();
  void SetAside();
  bool Exec(const char* sql);
  void Touch(std::string_view key);
  void NoteError(int rc);

  std::filesystem::path path_;
  std::filesystem::path setAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  MemoryStore cache_;
  std::set<std::string, std::less<>> dirty_;
  // Why the last open failed, when it was not damage: a fault of the surroundings (no access, a
  // read-only folder, a full disk), among them another process holding the file.
  bool environmentFault_ = false;
  bool busy_ = false;
  bool commitFailing_ = false;  // logs a failing commit once per run of failures
};

// The default file: $XDG_DATA_HOME/lanedash/prefs.db, else (on XDG systems) under
// ~/.local/share/lanedash/, else in the platform's data folder (PlatformDataFolder()).
std::filesystem::path DefaultPrefsPath();
// The file to use: an explicit override (the --prefs flag) when not empty, else $LANEDASH_PREFS
// when set and not empty, else the default.
std::filesystem::path ResolvePrefsPath(std::string_view overridePath = {});

}  // namespace ld::prefs
